#pragma once
// The prompter of the running program: real, modal dialogs owned by the
// caller's window.

#include "companion/Services.h"

#include <QPointer>
#include <QStringList>

namespace yorne {

class WidgetPrompter : public Prompter {
public:
    // parent owns the dialogs of callers that pass no owner.
    explicit WidgetPrompter(QWidget* parent = nullptr);

    MsgResult messageBox(QWidget* owner, const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    int32_t cellSetupDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                            int16_t& fillZero) override;
    void textDialog(QWidget* owner, int32_t style, const QString& text) override;
    bool datePicker(QWidget* owner, QDate& date) override;
    QString fileOpenPicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title) override;
    QString fileSavePicker(QWidget* owner, const QList<FileFilter>& filters, const QString& title,
                           const QString& suggested) override;
    QString folderPicker(QWidget* owner, const QString& prompt) override;
    bool colourPicker(QWidget* owner, uint32_t& colour, CustomColours& custom) override;

    // The file picker's entry for one pair: the description as it is when
    // it already ends with its pattern in brackets ("Waveサウンド(*.wav)"),
    // else "description (pattern)"; several patterns "*.a;*.b" become
    // "(*.a *.b)".
    static QString nameFilter(const FileFilter& filter);
    // The entries of all pairs, in their order.
    static QStringList nameFilters(const QList<FileFilter>& filters);

private:
    QWidget* ownerWindow(QWidget* owner) const;

    QPointer<QWidget> parent_;
};

} // namespace yorne
