// Cost of the stop-name display: drawing a resting name, and the processor
// time a scrolling name takes in real time with the real pacing.

#include "controls/ChimeiCtl_B.h"

#include "companion/Companion.h"
#include "companion/JapaneseFonts.h"
#include "companion/Services.h"
#include "core/Cp932.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <sys/resource.h>

namespace {

using namespace yorne;

// Waits in a local event loop for real.
class EventLoopPause : public Pause {
public:
    std::function<void()> beforeWait;
    void holdInput(int ms) override { waitEvents(ms); }
    void waitEvents(int ms) override
    {
        if (beforeWait) beforeWait();
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void endWaits() override {}
    bool waitsEnded() const override { return false; }
};

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_SetChimeiSixChars(benchmark::State& state)
{
    test::FakePause pause;
    ChimeiCtl_B c(nullptr, pause);
    const QString name = QStringLiteral("市役所前駅東");
    for (auto _ : state) {
        c.SetChimei(name);
        benchmark::DoNotOptimize(c.stripImage().constBits());
    }
}
BENCHMARK(BM_SetChimeiSixChars)->Unit(benchmark::kMicrosecond);

// The longest name a fare file can hold in whole characters: 32,767
// full-width characters, 65,534 bytes. The scroll it would start is cut
// short by the waits having ended, so the figure is the drawing alone.
// Argument 0: a few characters over and over; 1: every kanji of JIS level 1
// in turn, so that most cells draw a glyph not drawn before; 2: the name
// read from random bytes (the figure is per call, its glyphs drawn before).
QString longestName(int64_t kind)
{
    QString name;
    if (kind == 2) {
        // 65,535 random bytes, as a damaged file's name field holds them.
        QRandomGenerator random(12345);
        QByteArray bytes(65535, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        name = cp932::decode(bytes);
    } else if (kind == 0) {
        const QString word = QStringLiteral("西が丘ニュータウン");
        while (name.size() < 32767)
            name += word;
        name.truncate(32767);
    } else {
        // The kanji of JIS level 1, 0x889F..0x9872, code by code (2,965).
        QByteArray bytes;
        for (int code = 0x889F; code <= 0x9872; ++code) {
            const int trail = code & 0xFF;
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
            bytes.append(char(code >> 8)).append(char(trail));
        }
        const QString level1 = cp932::decode(bytes);
        while (name.size() < 32767)
            name += level1.left(32767 - name.size());
    }
    return name;
}

void BM_SetChimeiLongestName(benchmark::State& state)
{
    test::FakePause pause;
    pause.ended = true;
    ChimeiCtl_B c(nullptr, pause);
    const QString name = longestName(state.range(0));
    for (auto _ : state) {
        c.SetChimei(name);
        benchmark::DoNotOptimize(c.stripImage().constBits());
    }
    state.counters["bytes"] = double(LenB_ASCII(name));
    state.counters["held_bytes"] = double(c.stripImage().sizeInBytes());
}
BENCHMARK(BM_SetChimeiLongestName)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same names on a display that has drawn nothing yet: what the console
// waits for the first time such a name is shown.
void BM_SetChimeiLongestNameFirstTime(benchmark::State& state)
{
    test::FakePause pause;
    pause.ended = true;
    const QString name = longestName(state.range(0));
    for (auto _ : state) {
        ChimeiCtl_B c(nullptr, pause);
        c.SetChimei(name);
        benchmark::DoNotOptimize(c.stripImage().constBits());
    }
}
BENCHMARK(BM_SetChimeiLongestNameFirstTime)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Frames of a scroll through the longest name in virtual time, each 250
// steps of 32 pixels (a stall's worth), so that every frame brings rows of
// the strip into view that were not held and draws their cells afresh.
void BM_ScrollFramesThroughLongestName(benchmark::State& state)
{
    constexpr int kFrames = 100;
    const QString name = longestName(1);
    int64_t frames = 0;
    for (auto _ : state) {
        test::FakePause pause;
        ChimeiCtl_B c(nullptr, pause);
        c.setStepClock([&pause] { return pause.elapsedMs; });
        c.setSpeed(6400);
        int seen = 0;
        pause.onWait = [&](int ms) {
            if (ms != ChimeiCtl_B::kFrameMs) return;
            if (++seen == kFrames) c.SetChimei(QStringLiteral("駅"));
            pause.elapsedMs += 250 - ms;
        };
        c.SetChimei(name);
        frames += seen;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ScrollFramesThroughLongestName)->Unit(benchmark::kMillisecond);

// A twelve-character name scrolls for a few seconds of wall time; the
// counters give the process's processor time as a share of one core.
// Argument 0: hidden, as on the board; 1: shown.
void BM_ScrollCpuShare(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    const int runMs = 4000;
    double cpuShare = 0;
    double stepsPerSecond = 0;
    for (auto _ : state) {
        EventLoopPause pause;
        ChimeiCtl_B c(nullptr, pause);
        c.setSpeed(200); // one pixel a step, so the distance counts the steps
        c.setScrollStartWait(0);
        if (shown) c.show();
        const QString name = QStringLiteral("県立中央総合運動公園北口前");
        double travelled = 0;
        double lastTop = 0;
        bool started = false;
        pause.beforeWait = [&] {
            // The strip only moves up between the wraps; a wrap puts it back below.
            const double top = c.stripTop();
            if (started && top < lastTop) travelled += lastTop - top;
            started = true;
            lastTop = top;
        };
        QTimer::singleShot(runMs, [&] { c.SetChimei(QStringLiteral("駅")); });

        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = processCpuSeconds();
        c.SetChimei(name);
        const double cpu = processCpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        cpuShare = 100.0 * cpu / wall;
        stepsPerSecond = travelled / wall;
    }
    state.counters["cpu_percent"] = cpuShare;
    state.counters["steps_per_s"] = stepsPerSecond;
}
BENCHMARK(BM_ScrollCpuShare)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
