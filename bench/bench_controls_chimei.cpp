// Cost of the stop-name display: drawing a resting name, and the processor
// time a scrolling name takes in real time with the real pacing.

#include "controls/ChimeiCtl_B.h"

#include "companion/JapaneseFonts.h"
#include "companion/Services.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QEventLoop>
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
