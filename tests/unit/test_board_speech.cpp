// The built-in voice reading and heard: kanji read as katakana, nothing
// spelt as a letter, an announcement heard to its end, cut off, synthesised
// ahead, its pauses, and an English line.

#include "announcements/TapeCsv.h"
#include "audio/AudioSink.h"
#include "audio/mdlSndAPI.h"
#include "board/mdlM_Tape.h"
#include "core/Cp932.h"
#include "speech/EspeakVoice.h"
#include "speech/SpeechBuiltIn.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/builtin_voice_fixture.h"
#include "tests/unit/speech_fixture.h"

#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace yorne;
using namespace yorne::test;

namespace {

bool hasIdeograph(const QString& s)
{
    for (uint c : s.toUcs4())
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000) return true;
    return false;
}

} // namespace

TEST_F(SpeechTest, ReadsKanjiAsKatakanaWithThePronunciation)
{
    struct Case {
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {"次は、駅前です。", "ツギワ、エキマエデス。"},    // は is read ワ
        {"ｶﾀｶﾅ", "カタカナ"},                              // half-width katakana
        {"お知らせください", "オシラセクダサイ"},          // hiragana through the dictionary
        {"12系統", "ジュウニケイトウ"},                    // numbers are read before the voice
        {"１２番", "ジュウニバン"},                        // full-width digits as plain ones
        {"「中央駅」・東口", "チューオーエキ ヒガシグチ"}, // brackets and dots only separate
        {"ーー駅", "エキ"},                                // a long-vowel mark after nothing is dropped
        {"1,000円札", "センエンサツ"},                     // a thousands separator is no pause
        {"3.5キロ", "サンテンゴキロ"},                     // the voice itself would drop the point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine->readingOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.reading));
    }
}

TEST_F(SpeechTest, NothingIsLeftThatTheVoiceWouldSpellAsALetter)
{
    // Kanji the dictionary does not know, name variants, symbols and marks.
    const char* texts[] = {"髙田橋",   "𠮷野家前", "〜駅前〜",  "①番のりば",
                           "﨑山通り", "♪※★",      "ABC病院前", "バスABC"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString reading = engine->readingOf(QString::fromUtf8(text));
        EXPECT_FALSE(hasIdeograph(reading)) << reading.toStdString();
        const QString phonemes = engine->phonemesOf(reading);
        // espeak-ng names a character it cannot read in English ("Chinese letter").
        EXPECT_FALSE(phonemes.contains(QLatin1String("l'et@"))) << phonemes.toStdString();
    }
    EXPECT_EQ(engine->readingOf(QString::fromUtf8("髙田橋")), engine->readingOf(QString::fromUtf8("高田橋")));
}

TEST_F(SpeechTest, EveryAnnouncementOfTheSampleRouteIsReadAsJapanese)
{
    QFile file(QStringLiteral(YORNE_SOURCE_DIR "/samples/12tp.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const TapeCsvParse parsed = scanTapeCsv(file.readAll());
    ASSERT_FALSE(parsed.entries.isEmpty());
    for (const TapeEntry& e : parsed.entries) {
        const QString reading = engine->readingOf(e.Text);
        SCOPED_TRACE(e.Text.toStdString() + " -> " + reading.toStdString());
        EXPECT_FALSE(hasIdeograph(reading));
        const QString phonemes = engine->phonemesOf(reading);
        EXPECT_FALSE(phonemes.contains(QLatin1String("(en)")))
            << phonemes.toStdString(); // no switch to English
    }
}

TEST_F(SpeechTest, AnAnnouncementIsHeardThroughTheMixerToItsEnd)
{
    ASSERT_EQ(engine->speak(QString::fromUtf8("次は、中央駅東口です。")), 0);
    EXPECT_TRUE(engine->isSpeaking());
    EXPECT_EQ(engine->stateValue(), 0); // speaking is not the state that stops it
    const int64_t heard = playOut();

    const double seconds = double(heard) / kMixRate;
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 4.0);
    EXPECT_GT(rms(sink.samples(), 0, heard), 0.01);
    EXPECT_GT(lastAudibleFrame(sink.samples()), heard / 2);
    EXPECT_FALSE(engine->isSpeaking());
    // Only the speech channel was used: the player's channels stay closed.
    EXPECT_EQ(mixer.openChannels(), QStringList{SpeechBuiltIn::channelName()});
}

TEST_F(SpeechTest, StopAndANewSpeakCutOffWhatCameBefore)
{
    const QString longText =
        QString::fromUtf8("本日もご乗車ありがとうございます。この バスは 中央駅行きです。");
    const QString shortText = QString::fromUtf8("駅前です。");

    // Stopped before the synthesis came back: nothing is ever heard.
    engine->speak(longText);
    EXPECT_EQ(engine->stop(), 0);
    EXPECT_FALSE(engine->isSpeaking());
    engine->waitUntilSynthesised();
    EXPECT_EQ(mixer.state(SpeechBuiltIn::channelName()), Mixer::State::Closed);

    // Stopped while heard: the channel closes at once.
    engine->speak(longText);
    engine->waitUntilSynthesised();
    pause.elapsedMs += 200;
    sink.pump();
    ASSERT_EQ(mixer.state(SpeechBuiltIn::channelName()), Mixer::State::Playing);
    engine->stop();
    EXPECT_EQ(mixer.state(SpeechBuiltIn::channelName()), Mixer::State::Closed);
    EXPECT_EQ(engine->stop(), 0); // harmless when silent

    // Two speaks in a row: only the second one is put on the channel.
    const QString channel = SpeechBuiltIn::channelName();
    auto lengthOf = [&](const QString& text) {
        engine->speak(text);
        engine->waitUntilSynthesised();
        return mixer.remainingFrames(channel);
    };
    // (The voice varies its length a little from one synthesis to the next,
    // by up to about 40 ms right after an interrupted one; the long text
    // left on the channel would more than double it.)
    const int64_t shortFrames = lengthOf(shortText);
    ASSERT_GT(lengthOf(longText), shortFrames * 2);
    engine->speak(longText);
    EXPECT_NEAR(lengthOf(shortText), shortFrames, shortFrames / 10);
}

// The announcements with the built-in voice: the state read after speak
// must not cut the entry off.
TEST_F(SpeechTest, AnAnnouncementStepIsSpokenToItsEndByTheBuiltInVoice)
{
    engine.reset(); // the step's own engine plays alone
    KeepingFactory factory(mixer, dir.filePath("tape.ini"));
    TapeOnFactory announcements(mixer, sink, pause, factory);
    mdlM_Tape& tape = announcements.tape;
    QGroupBox* group = announcements.group;
    ASSERT_TRUE(tape.TapeUsable());
    EXPECT_EQ(group->title(), QStringLiteral("音合使用可"));
    ASSERT_TRUE(
        writeBytes(dir.filePath("12tp.csv"), cp932::encode(QString::fromUtf8("次は、駅前です。,1,0\r\n"))));
    tape.LoadTape(dir.path() + QLatin1Char('/'), QStringLiteral("12"));
    ASSERT_EQ(tape.GetTapeCount(), 1);

    tape.TapeNext();
    ASSERT_NE(factory.made, nullptr);
    const int64_t heard = playOut(*factory.made);
    EXPECT_GT(double(heard) / kMixRate, 0.5);
    EXPECT_GT(rms(sink.samples(), 0, heard), 0.01);
}

// A long announcement is synthesised a few seconds ahead of what is heard,
// never whole, and a stop drops it at once.
TEST_F(SpeechTest, ALongAnnouncementIsSynthesisedOnlyAFewSecondsAhead)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QString::fromUtf8("次は、中央駅東口です。お降りの方は、お知らせください。");
    const QString channel = SpeechBuiltIn::channelName();
    ASSERT_EQ(engine->speak(text), 0);
    engine->waitUntilSynthesised();
    const int64_t ahead = 7 * kMixRate;
    EXPECT_GT(mixer.bufferedFrames(channel), kMixRate);
    EXPECT_LE(mixer.bufferedFrames(channel), ahead);

    // While it is heard, the voice keeps up and stays as far ahead.
    for (int i = 0; i < 100; ++i) {
        pause.elapsedMs += 100;
        sink.pump();
        engine->waitUntilSynthesised();
        ASSERT_LE(mixer.bufferedFrames(channel), ahead) << i;
    }
    EXPECT_TRUE(engine->isSpeaking());
    EXPECT_GT(rms(sink.samples(), 0, sink.frames()), 0.01);

    engine->stop();
    EXPECT_EQ(mixer.state(channel), Mixer::State::Closed);
    EXPECT_FALSE(engine->isSpeaking());
    // The next announcement is heard at once, alone.
    sink.clear();
    engine->speak(QString::fromUtf8("駅前です。"));
    const int64_t heard = playOut();
    EXPECT_GT(heard, kMixRate / 4);
    EXPECT_LT(heard, 3 * kMixRate);
}

namespace {

// The silences longer than minMs between the first and the last sound of
// the recorded frames, in milliseconds.
std::vector<int> pausesHeard(const std::vector<int16_t>& samples, int minMs = 120, int level = 64)
{
    const int64_t frames = static_cast<int64_t>(samples.size()) / kMixChannels;
    auto silent = [&](int64_t f) {
        for (int c = 0; c < kMixChannels; ++c)
            if (std::abs(samples[f * kMixChannels + c]) > level) return false;
        return true;
    };
    std::vector<int> pauses;
    int64_t f = 0;
    while (f < frames && silent(f))
        ++f;
    while (f < frames) {
        int64_t run = f;
        while (run < frames && silent(run))
            ++run;
        if (run == frames) break; // the silence after the last sound
        const int ms = static_cast<int>((run - f) * 1000 / kMixRate);
        if (ms >= minMs) pauses.push_back(ms);
        f = run + 1;
    }
    return pauses;
}

} // namespace

TEST_F(SpeechTest, ThePausesHeardAfterTheMarksAndBetweenLinesAreTheSettings)
{
    // Two sentences on one line, a third on the next: 、 。 、 and a line end.
    const QString text =
        u("次は、市役所前です。お降りの方は、お知らせください。\nご乗車ありがとうございます。");
    const struct {
        const char* name;
        SpeechPauses pauses;
    } cases[] = {
        {"the defaults", SpeechPauses{}},
        {"longer and shorter", {150, 1200, 2000}},
        {"none: the voice's own pauses are gone too", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechVoiceSettings settings;
        settings.pauses = c.pauses;
        sink.clear();
        ASSERT_EQ(engine->speakWith(text, settings), 0);
        // Heard no faster than it is synthesised: a gap of the stream would
        // be heard as a pause.
        for (int64_t heard = 0; heard < 60 * kMixRate; heard = sink.frames()) {
            engine->waitUntilSynthesised();
            if (mixer.state(SpeechBuiltIn::channelName()) != Mixer::State::Playing) break;
            pause.elapsedMs += 100;
            sink.pump();
        }
        std::vector<int> expected;
        for (int ms : {c.pauses.commaMs, c.pauses.sentenceMs, c.pauses.commaMs, c.pauses.lineMs})
            if (ms > 0) expected.push_back(ms);
        const std::vector<int> heard = pausesHeard(sink.samples());
        ASSERT_EQ(heard.size(), expected.size()) << ::testing::PrintToString(heard);
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_NEAR(heard[i], expected[i], 40)
                << "pause " << i << ": " << ::testing::PrintToString(heard);
    }
}

// A line in English is said by the English voice: as long as that voice
// takes for it, far shorter than the Japanese voice spelling its letters.
TEST_F(SpeechTest, AnEnglishLineIsSpokenByTheEnglishVoice)
{
    const QString line = QStringLiteral("The next stop is Chuo Station.");
    ASSERT_EQ(engine->speak(line), 0);
    playOut();
    const double heard = double(lastAudibleFrame(sink.samples())) / kMixRate;

    // The voices on their own, once the engine is done with espeak-ng.
    std::unique_ptr<EspeakVoice> voice = EspeakVoice::open();
    ASSERT_TRUE(voice);
    auto spanOf = [&](const QString& text, const QString& name) {
        SpeechVoiceSettings settings;
        settings.voice = name;
        int64_t frames = 0, first = -1, last = -1;
        voice->synthesise(text, settings, [&](const int16_t* p, int64_t n) {
            for (int64_t i = 0; i < n; ++i)
                if (std::abs(p[i]) > 64) {
                    if (first < 0) first = frames + i;
                    last = frames + i;
                }
            frames += n;
            return true;
        });
        return voice->currentVoice() == name ? double(last - first) / voice->sampleRate() : -1.0;
    };
    const double english = spanOf(line, QString::fromLatin1(kEnglishVoice));
    if (english < 0) GTEST_SKIP() << "espeak-ng's English voice is missing";
    const double japanese = spanOf(engine->readingOf(line), QStringLiteral("ja"));
    std::printf("english line: heard %.2f s, English voice %.2f s, Japanese voice %.2f s\n", heard, english,
                japanese);
    EXPECT_NEAR(heard, english, english / 4);
    EXPECT_GT(japanese, english * 1.5);
}
