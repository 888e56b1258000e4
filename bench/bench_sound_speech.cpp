// Time from speak() to the announcement's first samples being on the mixer's
// speech channel, with the built-in voice (MeCab reading plus espeak-ng);
// and the memory an announcement of a huge line takes while it is spoken.

#include "sound/AudioSink.h"
#include "sound/Mixer.h"
#include "sound/SpeechBuiltIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace yorne;

namespace {

void speakUntilFirstSample(benchmark::State& state, const QString& text)
{
    QTemporaryDir dir;
    Mixer mixer;
    auto engine = SpeechBuiltIn::create(mixer, {dir.filePath("speech.ini"), {}});
    if (!engine) {
        state.SkipWithError("the built-in voice cannot be created here");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        engine->speak(text);
        engine->waitUntilSynthesised();
        frames = mixer.remainingFrames(SpeechBuiltIn::channelName());
        if (frames <= 0) {
            state.SkipWithError("nothing was synthesised");
            break;
        }
        state.PauseTiming();
        engine->stop();
        state.ResumeTiming();
    }
    state.counters["speech_ms"] = double(frames) * 1000.0 / kMixRate;
}

void BM_SpeakTwentyCharacters(benchmark::State& state)
{
    // 20 characters, kanji included.
    speakUntilFirstSample(state, QStringLiteral("次は、中央駅東口です。お降りの方は押して"));
}
BENCHMARK(BM_SpeakTwentyCharacters)->Unit(benchmark::kMillisecond);

void BM_SpeakLongAnnouncement(benchmark::State& state)
{
    speakUntilFirstSample(
        state, QStringLiteral("本日も市営バスをご利用いただきまして、ありがとうございます。"
                              "このバスは、本町一丁目、市役所前経由、中央駅行きです。"
                              "次は、県庁前です。お降りの方は、お近くのボタンでお知らせください。"));
}
BENCHMARK(BM_SpeakLongAnnouncement)->Unit(benchmark::kMillisecond);

// Resident memory of this process, in bytes.
int64_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// One announcement of a line of the given size (bytes of code page 932, two
// a character), heard for 60 seconds on a virtual clock, then stopped. The
// peak is sampled every millisecond from a thread of its own.
void BM_SpeechMemoryOfAHugeLine(benchmark::State& state)
{
    QTemporaryDir dir;
    Mixer mixer;
    int64_t nowMs = 0;
    NullSink sink(mixer, [&nowMs] { return nowMs; });
    auto engine = SpeechBuiltIn::create(mixer, {dir.filePath("speech.ini"), {}});
    if (!engine) {
        state.SkipWithError("the built-in voice cannot be created here");
        return;
    }
    const QString sentence = QStringLiteral("次は、中央駅東口です。お降りの方は押してください。");
    QString line;
    const qsizetype chars = state.range(0) / 2;
    line.reserve(chars);
    while (line.size() < chars)
        line += sentence;
    line.truncate(chars);

    for (auto _ : state) {
        const int64_t before = residentBytes();
        std::atomic<int64_t> peak{before};
        std::atomic<bool> sampling{true};
        std::thread sampler([&] {
            while (sampling) {
                peak = std::max<int64_t>(peak, residentBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        engine->speak(line);
        for (int i = 0; i < 600; ++i) {
            engine->waitUntilSynthesised();
            nowMs += 100;
            sink.pump();
        }
        engine->stop();
        engine->waitUntilSynthesised();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sampling = false;
        sampler.join();
        state.counters["peak_growth_MB"] = double(peak - before) / (1024.0 * 1024.0);
        state.counters["after_stop_growth_MB"] = double(residentBytes() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SpeechMemoryOfAHugeLine)
    ->Arg(100 * 1024)
    ->Arg(10 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
