#include "audio/Decoders.h"
#include "tests/support/SoundFixtures.h"

#include "audio/AudioSink.h"
#include "audio/Mixer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

TEST(SoundType, ChosenByTheLastThreeCharactersInAnyCase)
{
    struct Case {
        const char* path;
        std::optional<SoundType> type;
    };
    const Case cases[] = {
        {"a.wav", SoundType::Wav},   {"a.Wav", SoundType::Wav},     {"a.WAV", SoundType::Wav},
        {"a.WAV  ", SoundType::Wav}, {"dir/x.mp3", SoundType::Mp3}, {"a.Mp3", SoundType::Mp3},
        {"a.mid", SoundType::Midi},  {"a.MID", SoundType::Midi},    {"wav", SoundType::Wav},
        {"a.midi", std::nullopt},    {"a.wave", std::nullopt},      {"a.txt", std::nullopt},
        {"a.wav.bak", std::nullopt}, {"av", std::nullopt},          {"", std::nullopt},
        {" .wa v", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundTypeOf(QString::fromUtf8(c.path)), c.type) << c.path;
}

TEST(MixFormat, MonoIsDoubledAndOtherRatesKeepTheirDuration)
{
    // One second of a ramp at 22050 Hz mono becomes one second of stereo at 44100 Hz.
    std::vector<float> ramp(22050);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 22050.0f * 0.5f;
    PcmPtr pcm = toMixFormat(ramp.data(), 22050, 1, 22050);
    ASSERT_EQ(pcm->frames(), kMixRate);
    for (int64_t f : {0, 1, 2, 1001, 30000}) {
        const int16_t left = pcm->samples[f * 2], right = pcm->samples[f * 2 + 1];
        EXPECT_EQ(left, right) << f;
        // Halfway between two input samples lies their mean.
        EXPECT_NEAR(left, f / 2.0 / 22050.0 * 0.5 * 32768.0, 2.0) << f;
    }

    // Stereo input at the mix rate passes sample for sample; past the second channel is dropped;
    // values beyond full scale clip.
    const float three[] = {0.25f, -0.5f, 0.9f, 2.0f, -2.0f, 0.0f};
    PcmPtr two = toMixFormat(three, 2, 3, kMixRate);
    ASSERT_EQ(two->frames(), 2);
    EXPECT_EQ(two->samples, (std::vector<int16_t>{8192, -16384, 32767, -32768}));
}

class DecoderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    SoundDecoder decoder;
};

TEST_F(DecoderTest, WaveFilesDecodeToTheirSamplesAndLength)
{
    const QString stereo = path("dc.wav");
    ASSERT_TRUE(writeWav(stereo, 4410, [](int64_t, int c) { return c == 0 ? 0.25f : -0.125f; }));
    PcmPtr pcm = decoder.decode(stereo, SoundType::Wav);
    ASSERT_TRUE(pcm);
    ASSERT_EQ(pcm->frames(), 4410);
    EXPECT_EQ(pcm->samples[0], 8192);
    EXPECT_EQ(pcm->samples[1], -4096);
    EXPECT_EQ(pcm->samples[4409 * 2 + 1], -4096);

    const QString mono8k = path("mono8k.wav");
    ASSERT_TRUE(writeWav(mono8k, 4000, constantSignal(0.5f), 8000, 1));
    PcmPtr resampled = decoder.decode(mono8k, SoundType::Wav);
    ASSERT_TRUE(resampled);
    EXPECT_EQ(resampled->frames(), 22050);
    EXPECT_EQ(resampled->samples[1000], 16384);
    EXPECT_EQ(resampled->samples[1001], 16384);
}

TEST_F(DecoderTest, Mp3DecodesToAudibleSoundOfItsLength)
{
    const QString mp3 = path("tone.mp3");
    ASSERT_TRUE(writeMp3(mp3, kMixRate, sineSignal(440, kMixRate)));
    PcmPtr pcm = decoder.decode(mp3, SoundType::Mp3);
    ASSERT_TRUE(pcm);
    // Encoder padding adds a few frames of 1152 samples at most.
    EXPECT_GE(pcm->frames(), kMixRate - 1152);
    EXPECT_LE(pcm->frames(), kMixRate + 3 * 1152);
    EXPECT_NEAR(rms(pcm->samples, 4410, 39690), 0.5 / std::sqrt(2.0), 0.05);

    // A 22050 Hz mono MP3 is brought to the mix format with its duration.
    const QString low = path("low.mp3");
    ASSERT_TRUE(writeMp3(low, 22050, sineSignal(300, 22050), 22050, 1));
    PcmPtr lowPcm = decoder.decode(low, SoundType::Mp3);
    ASSERT_TRUE(lowPcm);
    EXPECT_NEAR(static_cast<double>(lowPcm->frames()), kMixRate, 3 * 2304.0);
    EXPECT_GT(rms(lowPcm->samples, 4410, 39690), 0.2);
}

TEST_F(DecoderTest, MidiRendersAudibleSoundLastingTheSong)
{
    const QString mid = path("song.mid");
    ASSERT_TRUE(writeBytes(mid, midiSong(2))); // two beats: one second
    PcmPtr pcm = decoder.decode(mid, SoundType::Midi);
    ASSERT_TRUE(pcm);
    // The song's second and the notes' audible release; not the player's idle run-out after it.
    EXPECT_GE(pcm->frames(), kMixRate);
    EXPECT_LE(pcm->frames(), kMixRate * 5 / 2);
    EXPECT_GT(rms(pcm->samples, 2205, kMixRate), 0.02);
    const int64_t last = lastAudibleFrame(pcm->samples);
    EXPECT_GE(last, kMixRate * 9 / 10);

    // Played again by the same decoder, the song comes out the same length.
    PcmPtr again = decoder.decode(mid, SoundType::Midi);
    ASSERT_TRUE(again);
    EXPECT_NEAR(static_cast<double>(again->frames()), static_cast<double>(pcm->frames()), 4410.0);
}

TEST_F(DecoderTest, UnreadableFilesGiveNoSound)
{
    const QString mp3 = path("real.mp3");
    ASSERT_TRUE(writeMp3(mp3, 4410, sineSignal(440, kMixRate)));
    const QString wav = path("real.wav");
    ASSERT_TRUE(writeWav(wav, 4410, constantSignal(0.1f)));
    const QString song = path("song.mid");
    ASSERT_TRUE(writeBytes(song, midiSong()));

    QByteArray brokenSong = midiSong();
    brokenSong.truncate(18); // the header and nothing of the track
    brokenSong.append(noiseBytes(40));

    struct Case {
        const char* what;
        QByteArray bytes; // written to the named file unless it is a prepared one
        const char* name;
        SoundType type;
    };
    const Case cases[] = {
        {"random bytes as wave", noiseBytes(4096), "noise.wav", SoundType::Wav},
        {"random bytes as mp3", noiseBytes(4096), "noise.mp3", SoundType::Mp3},
        {"random bytes as midi", noiseBytes(4096), "noise.mid", SoundType::Midi},
        {"empty wave", QByteArray(), "empty.wav", SoundType::Wav},
        {"empty midi", QByteArray(), "empty.mid", SoundType::Midi},
        {"truncated RIFF header", QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16), "cut.wav", SoundType::Wav},
        {"midi header with a damaged track", brokenSong, "broken.mid", SoundType::Midi},
        {"text as midi", QByteArray("hello"), "hello.mid", SoundType::Midi},
    };
    for (const Case& c : cases) {
        const QString p = path(c.name);
        ASSERT_TRUE(writeBytes(p, c.bytes));
        EXPECT_FALSE(decoder.decode(p, c.type)) << c.what;
    }
    // The wave player does not take an MP3 stream; the files themselves are fine.
    EXPECT_FALSE(decoder.decode(mp3, SoundType::Wav));
    EXPECT_TRUE(decoder.decode(mp3, SoundType::Mp3));
    EXPECT_TRUE(decoder.decode(wav, SoundType::Wav));
    EXPECT_FALSE(decoder.decode(path("missing.wav"), SoundType::Wav));
    EXPECT_FALSE(decoder.decode(path("missing.mid"), SoundType::Midi));
    // The decoder still renders songs after all those failures.
    EXPECT_TRUE(decoder.decode(song, SoundType::Midi));
}

TEST_F(DecoderTest, MidiWithoutTheSoundFontGivesNoSound)
{
    const QString song = path("song.mid");
    ASSERT_TRUE(writeBytes(song, midiSong()));
    SoundDecoder without(path("no-such.sf2"));
    EXPECT_FALSE(without.decode(song, SoundType::Midi));
}

// A song is told from other bytes by its chunks alone while the soundfont is
// still loading.
TEST(MidiChunks, ASongIsToldByItsChunks)
{
    QByteArray noTracks = midiSong();
    noTracks[10] = 0;
    noTracks[11] = 0;
    QByteArray pastTheEnd = midiSong();
    pastTheEnd[18] = char(0x7F); // the track's length reaches far past the file
    QByteArray shortHeader = midiSong();
    shortHeader[7] = 5;
    QByteArray headerOnly = midiSong().left(14);
    QByteArray extraChunk = midiSong();
    extraChunk.append(QByteArray("XYZW\x00\x00\x00\x02"
                                 "ab",
                                 10));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool song;
    };
    const Case cases[] = {
        {"a song", midiSong(), true},
        {"a longer song", midiMelody(8), true},
        {"a song followed by an unknown chunk", extraChunk, true},
        {"no tracks named", noTracks, false},
        {"a track longer than the file", pastTheEnd, false},
        {"a header chunk under six bytes", shortHeader, false},
        {"the header alone", headerOnly, false},
        {"random bytes", noiseBytes(4096), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isStandardMidiFile(c.bytes), c.song) << c.what;
}

// A decoder used at once, while its soundfont may still be loading, renders
// the song as one that has finished loading does.
TEST(MidiAtOnce, AFreshDecoderRendersTheSameSong)
{
    QTemporaryDir dir;
    const QString mid = dir.filePath(QStringLiteral("song.mid"));
    ASSERT_TRUE(writeBytes(mid, midiSong(2)));
    SoundDecoder warm;
    warm.decode(mid, SoundType::Midi); // waits for its soundfont
    PcmPtr settled = warm.decode(mid, SoundType::Midi);
    ASSERT_TRUE(settled);
    for (int i = 0; i < 3; ++i) {
        SoundDecoder fresh;
        PcmPtr pcm = fresh.decode(mid, SoundType::Midi);
        ASSERT_TRUE(pcm);
        EXPECT_NEAR(static_cast<double>(pcm->frames()), static_cast<double>(settled->frames()), 4410.0);
        EXPECT_GT(rms(pcm->samples, 2205, kMixRate), 0.02);
    }
}

namespace {
// A mono wave file of a few samples whose header declares the given rate.
bool writeWaveDeclaring(const QString& path, int rate)
{
    if (!writeWav(path, 100, constantSignal(0.25f), 8000, 1)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    const qsizetype fmt = bytes.indexOf("fmt ");
    if (fmt < 0) return false;
    auto le32 = [&bytes](qsizetype at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    le32(fmt + 12, static_cast<uint32_t>(rate));     // frames a second
    le32(fmt + 16, static_cast<uint32_t>(rate) * 2); // bytes a second
    file.seek(0);
    return file.write(bytes) == bytes.size();
}
} // namespace

// No real file has a rate far outside what sound cards play; converting one
// that declares 1 Hz would make every frame tens of thousands.
TEST_F(DecoderTest, SampleRatesNoRealFileHasAreRefusedAsUnreadable)
{
    struct Case {
        int rate;
        int64_t frames; // -1: refused
    };
    const Case cases[] = {
        {1, -1}, {999, -1}, {1000, 4410}, {8000, 551}, {384000, 12}, {384001, -1}, {2000000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString p = dir.filePath(QStringLiteral("rate%1.wav").arg(c.rate));
        ASSERT_TRUE(writeWaveDeclaring(p, c.rate));
        PcmPtr pcm = decoder.decode(p, SoundType::Wav);
        if (c.frames < 0) {
            EXPECT_FALSE(pcm);
            EXPECT_FALSE(decoder.stream(p, SoundType::Wav));
        } else {
            ASSERT_TRUE(pcm);
            EXPECT_EQ(pcm->frames(), c.frames);
            EXPECT_EQ(pcm->samples.at(0), 8192);
        }
    }
}

// A song that takes the synthesizer a long while before its first block
// (every note of it struck at once) is rendered on its stream's thread
// alone, also once the soundfont is loaded: the caller has the stream at
// once, and mixing it meanwhile is silence, not a wait.
TEST_F(DecoderTest, ASongSlowToRenderIsRenderedOnlyOnItsStreamsThread)
{
    const QString small = path("song.mid");
    ASSERT_TRUE(writeBytes(small, midiSong()));
    ASSERT_TRUE(decoder.decode(small, SoundType::Midi)); // the soundfont is loaded
    const QString flood = path("flood.mid");
    ASSERT_TRUE(writeBytes(flood, midiNoteFlood(50000)));

    PcmStreamPtr stream = decoder.stream(flood, SoundType::Midi);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->bufferedFrames(), 0); // not one block rendered by the caller
    int64_t nowMs = 0;
    Mixer mixer;
    NullSink sink(mixer, [&nowMs] { return nowMs; });
    mixer.startStream("A", stream);
    std::vector<int16_t> out(2 * 64, -1);
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out, std::vector<int16_t>(2 * 64, 0));
    nowMs += 100;
    sink.pump();
    EXPECT_EQ(mixer.state("A"), Mixer::State::Playing);
    // Cut off while its first block is still being rendered: dropping it
    // does not wait for the synthesizer either.
    mixer.close("A");
    stream.reset();
    EXPECT_EQ(mixer.state("A"), Mixer::State::Closed);

    // The song is a song all the same: rendered whole, it is heard.
    PcmPtr whole = decoder.decode(flood, SoundType::Midi);
    ASSERT_TRUE(whole);
    EXPECT_GT(rms(whole->samples, 0, whole->frames()), 0.001);
}
