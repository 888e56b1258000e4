// Routes of the GTFS-JP test feed made into fare rows: the listing of its
// routes, the rows of each route and direction worked out by hand, the same
// from the zipped feed, and hy3conv's from-gtfs and gtfs-routes.

#include "faredata/FareCsv.h"
#include "gtfs/GtfsImport.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using yorne::GtfsImportOptions;
using yorne::GtfsImportResult;
using yorne::test::ExpectedRow;
using yorne::test::fareRows;
using yorne::test::gtfsFeedFolder;
using yorne::test::gtfsFeedZip;

// Picks one of two packings of the same feed, so the tests with a bool parameter hold the zip
// (true) and the folder (false) to the same expectations.
QString feedOf(bool zipped)
{
    return zipped ? gtfsFeedZip() : gtfsFeedFolder();
}

void expectRows(const std::vector<yorne::FareRow>& actual, const std::vector<ExpectedRow>& expected)
{
    const std::vector<yorne::FareRow> want = fareRows(expected);
    // The loop indexes actual by the size of want, so a shorter result has to stop here. ASSERT_EQ
    // returns from this helper only: the caller's own checks after it still run.
    ASSERT_EQ(actual.size(), want.size());
    for (size_t r = 0; r < want.size(); ++r) {
        EXPECT_EQ(actual[r].StopName, want[r].StopName) << "row " << r + 1;
        EXPECT_EQ(actual[r].TicketNo, want[r].TicketNo) << "row " << r + 1;
        for (int k = 1; k <= yorne::kFareColumnCount; ++k)
            EXPECT_EQ(actual[r].Cols(k), want[r].Cols(k)) << "row " << r + 1 << " column " << k;
    }
}

class GtfsListing : public ::testing::TestWithParam<bool> {};

TEST_P(GtfsListing, EveryRouteAndDirectionWithTripsAndStops)
{
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feedOf(GetParam()));
    ASSERT_TRUE(listing.ok()) << listing.message().toStdString();
    struct Row {
        const char* id;
        const char* shortName;
        const char* longName;
        // A route without trips still gets one entry, with direction -1 and no trips or stops, as
        // R9 below. For the others, stops is the length of the representative pattern: 5 for
        // direction 1 of R1, though one of its trips serves 7.
        int direction, trips, stops;
    };
    // Direction 1 of route 1: two of its three trips end at 中央,本町, so
    // that shorter pattern is the representative one.
    const Row expected[] = {
        {"R1", "1", "駅前〜車庫", 0, 3, 7},
        {"R1", "1", "駅前〜車庫", 1, 3, 5},
        {"R2", "2", "西循環, 公園経由", 0, 1, 3},
        {"R2", "2", "西循環, 公園経由", 1, 1, 3},
        {"R9", "9", "臨時", -1, 0, 0},
    };
    // Entries are compared by position, so the order counts as well: by route, then direction 0
    // before 1. The fatal check keeps the loop from indexing past a shorter list.
    ASSERT_EQ(listing->routes.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const yorne::GtfsRouteChoice& r = listing->routes[qsizetype(i)];
        EXPECT_EQ(r.routeId, QString::fromUtf8(expected[i].id)) << i;
        EXPECT_EQ(r.shortName, QString::fromUtf8(expected[i].shortName)) << i;
        EXPECT_EQ(r.longName, QString::fromUtf8(expected[i].longName)) << i;
        EXPECT_EQ(r.directionId, expected[i].direction) << i;
        EXPECT_EQ(r.tripCount, expected[i].trips) << i;
        EXPECT_EQ(r.stopCount, expected[i].stops) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, GtfsListing, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "zip" : "folder"; });

// One import and what it has to give. The name becomes part of a test name, where gtest takes only
// letters, digits and underscores. An expected row has the stop name, its ticket number (0 where
// nobody boards) and the fares from ticket 1 on.
struct RouteCase {
    const char* name;
    GtfsImportOptions options;
    std::vector<ExpectedRow> rows;
    // Counts the pairs of a ticket and a later stop that have a fare; the fare at the boarding
    // stop itself is not in it. R1_outbound has boarding at rows 1, 2, 3, 5 and 6, which gives
    // rows 2 to 7 in turn 1 + 2 + 3 + 3 + 4 + 5 = 18 pairs, and 18 less the two without a fare is
    // 16.
    int faresFound;
    // Row and ticket number of the pairs no fare covers, both counted from 1. {7, 1} is the ride
    // from 駅前 (ticket 1) to 車庫 (row 7); its cell in the table holds 0.
    QList<QPair<int, int>> withoutFare;
};

// Zones: 駅前, 市役所前 Z1; 中央,本町, 病院前 Z2; "旧"道口, 団地 Z3; 車庫 Z4.
// Route 1 costs 150 within a zone, 200, 250, 300 for one, two, three zones
// apart, with no fare from Z1 to Z4; any route pays 180 from Z3 to Z4, which
// beats route 1's own 200. Route 2 is 210 everywhere.
const RouteCase kRoutes[] = {
    {"R1_outbound",
     {QStringLiteral("R1"), 0, {}},
     {{QStringLiteral("駅前"), 1, {150}},
      {QStringLiteral("市役所前"), 2, {150, 150}},
      {QStringLiteral("中央,本町"), 3, {200, 200, 150}},
      {QStringLiteral("病院前"), 0, {200, 200, 150}}, // nobody boards here
      {QStringLiteral("\"旧\"道口"), 4, {250, 250, 200, 150}},
      {QStringLiteral("団地"), 5, {250, 250, 200, 150, 150}},
      {QStringLiteral("車庫"), 0, {0, 0, 250, 180, 180}}},
     16,
     {{7, 1}, {7, 2}}},
    {"R1_inbound_most_frequent_pattern",
     {QStringLiteral("R1"), 1, {}},
     {{QStringLiteral("車庫"), 1, {150}},
      {QStringLiteral("団地"), 2, {200, 150}},
      {QStringLiteral("\"旧\"道口"), 3, {200, 150, 150}},
      {QStringLiteral("病院前"), 4, {250, 200, 200, 150}},
      {QStringLiteral("中央,本町"), 0, {250, 200, 200, 150}}},
     10,
     {}},
    {"R1_inbound_trip_given",
     {QStringLiteral("R1"), 1, QStringLiteral("T111")},
     {{QStringLiteral("車庫"), 1, {150}},
      {QStringLiteral("団地"), 2, {200, 150}},
      {QStringLiteral("\"旧\"道口"), 3, {200, 150, 150}},
      {QStringLiteral("病院前"), 4, {250, 200, 200, 150}},
      {QStringLiteral("中央,本町"), 0, {250, 200, 200, 150}},
      {QStringLiteral("市役所前"), 5, {300, 250, 250, 200, 150}},
      {QStringLiteral("駅前"), 0, {300, 250, 250, 200, 150}}},
     19,
     {}},
    {"R2_flat_outbound",
     {QStringLiteral("R2"), 0, {}},
     {{QStringLiteral("駅前"), 1, {210}},
      {QStringLiteral("公園, 北口"), 2, {210, 210}},
      {QStringLiteral("図書館"), 3, {210, 210, 210}}},
     3,
     {}},
    {"R2_flat_inbound_trip_without_route_direction",
     {QStringLiteral("R2"), {}, QStringLiteral("T211")},
     {{QStringLiteral("図書館"), 1, {210}},
      {QStringLiteral("公園, 北口"), 2, {210, 210}},
      {QStringLiteral("駅前"), 3, {210, 210, 210}}},
     3,
     {}},
};

// gtest finds this by argument-dependent lookup when it prints a test's parameter. Without it the
// struct would be printed as raw bytes, pointers included.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class GtfsRoutes : public ::testing::TestWithParam<std::tuple<RouteCase, bool>> {};

TEST_P(GtfsRoutes, RowsAsWorkedOutByHand)
{
    const auto& [c, zipped] = GetParam();
    const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feedOf(zipped), c.options);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    expectRows(r->rows, c.rows);
    EXPECT_EQ(r->faresFound, c.faresFound);
    EXPECT_EQ(r->pairsWithoutFare, c.withoutFare);
}

INSTANTIATE_TEST_SUITE_P(FolderAndZip, GtfsRoutes,
                         ::testing::Combine(::testing::ValuesIn(kRoutes), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the two packings of a case apart, as gtest demands
                             // unique names: R2_flat_outbound_zip and R2_flat_outbound_folder.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_zip" : "_folder");
                         });

// Pins the whole report, line for line and in order, so a new or reworded line has to be entered
// here too. The figures fit the R1_outbound table: 7 stops, 2 of them with ticket 0, and 18 pairs.
// The last line counts the fares at the boarding stops themselves, which the 16 leave out.
TEST(GtfsReport, NamesTheTripTheStopsTheFaresAndEachPairWithoutAFare)
{
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(gtfsFeedZip(), {QStringLiteral("R1"), 0, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->report,
              QStringList({
                  QStringLiteral(
                      "路線 R1「1 駅前〜車庫」 方向 0: 代表の便 T101（停留所の並びが同じ便 2 本／3 本）"),
                  QStringLiteral("停留所: 7 か所（整理券番号 1〜5、乗車できない停留所 2 か所）"),
                  QStringLiteral("運賃が見つかった組: 16"),
                  // 団地 and 車庫 from "旧"道口 and 団地: route 1's 200 and any route's 180.
                  QStringLiteral("  うち運賃が複数合う組: 2（最も安い運賃を使いました。payment_method か "
                                 "fare_id で選べます）"),
                  QStringLiteral("運賃のない組: 2"),
                  QStringLiteral("  運賃なし: 7 行目「車庫」まで、整理券 1 番（「駅前」から）"),
                  QStringLiteral("  運賃なし: 7 行目「車庫」まで、整理券 2 番（「市役所前」から）"),
                  QStringLiteral("乗車した停留所での運賃: 整理券 5 種類のうち 5 種類"),
              }));
}

TEST(GtfsThreads, ImportsOnSeveralThreadsAtOnceGiveTheSameRows)
{
    // The editor imports on a worker thread: calls share nothing.
    const yorne::Result<yorne::GtfsImportResult> alone =
        yorne::importGtfsRoute(gtfsFeedZip(), {QStringLiteral("R1"), 0, {}});
    ASSERT_TRUE(alone.ok()) << alone.message().toStdString();
    // Sized before a thread starts, so the slots do not move and a thread writes only its own one;
    // no lock is needed. The optional stays empty if a thread stored nothing.
    std::vector<std::optional<yorne::Result<yorne::GtfsImportResult>>> results(4);
    std::vector<std::thread> threads;
    // Nothing between here and the joins may return early: destroying a std::thread that is still
    // joinable ends the program.
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&results, t] {
            // Odd slots read the zip and even ones the folder, so both readers run side by side. t
            // is captured by value because the loop changes it meanwhile.
            results[t] = yorne::importGtfsRoute(t % 2 ? gtfsFeedZip() : gtfsFeedFolder(),
                                                {QStringLiteral("R1"), 0, {}});
        });
    for (std::thread& t : threads)
        t.join();
    for (const std::optional<yorne::Result<yorne::GtfsImportResult>>& made : results) {
        ASSERT_TRUE(made.has_value());
        const yorne::Result<yorne::GtfsImportResult>& r = *made;
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(r->rows, alone->rows);
        EXPECT_EQ(r->report, alone->report);
    }
}

// hy3conv as a program.
using Hy3Run = yorne::test::ToolRun;

// Holds the settings these tests share; the expected messages are the Japanese ones. The usage
// test calls runTool itself, since it needs another locale.
Hy3Run hy3conv(const QStringList& args)
{
    return yorne::test::runTool(QStringLiteral("hy3conv"), args, 20000);
}

// Goes the whole way through files, feed to .hy3 and .hy3 to CSV, so a value lost in either step
// shows. The rows are those of R1_outbound.
TEST(GtfsHy3conv, FeedToHy3ToCsvGivesTheHandComputedTable)
{
    QTemporaryDir dir;
    const QString hy3 = dir.filePath(QStringLiteral("1.hy3"));
    const QString csv = dir.filePath(QStringLiteral("1.csv"));
    const Hy3Run made = hy3conv({QStringLiteral("from-gtfs"), gtfsFeedZip(), hy3, QStringLiteral("--route"),
                                 QStringLiteral("R1"), QStringLiteral("--direction"), QStringLiteral("0")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith(QStringLiteral("路線 R1「1 駅前〜車庫」 方向 0: 代表の便 T101")))
        << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("\n運賃のない組: 2\n")));
    ASSERT_EQ(hy3conv({QStringLiteral("to-csv"), hy3, csv}).exitCode, 0);
    // Columns past the last ticket are left off, so the first row ends after 150, while the zeros
    // of 車庫 stand ahead of the fares that follow them. A name with a comma is quoted, and quotes
    // inside a name are doubled.
    EXPECT_EQ(QString::fromUtf8(yorne::test::readFile(csv)),
              QStringLiteral("駅前,1,150\n"
                             "市役所前,2,150,150\n"
                             "\"中央,本町\",3,200,200,150\n"
                             "病院前,0,200,200,150\n"
                             "\"\"\"旧\"\"道口\",4,250,250,200,150\n"
                             "団地,5,250,250,200,150,150\n"
                             "車庫,0,0,0,250,180,180\n"));
}

TEST(GtfsHy3conv, FromGtfsWritesCsvForACsvName)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("2.csv"));
    // The .csv ending of the output name selects CSV in place of .hy3. R2 has trips both ways and
    // no --direction is given: the named trip T201 settles it. Giving --trip ahead of --route
    // shows that their order is free.
    const Hy3Run made = hy3conv({QStringLiteral("from-gtfs"), gtfsFeedFolder(), csv, QStringLiteral("--trip"),
                                 QStringLiteral("T201"), QStringLiteral("--route"), QStringLiteral("R2")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(yorne::test::readFile(csv)),
              QStringLiteral("駅前,1,210\n\"公園, 北口\",2,210,210\n図書館,3,210,210,210\n"));
}

TEST(GtfsHy3conv, GtfsRoutesPrintsAHeaderLinePerRouteAndDirectionAndWhatTellsThemApart)
{
    const Hy3Run listed = hy3conv({QStringLiteral("gtfs-routes"), gtfsFeedZip()});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QString r1Fares =
        QStringLiteral("  運賃 5 件（payment_method 0: 5 件）: F150 150 円、F200 200.0 円、F250 250 円、"
                       "F300 300 円、F180 180 円\n");
    const QString r2Fares =
        QStringLiteral("  運賃 2 件（payment_method 0: 2 件）: F180 180 円、FLAT 210 円\n");
    // A header line has its fields between tabs: id, short name, long name, direction, trips,
    // stops. The indented patterns come with the most used first, and the stop count in the header
    // is that of 並び 1. For direction 1 of R1 that is 5 stops with 2 trips, ahead of 7 stops with
    // 1. R9 has no trips: its direction prints as a dash and no pattern lines follow.
    EXPECT_EQ(listed.out, QStringLiteral("R1\t1\t駅前〜車庫\t0\t3\t7\n"
                                         "  駅前 → 車庫（行き先「車庫」）\n"
                                         "  並び 1: 停留所 7 か所、便 2 本、便の例 T101\n"
                                         "  並び 2: 停留所 5 か所、便 1 本、便の例 T103、駅前 → \"旧\"道口"
                                         "（行き先「旧道口」）\n") +
                              r1Fares +
                              QStringLiteral("R1\t1\t駅前〜車庫\t1\t3\t5\n"
                                             "  車庫 → 中央,本町（行き先「中央本町」）\n"
                                             "  並び 1: 停留所 5 か所、便 2 本、便の例 T112\n"
                                             "  並び 2: 停留所 7 か所、便 1 本、便の例 T111、車庫 → 駅前"
                                             "（行き先「駅前」）\n") +
                              r1Fares +
                              QStringLiteral("R2\t2\t西循環, 公園経由\t0\t1\t3\n"
                                             "  駅前 → 図書館（行き先「図書館」）\n"
                                             "  並び 1: 停留所 3 か所、便 1 本、便の例 T201\n") +
                              r2Fares +
                              QStringLiteral("R2\t2\t西循環, 公園経由\t1\t1\t3\n"
                                             "  図書館 → 駅前（行き先「駅前」）\n"
                                             "  並び 1: 停留所 3 か所、便 1 本、便の例 T211\n") +
                              r2Fares +
                              QStringLiteral("R9\t9\t臨時\t-\t0\t0\n"
                                             "  運賃 1 件（payment_method 0: 1 件）: F180 180 円\n"));
}

TEST(GtfsHy3conv, WrongUsageShowsTheUsageWithStatus2AndWritesNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.hy3"));
    const QStringList feed{QStringLiteral("from-gtfs"), gtfsFeedFolder(), out};
    const QStringList cases[] = {
        feed,                                          // no --route
        feed + QStringList{QStringLiteral("--route")}, // no value
        feed + QStringList{QStringLiteral("--route"), QStringLiteral("R1"), QStringLiteral("--direction"),
                           QStringLiteral("2")}, // no such direction
        feed + QStringList{QStringLiteral("--route"), QStringLiteral("R1"), QStringLiteral("--stops")},
        {QStringLiteral("from-gtfs"), gtfsFeedFolder(), QStringLiteral("--route"), QStringLiteral("R1")},
        {QStringLiteral("gtfs-routes")},
    };
    for (const QStringList& args : cases) {
        // The usage in English, as an English locale prints it.
        const Hy3Run r =
            yorne::test::runTool(QStringLiteral("hy3conv"), args, 20000, yorne::test::kEnglishLocale);
        // Status 2 is kept for a wrong command line; a command that was understood but failed
        // gives 1, as the next test checks.
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Usage:\n"))) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("hy3conv from-gtfs FEED OUT.hy3 --route ROUTE_ID")));
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST(GtfsHy3conv, AFailedImportPrintsTheMessageWithStatus1AndLeavesTheOutput)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("1.hy3"));
    // After the failed import these bytes have to be there unchanged, so a command that emptied
    // the output first and failed afterwards would be caught.
    yorne::test::writeFile(out, QByteArray("old route"));
    const Hy3Run r = hy3conv(
        {QStringLiteral("from-gtfs"), gtfsFeedZip(), out, QStringLiteral("--route"), QStringLiteral("R7")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("hy3conv: GTFS-JPフィードの routes.txt に路線 R7（route_id）がありません。\n"));
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(yorne::test::readFile(out), QByteArray("old route"));

    const QString missing = dir.filePath(QStringLiteral("none.zip"));
    const Hy3Run listed = hy3conv({QStringLiteral("gtfs-routes"), missing});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.err, QStringLiteral("hy3conv: GTFS-JPフィード「%1」が見つかりません。\n").arg(missing));
    EXPECT_TRUE(listed.out.isEmpty());

    // R1 runs both ways and neither a direction nor a trip is given, so the import has to ask
    // instead of picking one. This output did not exist before, and the failure must not create
    // it.
    const QString fresh = dir.filePath(QStringLiteral("2.hy3"));
    const Hy3Run both = hy3conv(
        {QStringLiteral("from-gtfs"), gtfsFeedZip(), fresh, QStringLiteral("--route"), QStringLiteral("R1")});
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_EQ(both.err, QStringLiteral("hy3conv: 路線 R1「1 駅前〜車庫」 の便は両方向にあります。"
                                       "方向（direction_id の 0 か 1）を指定してください。\n"));
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

} // namespace
