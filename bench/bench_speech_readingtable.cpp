// The 読み辞書 table of the voice dialog on a big dictionary: opening it
// (reading the file and telling what is wrong with every row), a change
// that makes the table tell its first problem again, and the readings a
// sample is heard with.

#include "readings/ReadingDictionary.h"
#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace yorne;

namespace {

// Stop names of a made-up city: a kanji pair and a running number.
QList<ReadingEntry> entries(int count)
{
    const QString kanji = QString::fromUtf8("東西南北上下中央本新");
    const QString kana = QString::fromUtf8("あいうえおかきくけこ");
    QList<ReadingEntry> out;
    for (int i = 0; i < count; ++i) {
        QString surface, reading;
        for (int n = i; n > 0 || surface.isEmpty(); n /= 10) {
            surface += kanji[n % 10];
            reading += kana[n % 10];
        }
        out.append({surface + QString::fromUtf8("前"), reading + QString::fromUtf8("まえ")});
    }
    return out;
}

void openTable(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("yomi.txt");
    if (!saveReadingDictionary(file, entries(int(state.range(0)))) ||
        readOrEmpty(readReadingDictionary(file)).entries.size() != state.range(0)) {
        state.SkipWithError("the dictionary cannot be written and read whole");
        return;
    }
    for (auto _ : state) {
        ReadingDictionaryEditor editor(file, [](const QString&) {});
        benchmark::DoNotOptimize(editor.findChild<ReadingTableModel*>("entries")->firstProblemRow());
    }
}
BENCHMARK(openTable)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void changeARow(benchmark::State& state)
{
    ReadingTableModel model;
    model.setEntries(entries(int(state.range(0))));
    const QModelIndex cell = model.index(model.rowCount() / 2, ReadingTableModel::SurfaceColumn);
    int i = 0;
    for (auto _ : state) {
        model.setData(cell, QString::number(i++));
        benchmark::DoNotOptimize(model.firstProblemRow());
    }
}
BENCHMARK(changeARow)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The readings a sample is heard with: the table as it stands, built at each 試聴.
void readingsOfTheSample(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("yomi.txt");
    if (!saveReadingDictionary(file, entries(int(state.range(0))))) {
        state.SkipWithError("the dictionary cannot be written");
        return;
    }
    ReadingDictionaryEditor editor(file, [](const QString&) {});
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.readings().size());
}
BENCHMARK(readingsOfTheSample)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
