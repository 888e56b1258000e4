/*
 * Builds the six-page options dialog, fills its lists, and ties its controls to an option model
 * that holds the values. An edit lives in the model from the moment it is made; the click handlers
 * here only switch pages, enable dependent controls, run pickers and write picked results back.
 * Construction follows a strict chain: build, name, bind, connect, fill, then set defaults.
 * Pressing OK pushes the visual options from the model to the board face, if one was set, and
 * hides the dialog, which keeps its state for the next opening.
 */
#include "settings/frmOption.h"

#include "companion/Companion.h"
#include "companion/JapaneseFonts.h"
#include "companion/Units.h"
#include "controls/M_Degit.h"
#include "settings/OptionButtons.h"
#include "settings/OptionModel.h"
#include "settings/OptionTable.h"
#include "settings/OptionValues.h"
#include "settings/TicketStyles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace yorne {

frmOption::frmOption(Prompter& prompter, Clock& clock, OptionModel& model, QWidget* parent)
    : frmOption(prompter, clock, nullptr, &model, parent)
{
}

frmOption::frmOption(Prompter& prompter, Clock& clock, QWidget* parent)
    : frmOption(prompter, clock, std::make_unique<OptionModel>(), nullptr, parent)
{
}

// Both public constructors end here, passing either a caller's model or an owned one. model_ must
// be taken from ownModel_, not from own, which is already moved from; this relies on ownModel_
// being declared before model_. A caller's model is only pointed to and so has to outlive the
// dialog.
frmOption::frmOption(Prompter& prompter, Clock& clock, std::unique_ptr<OptionModel> own, OptionModel* model,
                     QWidget* parent)
    : QDialog(parent), prompter_(prompter), clock_(clock), ownModel_(std::move(own)),
      model_(model ? model : ownModel_.get())
{
    // Comes first because nameControls dereferences the pointers of the single controls without a
    // null check.
    buildFrame();
    nameControls();
    // Bound before the handlers connect, so that every handler sees the
    // model as its control shows it.
    bindModel();
    // Connected ahead of the defaults on purpose: setDefaults opens the first page by checking its
    // button, and only the toggled handler raises the matching frame.
    connectHandlers();
    // The lists need their entries before setDefaults runs, since a list can only select an index
    // it already has.
    Form_Load();
    setDefaults();
}

void frmOption::nameControls()
{
    // An index below 0 gives the bare name, otherwise the index follows in parentheses: "Command5"
    // with index 2 becomes "Command5(2)".
    auto name = [](QObject* control, const char* designed, int index = -1) {
        const QString base = QString::fromLatin1(designed);
        control->setObjectName(index < 0 ? base : QStringLiteral("%1(%2)").arg(base).arg(index));
    };
    // An index the design leaves out holds no control.
    auto names = [&name](const auto& controls, const char* designed) {
        // Skipping an empty slot does not shift the later ones: with slot 2 of the sound arrays
        // empty, slot 3 is still named "txtSelectSound(3)".
        for (int i = 0; i < int(controls.size()); ++i)
            if (controls[size_t(i)]) name(controls[size_t(i)], designed, i);
    };
    names(Option1, "Option1");
    names(Frame1, "Frame1");
    name(Command4, "Command4");

    names(Text2, "Text2");
    names(Command3, "Command3");
    names(Command10, "Command10");

    name(Check1, "Check1");
    name(Frame3, "Frame3");
    names(Command5, "Command5");
    name(Combo2, "Combo2");
    name(Check2, "Check2");
    names(Option3, "Option3");
    names(Frame6, "Frame6");
    names(txtSelectPanel, "txtSelectPanel");
    names(Command6, "Command6");
    name(Label12, "Label12");

    names(Command8, "Command8");
    name(M_Degit1, "M_Degit1");
    names(Check3, "Check3");
    names(Combo4, "Combo4");

    names(Command9, "Command9");
    name(Combo3, "Combo3");
    name(Check4, "Check4");

    names(txtSelectSound, "txtSelectSound");
    names(cmdSelectSound, "cmdSelectSound");
    names(Option5, "Option5");
    names(Frame2, "Frame2");
    names(Option6, "Option6");
    names(Option2, "Option2");
    name(Combo1, "Combo1");
    names(Option7, "Option7");

    name(chkUseSeiriPrev, "chkUseSeiriPrev");
    name(Frame10, "Frame10");
    name(txtSeiriPlgDir, "txtSeiriPlgDir");
    name(Command1, "Command1");
    name(Command11, "Command11");
    name(List1, "List1");
    name(txtPlginComment, "txtPlginComment");
    name(Frame7, "Frame7");
    names(Option4, "Option4");
    name(Label10, "Label10");
    name(Command7, "Command7");
}

void frmOption::buildFrame()
{
    setWindowTitle(QStringLiteral("オプション"));
    // With the customize hint, only the title bar is asked for and no close button, in keeping
    // with OK being the one way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPx(9570), twipsToPx(5610));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromBgr(0xC0C0C0));
    // Greyed captions must stay readable on the grey face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, fromBgr(0x808080));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(QFont(kPGothic, 9));

    static const char* const pageCaptions[6] = {
        "運賃データと　放送用データ",
        "パネルと整理券番号表示",
        "デジタル部品と情報用数字",
        "停名の設定",
        "サウンド",
        "整理券　　　　プレビュー",
    };
    static const char* const frameCaptions[6] = {
        "運賃データと放送用データ",
        "パネルと整理券番号表示",
        "デジタル部品と情報用数字",
        "停名の設定",
        "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）",
        "整理券プレビュー",
    };
    // A button group is exclusive by default, so checking one page button releases the previous
    // one.
    auto* pages = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new LatchButton(QString::fromUtf8(pageCaptions[i]), this);
        Option1[i]->setGeometry(twipsRect(60, 60 + 833 * i, 1250, 833));
        pages->addButton(Option1[i]);

        Frame1[i] = new QGroupBox(QString::fromUtf8(frameCaptions[i]), this);
        Frame1[i]->setGeometry(twipsRect(1380, 45, 8000, 5000));
        // Pages lie on top of each other: each must hide the ones below.
        Frame1[i]->setAutoFillBackground(true);
    }
    // Only the button is disabled. The page behind it is still built, named and connected like the
    // others, so its controls must exist.
    Option1[3]->setEnabled(false);

    Command4 = new QPushButton(QStringLiteral("OK"), this);
    Command4->setGeometry(twipsRect(9570 - 1215 - 90, 5610 - 375 - 90, 1215, 375));
    // Lets Enter press OK from fields that do not use the key themselves.
    Command4->setDefault(true);

    buildPage0(Frame1[0]);
    buildPage1(Frame1[1]);
    buildPage2(Frame1[2]);
    buildPage3(Frame1[3]);
    buildPage4(Frame1[4]);
    buildPage5(Frame1[5]);
}

void frmOption::Form_Load()
{
    M_Degit1->setDegitSize(0);
    // The surrounding widget takes the display's size as it stands after setDegitSize, so the two
    // steps cannot be swapped.
    M_Degit1->parentWidget()->setFixedSize(M_Degit1->size());

    // The first item selects itself; the option table's defaults then
    // choose for every list.
    for (int i = 0; i < 4; ++i)
        for (int n = 1; n <= 12; ++n)
            Combo4[i]->addItem(QString::number(n));
    // Entries start at 1 while indexes start at 0, so a stored index is one less than the number
    // shown: index 0 reads "1" and index 149 reads "150".
    for (QComboBox* list : {Combo1, Combo4[4]})
        for (int n = 1; n <= 150; ++n)
            list->addItem(QString::number(n));

    AddComboItem();

    // Today's date is the starting fixed date. It survives setDefaults, which writes the number
    // rows and skips the text rows.
    model_->set(model_->values().fixedDate, clock_.now().date().toString(QStringLiteral("yyyy/MM/dd")));
}

frmOption::~frmOption() = default;

void frmOption::AddComboItem()
{
    // Entry order must match kTicketStyles, because the chosen index is the style's index. The
    // appended number is the last one shown: style 1 gives 0 + 12 - 1 = 11, style 3 gives 2 + 12 -
    // 2 = 12. Entries are added without clearing the list, so a second call would double them.
    for (size_t i = 0; i < kTicketStyles.size(); ++i) {
        const TicketStyle& style = kTicketStyles[i];
        QString text =
            QString::fromUtf8(style.entry) + QLatin1Char(' ') + QString::number(style.lastNumber());
        if (i == 0) text += QStringLiteral(" （既定の表示）");
        Combo2->addItem(text);
    }
    Combo2->setCurrentIndex(0);
}

void frmOption::setDefaults()
{
    // Values a control holds before any settings file is read.
    for (const OptionRow& row : kOptionTable)
        if (!row.isText()) model_->setNumber(row.number, row.initial);

    // The first opening shows page 0 and the stepping-sound sub-page.
    Option1[0]->setChecked(true);
    Option5[1]->setChecked(true);

    // The governed controls start in the state their unchanged controller
    // implies.
    Check1_Click();
    // The direct calls are needed because toggled fires only on a change; a default equal to the
    // control's present state would leave its dependants unset. Box 4 is left out as it governs
    // nothing.
    for (int16_t i = 0; i < 4; ++i)
        Check3_Click(i);
    chkUseSeiriPrev_Click();
    // The handler ignores its index and reads Option3[0], so one call covers all eight buttons.
    Option3_Click(0);

    M_Degit1->setColours(Command8[0]->colour(), Command8[1]->colour(), Command8[2]->colour());
}

void frmOption::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &frmOption::Command1_Click);
    connect(Command11, &QPushButton::clicked, this, &frmOption::Command11_Click);
    // A switch of pages toggles two buttons, the one released and the one chosen. Only the latter
    // may raise its frame, or the old page could end up on top.
    for (int16_t i = 0; i < 6; ++i)
        connect(Option1[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on) Option1_Click(i);
        });
    for (int16_t i = 0; i < 2; ++i)
        connect(Option5[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on) Option5_Click(i);
        });
    connect(Check1, &QCheckBox::toggled, this, &frmOption::Check1_Click);
    for (int16_t i = 0; i < 5; ++i)
        connect(Check3[i], &QCheckBox::toggled, this, [this, i] { Check3_Click(i); });
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, &frmOption::chkUseSeiriPrev_Click);
    // No test of the new state here: the handler must also run when Option3[0] is released, and
    // repeating it does no harm because it works from the current state alone.
    for (int16_t i = 0; i < 8; ++i)
        connect(Option3[i], &QAbstractButton::toggled, this, [this, i] { Option3_Click(i); });

    // Slot 2 has no button, and connecting a null sender would fail.
    for (int16_t i = 0; i < 11; ++i)
        if (cmdSelectSound[i])
            connect(cmdSelectSound[i], &QPushButton::clicked, this, [this, i] { cmdSelectSound_Click(i); });
    for (int16_t i = 0; i < 3; ++i) {
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    }
    for (int16_t i = 0; i < 2; ++i) {
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    }
    connect(Command7, &QPushButton::clicked, this, &frmOption::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);
}

void frmOption::Option1_Click(int16_t Index)
{
    // All six frames stay in place, and the chosen one is merely moved to the top of the stack.
    Frame1[Index]->raise();
}

void frmOption::Option5_Click(int16_t Index)
{
    Frame2[Index]->raise();
}

void frmOption::Check1_Click()
{
    Frame3->setEnabled(Check1->isChecked());
}

// Enables what each box governs. Box 0 controls a list and also box 4, and box 3 controls two
// lists. Disabling changes no value, so a selection is still there when the box is checked again.
void frmOption::Check3_Click(int16_t Index)
{
    const bool on = Check3[Index]->isChecked();
    switch (Index) {
    case 0:
        Combo4[0]->setEnabled(on);
        Check3[4]->setEnabled(on);
        break;
    case 1:
        Combo4[1]->setEnabled(on);
        break;
    case 2:
        Combo4[2]->setEnabled(on);
        break;
    case 3:
        Combo4[3]->setEnabled(on);
        Combo4[4]->setEnabled(on);
        break;
    default:
        break; // "0から数える" governs nothing
    }
}

void frmOption::chkUseSeiriPrev_Click()
{
    const bool on = checkValue(chkUseSeiriPrev) != 0;
    for (QGroupBox* frame : {Frame10, Frame7}) {
        frame->setEnabled(on);
        frame->setVisible(on);
    }
}

void frmOption::Option3_Click(int16_t)
{
    // The three per-state frames show whenever Option3[0] is not chosen, which includes the moment
    // when nothing in its group is chosen.
    const bool perState = !Option3[0]->isChecked();
    for (QGroupBox* frame : Frame6) {
        frame->setEnabled(perState);
        frame->setVisible(perState);
    }
}

void frmOption::cmdSelectSound_Click(int16_t Index)
{
    static const QList<FileFilter> filters = {
        {QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
        {QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3")},
        {QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")},
    };
    const QString path = Kz3FileDlg(prompter_, this, 0, filters, QString(), QStringLiteral("サウンドの選択"));
    // An empty path means nothing was picked, and the earlier entry stays.
    if (!path.isEmpty()) txtSelectSound[Index]->setText(path);
}

void frmOption::Command6_Click(int16_t Index)
{
    static const QList<FileFilter> filters = {
        {QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")},
    };
    const QString path =
        Kz3FileDlg(prompter_, this, 0, filters, QString(), QStringLiteral("パネル画像の選択"));
    if (!path.isEmpty()) txtSelectPanel[Index]->setText(path);
}

QString frmOption::GetPathString(const QString&)
{
    return Kz3FolderDlg(prompter_, this, QStringLiteral("フォルダーを選択してください"));
}

void frmOption::Command3_Click(int16_t Index)
{
    const QString path = GetPathString(QString());
    if (!path.isEmpty()) Text2[Index]->setText(path);
}

void frmOption::Command10_Click(int16_t Index)
{
    // Handed to the desktop as a location, never through a command line;
    // whether anything opens is not checked.
    QDesktopServices::openUrl(QUrl::fromLocalFile(Text2[Index]->text()));
}

void frmOption::GetBtnColor(ColourButton* objBtn)
{
    // The picker works on a local copy, so the button keeps its colour unless the result is
    // non-zero. The custom colours are shared by all pickers of this dialog.
    uint32_t colour = objBtn->colour();
    if (Kz3ChooseColor(prompter_, this, colour, customColours_) != 0) objBtn->setColour(colour);
}

void frmOption::Command5_Click(int16_t Index)
{
    GetBtnColor(Command5[Index]);
}

void frmOption::Command8_Click(int16_t Index)
{
    GetBtnColor(Command8[Index]);
    // Runs after a cancelled pick too, which just applies the same three colours again.
    M_Degit1->setColours(Command8[0]->colour(), Command8[1]->colour(), Command8[2]->colour());
}

void frmOption::Command9_Click(int16_t Index)
{
    GetBtnColor(Command9[Index]);
}

void frmOption::Command7_Click()
{
    DateRecord date;
    if (Call_dlg111(prompter_, this, date) == 0) return;
    // Month and day are padded to two digits, so month 3 and day 5 give "/03/05", the same form
    // that Form_Load writes.
    const QString text = QStringLiteral("%1/%2/%3")
                             .arg(date.wYear)
                             .arg(date.wMonth, 2, 10, QLatin1Char('0'))
                             .arg(date.wDay, 2, 10, QLatin1Char('0'));
    model_->set(model_->values().fixedDate, text);
}

void frmOption::Command4_Click()
{
    // The board is updated before the dialog disappears. Hiding does not destroy the dialog, so
    // the model and the custom colours remain.
    SetProp();
    hide();
}

void frmOption::reject()
{
    // Not a way out: every edit stays in force and only OK leaves.
}

void frmOption::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void frmOption::SetProp()
{
    if (!board_) return;
    BoardFace& board = *board_;
    const Options& v = model_->values();

    board.setTicketLabelsVisible(v.autoTicketNumbers != 0);
    board.SeirikenNumSet(v.ticketStyle, v.leadingZero);

    // The colour stays 0 unless the pressed backlight button is 0, 1 or 2; the range test also
    // guards the array access, so -1 or 3 never reaches ticketColours.
    uint32_t labelColour = 0;
    const int down = board.backlightButtonDown();
    if (down >= 0 && down <= 2) labelColour = uint32_t(v.ticketColours[size_t(down)]);
    board.setTicketLabelColour(labelColour);

    board.setDigitColours(uint32_t(v.digitColours[0]), uint32_t(v.digitColours[1]),
                          uint32_t(v.digitColours[2]));

    board.setChimeiColours(uint32_t(v.chimeiColours[0]), uint32_t(v.chimeiColours[1]));
    board.setChimeiFont(v.chimeiFont, v.chimeiBold == 1);

    // The switch re-derives the panel picture and label colour from the
    // options; the backlight state itself stays.
    board.Option4_Click(board.currentBacklightState());
}

} // namespace yorne
