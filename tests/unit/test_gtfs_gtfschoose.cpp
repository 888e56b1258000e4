// Choosing what to import from a GTFS-JP feed: the listing that tells routes,
// directions and stop patterns apart, the choice among fares that apply to
// the same journey, feeds without fares, more tickets than the board shows.

#include "gtfs/GtfsImport.h"
#include "tests/unit/gtfs_fixture.h"

#include <gtest/gtest.h>

namespace {

using yorne::test::SmallFeed;
using Files = std::vector<std::pair<QString, QByteArray>>;

// Route R: 本町 and 中町 in zone Z1, 西口 and 終点 in Z2. Trips 1 and 2 run
// the whole line, trip 3 skips 中町 and 西口, trip 4 has no direction_id and
// runs back. Cash (payment_method 0) and IC (1) fares both apply everywhere:
// 200/195 between the zones, 150/147 within one.
Files twoPatternFeed(bool withFares = true)
{
    // The order of the entries matters: the zone test at the end overwrites entries 1, 2 and 5
    // (trips.txt, stops.txt, fare_rules.txt) by index. T3 stands between T1 and T2 in trips.txt,
    // so a listing that joined just neighbouring trips would split the four-stop pattern in two.
    Files files{
        {QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nR,5,本線\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id,direction_id,trip_headsign\n"
                                      "R,T1,0,終点\nR,T3,0,快速終点\nR,T2,0,終点\nR,T4,,本町\n"},
        {QStringLiteral("stops.txt"),
         "stop_id,stop_name,zone_id\nA,本町,Z1\nB,中町,Z1\nC,西口,Z2\nD,終点,Z2\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\n"
                                           "T1,A,1\nT1,B,2\nT1,C,3\nT1,D,4\n"
                                           "T2,A,1\nT2,B,2\nT2,C,3\nT2,D,4\n"
                                           "T3,A,1\nT3,D,2\n"
                                           "T4,D,1\nT4,A,2\n"},
    };
    // Both fare files go together. Without them the list ends at entry 3, so a test that replaces
    // entry 5 needs the default argument.
    if (withFares) {
        files.push_back({QStringLiteral("fare_attributes.txt"),
                         "fare_id,price,currency_type,payment_method\n"
                         "CASH,200,JPY,0\nIC,195,JPY,1\nIN,150,JPY,0\nIN_IC,147,JPY,1\n"});
        // The zone pairs are directed, so CASH and IC have a rule each way; T4, which runs from Z2
        // to Z1, depends on the second one. IN_IC leaves route_id empty and still has to count as
        // a fare of route R.
        files.push_back({QStringLiteral("fare_rules.txt"),
                         "fare_id,route_id,origin_id,destination_id\n"
                         "CASH,R,Z1,Z2\nIC,R,Z1,Z2\nCASH,R,Z2,Z1\nIC,R,Z2,Z1\n"
                         "IN,R,Z1,Z1\nIN,R,Z2,Z2\nIN_IC,,Z1,Z1\nIN_IC,,Z2,Z2\n"});
    }
    return files;
}

// n stops on one trip, every one taking a ticket, flat 100 yen.
Files longLine(int n)
{
    // The tables carry no zone_id, direction_id, headsign or payment_method, and there is no
    // fare_rules.txt. The tests therefore expect direction -1 and the one fare F for any pair of
    // stops.
    QByteArray stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
    for (int i = 1; i <= n; ++i) {
        stops += "S" + QByteArray::number(i) + ",停" + QByteArray::number(i) + "\n";
        times += "T,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    }
    return {{QStringLiteral("routes.txt"), "route_id\nR\n"},
            {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
            {QStringLiteral("stops.txt"), stops},
            {QStringLiteral("stop_times.txt"), times},
            {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\n"}};
}

// Flattens a listing into one string so that a whole feed can be compared at once. A route and
// direction gives a line "route direction trips/stops" followed by its description; "R 0 3/4"
// stands for three trips in direction 0 and the four stops of pattern 1, although T3 has two.
QString listingText(const Files& files)
{
    const SmallFeed feed(files);
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feed.folder());
    EXPECT_TRUE(listing.ok()) << listing.message().toStdString();
    QStringList lines;
    for (const yorne::GtfsRouteChoice& r : listing->routes) {
        lines << QStringLiteral("%1 %2 %3/%4")
                     .arg(r.routeId)
                     .arg(r.directionId)
                     .arg(r.tripCount)
                     .arg(r.stopCount);
        lines << yorne::describeGtfsRouteChoice(r);
    }
    return lines.join(QLatin1Char('\n'));
}

// The expected texts also fix the order: the group without direction_id, shown as -1, comes before
// direction 0, and the pattern with two trips before the one with a single trip.
TEST(GtfsChooseListing, TellsDirectionsPatternsAndFaresApart)
{
    struct Case {
        const char* name;
        Files files;
        QString expected;
    };
    // In direction 0, T1 and T2 share a stop list and make pattern 1 with T1 as the example. T3
    // makes pattern 2, and its line repeats the end stops because its headsign differs. CASH and
    // IN count under payment_method 0, IC and IN_IC under 1. The last feed has no headsign and no
    // payment_method, so those parts drop out of the text.
    const Case cases[] = {
        {"two patterns, a trip without direction, cash and IC fares", twoPatternFeed(),
         QStringLiteral("R -1 1/2\n"
                        "  終点 → 本町（行き先「本町」）\n"
                        "  並び 1: 停留所 2 か所、便 1 本、便の例 T4\n"
                        "  運賃 4 件（payment_method 0: 2 件、1: 2 件）: CASH 200 円（0）、IC 195 円（1）、"
                        "IN 150 円（0）、IN_IC 147 円（1）\n"
                        "R 0 3/4\n"
                        "  本町 → 終点（行き先「終点」）\n"
                        "  並び 1: 停留所 4 か所、便 2 本、便の例 T1\n"
                        "  並び 2: 停留所 2 か所、便 1 本、便の例 T3、本町 → 終点（行き先「快速終点」）\n"
                        "  運賃 4 件（payment_method 0: 2 件、1: 2 件）: CASH 200 円（0）、IC 195 円（1）、"
                        "IN 150 円（0）、IN_IC 147 円（1）")},
        {"no fare_attributes.txt", twoPatternFeed(false),
         QStringLiteral("R -1 1/2\n"
                        "  終点 → 本町（行き先「本町」）\n"
                        "  並び 1: 停留所 2 か所、便 1 本、便の例 T4\n"
                        "  運賃: fare_attributes.txt がありません（運賃は 0 になります）\n"
                        "R 0 3/4\n"
                        "  本町 → 終点（行き先「終点」）\n"
                        "  並び 1: 停留所 4 か所、便 2 本、便の例 T1\n"
                        "  並び 2: 停留所 2 か所、便 1 本、便の例 T3、本町 → 終点（行き先「快速終点」）\n"
                        "  運賃: fare_attributes.txt がありません（運賃は 0 になります）")},
        {"13 stops, no headsign, a fare without payment_method", longLine(13),
         QStringLiteral("R -1 1/13\n"
                        "  停1 → 停13\n"
                        "  並び 1: 停留所 13 か所、便 1 本、便の例 T\n"
                        "  運賃 1 件（payment_method なし: 1 件）: F 100 円")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listingText(c.files), c.expected) << c.name;
}

// Data columns of a row, up to the last one given.
std::vector<int> cols(const yorne::FareRow& row, int n)
{
    std::vector<int> out;
    // Cols counts data columns from 1, column k holding the fare of ticket k.
    for (int k = 1; k <= n; ++k)
        out.push_back(row.Cols(k));
    return out;
}

// Imports the same feed under four choices. The wanted fare is used where it applies, and a pair
// it does not cover falls back to the cheapest fare instead of failing the import.
TEST(GtfsChooseImport, SeveralFaresForAPairArePickedByPaymentOrFareId)
{
    struct Case {
        const char* name;
        // An empty optional means no wish; 0 is a real choice (cash), so it cannot double as "not
        // set".
        std::optional<int> payment;
        QString fareId;
        std::vector<std::vector<int>> rows; // data columns 1-4 of each stop
        QString choiceLine;
    };
    // Row k, column j is the fare from the stop of ticket j to stop k. By default 本町 to 西口 crosses
    // zones and takes 195 over 200, while 本町 to 中町 stays in Z1 and takes 147 over 150. Four stops
    // give 4 * 3 / 2 = 6 pairs: four cross the zones and two do not, hence "4 組" for CASH. The
    // cell of a ticket's own stop is filled too but not counted among the six.
    const Case cases[] = {
        {"the cheapest by default",
         {},
         {},
         {{147}, {147, 147}, {195, 195, 147}, {195, 195, 147, 147}},
         QStringLiteral(
             "  うち運賃が複数合う組: 6（最も安い運賃を使いました。payment_method か fare_id で選べます）")},
        {"cash",
         0,
         {},
         {{150}, {150, 150}, {200, 200, 150}, {200, 200, 150, 150}},
         QStringLiteral(
             "  うち運賃が複数合う組: 6（payment_method 0 の運賃を 6 組に使い、ほかは最も安い運賃）")},
        {"IC",
         1,
         {},
         {{147}, {147, 147}, {195, 195, 147}, {195, 195, 147, 147}},
         QStringLiteral(
             "  うち運賃が複数合う組: 6（payment_method 1 の運賃を 6 組に使い、ほかは最も安い運賃）")},
        // CASH applies only between the zones: within one the cheapest stays.
        {"one fare_id",
         {},
         QStringLiteral("CASH"),
         {{147}, {147, 147}, {200, 200, 147}, {200, 200, 147, 147}},
         QStringLiteral("  うち運賃が複数合う組: 6（運賃 CASH を 4 組に使い、ほかは最も安い運賃）")},
    };
    const SmallFeed feed(twoPatternFeed());
    for (const Case& c : cases) {
        // The positional values are route, direction and trip. With the trip left empty the import
        // picks one itself; the four expected rows show that it takes the longer pattern, not T3's
        // two stops.
        yorne::GtfsImportOptions options{QStringLiteral("R"), 0, {}};
        options.paymentMethod = c.payment;
        options.fareId = c.fareId;
        const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed.folder(), options);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.message().toStdString();
        // Has to stop the test on a mismatch, since the loop below indexes the imported rows by
        // the expected count.
        ASSERT_EQ(r->rows.size(), c.rows.size()) << c.name;
        for (size_t k = 0; k < c.rows.size(); ++k) {
            std::vector<int> want = c.rows[k];
            // Columns of tickets not yet handed out must be 0, so the short rows are padded: {147}
            // for the first stop becomes {147, 0, 0, 0}.
            want.resize(4, 0);
            EXPECT_EQ(cols(r->rows[k], 4), want) << c.name << " row " << k + 1;
        }
        EXPECT_TRUE(r->report.contains(c.choiceLine)) << c.name << ": " << r->report.join('\n').toStdString();
    }
}

// A choice that matches nothing in the whole feed is an error, unlike one that merely misses some
// pairs, where the import falls back to the cheapest fare.
TEST(GtfsChooseImport, ChoicesTheFeedCannotMeetAreRefused)
{
    struct Case {
        const char* name;
        Files files;
        QString trip;
        std::optional<int> payment;
        QString fareId;
        QString error;
    };
    // In the second case the fare has no payment_method at all, which must not pass for method 1.
    // In the third the same feed would import with fares of 0 if no fare were asked for; asking
    // for one turns the absent file into an error.
    const Case cases[] = {
        {"unknown fare_id",
         twoPatternFeed(),
         QStringLiteral("T1"),
         {},
         QStringLiteral("NONE"),
         QStringLiteral("GTFS-JPフィードの fare_attributes.txt に運賃 NONE（fare_id）がありません。")},
        {"no fare of that payment_method",
         longLine(2),
         QStringLiteral("T"),
         1,
         {},
         QStringLiteral("GTFS-JPフィードの fare_attributes.txt に payment_method 1 の運賃がありません。")},
        {"a choice without fare_attributes.txt",
         twoPatternFeed(false),
         QStringLiteral("T1"),
         0,
         {},
         QStringLiteral("GTFS-JPフィードに fare_attributes.txt がないため、運賃を選べません。")},
    };
    for (const Case& c : cases) {
        const SmallFeed feed(c.files);
        yorne::GtfsImportOptions options;
        options.tripId = c.trip; // a trip alone, without its route
        options.paymentMethod = c.payment;
        options.fareId = c.fareId;
        const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed.folder(), options);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.message(), c.error) << c.name;
    }
}

TEST(GtfsChooseImport, ATripWithoutDirectionIsAGroupOfItsOwn)
{
    const SmallFeed feed(twoPatternFeed());
    // The direction is left unset while route R has trips of direction 0 and one without any. The
    // import must ask instead of guessing, and its message offers "-" for the trips without
    // direction_id.
    const yorne::Result<yorne::GtfsImportResult> mixed =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
    EXPECT_FALSE(mixed.ok());
    EXPECT_EQ(mixed.message(),
              QStringLiteral("路線 R「5 本線」 には方向（direction_id）の異なる便があります。方向（0 か 1、"
                             "direction_id のない便は -）を指定してください。"));
    // Here -1 selects the trips whose direction_id is empty, which is different from leaving the
    // direction unset as above.
    const yorne::Result<yorne::GtfsImportResult> none =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), -1, {}});
    ASSERT_TRUE(none.ok()) << none.message().toStdString();
    ASSERT_EQ(none->rows.size(), 2u);
    // T4 calls at 終点 first, so the rows follow stop_sequence of the trip and not the order of
    // stops.txt.
    EXPECT_EQ(none->rows[0].StopName, QStringLiteral("終点"));
    EXPECT_EQ(none->rows[1].StopName, QStringLiteral("本町"));
    EXPECT_EQ(none->rows[1].Cols(1), 195); // IC, the cheapest, back across the zones
    // value(0) gives an empty string for an empty report, so a missing first line fails the
    // expectation instead of reading out of range.
    EXPECT_TRUE(none->report.value(0).startsWith(QStringLiteral("路線 R「5 本線」 方向なし: 代表の便 T4")));
}

TEST(GtfsChooseImport, AFeedWithoutFareAttributesGivesStopsAndTicketsWithFaresZero)
{
    const SmallFeed feed(twoPatternFeed(false));
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), 0, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r->rows.size(), 4u);
    for (size_t k = 0; k < r->rows.size(); ++k) {
        EXPECT_EQ(r->rows[k].TicketNo, int(k) + 1);
        EXPECT_EQ(cols(r->rows[k], 4), std::vector<int>(4, 0)) << k;
    }
    // Although all the fares are 0, no pair may be reported as lacking one: the single note about
    // the absent file stands for them all.
    EXPECT_TRUE(r->pairsWithoutFare.isEmpty());
    // Skips the first two report lines and compares the whole rest, so any further note would fail
    // the test.
    EXPECT_EQ(r->report.mid(2),
              QStringList({QStringLiteral("注意: GTFS-JPフィードに fare_attributes.txt がありません。"
                                          "停留所と整理券番号だけを読み込み、運賃はすべて 0 にしました。")}));
}

TEST(GtfsChooseImport, TicketsPastTheBoardsTwelveAreKeptAndReported)
{
    const QString note =
        QStringLiteral("注意: 便 T の整理券番号は 13 番まであります。表示器に運賃が出るのは整理券 "
                       "1〜12 番です（13 番からはデータ列に入りますが表示されません）。");
    // The two lengths sit on either side of the limit: 12 tickets bring no note, 13 do.
    for (const int n : {12, 13}) {
        const SmallFeed feed(longLine(n));
        const yorne::Result<yorne::GtfsImportResult> r =
            yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        EXPECT_EQ(r->rows.back().TicketNo, n);
        // The last stop's own ticket is in column n. For n = 13 this shows that the fare is stored
        // even though the board cannot show it.
        EXPECT_EQ(r->rows.back().Cols(n), 100);
        EXPECT_EQ(r->report.contains(note), n == 13) << n;
    }
}

TEST(GtfsChooseImport, ATicketsOwnStopHoldsTheFareWithinItsZoneElseToTheNextStop)
{
    // Every stop its own zone, rules only from Z1 to Z2 and Z2 to Z3: 本町
    // and 中町 take the fare to the next stop; 終点's ticket has no next stop
    // and stays 0.
    Files files = twoPatternFeed();
    // Leaves T1 as the sole trip; stop_times.txt still has rows for T2, T3 and T4, and the import
    // has to put up with them.
    files[1].second = "route_id,trip_id,direction_id\nR,T1,0\n";
    files[2].second = "stop_id,stop_name,zone_id\nA,本町,Z1\nB,中町,Z2\nC,西口,Z3\nD,終点,Z4\n";
    // IC and IN_IC stay in fare_attributes.txt but lose their rules. IN_IC costs 147, less than
    // IN, so the 150 expected below also shows that a fare without a rule is not taken to apply
    // everywhere here.
    files[5].second = "fare_id,route_id,origin_id,destination_id\nIN,R,Z1,Z2\nCASH,R,Z2,Z3\n";
    const SmallFeed feed(files);
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), 0, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(cols(r->rows[0], 1), std::vector<int>({150}));
    // Column 1 is the ride from 本町 to 中町 (Z1 to Z2, 150). Column 2 is 中町's own ticket: no rule
    // covers Z2 to Z2, so it takes the 200 of Z2 to Z3.
    EXPECT_EQ(cols(r->rows[1], 2), std::vector<int>({150, 200}));
    // 西口 does have a next stop, but no rule leads from Z3 to Z4, so its own cell stays 0 as well.
    EXPECT_EQ(r->rows[2].Cols(3), 0);
    EXPECT_EQ(r->rows[3].Cols(4), 0);
}

} // namespace
