/*
 * Shows modal Qt dialogs and turns their outcome into plain return values and reference
 * parameters. Each dialog lives on the stack, is owned by the window that ownerWindow() finds, and
 * runs through exec(), so a call blocks its caller while events still get handled. The file
 * pickers share one path: the filters become Qt name filters, prepareFileDialog() sets the common
 * options and chosenPath() runs the dialog. Between calls the object itself keeps nothing but the
 * guarded parent pointer; the custom colours pass through a table that Qt holds for the whole
 * process.
 */
#include "companion/WidgetPrompter.h"

#include "companion/CellSetupDialog.h"
#include "companion/DatePickerDialog.h"
#include "companion/MessageDialog.h"
#include "companion/Units.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace yorne {

WidgetPrompter::WidgetPrompter(QWidget* parent) : parent_(parent) {}

// Resolves to the top-level window, so a dialog belongs to the whole window even when the caller
// passes a child control. The QPointer reads as null once the parent is destroyed; with no owner
// either, the result is null and the dialog has no owner.
QWidget* WidgetPrompter::ownerWindow(QWidget* owner) const
{
    QWidget* w = owner ? owner : parent_.data();
    return w ? w->window() : nullptr;
}

MsgResult WidgetPrompter::messageBox(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                                     MsgButtons buttons)
{
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MsgIcon::None:
        boxIcon = QMessageBox::NoIcon;
        break;
    case MsgIcon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case MsgIcon::Question:
        boxIcon = QMessageBox::Question;
        break;
    case MsgIcon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case MsgIcon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    }
    // Starts without buttons, since each branch below adds its own with fixed labels.
    QMessageBox box(boxIcon, title, text, QMessageBox::NoButton, ownerWindow(owner));
    // Qt would otherwise guess the format and could render a message containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons == MsgButtons::Ok) {
        QPushButton* ok = box.addButton(QMessageBox::Ok);
        ok->setText(QStringLiteral("OK"));
        box.setDefaultButton(ok);
        // Esc and closing the box count as the escape button, so each branch names one.
        box.setEscapeButton(ok);
        box.exec();
        return MsgResult::Ok;
    }
    if (buttons == MsgButtons::SaveDiscardCancel) {
        QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QStringLiteral("破棄(&D)"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        // Discard is reported as Yes; Cancel, Esc and closing the box are reported as No. The
        // clicked button is compared because exec() gives no standard button code for buttons
        // added by text.
        return box.clickedButton() == save      ? MsgResult::Save
               : box.clickedButton() == discard ? MsgResult::Yes
                                                : MsgResult::No;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    yes->setText(QStringLiteral("はい(&Y)"));
    no->setText(QStringLiteral("いいえ(&N)"));
    // Any button set not handled above ends up here, with Yes as the default unless YesNoDefaultNo
    // asks for No.
    box.setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? MsgResult::Yes : MsgResult::No;
}

// Returns 1 when accepted and 0 when cancelled. The three reference values seed the dialog and are
// written back only on acceptance; keta is input only.
int32_t WidgetPrompter::cellSetupDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                        int16_t& fillZero)
{
    CellSetupDialog dialog(ownerWindow(owner), keta, zeroMode, shift, fillZero);
    if (dialog.exec() != QDialog::Accepted) return 0;
    zeroMode = dialog.zeroMode();
    shift = dialog.shift();
    fillZero = dialog.fillZero();
    return 1;
}

void WidgetPrompter::textDialog(QWidget* owner, int32_t style, const QString& text)
{
    MessageDialog dialog(ownerWindow(owner), style, text);
    dialog.exec();
}

bool WidgetPrompter::datePicker(QWidget* owner, QDate& date)
{
    DatePickerDialog dialog(ownerWindow(owner), date);
    // On cancel the caller's date stays as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    date = dialog.selectedDate();
    return date.isValid();
}

QString WidgetPrompter::nameFilter(const FileFilter& filter)
{
    // Qt's dialog reads the patterns from the brackets at the end of the
    // entry, separated by spaces; the pattern list separates them by ';'.
    const QStringList patterns = filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList cleaned;
    for (const QString& p : patterns)
        if (!p.trimmed().isEmpty()) cleaned << p.trimmed();
    const QString bracketed = QLatin1Char('(') + cleaned.join(QLatin1Char(' ')) + QLatin1Char(')');

    // A description that already shows its pattern, "Waveサウンド(*.wav)",
    // is shown as it is; any other gets the pattern after it.
    QString description = filter.description.trimmed();
    // Built from the raw pattern, semicolons included, so "Images(*.a;*.b)" is recognised too and
    // comes out as "Images(*.a *.b)". With the pattern "*.wav", "Wave(*.WAV)" loses its last 7
    // characters and becomes "Wave(*.wav)". An empty description yields the brackets alone.
    const QString shown = QLatin1Char('(') + filter.pattern + QLatin1Char(')');
    if (description.endsWith(shown, Qt::CaseInsensitive))
        description.chop(shown.size());
    else if (!description.isEmpty())
        description += QLatin1Char(' ');
    return description + bracketed;
}

QStringList WidgetPrompter::nameFilters(const QList<FileFilter>& filters)
{
    QStringList out;
    for (const FileFilter& f : filters)
        out << nameFilter(f);
    return out;
}

namespace {

// Qt's own file dialog, application-modal, picking files or folders in mode.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::FileMode mode)
{
    // Set first, because Qt wants this option in place before other dialog properties change.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setWindowModality(Qt::ApplicationModal);
}

// Runs the dialog; the path chosen in the platform's form, empty on cancel.
QString chosenPath(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    // Qt reports paths with forward slashes; first() needs a non-empty list.
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
}

} // namespace

QString WidgetPrompter::fileOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title)
{
    QFileDialog dialog(ownerWindow(owner), title);
    // Qt's own dialog matches the patterns without regard to case, so
    // "*.4SP" also finds "ticket.4sp"; the desktop's native pickers do not.
    prepareFileDialog(dialog, QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList names = nameFilters(filters);
    // Clears this one flag and keeps the dialog's other directory filter flags.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // With no filters given, Qt's own default entry stays in place.
    if (!names.isEmpty()) dialog.setNameFilters(names);
    return chosenPath(dialog);
}

QString WidgetPrompter::fileSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title,
                                       const QString& suggested)
{
    QFileDialog dialog(ownerWindow(owner), title);
    // AnyFile accepts a name that does not exist yet.
    prepareFileDialog(dialog, QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList names = nameFilters(filters);
    if (!names.isEmpty()) dialog.setNameFilters(names);
    // Qt appends this when the typed name has no suffix: a first pattern "*.4sp" gives "4sp", so
    // "ticket" becomes "ticket.4sp".
    if (!filters.isEmpty()) dialog.setDefaultSuffix(QFileInfo(filters.first().pattern).suffix());
    dialog.selectFile(suggested);
    return chosenPath(dialog);
}

QString WidgetPrompter::folderPicker(QWidget* owner, const QString& prompt)
{
    QFileDialog dialog(ownerWindow(owner), prompt);
    prepareFileDialog(dialog, QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}

bool WidgetPrompter::colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom)
{
    // Qt keeps 16 custom colours; the table's 17th entry is only carried.
    const int shared = std::min<int>(QColorDialog::customCount(), 16);
    // This table is static and shared by all of Qt's colour dialogs, so the caller's colours are
    // loaded before the dialog is built.
    for (int i = 0; i < shared; ++i)
        QColorDialog::setCustomColor(i, fromBgr(uint32_t(custom[size_t(i)])));

    QColorDialog dialog(fromBgr(colour), ownerWindow(owner));
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool confirmed = dialog.exec() == QDialog::Accepted;

    // Custom colours defined in the picker are kept even when it is
    // cancelled, so the next picker offers them.
    for (int i = 0; i < shared; ++i)
        custom[size_t(i)] = int32_t(toBgr(QColorDialog::customColor(i)));
    // Unlike the custom colours, the caller's colour changes only on confirmation.
    if (confirmed) colour = toBgr(dialog.selectedColor());
    return confirmed;
}

} // namespace yorne
