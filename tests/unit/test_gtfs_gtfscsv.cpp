// The table files of a GTFS feed as the import reads them: header names in
// any order, a byte-order mark, quoted fields, CR LF, blank lines.

#include "gtfs/GtfsCsv.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<QString>>;

// The fields of columns a, b and c of every row, by header name.
Rows read(const QByteArray& bytes)
{
    yorne::GtfsTable table;
    QString error;
    EXPECT_TRUE(table.parse(bytes, QStringLiteral("t.txt"), &error)) << error.toStdString();
    Rows rows;
    // Looks the columns up by name for each row, so the result does not depend on their order in
    // the file. A row that ends early yields empty strings for the rest.
    for (qsizetype r = 0; r < table.rowCount(); ++r)
        rows.push_back({table.text(r, table.column("a")), table.text(r, table.column("b")),
                        table.text(r, table.column("c"))});
    return rows;
}

TEST(GtfsCsv, FieldsByHeaderName)
{
    // The byte-order mark is a literal of its own because a hex escape takes in all hex digits
    // after it, so "\xBFa" would be read as one escape. A line of bare commas is a row of empty
    // fields, whereas an empty line gives no row.
    const struct {
        const char* what;
        QByteArray bytes;
        Rows rows;
    } cases[] = {
        {"plain", "a,b,c\n1,2,3\n", {{"1", "2", "3"}}},
        {"any column order, unknown columns", "x,c,a,b\n0,3,1,2\n", {{"1", "2", "3"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a,b,c\n1,2,3\n",
         {{"1", "2", "3"}}},
        {"CR LF", "a,b,c\r\n1,2,3\r\n4,5,6\r\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"no line end at the end", "a,b,c\n1,2,3", {{"1", "2", "3"}}},
        {"quoted comma, quote, line break",
         "a,b,c\n\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
         {{"x,y", "say \"hi\"", "two\r\nlines"}}},
        {"empty fields and short rows", "a,b,c\n,,\n1\n", {{"", "", ""}, {"1", "", ""}}},
        {"blank lines skipped", "a,b,c\n\n1,2,3\r\n\r\n", {{"1", "2", "3"}}},
        {"blanks around header names", "a , b,\"c\"\n1,2,3\n", {{"1", "2", "3"}}},
        {"UTF-8 text", "a,b,c\n駅前,\"中央,本町\",3\n", {{"駅前", "中央,本町", "3"}}},
        {"a trailing comma is an empty last field", "a,b,c\n1,2,\n", {{"1", "2", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.bytes), c.rows) << c.what;
}

TEST(GtfsCsv, LinesOfRowsCountTheLineBreaksInsideQuotes)
{
    yorne::GtfsTable table;
    QString error;
    ASSERT_TRUE(table.parse("a\n\"1\n2\"\n\n3\n", QStringLiteral("t.txt"), &error));
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.line(0), 2);
    EXPECT_EQ(table.line(1), 5);
}

TEST(GtfsCsv, TextThatIsNotUtf8IsRefusedWithItsLine)
{
    const struct {
        const char* what;
        QByteArray bytes;
        int badLine; // 0: valid
    } cases[] = {
        {"four-byte character", "a\n\xF0\xA0\xAE\xB7\n", 0},
        {"Shift_JIS", "a\nok\n\x89\x77\x91\x4F\n", 3},
        {"cut short at the end", "a\n\xE3\x81", 2},
        {"overlong slash", "a\n\xC0\xAF\n", 2},
        {"surrogate", "a\n\xED\xA0\x80\n", 2},
        {"beyond U+10FFFF", "a\n\xF4\x90\x80\x80\n", 2},
    };
    for (const auto& c : cases) {
        yorne::GtfsTable table;
        QString error;
        // parse must fail exactly when a bad line is given; the valid case guards against refusing
        // all four-byte characters.
        EXPECT_EQ(table.parse(c.bytes, QStringLiteral("stops.txt"), &error), c.badLine == 0) << c.what;
        if (c.badLine != 0) {
            EXPECT_EQ(error, QStringLiteral("GTFS-JPフィードの stops.txt の %1 行目が UTF-8 ではありません"
                                            "（GTFS-JP の文字コードは UTF-8 です）。")
                                 .arg(c.badLine))
                << c.what;
        }
    }
}

TEST(GtfsCsv, MissingColumnIsNamed)
{
    yorne::GtfsTable table;
    QString error;
    ASSERT_TRUE(table.parse("a,b\n1,2\n", QStringLiteral("stops.txt"), &error));
    // There are two ways to ask for a column. column() returns -1 without an error, and field()
    // accepts that -1 as an empty field, so optional columns need no special case. requireColumn()
    // returns -1 too but fills in the message.
    EXPECT_EQ(table.column("c"), -1);
    EXPECT_TRUE(table.field(0, -1).isEmpty());
    EXPECT_EQ(table.requireColumn("stop_name", &error), -1);
    EXPECT_EQ(error, QStringLiteral("GTFS-JPフィードの stops.txt に stop_name の列がありません。"));
}

} // namespace
