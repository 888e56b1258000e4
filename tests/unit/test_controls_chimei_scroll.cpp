// The stop-name display: scrolling a long name through the window, its
// pauses, and names that take over a running scroll.

#include "tests/unit/chimei_fixture.h"

using namespace yorne;
using namespace yorne::test;

// ---- scrolling -------------------------------------------------------------------

namespace {
// The scroll has stopped and the strip stands at rest with "駅前" in its two
// cells.
void expectShortNameAtRest(const ChimeiCtl_B& c)
{
    EXPECT_TRUE(c.ScrollStop());
    EXPECT_EQ(c.stripTop(), 0);
    EXPECT_EQ(c.stripHeight(), 192);
    Dots expected = shifted(cellDots(QStringLiteral("駅")), 0, 48);
    const Dots mae = shifted(cellDots(QStringLiteral("前")), 0, 112);
    expected.insert(mae.begin(), mae.end());
    EXPECT_EQ(dotsIn(c.stripImage(), kFore), expected);
}
} // namespace

// A seven-character name: a 224-pixel strip that rises from below the window,
// leaves it at the top, travels one window height further and starts again
// after the pause, 384 + 32 x 7 pixels a pass.
TEST(ChimeiScroll, LongNamePassesThroughTheWindowAndPausesBlank)
{
    Display d;
    d.c.setSpeed(200); // one pixel a step
    struct Seen {
        int ms;
        double top;
    };
    std::vector<Seen> seen;
    int startPauses = 0;
    QImage longStrip;
    d.pause.onWait = [&](int ms) {
        seen.push_back({ms, d.c.stripTop()});
        if (seen.size() == 1) longStrip = d.c.stripImage();
        if (ms == d.c.ScrollStartWait()) {
            ++startPauses;
            EXPECT_TRUE(dotsIn(d.c.grab().toImage(), kFore).empty()) << "the window is blank while paused";
        }
        if (seen.size() == 12) {
            EXPECT_FALSE(dotsIn(d.c.grab().toImage(), kFore).empty());
            expectWindowShowsStrip(d.c);
        }
        // Stops after the second pause, or in any case before long.
        if ((startPauses == 2 && ms == ChimeiCtl_B::kFrameMs) || seen.size() == 100)
            d.c.SetChimei(QStringLiteral("駅前"));
    };
    d.c.SetChimei(kSevenChars);

    ASSERT_EQ(longStrip.height(), 224);
    Dots cells;
    for (int i = 0; i < 7; ++i) {
        const Dots cell = shifted(cellDots(kSevenChars.mid(i, 1)), 0, 32 * i);
        cells.insert(cell.begin(), cell.end());
    }
    EXPECT_EQ(dotsIn(longStrip, kFore), cells);

    ASSERT_GE(seen.size(), 41u);
    EXPECT_EQ(seen[0].ms, 1500);
    EXPECT_EQ(seen[0].top, 192); // below the window during the first pause
    // Frames of 16 ms, 16 steps each: 608 steps make 38 frames to the next pause.
    for (int f = 0; f < 38; ++f) {
        EXPECT_EQ(seen[1 + f].ms, ChimeiCtl_B::kFrameMs) << f;
        EXPECT_DOUBLE_EQ(seen[1 + f].top, 192 - 16 * f) << f;
    }
    EXPECT_EQ(seen[39].ms, 1500);
    EXPECT_EQ(seen[39].top, 192);
    EXPECT_EQ(seen[40].ms, ChimeiCtl_B::kFrameMs);

    // The short name stopped the scroll and stands at rest.
    expectShortNameAtRest(d.c);
}

// A long name set during a scroll is taken over by the running scroll: the
// call returns at once, the new name starts its own pass after the start
// wait, and a short name then ends the scroll with the strip at rest.
TEST(ChimeiScroll, ShortNameEndsAScrollThatALongerNameTookOver)
{
    Display d;
    d.c.setSpeed(200);
    const QString second = QStringLiteral("県立総合運動公園前"); // nine cells
    int frames = 0;
    bool secondSet = false, shortSet = false;
    int waitsAfterShort = 0;
    int secondStripHeight = 0;
    std::vector<std::pair<int, double>> afterSecond; // waits after the second name, with the strip's top
    d.pause.onWait = [&](int ms) {
        if (shortSet) {
            ++waitsAfterShort;
            return;
        }
        if (secondSet && afterSecond.size() < 3) afterSecond.emplace_back(ms, d.c.stripTop());
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        if (frames == 3 && !secondSet) {
            secondSet = true;
            d.c.SetChimei(second); // handed to the running scroll
            EXPECT_FALSE(d.c.ScrollStop());
            EXPECT_EQ(d.c.stripTop(), 192);
        } else if (frames == 6 && secondSet) {
            secondStripHeight = d.c.stripHeight();
            EXPECT_FALSE(d.c.ScrollStop());
            shortSet = true;
            d.c.SetChimei(QStringLiteral("駅前"));
        }
    };
    d.c.SetChimei(kSevenChars);

    EXPECT_EQ(secondStripHeight, 32 * 9);
    // The second name waits below the window, then rises from there.
    ASSERT_EQ(afterSecond.size(), 3u);
    EXPECT_EQ(afterSecond[0], (std::pair<int, double>{1500, 192}));
    EXPECT_EQ(afterSecond[1], (std::pair<int, double>{ChimeiCtl_B::kFrameMs, 192}));
    EXPECT_EQ(afterSecond[2], (std::pair<int, double>{ChimeiCtl_B::kFrameMs, 192 - 16}));
    EXPECT_EQ(waitsAfterShort, 0) << "no loop waits on once the short name is set";
    expectShortNameAtRest(d.c);
}

// A long name taken over during the start wait of the one before waits only
// what is left of its own start wait, counted from when it was set.
TEST(ChimeiScroll, TakenOverNameWaitsItsStartWaitFromWhenItWasSet)
{
    Display d;
    std::vector<int> waits;
    bool secondSet = false;
    d.pause.onWait = [&](int ms) {
        waits.push_back(ms);
        if (!secondSet && ms == 1500) {
            // Set 400 ms before this wait ended.
            secondSet = true;
            d.pause.elapsedMs -= 400;
            d.c.SetChimei(QStringLiteral("県立総合運動公園前"));
            d.pause.elapsedMs += 400;
        } else if (waits.size() == 4) {
            d.c.SetChimei(QStringLiteral("駅"));
        }
    };
    d.c.SetChimei(kSevenChars);
    EXPECT_EQ(waits, (std::vector<int>{1500, 1100, ChimeiCtl_B::kFrameMs, ChimeiCtl_B::kFrameMs}));
}

// Stepping between two long names, each set from inside the scroll of the
// one before (as a click handled during a frame's wait does), keeps the
// stack where it was: the running scroll takes each name over.
TEST(ChimeiScroll, AlternatingLongNamesKeepTheStackFlat)
{
    Display d;
    const QString names[2] = {kSevenChars, QStringLiteral("県立総合運動公園前")};
    constexpr int kSteps = 5000;
    int steps = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    bool shortSet = false;
    int waitsAfterShort = 0;
    int notTakenOver = 0;
    d.pause.onWait = [&](int ms) {
        if (shortSet) {
            ++waitsAfterShort;
            return;
        }
        if (ms != ChimeiCtl_B::kFrameMs) return;
        volatile char here = 0;
        const auto at = reinterpret_cast<std::uintptr_t>(&here);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        // Give up early, and unwind, once the stack has grown by a lot.
        if (steps == kSteps || highest - lowest > 512 * 1024) {
            shortSet = true;
            d.c.SetChimei(QStringLiteral("駅"));
            return;
        }
        d.c.SetChimei(names[++steps % 2]);
        // The newest name is on the strip, and scrolls.
        if (d.c.stripHeight() != 32 * (steps % 2 ? 9 : 7) || d.c.ScrollStop()) ++notTakenOver;
    };
    d.c.SetChimei(names[0]);

    EXPECT_EQ(steps, kSteps);
    EXPECT_EQ(notTakenOver, 0);
    EXPECT_EQ(highest - lowest, 0u) << "the stack grew by " << (highest - lowest) << " bytes";
    EXPECT_EQ(waitsAfterShort, 0);
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
}

// The waits ending (the program quitting) ends a running scroll, and a long
// name set afterwards does not start one.
TEST(ChimeiScroll, EndOfTheWaitsEndsTheScroll)
{
    Display d;
    int frames = 0;
    int waitsAfterEnd = 0;
    // A scroll that kept running would spin on the clock: stop it by a
    // short name after many readings, and count that as a failure.
    int readingsAfterEnd = 0;
    bool spun = false;
    d.c.setStepClock([&] {
        if (d.pause.ended && ++readingsAfterEnd == 100000) {
            spun = true;
            d.c.SetChimei(QStringLiteral("駅"));
        }
        return d.pause.elapsedMs;
    });
    d.pause.onWait = [&](int ms) {
        if (d.pause.ended) ++waitsAfterEnd;
        if (ms == ChimeiCtl_B::kFrameMs && ++frames == 3) d.pause.endWaits();
    };
    d.c.SetChimei(kSevenChars);
    EXPECT_FALSE(spun) << "the scroll went on after the waits ended";
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(d.c.stripTop(), 0);

    const QList<int> waitsBefore = d.pause.waits;
    d.c.SetChimei(QStringLiteral("県立総合運動公園前"));
    EXPECT_EQ(d.pause.waits, waitsBefore);
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(d.c.stripHeight(), 32 * 9);
    EXPECT_EQ(waitsAfterEnd, 0);
}

// An empty name blanks the strip and puts it at the top, but the running
// scroll goes on moving the blank strip until a name arrives.
TEST(ChimeiScroll, EmptyNameLeavesTheScrollRunningOverABlankStrip)
{
    Display d;
    d.c.setSpeed(200);
    int frames = 0;
    std::vector<double> tops;
    d.pause.onWait = [&](int ms) {
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        if (frames == 3) {
            d.c.SetChimei(QString());
            EXPECT_EQ(d.c.stripTop(), 0);
            EXPECT_FALSE(d.c.ScrollStop());
        } else if (frames > 3 && frames <= 5) {
            tops.push_back(d.c.stripTop());
            EXPECT_TRUE(dotsIn(d.c.stripImage(), kFore).empty());
        } else if (frames == 6) {
            d.c.SetChimei(QStringLiteral("駅"));
        }
    };
    d.c.SetChimei(kSevenChars);

    // The loop moves on from its own place: 192 - 16 x (frame - 1).
    EXPECT_EQ(tops, (std::vector<double>{192 - 16 * 3, 192 - 16 * 4}));
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), shifted(cellDots(QStringLiteral("駅")), 0, 80));
}

// Each step moves Speed / 200 pixels, Speed read at every step; the steps a
// frame covers follow the time that passed, 1000 a second, and a long stall
// is not made up all at once.
TEST(ChimeiScroll, StepsFollowSpeedAndTheTimeThatPassed)
{
    Display d;
    d.c.setSpeed(0);
    QSignalSpy changed(&d.c, &ChimeiCtl_B::propertyChanged);
    int frames = 0;
    std::vector<double> tops;
    int16_t speedAtFirstFrame = -1;
    d.pause.onWait = [&](int ms) {
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        tops.push_back(d.c.stripTop());
        if (frames == 1) {
            speedAtFirstFrame = d.c.Speed();
            EXPECT_EQ(changed.count(), 1);
        }
        if (frames == 3) d.c.setSpeed(200);
        if (frames == 4) d.pause.elapsedMs += 24; // this frame took 40 ms
        if (frames == 5) d.pause.elapsedMs += 60000;
        if (frames == 6) d.c.SetChimei(QStringLiteral("駅"));
    };
    d.c.SetChimei(kSevenChars);

    EXPECT_EQ(speedAtFirstFrame, 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Speed"));
    ASSERT_EQ(tops.size(), 6u);
    const double step1 = 1.0 / 200;
    EXPECT_DOUBLE_EQ(tops[0], 192);
    EXPECT_NEAR(tops[1], 192 - 16 * step1, 1e-9);
    EXPECT_NEAR(tops[2], 192 - 32 * step1, 1e-9);
    EXPECT_NEAR(tops[3], tops[2] - 16, 1e-9);
    EXPECT_NEAR(tops[4], tops[3] - 40, 1e-9);
    // After a stall of a minute the strip moves on by a quarter second's steps.
    EXPECT_NEAR(tops[5], tops[4] - 250, 1e-9);
}
