// The built-in voice with its reading dictionaries: edits are heard at the
// next announcement, the route's readings come from beside its
// announcement file, and a broken dictionary never silences the voice.

#include "audio/AudioSink.h"
#include "audio/mdlSndAPI.h"
#include "board/mdlM_Tape.h"
#include "core/Cp932.h"
#include "speech/SpeechBuiltIn.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/speech_fixture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

// Each test gets its own temporary folder, with the engine's settings in speech.ini there, so
// dictionaries written by one test never reach another. Members are destroyed in reverse order:
// the engine goes first, while the sink, mixer and folder still exist.
class SpeechReadingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = SpeechBuiltIn::create(mixer, {dir.filePath("speech.ini"), {}});
        // A skip in SetUp keeps the test body from running, so the tests use engine without
        // checking it.
        if (!engine) GTEST_SKIP() << "MeCab with a UTF-8 dictionary or espeak-ng's Japanese voice is missing";
    }
    std::string reading(const char* text) { return engine->readingOf(QString::fromUtf8(text)).toStdString(); }

    QTemporaryDir dir;
    FakePause pause;
    Mixer mixer;
    // The sink takes its time from pause.elapsedMs, so sound moves on only when a test adds
    // milliseconds and pumps.
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    std::unique_ptr<SpeechBuiltIn> engine;
};

} // namespace

TEST_F(SpeechReadingsTest, TheUsersDictionaryBesideTheSettingsIsReadAgainWhenItChanges)
{
    EXPECT_EQ(engine->userReadingDictionary(), dir.filePath("yomi.txt"));
    EXPECT_EQ(reading("次は、髙田橋です。お降りの方はお知らせください。"),
              "ツギワ、タカタバシデス。オオリノカタワオシラセクダサイ。"); // 橋 as in names
    // The file appears while the engine is already running; the next reading must use it without a
    // restart.
    ASSERT_TRUE(writeBytes(dir.filePath("yomi.txt"), "髙田橋\tたかだばし\n"));
    EXPECT_EQ(reading("次は、髙田橋です。"), "ツギワ、タカダバシデス。");
    ASSERT_TRUE(writeBytes(dir.filePath("yomi.txt"), "髙田橋\tたかばし\n"));
    EXPECT_EQ(reading("次は、髙田橋です。"), "ツギワ、タカバシデス。");
}

TEST_F(SpeechReadingsTest, ABrokenDictionaryNeverSilencesTheVoice)
{
    // Three lines: one without a tab, one of bytes that are not UTF-8, and one good entry. The
    // good one must still count although it comes last.
    ASSERT_TRUE(writeBytes(dir.filePath("yomi.txt"), "池ノ上\n\xff\xfe\t\xff\n新田\tしんた\n"));
    EXPECT_EQ(reading("新田"), "シンタ");
    ASSERT_EQ(engine->speak(QString::fromUtf8("次は、新田です。")), 0);
    engine->waitUntilSynthesised();
    int64_t heard = 0;
    // Runs in steps of 100 ms until the channel stops playing; the 30 second cap keeps a channel
    // that never ends from hanging the test.
    while (mixer.state(SpeechBuiltIn::channelName()) == Mixer::State::Playing && heard < 30 * kMixRate) {
        pause.elapsedMs += 100;
        sink.pump();
        heard = sink.frames();
    }
    EXPECT_EQ(engine->stateValue(), 0);
    EXPECT_GT(double(heard) / kMixRate, 0.5);
    EXPECT_GT(rms(sink.samples(), 0, heard), 0.01);
}

TEST_F(SpeechReadingsTest, TheRoutesReadingsComeFromBesideItsAnnouncementFile)
{
    // The fixture's engine is dropped first because the factory makes another on the same mixer
    // and settings file.
    engine.reset();
    ASSERT_TRUE(QDir(dir.path()).mkpath("route"));
    // 新田 stands in both dictionaries: しんでん here, しんた in the route's. The reading シンタ below shows
    // that the route's entry wins, while 髙田橋, found only here, still applies.
    ASSERT_TRUE(writeBytes(dir.filePath("yomi.txt"), "髙田橋\tたかたばし\n新田\tしんでん\n"));
    ASSERT_TRUE(writeBytes(dir.filePath("route/yomi.txt"), "新田\tしんた\n"));
    ASSERT_TRUE(writeBytes(dir.filePath("route/12tp.csv"),
                           cp932::encode(QString::fromUtf8("次は、新田です。,1,0\r\n"))));
    KeepingFactory factory(mixer, dir.filePath("speech.ini"));
    TapeOnFactory announcements(mixer, sink, pause, factory);
    mdlM_Tape& tape = announcements.tape;
    ASSERT_NE(factory.made, nullptr);
    tape.LoadTape(dir.filePath("route") + QLatin1Char('/'), QStringLiteral("12"));
    EXPECT_EQ(factory.made->routeReadingDictionary(), dir.filePath("route/yomi.txt"));
    EXPECT_EQ(factory.made->readingOf(QString::fromUtf8("髙田橋、新田")).toStdString(), "タカタバシ、シンタ");
}
