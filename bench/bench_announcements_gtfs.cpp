// Importing a route from a large GTFS-JP feed: 5,000 stops and 50,000 stop
// times, generated in a temporary folder (as files and as a deflated zip).
// The route imported has 300 stops of which 150 take a ticket (150 columns
// of fares over 30 zones); target: under 100 ms with its times, readings
// and announcements.
//
// And a city-sized feed: 20,000 stops, 3,000,000 stop times (some 160 MB of
// stop_times.txt), zipped; target: imported in under 1 s with a peak memory
// under 1.5 times the size of stop_times.txt. The peak is measured in a
// process of its own (this program run with --gtfs-import-once), so that
// nothing the benchmark made beforehand counts.

#include "announcements/Announcements.h"
#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

namespace {

constexpr int kStops = 5000;
constexpr int kLongStops = 300, kLongTrips = 100;                     // route L: 30,000 stop times
constexpr int kShortRoutes = 100, kShortTrips = 10, kShortStops = 20; // 20,000 more
constexpr int kZoneStops = 10;                                        // ten stops a zone on route L
// Ticket j, taken at stop 2j - 1 of route L, pays at the 301 - 2j stops after it.
constexpr int kLongFares = 22500;

QByteArray time(int minutes)
{
    return QByteArray::number(minutes / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(minutes % 60).rightJustified(2, '0') + ":00";
}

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
        stops += "S" + QByteArray::number(s) + ",停留所" + QByteArray::number(s) + ",35.0,139.0,Z" +
                 QByteArray::number(s / kZoneStops) + '\n';
        translations += "stops,stop_name,ja-Hrkt,ていりゅうじょ,S" + QByteArray::number(s) + ",,\n";
        translations +=
            "stops,stop_name,en,Stop " + QByteArray::number(s) + ",S" + QByteArray::number(s) + ",,\n";
    }
    for (int t = 0; t < kLongTrips; ++t) {
        trips += "L,WD,L" + QByteArray::number(t) + ",0\n";
        for (int i = 0; i < kLongStops; ++i)
            times += "L" + QByteArray::number(t) + ',' + time(360 + t * 5 + i) + ',' + time(360 + t * 5 + i) +
                     ",S" + QByteArray::number(i) + ',' + QByteArray::number(i + 1) + ',' +
                     (i % 2 ? "1" : "0") + ",0\n";
    }
    const int zones = kLongStops / kZoneStops;
    for (int d = 0; d < zones; ++d)
        fares += "F" + QByteArray::number(d) + ',' + QByteArray::number(150 + 40 * d) + ",JPY,0,0\n";
    for (int a = 0; a < zones; ++a)
        for (int b = 0; b < zones; ++b)
            rules += "F" + QByteArray::number(std::abs(a - b)) + ",L,Z" + QByteArray::number(a) + ",Z" +
                     QByteArray::number(b) + '\n';
    for (int r = 0; r < kShortRoutes; ++r) {
        const QByteArray route = "R" + QByteArray::number(r);
        routes += route + ",A," + QByteArray::number(r + 2) + ",支線" + QByteArray::number(r) + ",3\n";
        rules += "F0," + route + ",,\n";
        for (int t = 0; t < kShortTrips; ++t) {
            const QByteArray trip = route + '_' + QByteArray::number(t);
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
            zip_source_t* source =
                zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0)
                return;
        }
        ok = zip_close(archive) == 0; // the buffers are read here, while files is alive
    }
};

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
        const yorne::GtfsImportResult r = yorne::importGtfsRoute(path, {QStringLiteral("L"), 0, {}});
        if (!r.ok || r.rows.size() != size_t(kLongStops) || r.faresFound != kLongFares) {
            state.SkipWithError(qPrintable(r.ok ? QStringLiteral("wrong table") : r.error));
            return;
        }
        benchmark::DoNotOptimize(r.rows.data());
    }
    state.counters["stop_times"] = double(kLongStops * kLongTrips + kShortRoutes * kShortTrips * kShortStops);
}

void BM_GtfsImport300StopRouteFromFolder(benchmark::State& state)
{
    importLongRoute(state, false);
}
BENCHMARK(BM_GtfsImport300StopRouteFromFolder)->Unit(benchmark::kMillisecond);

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
        const yorne::GtfsRouteListing listing = yorne::listGtfsRoutes(feed().zip);
        if (!listing.ok || listing.routes.size() != 1 + 2 * kShortRoutes) {
            state.SkipWithError("wrong listing");
            return;
        }
        benchmark::DoNotOptimize(listing.routes.data());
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
        const auto loaded = std::make_shared<yorne::GtfsLoadedFeed>(feed().zip);
        const yorne::GtfsRouteListing listing = yorne::listGtfsRoutes(*loaded);
        const yorne::GtfsImportResult r = yorne::importGtfsRoute(loaded, {QStringLiteral("L"), 0, {}});
        if (!listing.ok || !r.ok || r.faresFound != kLongFares) {
            state.SkipWithError("wrong listing or import");
            return;
        }
        benchmark::DoNotOptimize(r.rows.data());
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
    const QString routeFile = out.filePath(QStringLiteral("L.hy3"));
    yorne::RouteExtrasOptions extras;
    extras.announcements = true;
    extras.english = true;
    for (auto _ : state) {
        const yorne::GtfsImportOptions options{QStringLiteral("L"), 0, {}};
        const yorne::GtfsImportResult r = yorne::importGtfsRoute(feed().zip, options);
        yorne::RouteTimes times;
        QString error;
        if (!r.ok || !yorne::routeTimesFromGtfs(r, &times, &error)) {
            state.SkipWithError(qPrintable(r.ok ? error : r.error));
            return;
        }
        const yorne::RouteExtrasResult more = yorne::writeGtfsRouteExtras(feed().zip, r, routeFile, extras);
        if (!more.ok || times.stops.size() != size_t(kLongStops)) {
            state.SkipWithError(qPrintable(more.ok ? QStringLiteral("wrong times") : more.error));
            return;
        }
        benchmark::DoNotOptimize(more.report.size());
    }
}
BENCHMARK(BM_GtfsImportWithTimesReadingsAndAnnouncements)->Unit(benchmark::kMillisecond);

// The city-sized feed: 500 routes of 40 stops over 20,000 stops, 75 trips a
// route and direction, 3,000,000 stop times; written piece by piece, so
// that the benchmark itself holds little of it.
constexpr int kCityStops = 20000, kCityRoutes = 500, kCityRouteStops = 40, kCityTrips = 75;
constexpr qint64 kCityStopTimes = qint64(kCityRoutes) * 2 * kCityTrips * kCityRouteStops;

struct CityFeed {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("city"));
    QString zip = dir.filePath(QStringLiteral("city.zip"));
    qint64 stopTimesBytes = 0;
    bool ok = false;

    static int stopOf(int route, int i) { return (route * kCityRouteStops + i) % kCityStops; }

    bool write(const QString& name, const std::function<void(QByteArray&, QFile&)>& body)
    {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return false;
        QByteArray piece;
        body(piece, f);
        f.write(piece);
        return f.error() == QFileDevice::NoError;
    }

    CityFeed()
    {
        if (!QDir().mkpath(folder)) return;
        auto flush = [](QByteArray& piece, QFile& f) {
            if (piece.size() < (1 << 20)) return;
            f.write(piece);
            piece.clear();
        };
        const bool written =
            write(QStringLiteral("agency.txt"),
                  [](QByteArray& b, QFile&) {
                      b = "agency_id,agency_name,agency_url,agency_timezone\nA,市営バス,https://"
                          "example.invalid/,"
                          "Asia/Tokyo\n";
                  }) &&
            write(QStringLiteral("routes.txt"),
                  [](QByteArray& b, QFile&) {
                      b = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
                      for (int r = 0; r < kCityRoutes; ++r)
                          b += "C" + QByteArray::number(r) + ",A," + QByteArray::number(r + 1) + ",系統" +
                               QByteArray::number(r + 1) + ",3\n";
                  }) &&
            write(QStringLiteral("stops.txt"),
                  [&](QByteArray& b, QFile& f) {
                      b = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
                      for (int s = 0; s < kCityStops; ++s) {
                          b += "S" + QByteArray::number(s) + ",停留所" + QByteArray::number(s) +
                               ",35.6812,139.7671,Z" + QByteArray::number(s / kZoneStops) + '\n';
                          flush(b, f);
                      }
                  }) &&
            write(QStringLiteral("translations.txt"),
                  [&](QByteArray& b, QFile& f) {
                      b = "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n";
                      for (int s = 0; s < kCityStops; ++s) {
                          b += "stops,stop_name,ja-Hrkt,ていりゅうじょ,S" + QByteArray::number(s) + ",,\n";
                          flush(b, f);
                      }
                  }) &&
            write(QStringLiteral("trips.txt"),
                  [&](QByteArray& b, QFile& f) {
                      b = "route_id,service_id,trip_id,trip_headsign,direction_id,shape_id\n";
                      for (int r = 0; r < kCityRoutes; ++r)
                          for (int d = 0; d < 2; ++d)
                              for (int t = 0; t < kCityTrips; ++t) {
                                  b += "C" + QByteArray::number(r) + ",WD,C" + QByteArray::number(r) + '_' +
                                       QByteArray::number(d) + '_' + QByteArray::number(t) + ",停留所" +
                                       QByteArray::number(stopOf(r, d ? 0 : kCityRouteStops - 1)) + ',' +
                                       QByteArray::number(d) + ",SH" + QByteArray::number(r) + '\n';
                                  flush(b, f);
                              }
                  }) &&
            write(
                QStringLiteral("stop_times.txt"),
                [&](QByteArray& b, QFile& f) {
                    b = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,"
                        "drop_off_type,shape_dist_traveled,timepoint\n";
                    for (int r = 0; r < kCityRoutes; ++r)
                        for (int d = 0; d < 2; ++d)
                            for (int t = 0; t < kCityTrips; ++t) {
                                const QByteArray trip = "C" + QByteArray::number(r) + '_' +
                                                        QByteArray::number(d) + '_' + QByteArray::number(t);
                                for (int i = 0; i < kCityRouteStops; ++i) {
                                    const int at = 330 + t * 12 + i * 2;
                                    b += trip + ',' + time(at) + ',' + time(at) + ",S" +
                                         QByteArray::number(stopOf(r, d ? kCityRouteStops - 1 - i : i)) +
                                         ',' + QByteArray::number(i + 1) + ",,0,0," +
                                         QByteArray::number(i * 412.5, 'f', 3) + ",1\n";
                                }
                                if (b.size() >= (1 << 20)) {
                                    f.write(b);
                                    b.clear();
                                }
                            }
                }) &&
            write(QStringLiteral("fare_attributes.txt"),
                  [](QByteArray& b, QFile&) {
                      b = "fare_id,price,currency_type,payment_method,transfers\n";
                      for (int d = 0; d < 4; ++d)
                          b += "F" + QByteArray::number(d) + ',' + QByteArray::number(210 + 40 * d) +
                               ",JPY,0,0\n";
                  }) &&
            write(QStringLiteral("fare_rules.txt"), [](QByteArray& b, QFile&) {
                b = "fare_id,route_id,origin_id,destination_id\n";
                for (int r = 0; r < kCityRoutes; ++r)
                    for (int a = 0; a < kCityRouteStops / kZoneStops; ++a)
                        for (int z = 0; z < kCityRouteStops / kZoneStops; ++z)
                            b += "F" + QByteArray::number(std::abs(a - z)) + ",C" + QByteArray::number(r) +
                                 ",Z" + QByteArray::number(stopOf(r, a * kZoneStops) / kZoneStops) + ",Z" +
                                 QByteArray::number(stopOf(r, z * kZoneStops) / kZoneStops) + '\n';
            });
        if (!written) return;
        stopTimesBytes = QFileInfo(QDir(folder).filePath(QStringLiteral("stop_times.txt"))).size();
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive) return;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
            zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
            if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                zip_discard(archive);
                return;
            }
        }
        ok = zip_close(archive) == 0;
    }
};

CityFeed& city()
{
    static CityFeed f;
    return f;
}

// The run a child process makes: one import of route C7 (direction 0) from
// the feed, with its times when asked; 0 when it gave the route.
int importOnce(const QString& feedPath, bool withTimes)
{
    const yorne::GtfsImportOptions options{QStringLiteral("C7"), 0, {}};
    const yorne::GtfsImportResult r = yorne::importGtfsRoute(feedPath, options);
    if (!r.ok || r.rows.size() != size_t(kCityRouteStops)) {
        std::fprintf(stderr, "%s\n", qPrintable(r.ok ? QStringLiteral("wrong table") : r.error));
        return 1;
    }
    if (!withTimes) return 0;
    yorne::RouteTimes times;
    QString error;
    if (!yorne::routeTimesFromGtfs(r, &times, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return times.stops.size() == size_t(kCityRouteStops) ? 0 : 1;
}

void BM_GtfsCityImportFromZip(benchmark::State& state)
{
    if (!city().ok) {
        state.SkipWithError("could not write the generated city feed");
        return;
    }
    for (auto _ : state)
        if (importOnce(city().zip, state.range(0) != 0) != 0) {
            state.SkipWithError("the city import failed");
            return;
        }
    state.counters["stop_times"] = double(kCityStopTimes);
    state.counters["stop_times_MB"] = double(city().stopTimesBytes) / 1e6;
}
BENCHMARK(BM_GtfsCityImportFromZip)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("times")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same from the feed unpacked in a folder: what reading the zip adds.
void BM_GtfsCityImportFromFolder(benchmark::State& state)
{
    if (!city().ok) {
        state.SkipWithError("could not write the generated city feed");
        return;
    }
    for (auto _ : state)
        if (importOnce(city().folder, false) != 0) {
            state.SkipWithError("the city import failed");
            return;
        }
}
BENCHMARK(BM_GtfsCityImportFromFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peak resident memory of a process that does nothing but one import
// of the city feed from its zip, against the size of its stop_times.txt.
void BM_GtfsCityImportPeakMemory(benchmark::State& state)
{
    if (!city().ok) {
        state.SkipWithError("could not write the generated city feed");
        return;
    }
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray zip = QFile::encodeName(city().zip);
    const QByteArray mode = state.range(0) ? "--gtfs-import-once-with-times" : "--gtfs-import-once";
    long peakKiB = 0;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(self.constData(), self.constData(), mode.constData(), zip.constData(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the import process failed");
            return;
        }
        peakKiB = usage.ru_maxrss;
    }
    const double peakMB = double(peakKiB) * 1024.0 / 1e6;
    state.counters["process_s"] = seconds;
    state.counters["peak_rss_MB"] = peakMB;
    state.counters["stop_times_MB"] = double(city().stopTimesBytes) / 1e6;
    state.counters["peak_per_stop_times"] = peakMB * 1e6 / double(city().stopTimesBytes);
}
BENCHMARK(BM_GtfsCityImportPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("times")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The table reader alone on a stop_times.txt of two million rows (about
// 110 MB): its time, and the process's peak resident memory once it ran
// (run it alone, --benchmark_filter=GtfsParse, for a figure of its own).
void BM_GtfsParseLargeStopTimes(benchmark::State& state)
{
    QByteArray times =
        "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
    constexpr int kRows = 2000000;
    times.reserve(qsizetype(kRows) * 56);
    for (int r = 0; r < kRows; ++r)
        times += "T" + QByteArray::number(r / 40) + ',' + time(360 + r % 600) + ',' + time(360 + r % 600) +
                 ",S" + QByteArray::number(r % 5000) + ',' + QByteArray::number(r % 40 + 1) + ",0,0\n";
    for (auto _ : state) {
        yorne::GtfsTable table;
        QString error;
        if (!table.parse(times, QStringLiteral("stop_times.txt"), &error) || table.rowCount() != kRows) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(table.field(kRows - 1, 3).data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["MB"] = double(times.size()) / 1e6;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_GtfsParseLargeStopTimes)->Unit(benchmark::kMillisecond);

} // namespace

// Run as "--gtfs-import-once FEED" (or --gtfs-import-once-with-times), the
// program imports the city route once and exits: the process whose memory
// BM_GtfsCityImportPeakMemory measures.
int main(int argc, char** argv)
{
    if (argc == 3 && (std::strcmp(argv[1], "--gtfs-import-once") == 0 ||
                      std::strcmp(argv[1], "--gtfs-import-once-with-times") == 0)) {
        QCoreApplication app(argc, argv);
        return importOnce(QFile::decodeName(argv[2]), std::strcmp(argv[1], "--gtfs-import-once") != 0);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
