// Loading the longest sample route (301 rows) into the fare table; target: under 1 ms.

#include "board/DataIo.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The 301-row sample as a fare file in a temporary folder.
struct LongRoute {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("300.hy3"));
    // Members initialise in declaration order, so dir and path must stay above this line: the
    // conversion writes to path inside dir, which is deleted along with the struct.
    bool ok = yorne::convertCsvToHy3(QStringLiteral(YORNE_SOURCE_DIR "/samples/300.csv"), path).ok();
};

// Each pass goes through DataIo with the file's path, while the CSV conversion happens once,
// before the timing.
void BM_LoadFareFile301Rows(benchmark::State& state)
{
    LongRoute route;
    if (!route.ok) {
        state.SkipWithError("could not build the 301-row fare file");
        return;
    }
    yorne::test::FakePrompter prompter;
    yorne::DataIo io(prompter);
    for (auto _ : state) {
        const yorne::FareLoadResult result = io.LoadFareFile(route.path, 1);
        benchmark::DoNotOptimize(result.rowCount);
    }
}
BENCHMARK(BM_LoadFareFile301Rows)->Unit(benchmark::kMicrosecond);

// The file is read into memory once before the loop, so only the parsing is timed.
void BM_ParseFareFile301Rows(benchmark::State& state)
{
    LongRoute route;
    QFile file(route.path);
    if (!route.ok || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("could not build the 301-row fare file");
        return;
    }
    const QByteArray bytes = file.readAll();
    // The parsed result is a temporary that lives until the statement ends, so the row pointer is
    // still valid when used, and freeing the rows is timed too.
    for (auto _ : state)
        benchmark::DoNotOptimize(yorne::parseFareFile(bytes, 1).rows.data());
}
BENCHMARK(BM_ParseFareFile301Rows)->Unit(benchmark::kMicrosecond);

} // namespace
