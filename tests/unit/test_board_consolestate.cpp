// The console's state: its setters on their own, and the console drawing it
// and writing the driver's changes into it.

#include "board/ConsoleState.h"
#include "tests/unit/board_fixture.h"

#include <QSignalSpy>

using namespace yorne;
using namespace yorne::test;

TEST(ConsoleStateTest, EachValueSignalsOnlyARealChangeAndStaysInItsRange)
{
    ConsoleState state;
    QSignalSpy scroll(&state, &ConsoleState::scrollChanged);
    struct Case {
        int index;
        int set;
        int kept;
        bool signalled;
    };
    // The cases share one state, so each starts from the value the one before left and their order
    // matters. Scroll 0 is held to 1 to 2000 and scroll 1 to 0 to 3000: 99999 becomes 2000, a
    // change, while 3001 becomes 3000, which is there already and gives no signal.
    const Case cases[] = {
        {0, 1, 1, false},       {0, 500, 500, true}, {0, 500, 500, false}, {0, 0, 1, true},
        {0, 99999, 2000, true}, {1, 0, 0, false},    {1, -5, 0, false},    {1, 3000, 3000, true},
        {1, 3001, 3000, false}, {2, 7, 3000, false}, // no such value: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + ":" + std::to_string(c.set));
        scroll.clear();
        state.setScroll(c.index, c.set);
        // Index 2 has no value of its own to read, so scroll 1 is read instead and must still hold
        // 3000.
        EXPECT_EQ(state.scroll(c.index == 2 ? 1 : c.index), c.kept);
        EXPECT_EQ(scroll.size(), c.signalled ? 1 : 0);
    }

    QSignalSpy backlight(&state, &ConsoleState::backlightChanged);
    // Starts from 0. The 5 is dropped and not cut to the nearest value, unlike the scroll values.
    for (int v : {2, 2, 5, -1, 0})
        state.setBacklight(v);
    ASSERT_EQ(backlight.size(), 3); // 2, -1 (5 is none), 0
    EXPECT_EQ(backlight[1][0].toInt(), -1);
    EXPECT_EQ(state.backlight(), 0);

    QSignalSpy rear(&state, &ConsoleState::rearEntryFrameChanged);
    // The result tells whether the frame is a valid one, not whether it changed: 1 set again
    // returns true without a signal.
    EXPECT_TRUE(state.setRearEntryFrame(1));
    EXPECT_TRUE(state.setRearEntryFrame(1));
    EXPECT_FALSE(state.setRearEntryFrame(2));
    EXPECT_FALSE(state.setRearEntryFrame(-1));
    EXPECT_EQ(state.rearEntryFrame(), 1);
    EXPECT_EQ(rear.size(), 1);

    QSignalSpy cleared(&state, &ConsoleState::displayClearedChanged);
    QSignalSpy night(&state, &ConsoleState::lateNightChanged);
    QSignalSpy mode(&state, &ConsoleState::entryModeChanged);
    // Both flags start as false, so the first false changes nothing; the first true and the last
    // false make the two signals.
    for (bool on : {false, true, true, false}) {
        state.setDisplayCleared(on);
        state.setLateNight(on);
    }
    state.setEntryMode(ConsoleState::EntryTarget::Section); // the start
    state.setEntryMode(ConsoleState::EntryTarget::Route);
    EXPECT_EQ(cleared.size(), 2);
    EXPECT_EQ(night.size(), 2);
    EXPECT_EQ(mode.size(), 1);
}

using ConsoleStateBoardTest = BoardTest;

TEST_F(ConsoleStateBoardTest, TheConsoleDrawsTheStateAndWritesTheDriversChangesIntoIt)
{
    // The object the console itself draws from, so a value set here reaches the controls without a
    // further call.
    ConsoleState& state = app->consoleState();
    // As laid out.
    EXPECT_EQ(state.backlight(), 0);
    EXPECT_EQ(state.scroll(0), 1);
    EXPECT_EQ(state.scroll(1), 0);
    EXPECT_FALSE(state.lateNight());
    EXPECT_FALSE(state.displayCleared());

    // From the controls.
    ui().Option4(2)->click();
    EXPECT_EQ(state.backlight(), 2);
    ui().Check2()->click();
    EXPECT_TRUE(state.lateNight());
    ui().HScroll1(0)->setValue(250);
    EXPECT_EQ(state.scroll(0), 250);
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("250"));
    ui().CommandButton1(10)->click(); // "系統": the digits go to the route
    EXPECT_EQ(state.entryMode(), ConsoleState::EntryTarget::Route);
    ui().CommandButton1(3)->click();
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("3"));

    // From the program: the controls follow, and the handlers run as for a
    // driver's change.
    state.setBacklight(1);
    EXPECT_TRUE(ui().Option4(1)->isChecked());
    EXPECT_FALSE(ui().Option4(2)->isChecked());
    // With -1 no button is down: all three must be cleared, not just the one that was set.
    state.setBacklight(-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ui().Option4(i)->isChecked()) << i;
    EXPECT_EQ(ctl().backlightButtonDown(), -1);
    state.setLateNight(false);
    EXPECT_FALSE(ui().Check2()->isChecked());
    state.setScroll(1, 1200);
    EXPECT_EQ(ui().HScroll1(1)->value(), 1200);
    EXPECT_EQ(ui().Label1(1)->text(), QStringLiteral("1200"));
    // Scroll 1 sets the wait before the name scrolls and scroll 0 its speed. The 250 is from the
    // slider moved above and must outlast the change of the other value.
    EXPECT_EQ(BoardControls{app->form1()}.ChimeiCtl()->ScrollStartWait(), 1200);
    EXPECT_EQ(BoardControls{app->form1()}.ChimeiCtl()->Speed(), 250);
    state.setDisplayCleared(true);
    EXPECT_TRUE(ui().Check1()->isChecked());
    state.setRearEntryFrame(1);
    EXPECT_EQ(ctl().rearEntryFrame(), 1);
}
