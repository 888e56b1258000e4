// The automatic run on virtual time: which buttons it presses, in which
// order and when, at every speed, paused, past midnight and without times.

#include "board/AutoRun.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Presses in failures as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace yorne {
namespace {

// Virtual clock: now moves in advance() alone, so a run of minutes takes no real time. At most one
// wake-up is pending, in due, and a new wakeAfter() replaces the one before.
class FakeRunTimer : public AutoRunTimer {
public:
    qint64 now = 0;
    std::optional<qint64> due;
    qint64 elapsedMs() const override { return now; }
    void wakeAfter(int ms) override { due = now + ms; }
    void cancel() override { due.reset(); }
    // Lets ms of virtual time pass, waking the run on time.
    void advance(qint64 ms)
    {
        // Fixed before the loop, because the loop moves now on to each wake-up in turn.
        const qint64 end = now + ms;
        // A timeout may ask for another wake-up that still falls within the span, so due is looked
        // at again each time: with a 4 ms wake-up renewed at every timeout, advance(10) fires at 4
        // and 8 and leaves 12 pending. A handler that kept asking for 0 ms would never let the
        // loop end.
        while (due && *due <= end) {
            now = *due;
            // Cleared before the call, since the handler puts the next wake-up into due and a
            // reset afterwards would lose it.
            due.reset();
            if (timeout) timeout();
        }
        now = end;
    }
};

// The console: a route of rows stops; records each press with the virtual
// time it came at.
class FakeRunBoard : public AutoRunBoard {
public:
    FakeRunBoard(int rows, FakeRunTimer& timer) : rows_(rows), timer_(timer) {}
    int shown = 1;
    // Open to the tests, which change it to stand for another route being set during a run.
    int rows_;
    QStringList presses;
    std::vector<qint64> pressTimes;
    // Called after the press is recorded but still inside the button's call, so a test can fire
    // the timer or pause the run from there.
    std::function<void()> onPress;
    int shownRow() const override { return shown; }
    int rowCount() const override { return rows_; }
    void announceNext() override { record(QStringLiteral("放送%1").arg(shown + 1)); }
    // At the last row the display stays, yet the press is still recorded, so one press too many
    // shows up as a repeated entry.
    void stepForward() override
    {
        if (shown < rows_) ++shown;
        record(QStringLiteral("送り%1").arg(shown));
    }

private:
    void record(const QString& what)
    {
        presses << what;
        pressTimes.push_back(timer_.now);
        if (onPress) onPress();
    }
    FakeRunTimer& timer_;
};

// Stop i, counted from 0, arrives and departs at first + i * step seconds, without standing time:
// (3600, 10, 5) gives 3600 to 3640.
RouteTimes timesEvery(int first, int step, int count)
{
    RouteTimes t;
    for (int i = 0; i < count; ++i)
        t.stops.push_back({QStringLiteral("停留所%1").arg(i + 1), first + i * step, first + i * step});
    return t;
}

// What a run from row 1 presses: an announcement and a step for each later row, 2 * (rows - 1) in
// all. For 3 rows: 放送2, 送り2, 放送3, 送り3.
QStringList fullRun(int rows)
{
    QStringList expected;
    for (int r = 2; r <= rows; ++r)
        expected << QStringLiteral("放送%1").arg(r) << QStringLiteral("送り%1").arg(r);
    return expected;
}

// The board keeps a reference to the timer, and the run is given both, so each member is declared
// after what it uses and destroyed before it.
struct Rig {
    FakeRunTimer timer;
    FakeRunBoard board;
    AutoRun run;
    explicit Rig(int rows) : board(rows, timer), run(board, timer) {}
};

// 1800 trip seconds at 60 times are 30,000 ms. Stop 6 is reached at 25,000 ms and is still the one
// shown at 29,999.
TEST(AutoRun, ThirtyMinuteTripAtSixtyTimesTakesThirtySecondsEveryStopOnceInOrder)
{
    // 7 stops five minutes apart: 10:00 to 10:30.
    Rig rig(7);
    rig.run.setTimes(timesEvery(10 * 3600, 300, 7));
    rig.run.setSpeed(60);
    ASSERT_TRUE(rig.run.start());
    EXPECT_EQ(rig.run.tripTime(), 10 * 3600);
    EXPECT_EQ(rig.run.nextStop(), 2);
    EXPECT_EQ(rig.run.secondsToNextStop(), 300);

    rig.timer.advance(29'999);
    EXPECT_EQ(rig.run.state(), AutoRun::State::Running);
    EXPECT_EQ(rig.board.shown, 6);
    rig.timer.advance(1);
    EXPECT_EQ(rig.run.state(), AutoRun::State::Finished);
    EXPECT_EQ(rig.board.presses, fullRun(7));
    EXPECT_EQ(rig.board.pressTimes.back(), 30'000);
    // Announced 10 trip seconds after each departure: 1/6 s of virtual time.
    EXPECT_EQ(rig.board.pressTimes.front(), 167);
    // The step to stop 2, at 300 / 60 = 5 s. The 167 above is 10,000 / 60 = 166.67 ms rounded up;
    // rounded down, the wake-up would come before its event.
    EXPECT_EQ(rig.board.pressTimes[1], 5'000);

    // At the end nothing more is pressed.
    rig.timer.advance(600'000);
    EXPECT_EQ(rig.board.presses.size(), 12);
    EXPECT_FALSE(rig.timer.due);
}

// Three legs of 120 s are 360,000 ms at normal speed and 6,000 ms at 60 times. A speed added to
// kSpeeds must divide 360,000 exactly, or the integer division rounds the end down and the last
// check comes too early.
TEST(AutoRun, EverySpeedRunsTheTripInItsShareOfTheTime)
{
    for (int factor : AutoRun::kSpeeds) {
        SCOPED_TRACE(factor);
        Rig rig(4);
        rig.run.setTimes(timesEvery(8 * 3600, 120, 4));
        rig.run.setSpeed(factor);
        ASSERT_TRUE(rig.run.start());
        const qint64 tripMs = 3 * 120 * 1000;
        rig.timer.advance(tripMs / factor - 1);
        EXPECT_EQ(rig.run.state(), AutoRun::State::Running);
        rig.timer.advance(1);
        EXPECT_EQ(rig.run.state(), AutoRun::State::Finished);
        EXPECT_EQ(rig.board.presses, fullRun(4));
    }
}

TEST(AutoRun, PauseHoldsTripTimeAndResumeGoesOn)
{
    Rig rig(3);
    rig.run.setTimes(timesEvery(9 * 3600, 60, 3));
    ASSERT_TRUE(rig.run.start());
    // Half of the first leg: past the announcement at 10 s, before the step at 60 s.
    rig.timer.advance(30'000);
    EXPECT_EQ(rig.board.presses, QStringList{QStringLiteral("放送2")});
    rig.run.pause();
    EXPECT_EQ(rig.run.state(), AutoRun::State::Paused);
    // An hour on the timer that must not count as trip time, which stays at 9:00:30 with 30 s to
    // go to stop 2.
    rig.timer.advance(3'600'000);
    EXPECT_EQ(rig.board.presses.size(), 1);
    EXPECT_EQ(rig.run.tripTime(), 9 * 3600 + 30);
    EXPECT_EQ(rig.run.secondsToNextStop(), 30);
    rig.run.resume();
    rig.timer.advance(29'999);
    EXPECT_EQ(rig.board.shown, 1);
    rig.timer.advance(1);
    EXPECT_EQ(rig.board.shown, 2);
    rig.timer.advance(60'000);
    EXPECT_EQ(rig.run.state(), AutoRun::State::Finished);
    EXPECT_EQ(rig.board.presses, fullRun(3));
}

TEST(AutoRun, SpeedChangedWhileRunningKeepsTheTripTime)
{
    Rig rig(3);
    rig.run.setTimes(timesEvery(9 * 3600, 600, 3));
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(300'000); // half the first leg at x1
    // The 300 s left of the leg now take 30,000 ms. The new speed may scale only the time from
    // here on; applied to the 300 s already run as well, it would make the trip time jump to
    // 9:50:00.
    rig.run.setSpeed(10);
    EXPECT_EQ(rig.run.tripTime(), 9 * 3600 + 300);
    rig.timer.advance(30'000); // the other half at x10
    EXPECT_EQ(rig.board.shown, 2);
    rig.run.stop();
    EXPECT_EQ(rig.run.state(), AutoRun::State::Idle);
    // Far more time than stop 3 needed: after stop() the timer must bring no further press.
    rig.timer.advance(3'600'000);
    EXPECT_EQ(rig.board.shown, 2);
}

TEST(AutoRun, TimesPastMidnightRunOnAcrossIt)
{
    // 23:58:00, 24:01:30, 25:00:00
    Rig rig(3);
    // Times are plain seconds that go on counting past midnight, so 24:01:30 is 86,490 and no
    // value wraps.
    RouteTimes t;
    t.stops = {{QStringLiteral("A"), std::nullopt, 23 * 3600 + 58 * 60},
               {QStringLiteral("B"), 24 * 3600 + 90, 24 * 3600 + 120},
               {QStringLiteral("C"), 25 * 3600, std::nullopt}};
    rig.run.setTimes(t);
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(210'000);
    EXPECT_EQ(rig.board.shown, 2);
    EXPECT_EQ(rig.run.tripTime(), 24 * 3600 + 90);
    // It departs at 24:02:00 (its departure, not its arrival).
    rig.timer.advance(39'999);
    // The announcement is due at 24:02:10, 40 s after the arrival at 24:01:30. Counted from the
    // arrival it would have come after 10 s.
    EXPECT_EQ(rig.board.presses.size(), 2);
    rig.timer.advance(1);
    EXPECT_EQ(rig.board.presses.last(), QStringLiteral("放送3"));
    // Covers the 57:50 that are left until 25:00:00.
    rig.timer.advance(58 * 60 * 1000);
    EXPECT_EQ(rig.run.state(), AutoRun::State::Finished);
    EXPECT_EQ(rig.board.presses, fullRun(3));
}

// Times count only if there are some and their number matches the board's rows: the last case has
// five stops for four rows and is not used either.
TEST(AutoRun, RouteWithoutTimesRunsAtTheFixedInterval)
{
    struct Case {
        const char* what;
        RouteTimes times;
    };
    RouteTimes noneKnown;
    for (int i = 0; i < 4; ++i)
        noneKnown.stops.push_back({QStringLiteral("x"), std::nullopt, std::nullopt});
    const std::vector<Case> cases = {
        {"no times file", RouteTimes()},
        {"a file without times", noneKnown},
        {"a file for another number of stops", timesEvery(3600, 10, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(4);
        rig.run.setTimes(c.times);
        rig.run.setFixedInterval(45);
        rig.run.setAnnounceDelay(5);
        EXPECT_FALSE(rig.run.usesTimes(4));
        ASSERT_TRUE(rig.run.start());
        rig.timer.advance(3 * 45'000);
        EXPECT_EQ(rig.run.state(), AutoRun::State::Finished);
        EXPECT_EQ(rig.board.presses, fullRun(4));
        // Stops fall at 45, 90 and 135 s, and each is announced 5 s after the departure before it.
        const std::vector<qint64> at = {5'000, 45'000, 50'000, 90'000, 95'000, 135'000};
        EXPECT_EQ(rig.board.pressTimes, at);
    }
}

TEST(AutoRun, StopsWithoutTimesAreSpreadBetweenTheirNeighbours)
{
    AutoRun::Schedule s;
    {
        Rig rig(5);
        RouteTimes t;
        t.stops = {{QStringLiteral("A"), std::nullopt, std::nullopt},
                   {QStringLiteral("B"), 1000, 1100},
                   {QStringLiteral("C"), std::nullopt, std::nullopt},
                   {QStringLiteral("D"), 1300, std::nullopt},
                   {QStringLiteral("E"), std::nullopt, std::nullopt}};
        rig.run.setTimes(t);
        rig.run.setFixedInterval(60);
        s = rig.run.schedule(5);
    }
    // Index 0 is unused, as stops count from 1. A lies one interval before B (1000 - 60), C
    // halfway between B's departure and D's arrival ((1100 + 1300) / 2), E one interval after D. D
    // has an arrival only, which serves as its departure too.
    EXPECT_EQ(s.arrival, (std::vector<int>{0, 940, 1000, 1200, 1300, 1360}));
    EXPECT_EQ(s.departure, (std::vector<int>{0, 940, 1100, 1200, 1300, 1360}));
}

TEST(AutoRun, AnnouncementNeverComesAfterItsStop)
{
    // A 5-second leg with the announcement 10 s after departure: said at
    // the arrival, before the step.
    Rig rig(2);
    rig.run.setTimes(timesEvery(100, 5, 2));
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(5'000);
    EXPECT_EQ(rig.board.presses, fullRun(2));
    EXPECT_EQ(rig.board.pressTimes, (std::vector<qint64>{5'000, 5'000}));
}

TEST(AutoRun, StartAtATimeStepsToWhereTheBusIsWithoutPastAnnouncements)
{
    Rig rig(5);
    rig.run.setTimes(timesEvery(7 * 3600, 100, 5)); // 7:00:00, 7:01:40 …
    // start() itself makes the steps already due, those of 7:01:40 and 7:03:20, so they are there
    // before any time passes.
    ASSERT_TRUE(rig.run.start(7 * 3600 + 205));     // past stop 3, before the announcement of 4
    EXPECT_EQ(rig.board.presses, (QStringList{QStringLiteral("送り2"), QStringLiteral("送り3")}));
    EXPECT_EQ(rig.board.shown, 3);
    // 放送4 is due at 7:03:30, 5 s after the time started at.
    rig.timer.advance(4'999);
    EXPECT_EQ(rig.board.presses.size(), 2);
    rig.timer.advance(1);
    EXPECT_EQ(rig.board.presses.last(), QStringLiteral("放送4"));

    // Starting from the current stop begins at its departure.
    Rig later(5);
    later.board.shown = 4;
    later.run.setTimes(timesEvery(7 * 3600, 100, 5));
    ASSERT_TRUE(later.run.start());
    EXPECT_EQ(later.run.tripTime(), 7 * 3600 + 300);
    later.timer.advance(100'000);
    EXPECT_EQ(later.board.presses, (QStringList{QStringLiteral("放送5"), QStringLiteral("送り5")}));
}

TEST(AutoRun, NothingToRunAtTheLastStopOrWithoutRoute)
{
    Rig last(3);
    last.board.shown = 3;
    EXPECT_FALSE(last.run.start());
    EXPECT_EQ(last.run.state(), AutoRun::State::Idle);
    Rig none(0);
    EXPECT_FALSE(none.run.start());
}

// Setting shown directly records no press. The events for stops 2 and 3 still fall due, but the
// board is past them, so they are dropped.
TEST(AutoRun, DriverSteppingAheadIsNotRepeated)
{
    Rig rig(4);
    rig.run.setTimes(timesEvery(0, 60, 4));
    ASSERT_TRUE(rig.run.start());
    rig.board.shown = 3; // the driver pressed データ送り twice
    rig.timer.advance(180'000);
    EXPECT_EQ(rig.board.presses, (QStringList{QStringLiteral("放送4"), QStringLiteral("送り4")}));
}

TEST(AutoRun, AnotherRouteEndsTheRun)
{
    Rig rig(4);
    rig.run.setTimes(timesEvery(0, 60, 4));
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(60'000);
    rig.board.rows_ = 9;
    // 放送3 falls due 10 s into this span. The row count is then no longer the 4 the run began with,
    // so it ends instead of pressing.
    rig.timer.advance(60'000);
    EXPECT_EQ(rig.run.state(), AutoRun::State::Idle);
    EXPECT_EQ(rig.board.presses.size(), 2);
}

TEST(AutoRun, WakeUpInsideAPressDoesNotPressAgain)
{
    // A handler that lets events run (the lamp test, a long name) may see
    // the timer fire inside it.
    Rig rig(3);
    rig.run.setTimes(timesEvery(0, 60, 3));
    rig.board.onPress = [&rig] {
        // Fired whether or not a wake-up is due, so the run itself has to ignore one that arrives
        // while a press is under way.
        if (rig.timer.timeout) rig.timer.timeout();
    };
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(120'000);
    EXPECT_EQ(rig.board.presses, fullRun(3));
}

TEST(AutoRun, PauseFromInsideAPressStopsBeforeTheNext)
{
    Rig rig(3);
    // 5-second legs: the announcement and the step fall due together.
    rig.run.setTimes(timesEvery(100, 5, 3));
    rig.board.onPress = [&rig] { rig.run.pause(); };
    ASSERT_TRUE(rig.run.start());
    rig.timer.advance(10'000);
    EXPECT_EQ(rig.board.presses, QStringList{QStringLiteral("放送2")});
    EXPECT_EQ(rig.run.state(), AutoRun::State::Paused);
    // Otherwise the next press would pause the run again.
    rig.board.onPress = nullptr;
    rig.run.resume();
    // The step was due before the pause, so resume() makes it at once, with no time passing.
    EXPECT_EQ(rig.board.presses, (QStringList{QStringLiteral("放送2"), QStringLiteral("送り2")}));
    // The trip time was held at 5 s during the pause, so stop 3 is another 5 s away.
    rig.timer.advance(5'000);
    EXPECT_EQ(rig.board.presses, fullRun(3));
}

} // namespace
} // namespace yorne
