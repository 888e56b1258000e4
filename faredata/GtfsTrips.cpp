/*
 * Reads routes.txt, trips.txt and stop_times.txt of a GTFS feed into one GtfsTrips, then groups
 * chosen trips by the stops they serve. The three loaders share that object and refer to each
 * other's rows by index: a trip holds its route's position, and a trip's stop holds a position in
 * stopIds. Each loader appends to the vectors and returns false with a message in *error when its
 * table cannot be used. The pattern functions at the end only read the loaded result, and rely on
 * each trip's stops being sorted already.
 */
#include "faredata/GtfsTrips.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <optional>

namespace yorne {

namespace {

// A whole number of at most 18 digits, blanks around it allowed.
std::optional<qint64> parseWhole(QByteArrayView raw)
{
    const QByteArrayView text = raw.trimmed();
    // Eighteen digits give at most 999999999999999999, well below the qint64 limit, so the loop
    // needs no overflow check. A sign is not a digit, so "-1" and "+1" are refused.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString badValue(const GtfsTable& table, qsizetype row, const char* column, const QString& expected)
{
    return QCoreApplication::translate("yorne::GtfsTrips",
                                       "GTFS-JPフィードの %1 の %2 行目: %3「%4」が正しくありません（%5）。")
        .arg(table.fileName())
        .arg(table.line(row))
        .arg(QLatin1String(column), table.text(row, table.column(column)), expected);
}

bool loadRoutes(GtfsFeed& feed, GtfsTrips* out, QString* error)
{
    GtfsTable table;
    if (!feed.readRequired(QStringLiteral("routes.txt"), &table, error)) return false;
    const int id = table.requireColumn("route_id", error);
    if (id < 0) return false;
    const int shortName = table.column("route_short_name");
    const int longName = table.column("route_long_name");
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        GtfsRoute route;
        route.id = table.field(r, id).toByteArray();
        // The first row of an id wins; later duplicates and rows without an id are dropped without
        // an error.
        if (route.id.isEmpty() || out->routeIndex.contains(route.id)) continue;
        route.shortName = gtfsWithoutControls(table.text(r, shortName).trimmed());
        route.longName = gtfsWithoutControls(table.text(r, longName).trimmed());
        // The size before push_back is the index the route is about to get, so these two lines
        // must stay in this order.
        out->routeIndex.insert(route.id, int(out->routes.size()));
        out->routes.push_back(std::move(route));
    }
    return true;
}

bool loadTripList(GtfsFeed& feed, GtfsTrips* out, QString* error)
{
    GtfsTable table;
    if (!feed.readRequired(QStringLiteral("trips.txt"), &table, error)) return false;
    const int routeId = table.requireColumn("route_id", error);
    if (routeId < 0) return false;
    const int tripId = table.requireColumn("trip_id", error);
    if (tripId < 0) return false;
    const int direction = table.column("direction_id");
    const int headsign = table.column("trip_headsign");
    out->trips.reserve(size_t(table.rowCount()));
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        GtfsTrip trip;
        trip.id = table.field(r, tripId).toByteArray();
        if (trip.id.isEmpty() || out->tripIndex.contains(trip.id)) continue;
        if (headsign >= 0) trip.headsign = gtfsWithoutControls(table.text(r, headsign).trimmed());
        // A trip of a route that routes.txt does not know belongs to no choice.
        trip.route = out->routeIndex.value(table.field(r, routeId).toByteArray(), -1);
        // A missing column reads as an empty field, so it is treated like a blank one: the trip
        // keeps its default direction. Anything other than 0 or 1 refuses the whole feed.
        const QByteArrayView d = table.field(r, direction).trimmed();
        if (d == "0" || d == "1") {
            trip.direction = d[0] - '0';
        } else if (!d.isEmpty()) {
            *error =
                badValue(table, r, "direction_id", QCoreApplication::translate("yorne::GtfsTrips", "0 か 1"));
            return false;
        }
        out->tripIndex.insert(trip.id, int(out->trips.size()));
        out->trips.push_back(std::move(trip));
    }
    return true;
}

bool loadStopTimes(GtfsFeed& feed, GtfsTrips* out, QString* error)
{
    GtfsTable table;
    if (!feed.readRequired(QStringLiteral("stop_times.txt"), &table, error)) return false;
    const int tripId = table.requireColumn("trip_id", error);
    if (tripId < 0) return false;
    const int stopId = table.requireColumn("stop_id", error);
    if (stopId < 0) return false;
    const int sequence = table.requireColumn("stop_sequence", error);
    if (sequence < 0) return false;
    const int pickup = table.column("pickup_type");

    QHash<QByteArray, int> stopIndex;
    int lastTrip = -1;
    QByteArray lastTripId;
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        // Asked once in 65536 rows, first at row 65535, which keeps the check cheap in a long
        // file.
        if ((r & 0xFFFF) == 0xFFFF && feed.cancelled()) {
            *error = gtfsCancelledMessage();
            return false;
        }
        // Stop times come grouped by trip in nearly every feed: look up each run once.
        const QByteArrayView t = table.field(r, tripId);
        // Ungrouped rows still load correctly, at the cost of more lookups. Rows of an unknown
        // trip are looked up each time, as lastTrip stays -1.
        if (lastTrip < 0 || t != QByteArrayView(lastTripId)) {
            lastTripId = t.toByteArray();
            lastTrip = out->tripIndex.value(lastTripId, -1);
        }
        // Skipped before the checks below, so a bad number in such a row does not refuse the feed.
        if (lastTrip < 0) continue; // a trip that trips.txt does not know
        GtfsTripStop stop;
        const std::optional<qint64> seq = parseWhole(table.field(r, sequence));
        if (!seq) {
            *error = badValue(table, r, "stop_sequence",
                              QCoreApplication::translate("yorne::GtfsTrips", "0 以上の整数"));
            return false;
        }
        stop.sequence = *seq;
        const QByteArrayView p = table.field(r, pickup).trimmed();
        if (!p.isEmpty()) {
            const std::optional<qint64> value = parseWhole(p);
            // parseWhole yields no negative numbers, so only the upper bound needs testing.
            if (!value || *value > 3) {
                *error = badValue(table, r, "pickup_type",
                                  QCoreApplication::translate("yorne::GtfsTrips", "0〜3"));
                return false;
            }
            stop.pickup = int(*value);
        }
        const QByteArray id = table.field(r, stopId).toByteArray();
        // Each distinct stop_id gets one number, in order of first use by a known trip. Equal
        // numbers therefore mean equal ids, which lets stopPatterns compare ints instead of byte
        // strings.
        auto it = stopIndex.constFind(id);
        if (it == stopIndex.constEnd()) {
            it = stopIndex.insert(id, int(out->stopIds.size()));
            out->stopIds.push_back(id);
        }
        stop.stop = it.value();
        out->trips[size_t(lastTrip)].stops.push_back(stop);
    }
    // Rows may come in any order within a trip, so sorting waits until all are read. Stops sharing
    // a sequence keep their file order.
    for (GtfsTrip& trip : out->trips)
        std::stable_sort(
            trip.stops.begin(), trip.stops.end(),
            [](const GtfsTripStop& a, const GtfsTripStop& b) { return a.sequence < b.sequence; });
    return true;
}

} // namespace

// Each control character becomes a space instead of vanishing, so "A\tB" gives "A B" and the words
// stay apart. Text is trimmed only if something was replaced; otherwise it returns unchanged,
// outer blanks included. changed may be null.
QString gtfsWithoutControls(const QString& text, bool* changed)
{
    QString out = text;
    bool any = false;
    for (QChar& c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
            any = true;
        }
    }
    if (changed) *changed = any;
    return any ? out.trimmed() : text;
}

bool loadGtfsTrips(GtfsFeed& feed, GtfsTrips* trips, QString* error)
{
    // The order matters: trips look up routeIndex and stop times look up tripIndex. The first
    // failure stops the rest, leaving in trips whatever was loaded so far.
    return loadRoutes(feed, trips, error) && loadTripList(feed, trips, error) &&
           loadStopTimes(feed, trips, error);
}

std::vector<GtfsPattern> stopPatterns(const GtfsTrips& trips, const std::vector<int>& candidates)
{
    // Maps a stop sequence to its position in patterns. If candidates 4, 7 and 9 have stops [0,1],
    // [0,2] and [0,1], the result is {4,2}, {7,1}.
    QHash<QList<int>, int> index;
    std::vector<GtfsPattern> patterns;
    for (const int t : candidates) {
        const GtfsTrip& trip = trips.trips[size_t(t)];
        // A trip without stop times counts towards no pattern, so the result can be empty even
        // when there are candidates.
        if (trip.stops.empty()) continue;
        QList<int> pattern;
        pattern.reserve(qsizetype(trip.stops.size()));
        for (const GtfsTripStop& s : trip.stops)
            pattern.append(s.stop);
        const auto it = index.constFind(pattern);
        if (it != index.constEnd()) {
            ++patterns[size_t(it.value())].trips;
            continue;
        }
        index.insert(pattern, int(patterns.size()));
        patterns.push_back({t, 1});
    }
    // Candidates come in trips.txt order, so a pattern met earlier has the smaller first trip.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const GtfsPattern& a, const GtfsPattern& b) { return a.trips > b.trips; });
    return patterns;
}

GtfsRepresentative representativeTrip(const GtfsTrips& trips, const std::vector<int>& candidates)
{
    // The most frequent pattern comes first, and a tie goes to the one met earlier among the
    // candidates. The result is its first trip and how many candidates share it, or a default
    // value when no candidate has stops.
    const std::vector<GtfsPattern> patterns = stopPatterns(trips, candidates);
    if (patterns.empty()) return {};
    return {patterns.front().firstTrip, patterns.front().trips};
}

} // namespace yorne
