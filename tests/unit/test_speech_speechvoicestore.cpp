// The built-in voice's adjustments and their own settings file, without
// any voice: what is kept, what is read back, and what happens to a file
// that cannot be read.

#include "speech/SpeechVoiceSettings.h"
#include "speech/SpeechVoiceStore.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace yorne;
using namespace yorne::test;
using yorne::test::BoundSocket;

namespace {

// Gives each test a temporary folder of its own, removed with the fixture, so files left by one
// test are not met by another.
class SpeechVoiceStoreTest : public ::testing::Test {
protected:
    // A file that cannot be opened reads as empty, just like an empty file. Comparing with text
    // that is not empty therefore also shows that the file exists.
    QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SpeechVoiceStoreTest, WithoutAFileTheDefaultsAreRead)
{
    SpeechVoiceStore store(dir.filePath("speech.ini"));
    // A pace and pauses like a recorded bus announcement, the pitch of the voice.
    EXPECT_EQ(store.load(), (SpeechVoiceSettings{QStringLiteral("ja"), 150, 50, 100, {300, 700, 1000}}));
    EXPECT_FALSE(QFile::exists(dir.filePath("speech.ini"))); // reading writes nothing
}

TEST_F(SpeechVoiceStoreTest, WhatIsSavedIsReadBackByTheNextStore)
{
    const QString file = dir.filePath("sub/folder/speech.ini"); // the folders are made
    const SpeechVoiceSettings chosen{QStringLiteral("ja+f2"), 220, 70, 120, {250, 900, 1500}};
    ASSERT_TRUE(SpeechVoiceStore(file).save(chosen));
    // A new store does the reading, so the values must come from the file and not from anything
    // the saving store still holds.
    EXPECT_EQ(SpeechVoiceStore(file).load(), chosen);

    // Reading through QSettings pins the section and key names. A store that wrote and read the
    // same wrong key would still pass the round trip above.
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_EQ(ini.value("voice/name").toString(), QStringLiteral("ja+f2"));
    EXPECT_EQ(ini.value("voice/rate").toInt(), 220);
    EXPECT_EQ(ini.value("voice/pitch").toInt(), 70);
    EXPECT_EQ(ini.value("voice/volume").toInt(), 120);
    EXPECT_EQ(ini.value("voice/commaPause").toInt(), 250);
    EXPECT_EQ(ini.value("voice/sentencePause").toInt(), 900);
    EXPECT_EQ(ini.value("voice/linePause").toInt(), 1500);
}

TEST_F(SpeechVoiceStoreTest, WhatTheFileLacksTakesItsDefault)
{
    const QString file = dir.filePath("speech.ini");
    // Only the rate is in the file. The pauses left out of the expected value stand for the
    // defaults of SpeechVoiceSettings, as the voice, pitch and volume do for theirs.
    ASSERT_TRUE(writeBytes(file, "[voice]\nrate=300\n"));
    EXPECT_EQ(SpeechVoiceStore(file).load(), (SpeechVoiceSettings{QStringLiteral("ja"), 300, 50, 100}));
    ASSERT_TRUE(writeBytes(file, "[voice]\nlinePause=2000\n"));
    EXPECT_EQ(SpeechVoiceStore(file).load(),
              (SpeechVoiceSettings{QStringLiteral("ja"), 150, 50, 100, {300, 700, 2000}}));
}

TEST_F(SpeechVoiceStoreTest, AnUnreadableFileIsKeptBesideOnceBeforeItIsReplaced)
{
    const QString file = dir.filePath("broken.ini");
    // The section has no closing bracket, the quote is never closed and control bytes follow.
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
    // By the second save the file held the values of the first. A backup made at every save would
    // now contain those and the user's bytes would be lost.
    EXPECT_EQ(contents(file + ".bak"), garbage);
}

TEST_F(SpeechVoiceStoreTest, ASaveWhereNoFolderCanBeMadeFails)
{
    // "plain" is a regular file, so no folder can be made under that name to hold speech.ini.
    ASSERT_TRUE(writeBytes(dir.filePath("plain"), "x"));
    EXPECT_FALSE(SpeechVoiceStore(dir.filePath("plain/speech.ini")).save(SpeechVoiceSettings{}));
}

TEST_F(SpeechVoiceStoreTest, TheEmptyNameMeansTheUsersOwnFile)
{
    // Only paths are compared. The store of the user's own file is neither loaded nor saved, so
    // running the tests leaves that file alone.
    EXPECT_TRUE(SpeechVoiceStore::defaultFile().endsWith(QStringLiteral("/speech.ini")));
    EXPECT_EQ(SpeechVoiceStore().file(), SpeechVoiceStore::defaultFile());
    EXPECT_EQ(SpeechVoiceStore(dir.filePath("a.ini")).file(), dir.filePath("a.ini"));
}

namespace {

// Runs a call of the store on a thread of its own: a store that waits in the
// open of a named pipe is released (the pipe opened at both ends for a
// moment) and fails the test instead of hanging it.
template <class F> auto withoutWaiting(F call, const QString& pipe) -> decltype(call())
{
    // The async policy is needed: a deferred call would not start under wait_for(), which would
    // never report it ready, and the loop would not end.
    auto running = std::async(std::launch::async, std::move(call));
    // Each round of twenty seconds records a failure and releases the pipe once. It repeats
    // because the call may open the pipe again and wait anew.
    while (running.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the store waits on " << pipe.toStdString();
        // On Linux a pipe opened for both reading and writing does not wait for a partner. It
        // serves as the missing end for a thread blocked in its own open, and closing it lets a
        // reader come to the end of the file.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return running.get();
}

} // namespace

// Two copies start from the same bytes, one saved by the store and one by QSettings, and must end
// up identical. The expected text is thus whatever the Qt in use writes, including how it orders
// sections and treats comments.
TEST_F(SpeechVoiceStoreTest, WhatIsSavedIsWhatQtsSettingsWouldWriteOtherKeysKept)
{
    const SpeechVoiceSettings chosen{QStringLiteral("ja+f2"), 220, 70, 120, {250, 900, 1500}};
    const struct {
        const char* name;
        QByteArray before; // the file before the save; empty: none
    } cases[] = {
        {"no file", {}},
        {"the file of an earlier save", "[voice]\nname=ja\npitch=50\nrate=175\nvolume=100\n"},
        {"other sections, keys and comments, CR LF",
         "; mine\r\n[zz]\r\nb=2\r\na = \"x, y\"\r\n\r\n[voice]\r\nrate=9\r\nextra=1\r\n[aa]\r\nk=v\r\n"},
        {"keys before any section", "top=1\n[voice]\nname=ja+m1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the number of the case, so the first uses
        // ours-0.ini and qts-0.ini and no case finds the files of another.
        const QString ours = dir.filePath(QStringLiteral("ours-%1.ini").arg(&c - cases));
        const QString qts = dir.filePath(QStringLiteral("qts-%1.ini").arg(&c - cases));
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(writeBytes(ours, c.before));
            ASSERT_TRUE(writeBytes(qts, c.before));
        }
        ASSERT_TRUE(SpeechVoiceStore(ours).save(chosen));
        {
            // QSettings writes its pending changes when it is destroyed. Without this inner block
            // the file could still hold the old text when the two are compared.
            QSettings ini(qts, QSettings::IniFormat);
            ini.setValue("voice/name", chosen.voice);
            ini.setValue("voice/rate", chosen.rate);
            ini.setValue("voice/pitch", chosen.pitch);
            ini.setValue("voice/volume", chosen.volume);
            ini.setValue("voice/commaPause", chosen.pauses.commaMs);
            ini.setValue("voice/sentencePause", chosen.pauses.sentenceMs);
            ini.setValue("voice/linePause", chosen.pauses.lineMs);
        }
        EXPECT_EQ(contents(ours).toStdString(), contents(qts).toStdString());
        // A file that can be parsed is merged, not set aside, so no backup appears. Only what
        // could not be read is kept beside.
        EXPECT_FALSE(QFile::exists(ours + ".bak"));
    }
}

TEST_F(SpeechVoiceStoreTest, WhatQtsSettingsReadIsRead)
{
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"CR LF and blanks", "[voice]\r\n  name  =  ja+f3  \r\nrate = 210\r\ncommaPause = 120\r\n"},
        {"quotes and escapes", "[voice]\nname=\"ja+\\x66\"\npitch=\"61\"\n"},
        {"comments and other sections", "# a\n; b\n[other]\nrate=1\n[voice]\nvolume=130\n"},
        {"not numbers and a list", "[voice]\nrate=fast\npitch=\nname=a,b\n"},
        {"keys without a section", "rate=300\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("read-%1.ini").arg(&c - cases));
        ASSERT_TRUE(writeBytes(file, c.text));
        QSettings ini(file, QSettings::IniFormat);
        // Were the text an error to QSettings, the values taken from it below would be no measure
        // for the store.
        ASSERT_EQ(ini.status(), QSettings::NoError);
        const SpeechVoiceSettings d;
        // The default counts only when the key is absent. In the case "rate=fast" the key is there
        // but is no number, so toInt() gives 0 and 0 is expected, not 150. Likewise "a,b" is read
        // as a list of two, whose toString() is empty. So load() hands values on as read, and
        // bringing them within range is left to clamped().
        const SpeechVoiceSettings expected{ini.value("voice/name", d.voice).toString(),
                                           ini.value("voice/rate", d.rate).toInt(),
                                           ini.value("voice/pitch", d.pitch).toInt(),
                                           ini.value("voice/volume", d.volume).toInt(),
                                           {ini.value("voice/commaPause", d.pauses.commaMs).toInt(),
                                            ini.value("voice/sentencePause", d.pauses.sentenceMs).toInt(),
                                            ini.value("voice/linePause", d.pauses.lineMs).toInt()}};
        EXPECT_EQ(SpeechVoiceStore(file).load(), expected);
    }
}

TEST_F(SpeechVoiceStoreTest, WhatIsNotARegularFileIsNeitherWaitedForNorReplaced)
{
    // Nobody holds the other end of this pipe, so a plain blocking open for reading or writing
    // would wait without end.
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("to-fifo.ini")));
    const BoundSocket socket(dir.filePath("socket.ini"));
    ASSERT_TRUE(socket.bound());
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // Each link names the other, so following them never arrives at a file. The first may be made
    // while its target does not exist yet, as a symbolic link needs no target.
    ASSERT_TRUE(QFile::link(dir.filePath("loop-a.ini"), dir.filePath("loop-b.ini")));
    ASSERT_TRUE(QFile::link(dir.filePath("loop-b.ini"), dir.filePath("loop-a.ini")));
    const struct {
        const char* file;
        FileKind kind;
        bool link;
    } cases[] = {
        {"fifo.ini", FileKind::Fifo, false},      {"to-fifo.ini", FileKind::Fifo, true},
        {"socket.ini", FileKind::Socket, false},  {"folder.ini", FileKind::Directory, false},
        {"loop-a.ini", FileKind::LinkLoop, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = dir.filePath(c.file);
        SpeechVoiceStore store(file);
        // The pipe is handed over in every case, though only the cases that lead to it can block.
        // For the socket, the folder and the loop it is just the release that would not help.
        EXPECT_EQ(withoutWaiting([&] { return store.load(); }, fifo), SpeechVoiceSettings{});
        EXPECT_FALSE(withoutWaiting([&] { return store.save({QStringLiteral("ja"), 200, 40, 90}); }, fifo));
        // The case of to-fifo.ini expects the kind Fifo although the path is a link, so the kind
        // is that of what the link leads to. Whether the link itself survived has to be asked
        // separately.
        EXPECT_EQ(fileKind(file), c.kind);
        EXPECT_EQ(QFileInfo(file).isSymLink(), c.link);
        EXPECT_FALSE(QFile::exists(file + ".bak"));
    }
}

TEST_F(SpeechVoiceStoreTest, ALinkToARegularFileKeepsItsLinkAndHasItsTargetReplaced)
{
    const QString target = dir.filePath("real.ini");
    const QString link = dir.filePath("speech.ini");
    ASSERT_TRUE(writeBytes(target, "[voice]\nrate=300\n"));
    ASSERT_TRUE(QFile::link(target, link));
    SpeechVoiceStore store(link);
    EXPECT_EQ(store.load().rate, 300);
    const SpeechVoiceSettings chosen{QStringLiteral("ja+m1"), 120, 30, 80};
    ASSERT_TRUE(store.save(chosen));
    // Renaming a new file over the path would replace the link and leave real.ini with its old
    // rate of 300. The check of the target below would notice that too.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(SpeechVoiceStore(target).load(), chosen);
}

TEST_F(SpeechVoiceStoreTest, AFileTooLongToReadIsKeptBesideWhole)
{
    const QString file = dir.filePath("speech.ini");
    // The text is valid INI, one setting and a long comment, so only its size can make it
    // unreadable. The 17 bytes in front put the file 17 bytes over the limit.
    QByteArray big = "[voice]\nrate=300\n";
    big += QByteArray(SpeechVoiceStore::kMaxFileBytes, ';');
    ASSERT_TRUE(writeBytes(file, big));
    SpeechVoiceStore store(file);
    // The rate of 300 at the very start is not taken: a file over the limit is not read in part.
    EXPECT_EQ(store.load(), SpeechVoiceSettings{});
    ASSERT_TRUE(store.save(SpeechVoiceSettings{}));
    // The backup must be the whole file, longer than what the store is willing to read, and not a
    // copy cut at the limit.
    EXPECT_EQ(contents(file + ".bak"), big);
    // Nothing of the old text is carried over. The keys stand in alphabetical order, and there is
    // no dictionary key because the default is the automatic choice.
    EXPECT_EQ(contents(file), "[voice]\ncommaPause=300\nlinePause=1000\nname=ja\npitch=50\nrate=150\n"
                              "sentencePause=700\nvolume=100\n");
}

TEST(SpeechVoiceSettingsTest, EveryValueIsBroughtWithinItsRange)
{
    const QStringList known{QStringLiteral("ja"), QStringLiteral("ja+m1"), QStringLiteral("ja+f2")};
    struct Case {
        const char* name;
        SpeechVoiceSettings in, out;
    };
    // Values outside a range go to its nearer end, 79 to 80 and 5000 to 450, while an unknown
    // voice becomes "ja". Cases without pauses also check that the default pauses come through
    // unchanged.
    const Case cases[] = {
        {"within range", {"ja+f2", 220, 70, 120}, {"ja+f2", 220, 70, 120}},
        {"the edges", {"ja+m1", 80, 0, 0}, {"ja+m1", 80, 0, 0}},
        {"the other edges", {"ja", 450, 99, 200}, {"ja", 450, 99, 200}},
        {"too high", {"ja", 5000, 100, 999}, {"ja", 450, 99, 200}},
        {"too low", {"ja", 79, -3, -1}, {"ja", 80, 0, 0}},
        {"pauses within range", {"ja", 175, 50, 100, {0, 1500, 3000}}, {"ja", 175, 50, 100, {0, 1500, 3000}}},
        {"pauses out of range",
         {"ja", 175, 50, 100, {-1, 3001, 99999}},
         {"ja", 175, 50, 100, {0, 3000, 3000}}},
        {"an unknown voice", {"xx+nothing", 175, 50, 100}, {"ja", 175, 50, 100}},
        {"a voice espeak-ng has but we do not offer", {"en", 175, 50, 100}, {"ja", 175, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.in.clamped(known), c.out);
    }
}

TEST_F(SpeechVoiceStoreTest, TheChosenDictionaryIsKeptUnderItsOwnKeyAndAutomaticIsItsAbsence)
{
    const QString file = dir.filePath("speech.ini");
    ASSERT_TRUE(writeBytes(file, "[other]\nkept=1\n\n[voice]\nrate=200\n"));
    SpeechVoiceSettings chosen = SpeechVoiceStore(file).load();
    EXPECT_TRUE(chosen.dictionary.isEmpty()); // a file of an earlier version: automatic
    // A folder whose name needs the INI text's quoting and escapes.
    for (const QString& folder :
         {QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"), QStringLiteral("/home/運転士/辞書, 予備=2 ")}) {
        // Unquoted, the comma in the second name would make the value a list and the blank at its
        // end would be dropped. The load and QSettings must both give the name back exactly.
        chosen.dictionary = folder;
        ASSERT_TRUE(SpeechVoiceStore(file).save(chosen));
        EXPECT_EQ(SpeechVoiceStore(file).load(), chosen);
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("voice/dictionary").toString(), folder);
    }
    // The file still has the key of the last folder saved. Saving must remove it, since leaving it
    // alone would bring that folder back at the next load.
    chosen.dictionary.clear();
    ASSERT_TRUE(SpeechVoiceStore(file).save(chosen));
    const QByteArray text = readFile(file);
    EXPECT_FALSE(text.contains("dictionary")) << text.toStdString();
    EXPECT_TRUE(text.contains("kept=1")) << text.toStdString();
    EXPECT_EQ(SpeechVoiceStore(file).load(), chosen);
}

TEST(SpeechDictionaryChoiceTest, TheInstalledFoldersAreOfferedOnceInOrderAndTheChosenIsTriedFirst)
{
    QTemporaryDir dir;
    // A folder counts as a dictionary when it holds a sys.dic, whose content does not matter here.
    auto dictionary = [&](const QString& name) {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        writeBytes(folder + "/sys.dic", "x");
        return folder;
    };
    const QString naist = dictionary("naist-jdic");
    const QString ipa = dictionary("ipadic-utf8");
    const QString own = dictionary("my-dic");
    const QString empty = dir.filePath("unidic"); // no sys.dic
    QDir().mkpath(empty);
    // A second path to the same folder, which must not be offered again.
    const QString link = dir.filePath("debian");
    ASSERT_TRUE(QFile::link(ipa, link));

    // Of six folders three remain: unidic has no sys.dic, debian leads to ipadic-utf8, which is
    // already listed, and the last does not exist. The order is that of the list passed in, not of
    // the names.
    const QList<SpeechDictionaryChoice> choices =
        installedDictionaryChoices({ipa, naist, empty, link, own, dir.filePath("missing")});
    ASSERT_EQ(choices.size(), 3);
    // Two kinds of folder are shown under a title of their own, any other under the folder's name,
    // as my-dic is. The path stands behind each.
    EXPECT_EQ(choices[0], (SpeechDictionaryChoice{ipa, QStringLiteral("IPA 辞書（%1）").arg(ipa)}));
    EXPECT_EQ(choices[1], (SpeechDictionaryChoice{naist, QStringLiteral("NAIST 辞書（%1）").arg(naist)}));
    EXPECT_EQ(choices[2], (SpeechDictionaryChoice{own, QStringLiteral("my-dic（%1）").arg(own)}));

    const QStringList automatic{ipa, naist};
    EXPECT_EQ(dictionaryDirsFor(QString(), automatic), automatic);
    // The chosen folder moves to the front and is not repeated, so {ipa, naist} becomes {naist,
    // ipa}. One outside the automatic list is put before it, and the rest stay as fallbacks in
    // their order.
    EXPECT_EQ(dictionaryDirsFor(naist, automatic), (QStringList{naist, ipa}));
    EXPECT_EQ(dictionaryDirsFor(own, automatic), (QStringList{own, ipa, naist}));
}
