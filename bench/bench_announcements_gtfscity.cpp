// A city-sized feed: 20,000 stops, 3,000,000 stop times (some 160 MB of
// stop_times.txt), zipped; target: imported in under 1 s with a peak memory
// under 1.5 times the size of stop_times.txt. The peak is measured in a
// process of its own (this program run with --gtfs-import-once), so that
// nothing the benchmark made beforehand counts.

#include "bench/support/gtfs_feed_fixture.h"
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

using yorne::bench::kZoneStops;
using yorne::bench::time;

// The city-sized feed: 500 routes of 40 stops over 20,000 stops, 75 trips a
// route and direction, 3,000,000 stop times; written piece by piece, so
// that the benchmark itself holds little of it.
constexpr int kCityStops = 20000, kCityRoutes = 500, kCityRouteStops = 40, kCityTrips = 75;
// 500 routes * 2 directions * 75 trips * 40 stops = 3,000,000.
constexpr qint64 kCityStopTimes = qint64(kCityRoutes) * 2 * kCityTrips * kCityRouteStops;

// Generates the city feed on disk: write() produces one table, the constructor calls it for each
// table and then packs the finished folder into the zip. Both paths derive from dir, which must
// therefore be declared first and which removes everything when this object goes. A failure on the
// way leaves ok false.
struct CityFeed {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("city"));
    QString zip = dir.filePath(QStringLiteral("city.zip"));
    qint64 stopTimesBytes = 0;
    bool ok = false;

    // Route r covers the 40 stops from 40 * r on, so route C7 has S280 to S319. With 500 routes of
    // 40 stops each stop belongs to exactly one route; the modulo keeps the result a valid stop if
    // the constants are changed.
    static int stopOf(int route, int i) { return (route * kCityRouteStops + i) % kCityStops; }

    // Creates one table in the folder. The body appends rows to the piece and may write it out and
    // clear it whenever it grows large; what is still in the piece when the body returns is
    // written here.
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
        // Writes the piece out once it holds 1 MiB and starts an empty one, so memory stays at
        // about that much however long the table gets.
        auto flush = [](QByteArray& piece, QFile& f) {
            if (piece.size() < (1 << 20)) return;
            f.write(piece);
            piece.clear();
        };
        // The chain stops at the first table that cannot be written.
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
                      // The trip id joins route, direction and trip number, as in C7_0_12, and
                      // stop_times.txt below must spell it the same way. The headsign is the stop
                      // where the trip ends: for C7 the last one, S319, in direction 0 and the
                      // first one, S280, in direction 1.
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
                                    // Trips leave 12 apart and take 2 from stop to stop: trip 3
                                    // reaches stop index 5 at 330 + 36 + 10 = 376.
                                    const int at = 330 + t * 12 + i * 2;
                                    // Direction 1 visits the stops in reverse, while the sequence
                                    // and the distance still rise along the trip. Stop index 2 is
                                    // 825.000 along.
                                    b += trip + ',' + time(at) + ',' + time(at) + ",S" +
                                         QByteArray::number(stopOf(r, d ? kCityRouteStops - 1 - i : i)) +
                                         ',' + QByteArray::number(i + 1) + ",,0,0," +
                                         QByteArray::number(i * 412.5, 'f', 3) + ",1\n";
                                }
                                // Tested once a trip instead of once a row, so the piece exceeds 1
                                // MiB by no more than the 40 rows of one trip.
                                if (b.size() >= (1 << 20)) {
                                    f.write(b);
                                    b.clear();
                                }
                            }
                }) &&
            write(QStringLiteral("fare_attributes.txt"),
                  [](QByteArray& b, QFile&) {
                      b = "fare_id,price,currency_type,payment_method,transfers\n";
                      // The 40 stops of a route span four zones, so the distance between two of
                      // them is 0 to 3 and needs F0 to F3, at 210 to 330 yen. Other values of
                      // kCityRouteStops or kZoneStops need another number of fares here.
                      for (int d = 0; d < 4; ++d)
                          b += "F" + QByteArray::number(d) + ',' + QByteArray::number(210 + 40 * d) +
                               ",JPY,0,0\n";
                  }) &&
            write(QStringLiteral("fare_rules.txt"), [](QByteArray& b, QFile&) {
                b = "fare_id,route_id,origin_id,destination_id\n";
                // Each route has a rule for each ordered pair of its own zones, 16 a route and
                // 8,000 in all. The zone is taken from the first stop of each run: for C7, a = 0
                // and z = 3 give stops S280 and S310, zones Z28 and Z31, and fare F3.
                for (int r = 0; r < kCityRoutes; ++r)
                    for (int a = 0; a < kCityRouteStops / kZoneStops; ++a)
                        for (int z = 0; z < kCityRouteStops / kZoneStops; ++z)
                            b += "F" + QByteArray::number(std::abs(a - z)) + ",C" + QByteArray::number(r) +
                                 ",Z" + QByteArray::number(stopOf(r, a * kZoneStops) / kZoneStops) + ",Z" +
                                 QByteArray::number(stopOf(r, z * kZoneStops) / kZoneStops) + '\n';
            });
        if (!written) return;
        // Taken once write() has returned and its file is closed, so the size on disk is complete.
        // It is the yardstick for the memory figure.
        stopTimesBytes = QFileInfo(QDir(folder).filePath(QStringLiteral("stop_times.txt"))).size();
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive) return;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
            // Start 0 and length -1 mean the whole file. libzip reads it only in zip_close, so the
            // files must stay in the folder until then.
            zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
            if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
                // Gives up the archive without writing it, and frees the sources already added.
                zip_discard(archive);
                return;
            }
        }
        ok = zip_close(archive) == 0;
    }
};

// Generated on first use and shared by the benchmarks of this program. A child process started
// with --gtfs-import-once gets the path of the zip instead and never calls this.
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
    const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feedPath, options);
    // Route C7 has 40 stops, and the table must have a row for each of them.
    if (!r || r->rows.size() != size_t(kCityRouteStops)) {
        std::fprintf(stderr, "%s\n", qPrintable(r ? QStringLiteral("wrong table") : r.message()));
        return 1;
    }
    if (!withTimes) return 0;
    const yorne::Result<yorne::RouteTimes> times = yorne::routeTimesFromGtfs(*r);
    if (!times) {
        std::fprintf(stderr, "%s\n", qPrintable(times.message()));
        return 1;
    }
    return times->stops.size() == size_t(kCityRouteStops) ? 0 : 1;
}

void BM_GtfsCityImportFromZip(benchmark::State& state)
{
    // The first benchmark to get here generates the feed, before the timed loop begins.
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
// Runs twice, without and with the times. The iteration count is fixed at 3, so the library does
// not pick one itself for so slow an import.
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
    // Imports without the times, so the figure compares with the times:0 run from the zip.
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
    // The strings for the child are made before the fork, which leaves it nothing to do but execl.
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray zip = QFile::encodeName(city().zip);
    const QByteArray mode = state.range(0) ? "--gtfs-import-once-with-times" : "--gtfs-import-once";
    long peakKiB = 0;
    double seconds = 0;
    for (auto _ : state) {
        // The timer covers starting the process as well as the import, so process_s is somewhat
        // longer than the import alone.
        QElapsedTimer timer;
        timer.start();
        const pid_t pid = ::fork();
        // The child replaces itself with a new run of this program, which main sends straight to
        // importOnce. If execl fails it returns, and exit status 127 makes the check below report
        // a failure; _exit keeps the child from running the parent's exit handlers.
        if (pid == 0) {
            ::execl(self.constData(), self.constData(), mode.constData(), zip.constData(), nullptr);
            ::_exit(127);
        }
        int status = 0;
        // wait4 returns the resource usage of this one child together with its exit status.
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the import process failed");
            return;
        }
        peakKiB = usage.ru_maxrss;
    }
    // From KiB to units of 1,000,000 bytes, the unit of stop_times_MB: 200,000 KiB become 204.8.
    const double peakMB = double(peakKiB) * 1024.0 / 1e6;
    state.counters["process_s"] = seconds;
    state.counters["peak_rss_MB"] = peakMB;
    state.counters["stop_times_MB"] = double(city().stopTimesBytes) / 1e6;
    // The ratio that the target of 1.5 refers to: peak bytes divided by the bytes of
    // stop_times.txt.
    state.counters["peak_per_stop_times"] = peakMB * 1e6 / double(city().stopTimesBytes);
}
BENCHMARK(BM_GtfsCityImportPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("times")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

// Run as "--gtfs-import-once FEED" (or --gtfs-import-once-with-times), the
// program imports the city route once and exits: the process whose memory
// BM_GtfsCityImportPeakMemory measures.
int main(int argc, char** argv)
{
    // Decided before the benchmark library sees the arguments, since it would reject these as
    // unknown.
    if (argc == 3 && (std::strcmp(argv[1], "--gtfs-import-once") == 0 ||
                      std::strcmp(argv[1], "--gtfs-import-once-with-times") == 0)) {
        QCoreApplication app(argc, argv);
        // Only the two names let through above can arrive here, so a name other than the plain one
        // means that the times are wanted.
        return importOnce(QFile::decodeName(argv[2]), std::strcmp(argv[1], "--gtfs-import-once") != 0);
    }
    // A platform chosen in the environment is kept; offscreen is only the default, so that no
    // display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before the benchmarks run: the memory benchmark asks it for the path of this
    // program.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own options out of argv; anything left over is an error and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
