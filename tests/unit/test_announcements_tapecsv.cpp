/*
 * Checks how announcement files in code page 932 become lists of text, link and flag. A table of
 * small files is encoded and given to both readers: scanTapeCsv counts every line and keeps the
 * entries before the first bad one, while parseTapeCsv returns the complete list or an error
 * numbered by line. Separate tests cover bytes that form no character, the sample route file, and
 * the size limit that scanTapeFile applies before it hands back a scan.
 */
#include "announcements/TapeCsv.h"
#include "core/Cp932.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

// A character that code page 932 lacks fails the test with the offending text, but the bytes are
// still returned and the test runs on.
QByteArray sjis(const char* utf8)
{
    bool ok = false;
    const QByteArray bytes = cp932::encode(QString::fromUtf8(utf8), &ok);
    EXPECT_TRUE(ok) << utf8;
    return bytes;
}

TapeEntry entry(const char* text, int16_t link, int16_t flag)
{
    return TapeEntry{QString::fromUtf8(text), link, flag};
}

// For a bad file, entries holds just the lines before the first bad one, whereas lineCount still
// covers the lines after it: "above_range" has 3 lines, 1 entry and ok false.
struct Case {
    const char* name;
    const char* file; // UTF-8 here, code page 932 in the file
    int32_t lineCount;
    QList<TapeEntry> entries;
    bool ok;
};

// googletest finds this by argument type and shows the case's name in place of a dump of its
// bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class TapeCsvCases : public ::testing::TestWithParam<Case> {};

TEST_P(TapeCsvCases, ReadsEveryLineOrStopsAtTheFirstBadOne)
{
    const Case& c = GetParam();
    const QByteArray file = sjis(c.file);
    const TapeCsvParse parsed = scanTapeCsv(file);
    EXPECT_EQ(parsed.lineCount, c.lineCount);
    EXPECT_EQ(parsed.entries, c.entries);
    // Whole or not at all, the failure naming the line the board stops on.
    const Result<QList<TapeEntry>> whole = parseTapeCsv(file);
    EXPECT_EQ(whole.ok(), c.ok);
    // On failure the good entries give the line number: "above_range" keeps one entry, so the
    // error must be 2. An empty file has no lines yet also fails, with number 1.
    if (whole)
        EXPECT_EQ(*whole, c.entries);
    else
        EXPECT_EQ(whole.number(), c.entries.size() + 1);
}

// The names become part of the test names, so each must be unique and use only letters, digits and
// underscores. Among the rules pinned here: CR LF, LF and a lone CR each end one line, the last
// line needs no ending, and blanks are dropped around numbers and before an opening quote but kept
// in unquoted text.
INSTANTIATE_TEST_SUITE_P(
    Files, TapeCsvCases,
    ::testing::Values(Case{"crlf",
                           "次は、駅前です。,1,1\r\n中央駅東口,0,2\r\n",
                           2,
                           {entry("次は、駅前です。", 1, 1), entry("中央駅東口", 0, 2)},
                           true},
                      Case{"lf_and_last_line_without_end",
                           "本町,1,3\n県庁前,0,0",
                           2,
                           {entry("本町", 1, 3), entry("県庁前", 0, 0)},
                           true},
                      Case{"lone_cr", "a,1,1\rb,2,2\r", 2, {entry("a", 1, 1), entry("b", 2, 2)}, true},
                      Case{"quoted_comma",
                           "\"市役所前, 県庁前方面\",1,3\r\n",
                           1,
                           {entry("市役所前, 県庁前方面", 1, 3)},
                           true},
                      Case{"doubled_quote",
                           "\"彼は\"\"はい\"\"と\",0,0\r\n\"\"\"\",0,0",
                           2,
                           {entry("彼は\"はい\"と", 0, 0), entry("\"", 0, 0)},
                           true},
                      Case{"blanks_around_numbers_and_before_a_quote",
                           " \"髙田橋\" , 1 , +2 \r\n",
                           1,
                           {entry("髙田橋", 1, 2)},
                           true},
                      Case{"unquoted_text_kept_as_written", " 東山 ,1,1", 1, {entry(" 東山 ", 1, 1)}, true},
                      Case{"quoted_numbers", "a,\"1\",\" 3\"", 1, {entry("a", 1, 3)}, true},
                      Case{"code_page_932_characters",
                           "①番のりば～ｶﾀｶﾅ㈱,0,0\r\n",
                           1,
                           {entry("①番のりば～ｶﾀｶﾅ㈱", 0, 0)},
                           true},
                      Case{"limits", "a,-32768,32767\r\n", 1, {entry("a", -32768, 32767)}, true},
                      Case{"above_range", "a,1,1\r\nb,32768,1\r\nc,1,1\r\n", 3, {entry("a", 1, 1)}, false},
                      Case{"below_range", "a,-32769,1\r\n", 1, {}, false},
                      Case{"not_a_number", "a,1,1\r\nb,x,1\r\n", 2, {entry("a", 1, 1)}, false},
                      Case{"decimal_point", "a,1.5,1\r\n", 1, {}, false},
                      Case{"empty_number", "a,,1\r\n", 1, {}, false},
                      Case{"missing_fields_at_the_end",
                           "a,1,1\r\nb,0,0\r\nc,1\r\n",
                           3,
                           {entry("a", 1, 1), entry("b", 0, 0)},
                           false},
                      Case{"text_only", "a", 1, {}, false},
                      Case{"unquoted_comma_in_text", "市役所前,県庁前,1,1\r\n", 1, {}, false},
                      Case{"trailing_comma", "a,1,1,\r\n", 1, {}, false},
                      Case{"unclosed_quote_ends_at_the_line_end", "\"a,1,1\r\nb,1,1\r\n", 2, {}, false},
                      Case{
                          "empty_line_in_the_middle", "a,1,1\r\n\r\nb,1,1\r\n", 3, {entry("a", 1, 1)}, false},
                      Case{"empty_file", "", 0, {}, false}, Case{"one_empty_line", "\r\n", 1, {}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TapeCsv, BytesWithoutACharacterDoNotStopTheReading)
{
    // A lead byte with nothing after it, and a byte no character starts with.
    const char bytes[] = "a\x82,1,1\r\n\xA0\xFD,2,2\r\n";
    // The array includes the terminating zero, which is no part of the file, hence the minus one.
    const QByteArray file(bytes, sizeof bytes - 1);
    const Result<QList<TapeEntry>> parsed = parseTapeCsv(file);
    ASSERT_TRUE(parsed) << parsed.message().toStdString();
    ASSERT_EQ(parsed->size(), 2);
    // Only the start of the text is checked, leaving open what stands in for the broken byte. The
    // comma after it must still separate the fields.
    EXPECT_TRUE((*parsed)[0].Text.startsWith(QLatin1Char('a')));
    EXPECT_EQ((*parsed)[1].Link, 2);
}

} // namespace

TEST(TapeCsv, TheSampleRouteFileReadsCompletely)
{
    QFile file(QStringLiteral(YORNE_SOURCE_DIR "/samples/12tp.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const TapeCsvParse parsed = scanTapeCsv(bytes);
    ASSERT_TRUE(parseTapeCsv(bytes));
    // A welcome, one "next stop" per stop after the first (linked to the
    // fare data), and a closing word.
    ASSERT_EQ(parsed.lineCount, 41);
    EXPECT_EQ(parsed.entries.front().Link, 0);
    EXPECT_EQ(parsed.entries.back().Link, 0);
    // The first and last entries are left out; with 41 entries this visits indexes 1 to 39.
    for (qsizetype i = 1; i + 1 < parsed.entries.size(); ++i) {
        EXPECT_EQ(parsed.entries[i].Link, 1) << i;
        EXPECT_TRUE(parsed.entries[i].Text.startsWith(QStringLiteral("次は、"))) << i;
    }
    EXPECT_EQ(parsed.entries[1].Text, QStringLiteral("次は、中央駅東口です。"));
}

TEST(TapeCsv, AFileOverFourMebibytesIsRefusedWhole)
{
    constexpr qsizetype kLimit = 4 * 1024 * 1024;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool read;
        int32_t lineCount;
    };
    QByteArray oneLine(kLimit, 'a');
    // Overwrites the last five bytes, so the length stays exactly at the limit: 4194304 bytes, of
    // which 4194299 are text.
    oneLine.replace(kLimit - 5, 5, ",1,2\n");
    // The limit itself is still accepted, and one byte more is refused even if it is just a line
    // end. The first case succeeds although its empty lines give no entries, because a scan
    // reports bad lines through its counts and not as an error.
    const Case cases[] = {
        {"line ends up to the limit", QByteArray(kLimit, '\n'), true, int32_t(kLimit)},
        {"line ends past the limit", QByteArray(kLimit + 1, '\n'), false, 0},
        {"one entry of the limit's length", oneLine, true, 1},
        {"the same and one more byte", oneLine + "\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<TapeCsvParse> parsed = scanTapeFile(c.bytes);
        ASSERT_EQ(parsed.ok(), c.read);
        // A refused file carries no scan to look into.
        if (!c.read) continue;
        EXPECT_EQ(parsed->lineCount, c.lineCount);
    }
}
