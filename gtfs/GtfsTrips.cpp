/*
 * Loads a feed's routes, trips and stop times into one GtfsTrips and finds the stop pattern that
 * most trips of a group share. The loaders run in a fixed order and fill the same structure: trips
 * look up their route by id, and stop times look up their trip. Records refer to each other by
 * position in the vectors, so nothing may be reordered or removed once it is indexed. Stop times
 * are streamed row by row, with the last trip and headsign remembered between rows. The pattern
 * functions then work on the loaded structure alone.
 */
#include "gtfs/GtfsTrips.h"

#include "gtfs/GtfsRequired.h"
#include "gtfs/RouteTimes.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace yorne {

namespace {

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// raw without blanks around it; most fields have none, and are not looked at twice.
QByteArrayView trimmedField(QByteArrayView raw)
{
    if (raw.isEmpty() || (!isBlank(raw.front()) && !isBlank(raw.back()))) return raw;
    return raw.trimmed();
}

// A whole number of at most 18 digits, blanks around it allowed.
std::optional<qint64> parseWhole(QByteArrayView raw)
{
    const QByteArrayView text = trimmedField(raw);
    // Signs are refused like letters, so -1 gives nullopt, while 007 gives 7. The limit of 18
    // digits keeps the sum below from overflowing: 18 nines stay under the qint64 maximum of about
    // 9.2e18, but 19 digits could pass it.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString badValueMessage(const QString& fileName, int line, const char* column, const QString& value,
                        const QString& expected)
{
    return QCoreApplication::translate("yorne::GtfsTrips",
                                       "GTFS-JPフィードの %1 の %2 行目: %3「%4」が正しくありません（%5）。")
        .arg(fileName)
        .arg(line)
        .arg(QLatin1String(column), value, expected);
}

QString badValue(const GtfsTable& table, qsizetype row, const char* column, const QString& expected)
{
    return badValueMessage(table.fileName(), table.line(row), column, table.text(row, table.column(column)),
                           expected);
}

// A GTFS time, H:MM:SS or HH:MM:SS (hours past 24 too), in seconds; -1 when
// it is none. The same as parseTripTime, without making a text of each.
int tripTime(QByteArrayView raw)
{
    if (raw.isEmpty()) return -1;
    for (const char c : raw)
        if (uchar(c) >= 0x80) { // blanks beyond ASCII are trimmed as text
            const std::optional<int> t = parseTripTime(QString::fromUtf8(raw).trimmed());
            return t ? *t : -1;
        }
    const QByteArrayView text = trimmedField(raw);
    // The tail :MM:SS takes six characters, so what is left of the length is the hours. 8:05:00
    // has seven characters: hours is 1, the colons stand at 1 and 4, and the result is 8 * 3600 +
    // 5 * 60 = 29100. Blank or short text gives a number below 1 and is refused before a character
    // is read.
    const qsizetype hours = text.size() - 6;
    if (hours < 1 || hours > 2 || text[hours] != ':' || text[hours + 3] != ':') return -1;
    int value[3] = {0, 0, 0};
    const qsizetype from[3] = {0, hours + 1, hours + 4}, to[3] = {hours, hours + 3, hours + 6};
    for (int k = 0; k < 3; ++k)
        for (qsizetype i = from[k]; i < to[k]; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value[k] = value[k] * 10 + (text[i] - '0');
        }
    if (value[1] > 59 || value[2] > 59) return -1;
    return value[0] * 3600 + value[1] * 60 + value[2];
}

Result<> loadRoutes(GtfsFeed& feed, GtfsTrips* out)
{
    const Result<const GtfsTable*> read = feed.readRequired(QStringLiteral("routes.txt"));
    if (!read) return failureOf(read);
    const GtfsTable& table = **read;
    const Result<int> idColumn = requiredColumn(table, "route_id");
    if (!idColumn) return failureOf(idColumn);
    const int id = *idColumn;
    const int shortName = table.column("route_short_name");
    const int longName = table.column("route_long_name");
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        GtfsRoute route;
        route.id = table.field(r, id).toByteArray();
        if (route.id.isEmpty() || out->routeIndex.contains(route.id)) continue;
        route.shortName = gtfsWithoutControls(table.text(r, shortName).trimmed());
        route.longName = gtfsWithoutControls(table.text(r, longName).trimmed());
        // The size before the push is the position the route is about to take. The insert has to
        // stay ahead of push_back, which moves route.id away.
        out->routeIndex.insert(route.id, int(out->routes.size()));
        out->routes.push_back(std::move(route));
    }
    return {};
}

Result<> loadTripList(GtfsFeed& feed, GtfsTrips* out)
{
    const Result<const GtfsTable*> read = feed.readRequired(QStringLiteral("trips.txt"));
    if (!read) return failureOf(read);
    const GtfsTable& table = **read;
    const Result<int> routeColumn = requiredColumn(table, "route_id");
    if (!routeColumn) return failureOf(routeColumn);
    const Result<int> tripColumn = requiredColumn(table, "trip_id");
    if (!tripColumn) return failureOf(tripColumn);
    const int routeId = *routeColumn, tripId = *tripColumn;
    const int direction = table.column("direction_id");
    const int headsign = table.column("trip_headsign");
    out->trips.reserve(size_t(table.rowCount()));
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        GtfsTrip trip;
        trip.id = table.field(r, tripId).toByteArray();
        // The first row with an id wins. Repeated rows are skipped before direction_id is checked,
        // so a bad value there does not fail the load.
        if (trip.id.isEmpty() || out->tripIndex.contains(trip.id)) continue;
        if (headsign >= 0) trip.headsign = gtfsWithoutControls(table.text(r, headsign).trimmed());
        // A trip of a route that routes.txt does not know belongs to no choice.
        trip.route = out->routeIndex.value(table.field(r, routeId).toByteArray(), -1);
        const QByteArrayView d = table.field(r, direction).trimmed();
        if (d == "0" || d == "1") {
            trip.direction = d[0] - '0';
        } else if (!d.isEmpty()) {
            return Failure{badValue(table, r, "direction_id",
                                    QCoreApplication::translate("yorne::GtfsTrips", "0 か 1"))};
        }
        out->tripIndex.insert(trip.id, int(out->trips.size()));
        out->trips.push_back(std::move(trip));
    }
    return {};
}

Result<> loadStopTimes(GtfsFeed& feed, GtfsTrips* out)
{
    // These are the reader's field numbers, so their order must match the column names passed just
    // below.
    enum { TripId, StopId, Sequence, Pickup, Arrival, Departure, Headsign };
    GtfsRecordReader reader(QStringLiteral("stop_times.txt"),
                            {"trip_id", "stop_id", "stop_sequence", "pickup_type", "arrival_time",
                             "departure_time", "stop_headsign"});
    reader.onHeader = [&](QString* e) {
        return reader.requireColumn(TripId, e) && reader.requireColumn(StopId, e) &&
               reader.requireColumn(Sequence, e);
    };
    // Stop ids are looked up by their bytes, without making an array of each.
    std::unordered_map<std::string_view, int> stopIndex;
    // The keys are views, so headsignBytes must keep the raw bytes alive. When that vector grows,
    // its arrays move but their character buffers stay where they are, and the views remain valid.
    std::unordered_map<std::string_view, uint32_t> headsignIndex;
    std::vector<QByteArray> headsignBytes; // the keys of headsignIndex
    int lastTrip = -1;
    QByteArray lastTripId;
    QByteArray lastHeadsign;
    uint32_t lastHeadsignIndex = 0;
    qint64 rows = 0;
    // What the stops hold is bounded as a table is: each stop, and each new
    // stop_id and headsign with what keeping and finding it costs.
    constexpr qint64 kEntryCost = 64;
    qint64 held = 0;
    auto view = [](QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); };
    auto badValue = [&](int k, const char* column, const QString& expected) {
        return badValueMessage(reader.fileName(), reader.line(), column, reader.text(k), expected);
    };
    // A trip's stops, once its run of rows ends, take no more room than they need.
    auto fit = [&](int trip) {
        if (trip < 0) return;
        std::vector<GtfsTripStop>& stops = out->trips[size_t(trip)].stops;
        // Shrinking may copy the stops, so a little spare room is left alone. 40 stops in room for
        // 64 leave 24 spare, above 40 / 8 = 5, and are shrunk; 60 in 64 leave 4, not above 7, and
        // stay.
        if (stops.capacity() - stops.size() > stops.size() / 8) stops.shrink_to_fit();
    };
    reader.onRow = [&](QString* e) {
        if ((++rows & 0xFFFF) == 0 && feed.cancelled()) {
            *e = gtfsCancelledMessage();
            return false;
        }
        // Stop times come grouped by trip in nearly every feed: look up each run once.
        const QByteArrayView t = reader.field(TripId);
        // A trip whose rows come in several runs still works: the later run finds the same
        // position and appends to it. The test for -1 also covers the first row, when there is no
        // last id yet.
        if (lastTrip < 0 || t != QByteArrayView(lastTripId)) {
            fit(lastTrip);
            lastTripId = t.toByteArray();
            lastTrip = out->tripIndex.value(lastTripId, -1);
        }
        // Leaving before the checks below means that a malformed row of an unknown trip does not
        // fail the load.
        if (lastTrip < 0) return true; // a trip that trips.txt does not know
        GtfsTripStop stop;
        const std::optional<qint64> seq = parseWhole(reader.field(Sequence));
        if (!seq) {
            *e = badValue(Sequence, "stop_sequence",
                          QCoreApplication::translate("yorne::GtfsTrips", "0 以上の整数"));
            return false;
        }
        stop.sequence = *seq;
        const QByteArrayView p = trimmedField(reader.field(Pickup));
        if (!p.isEmpty()) {
            const std::optional<qint64> value = parseWhole(p);
            // pickup is a two-bit field: without this check a 4 would be stored as 0.
            if (!value || *value > 3) {
                *e = badValue(Pickup, "pickup_type", QCoreApplication::translate("yorne::GtfsTrips", "0〜3"));
                return false;
            }
            stop.pickup = uint32_t(*value);
        }
        stop.arrival = tripTime(reader.field(Arrival));
        stop.departure = tripTime(reader.field(Departure));
        const QByteArrayView h = reader.field(Headsign);
        if (!h.isEmpty()) {
            if (h != QByteArrayView(lastHeadsign)) {
                lastHeadsign = h.toByteArray();
                const auto it = headsignIndex.find(view(h));
                if (it != headsignIndex.end()) {
                    lastHeadsignIndex = it->second;
                } else {
                    const QString text = gtfsWithoutControls(QString::fromUtf8(h).trimmed());
                    // A headsign made only of blanks or control characters shares index 0, the
                    // empty text. Its raw bytes are remembered all the same, so it is cleaned
                    // once.
                    lastHeadsignIndex = text.isEmpty() ? 0 : uint32_t(out->stopHeadsigns.size());
                    if (!text.isEmpty()) out->stopHeadsigns.push_back(text);
                    headsignBytes.push_back(lastHeadsign);
                    held += 3 * lastHeadsign.size() + 2 * kEntryCost;
                    headsignIndex.emplace(view(headsignBytes.back()), lastHeadsignIndex);
                }
            }
            stop.headsign = lastHeadsignIndex;
        }
        const QByteArrayView id = reader.field(StopId);
        auto it = stopIndex.find(view(id));
        if (it == stopIndex.end()) {
            // The key must view bytes that live as long as the index, so the id is copied into
            // stopIds first and the key is made from that copy.
            out->stopIds.push_back(id.toByteArray());
            held += id.size() + kEntryCost;
            it = stopIndex.emplace(view(out->stopIds.back()), int(out->stopIds.size() - 1)).first;
        }
        stop.stop = it->second;
        held += qint64(sizeof(GtfsTripStop));
        if (held > kGtfsMaxTableBytes) {
            *e = gtfsTableTooLargeMessage(reader.fileName(), reader.line(), kGtfsMaxTableBytes);
            return false;
        }
        out->trips[size_t(lastTrip)].stops.push_back(stop);
        return true;
    };
    if (Result<> streamed = feed.stream(QStringLiteral("stop_times.txt"), &reader); !streamed)
        return streamed;
    // A run is fitted when the next one begins, and the last run has none after it.
    fit(lastTrip);
    for (GtfsTrip& trip : out->trips) {
        auto bySequence = [](const GtfsTripStop& a, const GtfsTripStop& b) {
            return a.sequence < b.sequence;
        };
        // The sort is stable so that stops with the same stop_sequence stay in file order: 3, 1, 1
        // becomes 1, 1, 3 with the two 1s as they came.
        if (!std::is_sorted(trip.stops.begin(), trip.stops.end(), bySequence))
            std::stable_sort(trip.stops.begin(), trip.stops.end(), bySequence);
    }
    return {};
}

} // namespace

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
    // Text without control characters comes back as given, outer blanks included, so the loaders
    // trim before they call this. Changed text is trimmed here because a line break at its end has
    // just become a space.
    return any ? out.trimmed() : text;
}

Result<GtfsTrips> loadGtfsTrips(GtfsFeed& feed)
{
    GtfsTrips trips;
    // With routeIndex still empty each trip would get route -1, and with tripIndex empty each stop
    // time would be dropped as unknown. The first failure discards what was read so far.
    for (auto load : {loadRoutes, loadTripList, loadStopTimes})
        if (Result<> loaded = load(feed, &trips); !loaded) return failureOf(loaded);
    return trips;
}

std::vector<GtfsPattern> stopPatterns(const GtfsTrips& trips, const std::vector<int>& candidates)
{
    // Keyed by the stop positions in order. stopIds holds each id once, so equal lists mean the
    // same stops; times, headsigns and pickup types play no part. The values are positions in
    // patterns and hold only until the sort.
    QHash<QList<int>, int> index;
    std::vector<GtfsPattern> patterns;
    for (const int t : candidates) {
        const GtfsTrip& trip = trips.trips[size_t(t)];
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
        // If trips 0, 1 and 2 run A B C, A C and A C, the loop ends with {0, 1} and {1, 2}, each a
        // first trip and a count. Sorting by count puts {1, 2} in front.
        patterns.push_back({t, 1});
    }
    // Candidates come in trips.txt order, so a pattern met earlier has the smaller first trip.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const GtfsPattern& a, const GtfsPattern& b) { return a.trips > b.trips; });
    return patterns;
}

GtfsRepresentative representativeTrip(const GtfsTrips& trips, const std::vector<int>& candidates)
{
    const std::vector<GtfsPattern> patterns = stopPatterns(trips, candidates);
    if (patterns.empty()) return {};
    return {patterns.front().firstTrip, patterns.front().trips};
}

} // namespace yorne
