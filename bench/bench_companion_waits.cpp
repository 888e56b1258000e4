// A hold and a wait must sleep in the event loop, not spin: compare the CPU
// time with the real time of each iteration. The byte-wise text functions
// run once per two bytes of every stop name shown.

#include "companion/Companion.h"
#include "companion/SystemServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_HoldInput20ms(benchmark::State& state)
{
    yorne::RealPause pause;
    for (auto _ : state)
        pause.holdInput(20);
}
BENCHMARK(BM_HoldInput20ms)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WaitEvents20ms(benchmark::State& state)
{
    yorne::RealPause pause;
    for (auto _ : state)
        pause.waitEvents(20);
}
BENCHMARK(BM_WaitEvents20ms)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StopNameInTwoBytePieces(benchmark::State& state)
{
    const QString name = QStringLiteral("髙島屋前・市民病院東口（ﾊﾞｽﾀｰﾐﾅﾙ）①");
    for (auto _ : state) {
        const int32_t bytes = yorne::LenB_ASCII(name);
        for (int32_t i = 1; i <= bytes; ++i)
            benchmark::DoNotOptimize(yorne::MidB_ASCII(name, 2 * i - 1, 2));
    }
}
BENCHMARK(BM_StopNameInTwoBytePieces)->Unit(benchmark::kMicrosecond);

} // namespace
