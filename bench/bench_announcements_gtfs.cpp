// Importing a route from a large GTFS-JP feed: 5,000 stops and 50,000 stop
// times, generated in a temporary folder (as files and as a deflated zip).
// The route imported has 300 stops of which 150 take a ticket (150 columns
// of fares over 30 zones); target: under 100 ms with its times, readings
// and announcements.

#include "announcements/Announcements.h"
#include "bench/support/gtfs_feed_fixture.h"
#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <zip.h>

namespace {

using yorne::bench::kZoneStops;
using yorne::bench::time;

constexpr int kStops = 5000;
constexpr int kLongStops = 300, kLongTrips = 100;                     // route L: 30,000 stop times
constexpr int kShortRoutes = 100, kShortTrips = 10, kShortStops = 20; // 20,000 more
// Ticket j, taken at stop 2j - 1 of route L, pays at the 301 - 2j stops after it.
constexpr int kLongFares = 22500;

// Builds the feed in memory as pairs of file name and contents, so that the folder and the zip are
// made from the same bytes. Ids tie the tables together: a stop, trip or fare id must be spelled
// alike in each table that uses it.
std::vector<std::pair<QString, QByteArray>> largeFeed()
{
    QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\nL,A,1,長い路線,3\n";
    QByteArray trips = "route_id,service_id,trip_id,direction_id\n";
    QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    QByteArray times =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
    QByteArray fares = "fare_id,price,currency_type,payment_method,transfers\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    QByteArray translations =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n";
    for (int s = 0; s < kStops; ++s) {
        // Stops are zoned in runs of kZoneStops by integer division, so route L's stops S0 to S299
        // fill zones Z0 to Z29.
        stops += "S" + QByteArray::number(s) + ",停留所" + QByteArray::number(s) + ",35.0,139.0,Z" +
                 QByteArray::number(s / kZoneStops) + '\n';
        // Each stop gets two translations, a kana reading and an English name, tied to it by
        // record_id; field_value stays empty.
        translations += "stops,stop_name,ja-Hrkt,ていりゅうじょ,S" + QByteArray::number(s) + ",,\n";
        translations +=
            "stops,stop_name,en,Stop " + QByteArray::number(s) + ",S" + QByteArray::number(s) + ",,\n";
    }
    for (int t = 0; t < kLongTrips; ++t) {
        trips += "L,WD,L" + QByteArray::number(t) + ",0\n";
        // Consecutive stops are one step apart and consecutive trips five: stop index 10 of trip 2
        // gets time(380). Stop_sequence counts from 1, and pickup_type 1 (no boarding) falls on
        // the odd indexes, which leaves 150 of the 300 stops where a ticket can be taken.
        for (int i = 0; i < kLongStops; ++i)
            times += "L" + QByteArray::number(t) + ',' + time(360 + t * 5 + i) + ',' + time(360 + t * 5 + i) +
                     ",S" + QByteArray::number(i) + ',' + QByteArray::number(i + 1) + ',' +
                     (i % 2 ? "1" : "0") + ",0\n";
    }
    const int zones = kLongStops / kZoneStops;
    // One fare for each possible distance in zones, 0 to 29: F0 costs 150 yen, F29 costs 150 + 40
    // * 29 = 1310.
    for (int d = 0; d < zones; ++d)
        fares += "F" + QByteArray::number(d) + ',' + QByteArray::number(150 + 40 * d) + ",JPY,0,0\n";
    // All 900 ordered zone pairs get a rule, and the fare depends on the distance alone: from Z3
    // to Z10 it is F7, 150 + 280 = 430 yen, the same as from Z10 to Z3.
    for (int a = 0; a < zones; ++a)
        for (int b = 0; b < zones; ++b)
            rules += "F" + QByteArray::number(std::abs(a - b)) + ",L,Z" + QByteArray::number(a) + ",Z" +
                     QByteArray::number(b) + '\n';
    // The short routes are ballast the importer must read past to find route L. Their stops start
    // after L's, 20 to a route, so none is shared; the last is S2299, and the stops above it occur
    // in stops.txt without any trip.
    for (int r = 0; r < kShortRoutes; ++r) {
        const QByteArray route = "R" + QByteArray::number(r);
        // Short names start at 2 because route L already has 1.
        routes += route + ",A," + QByteArray::number(r + 2) + ",支線" + QByteArray::number(r) + ",3\n";
        // Empty origin and destination make F0 a flat fare for the whole route. F0 itself comes
        // from the fare loop above.
        rules += "F0," + route + ",,\n";
        for (int t = 0; t < kShortTrips; ++t) {
            const QByteArray trip = route + '_' + QByteArray::number(t);
            // Even trips run in direction 0, odd ones in direction 1; the stop index below is
            // mirrored for the odd ones, so trip R0_1 goes from S319 down to S300.
            trips += route + ",WD," + trip + ',' + QByteArray::number(t % 2) + '\n';
            for (int i = 0; i < kShortStops; ++i)
                times +=
                    trip + ',' + time(420 + i) + ',' + time(420 + i) + ",S" +
                    QByteArray::number(kLongStops + r * kShortStops + (t % 2 ? kShortStops - 1 - i : i)) +
                    ',' + QByteArray::number(i + 1) + ",0,0\n";
        }
    }
    return {
        {QStringLiteral("agency.txt"),
         "agency_id,agency_name,agency_url,agency_timezone\nA,交通,https://example.invalid/,Asia/Tokyo\n"},
        {QStringLiteral("routes.txt"), routes},
        {QStringLiteral("trips.txt"), trips},
        {QStringLiteral("stops.txt"), stops},
        {QStringLiteral("stop_times.txt"), times},
        {QStringLiteral("fare_attributes.txt"), fares},
        {QStringLiteral("fare_rules.txt"), rules},
        {QStringLiteral("translations.txt"), translations}};
}

// Writes the generated feed once as loose files and once as a zip. The temporary folder lives as
// long as this object and is removed with it. Since folder and zip are initialised from dir, dir
// must stay declared before them. Each early return leaves ok false, which the benchmarks test
// before they use a path.
struct LargeFeed {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("feed"));
    QString zip = dir.filePath(QStringLiteral("feed.zip"));
    bool ok = false;

    LargeFeed()
    {
        const auto files = largeFeed();
        if (!QDir().mkpath(folder)) return;
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive) return;
        for (const auto& [name, bytes] : files) {
            QFile f(QDir(folder).filePath(name));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return;
            // The final 0 tells libzip not to free the bytes; they stay owned by files.
            zip_source_t* source =
                zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
                return;
        }
        ok = zip_close(archive) == 0; // the buffers are read here, while files is alive
    }
};

// Built on the first call and then shared by the benchmarks that read this feed. They ask for ok
// ahead of their timed loop, which keeps the generation out of the measured time.
LargeFeed& feed()
{
    static LargeFeed f;
    return f;
}

void importLongRoute(benchmark::State& state, bool zipped)
{
    if (!feed().ok) {
        state.SkipWithError("could not write the generated feed");
        return;
    }
    const QString path = zipped ? feed().zip : feed().folder;
    for (auto _ : state) {
        const yorne::Result<yorne::GtfsImportResult> r =
            yorne::importGtfsRoute(path, {QStringLiteral("L"), 0, {}});
        // The result is checked in every iteration, so a fast but incomplete import cannot pass as
        // a good figure. The failure test comes first because rows and faresFound exist only on
        // success.
        if (!r || r->rows.size() != size_t(kLongStops) || r->faresFound != kLongFares) {
            state.SkipWithError(qPrintable(r ? QStringLiteral("wrong table") : r.message()));
            return;
        }
        benchmark::DoNotOptimize(r->rows.data());
    }
    // 300 * 100 + 100 * 10 * 20 = 50,000, the rows of stop_times.txt.
    state.counters["stop_times"] = double(kLongStops * kLongTrips + kShortRoutes * kShortTrips * kShortStops);
}

void BM_GtfsImport300StopRouteFromFolder(benchmark::State& state)
{
    importLongRoute(state, false);
}
BENCHMARK(BM_GtfsImport300StopRouteFromFolder)->Unit(benchmark::kMillisecond);

// The same import with the tables inside the archive; its difference from the folder run is the
// cost of unpacking.
void BM_GtfsImport300StopRouteFromZip(benchmark::State& state)
{
    importLongRoute(state, true);
}
BENCHMARK(BM_GtfsImport300StopRouteFromZip)->Unit(benchmark::kMillisecond);

void BM_GtfsListRoutesFromZip(benchmark::State& state)
{
    if (!feed().ok) {
        state.SkipWithError("could not write the generated feed");
        return;
    }
    for (auto _ : state) {
        const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feed().zip);
        // The listing has an entry for each route and direction: route L runs in direction 0 only,
        // the 100 short routes in both, which makes 201.
        if (!listing || listing->routes.size() != 1 + 2 * kShortRoutes) {
            state.SkipWithError("wrong listing");
            return;
        }
        benchmark::DoNotOptimize(listing->routes.data());
    }
}
BENCHMARK(BM_GtfsListRoutesFromZip)->Unit(benchmark::kMillisecond);

// What the editor's dialog does: a listing, then an import of one route
// from the feed as the listing read it (no file is read twice).
void BM_GtfsListThenImportFromZip(benchmark::State& state)
{
    if (!feed().ok) {
        state.SkipWithError("could not write the generated feed");
        return;
    }
    for (auto _ : state) {
        // A new loaded feed in each iteration, so that the reading of the archive is part of the
        // measured time. It is shared because the import takes the pointer, while the listing
        // takes a reference.
        const auto loaded = std::make_shared<yorne::GtfsLoadedFeed>(feed().zip);
        const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(*loaded);
        const yorne::Result<yorne::GtfsImportResult> r =
            yorne::importGtfsRoute(loaded, {QStringLiteral("L"), 0, {}});
        if (!listing || !r || r->faresFound != kLongFares) {
            state.SkipWithError("wrong listing or import");
            return;
        }
        benchmark::DoNotOptimize(r->rows.data());
    }
}
BENCHMARK(BM_GtfsListThenImportFromZip)->Unit(benchmark::kMillisecond);

// The whole import hy3conv from-gtfs --times --announcements does: the fare
// data, the times, the readings and the announcement file.
void BM_GtfsImportWithTimesReadingsAndAnnouncements(benchmark::State& state)
{
    if (!feed().ok) {
        state.SkipWithError("could not write the generated feed");
        return;
    }
    QTemporaryDir out;
    // Each iteration passes this same path, so later ones work in a folder that already holds what
    // the first one wrote.
    const QString routeFile = out.filePath(QStringLiteral("L.hy3"));
    yorne::RouteExtrasOptions extras;
    extras.announcements = true;
    extras.english = true;
    for (auto _ : state) {
        const yorne::GtfsImportOptions options{QStringLiteral("L"), 0, {}};
        const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed().zip, options);
        // A failed import is carried over into times, so the one test below covers both steps, and
        // r is known to be good wherever it is dereferenced after that.
        const yorne::Result<yorne::RouteTimes> times =
            r ? yorne::routeTimesFromGtfs(*r) : yorne::Result<yorne::RouteTimes>(yorne::failureOf(r));
        if (!times) {
            state.SkipWithError(qPrintable(times.message()));
            return;
        }
        QStringList report;
        const yorne::Result<yorne::RouteExtras> more =
            yorne::writeGtfsRouteExtras(feed().zip, *r, routeFile, extras, &report);
        if (!more || times->stops.size() != size_t(kLongStops)) {
            state.SkipWithError(qPrintable(more ? QStringLiteral("wrong times") : more.message()));
            return;
        }
        benchmark::DoNotOptimize(report.size());
    }
}
BENCHMARK(BM_GtfsImportWithTimesReadingsAndAnnouncements)->Unit(benchmark::kMillisecond);

// The table reader alone on a stop_times.txt of two million rows (about
// 110 MB): its time, and the process's peak resident memory once it ran
// (run it alone, --benchmark_filter=GtfsParse, for a figure of its own).
void BM_GtfsParseLargeStopTimes(benchmark::State& state)
{
    QByteArray times =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
    constexpr int kRows = 2000000;
    // A single reservation of 112,000,000 bytes. As long as rows average at most 56 bytes the text
    // never has to be moved while it grows, which would hold two copies for a moment and raise the
    // peak reported below.
    times.reserve(qsizetype(kRows) * 56);
    // Forty rows make a trip, giving 50,000 trips. Row 85, for example, is trip T2 (85 / 40), stop
    // S85, sequence 6 (85 % 40 + 1).
    for (int r = 0; r < kRows; ++r)
        times += "T" + QByteArray::number(r / 40) + ',' + time(360 + r % 600) + ',' + time(360 + r % 600) +
                 ",S" + QByteArray::number(r % 5000) + ',' + QByteArray::number(r % 40 + 1) + ",0,0\n";
    for (auto _ : state) {
        yorne::GtfsTable table;
        QString error;
        // The header line is not counted as a row, so exactly kRows are expected.
        if (!table.parse(times, QStringLiteral("stop_times.txt"), &error) || table.rowCount() != kRows) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(table.field(kRows - 1, 3).data());
    }
    rusage usage{};
    // The peak covers the process's whole life, including the text built above and any benchmark
    // run earlier. Linux reports it in KiB.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["MB"] = double(times.size()) / 1e6;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GtfsParseLargeStopTimes)->Unit(benchmark::kMillisecond);

} // namespace
