// Time from a PlaySnd call to the sound's first samples being queued to the sink.

#include "sound/AudioSink.h"
#include "sound/mdlSndAPI.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace yorne;

namespace {

// The folder is declared first because the three paths are built from it, and its removal takes
// the files along.
struct Files {
    QTemporaryDir dir;
    QString wav = dir.filePath("one-second.wav");
    QString mp3 = dir.filePath("one-second.mp3");
    QString mid = dir.filePath("one-second.mid");

    Files()
    {
        test::writeWav(wav, kMixRate, test::sineSignal(440, kMixRate));
        test::writeMp3(mp3, kMixRate, test::sineSignal(440, kMixRate));
        test::writeBytes(mid, test::midiSong(2));
    }
};

// The files are written on the first call and shared by all three benchmarks. The callers evaluate
// this as an argument, so the encoding is over before any timing starts.
Files& files()
{
    static Files f;
    return f;
}

void playUntilFirstBlock(benchmark::State& state, const QString& file)
{
    test::FakePause pause;
    Mixer mixer;
    // The sink reads its time from the fake pause, so the clock moves only when something adds to
    // elapsedMs.
    CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
    mdlSndAPI player(QStringLiteral("YBF12"), mixer, sink, pause);
    player.PlaySnd(file, "S1", 0, 0); // warms the synthesizer for MIDI
    for (auto _ : state) {
        player.PlaySnd(file, "S1", 0, 0);
        // Steps the virtual clock on by one wait slice so that the pump finds time has passed.
        // Nothing really sleeps, so the figure is processing time alone.
        pause.elapsedMs += AudioSink::kWaitSliceMs;
        sink.pump();
        benchmark::DoNotOptimize(sink.samples().data());
        // Captured samples are dropped with the timer stopped; otherwise they would pile up from
        // round to round.
        state.PauseTiming();
        sink.clear();
        state.ResumeTiming();
    }
}

void BM_PlaySndWav1s(benchmark::State& state)
{
    playUntilFirstBlock(state, files().wav);
}
void BM_PlaySndMp3_1s(benchmark::State& state)
{
    playUntilFirstBlock(state, files().mp3);
}
void BM_PlaySndMidi1s(benchmark::State& state)
{
    playUntilFirstBlock(state, files().mid);
}

// Seven repetitions are run and just their summary, such as mean and median, is printed, which
// evens out stray slow runs.
BENCHMARK(BM_PlaySndWav1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndMp3_1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndMidi1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
