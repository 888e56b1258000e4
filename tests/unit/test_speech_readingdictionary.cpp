// The reading dictionary file: what a line means, which lines are refused
// and why, what is not read at all, and the file written back.

#include "readings/ReadingDictionary.h"
#include "speech/SpeechVoiceStore.h"
#include "tests/unit/file_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace yorne;
using yorne::test::BoundSocket;
using yorne::test::FullDisk;
using yorne::test::readFile;
using yorne::test::writeFile;

namespace {

ReadingEntry entry(const char* surface, const char* reading)
{
    return ReadingEntry{QString::fromUtf8(surface), QString::fromUtf8(reading)};
}

// One refused line as the parser should report it: its number in the file, counted from 1, and the
// exact text of the message.
struct Problem {
    int line;
    const char* message;
};

// The file is given as raw bytes, not as a QString, so that a case can hold a byte order mark,
// carriage returns or a byte that is not UTF-8.
struct ParseCase {
    const char* name;
    QByteArray file;
    QList<ReadingEntry> entries;
    std::vector<Problem> problems;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. A failing case is then shown by its name.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadingDictionaryParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ReadingDictionaryParse, KeepsTheGoodLinesAndNamesTheBadOnes)
{
    const ParseCase& c = GetParam();
    const ReadingDictionaryFile parsed = parseReadingDictionary(c.file);
    EXPECT_EQ(parsed.entries, c.entries);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // same number.
    ASSERT_EQ(parsed.problems.size(), qsizetype(c.problems.size()));
    for (size_t i = 0; i < c.problems.size(); ++i) {
        EXPECT_EQ(parsed.problems[qsizetype(i)].line, c.problems[i].line) << i;
        EXPECT_EQ(parsed.problems[qsizetype(i)].message.toStdString(), c.problems[i].message) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadingDictionaryParse,
    ::testing::Values(
        ParseCase{"tab_comma_comment_blank_lines",
                  "# 停留所の読み\n池ノ上\tいけのうえ\n\n髙田橋,タカタバシ\r\n  \t \r\n新田 \t ニッタ\r",
                  {entry("池ノ上", "いけのうえ"), entry("髙田橋", "タカタバシ"), entry("新田", "ニッタ")},
                  {}},
        ParseCase{"byte_order_mark_and_last_line_without_end",
                  "\xEF\xBB\xBF本町\tほんまち\n東山\tひがしやま",
                  {entry("本町", "ほんまち"), entry("東山", "ひがしやま")},
                  {}},
        ParseCase{"tab_before_comma_so_the_comma_is_part_of_the_surface",
                  "1,000円\tせんえん\n",
                  {entry("1,000円", "せんえん")},
                  {}},
        ParseCase{"long_vowel_and_both_kana",
                  "センター前\tせんたーまえ\n",
                  {entry("センター前", "せんたーまえ")},
                  {}},
        ParseCase{"bad_lines_are_numbered_and_skipped",
                  "池ノ上\n\tいけのうえ\n池ノ上\t\n本町\thonmachi\n本町\t本町\n本町\tほんまち\n",
                  {entry("本町", "ほんまち")},
                  {{1, "表記と読みの区切り（タブかコンマ）がありません。"},
                   {2, "表記が空です。"},
                   {3, "読みが空です。"},
                   {4, "読みはひらがなかカタカナで書いてください。"},
                   {5, "読みはひらがなかカタカナで書いてください。"}}},
        ParseCase{"surface_too_long",
                  QString(65, QChar(0x5C71)).toUtf8() + "\tやま\n" + QString(64, QChar(0x5C71)).toUtf8() +
                      "\tやま\n",
                  {ReadingEntry{QString(64, QChar(0x5C71)), QStringLiteral("やま")}},
                  {{1, "表記が長すぎます（64 文字まで）。"}}},
        ParseCase{"broken_utf8_spoils_only_its_line",
                  "本\xff町\tほんまち\n東山\tひがしやま\n",
                  {entry("東山", "ひがしやま")},
                  {{1, "UTF-8 として読めない文字があります。"}}},
        ParseCase{"reading_starting_with_long_vowel",
                  "駅\tーえき\n",
                  {},
                  {{1, "読みを「ー」で始めることはできません。"}}},
        ParseCase{"empty_file", "", {}, {}}));

class ReadingDictionaryFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder and no
    // yomi.txt from another test.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(ReadingDictionaryFileTest, AMissingFileIsAnEmptyDictionary)
{
    const Result<ReadingDictionaryFile> read = readReadingDictionary(path("yomi.txt"));
    EXPECT_TRUE(readOrEmpty(read).entries.isEmpty());
    EXPECT_TRUE(readOrEmpty(read).problems.isEmpty());
    EXPECT_TRUE(read.message().isEmpty());
    EXPECT_FALSE(QFile::exists(path("yomi.txt"))); // reading makes nothing
}

TEST_F(ReadingDictionaryFileTest, AFileIsReadWithItsProblems)
{
    // The second line has neither a tab nor a comma. A bad line is listed among the problems, but
    // the read itself still succeeds with an empty message.
    writeFile(path("yomi.txt"), "池ノ上\tいけのうえ\nだめな行\n");
    const Result<ReadingDictionaryFile> read = readReadingDictionary(path("yomi.txt"));
    EXPECT_EQ(readOrEmpty(read).entries, QList<ReadingEntry>{entry("池ノ上", "いけのうえ")});
    ASSERT_EQ(readOrEmpty(read).problems.size(), 1);
    EXPECT_EQ(readOrEmpty(read).problems[0].line, 2);
    EXPECT_TRUE(read.message().isEmpty());
}

TEST_F(ReadingDictionaryFileTest, WhatIsNotARegularFileOrTooLongIsRefusedWithoutWaiting)
{
    // Nothing opens the other end of this pipe, so a plain blocking open for reading would hang
    // the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    BoundSocket socket(path("sock"));
    ASSERT_TRUE(socket.bound());
    QByteArray big = "本町\tほんまち\n";
    // Newlines fill the file up to one byte over the limit. Blank lines give neither entries nor
    // problems, so limit.txt, one byte shorter and exactly at the limit, must still read as its
    // single entry.
    big += QByteArray(int(kMaxReadingDictionaryBytes) + 1 - int(big.size()), '\n');
    writeFile(path("big.txt"), big);
    writeFile(path("limit.txt"), big.chopped(1));

    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"pipe", "」は通常のファイルではなく名前付きパイプ（FIFO）のため、読みませんでした。"},
        {"folder", "」は通常のファイルではなくフォルダーのため、読みませんでした。"},
        {"sock", "」は通常のファイルではなく"},
        {"big.txt", "」は 1 MiB を超えるため、読みませんでした。"},
    };
    for (const auto& c : cases) {
        const Result<ReadingDictionaryFile> read = readReadingDictionary(path(c.name));
        EXPECT_TRUE(readOrEmpty(read).entries.isEmpty()) << c.name;
        // The message opens the bracket here and each expected text begins by closing it, so the
        // two checks leave room for what is named between them.
        EXPECT_TRUE(read.message().startsWith(QStringLiteral("読み辞書「"))) << c.name;
        EXPECT_TRUE(read.message().contains(QString::fromUtf8(c.error))) << read.message().toStdString();
    }
    const Result<ReadingDictionaryFile> limit = readReadingDictionary(path("limit.txt"));
    EXPECT_TRUE(limit.message().isEmpty());
    EXPECT_EQ(readOrEmpty(limit).entries, QList<ReadingEntry>{entry("本町", "ほんまち")});
}

TEST_F(ReadingDictionaryFileTest, WhatIsSavedIsReadBackInOrder)
{
    // The comma in 1,000円 survives the round trip only because the entry is written with a tab.
    const QList<ReadingEntry> entries{entry("池ノ上", "いけのうえ"), entry("1,000円", "せんえん"),
                                      entry("髙田橋", "タカタバシ")};
    // Neither sub nor dir exists yet; saving has to create both.
    const Result<> saved = saveReadingDictionary(path("sub/dir/yomi.txt"), entries);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.message().isEmpty());
    const QByteArray bytes = readFile(path("sub/dir/yomi.txt"));
    // The saved file begins with a comment line, which the reader must skip for the list of
    // problems to stay empty below.
    EXPECT_TRUE(bytes.startsWith("# "));
    EXPECT_TRUE(bytes.endsWith("池ノ上\tいけのうえ\n1,000円\tせんえん\n髙田橋\tタカタバシ\n"));
    const Result<ReadingDictionaryFile> read = readReadingDictionary(path("sub/dir/yomi.txt"));
    EXPECT_EQ(readOrEmpty(read).entries, entries);
    EXPECT_TRUE(readOrEmpty(read).problems.isEmpty());
}

TEST_F(ReadingDictionaryFileTest, AnEntryThatWouldNotReadBackIsNotSaved)
{
    writeFile(path("yomi.txt"), "本町\tほんまち\n");
    // Each of these would be lost or changed on reading: a leading # makes the line a comment, a
    // tab in the surface moves the split, and outer blanks are trimmed away.
    const struct {
        ReadingEntry entry;
        const char* problem;
    } cases[] = {
        {entry("#本町", "ほんまち"), "「#」で始まる表記は使えません（注釈の行になります）。"},
        {entry("本\t町", "ほんまち"), "表記にタブや改行は使えません。"},
        {entry(" 本町", "ほんまち"), "表記と読みの前後に空白は置けません。"},
        {entry("本町", "hon"), "読みはひらがなかカタカナで書いてください。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readingEntryProblem(c.entry), QString::fromUtf8(c.problem));
        // The good entry comes first, so this also shows that one bad entry refuses the whole save
        // and nothing is written in part.
        const Result<> saved =
            saveReadingDictionary(path("yomi.txt"), {entry("東山", "ひがしやま"), c.entry});
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.message().contains(QString::fromUtf8(c.problem))) << saved.message().toStdString();
        EXPECT_EQ(readFile(path("yomi.txt")), QByteArray("本町\tほんまち\n"));
    }
    EXPECT_TRUE(readingEntryProblem(entry("本町", "ホンマチ")).isEmpty());
}

TEST_F(ReadingDictionaryFileTest, AFailedSaveLeavesTheOldFile)
{
    // Saving onto a pipe must be refused with a message. This half needs no special rights and
    // runs before the skip below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    Result<> saved = saveReadingDictionary(path("pipe"), {entry("本町", "ほんまち")});
    EXPECT_FALSE(saved);
    EXPECT_TRUE(
        saved.message().contains(QStringLiteral("名前付きパイプ（FIFO）のため、保存しませんでした。")))
        << saved.message().toStdString();

    FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QString target = disk.path(QStringLiteral("yomi.txt"));
    // The old file has to be written before the disk is filled, while there is still room for it.
    writeFile(target, "本町\tほんまち\n");
    disk.fill();
    // Each entry takes 26 bytes as a line (9 for the surface, 15 for the reading, a tab and a
    // newline), so 2000 of them need about 52 kB.
    const QList<ReadingEntry> many(2000, entry("池ノ上", "いけのうえ"));
    saved = saveReadingDictionary(target, many);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message().endsWith(QStringLiteral("前の読み辞書はそのまま残っています。")))
        << saved.message().toStdString();
    EXPECT_EQ(readFile(target), QByteArray("本町\tほんまち\n"));
}

TEST(ReadingDictionaryPaths, TheFilesAreNamedYomiTxt)
{
    EXPECT_EQ(routeReadingDictionaryPath(QStringLiteral("/data/route1")),
              QStringLiteral("/data/route1/yomi.txt"));
    // The user's dictionary lies in the same folder as the voice settings' default file, so the
    // expected path is derived from that one and holds for any home folder.
    EXPECT_EQ(userReadingDictionaryPath(),
              QFileInfo(SpeechVoiceStore::defaultFile()).dir().filePath(QStringLiteral("yomi.txt")));
}

} // namespace
