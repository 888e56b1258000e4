// A table read as it arrives gives what the whole file parsed gives, however
// its bytes are cut; and a feed read once serves a listing, an import and
// what is read about the import after, without reading a file again.

#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/GtfsTranslations.h"
#include "gtfs/RouteTimes.h"
#include "tests/unit/gtfs_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace yorne {
namespace {

// What both ways of reading are reduced to. The defaulted comparison covers all four members, so
// two failures are equal only if their error texts are the same too.
struct Parsed {
    bool ok = false;
    QString error;
    std::vector<std::vector<QByteArray>> rows; // the wanted columns of each row
    // Compared as well because quoted line breaks and blank lines make the line of a row differ
    // from its index.
    std::vector<int> lines;
    bool operator==(const Parsed&) const = default;
};

Parsed wholeTable(const QByteArray& bytes, const std::vector<QByteArray>& columns)
{
    Parsed out;
    GtfsTable table;
    out.ok = table.parse(bytes, QStringLiteral("t.txt"), &out.error);
    // Testing out.ok in the condition leaves rows and lines empty after a failed parse, the state
    // that streamed() has to match.
    for (qsizetype r = 0; out.ok && r < table.rowCount(); ++r) {
        std::vector<QByteArray> row;
        // The list may name a column the header lacks. What field() gives for it is kept like any
        // other value, so both readers must treat an absent column alike.
        for (const QByteArray& c : columns)
            row.push_back(table.field(r, table.column(c)).toByteArray());
        out.rows.push_back(row);
        out.lines.push_back(table.line(r));
    }
    return out;
}

// Feeds the reader piece bytes at a time and collects the rows its callback hands over. A failure
// in any piece ends the loop.
Parsed streamed(const QByteArray& bytes, const std::vector<QByteArray>& columns, qsizetype piece)
{
    Parsed out;
    GtfsRecordReader reader(QStringLiteral("t.txt"), columns);
    // Runs during take() or finish(), as rows become complete. field(k) counts in the order of the
    // columns given to the reader, not in the order of the file.
    reader.onRow = [&](QString*) {
        std::vector<QByteArray> row;
        for (size_t k = 0; k < columns.size(); ++k)
            row.push_back(reader.field(int(k)).toByteArray());
        out.rows.push_back(row);
        out.lines.push_back(reader.line());
        return true;
    };
    out.ok = true;
    for (qsizetype at = 0; out.ok && at < bytes.size(); at += piece) {
        // The last piece is cut to what is left: 20 bytes in pieces of 7 go in as 7, 7 and 6.
        const qsizetype n = std::min(piece, bytes.size() - at);
        // room(n) comes first and gives the place to write; take(n) then tells the reader that
        // those n bytes are there.
        std::memcpy(reader.room(n), bytes.constData() + at, size_t(n));
        out.ok = reader.take(n, &out.error);
    }
    // A last row without a line end, or a quote still open, can only be settled once the input is
    // known to be over. After a failed take() this is skipped, which keeps the first error.
    if (out.ok) out.ok = reader.finish(&out.error);
    // Rows before the bad one may already have been handed over, as with 1,2,3 in the "not UTF-8"
    // case. wholeTable() gives none on failure, so they are dropped before the comparison.
    if (!out.ok) {
        out.rows.clear();
        out.lines.clear();
    }
    return out;
}

TEST(GtfsRecordReader, GivesWhatTheWholeTableGivesWhereverTheBytesAreCut)
{
    // 1024 commas make a row of 1025 fields.
    const QByteArray tooMany = "a,b\n1,2\n" + QByteArray(1024, ',') + "\n";
    const struct {
        const char* name;
        // The byte order mark stands in a literal of its own because a hex escape takes in every
        // hex digit after it: "\xBF" followed directly by "a" would be read as one longer escape.
        QByteArray bytes;
    } cases[] = {
        {"plain", "a,b,c\n1,2,3\n4,5,6\n"},
        {"mark and CR LF, no last line end", "\xEF\xBB\xBF"
                                             "a,b,c\r\n1,2,3\r\n4,5,6"},
        {"quoted commas, quotes and line breaks",
         "a,b,c\n\"x,y\",\"he said \"\"hi\"\"\",\"two\r\nlines\"\n\"\",\"\"\"\",z\n"},
        {"lone CR as text, CR ending the file", "a,b,c\n1\r2,3\r\n4,5,6\r"},
        {"blank lines", "\n\na,b,c\n\n1,2,3\n\n\n4\n"},
        {"short and long rows", "a,b,c\n1\n1,2,3,4,5\n,,\n"},
        {"blanks around header names and after quotes", " a , b ,c\n\"1\"  ,\"2\"\t,3\n"},
        {"text beyond ASCII", "a,b,c\n停留所,ていりゅうじょ,\"駅,前\"\n"},
        {"header only", "a,b,c\n"},
        {"unclosed quote", "a,b,c\n1,\"2\n3\n"},
        {"text after a closing quote", "a,b,c\n1,\"2\"x,3\n"},
        {"not UTF-8", "a,b,c\n1,2,3\n\"x\ny\",\xFF,3\n"},
        {"cut-off UTF-8 at the end", "a,b,c\n1,\xE5\x81"},
        {"too many fields", tooMany},
        {"empty", ""},
        {"blank lines only", "\n\r\n\n"},
    };
    // The order differs from the header's and one name is in no header, so a mix-up between wanted
    // index and file position shows.
    const std::vector<QByteArray> columns{"c", "a", "missing", "b"};
    for (const auto& c : cases) {
        const Parsed whole = wholeTable(c.bytes, columns);
        // Pieces of one byte cut at every possible place: inside the byte order mark, between CR
        // and LF, between doubled quotes and within a character. 1 << 20 is larger than each input
        // and gives it in one go.
        for (const qsizetype piece : {1, 2, 3, 7, 64, 1 << 20}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            EXPECT_EQ(streamed(c.bytes, columns, piece), whole)
                << streamed(c.bytes, columns, piece).error.toStdString() << " / "
                << whole.error.toStdString();
        }
    }
}

TEST(GtfsRecordReader, TellsTheColumnsTheHeaderLacks)
{
    GtfsRecordReader reader(QStringLiteral("stop_times.txt"), {"trip_id", "stop_id"});
    QString error;
    bool checked = false;
    // Called once the header is known. Returning the false of requireColumn() makes the reading
    // fail with the error it wrote; column 1 is stop_id in the list given to the reader.
    reader.onHeader = [&](QString* e) {
        checked = true;
        EXPECT_TRUE(reader.hasColumn(0));
        return reader.requireColumn(1, e);
    };
    const QByteArray bytes = "trip_id,stop_sequence\nT1,1\n";
    std::memcpy(reader.room(bytes.size()), bytes.constData(), size_t(bytes.size()));
    // Either call may be the one that fails, and finish() is not called after a failed take().
    EXPECT_FALSE(reader.take(bytes.size(), &error) && reader.finish(&error));
    // Without this, a callback that never ran would leave its own check of column 0 unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_EQ(error, QStringLiteral("GTFS-JPフィードの stop_times.txt に stop_id の列がありません。"));
}

// The files a listing reads; once it ran, the import needs none of them again.
const QStringList kListedFiles{QStringLiteral("routes.txt"),          QStringLiteral("trips.txt"),
                               QStringLiteral("stop_times.txt"),      QStringLiteral("stops.txt"),
                               QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_rules.txt")};

TEST(GtfsLoadedFeed, AListingThenAnImportAndItsTimesAndTextsReadEachFileOnce)
{
    GtfsImportOptions options;
    options.routeId = QStringLiteral("R1");
    options.directionId = 0;
    const yorne::Result<yorne::GtfsImportResult> fromPath = importGtfsRoute(test::gtfsFeedFolder(), options);
    ASSERT_TRUE(fromPath.ok()) << fromPath.message().toStdString();

    // Files are removed below, so the test works on a copy and leaves the shared feed alone.
    test::GtfsFeedCopy copy;
    const auto loaded = std::make_shared<GtfsLoadedFeed>(copy.folder());
    // This listing has to run before the files are removed: it is what fills the loaded feed.
    const yorne::Result<yorne::GtfsRouteListing> listing = listGtfsRoutes(*loaded);
    ASSERT_TRUE(listing.ok()) << listing.message().toStdString();
    EXPECT_EQ(listing->routes.size(), listGtfsRoutes(test::gtfsFeedFolder())->routes.size());
    // From here on, an import that went back to one of these files would fail, which is how the
    // test sees that each was read only once.
    for (const QString& name : kListedFiles)
        copy.remove(name);

    const yorne::Result<yorne::GtfsImportResult> imported = importGtfsRoute(loaded, options);
    ASSERT_TRUE(imported.ok()) << imported.message().toStdString();
    EXPECT_EQ(imported->rows, fromPath->rows);
    EXPECT_EQ(imported->report, fromPath->report);
    EXPECT_EQ(imported->tripId, fromPath->tripId);

    // The times and the texts of the import come from what it read.
    const Result<RouteTimes> readTimes = routeTimesFromGtfs(*imported);
    ASSERT_TRUE(readTimes) << readTimes.message().toStdString();
    // The other overload reads the feed again from its path and needs the imported rows to match
    // the stops against.
    const Result<RouteTimes> readTimesFromPath =
        routeTimesFromGtfs(test::gtfsFeedFolder(), options, fromPath->rows);
    ASSERT_TRUE(readTimesFromPath) << readTimesFromPath.message().toStdString();
    // These refer into the two results above, which therefore stay as named variables.
    const RouteTimes &times = *readTimes, &timesFromPath = *readTimesFromPath;
    ASSERT_EQ(times.stops.size(), timesFromPath.stops.size());
    for (size_t i = 0; i < times.stops.size(); ++i) {
        EXPECT_EQ(times.stops[i].stop, timesFromPath.stops[i].stop);
        EXPECT_EQ(times.stops[i].arrival, timesFromPath.stops[i].arrival);
        EXPECT_EQ(times.stops[i].departure, timesFromPath.stops[i].departure);
    }
    // The folder is still passed, as it holds the files outside kListedFiles.
    const Result<GtfsRouteTexts> readTexts = readGtfsRouteTexts(copy.folder(), *imported);
    const Result<GtfsRouteTexts> readTextsFromPath = readGtfsRouteTexts(test::gtfsFeedFolder(), *fromPath);
    ASSERT_TRUE(readTexts) << readTexts.message().toStdString();
    ASSERT_TRUE(readTextsFromPath) << readTextsFromPath.message().toStdString();
    const GtfsRouteTexts &texts = *readTexts, &textsFromPath = *readTextsFromPath;
    EXPECT_EQ(texts.report, textsFromPath.report);
    EXPECT_EQ(texts.destination.text, textsFromPath.destination.text);
    ASSERT_EQ(texts.stops.size(), textsFromPath.stops.size());
    for (size_t i = 0; i < texts.stops.size(); ++i) {
        EXPECT_EQ(texts.stops[i].reading, textsFromPath.stops[i].reading);
        EXPECT_EQ(texts.stops[i].english, textsFromPath.stops[i].english);
    }

    // A feed read afresh finds the files gone.
    EXPECT_FALSE(importGtfsRoute(copy.folder(), options).ok());
}

} // namespace
} // namespace yorne
