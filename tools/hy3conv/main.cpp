// hy3conv: converts a route's fare data between the binary ".hy3" file the
// board reads and CSV text that can be edited, and makes it from a route of
// a GTFS-JP feed.

#include "faredata/Announcements.h"
#include "faredata/FareCsv.h"
#include "faredata/GtfsImport.h"
#include "faredata/RouteTimes.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

const char kUsage[] =
    "Usage:\n"
    "  hy3conv to-csv IN.hy3 OUT.csv   fare data file to CSV\n"
    "  hy3conv to-hy3 IN.csv OUT.hy3   CSV to fare data file\n"
    "  hy3conv gtfs-routes FEED        list the routes of a GTFS-JP feed\n"
    "  hy3conv from-gtfs FEED OUT.hy3 --route ROUTE_ID [--direction 0|1|-] [--trip TRIP_ID]\n"
    "                    [--payment 0|1] [--fare-id FARE_ID] [--times]\n"
    "  hy3conv from-gtfs FEED OUT.hy3 --trip TRIP_ID [--payment 0|1] [--fare-id FARE_ID] [--times]\n"
    "                                  fare data file (or CSV, for OUT.csv) of a route;\n"
    "                                  --times also writes the trip's times to OUT.times.csv\n"
    "      [--announcements [--english] [--template FILE]]\n"
    "                                  and its announcement file OUTtp.csv\n"
    "  hy3conv --help\n"
    "\n"
    "CSV form: UTF-8, one stop a line, at most 301 stops:\n"
    "  stop name,ticket number,column 1,...,column 150\n"
    "Column k of a stop is what the holder of ticket k owes there (columns 1-12 are\n"
    "shown on the board). Numbers are 16-bit: -32768...32767. Trailing columns may\n"
    "be left out and an empty number reads as 0. A stop name holding a comma, a\n"
    "double quote or a line break is written in double quotes with its quotes\n"
    "doubled; the name must be representable in code page 932.\n"
    "\n"
    "Written CSV is canonical: LF line ends, numbers in plain decimal, and trailing\n"
    "zero columns left out, so a CSV in this form converts to .hy3 and back\n"
    "unchanged.\n"
    "\n"
    "A CSV without stops is refused: the board cannot start a route without any.\n"
    "Input and output must be regular files (or links to them); a folder, a named\n"
    "pipe or a device is refused.\n"
    "\n"
    "The output is replaced only when the whole conversion is on disk; on an error\n"
    "(a full disk too) the previous output stays as it was, and the exit code is 1\n"
    "(2 for wrong usage).\n"
    "\n"
    "GTFS-JP: FEED is a zipped feed or its folder. gtfs-routes prints a header line\n"
    "per route and direction: route_id, short name, long name, direction_id (- for\n"
    "trips without one, a group of their own), trips, stops of the representative\n"
    "trip, separated by tabs; then, indented by two spaces, its first and last stop\n"
    "with the headsign, each distinct stop pattern (stops, trips, one trip_id) and\n"
    "the fares that may apply (fare_id, price, payment_method).\n"
    "from-gtfs takes the stops of the route's most frequent stop pattern (or of\n"
    "--trip, which needs no --route) in stop_sequence order; --direction is needed\n"
    "when the route has trips of more than one direction_id. Ticket numbers count\n"
    "the stops where passengers may board (the board shows tickets 1-12; more are\n"
    "reported); a stop with pickup_type 1 has ticket number 0. Column j of a stop\n"
    "holds the fare from the stop of ticket j, by fare_rules.txt and\n"
    "fare_attributes.txt: the cheapest fare that applies, or, where several apply,\n"
    "the one of --fare-id or of payment_method --payment (counted in the report).\n"
    "The stop of ticket j itself holds the fare within its zone (else the fare to\n"
    "the next stop). Pairs without a fare stay 0 and are listed in the report\n"
    "printed at the end; a feed without fare_attributes.txt gives fares 0 and a\n"
    "warning. Control characters in stop names become spaces; a stop_id\n"
    "given twice in stops.txt and a stop_sequence given twice in the trip are\n"
    "reported. A route where no stop allows boarding is refused. A feed file is read\n"
    "up to 512 MiB (unpacked) and 1024 fields a line; a zip member that fails its\n"
    "CRC or unpacks to another size than the archive states is refused.\n"
    "\n"
    "Readings: the ja-Hrkt readings of translations.txt (either form) of the stop\n"
    "names and headsigns are added to yomi.txt beside OUT; entries already there\n"
    "are kept and reported. --announcements writes OUTtp.csv beside OUT (code\n"
    "page 932, text,Link,Flag): a greeting with the destination and via stops, a\n"
    "line linked to the fare data for each next stop, the last stop; --english\n"
    "adds an English line after each from the English names; --template FILE\n"
    "takes the lines from a template (docs/announcement-template.md).\n";

void printLine(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int listRoutes(const QString& feed)
{
    const yorne::GtfsRouteListing listing = yorne::listGtfsRoutes(feed);
    if (!listing.ok) {
        printLine(stderr, QStringLiteral("hy3conv: ") + listing.error);
        return 1;
    }
    for (const yorne::GtfsRouteChoice& r : listing.routes) {
        printLine(stdout,
                  QStringList{r.routeId, r.shortName, r.longName,
                              r.directionId < 0 ? QStringLiteral("-") : QString::number(r.directionId),
                              QString::number(r.tripCount), QString::number(r.stopCount)}
                      .join(QLatin1Char('\t')));
        for (const QString& line : yorne::describeGtfsRouteChoice(r))
            printLine(stdout, line);
    }
    return 0;
}

// from-gtfs FEED OUT [--route ID] [--direction 0|1|-] [--trip ID] [--payment 0|1]
// [--fare-id ID], with a route or a trip; -1 for wrong usage.
int importRoute(const QStringList& args)
{
    QStringList positional;
    yorne::GtfsImportOptions options;
    yorne::RouteExtrasOptions extras;
    bool haveRoute = false, haveTrip = false, withTimes = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool takesValue = a == QLatin1String("--route") || a == QLatin1String("--direction") ||
                                a == QLatin1String("--trip") || a == QLatin1String("--payment") ||
                                a == QLatin1String("--fare-id") || a == QLatin1String("--template");
        if (a == QLatin1String("--announcements") || a == QLatin1String("--english")) {
            (a == QLatin1String("--english") ? extras.english : extras.announcements) = true;
            continue;
        }
        if (a == QLatin1String("--times")) {
            withTimes = true;
            continue;
        }
        if (!takesValue) {
            if (a.startsWith(QLatin1String("--"))) return -1;
            positional << a;
            continue;
        }
        if (i + 1 >= args.size()) return -1;
        const QString value = args[++i];
        if (a == QLatin1String("--template")) {
            extras.templatePath = value;
        } else if (a == QLatin1String("--route")) {
            options.routeId = value;
            haveRoute = true;
        } else if (a == QLatin1String("--trip")) {
            options.tripId = value;
            haveTrip = !value.isEmpty();
        } else if (a == QLatin1String("--fare-id")) {
            if (value.isEmpty()) return -1;
            options.fareId = value;
        } else if (value == QLatin1String("0") || value == QLatin1String("1")) {
            (a == QLatin1String("--payment") ? options.paymentMethod : options.directionId) = value.toInt();
        } else if (a == QLatin1String("--direction") && value == QLatin1String("-")) {
            options.directionId = -1;
        } else {
            return -1;
        }
    }
    if (positional.size() != 2 || (!haveRoute && !haveTrip)) return -1;
    if ((extras.english || !extras.templatePath.isEmpty()) && !extras.announcements) return -1;

    // A template in error stops the run before anything is written.
    if (!extras.templatePath.isEmpty()) {
        yorne::AnnouncementTemplate tmpl;
        QString error;
        if (!tmpl.load(extras.templatePath, &error)) {
            printLine(stderr, QStringLiteral("hy3conv: ") + error);
            return 1;
        }
    }
    const yorne::GtfsImportResult result = yorne::importGtfsRoute(positional[0], options);
    if (!result.ok) {
        printLine(stderr, QStringLiteral("hy3conv: ") + result.error);
        return 1;
    }
    QString error;
    yorne::RouteTimes times;
    if (withTimes && !yorne::routeTimesFromGtfs(result, &times, &error)) {
        printLine(stderr, QStringLiteral("hy3conv: ") + error);
        return 1;
    }
    if (!yorne::saveGtfsRows(result.rows, positional[1], &error) ||
        (withTimes && !yorne::writeRouteTimes(yorne::routeTimesPath(positional[1]), times, &error))) {
        printLine(stderr, QStringLiteral("hy3conv: ") + error);
        return 1;
    }
    for (const QString& line : result.report)
        printLine(stdout, line);
    const yorne::RouteExtrasResult more =
        yorne::writeGtfsRouteExtras(positional[0], result, positional[1], extras);
    for (const QString& line : more.report)
        printLine(stdout, line);
    if (!more.ok) {
        printLine(stderr, QStringLiteral("hy3conv: ") + more.error);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);

    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("gtfs-routes")) return listRoutes(args[1]);
    if (!args.isEmpty() && args[0] == QLatin1String("from-gtfs")) {
        const int status = importRoute(args);
        if (status >= 0) return status;
        std::fputs(kUsage, stderr);
        return 2;
    }
    const bool toCsv = args.size() == 3 && args[0] == QLatin1String("to-csv");
    const bool toHy3 = args.size() == 3 && args[0] == QLatin1String("to-hy3");
    if (!toCsv && !toHy3) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    const yorne::FareConversion result =
        toCsv ? yorne::convertHy3ToCsv(args[1], args[2]) : yorne::convertCsvToHy3(args[1], args[2]);
    for (const QString& warning : result.warnings)
        printLine(stderr, QStringLiteral("hy3conv: warning: ") + warning);
    if (!result.ok) {
        printLine(stderr, QStringLiteral("hy3conv: ") + result.error);
        return 1;
    }
    return 0;
}
