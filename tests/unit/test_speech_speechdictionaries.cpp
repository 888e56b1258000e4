// The dictionaries of the voice as files change under it: the user's and
// the route's, which wins, and what a broken or vanished file leaves.

#include "speech/SpeechDictionaries.h"
#include "tests/unit/file_faults.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace yorne;
using yorne::test::writeFile;

namespace {

// Checks how user, route and built-in readings merge into one table, and how that table follows
// files on disk. Each test writes or removes files in a temporary directory, calls refresh() to
// bring the table up to date, then compares text passed through the reading rules. The result of
// refresh() tells whether anything changed, so setting another route file shows in the table after
// the next refresh.
class SpeechDictionariesTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    std::string prepared(const char* text) const
    {
        // Words without an entry stay as written, which is how the tests see that a reading is
        // gone.
        return applyReadingRules(QString::fromUtf8(text), dictionaries.table()).toStdString();
    }
    // Moves the modification time, as an edit a second later would.
    void touchLater(const QString& file, int seconds)
    {
        QFile f(file);
        // ReadWrite keeps the contents, and setFileTime needs the file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(seconds),
                                  QFileDevice::FileModificationTime));
    }

    QTemporaryDir dir;
    // Declared after dir, whose path its initializer uses.
    SpeechDictionaries dictionaries{dir.filePath(QStringLiteral("yomi.txt"))};
};

} // namespace

TEST_F(SpeechDictionariesTest, TheRouteWinsOverTheUserWhoWinsOverTheBuiltInWords)
{
    writeFile(path("yomi.txt"), "駅前\tえきさき\n池ノ上\tいけのうえ\n");
    writeFile(path("route.txt"), "池ノ上\tいけのかみ\n");
    dictionaries.setRouteFile(path("route.txt"));
    EXPECT_TRUE(dictionaries.refresh());
    // 駅前 comes from the user, 池ノ上 from the route over the user's いけのうえ, and 車庫 from the built-in
    // words.
    EXPECT_EQ(prepared("駅前、池ノ上、車庫"), "エキサキ、イケノカミ、シャコ");
}

TEST_F(SpeechDictionariesTest, AChangedFileIsReadAgainAndAnUnchangedOneIsNot)
{
    EXPECT_FALSE(dictionaries.refresh()); // no files: the built-in words alone
    EXPECT_EQ(prepared("鶴舞"), "鶴舞");

    writeFile(path("yomi.txt"), "鶴舞\tつるまい\n");
    EXPECT_TRUE(dictionaries.refresh());
    EXPECT_EQ(prepared("鶴舞"), "ツルマイ");
    EXPECT_FALSE(dictionaries.refresh());

    // Same size, later time.
    writeFile(path("yomi.txt"), "鶴舞\tつるまえ\n");
    // Both readings take the same number of bytes, so the size can't reveal the edit; the time
    // must differ clearly.
    touchLater(path("yomi.txt"), 5);
    EXPECT_TRUE(dictionaries.refresh());
    EXPECT_EQ(prepared("鶴舞"), "ツルマエ");

    ASSERT_TRUE(QFile::remove(path("yomi.txt")));
    EXPECT_TRUE(dictionaries.refresh());
    EXPECT_EQ(prepared("鶴舞"), "鶴舞");
}

TEST_F(SpeechDictionariesTest, ABrokenFileGivesItsGoodLinesAndAnUnreadableOneNothing)
{
    writeFile(path("yomi.txt"), "鶴舞\n新田\tにった\n髙田橋\ttakata\n");
    dictionaries.refresh();
    EXPECT_EQ(prepared("鶴舞、新田、高田橋"), "鶴舞、ニッタ、高田橋");
    ASSERT_EQ(readOrEmpty(dictionaries.user()).problems.size(), 2);
    EXPECT_EQ(readOrEmpty(dictionaries.user()).problems[0].line, 1);
    EXPECT_EQ(readOrEmpty(dictionaries.user()).problems[1].line, 3);

    // Opening a pipe nobody writes to would normally block, so refresh() must also return here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    dictionaries.setRouteFile(path("pipe"));
    dictionaries.refresh();
    EXPECT_FALSE(dictionaries.route().message().isEmpty());
    EXPECT_EQ(prepared("新田の方"), "ニッタのカタ"); // the rest still reads
}

TEST_F(SpeechDictionariesTest, AnotherRouteTakesItsOwnReadingsAndDropsThePrevious)
{
    writeFile(path("a.txt"), "本町\tほんちょう\n");
    writeFile(path("b.txt"), "東町\tあずまちょう\n");
    dictionaries.setRouteFile(path("a.txt"));
    dictionaries.refresh();
    EXPECT_EQ(prepared("本町"), "ホンチョウ");
    dictionaries.setRouteFile(path("b.txt"));
    EXPECT_TRUE(dictionaries.refresh());
    // 本町 is left unread because the entries of a.txt went with it.
    EXPECT_EQ(prepared("本町、東町"), "本町、アズマチョウ");
    dictionaries.setRouteFile(path("missing.txt"));
    EXPECT_TRUE(dictionaries.refresh());
    EXPECT_EQ(prepared("東町"), "東町");
}
