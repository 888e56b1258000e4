// GTFS fare matching and trip choice on small feeds written for each case:
// the cheapest of the fares that apply, contains_id, a flat fare without
// rules, feeds without direction_id, the tie between stop patterns, a zip
// whose files sit in a folder.

#include "gtfs/GtfsImport.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <gtest/gtest.h>

namespace {

using yorne::test::SmallFeed;

// Route R: stops A (zone 1), B (zone 2), C (zone 3), one trip T.
std::vector<std::pair<QString, QByteArray>> threeStops(const QByteArray& fares, const QByteArray& rules)
{
    std::vector<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("routes.txt"), "route_id\nR\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
        {QStringLiteral("stops.txt"), "stop_id,stop_name,zone_id\nA,甲,1\nB,乙,2\nC,丙,3\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT,A,1\nT,B,2\nT,C,3\n"},
        {QStringLiteral("fare_attributes.txt"), fares},
    };
    // A null array leaves fare_rules.txt out of the feed, while a header without rows still writes
    // the file. The cases need both, since a missing file and a file without rules are two
    // separate inputs.
    if (!rules.isNull()) files.push_back({QStringLiteral("fare_rules.txt"), rules});
    return files;
}

// Fares of the three-stop trip: A→B, A→C, B→C (0: none).
std::array<int, 3> faresOf(const SmallFeed& feed)
{
    // The empty second field leaves the direction open, as trips.txt here has no direction_id to
    // choose by.
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
    EXPECT_TRUE(r.ok()) << r.message().toStdString();
    // No case expects -1, so a wrong number of rows shows up as a mismatch instead of an index
    // past the end.
    if (r->rows.size() != 3) return {-1, -1, -1};
    // A row is the stop where the rider gets off and Cols(n) the fare for ticket n, counted from
    // 1. So rows[2].Cols(2) is B→C: off at the third stop with the ticket taken at the second.
    return {r->rows[1].Cols(1), r->rows[2].Cols(1), r->rows[2].Cols(2)};
}

// Each case gives the two fare files as text and the three fares that must come out, so a new rule
// needs only a new entry in the table.
TEST(GtfsFareMatching, RulesAndTheirWinners)
{
    // The line end is part of the header: alone it is a complete file without rules, and rows can
    // be added straight after it.
    const QByteArray header = "fare_id,route_id,origin_id,destination_id,contains_id\n";
    // In the case of the cheapest fare, A→B can use ALL (500) or FROM1 (300) and gets 300; A→C can
    // also use TO3 and gets 250; B→C has ALL and TO3 and gets 250. With contains_id, A→B passes
    // zones 1 and 2, which is the set of TWO (150); A→C passes 1, 2 and 3, the set of THREE (220);
    // B→C passes 2 and 3, which is neither set, so it has no fare.
    const struct {
        const char* what;
        QByteArray fares, rules;
        // In the order faresOf returns: A→B, A→C, B→C, with 0 where no fare applies.
        std::array<int, 3> expected;
    } cases[] = {
        {"one fare, no rules file: flat", "fare_id,price\nF,230\n", QByteArray(), {230, 230, 230}},
        {"one fare, rules file without rules: flat", "fare_id,price\nF,230.0\n", header, {230, 230, 230}},
        {"several fares, no rules: none decided", "fare_id,price\nF,230\nG,240\n", QByteArray(), {0, 0, 0}},
        {"origin and destination",
         "fare_id,price\nF,100\nG,200\n",
         header + "F,R,1,2,\nG,,1,3,\n",
         {100, 200, 0}},
        {"empty fields match any: the cheapest wins",
         "fare_id,price\nALL,500\nFROM1,300\nTO3,250\n",
         header + "ALL,,,,\nFROM1,,1,,\nTO3,R,,3,\n",
         {300, 250, 250}},
        {"a rule of another route does not apply", "fare_id,price\nF,100\n", header + "F,Q,,,\n", {0, 0, 0}},
        {"contains_id: the zones passed, exactly",
         "fare_id,price\nTWO,150\nTHREE,220\n",
         header + "TWO,R,,,1\nTWO,R,,,2\nTHREE,R,,,1\nTHREE,R,,,2\nTHREE,R,,,3\n",
         {150, 220, 0}},
        {"contains_id with a zone on no stop never applies",
         "fare_id,price\nF,150\n",
         header + "F,R,,,2\nF,R,,,3\nF,R,,,9\n",
         {0, 0, 0}},
        {"a rule for a fare not listed is passed over",
         "fare_id,price\nF,100\n",
         header + "G,R,,,\nF,R,1,,\n",
         {100, 100, 0}},
        {"price with zero decimals, blanks, lower-case currency",
         "fare_id,price,currency_type\nF, 180.00 ,jpy\n",
         QByteArray(),
         {180, 180, 180}},
    };
    for (const auto& c : cases) {
        const SmallFeed feed(threeStops(c.fares, c.rules));
        EXPECT_EQ(faresOf(feed), c.expected) << c.what;
    }
}

// 40000 is above 32767, the largest signed 16-bit value. Its only rule names route Q, so the price
// must not stop an import of route R.
TEST(GtfsFareMatching, AnUnusableFareThatDoesNotApplyIsNoError)
{
    // A long-distance fare over 16 bits, on another route.
    const SmallFeed feed(threeStops("fare_id,price,currency_type\nF,120,JPY\nHIGHWAY,40000,JPY\n",
                                    "fare_id,route_id\nF,R\nHIGHWAY,Q\n"));
    // The rule for F has no zone columns, so it holds for all three pairs. The outer parentheses
    // keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(faresOf(feed), (std::array<int, 3>{120, 120, 120}));
}

// QString::arg replaces the lowest numbered marker it finds, even one that came in with an earlier
// argument. Names such as "R%2" and "%1系統" would therefore be garbled if the report were filled in
// by one arg call after another.
TEST(GtfsReportText, NamesWithPercentSignsStayAsTheyAre)
{
    // Two fares without rules leave the fare undecided on purpose: the report then also has to
    // print the stop names in its line about the pair without a fare.
    const SmallFeed feed(
        {{QStringLiteral("routes.txt"), "route_id,route_short_name\nR%2,%1系統\n"},
         {QStringLiteral("trips.txt"), "route_id,trip_id\nR%2,T%3\n"},
         {QStringLiteral("stops.txt"), "stop_id,stop_name\nA,%3丁目\nB,100%\n"},
         {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT%3,A,1\nT%3,B,2\n"},
         {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\nG,200\n"}});
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R%2"), {}, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    // The whole list is compared, so a new, dropped or reordered report line fails here. Two stops
    // make one pair, A→B: 0 pairs with a fare and 1 without.
    EXPECT_EQ(
        r->report,
        QStringList({
            QStringLiteral("路線 R%2「%1系統」 方向なし: 代表の便 T%3（停留所の並びが同じ便 1 本／1 本）"),
            QStringLiteral("停留所: 2 か所（整理券番号 1〜2、乗車できない停留所 0 か所）"),
            QStringLiteral("fare_rules.txt に規則がなく、fare_attributes.txt に運賃が 2 件あるため、"
                           "どの運賃か決められません。"),
            QStringLiteral("運賃が見つかった組: 0"),
            QStringLiteral("運賃のない組: 1"),
            QStringLiteral("  運賃なし: 2 行目「100%」まで、整理券 1 番（「%3丁目」から）"),
            QStringLiteral("乗車した停留所での運賃: 整理券 2 種類のうち 0 種類"),
        }));
}

TEST(GtfsTripChoice, ByPatternTieAndSequence)
{
    // Trips U and W share a pattern (sequences out of order and past 9), V
    // and X have one each: U's pattern wins with two. With only V and X, one
    // trip each, the pattern met first in trips.txt wins the tie.
    const QByteArray stops = "stop_id,stop_name\nA,甲\nB,乙\nC,丙\n";
    // Sequences must be compared as numbers. As text, U's 1, 2, 10 would sort as 1, 10, 2 and give
    // A, C, B; W's 3, 7, 11 would start with C. The pickup_type of 1 closes X's first stop, A, to
    // boarding.
    const QByteArray times = "trip_id,stop_id,stop_sequence,pickup_type\n"
                             "X,B,20,\nX,A,9,1\n"
                             "U,A,1,\nU,B,2,\nU,C,10,\n"
                             "V,A,1,\nV,C,2,\n"
                             "W,B,7,\nW,A,3,\nW,C,11,\n";
    // Only trips.txt changes between the feeds. The stop times of all four trips stay in, so the
    // smaller feeds also hold times of trips that trips.txt does not list.
    const auto feed = [&](const QByteArray& trips) {
        return std::vector<std::pair<QString, QByteArray>>{
            {QStringLiteral("routes.txt"), "route_id\nR\n"},
            {QStringLiteral("trips.txt"), trips},
            {QStringLiteral("stops.txt"), stops},
            {QStringLiteral("stop_times.txt"), times},
            {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\n"}};
    };
    // Joins each stop name with its ticket number, as in "甲1", so that one comparison covers both.
    // A failed import gives its message as the only entry, which then shows in the test output.
    const auto names = [](const yorne::Result<yorne::GtfsImportResult>& r) {
        if (!r) return QStringList{r.message()};
        QStringList list;
        for (const yorne::FareRow& row : r->rows)
            list << row.StopName + QString::number(row.TicketNo);
        return list;
    };
    // X comes first in trips.txt, so U can win here only by the number of trips that share its
    // pattern.
    const SmallFeed all(feed("route_id,trip_id\nR,X\nR,U\nR,V\nR,W\n"));
    const yorne::Result<yorne::GtfsImportResult> frequent =
        yorne::importGtfsRoute(all.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(frequent.ok()) << frequent.message().toStdString();
    EXPECT_EQ(names(frequent), QStringList({"甲1", "乙2", "丙3"}));
    // U and W make the 2 of 4 trips. value(0) gives an empty string for an empty report, where an
    // index would run past the end.
    EXPECT_TRUE(
        frequent->report.value(0).endsWith(QStringLiteral("代表の便 U（停留所の並びが同じ便 2 本／4 本）")))
        << frequent->report.value(0).toStdString();

    // The rows of X come before those of V in stop_times.txt, so V can win only if the order of
    // trips.txt decides.
    const SmallFeed tie(feed("route_id,trip_id\nR,V\nR,X\n"));
    const yorne::Result<yorne::GtfsImportResult> first =
        yorne::importGtfsRoute(tie.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(first.ok()) << first.message().toStdString();
    EXPECT_EQ(names(first), QStringList({"甲1", "丙2"}));
    const SmallFeed tieOtherWay(feed("route_id,trip_id\nR,X\nR,V\n"));
    const yorne::Result<yorne::GtfsImportResult> other =
        yorne::importGtfsRoute(tieOtherWay.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(other.ok()) << other.message().toStdString();
    // X: nobody boards at its first stop, so its first ticket is taken at 乙.
    EXPECT_EQ(names(other), QStringList({"甲0", "乙1"}));
    EXPECT_EQ(other->rows[1].Cols(1), 100); // the flat fare, at the ticket's own stop
    EXPECT_TRUE(other->pairsWithoutFare.isEmpty());

    // Without direction_id the listing shows one choice of direction -1.
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(all.folder());
    ASSERT_TRUE(listing.ok()) << listing.message().toStdString();
    ASSERT_EQ(listing->routes.size(), 1);
    EXPECT_EQ(listing->routes[0].directionId, -1);
    // All four trips count, not just the two that share the winning pattern.
    EXPECT_EQ(listing->routes[0].tripCount, 4);
    EXPECT_EQ(listing->routes[0].stopCount, 3);
    // …and that choice imports as it is listed.
    EXPECT_EQ(names(yorne::importGtfsRoute(all.folder(), {QStringLiteral("R"), -1, {}})), names(frequent));
    // Direction 0 is a request of its own: a feed without direction_id must refuse it and not fall
    // back to the trips that have no direction.
    EXPECT_EQ(yorne::importGtfsRoute(all.folder(), {QStringLiteral("R"), 0, {}}).message(),
              QStringLiteral("路線 R に方向 0（direction_id）の便がありません。"));
}

TEST(GtfsZip, FilesInOneFolderOfTheArchiveAreFound)
{
    const auto files = yorne::test::lineFeed(3, [](int) { return true; });
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    // Every entry is put below the same folder, so a search at the top of the archive alone would
    // find no table.
    for (const auto& [name, bytes] : files)
        entries.push_back({"feed/" + name.toUtf8(), bytes});
    // The folder and the zip in it are deleted when dir goes out of scope, so it has to outlive
    // the import.
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("feed.zip"));
    yorne::test::writeFile(zip, yorne::test::makeZip(entries));
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(zip, {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r->rows.size(), 3u);
    EXPECT_EQ(r->rows[2].StopName, QStringLiteral("停留所3"));
    EXPECT_EQ(r->rows[2].Cols(2), 100);
    // Only this line is looked for; the rest of the report may change without failing the test.
    EXPECT_TRUE(r->report.contains(
        QStringLiteral("fare_rules.txt に規則がないため、運賃 F を全区間の均一運賃としました。")));
}

} // namespace
