// The built-in voice's settings: kept in its own file (an unreadable one
// kept beside, a pipe never waited for), its dialog, its factory and the
// MeCab dictionary it reads with.

#include "audio/Mixer.h"
#include "speech/SpeechBuiltIn.h"
#include "speech/SpeechSettingsDialog.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/builtin_voice_fixture.h"
#include "tests/unit/mecab_dictionaries_fixture.h"
#include "tests/unit/speech_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace yorne;
using namespace yorne::test;

// Compares how long the same sentence plays before and after the change, then reloads the saved
// file in a second engine.
TEST_F(SpeechTest, AdjustmentsChangeTheVoiceAndAreKeptInTheEnginesOwnFile)
{
    const QString text = QString::fromUtf8("次は、中央駅東口です。");
    engine->speak(text);
    const int64_t normal = playOut();

    SpeechVoiceSettings fast = engine->settings();
    fast.rate = 350;
    fast.volume = 50;
    // A name taken from the engine's own list is one it accepts, so it must come back unchanged
    // after saving.
    fast.voice = engine->voices().back().name;
    engine->setSettings(fast);
    // Drops the first playback, so that the second length is counted from zero.
    sink.clear();
    engine->speak(text);
    const int64_t quick = playOut();
    // The faster voice must save at least a quarter of the time: if the normal reading took 2 s,
    // this one has to stay under 1.5 s. The wide margin allows for small differences between
    // syntheses.
    EXPECT_LT(quick, normal * 3 / 4);

    ASSERT_TRUE(engine->saveSettings());
    EXPECT_TRUE(QFile::exists(dir.filePath("speech.ini")));
    auto again = SpeechBuiltIn::create(mixer, {dir.filePath("speech.ini"), {}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->settings(), fast);

    // Values out of range or an unknown voice are brought back in.
    SpeechVoiceSettings wild{QStringLiteral("xx+nothing"), 5000, -3, 999};
    engine->setSettings(wild);
    // The fields are voice, rate, pitch and volume: the unknown voice becomes ja, 5000 drops to
    // kMaxRate, -3 rises to 0 and 999 drops to kMaxVolume.
    EXPECT_EQ(engine->settings(), (SpeechVoiceSettings{QStringLiteral("ja"), SpeechVoiceSettings::kMaxRate, 0,
                                                       SpeechVoiceSettings::kMaxVolume}));
}

TEST_F(SpeechTest, AnUnreadableStoreIsKeptBesideBeforeItIsReplaced)
{
    const QString file = dir.filePath("broken.ini");
    // Broken in several ways at once: a section header without its bracket, a quote left open and
    // control bytes. The engine must still start, with default settings.
    const QByteArray garbage("[voice\nrate=\"unterminated\n\x01\x02");
    ASSERT_TRUE(writeBytes(file, garbage));
    auto e = SpeechBuiltIn::create(mixer, {file, {}});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->settings(), SpeechVoiceSettings{});
    ASSERT_TRUE(e->saveSettings());
    QFile backup(file + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    // The backup has to match byte for byte, so whatever the user had in the file can still be
    // recovered by hand.
    EXPECT_EQ(backup.readAll(), garbage);
}

// Opening a pipe for reading normally blocks until someone opens it for writing, so the engine is
// created on another thread and the test watches it from here.
TEST_F(SpeechTest, ANamedPipeForTheStoreIsNotWaitedForAndNeverReplaced)
{
    const QString pipe = dir.filePath("pipe.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto starting = std::async(std::launch::async, [&] { return SpeechBuiltIn::create(mixer, {pipe, {}}); });
    while (starting.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the voice's start waits on the pipe";
        // Opening both ends without blocking lets a stuck reader go on. Without this a failure
        // would hang the whole run, since the future has to finish before the test can end. It
        // sits in a loop because the start could block more than once.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK); // releases it
        if (fd >= 0) ::close(fd);
    }
    std::unique_ptr<SpeechBuiltIn> e = starting.get();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->settings(), SpeechVoiceSettings{});
    EXPECT_FALSE(e->saveSettings());
    struct stat st {};
    // lstat looks at the path itself without following links, so a regular file or link put in the
    // pipe's place would show.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(SpeechTest, NoEngineWithoutADictionary)
{
    // The folder given is the only one tried: a dictionary installed elsewhere on the machine must
    // not be picked up instead.
    EXPECT_EQ(SpeechBuiltIn::create(mixer, {dir.filePath("s.ini"), {dir.filePath("no-dictionary")}}),
              nullptr);
    // An EUC-JP dictionary would read garbage: it is refused as well.
    if (QFile::exists("/var/lib/mecab/dic/ipadic/sys.dic")) {
        EXPECT_EQ(SpeechBuiltIn::create(mixer, {dir.filePath("s.ini"), {"/var/lib/mecab/dic/ipadic"}}),
                  nullptr);
    }
}

// Runs the dialog twice, first cancelled and then confirmed. The inner block destroys the first
// dialog before the settings are compared.
TEST_F(SpeechTest, TheSettingsDialogKeepsItsChoiceOnlyOnOk)
{
    QWidget owner;
    const SpeechVoiceSettings before = engine->settings();
    {
        SpeechSettingsDialog dialog(*engine, &owner, QStringLiteral("音声の調節"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("音声の調節"));
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_EQ(dialog.chosen(), before);
        ASSERT_GE(controls(dialog).voiceList()->count(), 2);
        EXPECT_EQ(controls(dialog).voiceList()->itemData(0).toString(), QStringLiteral("ja"));
        controls(dialog).rateSlider()->setValue(300);
        // The sample plays through the same engine the announcements use, which is why isSpeaking
        // can show it start and stop.
        QTest::mouseClick(controls(dialog).sampleButton(), Qt::LeftButton);
        EXPECT_TRUE(engine->isSpeaking());
        QTest::mouseClick(controls(dialog).cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(engine->isSpeaking()); // the sample ends with the dialog
    }
    EXPECT_EQ(engine->settings(), before);
    // Cancel must not write the file either; it does not exist yet because nothing has saved
    // settings in this test.
    EXPECT_FALSE(QFile::exists(dir.filePath("speech.ini")));

    SpeechSettingsDialog dialog(*engine, &owner, QStringLiteral("音声の調節"));
    controls(dialog).voiceList()->setCurrentIndex(2);
    controls(dialog).rateSlider()->setValue(220);
    controls(dialog).pitchSlider()->setValue(70);
    controls(dialog).volumeSlider()->setValue(120);
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    // The expected voice is the item's data, which holds the engine's name for it, not the text
    // shown in the list.
    const SpeechVoiceSettings chosen{controls(dialog).voiceList()->itemData(2).toString(), 220, 70, 120};
    EXPECT_EQ(engine->settings(), chosen);
    // Reads the file directly rather than asking the engine, which proves that OK also saved the
    // choice; the test never calls saveSettings itself.
    QSettings store(dir.filePath("speech.ini"), QSettings::IniFormat);
    EXPECT_EQ(store.value("voice/name").toString(), chosen.voice);
    EXPECT_EQ(store.value("voice/rate").toInt(), 220);
}

TEST_F(SpeechTest, TheFactoryMakesTheBuiltInVoice)
{
    auto factory = makeBuiltInSpeechFactory(mixer, dir.filePath("factory.ini"));
    std::unique_ptr<SpeechEngine> made = factory->create();
    ASSERT_TRUE(made);
    // The factory returns the general engine type, so the cast checks that the built-in voice is
    // behind it.
    auto* builtIn = dynamic_cast<SpeechBuiltIn*>(made.get());
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->settingsFile(), dir.filePath("factory.ini"));
}

TEST_F(SpeechTest, TheEnginesDialogIsModalOwnedAndCaptioned)
{
    QWidget owner;
    QString title;
    QWidget* parent = nullptr;
    bool modal = false;
    // settingsDialog returns only when the dialog closes, so the checks are queued beforehand and
    // run inside the dialog's own event loop. They copy what they need, and reject then closes the
    // dialog and lets the call return.
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        parent = shown->parentWidget();
        modal = shown->isModal();
        static_cast<QDialog*>(shown)->reject();
    });
    // The result is 0 even though the dialog was rejected: cancelling is not an error.
    EXPECT_EQ(engine->settingsDialog(&owner, QStringLiteral("音声の調節")), 0);
    EXPECT_EQ(title, QStringLiteral("音声の調節"));
    EXPECT_EQ(parent, &owner);
    EXPECT_TRUE(modal);
}

// MeCab reads with the dictionary the settings choose, from the next
// announcement, and from the start of an engine made on the same file; a
// chosen folder without a dictionary leaves the automatic order reading.
TEST(SpeechDictionaryTest, TheReaderUsesTheChosenDictionaryAndFallsBackWithoutIt)
{
    const QString ipadic = test::mecabDictionaryDir(test::kMeCabDictionaries[0]);
    if (ipadic.isEmpty()) GTEST_SKIP() << "the UTF-8 IPA dictionary is not installed";
    QTemporaryDir dir;
    // A second folder of the same dictionary: links to its files, only read.
    const QString copy = dir.filePath("chosen-dic");
    ASSERT_TRUE(QDir().mkpath(copy));
    // With the same contents under another path, readings stay the same and only dictionaryInUse
    // tells which folder was chosen.
    for (const QFileInfo& f : QDir(ipadic).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::link(f.absoluteFilePath(), copy + "/" + f.fileName()));
    const QString empty = dir.filePath("no-dic");
    ASSERT_TRUE(QDir().mkpath(empty));

    Mixer mixer;
    const QString ini = dir.filePath("speech.ini");
    // The list holds the folders for the automatic order, here just one, so any other folder in
    // use must come from the settings.
    auto engine = SpeechBuiltIn::create(mixer, {ini, {ipadic}});
    if (!engine) GTEST_SKIP() << "espeak-ng's Japanese voice is missing";
    EXPECT_EQ(engine->dictionaryInUse(), ipadic);

    SpeechVoiceSettings s = engine->settings();
    s.dictionary = copy;
    engine->setSettings(s);
    EXPECT_EQ(engine->dictionaryInUse(), copy);
    EXPECT_EQ(engine->readingOf(QStringLiteral("次は中央駅です")),
              QStringLiteral("ツギワチューオーエキデス"));
    ASSERT_TRUE(engine->saveSettings());
    engine.reset();

    // The list still names only ipadic, so finding the copy in use shows that the choice was read
    // back from the file.
    engine = SpeechBuiltIn::create(mixer, {ini, {ipadic}});
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->dictionaryInUse(), copy);
    // A sample heard with another choice reads with it too.
    s.dictionary.clear();
    // An empty choice means the automatic order. It is passed for this one announcement, without
    // setSettings, and the wait is needed because the synthesis runs in the background.
    engine->speakWith(QStringLiteral("次は中央駅です"), s);
    engine->waitUntilSynthesised();
    EXPECT_EQ(engine->dictionaryInUse(), ipadic);

    // This folder exists but holds no dictionary. The engine must go back to ipadic and keep
    // producing readings rather than fall silent.
    s.dictionary = empty;
    engine->setSettings(s);
    EXPECT_EQ(engine->dictionaryInUse(), ipadic);
    EXPECT_FALSE(engine->readingOf(QStringLiteral("中央駅")).isEmpty());
}
