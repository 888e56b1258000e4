#include "controls/M_Degit.h"

#include <QApplication>
#include <QVariant>
#include <benchmark/benchmark.h>

// One redraw of a fare cell: a three-digit fare written to a three-position
// cell of size class 2, as the board does for every stop.
static void BM_FareCellRedraw(benchmark::State& state)
{
    yorne::M_Degit cell;
    cell.setKeta(3);
    cell.setDegitSize(2);
    cell.setDegitStyle(1);
    cell.ResetDegit(false);
    const int fares[] = {210, 340, 180, 520, 990, 470};
    size_t i = 0;
    for (auto _ : state) {
        cell.setValue(fares[i++ % std::size(fares)]);
        benchmark::DoNotOptimize(cell.backBuffer().constBits());
    }
}
BENCHMARK(BM_FareCellRedraw);
