// How a long announcement is cut into pieces and spoken into a bounded
// stream, with a stand-in voice: no speech engine needed.

#include "audio/PcmStream.h"
#include "speech/SpeechChunks.h"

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

namespace {

// A voice that says each clause as a syllable, a closure of 20 ms and a
// syllable, with 30 ms of silence before and 150 ms after (its own pause),
// in blocks of 10 ms so that silences run across them.
SpeechSynthFn clauseVoice(QStringList& said)
{
    return [&said](const QString& clause, const std::function<bool(const int16_t*, int64_t)>& write) {
        said.append(clause);
        const int block = kVoiceRate / 100;
        for (auto [ms, level] : {std::pair{30, 0}, {100, 1000}, {20, 0}, {100, 1000}, {150, 0}}) {
            const std::vector<int16_t> samples(static_cast<size_t>(block), static_cast<int16_t>(level));
            for (int i = 0; i < ms / 10; ++i)
                if (!write(samples.data(), block)) return true;
        }
        return true;
    };
}

// What the stream holds, as the lengths in milliseconds of its sound and
// silence in turn (sound first).
std::vector<int> runsOf(PcmStream& stream)
{
    std::vector<int32_t> acc(4096 * kMixChannels);
    std::vector<int> runs;
    bool sound = true;
    int64_t run = 0;
    while (stream.hasMore()) {
        std::fill(acc.begin(), acc.end(), 0);
        const int64_t n = stream.mixInto(acc.data(), 4096);
        for (int64_t f = 0; f < n; ++f) {
            const bool loud = std::abs(acc[f * kMixChannels]) > 64;
            if (loud != sound) {
                runs.push_back(static_cast<int>(run * 1000 / kMixRate));
                sound = loud;
                run = 0;
            }
            ++run;
        }
    }
    runs.push_back(static_cast<int>(run * 1000 / kMixRate));
    return runs;
}

} // namespace

TEST(SpeechChunks, EachClauseIsTrimmedAndFollowedByExactlyItsPause)
{
    const SpeechPauses pauses{300, 700, 1000};
    const struct {
        const char* name;
        const char* text;
        QStringList clauses;
        std::vector<int> silences; // between the sounds, in order
    } cases[] = {
        {"one clause: nothing before or after", "あい", {"あい"}, {20}},
        {"、 and 。", "あ、い。う", {"あ、", "い。", "う"}, {20, 300, 20, 700, 20}},
        {"a line end replaces the pause of its 。; CR LF and blank lines are one",
         "あ。\r\nい\n\nう\rえ",
         {"あ。", "い", "う", "え"},
         {20, 1000, 20, 1000, 20, 1000, 20}},
        {"marks without words add nothing before the first sound or twice",
         "、。あ、、い。。",
         {"あ、", "い。"},
         {20, 300, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList said;
        PcmStream stream(kSpeechAheadFrames, PcmStream::Underrun::PlaySilence, 0);
        ASSERT_TRUE(speakInChunks(
            QString::fromUtf8(c.text), kVoiceRate, [](const QString& piece) { return piece; },
            clauseVoice(said), stream, {}, {}, pauses));
        stream.finish();
        EXPECT_EQ(said, c.clauses);
        const std::vector<int> runs = runsOf(stream);
        ASSERT_EQ(runs.size(), 2 * c.silences.size() + 1) << ::testing::PrintToString(runs);
        for (size_t i = 0; i < c.silences.size(); ++i) {
            EXPECT_NEAR(runs[2 * i], 100, 3) << ::testing::PrintToString(runs);
            EXPECT_NEAR(runs[2 * i + 1], c.silences[i], 3) << ::testing::PrintToString(runs);
        }
        EXPECT_NEAR(runs.back(), 100, 3); // the last sound ends the stream
    }
}
