// The route editor with the longest route (301 stops): opening the file
// into the shown window, targets under 100 ms; a paste of the whole table
// (301 x 152 cells) from a spreadsheet, under 100 ms; one cell edit until
// the table has repainted, under 16 ms.

#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct LongRoute {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("300.hy3"));
    bool ok = yorne::convertCsvToHy3(QStringLiteral(YORNE_SOURCE_DIR "/samples/300.csv"), path).ok();
};

// Paints the table now, as the next frame would.
void repaintTable(yorne::editor::RouteEditorWindow& window)
{
    window.view().viewport()->repaint();
    window.view().horizontalHeader()->viewport()->repaint();
}

void BM_OpenRoute301Rows(benchmark::State& state)
{
    LongRoute route;
    if (!route.ok) {
        state.SkipWithError("could not build the 301-row fare file");
        return;
    }
    yorne::test::FakePrompter prompter;
    yorne::editor::RouteEditorWindow window(prompter, nullptr);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!window.openFile(route.path)) state.SkipWithError("the route did not open");
        repaintTable(window);
        benchmark::DoNotOptimize(window.model().rowCount());
    }
}
BENCHMARK(BM_OpenRoute301Rows)->Unit(benchmark::kMillisecond);

// The whole table as a spreadsheet copies it: names, ticket numbers, fares.
QString wholeTableText(int fareBase)
{
    QString text;
    for (int r = 0; r < yorne::kFareRowCount; ++r) {
        text += QStringLiteral("停留所%1\t%2").arg(r + 1).arg(r % 150 + 1);
        for (int k = 1; k <= yorne::kFareColumnCount; ++k)
            text += QLatin1Char('\t') + QString::number(fareBase + 10 * ((r + k) % 50));
        text += QLatin1Char('\n');
    }
    return text;
}

// Two different tables pasted in turn over the whole route, each a change of every cell.
void BM_PasteWholeTable301x152(benchmark::State& state)
{
    yorne::test::FakePrompter prompter;
    yorne::editor::RouteEditorWindow window(prompter, nullptr);
    window.show();
    const QString texts[2] = {wholeTableText(100), wholeTableText(105)};
    window.model().resetRows(std::vector<yorne::FareRow>(yorne::kFareRowCount));
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::clipboard()->setText(texts[turn]);
        turn = 1 - turn;
        window.view().selectionModel()->clearSelection();
        window.view().setCurrentIndex(window.model().index(0, 0));
        state.ResumeTiming();
        window.paste();
        QApplication::processEvents();
    }
    if (window.model().rows()[300].Cols(150) == 0) state.SkipWithError("the paste did not land");
}
BENCHMARK(BM_PasteWholeTable301x152)->Unit(benchmark::kMillisecond);

// A fare cell of the middle of the route edited again and again, up to the
// repaint: what the edit changed (as the event loop would), or the whole
// table and its header.
void editCellToRepaint(benchmark::State& state, bool whole)
{
    LongRoute route;
    yorne::test::FakePrompter prompter;
    yorne::editor::RouteEditorWindow window(prompter, nullptr);
    window.show();
    if (!route.ok || !window.openFile(route.path)) {
        state.SkipWithError("the route did not open");
        return;
    }
    window.view().setCurrentIndex(window.model().index(150, yorne::editor::tableColumnOf(5)));
    window.view().scrollTo(window.view().currentIndex());
    QApplication::processEvents();
    int fare = 100;
    for (auto _ : state) {
        fare = fare == 100 ? 110 : 100;
        window.model().setData(window.view().currentIndex(), QString::number(fare));
        if (whole)
            repaintTable(window);
        else
            QApplication::processEvents();
    }
}

void BM_CellEditToRepaint(benchmark::State& state)
{
    editCellToRepaint(state, false);
}
BENCHMARK(BM_CellEditToRepaint)->Unit(benchmark::kMicrosecond);

// The worst case of an edit: the whole table and its header painted again.
void BM_CellEditToFullRepaint(benchmark::State& state)
{
    editCellToRepaint(state, true);
}
BENCHMARK(BM_CellEditToFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
