/*
 * Turns one trip of a GTFS feed into rows of a fare table, lists the routes of a feed, and saves
 * rows to a file. importGtfsRoute chooses a trip, looks up its stops, numbers tickets at the stops
 * where boarding is possible, then asks for the fare from each ticket's stop to each later stop.
 * Indexes join these steps: a trip's stops point into stopIds, and ticketStop leads from a ticket
 * back to its stop. Listing and import both return result objects, in which a set cancel flag
 * takes the place of any other error.
 */
#include "faredata/GtfsImport.h"

#include "faredata/Cp932.h"
#include "faredata/FareCsv.h"
#include "faredata/GtfsFares.h"
#include "faredata/GtfsTrips.h"

#include <QHash>
#include <QSet>
#include <cstring>
#include <map>

namespace yorne {

namespace {

// Pairs without a fare listed one by one in the report; the rest are counted.
constexpr int kListedPairs = 50;

// The id is always shown, as both names may be empty: id R1 with the short name 12 alone gives
// R1「12」.
QString routeTitle(const GtfsRoute& route)
{
    QStringList names;
    if (!route.shortName.isEmpty()) names << route.shortName;
    if (!route.longName.isEmpty()) names << route.longName;
    const QString id = QString::fromUtf8(route.id);
    return names.isEmpty() ? id : QStringLiteral("%1「%2」").arg(id, names.join(QLatin1Char(' ')));
}

QString directionText(int direction)
{
    return direction < 0 ? QStringLiteral("方向なし") : QStringLiteral("方向 %1").arg(direction);
}

// The first character of text that code page 932 cannot hold, as "「X」(U+XXXX)".
QString firstUnencodable(const QString& text)
{
    const QString ch = cp932::firstCharacterWithoutCode(text);
    if (ch.isEmpty()) return QString();
    return QStringLiteral("「%1」(%2)").arg(ch, cp932::codePointName(ch));
}

// found is needed besides the name and zone, because a row that exists may leave both empty.
struct StopInfo {
    QString name;
    QByteArray zone;
    bool found = false;
    int line = 0;                // of its row in stops.txt
    QList<int> duplicateLines;   // of further rows with the same stop_id
};

// stop_name and zone_id of the stops wanted, from stops.txt.
bool loadStops(GtfsFeed& feed, QHash<QByteArray, StopInfo>* wanted, QString* error)
{
    GtfsTable table;
    if (!feed.readRequired(QStringLiteral("stops.txt"), &table, error)) return false;
    const int id = table.requireColumn("stop_id", error);
    if (id < 0) return false;
    const int name = table.requireColumn("stop_name", error);
    if (name < 0) return false;
    // zone_id may be absent: zone is then -1, field returns an empty view for it, and the stops
    // simply have no zone.
    const int zone = table.column("zone_id");
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        // The caller has put the trip's stop_ids in as keys; rows of other stops are passed over.
        const auto it = wanted->find(table.field(r, id).toByteArray());
        if (it == wanted->end()) continue;
        // The first row of a stop wins. Later ones leave only their line numbers, for the warning
        // in importGtfsRoute.
        if (it->found) {
            it->duplicateLines.append(table.line(r));
            continue;
        }
        it->found = true;
        it->line = table.line(r);
        it->name = table.text(r, name).trimmed();
        it->zone = table.field(r, zone).trimmed().toByteArray();
    }
    // A stop without a row is no error here: it keeps found false, and importGtfsRoute refuses it
    // with a message that names the trip.
    return true;
}

// The trip to import: the one asked for, or the representative of the route and direction.
bool chooseTrip(const GtfsTrips& trips, const GtfsImportOptions& options, int* tripOut, int* routeOut,
                QString* detail, QString* error)
{
    // An empty id means that no route was asked for. One that is given must exist even when a trip
    // is named too, as the trip is checked against it below.
    const QByteArray routeId = options.routeId.toUtf8();
    int route = -1;
    if (!routeId.isEmpty()) {
        route = trips.routeIndex.value(routeId, -1);
        if (route < 0) {
            *error = QStringLiteral("GTFS-JPフィードの routes.txt に路線 %1（route_id）がありません。")
                         .arg(options.routeId);
            return false;
        }
    }
    if (!options.tripId.isEmpty()) {
        const int trip = trips.tripIndex.value(options.tripId.toUtf8(), -1);
        if (trip < 0) {
            *error = QStringLiteral("GTFS-JPフィードの trips.txt に便 %1（trip_id）がありません。")
                         .arg(options.tripId);
            return false;
        }
        // A named trip has to agree with the route and direction where those are given; it does
        // not override them.
        const GtfsTrip& t = trips.trips[size_t(trip)];
        // The caller uses the route as an index into trips.routes, so a trip without one cannot go
        // further.
        if (t.route < 0) {
            *error = QStringLiteral("便 %1 の路線が GTFS-JPフィードの routes.txt にありません。")
                         .arg(options.tripId);
            return false;
        }
        if (route >= 0 && t.route != route) {
            *error = QStringLiteral("便 %1 は路線 %2 の便です。路線 %3 の便ではありません。")
                         .arg(options.tripId, QString::fromUtf8(trips.routes[size_t(t.route)].id),
                              options.routeId);
            return false;
        }
        // The first test asks whether a direction was given, not whether it is other than 0, so a
        // wish for direction 0 is checked as well.
        if (options.directionId && t.direction != *options.directionId) {
            *error = QStringLiteral("便 %1 の方向（direction_id）は %2 です。方向 %3 の便ではありません。")
                         .arg(options.tripId,
                              t.direction < 0 ? QStringLiteral("なし") : QString::number(t.direction),
                              QString::number(*options.directionId));
            return false;
        }
        if (t.stops.empty()) {
            *error = QStringLiteral("便 %1 には GTFS-JPフィードの stop_times.txt に停車がありません。")
                         .arg(options.tripId);
            return false;
        }
        *tripOut = trip;
        *routeOut = t.route;
        *detail = QStringLiteral("指定の便 %1").arg(options.tripId);
        return true;
    }
    if (route < 0) {
        *error = QStringLiteral("路線（route_id）か便（trip_id）を指定してください。");
        return false;
    }

    std::vector<int> candidates;
    QSet<int> directions;
    for (size_t t = 0; t < trips.trips.size(); ++t) {
        const GtfsTrip& trip = trips.trips[t];
        if (trip.route != route) continue;
        // Noted before the filter, so the set holds the direction of each trip on the route, a
        // negative value for none included.
        directions.insert(trip.direction);
        if (!options.directionId || trip.direction == *options.directionId) candidates.push_back(int(t));
    }
    const QString title = routeTitle(trips.routes[size_t(route)]);
    if (candidates.empty()) {
        *error = options.directionId ? QStringLiteral("路線 %1 に方向 %2（direction_id）の便がありません。")
                                           .arg(title, QString::number(*options.directionId))
                                     : QStringLiteral("路線 %1 に便がありません（trips.txt）。").arg(title);
        return false;
    }
    // Trips without a direction count as a group of their own: a route with directions 0 and -1
    // needs a choice just like one with 0 and 1.
    if (!options.directionId && directions.size() > 1) {
        *error = QStringLiteral(
                     "路線 %1 の便は両方向にあります。方向（direction_id の 0 か 1）を指定してください。")
                     .arg(title);
        return false;
    }
    // The representative is sought among the candidates only, so the trips it stands for share its
    // route and, where one was asked for, its direction.
    const GtfsRepresentative rep = representativeTrip(trips, candidates);
    if (rep.trip < 0) {
        *error = QStringLiteral("路線 %1 の便には GTFS-JPフィードの stop_times.txt に停車がありません。")
                     .arg(title);
        return false;
    }
    *tripOut = rep.trip;
    *routeOut = route;
    *detail = QStringLiteral("代表の便 %1（停留所の並びが同じ便 %2 本／%3 本）")
                  .arg(QString::fromUtf8(trips.trips[size_t(rep.trip)].id), QString::number(rep.sameTrips),
                       QString::number(candidates.size()));
    return true;
}

} // namespace

// Gives one entry for each direction of a route, directions rising, and a single entry for a route
// without trips. Trips whose route is unknown are left out. The cancel flag is asked between
// routes as well as after a failed load.
GtfsRouteListing listGtfsRoutes(const QString& feedPath, const std::atomic<bool>* cancel)
{
    GtfsRouteListing listing;
    GtfsFeed feed;
    feed.setCancel(cancel);
    GtfsTrips trips;
    if (!feed.open(feedPath, &listing.error) || !loadGtfsTrips(feed, &trips, &listing.error)) {
        // A load that was stopped fails like any other, so the flag is what tells the two apart.
        listing.cancelled = feed.cancelled();
        if (listing.cancelled) listing.error = gtfsCancelledMessage();
        return listing;
    }

    // By route, then by direction: trips 4 and 7 of route 2 in direction 0 end up as {4, 7} in
    // byRoute[2][0]. The map keeps the directions in order.
    std::vector<std::map<int, std::vector<int>>> byRoute(trips.routes.size());
    for (size_t t = 0; t < trips.trips.size(); ++t)
        if (trips.trips[t].route >= 0)
            byRoute[size_t(trips.trips[t].route)][trips.trips[t].direction].push_back(int(t));
    for (size_t r = 0; r < trips.routes.size() && !feed.cancelled(); ++r) {
        GtfsRouteChoice choice;
        choice.routeId = QString::fromUtf8(trips.routes[r].id);
        choice.shortName = trips.routes[r].shortName;
        choice.longName = trips.routes[r].longName;
        // No direction or count has been set yet, so this entry carries the defaults; the loop
        // below then has nothing to add.
        if (byRoute[r].empty()) listing.routes.append(choice);
        for (const auto& [direction, list] : byRoute[r]) {
            // choice is reused: the id and names stay, while direction and counts are set anew for
            // each entry.
            choice.directionId = direction;
            choice.tripCount = int(list.size());
            const GtfsRepresentative rep = representativeTrip(trips, list);
            choice.stopCount = rep.trip < 0 ? 0 : int(trips.trips[size_t(rep.trip)].stops.size());
            listing.routes.append(choice);
        }
    }
    // The loop may have ended early, and a partial list must not pass for the whole one, so it is
    // replaced.
    if (feed.cancelled()) {
        listing = GtfsRouteListing();
        listing.cancelled = true;
        listing.error = gtfsCancelledMessage();
        return listing;
    }
    listing.ok = true;
    return listing;
}

GtfsImportResult importGtfsRoute(const QString& feedPath, const GtfsImportOptions& options)
{
    GtfsImportResult result;
    GtfsFeed feed;
    feed.setCancel(options.cancel);
    // The result is replaced as a whole, so rows and counts gathered so far never leave with an
    // error. The flag is read at the moment of failure and outranks the message passed in.
    auto fail = [&result, &feed](const QString& error) {
        result = GtfsImportResult();
        result.cancelled = feed.cancelled();
        result.error = result.cancelled ? gtfsCancelledMessage() : error;
        return result;
    };
    QString error;
    GtfsTrips trips;
    if (!feed.open(feedPath, &error) || !loadGtfsTrips(feed, &trips, &error)) return fail(error);

    int tripIndex = -1, routeIndex = -1;
    QString detail;
    if (!chooseTrip(trips, options, &tripIndex, &routeIndex, &detail, &error)) return fail(error);
    const GtfsTrip& trip = trips.trips[size_t(tripIndex)];
    const GtfsRoute& route = trips.routes[size_t(routeIndex)];
    const int stopCount = int(trip.stops.size());
    // Each stop of the trip becomes one row, so the limit on rows is a limit on stops. Testing it
    // here saves reading stops.txt in vain.
    if (stopCount > kFareRowCount)
        return fail(
            QStringLiteral("便 %1 の停留所は %2 か所です。運賃データに入るのは %3 か所までです。")
                .arg(QString::fromUtf8(trip.id), QString::number(stopCount), QString::number(kFareRowCount)));

    // Keyed by stop_id, so a stop that the trip visits twice has one entry for both visits.
    QHash<QByteArray, StopInfo> stops;
    for (const GtfsTripStop& s : trip.stops)
        stops.insert(trips.stopIds[size_t(s.stop)], StopInfo());
    if (!loadStops(feed, &stops, &error)) return fail(error);

    QStringList warnings;
    // Warns once for each run of equal numbers: with 5, 5, 5 the pair at i = 1 is reported, while
    // at i = 2 the stop two back has the same number and the pair is passed over.
    for (int i = 1; i < stopCount; ++i)
        if (trip.stops[size_t(i)].sequence == trip.stops[size_t(i - 1)].sequence &&
            (i < 2 || trip.stops[size_t(i - 2)].sequence != trip.stops[size_t(i)].sequence))
            warnings << QStringLiteral("注意: 便 %1 の stop_sequence %2 が stop_times.txt に複数あります。"
                                       "書かれた順に並べました。")
                            .arg(QString::fromUtf8(trip.id))
                            .arg(trip.stops[size_t(i)].sequence);
    QSet<QByteArray> warned;
    std::vector<QByteArray> zones;
    std::vector<int> ticketStop; // ticketStop[j - 1]: the stop where ticket j is taken
    // Rows and zones grow in step with the trip's stops, so one index means the same stop in all
    // three. The fare loop below depends on that.
    for (int i = 0; i < stopCount; ++i) {
        const GtfsTripStop& s = trip.stops[size_t(i)];
        const QByteArray& id = trips.stopIds[size_t(s.stop)];
        // A reference, so that the name cleaned below stays in the hash and a second visit uses it
        // as well.
        StopInfo& info = stops[id];
        if (!info.found)
            return fail(QStringLiteral(
                            "GTFS-JPフィードの stops.txt に停留所 %1（stop_id、便 %2 の停車）がありません。")
                            .arg(QString::fromUtf8(id), QString::fromUtf8(trip.id)));
        // Warnings about a stop are given at its first visit only; a trip that ends where it began
        // would repeat them.
        if (!warned.contains(id)) {
            warned.insert(id);
            if (!info.duplicateLines.isEmpty()) {
                QStringList lines;
                for (const int line : info.duplicateLines)
                    lines << QString::number(line);
                warnings << QStringLiteral("注意: stops.txt に停留所 %1（stop_id）が複数あります（%2 行目のほか "
                                           "%3 行目）。%2 行目の「%4」を使いました。")
                                .arg(QString::fromUtf8(id), QString::number(info.line),
                                     lines.join(QStringLiteral("、")), info.name);
            }
            bool changed = false;
            // Comes before the checks and the row below, so that they see the name without control
            // characters.
            info.name = gtfsWithoutControls(info.name, &changed);
            if (changed)
                warnings << QStringLiteral("注意: 停留所 %1 の名前にあった制御文字（タブ・改行など）を"
                                           "空白にしました:「%2」")
                                .arg(QString::fromUtf8(id), info.name);
        }
        const QString bad = firstUnencodable(info.name);
        if (!bad.isEmpty())
            return fail(
                QStringLiteral("停留所 %1「%2」の名前の%3 はシフトJIS（コードページ 932）で表せません。")
                    .arg(QString::fromUtf8(id), elideMiddle(info.name), bad));
        // Counted in bytes of code page 932, where a kanji takes two: 40000 kanji are 80000 bytes
        // and too long, though fewer than 65535 characters.
        if (cp932::byteLength(info.name) > 0xFFFF)
            return fail(QStringLiteral("停留所 %1 の名前が長すぎます。").arg(QString::fromUtf8(id)));
        FareRow row;
        row.StopName = info.name;
        // A pickup_type of 1 means no boarding, so such a stop gets a row but no ticket number.
        // Pickups 0, 1, 0 give the tickets 1, none, 2, and ticketStop becomes {0, 2}.
        if (s.pickup != 1) {
            ticketStop.push_back(i);
            // Tested before the number is narrowed to 16 bits. It also keeps j in the fare loop
            // below kFareColumnCount.
            if (ticketStop.size() > size_t(kFareColumnCount))
                return fail(
                    QStringLiteral("便 %1 の整理券番号が %2 を超えます。運賃データの列は %2 までです。")
                        .arg(QString::fromUtf8(trip.id), QString::number(kFareColumnCount)));
            row.TicketNo = int16_t(ticketStop.size());
        }
        result.rows.push_back(std::move(row));
        zones.push_back(info.zone);
    }
    if (ticketStop.empty())
        return fail(QStringLiteral("便 %1 には乗車できる停留所がありません（どの停車も pickup_type が "
                                   "1 です）。運賃データは作りませんでした。")
                        .arg(QString::fromUtf8(trip.id)));

    GtfsFares fares;
    // zones needs an entry for each stop, empty ones included, because fare is asked by the stop's
    // position in it.
    if (!fares.load(feed, route.id, zones, &error)) return fail(error);
    QStringList missingLines;
    for (int k = 0; k < stopCount; ++k) {
        // ticketStop only rises, so the first ticket taken at stop k or later ends the loop. With
        // tickets from stops 0 and 2, stop 2 gets a fare for ticket 1 alone and stop 3 for both.
        for (size_t j = 0; j < ticketStop.size() && ticketStop[j] < k; ++j) {
            int yen = 0;
            switch (fares.fare(ticketStop[j], k, &yen, &error)) {
            case GtfsFares::Match::Failed:
                // A fare that applies but cannot be used ends the whole import. A pair without any
                // fare is only noted, and its cell keeps its default.
                return fail(error);
            case GtfsFares::Match::Found:
                result.rows[size_t(k)].cols[j] = int16_t(yen);
                ++result.faresFound;
                break;
            case GtfsFares::Match::None:
                // Stored 1-based, as the report shows them: k = 3 and j = 0 become row 4 and
                // ticket 1.
                result.pairsWithoutFare.append({k + 1, int(j) + 1});
                // Only the text lines stop at the limit; pairsWithoutFare has each pair.
                if (missingLines.size() < kListedPairs)
                    missingLines << QStringLiteral(
                                        "  運賃なし: %1 行目「%2」まで、整理券 %3 番（「%4」から）")
                                        .arg(QString::number(k + 1), result.rows[size_t(k)].StopName,
                                             QString::number(j + 1),
                                             result.rows[size_t(ticketStop[j])].StopName);
                break;
            }
        }
    }

    // Put together once nothing below can fail any more: first the trip and the counts, then the
    // warnings, and the pairs without a fare last.
    result.report
        << QStringLiteral("路線 %1 %2: %3").arg(routeTitle(route), directionText(trip.direction), detail);
    result.report << QStringLiteral("停留所: %1 か所（整理券番号 1〜%2、乗車できない停留所 %3 か所）")
                         .arg(stopCount)
                         .arg(ticketStop.size())
                         .arg(stopCount - int(ticketStop.size()));
    result.report << warnings;
    result.report << fares.notes();
    result.report << QStringLiteral("運賃が見つかった組: %1").arg(result.faresFound);
    result.report << QStringLiteral("運賃のない組: %1").arg(result.pairsWithoutFare.size());
    result.report << missingLines;
    // With 63 such pairs, 50 are listed above and this line gives the other 13.
    if (result.pairsWithoutFare.size() > kListedPairs)
        result.report << QStringLiteral("  ほか %1 組").arg(result.pairsWithoutFare.size() - kListedPairs);
    result.routeId = QString::fromUtf8(route.id);
    result.tripId = QString::fromUtf8(trip.id);
    // One id for each row in the same order, repeated where the trip visits a stop twice.
    for (const GtfsTripStop& s : trip.stops)
        result.stopIds.push_back(trips.stopIds[size_t(s.stop)]);
    result.ok = true;
    return result;
}

// The ending of outPath picks the format: CSV for .csv in upper or lower case, the fare file for
// any other. The contents are complete in memory before saveFileSafely is called, so rows that
// cannot be serialized leave the path untouched.
bool saveGtfsRows(const std::vector<FareRow>& rows, const QString& outPath, QString* error,
                  FileSystemCalls& calls)
{
    QByteArray bytes;
    if (outPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        bytes = writeFareCsv(rows);
    } else {
        QString why;
        bytes = serializeFareFile(rows, &why);
        // An empty array is the sign of failure here, with the reason in why.
        if (bytes.isEmpty()) {
            *error = QStringLiteral("運賃データを作れません: %1").arg(why);
            return false;
        }
    }
    const SafeSaveResult saved = saveFileSafely(outPath, bytes, calls);
    if (saved.ok()) return true;
    const QString path = elideMiddle(outPath);
    // Described by what stands at the path instead of by a system error, which the message further
    // down uses.
    if (saved.failedStep == SafeSaveResult::Step::NotRegular) {
        *error = QStringLiteral("「%1」は%2です。書き込みませんでした。").arg(path, fileKindName(saved.kind));
        return false;
    }
    // Nothing stood there before: say so rather than speak of a previous file.
    *error = (saved.kind == FileKind::Missing
                  ? QStringLiteral("「%1」に書き込めません（%2）。ファイルは作られていません。")
                  : QStringLiteral("「%1」に書き込めません（%2）。前のファイルはそのままです。"))
                 .arg(path, QString::fromLocal8Bit(std::strerror(saved.osError)));
    return false;
}

} // namespace yorne
