// How a long announcement is cut into pieces and spoken into a bounded
// stream, with a stand-in voice: no speech engine needed.

#include "sound/PcmStream.h"
#include "sound/SpeechChunks.h"

#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace yorne;

namespace {

constexpr int kVoiceRate = 22050;

// A voice that says every reading as one second of a constant level, in
// pieces of 1/10 s, and counts what it was asked.
struct StandInVoice {
    std::atomic<int> readings{0};
    std::atomic<int> longestPiece{0};
    bool fail = false;

    SpeechReadingFn reading()
    {
        return [this](const QString& piece) {
            ++readings;
            longestPiece = std::max<int>(longestPiece, static_cast<int>(piece.size()));
            return piece;
        };
    }
    SpeechSynthFn synth()
    {
        return [this](const QString&, const std::function<bool(const int16_t*, int64_t)>& write) {
            if (fail) return false;
            const std::vector<int16_t> tenth(kVoiceRate / 10, 1000);
            for (int i = 0; i < 10; ++i)
                if (!write(tenth.data(), static_cast<int64_t>(tenth.size()))) break;
            return true;
        };
    }
};

// Reads the stream as the mixer would, until it has ended; the most it held.
int64_t drain(PcmStream& stream, int64_t& heard)
{
    std::vector<int32_t> acc(4096 * kMixChannels);
    int64_t most = 0;
    heard = 0;
    while (stream.hasMore()) {
        most = std::max(most, stream.bufferedFrames());
        std::fill(acc.begin(), acc.end(), 0);
        heard += stream.mixInto(acc.data(), 4096);
        std::this_thread::yield();
    }
    return most;
}

} // namespace

TEST(SpeechChunks, AHugeTextIsSpokenInPiecesAFewSecondsAheadAndCappedInLength)
{
    // Ten megabytes of announcements, each sentence one second in the voice.
    QString text;
    const QString sentence = QString::fromUtf8("次は、駅前です。");
    text.reserve(10 * 1024 * 1024);
    while (text.size() < 5 * 1024 * 1024)
        text += sentence;

    StandInVoice voice;
    SpeechLimits limits;
    limits.maxFrames = 60 * kMixRate; // a minute, for a quick test
    PcmStream stream(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
    int firsts = 0;
    bool ok = false;
    std::thread speaker([&] {
        ok = speakInChunks(
            text, kVoiceRate, voice.reading(), voice.synth(), stream, [&] { ++firsts; }, limits);
        stream.finish();
    });
    int64_t heard = 0;
    const int64_t most = drain(stream, heard);
    speaker.join();

    EXPECT_TRUE(ok);
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(heard, limits.maxFrames); // the cap, exactly
    // Never more than the stretch ahead and one piece of the voice.
    EXPECT_LE(most, kSpeechAheadFrames + kMixRate / 10 + 2);
    // Only what was heard was read: about one reading a second, in short pieces.
    EXPECT_LE(voice.readings, 62);
    EXPECT_LE(voice.longestPiece, limits.chunkChars);
}

TEST(SpeechChunks, NothingPastTheCharacterLimitIsRead)
{
    StandInVoice voice;
    SpeechLimits limits;
    limits.maxChars = 30;
    limits.chunkChars = 8;
    QString said;
    PcmStream stream(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
    speakInChunks(
        QString(100, QLatin1Char('a')), kVoiceRate,
        [&](const QString& piece) {
            said += piece;
            return QString();
        },
        voice.synth(), stream, {}, limits);
    EXPECT_EQ(said, QString(30, QLatin1Char('a')));
    EXPECT_EQ(stream.bufferedFrames(), 0); // nothing to say: no sound
}

TEST(SpeechChunks, AStopEndsTheSpeechAtOnceAndFreesWhatItHeld)
{
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QString::fromUtf8("次は、駅前です。");
    StandInVoice voice;
    PcmStream stream(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
    std::atomic<bool> done{false};
    std::thread speaker([&] {
        speakInChunks(text, kVoiceRate, voice.reading(), voice.synth(), stream, {});
        done = true;
    });
    // Nobody listens: the voice stops once it is far enough ahead.
    while (stream.bufferedFrames() < kSpeechAheadFrames)
        std::this_thread::yield();
    const int readings = voice.readings;
    EXPECT_FALSE(done);
    EXPECT_LE(readings, 8);
    stream.cancel();
    speaker.join();
    EXPECT_EQ(stream.bufferedFrames(), 0);
    EXPECT_LE(voice.readings, readings + 1);
}

TEST(SpeechChunks, AFailedSynthesisIsReported)
{
    StandInVoice voice;
    voice.fail = true;
    PcmStream stream(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
    EXPECT_FALSE(speakInChunks(QString::fromUtf8("次は、駅前です。"), kVoiceRate, voice.reading(),
                               voice.synth(), stream, {}));
    EXPECT_EQ(stream.bufferedFrames(), 0);
}

TEST(PcmStreamTest, AReaderThatWaitsGetsEveryFrameInOrder)
{
    PcmStream stream(1000, PcmStream::Underrun::WaitForProducer, 0);
    stream.startProducer([](PcmStream& s) {
        std::vector<int16_t> block(2 * 300);
        for (int16_t b = 0; b < 50; ++b) {
            std::fill(block.begin(), block.end(), b);
            if (!s.write(block.data(), 300)) return;
        }
    });
    std::vector<int32_t> acc(2 * 700);
    int64_t frame = 0;
    bool inOrder = true;
    while (stream.hasMore()) {
        std::fill(acc.begin(), acc.end(), 0);
        const int64_t n = stream.mixInto(acc.data(), 700);
        for (int64_t i = 0; i < n; ++i, ++frame)
            inOrder = inOrder && acc[static_cast<size_t>(i) * 2] == frame / 300;
        EXPECT_LE(stream.bufferedFrames(), 1000 + 300);
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(frame, 50 * 300);
    EXPECT_EQ(stream.remainingFrames(), 0);
}

TEST(PcmStreamTest, AReaderThatDoesNotWaitHearsSilenceAndLosesNothing)
{
    PcmStream stream(1000, PcmStream::Underrun::PlaySilence, 0);
    std::vector<int32_t> acc(2 * 100, 0);
    EXPECT_EQ(stream.mixInto(acc.data(), 100), 0); // nothing yet: silence
    EXPECT_TRUE(stream.hasMore());
    const std::vector<int16_t> some(2 * 60, 7);
    ASSERT_TRUE(stream.write(some.data(), 60));
    EXPECT_EQ(stream.mixInto(acc.data(), 100), 60);
    EXPECT_EQ(acc[0], 7);
    stream.finish();
    EXPECT_FALSE(stream.hasMore());
    EXPECT_FALSE(stream.write(some.data(), 60)); // nothing after the end
}
