// Time from speak() to the announcement's first samples being on the mixer's
// speech channel, with the built-in voice (MeCab reading plus espeak-ng).

#include "sound/Mixer.h"
#include "sound/SpeechBuiltIn.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace
