#include "audio/AudioSink.h"
#include "audio/mdlSndAPI.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace yorne;
using namespace yorne::test;

namespace {
constexpr int64_t framesOf(int ms)
{
    return static_cast<int64_t>(ms) * kMixRate / 1000;
}
} // namespace

// The player on a capture sink whose clock is the fake pause's virtual time.
class PlayerTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // A wave file of a constant level on both channels.
    QString levelWav(const QString& name, float value, int ms)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeWav(p, framesOf(ms), constantSignal(value)));
        return p;
    }
    QString toneMp3(const QString& name, int ms)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeMp3(p, framesOf(ms), sineSignal(440, kMixRate)));
        return p;
    }

    // Lets time pass while the caller goes on (an asynchronous sound plays meanwhile).
    void advance(int ms)
    {
        pause.holdInput(ms);
        sink.pump();
    }
    int16_t sampleAt(int64_t frame) const { return sink.samples().at(static_cast<size_t>(frame) * 2); }

    QTemporaryDir dir;
    FakePause pause;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    mdlSndAPI player{QStringLiteral("ABC"), mixer, sink, pause};
};

TEST_F(PlayerTest, ANewSoundOnAChannelCutsOffTheOldOneWhileChannelsOverlap)
{
    const QString low = levelWav("low.wav", 0.125f, 1000);  // 4096
    const QString high = levelWav("high.wav", 0.25f, 1000); // 8192

    player.PlaySnd(low, "S1", 0, 0);
    EXPECT_EQ(pause.elapsedMs, 0); // an asynchronous play returns at once
    advance(200);
    player.PlaySnd(high, "S1", 0, 0);
    advance(200);
    ASSERT_EQ(sink.frames(), framesOf(400));
    EXPECT_EQ(sampleAt(framesOf(200) - 1), 4096);
    EXPECT_EQ(sampleAt(framesOf(200)), 8192); // the first sound is gone, not added to
    EXPECT_EQ(sampleAt(framesOf(400) - 1), 8192);

    // Another channel plays alongside.
    player.PlaySnd(low, "S2", 0, 0);
    advance(100);
    EXPECT_EQ(sampleAt(framesOf(450)), 8192 + 4096);
    EXPECT_EQ(player.channelState("S1"), Mixer::State::Playing);
    EXPECT_EQ(player.channelState("S2"), Mixer::State::Playing);
    EXPECT_EQ(mixer.remainingFrames(player.alias("S1")), framesOf(700));
    EXPECT_EQ(mixer.remainingFrames(player.alias("S2")), framesOf(900));
}

TEST_F(PlayerTest, ASynchronousPlayReturnsWhenTheSoundHasEnded)
{
    const QString lowRate = path("mono22k.wav");
    ASSERT_TRUE(writeWav(lowRate, 22050 * 3 / 10, constantSignal(0.25f), 22050, 1));
    const QString mp3 = toneMp3("tone.mp3", 1000);
    const int64_t mp3Frames = SoundDecoder().decode(mp3, SoundType::Mp3)->frames();

    struct Case {
        QString file;
        int64_t frames;
        int16_t intWait, intPause;
        int64_t pauseAfter;
    };
    const Case cases[] = {
        {levelWav("half.wav", 0.25f, 500), framesOf(500), -1, 0, 0},
        {lowRate, framesOf(300), 1, 0, 0},
        {mp3, mp3Frames, -1, 0, 0},
        {levelWav("pause.wav", 0.25f, 200), framesOf(200), -1, 150, 150},
        {levelWav("neg.wav", 0.25f, 200), framesOf(200), -1, -1, 0}, // no endless sleep
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        pause.elapsedMs = 0;
        pause.holds.clear();
        sink.clear();
        player.PlaySnd(c.file, "S2", c.intWait, c.intPause);

        const int64_t slice = framesOf(AudioSink::kWaitSliceMs);
        const int64_t heard = (c.frames + slice - 1) / slice * slice; // the wait goes in whole slices
        EXPECT_EQ(sink.frames(), heard);
        EXPECT_EQ(pause.elapsedMs, heard * 1000 / kMixRate + c.pauseAfter);
        EXPECT_GT(lastAudibleFrame(sink.samples()), c.frames - slice);
        EXPECT_EQ(player.channelState("S2"), Mixer::State::Ended); // stays open until the next play
        EXPECT_TRUE(pause.waits.isEmpty());                        // input waits until after the sound
        if (c.pauseAfter > 0) {
            EXPECT_EQ(pause.holds.back(), c.pauseAfter);
        }
    }
}

TEST_F(PlayerTest, NoFileLeavesAPlayingChannelAlone)
{
    const QString tone = levelWav("tone.wav", 0.125f, 1000);
    player.PlaySnd(tone, "S1", 0, 0);
    advance(100);
    for (const QString& none :
         {QString(), path("missing.wav"), dir.path(), QStringLiteral("Z:\\sound\\a.wav")}) {
        player.PlaySnd(none, "S1", 0, 0);
        player.PlaySnd(none, "S1", -1, 0); // not even a synchronous play waits
    }
    advance(100);
    EXPECT_EQ(pause.elapsedMs, 200);
    EXPECT_EQ(player.channelState("S1"), Mixer::State::Playing);
    EXPECT_EQ(mixer.remainingFrames(player.alias("S1")), framesOf(800)); // not restarted
    EXPECT_EQ(sampleAt(framesOf(200) - 1), 4096);
}

TEST_F(PlayerTest, TheLastThreeCharactersOfTheNameChooseThePlayer)
{
    const QString tone = levelWav("tone.wav", 0.125f, 1000);
    struct Case {
        QString name;
        bool mp3;
        bool plays;
    };
    const Case cases[] = {
        {"a.Wav", false, true},  {"a.WAV ", false, true},     {"b.mp3", true, true},
        {"c.Mp3", true, true},   {"a.midi", false, false},    {"a.wave", false, false},
        {"a.txt", false, false}, {"a.wav.txt", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString file = c.mp3 ? toneMp3(c.name, 300) : levelWav(c.name, 0.25f, 300);
        player.PlaySnd(tone, "S1", 0, 0);
        advance(50);
        sink.clear();
        player.PlaySnd(file, "S1", 0, 0);
        advance(50);
        if (c.plays) {
            EXPECT_EQ(player.channelState("S1"), Mixer::State::Playing);
            ASSERT_EQ(sink.frames(), framesOf(50));
            if (!c.mp3) {
                EXPECT_EQ(sampleAt(10), 8192);
            }
        } else {
            // The channel was closed first: the tone is cut off and nothing plays.
            EXPECT_EQ(player.channelState("S1"), Mixer::State::Closed);
            EXPECT_EQ(sink.frames(), 0);
        }
    }
}

TEST_F(PlayerTest, AnUnreadableFileLeavesTheChannelClosedAndSilent)
{
    const QString tone = levelWav("tone.wav", 0.125f, 1000);
    const QString damaged = path("damaged.wav");
    ASSERT_TRUE(writeBytes(damaged, noiseBytes(8192)));
    const QString badSong = path("bad.mid");
    ASSERT_TRUE(writeBytes(badSong, noiseBytes(512, 99)));
    // A wave file whose header declares 1 Hz.
    const QString oneHertz = path("one-hertz.wav");
    ASSERT_TRUE(writeWav(oneHertz, 100, constantSignal(0.25f), 8000, 1));
    {
        QFile file(oneHertz);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype fmt = bytes.indexOf("fmt ");
        ASSERT_GE(fmt, 0);
        bytes.replace(fmt + 12, 8, QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
        file.seek(0);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    for (const QString& bad : {damaged, badSong, oneHertz}) {
        player.PlaySnd(tone, "S3", 0, 0);
        advance(50);
        sink.clear();
        player.PlaySnd(bad, "S3", -1, 0);
        advance(50);
        EXPECT_EQ(player.channelState("S3"), Mixer::State::Closed);
        EXPECT_EQ(sink.frames(), 0);
    }
}

TEST_F(PlayerTest, Mp3AndMidiPlayAudiblyForTheirLength)
{
    player.PlaySnd(toneMp3("tone.mp3", 1000), "S1", -1, 0);
    EXPECT_NEAR(static_cast<double>(pause.elapsedMs), 1000.0, 80.0);
    EXPECT_GT(rms(sink.samples(), framesOf(100), framesOf(900)), 0.3);

    const QString song = path("song.mid");
    ASSERT_TRUE(writeBytes(song, midiSong(2)));
    pause.elapsedMs = 0;
    sink.clear();
    player.PlaySnd(song, "S3", -1, 0);
    EXPECT_GE(pause.elapsedMs, 1000);
    EXPECT_LE(pause.elapsedMs, 2500);
    EXPECT_GT(rms(sink.samples(), framesOf(50), framesOf(950)), 0.02);
}

TEST_F(PlayerTest, ChannelsAreNamedByTheModelNumberAndPathsAreTakenAsTheyAre)
{
    // Quotes and command words in a name are part of the name.
    const QString tricky =
        levelWav(QString::fromUtf8("x\" type waveaudio alias ABCS4 wait チャイム.wav"), 0.25f, 100);
    player.PlaySnd(tricky, "S3", 0, 0);
    EXPECT_EQ(mixer.openChannels(), QStringList{"ABCS3"});
    EXPECT_EQ(player.channelState("S3"), Mixer::State::Playing);

    Mixer other;
    CaptureSink otherSink(other, [this] { return pause.elapsedMs; });
    mdlSndAPI renamed(QStringLiteral("YBF12"), other, otherSink, pause);
    EXPECT_EQ(renamed.alias("S2"), "YBF12S2");
    renamed.PlaySnd(tricky, "S2", 0, 0);
    EXPECT_EQ(other.openChannels(), QStringList{"YBF12S2"});
}

TEST_F(PlayerTest, CloseAllSndStopsTheFourChannelsOnly)
{
    player.CloseAllSnd(); // nothing was ever opened
    EXPECT_TRUE(mixer.openChannels().isEmpty());

    const QString tone = levelWav("tone.wav", 0.125f, 1000);
    for (const char* ch : {"S1", "S2", "S3", "S4"})
        player.PlaySnd(tone, ch, 0, 0);
    mixer.start("speech", std::make_shared<Pcm>(Pcm{std::vector<int16_t>(200, 7)}));
    player.PlaySnd(tone, "S2", -1, 0); // ended, still open
    player.CloseAllSnd();
    EXPECT_EQ(mixer.openChannels(), QStringList{"speech"});
    for (const char* ch : {"S1", "S2", "S3", "S4"})
        EXPECT_EQ(player.channelState(ch), Mixer::State::Closed);
}

namespace {
// Threads of this process.
int threadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
    return -1;
}

// The thread count once it has settled at want, or the last count seen. A
// joined thread can still be counted for a moment while the kernel reaps it,
// so a count right after a join may be one too high.
int threadCountSettlingAt(int want)
{
    int seen = threadCount();
    for (int i = 0; i < 400 && seen != want; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        seen = threadCount();
    }
    return seen;
}
} // namespace

// A long sound is decoded while it plays, a few seconds ahead of what has
// been heard, never whole before it starts.
TEST_F(PlayerTest, ALongSoundIsDecodedOnlyAFewSecondsAheadOfWhatIsHeard)
{
    const QString song = path("five-minutes.mid");
    ASSERT_TRUE(writeBytes(song, midiMelody(600)));
    const QString wave = path("half-minute.wav");
    ASSERT_TRUE(writeWav(wave, framesOf(30000), sineSignal(440, kMixRate)));
    const QString mp3 = toneMp3("half-minute.mp3", 30000);
    const int64_t ahead = framesOf(5000);
    // A player loads its soundfont with the first song it is asked for, and
    // that song starts once it is there; from then on a song starts at once.
    player.PlaySnd(song, "S1", 0, 0);
    advance(100);
    player.CloseAllSnd();
    for (const QString& file : {song, wave, mp3}) {
        SCOPED_TRACE(file.toStdString());
        sink.clear();
        player.PlaySnd(file, "S1", 0, 0);
        EXPECT_GT(mixer.bufferedFrames(player.alias("S1")), 0);
        EXPECT_LE(mixer.bufferedFrames(player.alias("S1")), ahead);
        advance(12000);
        EXPECT_EQ(player.channelState("S1"), Mixer::State::Playing);
        EXPECT_LE(mixer.bufferedFrames(player.alias("S1")), ahead);
        // Nothing was skipped while it was decoded: the sound is heard throughout.
        ASSERT_EQ(sink.frames(), framesOf(12000));
        for (int second = 0; second < 12; ++second)
            EXPECT_GT(rms(sink.samples(), framesOf(second * 1000 + 100), framesOf(second * 1000 + 900)), 0.01)
                << second;
    }
    player.CloseAllSnd();
}

TEST_F(PlayerTest, ASynchronousPlayOfALongSongWaitsUntilItsEnd)
{
    const QString song = path("half-minute.mid");
    ASSERT_TRUE(writeBytes(song, midiMelody(60)));
    player.PlaySnd(song, "S3", -1, 0);
    EXPECT_GE(pause.elapsedMs, 30000);
    EXPECT_LE(pause.elapsedMs, 33000);
    EXPECT_EQ(player.channelState("S3"), Mixer::State::Ended);
    EXPECT_GT(rms(sink.samples(), framesOf(29000), framesOf(29400)), 0.01); // the last note
}

TEST_F(PlayerTest, ClosingAChannelStopsItsDecodingAtOnce)
{
    const QString song = path("five-minutes.mid");
    ASSERT_TRUE(writeBytes(song, midiMelody(600)));
    const QString wave = path("half-minute.wav");
    ASSERT_TRUE(writeWav(wave, framesOf(30000), sineSignal(440, kMixRate)));

    player.PlaySnd(song, "S1", 0, 0); // the soundfont is loaded by now
    player.CloseAllSnd();
    int before = threadCount();
    for (int i = 0; i < 20; ++i) { // the lowest count: no thread of the close still being reaped
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        before = std::min(before, threadCount());
    }
    player.PlaySnd(song, "S1", 0, 0);
    player.PlaySnd(wave, "S2", 0, 0);
    advance(500);
    EXPECT_EQ(threadCountSettlingAt(before + 2), before + 2); // one decoding each
    player.PlaySnd(song, "S1", 0, 0);                         // the first decoding of S1 is replaced
    advance(500);
    EXPECT_EQ(threadCountSettlingAt(before + 2), before + 2);
    player.CloseAllSnd();
    EXPECT_EQ(threadCountSettlingAt(before), before);
    EXPECT_EQ(player.channelState("S1"), Mixer::State::Closed);
    EXPECT_EQ(player.channelState("S2"), Mixer::State::Closed);
    EXPECT_EQ(mixer.bufferedFrames(player.alias("S1")), 0);
}

TEST(PlayerLifetime, ASoundStillDecodingOutlivesThePlayerThatStartedIt)
{
    QTemporaryDir dir;
    const QString song = dir.filePath("song.mid");
    ASSERT_TRUE(writeBytes(song, midiMelody(40)));
    FakePause pause;
    Mixer mixer;
    CaptureSink sink(mixer, [&pause] { return pause.elapsedMs; });
    {
        mdlSndAPI player(QStringLiteral("ABC"), mixer, sink, pause);
        player.PlaySnd(song, "S1", 0, 0);
    }
    pause.elapsedMs += 8000;
    sink.pump();
    EXPECT_EQ(mixer.state("ABCS1"), Mixer::State::Playing);
    EXPECT_GT(rms(sink.samples(), framesOf(7100), framesOf(7900)), 0.01);
    // The mixer goes with the decoding still running.
}
