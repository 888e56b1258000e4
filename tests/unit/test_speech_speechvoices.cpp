// The voices offered for the announcements: espeak-ng's variants that suit
// a Japanese voice, by name, and a voice kept in speech.ini by an earlier
// version.

#include "speech/EspeakVoice.h"
#include "speech/SpeechVoiceSettings.h"
#include "speech/SpeechVoiceStore.h"
#include "tests/support/SoundFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

// The folder is laid out the way japaneseVoices() is expected to find it, one file per variant
// under voices/!v, and the whole list is compared, so a voice too many or out of place fails as
// well.
TEST(SpeechVoicesTest, TheVariantsThatSuitJapaneseAreOfferedByNameInOrder)
{
    QTemporaryDir dir;
    const QString variants = dir.filePath("voices/!v");
    ASSERT_TRUE(QDir().mkpath(variants));
    // robosoft and Andy are there to be left out: neither has an entry in the expected list. The
    // names are also written in another order than the one expected back.
    for (const char* name : {"f2", "m1", "robosoft", "announcer", "m8", "Andy"})
        ASSERT_TRUE(writeBytes(variants + "/" + name, "language variant\n"));
    ASSERT_TRUE(QDir().mkpath(variants + "/klatt")); // a folder is no variant

    // The plain voice leads, then male, female and the announcer. This is not alphabetical, as
    // "announcer" would then come before "f2" and "m1".
    const QList<SpeechVoice> expected{{"ja", u("標準 (ja)")},
                                      {"ja+m1", u("男声 1 (male1)")},
                                      {"ja+m8", u("男声 8・低め (male8)")},
                                      {"ja+f2", u("女声 2 (female2)")},
                                      {"ja+announcer", u("構内放送風 (announcer)")}};
    EXPECT_EQ(japaneseVoices(dir.path()), expected);
    // Without a variants folder, or without any path, the plain voice is still offered, so the
    // list is not empty.
    EXPECT_EQ(japaneseVoices(dir.filePath("nothing")), QList<SpeechVoice>{expected[0]});
    EXPECT_EQ(japaneseVoices(QString()), QList<SpeechVoice>{expected[0]});
}

TEST(SpeechVoicesTest, AVoiceKeptByAnEarlierVersionIsStillTheVoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("voices/!v")));
    // clamped() turns a voice that is not in the known list into "ja", so m8 and f5 must exist
    // here for the cases below to keep theirs.
    for (const char* name : {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "f1", "f2", "f3", "f4", "f5"})
        ASSERT_TRUE(writeBytes(dir.filePath("voices/!v/") + name, "language variant\n"));
    QStringList known;
    for (const SpeechVoice& v : japaneseVoices(dir.path()))
        known.append(v.name);

    struct Case {
        const char* file;
        const char* voice;
    };
    const Case cases[] = {
        {"[voice]\nname=ja+m8\nrate=200\n", "ja+m8"},
        {"[voice]\nname=ja+f5\n", "ja+f5"},
        {"[voice]\nrate=200\npitch=40\n", "ja"}, // no voice: the one it always spoke with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = dir.filePath("speech.ini");
        ASSERT_TRUE(writeBytes(file, c.file));
        EXPECT_EQ(SpeechVoiceStore(file).load().clamped(known).voice, QString::fromLatin1(c.voice));
    }
}

TEST(SpeechVoicesTest, EveryOfferedVoiceOfTheInstalledDataSpeaks)
{
    auto voice = EspeakVoice::open();
    if (!voice) GTEST_SKIP() << "espeak-ng's Japanese voice is missing";
    QStringList names;
    for (const SpeechVoice& v : voice->voices())
        names.append(v.name);
    // espeak-ng-data holds the male and female variants.
    EXPECT_TRUE(names.contains("ja+m1"));
    EXPECT_TRUE(names.contains("ja+f1"));
    for (const SpeechVoice& v : voice->voices()) {
        SCOPED_TRACE(v.name.toStdString());
        SpeechVoiceSettings s;
        s.voice = v.name;
        int64_t frames = 0;
        int peak = 0;
        // Length and peak are gathered over all calls of the callback, so the checks do not depend
        // on how the sound is cut into pieces.
        EXPECT_TRUE(voice->synthesise(u("エキマエデス。"), s, [&](const int16_t* p, int64_t n) {
            frames += n;
            for (int64_t i = 0; i < n; ++i)
                peak = std::max(peak, std::abs(int(p[i])));
            return true;
        }));
        // At least a quarter of a second of sound: at 22050 Hz, say, the division gives 5512 and
        // 5513 frames would pass. The peak then rules out a voice that yields only silence.
        EXPECT_GT(frames, voice->sampleRate() / 4);
        EXPECT_GT(peak, 500);
    }
}
