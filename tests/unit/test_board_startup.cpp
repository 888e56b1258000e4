// Start-up, the board window, the console's own buttons and shutdown.

#include "tests/unit/board_fixture.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace yorne::test {
namespace {

// Drives the running application through its windows and checks what shows from outside: titles,
// geometry, cell values, prompts and files. Dialogs are scripted: a test queues the answer in the
// prompter, performs the action, then reads what was asked from the prompter's record, so queueing
// must come first. The prompter's whileOpen hook samples the windows while a dialog is up, which
// is how the tests see one window locked during the other's dialog. The clock is likewise set by
// hand before a tick.
TEST_F(BoardTest, StartUpPlacesBothWindowsAndNamesTheBoard)
{
    EXPECT_EQ(board().windowTitle(), QStringLiteral("ヨルネアプリケーション - 型番:TST"));
    EXPECT_EQ(ctl().windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_EQ(board().size(), QSize(579, 284));
    EXPECT_EQ(ctl().size(), QSize(353, 173));
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // frameGeometry() includes the window frame, which size() leaves out, so it is the framed
    // window that must touch the screen corner. right() and bottom() are inclusive on both
    // rectangles: a screen 1920 wide from 0 gives 1919.
    const QRect outer = ctl().frameGeometry();
    EXPECT_EQ(outer.right(), screen.right());
    EXPECT_EQ(outer.bottom(), screen.bottom());
    EXPECT_TRUE(board().isVisible());
    EXPECT_TRUE(ctl().isVisible());
    EXPECT_FALSE(opt().isVisible()); // created hidden
}

TEST_F(BoardTest, ModelNumberComesFromTheName)
{
    // Starts the application again under another name. The name goes into the titles and is put in
    // front of each sound alias checked here, so "S3" becomes "ABCS3".
    start(QStringLiteral("ABC"));
    EXPECT_EQ(board().windowTitle(), QStringLiteral("ヨルネアプリケーション - 型番:ABC"));
    EXPECT_EQ(app->snd().alias(QStringLiteral("S3")), QStringLiteral("ABCS3"));
    EXPECT_TRUE(ctl().versionText().startsWith(QStringLiteral("型番：ABC\r\nバージョン：4.0.0\r\n\r\n")));
}

TEST_F(BoardTest, WindowShapesCutTheCorners)
{
    const QRegion boardMask = board().mask();
    for (QPoint corner : {QPoint(0, 0), QPoint(578, 0), QPoint(0, 283), QPoint(578, 283)})
        EXPECT_FALSE(boardMask.contains(corner)) << corner.x() << "," << corner.y();
    // Two of these points are direct neighbours of a corner, so at the top left and bottom right
    // no more than the single corner pixel may be missing.
    for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(577, 283), QPoint(300, 150)})
        EXPECT_TRUE(boardMask.contains(inside)) << inside.x() << "," << inside.y();

    for (QPushButton* key : ui().all<QPushButton, 12>("CommandButton1")) {
        const QRegion m = key->mask();
        EXPECT_FALSE(m.contains(QPoint(1, 1))); // outside: the key's own frame is gone
        EXPECT_FALSE(m.contains(QPoint(2, 2))); // the rounded corner
        // One pixel right of the excluded (2, 2), so the rounding takes a single pixel here. (26,
        // 24) and (27, 24) show the same at the opposite corner.
        EXPECT_TRUE(m.contains(QPoint(3, 2)));
        EXPECT_TRUE(m.contains(QPoint(26, 24)));
        EXPECT_FALSE(m.contains(QPoint(27, 24))); // the bottom-right corner
        EXPECT_FALSE(m.contains(QPoint(28, 10)));
        EXPECT_FALSE(m.contains(QPoint(10, 25)));
    }
}

TEST_F(BoardTest, FareCellsStartBlankOnTheirColumns)
{
    const int lefts[6] = {177, 242, 307, 372, 437, 502};
    for (int i = 1; i <= 12; ++i) {
        M_Degit* cell = boardUi().Degit(i);
        EXPECT_EQ(cell->Value().toString(), QString()) << i;
        // Two rows of six: cell 8 has (8 - 1) % 6 = 1, so its left edge is 242, and being above 6
        // it sits at 122. Columns are 65 apart, a 57 wide cell and a gap of 8.
        EXPECT_EQ(cell->geometry(), QRect(lefts[(i - 1) % 6], i <= 6 ? 65 : 122, 57, 29)) << i;
        EXPECT_EQ(cell->DegitStyle(), 1);
    }
    // isHidden() is true only for a widget hidden itself, so these checks do not depend on whether
    // the board window is showing.
    EXPECT_TRUE(boardUi().Degit(0)->isHidden());
    EXPECT_TRUE(boardUi().TimeDegit(0)->isHidden());
    EXPECT_TRUE(boardUi().ChimeiCtl()->isHidden());
    EXPECT_FALSE(boardUi().Timer1()->isActive());
}

TEST_F(BoardTest, ClockTickShowsHoursAndMinutesAsNumbers)
{
    struct Case {
        QTime time;
        int hours;
        int minutes;
    };
    // Covers hour zero, the last minute of the day and single digits. Seconds are dropped, not
    // rounded: 23:59:59 still gives 23 and 59.
    for (const Case& c :
         {Case{QTime(0, 5, 30), 0, 5}, Case{QTime(23, 59, 59), 23, 59}, Case{QTime(9, 7, 0), 9, 7}}) {
        clock.current = QDateTime(QDate(2024, 3, 7), c.time);
        // The timer is not running after start-up, so the test calls its handler directly.
        board().Timer1_Timer();
        EXPECT_EQ(boardUi().TimeDegit(0)->Value().toInt(), c.hours);
        EXPECT_EQ(boardUi().TimeDegit(1)->Value().toInt(), c.minutes);
        // toInt() would also accept the text "05", so the type is checked apart from the value.
        EXPECT_NE(boardUi().TimeDegit(0)->Value().typeId(), QMetaType::QString);
    }
}

TEST_F(BoardTest, DoubleClickCopiesTheCellRulesToAllFareCells)
{
    // Gives each cell its own value, 10 to 120, so the last check in the test can tell that only
    // the rules were copied: cell 7 must still hold 70.
    for (int j = 1; j <= 12; ++j)
        boardUi().Degit(j)->setValue(j * 10);
    bool consoleDisabledMeanwhile = false;
    prompter.whileOpen = [&] { consoleDisabledMeanwhile = !ctl().isEnabled(); };
    // The leading 1 accepts the dialog; the cancelled case in the next test answers 0.
    prompter.cellAnswers.push_back({1, /*zeroMode*/ 1, /*shift*/ 1, /*fillZero*/ 3});

    QTest::mouseDClick(boardUi().Degit(0), Qt::LeftButton); // even the hidden spare cell
    board().Degit_DblClick(0);

    EXPECT_TRUE(consoleDisabledMeanwhile);
    EXPECT_TRUE(ctl().isEnabled());
    for (int j = 1; j <= 12; ++j) {
        EXPECT_EQ(boardUi().Degit(j)->ZeroMode(), 1) << j;
        EXPECT_EQ(boardUi().Degit(j)->Shift(), 1) << j;
        EXPECT_EQ(boardUi().Degit(j)->FillZero(), 3) << j;
        EXPECT_EQ(boardUi().Degit(j)->Value().toInt(), j * 10) << j;
    }
}

TEST_F(BoardTest, DoubleClickRefusedOrCancelledChangesNothing)
{
    // A cancelled dialog copies nothing.
    prompter.cellAnswers.push_back({0, 2, 2, 2});
    board().Degit_DblClick(5);
    EXPECT_EQ(boardUi().Degit(1)->ZeroMode(), 0);
    EXPECT_TRUE(ctl().isEnabled());

    // A cell that may not be set up opens no dialog at all.
    boardUi().Degit(5)->setUserSet(false);
    // The count runs on through the test and already includes the cancelled dialog, so it is
    // compared with its earlier value, not with zero.
    const int before = prompter.count(Prompt::Kind::CellSetup);
    board().Degit_DblClick(5);
    EXPECT_EQ(prompter.count(Prompt::Kind::CellSetup), before);
    // The refusal must not leave the console locked, although no dialog was there to close.
    EXPECT_TRUE(ctl().isEnabled());
}

TEST_F(BoardTest, EitherScrollBarSetsBothScrollValues)
{
    ui().HScroll1(0)->setValue(700);
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("700"));
    EXPECT_EQ(boardUi().ChimeiCtl()->Speed(), 700);
    // Overwrites both values behind the bars' backs. Moving the second bar must then bring the
    // speed back from 3 to 700, the first bar's position, as well as set its own 1200.
    boardUi().ChimeiCtl()->setSpeed(3);
    boardUi().ChimeiCtl()->setScrollStartWait(9);

    ui().HScroll1(1)->setValue(1200);
    EXPECT_EQ(ui().Label1(1)->text(), QStringLiteral("1200"));
    EXPECT_EQ(boardUi().ChimeiCtl()->Speed(), 700);
    EXPECT_EQ(boardUi().ChimeiCtl()->ScrollStartWait(), 1200);
    // The bars run backwards: the left end is the larger value.
    EXPECT_TRUE(ui().HScroll1(0)->invertedAppearance());
    EXPECT_EQ(ui().HScroll1(0)->maximum(), 2000);
    EXPECT_EQ(ui().HScroll1(1)->maximum(), 3000);
}

TEST_F(BoardTest, VersionShowsTheVersionTextWithTheBoardDisabled)
{
    bool boardDisabledMeanwhile = false;
    prompter.whileOpen = [&] { boardDisabledMeanwhile = !board().isEnabled(); };
    ui().Command8()->click();
    // Must stop the test on failure, since back() on an empty list is undefined.
    ASSERT_EQ(prompter.count(Prompt::Kind::TextDialog), 1);
    const Prompt& shown = prompter.shown.back();
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("型番：TST\r\nバージョン：4.0.0\r\n\r\n")));
    EXPECT_EQ(shown.owner, &ctl());
    EXPECT_TRUE(boardDisabledMeanwhile);
    EXPECT_TRUE(board().isEnabled());
}

TEST_F(BoardTest, QuitAnsweredNoChangesNothing)
{
    prompter.messageAnswers.push_back(MsgResult::No);
    // close() returns false when the window refuses its close event, which is how a No answer
    // shows here.
    EXPECT_FALSE(ctl().close());
    ASSERT_EQ(prompter.count(Prompt::Kind::MessageBox), 1);
    const Prompt& asked = prompter.shown.back();
    EXPECT_EQ(asked.text, QStringLiteral("ヨルネアプリを終了しますか？"));
    EXPECT_EQ(asked.title, QStringLiteral("ヨルネアプリの終了確認"));
    EXPECT_EQ(asked.icon, MsgIcon::Question);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(ctl().isVisible());
    EXPECT_FALSE(app->hasShutDown());
    // The key shapes are dropped only on a real shutdown, so after No they must still be there.
    EXPECT_FALSE(ctl().keyShapes()[0].isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("TST.in4"))));
}

TEST_F(BoardTest, QuitAnsweredYesShutsDown)
{
    prompter.messageAnswers.push_back(MsgResult::Yes);
    EXPECT_TRUE(ctl().close());
    EXPECT_TRUE(app->hasShutDown());
    EXPECT_TRUE(ctl().keyShapes()[0].isEmpty());
    // Qt returns an empty region for a widget without a mask, so the key no longer uses its shape.
    EXPECT_TRUE(ui().CommandButton1(0)->mask().isEmpty());
}

TEST_F(BoardTest, ClosingTheBoardAsksTheQuitQuestion)
{
    struct Case {
        MsgResult answer;
        bool ends;
    };
    // No comes first, so no TST.in4 from the Yes round can exist when its absence is checked.
    for (const Case& c : {Case{MsgResult::No, false}, Case{MsgResult::Yes, true}}) {
        SCOPED_TRACE(c.ends ? "Yes" : "No");
        start(QStringLiteral("TST"));
        // Without this the second round would also count the first round's question and find two.
        prompter.shown.clear();
        prompter.messageAnswers.push_back(c.answer);
        // What the window manager sends for Alt+F4 or a task switcher's close.
        EXPECT_EQ(board().close(), c.ends);
        ASSERT_EQ(prompter.count(Prompt::Kind::MessageBox), 1);
        const Prompt& asked = prompter.shown.back();
        EXPECT_EQ(asked.text, QStringLiteral("ヨルネアプリを終了しますか？"));
        EXPECT_EQ(asked.title, QStringLiteral("ヨルネアプリの終了確認"));
        EXPECT_EQ(asked.icon, MsgIcon::Question);
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(app->hasShutDown(), c.ends);
        // Only the board was told to close, yet both windows must go on Yes and both stay on No.
        EXPECT_EQ(board().isVisible(), !c.ends);
        EXPECT_EQ(ctl().isVisible(), !c.ends);
        EXPECT_EQ(QFile::exists(path(QStringLiteral("TST.in4"))), c.ends);
    }
}

} // namespace
} // namespace yorne::test
