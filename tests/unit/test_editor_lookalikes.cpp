// Look-alike characters (typed on other systems or written by Java tools)
// entering a fare file: the GTFS-JP import, the editor's cells and pastes,
// and hy3conv's CSV all keep the code page 932 form; what has no form at all
// is still refused by name.

#include "core/Cp932.h"
#include "editor/CellRules.h"
#include "editor/RouteModel.h"
#include "faredata/FareCsv.h"
#include "gtfs/GtfsImport.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Feeds characters that code page 932 lacks into the ways a stop name can come in, and expects one
// stored form from each. One table drives the tests: typedName builds the name as entered, and
// storedName the name that should be kept. The conversion is checked first by itself, then through
// the route model's cells and pastes, then through the GTFS import and a round trip with hy3conv.
// A character without a stored form must still be refused.
struct LookAlike {
    const char16_t* typed;
    const char16_t* stored;
    QByteArray bytes; // code page 932
};
const LookAlike kLookAlikes[] = {
    {u"\u2212", u"\uFF0D", "\x81\x7C"}, {u"\u301C", u"\uFF5E", "\x81\x60"},
    {u"\u2014", u"\u2015", "\x81\x5C"}, {u"\u2016", u"\u2225", "\x81\x61"},
    {u"\u00A2", u"\uFFE0", "\x81\x91"}, {u"\u00A3", u"\uFFE1", "\x81\x92"},
    {u"\u00AC", u"\uFFE2", "\x81\xCA"},
};

// Kanji on both sides put the character in the middle of a name, so a replacement that damages its
// neighbours shows.
QString typedName(const LookAlike& l)
{
    return QStringLiteral("駅") + QString::fromUtf16(l.typed) + QStringLiteral("前");
}
QString storedName(const LookAlike& l)
{
    return QStringLiteral("駅") + QString::fromUtf16(l.stored) + QStringLiteral("前");
}

TEST(LookAlikes, EachHasACodePageFormAndOnlyItIsReplaced)
{
    for (const LookAlike& l : kLookAlikes) {
        const QString typed = typedName(l);
        bool ok = true;
        // The typed form must fail to encode; if it had a code of its own, replacing it would be
        // wrong.
        yorne::cp932::encode(typed, &ok);
        EXPECT_FALSE(ok) << "has a code of its own";
        QStringList mapped;
        // The name is given twice, so two characters are replaced, yet the list of mapped
        // characters names the character once.
        const QString stored = yorne::cp932::withCodePageForms(typed + typed, &mapped);
        EXPECT_EQ(stored, storedName(l) + storedName(l));
        EXPECT_EQ(mapped, QStringList({QString::fromUtf16(l.typed)}));
        EXPECT_EQ(yorne::cp932::encode(QString::fromUtf16(l.stored), &ok), l.bytes);
        EXPECT_TRUE(ok);
    }
    // Characters that already have a code stay as they are, and so does é, which has none: this
    // function does not refuse anything.
    const QString plain = QStringLiteral("①～ｱ-é");
    EXPECT_EQ(yorne::cp932::withCodePageForms(plain), plain);
}

TEST(LookAlikes, TheEditorKeepsTheCodePageFormInCellsAndPastes)
{
    yorne::editor::RouteModel m;
    std::vector<yorne::FareRow> rows(2);
    rows[0].StopName = QStringLiteral("中央駅");
    rows[1].StopName = QStringLiteral("本町");
    m.resetRows(rows);
    for (const LookAlike& l : kLookAlikes) {
        EXPECT_TRUE(m.setData(m.index(0, yorne::editor::kNameColumn), typedName(l)));
        EXPECT_EQ(m.rows()[0].StopName, storedName(l));
        // The added 2 shows that the text around the character goes through a paste too.
        ASSERT_TRUE(m.pasteCells(1, yorne::editor::kNameColumn, {{typedName(l) + QStringLiteral("2")}}));
        EXPECT_EQ(m.rows()[1].StopName, storedName(l) + QStringLiteral("2"));
    }
    // With no form to fall back on, the paste fails, and its message gives the character and its
    // code point.
    const yorne::Result<> pasted = m.pasteCells(1, yorne::editor::kNameColumn, {{QStringLiteral("駅é前")}});
    EXPECT_FALSE(pasted);
    EXPECT_TRUE(pasted.message().contains(QStringLiteral("「é」（U+00E9）")))
        << pasted.message().toStdString();
}

TEST(LookAlikes, ImportAndCsvWriteTheCodePageForm)
{
    QByteArray csv, stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
    std::vector<yorne::test::ExpectedRow> expected;
    int i = 0;
    // The counter i is the ticket number in the CSV and the stop_sequence in the feed, so both
    // keep the order of the table.
    for (const LookAlike& l : kLookAlikes) {
        ++i;
        csv += typedName(l).toUtf8() + "," + QByteArray::number(i) + "\n";
        stops += "S" + QByteArray::number(i) + "," + typedName(l).toUtf8() + "\n";
        times += "T,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
        expected.push_back({storedName(l), i, {}});
    }
    const yorne::test::SmallFeed feed({{QStringLiteral("routes.txt"), "route_id\nR\n"},
                                       {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
                                       {QStringLiteral("stops.txt"), stops},
                                       {QStringLiteral("stop_times.txt"), times},
                                       {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\n"}});
    yorne::GtfsImportOptions options;
    options.tripId = QStringLiteral("T");
    const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed.folder(), options);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r->rows.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(r->rows[k].StopName, expected[k].name);
    // Only one stop name holds U+2212, so the report counts one place.
    EXPECT_TRUE(r->report.contains(
        QStringLiteral("注意: 停留所名の「−」(U+2212) をシフトJISの「－」(U+FF0D) にしました（1 か所）。")))
        << r->report.join('\n').toStdString();

    // hy3conv to-hy3, then back: the names come back in their code page form.
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.csv")), hy3 = dir.filePath(QStringLiteral("x.hy3")),
                  out = dir.filePath(QStringLiteral("out.csv"));
    {
        // The inner scope closes the file, so its bytes are on disk before hy3conv reads it.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
    }
    const yorne::test::ToolRun made =
        yorne::test::runTool(QStringLiteral("hy3conv"), {"to-hy3", in, hy3}, 20000);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    ASSERT_EQ(yorne::test::runTool(QStringLiteral("hy3conv"), {"to-csv", hy3, out}, 20000).exitCode, 0);
    QByteArray back;
    // The expected text uses the stored names, such as 駅－前,1 for the first row, though the input
    // held the typed ones.
    for (const yorne::test::ExpectedRow& e : expected)
        back += e.name.toUtf8() + "," + QByteArray::number(e.ticket) + "\n";
    EXPECT_EQ(yorne::test::readFile(out), back);
}

} // namespace
