/*
 * Runs the console window, where the operator enters routes, steps through stops and sets the
 * switches. The clear, late-night, backlight and scroll controls are tied both ways to the shared
 * ConsoleState, so a change made elsewhere moves the control too. Route entry and stepping are
 * handed to Route, which loads and renders; setPartEnabled maps the panel parts of its state table
 * onto widgets. The constructor builds the controls and then connects them, and Form_Load relies
 * on both when it sets the first panel state and initialises the announcements.
 */
#include "board/frmCtl.h"

#include "audio/mdlSndAPI.h"
#include "board/ApiLib.h"
#include "board/AutoRunWindow.h"
#include "board/BoardApp.h"
#include "board/ConsoleKeys.h"
#include "board/ConsoleState.h"
#include "board/Form1.h"
#include "board/FramePlacement.h"
#include "board/PanelPictures.h"
#include "board/RouteEditorLink.h"
#include "board/mdlM_Tape.h"
#include "companion/Companion.h"
#include "companion/Units.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/OptionModel.h"
#include "settings/frmOption.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace yorne {

frmCtl::frmCtl(BoardApp& app)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), placement_(new FramePlacement(*this))
{
    // The controls must exist first: connectHandlers dereferences them and copies their starting
    // values into the state.
    createControls();
    connectHandlers();
    // The board is passed as a function, so form1() is looked up when the keys need it and not
    // during construction.
    keys_ = new ConsoleKeys(*this, [this]() -> QWidget* { return &app_.form1(); });
    keys_->setViewKeys([this](int key) { return app_.form1().viewKey(key); });
    auto* autoRunKey = new QAction(this);
    autoRunKey->setShortcut(QKeySequence(Qt::Key_F9));
    // Application-wide context lets F9 work while another window of the program has the focus.
    autoRunKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(autoRunKey, &QAction::triggered, this, &frmCtl::openAutoRun);
    addAction(autoRunKey);
    // The run's own keys, from the board, the console or the run's window:
    // Shift+F9 starts, pauses and resumes; Ctrl+F9 stops.
    auto* runKey = new QAction(this);
    runKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F9));
    runKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(runKey, &QAction::triggered, this, [this] {
        // Opening comes first because it makes the window when there is none yet, so autoRun_ is
        // not null on the next line.
        openAutoRun();
        autoRun_->startOrPause();
    });
    addAction(runKey);
    auto* stopKey = new QAction(this);
    stopKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    stopKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(stopKey, &QAction::triggered, this, [this] {
        // Stopping does not create the window: without one, no run was started from here.
        if (autoRun_) autoRun_->stopRun();
    });
    addAction(stopKey);
}

void frmCtl::openAutoRun()
{
    // Made on the first call and kept, so later calls bring the same window forward with its state
    // intact.
    if (!autoRun_) autoRun_ = new AutoRunWindow(app_, this);
    autoRun_->show();
    autoRun_->raise();
    autoRun_->activateWindow();
}

frmCtl::~frmCtl() = default;

void frmCtl::Form_Load()
{
    // This state enables the entry and scroll frames and disables stepping, the clear switch and
    // the clock. It leaves the announcement group alone, which is for the speech side to decide.
    app_.route().enterState(PanelState::NoRoute);
    app_.form1().setWindowTitle(QStringLiteral("ヨルネアプリケーション - 型番:") + app_.modelNumber());
    for (int i = 0; i < 12; ++i) {
        QPushButton* key = CommandButton1[i];
        keyShapes_[i] = roundRectRegion(2, 2, 28, 25);
        // A mask limits where the key can be clicked as well as what is drawn of it.
        key->setMask(keyShapes_[i]);
        key->update();
    }
    // The constructor has already connected the announcement signals, so a caption or enabled
    // state sent during InitTape reaches the group.
    app_.tape().InitTape(this);
}

// ---------------------------------------------------------------------------
// Announcements: each press steps the announcement; an entry linked to the
// fare data steps the board the same way (also at either end).

void frmCtl::cmdTapeNext_Click()
{
    mdlM_Tape& tape = app_.tape();
    tape.TapeNext();
    // The link is looked up after the move, so the entry just reached decides whether the board
    // steps, not the one left behind.
    if (tape.GetTapeLink(tape.GetTapePos()) == 1) StepData(1);
}

void frmCtl::cmdTapeBack_Click()
{
    mdlM_Tape& tape = app_.tape();
    tape.TapeBack();
    if (tape.GetTapeLink(tape.GetTapePos()) == 1) StepData(0);
}

void frmCtl::cmdTapeStop_Click()
{
    app_.tape().TapeStop();
}

void frmCtl::cmdTapeSet_Click()
{
    app_.tape().TapeSetDlg();
}

void frmCtl::releaseKeyShapes()
{
    // Undoes the masks that Form_Load set: the keys are plain rectangles again and the kept
    // regions are emptied.
    for (int i = 0; i < 12; ++i) {
        CommandButton1[i]->clearMask();
        keyShapes_[i] = QRegion();
    }
}

void frmCtl::Command4_Click()
{
    // Both windows stay disabled until exec() returns, so a new exit from this method must enable
    // both again.
    app_.form1().setEnabled(false);
    setEnabled(false);
    app_.option().exec();
    app_.form1().setEnabled(true);
    setEnabled(true);
    app_.form1().chimei()->SetChimei(QString());
    // The name is taken from the table row on display now, so no stop needs to be remembered
    // across the dialog.
    app_.form1().chimei()->SetChimei(app_.dataIo().table().Row(app_.route().ShownRow()).StopName);
}

QString frmCtl::versionText() const
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("型番：") + app_.modelNumber() + crlf + QStringLiteral("バージョン：") +
           BoardApp::versionNumber() + crlf + crlf + QStringLiteral("販売元：ほしなみ堂") + crlf +
           QStringLiteral("開発：ほしなみ堂 運賃表示器シミュレータ開発室");
}

void frmCtl::Command8_Click()
{
    app_.form1().setEnabled(false);
    Call_dlg110(app_.prompter(), this, 1, versionText());
    app_.form1().setEnabled(true);
}

void frmCtl::HScroll1_Change(int index)
{
    const ConsoleState& state = app_.consoleState();
    Label1[index]->setText(QString::number(state.scroll(index)));
    ChimeiCtl_B* chimei = app_.form1().chimei();
    // Both values are sent whichever bar moved: index 0 holds the speed and index 1 the wait
    // before scrolling. The index argument matters for the label alone.
    chimei->setSpeed(int16_t(state.scroll(0)));
    chimei->setScrollStartWait(int32_t(state.scroll(1)));
}

int frmCtl::backlightButtonDown() const
{
    return app_.consoleState().backlight();
}

void frmCtl::Option4_Click(int16_t index)
{
    // Looks exist for 0..2. A button group reports -1 when nothing is checked, and such a value
    // ends here.
    if (index < 0 || index > 2) return;
    applyBacklight(index, app_.options().backlightLook(index));
}

void frmCtl::applyBacklight(int16_t index, const BacklightLook& look)
{
    Form1& board = app_.form1();
    // The picture: a user panel in per-state mode, else the built-in one.
    if (look.userPanel) {
        // When the user's panel file is missing, the picture stays as it was and no message
        // appears. A file that fails to load also leaves the picture, but its error is shown.
        if (FileExists(look.panelPath)) {
            const PanelLoad loaded = panels_.load(index, look.panelPath);
            if (loaded.errorNumber == 0)
                board.setPicture(loaded.picture);
            else
                reportPanelError(loaded.errorNumber);
        }
    } else {
        board.setPicture(board.builtInPanel(index));
    }
    // The labels take the colour, also after a failure.
    board.setTicketLabelColour(look.labelColour);
}

void frmCtl::reportPanelError(int number)
{
    app_.prompter().messageBox(this, panelErrorMessage(number), QStringLiteral("エラー"), MsgIcon::Error,
                               MsgButtons::Ok);
}

void frmCtl::placeAtBottomRight()
{
    placement_->placeAtBottomRight();
}

void frmCtl::moveFrameTo(const QPoint& place, bool bottomRight)
{
    placement_->moveFrameTo(place, bottomRight);
}

void frmCtl::raiseAboveBoard()
{
    placement_->bringToFront();
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    // Once the program has shut down, a further close is let through without asking again.
    if (app_.hasShutDown()) {
        event->accept();
        return;
    }
    // The order of the two questions matters: mayEndProgram runs after a Yes and not before,
    // because when it agrees it also discards the editor's route. A No here leaves the editor
    // untouched.
    const MsgResult answer = app_.prompter().messageBox(this, QStringLiteral("ヨルネアプリを終了しますか？"),
                                                        QStringLiteral("ヨルネアプリの終了確認"),
                                                        MsgIcon::Question, MsgButtons::YesNo);
    // Unsaved edits of the route editor are not dropped without asking.
    if (answer != MsgResult::Yes || !app_.routeEditor().mayEndProgram()) {
        event->ignore();
        return;
    }
    app_.shutdown();
    event->accept();
}

// ---------------------------------------------------------------------------
// Route entry and stepping

void frmCtl::connectHandlers()
{
    for (int i = 0; i < 12; ++i)
        connect(CommandButton1[i], &QPushButton::clicked, this, [this, i] { CommandButton1_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(List2[i], &QListWidget::clicked, this, [this, i] { List2_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(List3[i], &QListWidget::clicked, this, [this, i] { List3_Click(i); });
    for (int i = 0; i < 2; ++i) {
        // The frames have no double-click signal to connect to, so eventFilter picks the event up;
        // the ticket preview's mouse press is caught the same way.
        Frame1[i]->installEventFilter(this);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    connect(cmdTapeNext, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
    connect(cmdTapeBack, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
    connect(cmdTapeStop, &QPushButton::clicked, this, &frmCtl::cmdTapeStop_Click);
    connect(cmdTapeSet, &QPushButton::clicked, this, &frmCtl::cmdTapeSet_Click);
    // toggled also fires when code changes the button, so the window's width follows the button in
    // that case too.
    connect(Check4, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    // idClicked comes from a press, also on the button already down, which applies the look again.
    // A backlight change made through the state moves the button by setChecked, which does not
    // emit idClicked.
    connect(backlightGroup_, &QButtonGroup::idClicked, this, [this](int id) { Option4_Click(int16_t(id)); });
    connect(MnuHideCopy, &QAction::triggered, this, &frmCtl::MnuHideCopy_Click);
    picSeirikenPrev->installEventFilter(this);
    connect(Command4, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &frmCtl::Command8_Click);
    // The announcements say what their group and buttons allow.
    mdlM_Tape& tape = app_.tape();
    connect(&tape, &mdlM_Tape::groupCaptionChanged, grpM_Tape, &QGroupBox::setTitle);
    connect(&tape, &mdlM_Tape::groupEnabledChanged, grpM_Tape, &QWidget::setEnabled);
    for (QPushButton* b : {cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet})
        connect(&tape, &mdlM_Tape::buttonsEnabledChanged, b, &QWidget::setEnabled);
    connectState();
}

void frmCtl::connectState()
{
    // The starting values are copied before the connections below exist, so they do not run these
    // handlers. Otherwise the clear switch's handler could ask the route to render before any
    // fares are loaded.
    ConsoleState& state = app_.consoleState();
    // The state starts as the controls are laid out.
    state.setDisplayCleared(Check1->isChecked());
    state.setLateNight(Check2->isChecked());
    state.setBacklight(backlightGroup_->checkedId());
    for (int k = 0; k < 2; ++k)
        state.setScroll(k, HScroll1[k]->value());

    // A change from either side reaches the other; the handlers run once,
    // on the state's change, whoever made it.
    connect(Check1, &QPushButton::toggled, &state, &ConsoleState::setDisplayCleared);
    // The control is set first and the handler runs after it. Setting a button to the value it
    // already has emits nothing in Qt, so the change does not circle between control and state.
    connect(&state, &ConsoleState::displayClearedChanged, this, [this](bool cleared) {
        Check1->setChecked(cleared);
        Check1_Click();
    });
    connect(Check2, &QCheckBox::toggled, &state, &ConsoleState::setLateNight);
    connect(&state, &ConsoleState::lateNightChanged, Check2, &QCheckBox::setChecked);
    // Moving from button 0 to 2 reports 0 as up and 2 as down; taking the down report alone stores
    // 2.
    connect(backlightGroup_, &QButtonGroup::idToggled, &state, [&state](int id, bool down) {
        if (down) state.setBacklight(id);
    });
    connect(&state, &ConsoleState::backlightChanged, this, [this](int down) {
        if (down >= 0 && down <= 2) {
            Option4[size_t(down)]->setChecked(true);
            return;
        }
        // No button down: an exclusive group keeps one, so let go of it.
        backlightGroup_->setExclusive(false);
        // These releases arrive at the connection above with down false and are ignored there, so
        // the state keeps the value that brought us here.
        for (QPushButton* b : Option4)
            b->setChecked(false);
        backlightGroup_->setExclusive(true);
    });
    for (int k = 0; k < 2; ++k)
        connect(HScroll1[k], &QScrollBar::valueChanged, &state,
                [&state, k](int v) { state.setScroll(k, v); });
    // HScroll1_Change reads the value from the state, so it does not depend on what the bar made
    // of it.
    connect(&state, &ConsoleState::scrollChanged, this, [this](int index, int value) {
        HScroll1[size_t(index)]->setValue(value);
        HScroll1_Change(index);
    });
    connect(&state, &ConsoleState::rearEntryFrameChanged, this, &frmCtl::stackEntryFrames);
}

int16_t frmCtl::rearEntryFrame() const
{
    return app_.consoleState().rearEntryFrame();
}

void frmCtl::stackEntryFrames()
{
    const int rear = app_.consoleState().rearEntryFrame();
    // With rear 0, frame 0 goes under frame 1, and with rear 1 the other way round. The index must
    // be 0 or 1, and stackUnder works between widgets of the same parent.
    Frame1[size_t(rear)]->stackUnder(Frame1[size_t(1 - rear)]);
}

bool frmCtl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picSeirikenPrev && event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The position is relative to the preview widget, not to the console. Returning true
        // afterwards keeps the press from the widget itself.
        picSeirikenPrev_MouseDown(e->button(), e->modifiers(), int(e->position().x()),
                                  int(e->position().y()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            if (watched == Frame1[i]) {
                Frame1_DblClick(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString frmCtl::ticketDateText() const
{
    return app_.route().ticketDateText();
}

void frmCtl::CommandButton1_Click(int index)
{
    // The sound comes before the length check, so a digit that is then refused still clicks.
    app_.snd().PlaySnd(app_.options().values().resetSound, QStringLiteral("S1"), 0, 0);
    ConsoleState& state = app_.consoleState();
    // Keys 0..9 add a digit, 10 turns to route entry and 11 to the section. The route takes five
    // digits and the section three: with "0012" shown, 7 gives "00127" and a further digit is
    // dropped. The display is text, so leading zeros survive.
    if (index <= 9) {
        const bool route = state.entryMode() == ConsoleState::EntryTarget::Route;
        QLabel* target = route ? Label2[0] : Label2[2];
        const int limit = route ? 5 : 3;
        if (target->text().size() >= limit) return;
        target->setText(target->text() + QString::number(index));
    } else if (index == 10) {
        // Choosing what to enter also empties its display; the other display keeps its digits.
        state.setEntryMode(ConsoleState::EntryTarget::Route);
        Label2[0]->clear();
    } else {
        state.setEntryMode(ConsoleState::EntryTarget::Section);
        Label2[2]->clear();
    }
}

void frmCtl::List2_Click(int)
{
    app_.snd().PlaySnd(app_.options().values().resetSound, QStringLiteral("S1"), 0, 0);
}

void frmCtl::List3_Click(int)
{
    app_.snd().PlaySnd(app_.options().values().routeSound, QStringLiteral("S1"), 0, 0);
}

void frmCtl::Frame1_DblClick(int index)
{
    // When the state changes, its signal has already restacked the frames by the time this
    // returns; the call below covers a frame that was at the rear before.
    if (!app_.consoleState().setRearEntryFrame(int16_t(index))) return;
    // Sent to the back again, also when it is there already.
    stackEntryFrames();
}

void frmCtl::Command1_Click(int index)
{
    // Button 0 takes the entry from the lists, button 1 from the keypad's displays.
    SetRoute(index == 0);
}

void frmCtl::SetRoute(bool fromLists)
{
    // The entry: from the lists, or from the keypad's displays.
    QString routeText;
    QString sectionText;
    if (fromLists) {
        // A list with no selection adds nothing.
        auto selected = [](QListWidget* list) {
            // A list can have a current item that is not selected, so both are tested.
            const QListWidgetItem* item = list->currentItem();
            return item && item->isSelected() ? item->text() : QString();
        };
        // The texts are joined in list order and a gap is closed up, not filled with zero: 1, 2,
        // nothing, 4, 5 gives "1245".
        for (QListWidget* list : List2)
            routeText += selected(list);
        for (QListWidget* list : List3)
            sectionText += selected(list);
    } else {
        routeText = Label2[0]->text();
        sectionText = Label2[2]->text();
    }
    // The result is not needed: SetRoute shows a missing or unreadable fare file itself, and the
    // entry stays on the console for another try.
    app_.route().SetRoute(routeText, sectionText);
}

void frmCtl::Command2_Click(int index)
{
    // The button's index is the direction as Route takes it: 0 back, 1 forward.
    StepData(index);
}

void frmCtl::StepData(int direction)
{
    app_.route().StepData(direction);
}

void frmCtl::Check1_Click()
{
    // The value comes from the state and not from the button, so this also holds for a change that
    // began outside the console.
    app_.route().setDisplayCleared(app_.consoleState().displayCleared());
}

void frmCtl::setPartEnabled(RouteBoard::Part part, bool enabled)
{
    // Route calls for a part when its table entry is not Keep, so a part that is not named keeps
    // its present state.
    switch (part) {
    case RouteBoard::Part::EntryFrames:
        Frame1[0]->setEnabled(enabled);
        Frame1[1]->setEnabled(enabled);
        break;
    case RouteBoard::Part::StepButtons:
        Command2[0]->setEnabled(enabled);
        Command2[1]->setEnabled(enabled);
        break;
    case RouteBoard::Part::ClearSwitch:
        Check1->setEnabled(enabled);
        break;
    case RouteBoard::Part::ScrollFrame:
        Frame6->setEnabled(enabled);
        break;
    case RouteBoard::Part::TapeGroup:
        // The announcements also set this group through groupEnabledChanged, so whichever came
        // last holds.
        grpM_Tape->setEnabled(enabled);
        break;
    }
}

bool frmCtl::lateNight() const
{
    return app_.consoleState().lateNight();
}

void frmCtl::Check4_Click()
{
    // The window's outer width is 9000 twips with the preview, 5385 without;
    // the frame takes 90 of them.
    const bool open = Check4->isChecked();
    const int outerTwips = open ? 9000 : 5385;
    // The client width is 8910 twips with the preview and 5295 without; the height is the same in
    // both.
    const QSize client(twipsToPx(outerTwips - 90), twipsToPx(kClientHeightTwips));
    // Free the size first: some window managers clamp a resize to the size
    // limits they already know.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(client);
    // Minimum and maximum both become this size, so the user cannot resize the window. That is why
    // the limits have to be lifted before the next toggle.
    setFixedSize(client);
    Check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    Check4->setToolTip(open ? QStringLiteral("整理券プレビューを隠します")
                            : QStringLiteral("整理券プレビューを開きます"));
}

Result<> frmCtl::DispData(int16_t row)
{
    // An error goes back to the caller and no message appears, unlike Route's own stepping, which
    // shows it.
    return app_.route().DispData(row);
}

} // namespace yorne
