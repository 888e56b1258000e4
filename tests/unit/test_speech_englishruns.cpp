// English in an announcement: which parts of a line go to the English voice,
// and that they reach it as written, in order with the Japanese parts, with
// the pauses of their marks.

#include "readings/SpeechTextRules.h"
#include "speech/EspeakVoice.h"
#include "speech/SpeechChunks.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The runs as "J:text" / "E:text", joined by "|".
QString describe(const QList<SpeechRun>& runs)
{
    QStringList parts;
    for (const SpeechRun& r : runs)
        parts << (r.english ? QStringLiteral("E:") : QStringLiteral("J:")) + r.text;
    return parts.join(QLatin1Char('|'));
}

constexpr int kRate = 22050;

// A voice that says each clause as 100 ms of sound, noting what it was
// handed and by which voice.
struct Recorder {
    QStringList said;
    SpeechSynthFn voice(const QString& name)
    {
        return
            [this, name](const QString& clause, const std::function<bool(const int16_t*, int64_t)>& write) {
                said << name + QLatin1Char(':') + clause;
                const std::vector<int16_t> sound(kRate / 10, 1000); // 100 ms
                return write(sound.data(), static_cast<int64_t>(sound.size()));
            };
    }
};

} // namespace

TEST(EnglishRuns, TwoLatinWordsOrAWholeLatinLineGoToTheEnglishVoice)
{
    const struct {
        const char* line;
        const char* runs;
    } cases[] = {
        {"The next stop is Chuo Station.", "E:The next stop is Chuo Station."},
        {"Thank you!", "E:Thank you!"},
        {"Station", "E:Station"}, // a whole line, if only one word
        // A lone Latin word among Japanese stays with the Japanese reading.
        {"JRの駅", "J:JRの駅"},
        {"IC カードをご利用ください", "J:IC カードをご利用ください"},
        {"Wi-Fiが使えます", "J:Wi-Fiが使えます"},
        {"A1系統", "J:A1系統"},
        {"次は A1 です", "J:次は A1 です"},
        {"100円です", "J:100円です"},
        {"次は 3 4 番です", "J:次は 3 4 番です"}, // numbers are no words
        // Two words and more, inside Japanese, are English.
        {"次は中央駅です。The next stop is Chuo Station.",
         "J:次は中央駅です。|E:The next stop is Chuo Station."},
        {"次は Chuo Station です。", "J:次は|E: Chuo Station |J:です。"},
        {"Next, 中央駅 please", "J:Next, 中央駅 please"},
        {"Hbf-Mitte Nord行き", "E:Hbf-Mitte Nord|J:行き"},
        {"It's 中央", "J:It's 中央"},
        {"Let's go 中央", "E:Let's go |J:中央"},
        // Full-width letters are not Latin letters here.
        {"Ｎｅｘｔ ｓｔｏｐ", "J:Ｎｅｘｔ ｓｔｏｐ"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(speechRuns(u(c.line))).toStdString(), c.runs) << c.line;
}

TEST(EnglishRuns, EnglishRunsAreSpokenAsWrittenInOrderWithTheirPauses)
{
    Recorder voice;
    QStringList read;
    SpeechPauses pauses;
    pauses.commaMs = 200;
    pauses.sentenceMs = 500;
    pauses.lineMs = 900;
    PcmStream stream(10 * kMixRate, PcmStream::Underrun::PlaySilence, 0);
    const bool ok = speakInChunks(
        u("次は、中央駅です。The next stop is Chuo Station. Thank you, 3.5 km.\nStation"), kRate,
        [&](const QString& piece) {
            read << piece;
            return piece; // the reading need not be katakana for the voice that notes it
        },
        voice.voice(QStringLiteral("ja")), stream, {}, {}, pauses, voice.voice(QStringLiteral("en")));
    stream.finish();
    EXPECT_TRUE(ok);
    // Only the Japanese run is read.
    EXPECT_EQ(read, QStringList{u("次は、中央駅です。")});
    EXPECT_EQ(voice.said,
              (QStringList{u("ja:次は、"), u("ja:中央駅です。"), u("en:The next stop is Chuo Station."),
                           u("en: Thank you,"), u("en: 3.5 km."), u("en:Station")}));
    // Six clauses of 100 ms, and the pauses between: 、 。 . , and the line.
    const int64_t expectedMs = 6 * 100 + 200 + 500 + 500 + 200 + 900;
    EXPECT_NEAR(stream.bufferedFrames(), expectedMs * kMixRate / 1000, kMixRate / 100);
}

TEST(EnglishRuns, WithoutAnEnglishVoiceEveryRunIsRead)
{
    Recorder voice;
    QStringList read;
    PcmStream stream(10 * kMixRate, PcmStream::Underrun::PlaySilence, 0);
    EXPECT_TRUE(speakInChunks(u("次は Chuo Station です"), kRate,
                              [&](const QString& piece) {
                                  read << piece;
                                  return piece;
                              },
                              voice.voice(QStringLiteral("ja")), stream, {}));
    EXPECT_EQ(read, QStringList{u("次は Chuo Station です")});
    EXPECT_EQ(voice.said, QStringList{u("ja:次は Chuo Station です")});
}

// espeak-ng itself: each piece is synthesised by the voice it belongs to.
TEST(EnglishRuns, TheRealEngineSpeaksEachRunInItsOwnVoice)
{
    std::unique_ptr<EspeakVoice> voice = EspeakVoice::open();
    if (!voice) GTEST_SKIP() << "espeak-ng's Japanese voice is missing";
    SpeechVoiceSettings english;
    english.voice = QString::fromLatin1(kEnglishVoice);
    voice->synthesise(QStringLiteral("Hello."), english, [](const int16_t*, int64_t) { return true; });
    if (voice->currentVoice() != english.voice) GTEST_SKIP() << "espeak-ng's English voice is missing";

    QStringList spokenBy;
    auto synth = [&](const SpeechVoiceSettings& settings) -> SpeechSynthFn {
        return
            [&, settings](const QString& clause, const std::function<bool(const int16_t*, int64_t)>& write) {
                const bool ok = voice->synthesise(clause, settings, write);
                spokenBy << voice->currentVoice() + QLatin1Char(':') + clause;
                return ok;
            };
    };
    PcmStream stream(30 * kMixRate, PcmStream::Underrun::PlaySilence, 0);
    EXPECT_TRUE(speakInChunks(
        u("ツギワ、チューオーエキデス。The next stop is Chuo Station."), voice->sampleRate(),
        [](const QString& piece) { return piece; }, synth({}), stream, {}, {}, {}, synth(english)));
    stream.finish();
    EXPECT_EQ(spokenBy, (QStringList{u("ja:ツギワ、"), u("ja:チューオーエキデス。"),
                                     u("en:The next stop is Chuo Station.")}));
    EXPECT_GT(stream.bufferedFrames(), kMixRate); // well over a second of speech

    // The English voice says English words, where the Japanese one spells them.
    EXPECT_NE(voice->phonemesOf(QStringLiteral("station"), english.voice),
              voice->phonemesOf(QStringLiteral("station"), QStringLiteral("ja")));
}
