// Time from a PlaySnd call to the sound's first samples being queued to the
// sink, the time the PlaySnd call itself holds the user-interface thread for
// five-minute sounds (which are decoded while they play), and the longest
// the user-interface thread is held while a song that takes the synthesizer
// seconds before its first block plays.

#include "audio/AudioSink.h"
#include "audio/mdlSndAPI.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace yorne;

namespace {

struct Files {
    QTemporaryDir dir;
    QString wav = dir.filePath("one-second.wav");
    QString mp3 = dir.filePath("one-second.mp3");
    QString mid = dir.filePath("one-second.mid");

    QString wav5 = dir.filePath("five-minutes.wav");
    QString mp3_5 = dir.filePath("five-minutes.mp3");
    QString mid5 = dir.filePath("five-minutes.mid");

    Files()
    {
        test::writeWav(wav, kMixRate, test::sineSignal(440, kMixRate));
        test::writeMp3(mp3, kMixRate, test::sineSignal(440, kMixRate));
        test::writeBytes(mid, test::midiSong(2));
        const int64_t fiveMinutes = int64_t(5) * 60 * kMixRate;
        test::writeWav(wav5, fiveMinutes, test::sineSignal(440, kMixRate));
        test::writeMp3(mp3_5, fiveMinutes, test::sineSignal(440, kMixRate));
        test::writeBytes(mid5, test::midiMelody(600));
    }
};

Files& files()
{
    static Files f;
    return f;
}

void playUntilFirstBlock(benchmark::State& state, const QString& file)
{
    test::FakePause pause;
    Mixer mixer;
    CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
    mdlSndAPI player(QStringLiteral("YBF12"), mixer, sink, pause);
    player.PlaySnd(file, "S1", 0, 0); // warms the synthesizer for MIDI
    for (auto _ : state) {
        player.PlaySnd(file, "S1", 0, 0);
        pause.elapsedMs += AudioSink::kWaitSliceMs;
        sink.pump();
        benchmark::DoNotOptimize(sink.samples().data());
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

// The PlaySnd call alone: opening the file, reading its first block and
// starting the rest, which cuts off the previous play of the same sound.
void playCallOnly(benchmark::State& state, const QString& file)
{
    test::FakePause pause;
    Mixer mixer;
    CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
    mdlSndAPI player(QStringLiteral("YBF12"), mixer, sink, pause);
    player.PlaySnd(file, "S1", 0, 0); // warms the synthesizer for MIDI
    for (auto _ : state) {
        player.PlaySnd(file, "S1", 0, 0);
        benchmark::DoNotOptimize(mixer.bufferedFrames(player.alias("S1")));
    }
    state.counters["buffered_ms"] = double(mixer.bufferedFrames(player.alias("S1"))) * 1000.0 / kMixRate;
    player.CloseAllSnd();
}

void BM_PlaySndCallWav5min(benchmark::State& state)
{
    playCallOnly(state, files().wav5);
}
void BM_PlaySndCallMp3_5min(benchmark::State& state)
{
    playCallOnly(state, files().mp3_5);
}
void BM_PlaySndCallMidi5min(benchmark::State& state)
{
    playCallOnly(state, files().mid5);
}
// The PlaySnd call of the first song of a new player, `settleMs` after the
// player was made: at once the soundfont is still loading and the call
// itself must not wait for it; after two seconds it has loaded in the
// background.
void firstSongCall(benchmark::State& state, int settleMs)
{
    const QString song = files().mid5; // made before the timing starts
    for (auto _ : state) {
        test::FakePause pause;
        Mixer mixer;
        CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
        state.PauseTiming();
        auto player = std::make_unique<mdlSndAPI>(QStringLiteral("YBF12"), mixer, sink, pause);
        if (settleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        state.ResumeTiming();
        player->PlaySnd(song, "S1", 0, 0);
        state.PauseTiming();
        player->CloseAllSnd();
        player.reset();
        state.ResumeTiming();
    }
}

// From the PlaySnd call of a new player's first song until its first samples
// are there: the soundfont loads with the first song a player is asked for
// (the synthesizer's library with the first song of the process).
void BM_FirstSongOfANewPlayerHeardAfter(benchmark::State& state)
{
    const QString song = files().mid5;
    for (auto _ : state) {
        state.PauseTiming();
        test::FakePause pause;
        Mixer mixer;
        CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
        auto player = std::make_unique<mdlSndAPI>(QStringLiteral("YBF12"), mixer, sink, pause);
        state.ResumeTiming();
        player->PlaySnd(song, "S1", 0, 0);
        while (mixer.bufferedFrames(player->alias("S1")) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.PauseTiming();
        player->CloseAllSnd();
        player.reset();
        state.ResumeTiming();
    }
}

void BM_PlaySndCallMidi5minFirstSong(benchmark::State& state)
{
    firstSongCall(state, 0);
}
void BM_PlaySndCallMidi5minFirstSongAfterStartUp(benchmark::State& state)
{
    firstSongCall(state, 2000);
}

// A song of half a million notes struck at once (3 MB) on the silent sink
// that keeps time: its PlaySnd call, the sink's pumps and channel queries of
// the next two seconds, and the PlaySnd that cuts it off. Reported: the
// longest of those calls; the window would freeze for as long.
void BM_HugeSongLongestUserInterfaceCall(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString flood = dir.filePath("flood.mid");
    test::writeBytes(flood, test::midiNoteFlood(500000));
    test::FakePause pause;
    Mixer mixer;
    NullSink sink(mixer, [&pause] { return pause.elapsedMs; });
    mdlSndAPI player(QStringLiteral("YBF12"), mixer, sink, pause);
    player.PlaySnd(files().mid, "S1", -1, 0); // the soundfont is loaded
    double longestMs = 0;
    auto timed = [&longestMs](const std::function<void()>& call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        longestMs = std::max(longestMs, took.count());
    };
    for (auto _ : state) {
        timed([&] { player.PlaySnd(flood, "S1", 0, 0); });
        for (int i = 0; i < 100; ++i) {
            pause.elapsedMs += 20;
            timed([&] {
                sink.pump();
                benchmark::DoNotOptimize(player.channelState("S1"));
            });
        }
        timed([&] { player.PlaySnd(files().wav, "S1", 0, 0); });
    }
    state.counters["longest_call_ms"] = longestMs;
    player.CloseAllSnd();
}

BENCHMARK(BM_HugeSongLongestUserInterfaceCall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlaySndCallWav5min)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndCallMp3_5min)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndCallMidi5min)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndCallMidi5minFirstSong)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlaySndCallMidi5minFirstSongAfterStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstSongOfANewPlayerHeardAfter)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_PlaySndWav1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndMp3_1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlaySndMidi1s)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
