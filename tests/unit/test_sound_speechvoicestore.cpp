// The built-in voice's adjustments and their own settings file, without
// any voice: what is kept, what is read back, and what happens to a file
// that cannot be read.

#include "sound/SpeechVoiceSettings.h"
#include "sound/SpeechVoiceStore.h"
#include "tests/support/SoundFixtures.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

// Saves and loads the voice's four adjustments through real files in a temporary folder, with no
// speech engine. A store is bound to one file: load() reads it without writing, falling back to
// defaults, and save() makes the folders it needs and first sets aside a file that could not be
// read. Results are mostly read back through a second store, so they come from the disk and not
// from the first one's memory. The range rules are tested apart, as they need no file.
class SpeechVoiceStoreTest : public ::testing::Test {
protected:
    QByteArray contents(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty, so a missing backup fails the comparison
        // with the non-empty bytes expected.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SpeechVoiceStoreTest, WithoutAFileTheDefaultsAreRead)
{
    SpeechVoiceStore store(dir.filePath("speech.ini"));
    // The values are voice, rate, pitch and volume, in that order.
    EXPECT_EQ(store.load(), (SpeechVoiceSettings{QStringLiteral("ja"), 175, 50, 100}));
    EXPECT_FALSE(QFile::exists(dir.filePath("speech.ini"))); // reading writes nothing
}

TEST_F(SpeechVoiceStoreTest, WhatIsSavedIsReadBackByTheNextStore)
{
    const QString file = dir.filePath("sub/folder/speech.ini"); // the folders are made
    const SpeechVoiceSettings chosen{QStringLiteral("ja+f2"), 220, 70, 120};
    ASSERT_TRUE(SpeechVoiceStore(file).save(chosen));
    EXPECT_EQ(SpeechVoiceStore(file).load(), chosen);

    // Read with QSettings directly, because a store that wrote and read the same wrong key would
    // still agree with itself. Files already on users' disks depend on these names.
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_EQ(ini.value("voice/name").toString(), QStringLiteral("ja+f2"));
    EXPECT_EQ(ini.value("voice/rate").toInt(), 220);
    EXPECT_EQ(ini.value("voice/pitch").toInt(), 70);
    EXPECT_EQ(ini.value("voice/volume").toInt(), 120);
}

TEST_F(SpeechVoiceStoreTest, WhatTheFileLacksTakesItsDefault)
{
    const QString file = dir.filePath("speech.ini");
    ASSERT_TRUE(writeBytes(file, "[voice]\nrate=300\n"));
    // Each value falls back by itself: the rate of 300 is kept while the other three take their
    // defaults.
    EXPECT_EQ(SpeechVoiceStore(file).load(), (SpeechVoiceSettings{QStringLiteral("ja"), 300, 50, 100}));
}

TEST_F(SpeechVoiceStoreTest, AnUnreadableFileIsKeptBesideOnceBeforeItIsReplaced)
{
    const QString file = dir.filePath("broken.ini");
    // An unclosed section, an unclosed quote and control bytes. There is no zero byte among them,
    // so the QByteArray holds the whole literal.
    const QByteArray garbage("[voice\nrate=\"unterminated\n\x01\x02");
    ASSERT_TRUE(writeBytes(file, garbage));
    SpeechVoiceStore store(file);
    EXPECT_EQ(store.load(), SpeechVoiceSettings{});
    EXPECT_EQ(contents(file), garbage); // untouched until a save

    const SpeechVoiceSettings first{QStringLiteral("ja"), 200, 40, 90};
    ASSERT_TRUE(store.save(first));
    EXPECT_EQ(contents(file + ".bak"), garbage);
    EXPECT_EQ(SpeechVoiceStore(file).load(), first);

    // The backup is the user's file, not the one we wrote after it.
    ASSERT_TRUE(store.save(SpeechVoiceSettings{}));
    // A second backup would have put the values of the first save here, and the user's text would
    // be lost.
    EXPECT_EQ(contents(file + ".bak"), garbage);
}

TEST_F(SpeechVoiceStoreTest, ASaveWhereNoFolderCanBeMadeFails)
{
    // A plain file stands where the folder would have to be, which stops even a user whom
    // permissions would not.
    ASSERT_TRUE(writeBytes(dir.filePath("plain"), "x"));
    EXPECT_FALSE(SpeechVoiceStore(dir.filePath("plain/speech.ini")).save(SpeechVoiceSettings{}));
}

TEST_F(SpeechVoiceStoreTest, TheEmptyNameMeansTheUsersOwnFile)
{
    EXPECT_TRUE(SpeechVoiceStore::defaultFile().endsWith(QStringLiteral("/speech.ini")));
    // Only the names are compared; nothing is loaded or saved, so the real settings of whoever
    // runs the tests are left alone.
    EXPECT_EQ(SpeechVoiceStore().file(), SpeechVoiceStore::defaultFile());
    EXPECT_EQ(SpeechVoiceStore(dir.filePath("a.ini")).file(), dir.filePath("a.ini"));
}

TEST(SpeechVoiceSettingsTest, EveryValueIsBroughtWithinItsRange)
{
    const QStringList known{QStringLiteral("ja"), QStringLiteral("ja+m1"), QStringLiteral("ja+f2")};
    struct Case {
        const char* name;
        SpeechVoiceSettings in, out;
    };
    // Rate runs from 80 to 450, pitch from 0 to 99 and volume from 0 to 200, with the ends
    // included. The cases just outside show where the limits lie: a rate of 79 becomes 80 and a
    // pitch of 100 becomes 99. A voice not in the known list becomes "ja" as a whole, and the
    // numbers beside it are left as they were.
    const Case cases[] = {
        {"within range", {"ja+f2", 220, 70, 120}, {"ja+f2", 220, 70, 120}},
        {"the edges", {"ja+m1", 80, 0, 0}, {"ja+m1", 80, 0, 0}},
        {"the other edges", {"ja", 450, 99, 200}, {"ja", 450, 99, 200}},
        {"too high", {"ja", 5000, 100, 999}, {"ja", 450, 99, 200}},
        {"too low", {"ja", 79, -3, -1}, {"ja", 80, 0, 0}},
        {"an unknown voice", {"xx+nothing", 175, 50, 100}, {"ja", 175, 50, 100}},
        {"a voice espeak-ng has but we do not offer", {"en", 175, 50, 100}, {"ja", 175, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.in.clamped(known), c.out);
    }
}
