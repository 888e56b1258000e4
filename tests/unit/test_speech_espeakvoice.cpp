// espeak-ng's Japanese voice on its own: the samples of a reading reach
// the writer of that synthesis, which can end it early.

#include "speech/EspeakVoice.h"

#include <gtest/gtest.h>
#include <vector>

using namespace yorne;

namespace {

class EspeakVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        voice = EspeakVoice::open();
        if (!voice) GTEST_SKIP() << "espeak-ng's Japanese voice is missing";
    }

    // The frames of a whole synthesis, and whether it succeeded.
    int64_t framesOf(const QString& reading, const SpeechVoiceSettings& settings = {})
    {
        int64_t frames = 0;
        ok = voice->synthesise(reading, settings, [&](const int16_t*, int64_t n) {
            frames += n;
            return true;
        });
        return frames;
    }

    std::unique_ptr<EspeakVoice> voice;
    bool ok = false;
};

} // namespace

TEST_F(EspeakVoiceTest, AReadingIsSpokenIntoItsOwnWriter)
{
    EXPECT_GT(voice->sampleRate(), 8000);
    std::vector<int16_t> samples;
    ok = voice->synthesise(QString::fromUtf8("ツギワ、エキマエデス。"), {}, [&](const int16_t* p, int64_t n) {
        samples.insert(samples.end(), p, p + n);
        return true;
    });
    EXPECT_TRUE(ok);
    const double seconds = double(samples.size()) / voice->sampleRate();
    EXPECT_GT(seconds, 0.5);
    EXPECT_LT(seconds, 4.0);
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 1000);
}

TEST_F(EspeakVoiceTest, AWriterEndsItEarlyWithoutAFailureAndTheNextIsWhole)
{
    const QString shortReading = QString::fromUtf8("エキマエデス。");
    const int64_t alone = framesOf(shortReading);
    ASSERT_GT(alone, 0);

    int calls = 0;
    ok = voice->synthesise(
        QString::fromUtf8(
            "ホンジツモ、ゴジョーシャ、アリガトーゴザイマス。コノ バスワ、チューオーエキユキデス。"),
        {}, [&](const int16_t*, int64_t) { return ++calls < 2; });
    EXPECT_TRUE(ok); // ended by its writer: no failure
    EXPECT_EQ(calls, 2);

    // (The voice varies its length a little from one synthesis to the next.)
    EXPECT_NEAR(framesOf(shortReading), alone, alone / 10);
}

TEST_F(EspeakVoiceTest, TheAdjustmentsAndTheVoiceApply)
{
    const QString reading = QString::fromUtf8("ツギワ、チューオーエキ ヒガシグチデス。");
    const int64_t normal = framesOf(reading);
    SpeechVoiceSettings fast;
    fast.rate = 350;
    EXPECT_LT(framesOf(reading, fast), normal * 3 / 4);
    EXPECT_TRUE(ok);

    ASSERT_FALSE(voice->voices().isEmpty());
    EXPECT_EQ(voice->voices().front().name, QStringLiteral("ja"));
    SpeechVoiceSettings unknown;
    unknown.voice = QStringLiteral("xx+nothing"); // falls back to the Japanese voice
    EXPECT_NEAR(framesOf(reading, unknown), normal, normal / 10);
    EXPECT_TRUE(ok);
}

TEST_F(EspeakVoiceTest, ItIsStartedOnceAndOpensAgain)
{
    voice.reset();
    auto again = EspeakVoice::open();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->phonemesOf(QString::fromUtf8("エキ"), QStringLiteral("ja")).isEmpty());
}
