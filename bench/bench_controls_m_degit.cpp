#include "controls/M_Degit.h"

#include <QApplication>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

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

// The board's twelve fare cells made as the board makes them: three
// positions, size class 2, the second style, then blanked.
static void BM_FareCellsMade(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<yorne::M_Degit>> cells;
        for (int i = 0; i < 12; ++i) {
            auto cell = std::make_unique<yorne::M_Degit>();
            cell->setKeta(3);
            cell->setDegitSize(2);
            cell->setDegitStyle(1);
            cell->ResetDegit(false);
            cells.push_back(std::move(cell));
        }
        benchmark::DoNotOptimize(cells.back()->backBuffer().constBits());
    }
}
BENCHMARK(BM_FareCellsMade)->Unit(benchmark::kMicrosecond);
