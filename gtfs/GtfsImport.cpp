/*
 * Builds fare rows from one trip of a GTFS feed. The import first loads the feed's trips, then
 * settles on one trip, gathers the names and zones of its stops and makes a row of each call,
 * numbering tickets as it goes. The fares come last, since they are looked up by positions and
 * zones that the row pass fixed. Rows, zones and fare lookups share one index, the position of the
 * call in the trip, while ticketStop leads from a ticket number back to that index. Failures of
 * the import pass through one helper that turns them into a cancellation once the flag is set.
 */
#include "gtfs/GtfsImport.h"

#include "core/Cp932.h"
#include "gtfs/GtfsFares.h"
#include "gtfs/GtfsRequired.h"
#include "gtfs/GtfsTrips.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

namespace yorne {

namespace {

// Pairs without a fare listed one by one in the report; the rest are counted.
constexpr int kListedPairs = 50;
// Tickets the board has a fare display for.
constexpr int kBoardTickets = 12;

// Gives the id alone when the route has no names, otherwise id「names」: id 12 with short name A and
// long name East Line becomes 12「A East Line」.
QString routeTitle(const GtfsRoute& route)
{
    QStringList names;
    if (!route.shortName.isEmpty()) names << route.shortName;
    if (!route.longName.isEmpty()) names << route.longName;
    const QString id = QString::fromUtf8(route.id);
    // Both values go into one arg() call, so a "%2" inside a route id is left as text and not
    // filled in as a placeholder.
    return names.isEmpty() ? id
                           : QCoreApplication::translate("yorne::GtfsImport", "%1「%2」")
                                 .arg(id, names.join(QLatin1Char(' ')));
}

// Any negative direction counts as "no direction_id"; 0 and up are printed as numbers.
QString directionText(int direction)
{
    return direction < 0 ? QCoreApplication::translate("yorne::GtfsImport", "方向なし")
                         : QCoreApplication::translate("yorne::GtfsImport", "方向 %1").arg(direction);
}

// The first character of text that code page 932 cannot hold, as "「X」(U+XXXX)".
QString firstUnencodable(const QString& text)
{
    const QString ch = cp932::firstCharacterWithoutCode(text);
    if (ch.isEmpty()) return QString();
    return QCoreApplication::translate("yorne::GtfsImport", "「%1」(%2)").arg(ch, cp932::codePointName(ch));
}

// What stops.txt says of one stop_id. The import makes an empty entry for each stop of the trip,
// and loadStops fills those it meets.
struct StopInfo {
    QString name;
    QByteArray zone;
    // Stays false when no row of stops.txt has the id. loadStops does not treat that as a failure;
    // the import does, when it reaches the stop and can name the trip.
    bool found = false;
    int line = 0;              // of its row in stops.txt
    QList<int> duplicateLines; // of further rows with the same stop_id
};

// stop_name and zone_id of the stops wanted, from stops.txt.
Result<> loadStops(GtfsFeed& feed, QHash<QByteArray, StopInfo>* wanted)
{
    const Result<const GtfsTable*> read = feed.readRequired(QStringLiteral("stops.txt"));
    if (!read) return failureOf(read);
    const GtfsTable& table = **read;
    const Result<int> idColumn = requiredColumn(table, "stop_id");
    if (!idColumn) return failureOf(idColumn);
    const Result<int> nameColumn = requiredColumn(table, "stop_name");
    if (!nameColumn) return failureOf(nameColumn);
    const int id = *idColumn, name = *nameColumn;
    // Looked up without requiredColumn(), so a feed that lacks zone_id does not fail here, unlike
    // one that lacks stop_id or stop_name.
    const int zone = table.column("zone_id");
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        // The keys already in the hash decide which rows matter; other stops of the feed are
        // skipped and never added.
        const auto it = wanted->find(table.field(r, id).toByteArray());
        if (it == wanted->end()) continue;
        if (it->found) {
            it->duplicateLines.append(table.line(r));
            continue;
        }
        it->found = true;
        it->line = table.line(r);
        // Trimming comes before the import replaces control characters, so a tab or line break at
        // either end of a name disappears here without a warning; one in the middle is reported
        // later.
        it->name = table.text(r, name).trimmed();
        it->zone = table.field(r, zone).trimmed().toByteArray();
    }
    return {};
}

// Both numbers are indexes, into trips.trips and trips.routes, and are 0 or more in a successful
// result of chooseTrip.
struct ChosenTrip {
    int trip = -1, route = -1;
    QString detail; // how it was chosen, for the report
};

// The trip to import: the one asked for, or the representative of the route and direction.
Result<ChosenTrip> chooseTrip(const GtfsTrips& trips, const GtfsImportOptions& options)
{
    // A trip id, when given, settles the choice, and the route and direction then merely have to
    // agree with it. Without one, the route is required and the representative of its matching
    // trips is taken.
    const QByteArray routeId = options.routeId.toUtf8();
    int route = -1;
    if (!routeId.isEmpty()) {
        route = trips.routeIndex.value(routeId, -1);
        if (route < 0) {
            return Failure{
                QCoreApplication::translate(
                    "yorne::GtfsImport", "GTFS-JPフィードの routes.txt に路線 %1（route_id）がありません。")
                    .arg(options.routeId)};
        }
    }
    if (!options.tripId.isEmpty()) {
        const int trip = trips.tripIndex.value(options.tripId.toUtf8(), -1);
        if (trip < 0) {
            return Failure{
                QCoreApplication::translate("yorne::GtfsImport",
                                            "GTFS-JPフィードの trips.txt に便 %1（trip_id）がありません。")
                    .arg(options.tripId)};
        }
        const GtfsTrip& t = trips.trips[size_t(trip)];
        if (t.route < 0) {
            return Failure{
                QCoreApplication::translate("yorne::GtfsImport",
                                            "便 %1 の路線が GTFS-JPフィードの routes.txt にありません。")
                    .arg(options.tripId)};
        }
        // route is still -1 when no route id was given, so a trip can be asked for by its id
        // alone.
        if (route >= 0 && t.route != route) {
            return Failure{QCoreApplication::translate(
                               "yorne::GtfsImport", "便 %1 は路線 %2 の便です。路線 %3 の便ではありません。")
                               .arg(options.tripId, QString::fromUtf8(trips.routes[size_t(t.route)].id),
                                    options.routeId)};
        }
        // A trip without direction_id has a negative direction, so an option of -1 matches it,
        // while an option of 0 or 1 refuses it.
        if (options.directionId && t.direction != *options.directionId) {
            return Failure{QCoreApplication::translate(
                               "yorne::GtfsImport",
                               "便 %1 の方向（direction_id）は %2 です。方向 %3 の便ではありません。")
                               .arg(options.tripId,
                                    t.direction < 0 ? QCoreApplication::translate("yorne::GtfsImport", "なし")
                                                    : QString::number(t.direction),
                                    QString::number(*options.directionId))};
        }
        if (t.stops.empty()) {
            return Failure{
                QCoreApplication::translate(
                    "yorne::GtfsImport", "便 %1 には GTFS-JPフィードの stop_times.txt に停車がありません。")
                    .arg(options.tripId)};
        }
        return ChosenTrip{
            trip, t.route,
            QCoreApplication::translate("yorne::GtfsImport", "指定の便 %1").arg(options.tripId)};
    }
    if (route < 0) {
        return Failure{QCoreApplication::translate("yorne::GtfsImport",
                                                   "路線（route_id）か便（trip_id）を指定してください。")};
    }

    std::vector<int> candidates;
    // Gathers the directions of all the route's trips, those the option rules out too. The check
    // below uses it to see whether a missing option leaves the choice open.
    QSet<int> directions;
    for (size_t t = 0; t < trips.trips.size(); ++t) {
        const GtfsTrip& trip = trips.trips[t];
        if (trip.route != route) continue;
        directions.insert(trip.direction);
        if (!options.directionId || trip.direction == *options.directionId) candidates.push_back(int(t));
    }
    const QString title = routeTitle(trips.routes[size_t(route)]);
    // This comes before the check for several directions. Without a direction option the list can
    // be empty only when the route has no trips at all, which is what the last of the three
    // messages says.
    if (candidates.empty()) {
        return Failure{
            options.directionId == -1
                ? QCoreApplication::translate("yorne::GtfsImport",
                                              "路線 %1 に方向（direction_id）のない便がありません。")
                      .arg(title)
            : options.directionId
                ? QCoreApplication::translate("yorne::GtfsImport",
                                              "路線 %1 に方向 %2（direction_id）の便がありません。")
                      .arg(title, QString::number(*options.directionId))
                : QCoreApplication::translate("yorne::GtfsImport", "路線 %1 に便がありません（trips.txt）。")
                      .arg(title)};
    }
    // Trips in directions 0, 0 and 1 without an option give the set {0, 1} and are refused,
    // because a representative picked across both directions could stand for the wrong one. A
    // route with a single direction needs no option.
    if (!options.directionId && directions.size() > 1) {
        return Failure{directions.contains(-1)
                           ? QCoreApplication::translate(
                                 "yorne::GtfsImport",
                                 "路線 %1 には方向（direction_id）の異なる便があります。方向（0 か 1、"
                                 "direction_id のない便は -）を指定してください。")
                                 .arg(title)
                           : QCoreApplication::translate(
                                 "yorne::GtfsImport",
                                 "路線 %1 の便は両方向にあります。方向（direction_id の 0 か 1）を"
                                 "指定してください。")
                                 .arg(title)};
    }
    // The candidates may include trips that have no stop times; a negative trip in the answer is
    // reported as none of them having any.
    const GtfsRepresentative rep = representativeTrip(trips, candidates);
    if (rep.trip < 0) {
        return Failure{
            QCoreApplication::translate(
                "yorne::GtfsImport", "路線 %1 の便には GTFS-JPフィードの stop_times.txt に停車がありません。")
                .arg(title)};
    }
    return ChosenTrip{
        rep.trip, route,
        QCoreApplication::translate("yorne::GtfsImport", "代表の便 %1（停留所の並びが同じ便 %2 本／%3 本）")
            .arg(QString::fromUtf8(trips.trips[size_t(rep.trip)].id), QString::number(rep.sameTrips),
                 QString::number(candidates.size()))};
}

} // namespace

// Does its work in two steps that are remembered separately: after a failed read of the trips, the
// next call does not open the feed again but does read the trips again.
Result<> GtfsLoadedFeed::load(const std::atomic<bool>* cancel)
{
    // Set before the early return below, so that a feed already loaded still watches the flag of
    // the present caller in its later reads. This method does not clear it; the import does so
    // through its CancelScope.
    feed_.setCancel(cancel);
    if (!opened_) {
        if (Result<> opened = feed_.open(path_); !opened) return opened;
        opened_ = true;
    }
    if (loaded_) return {};
    // A failed read keeps nothing: the next one starts again from the start.
    Result<GtfsTrips> trips = loadGtfsTrips(feed_);
    if (!trips) return feed_.cancelled() ? gtfsCancelled() : failureOf(trips);
    // trips_ is replaced only after a complete read, and not again once loaded_ is set, so
    // references from trips() stay good across later calls of load.
    trips_ = std::move(trips).value();
    loaded_ = true;
    return {};
}

Result<GtfsImportResult> importGtfsRoute(const QString& feedPath, const GtfsImportOptions& options)
{
    // The result shares ownership of this new feed, which therefore outlives the call on success
    // and is freed with it on failure.
    return importGtfsRoute(std::make_shared<GtfsLoadedFeed>(feedPath), options);
}

Result<GtfsImportResult> importGtfsRoute(const std::shared_ptr<GtfsLoadedFeed>& loaded,
                                         const GtfsImportOptions& options)
{
    GtfsImportResult result;
    GtfsFeed& feed = loaded->files();
    // Covers every return below, the early failures too. This matters because the feed itself
    // lives on in the result or with the caller.
    const GtfsFeed::CancelScope scope(feed, options.cancel);
    // Once the flag is set, any failure is reported as a cancellation, whatever its own message
    // was. A run that reaches its end is not turned into a failure here, even if the flag was set
    // late.
    auto fail = [&feed](const QString& error) -> Failure {
        return feed.cancelled() ? gtfsCancelled() : Failure{error};
    };
    if (Result<> read = loaded->load(options.cancel); !read) return fail(read.message());
    const GtfsTrips& trips = loaded->trips();

    const Result<ChosenTrip> chosen = chooseTrip(trips, options);
    if (!chosen) return fail(chosen.message());
    const int tripIndex = chosen->trip, routeIndex = chosen->route;
    const QString& detail = chosen->detail;
    const GtfsTrip& trip = trips.trips[size_t(tripIndex)];
    const GtfsRoute& route = trips.routes[size_t(routeIndex)];
    const int stopCount = int(trip.stops.size());
    // Each call of the trip takes one row, so the limit is on calls, and a stop called at twice
    // counts twice.
    if (stopCount > kFareRowCount)
        return fail(
            QCoreApplication::translate(
                "yorne::GtfsImport", "便 %1 の停留所は %2 か所です。運賃データに入るのは %3 か所までです。")
                .arg(QString::fromUtf8(trip.id), QString::number(stopCount), QString::number(kFareRowCount)));

    // Keyed by stop_id, so repeated calls share an entry: a loop A, B, C, A has three entries here
    // but still gives four rows.
    QHash<QByteArray, StopInfo> stops;
    for (const GtfsTripStop& s : trip.stops)
        stops.insert(trips.stopIds[size_t(s.stop)], StopInfo());
    if (Result<> read = loadStops(feed, &stops); !read) return fail(read.message());

    QStringList warnings;
    // Warns once for a run of equal numbers, at its second member. In 1, 2, 2, 2, 3 the second 2
    // warns, and the third does not because the number two places back is equal as well.
    for (int i = 1; i < stopCount; ++i)
        if (trip.stops[size_t(i)].sequence == trip.stops[size_t(i - 1)].sequence &&
            (i < 2 || trip.stops[size_t(i - 2)].sequence != trip.stops[size_t(i)].sequence))
            warnings << QCoreApplication::translate(
                            "yorne::GtfsImport",
                            "注意: 便 %1 の stop_sequence %2 が stop_times.txt に複数あります。"
                            "書かれた順に並べました。")
                            .arg(QString::fromUtf8(trip.id))
                            .arg(trip.stops[size_t(i)].sequence);
    QSet<QByteArray> warned;
    // Kept beside the hash because QHash has no dependable order, and the warnings should come in
    // the order the characters were met.
    QStringList lookAlikes;             // distinct look-alikes met, in order
    QHash<QString, int> lookAlikeStops; // stops whose name had each
    std::vector<QByteArray> zones;
    std::vector<int> ticketStop; // ticketStop[j - 1]: the stop where ticket j is taken
    for (int i = 0; i < stopCount; ++i) {
        const GtfsTripStop& s = trip.stops[size_t(i)];
        const QByteArray& id = trips.stopIds[size_t(s.stop)];
        // Every id of the trip was inserted above, so this adds nothing. The entry is changed in
        // place, which lets a later call at the same stop reuse the converted name.
        StopInfo& info = stops[id];
        if (!info.found)
            return fail(QCoreApplication::translate(
                            "yorne::GtfsImport",
                            "GTFS-JPフィードの stops.txt に停留所 %1（stop_id、便 %2 の停車）がありません。")
                            .arg(QString::fromUtf8(id), QString::fromUtf8(trip.id)));
        // Cleaning and warnings happen at the first call at a stop; repeating them would list the
        // same warnings again and count its look-alikes twice.
        if (!warned.contains(id)) {
            warned.insert(id);
            if (!info.duplicateLines.isEmpty()) {
                QStringList lines;
                for (const int line : info.duplicateLines)
                    lines << QString::number(line);
                warnings << QCoreApplication::translate(
                                "yorne::GtfsImport",
                                "注意: stops.txt に停留所 %1（stop_id）が複数あります（%2 行目のほか "
                                "%3 行目）。%2 行目の「%4」を使いました。")
                                .arg(QString::fromUtf8(id), QString::number(info.line),
                                     lines.join(QCoreApplication::translate("yorne::GtfsImport", "、")),
                                     info.name);
            }
            bool changed = false;
            info.name = gtfsWithoutControls(info.name, &changed);
            if (changed)
                warnings << QCoreApplication::translate(
                                "yorne::GtfsImport",
                                "注意: 停留所 %1 の名前にあった制御文字（タブ・改行など）を"
                                "空白にしました:「%2」")
                                .arg(QString::fromUtf8(id), info.name);
            QStringList mapped;
            // Must come before the check for characters without a code, which would otherwise
            // refuse names that a look-alike can rescue.
            info.name = cp932::withCodePageForms(info.name, &mapped);
            for (const QString& c : mapped) {
                if (!lookAlikes.contains(c)) lookAlikes << c;
                ++lookAlikeStops[c];
            }
        }
        const QString bad = firstUnencodable(info.name);
        if (!bad.isEmpty())
            return fail(QCoreApplication::translate(
                            "yorne::GtfsImport",
                            "停留所 %1「%2」の名前の%3 はシフトJIS（コードページ 932）で表せません。")
                            .arg(QString::fromUtf8(id), elideMiddle(info.name), bad));
        // The limit is in code page 932 bytes, not characters. Kanji take two bytes there, so
        // 40,000 of them make 80,000 bytes and are refused.
        if (cp932::byteLength(info.name) > 0xFFFF)
            return fail(QCoreApplication::translate("yorne::GtfsImport", "停留所 %1 の名前が長すぎます。")
                            .arg(QString::fromUtf8(id)));
        FareRow row;
        row.StopName = info.name;
        // Any pickup_type other than 1 earns a ticket. Values 0, 1, 0 give ticketStop {0, 2} and
        // the ticket numbers 1, none, 2.
        if (s.pickup != 1) {
            ticketStop.push_back(i);
            // Checked before the number is stored and before any fare is written, so the index j
            // in the fare loops below stays within the row's columns.
            if (ticketStop.size() > size_t(kFareColumnCount))
                return fail(QCoreApplication::translate(
                                "yorne::GtfsImport",
                                "便 %1 の整理券番号が %2 を超えます。運賃データの列は %2 までです。")
                                .arg(QString::fromUtf8(trip.id), QString::number(kFareColumnCount)));
            row.TicketNo = int16_t(ticketStop.size());
        }
        result.rows.push_back(std::move(row));
        // Grows in step with result.rows, one zone a call, so that the positions later passed to
        // fares.fare() mean the same stops as the rows.
        zones.push_back(info.zone);
    }
    if (ticketStop.empty())
        return fail(
            QCoreApplication::translate("yorne::GtfsImport",
                                        "便 %1 には乗車できる停留所がありません（どの停車も pickup_type が "
                                        "1 です）。運賃データは作りませんでした。")
                .arg(QString::fromUtf8(trip.id)));

    for (const QString& c : lookAlikes) {
        // Converts the character by itself again to learn its replacement, since the list holds
        // only the original forms.
        const QString to = cp932::withCodePageForms(c);
        warnings << QCoreApplication::translate(
                        "yorne::GtfsImport",
                        "注意: 停留所名の「%1」(%2) をシフトJISの「%3」(%4) にしました（%5 か所）。")
                        .arg(c, cp932::codePointName(c), to, cp932::codePointName(to))
                        .arg(lookAlikeStops.value(c));
    }
    // Only a warning: the extra tickets stay in the rows. With 15 tickets it reports 15, shown up
    // to 12 and not shown from 13.
    if (ticketStop.size() > size_t(kBoardTickets))
        warnings << QCoreApplication::translate(
                        "yorne::GtfsImport",
                        "注意: 便 %1 の整理券番号は %2 番まであります。表示器に運賃が出るのは整理券 "
                        "1〜%3 番です（%4 番からはデータ列に入りますが表示されません）。")
                        .arg(QString::fromUtf8(trip.id))
                        .arg(ticketStop.size())
                        .arg(kBoardTickets)
                        .arg(kBoardTickets + 1);

    GtfsFares fares;
    GtfsFarePreference preference;
    preference.paymentMethod = options.paymentMethod;
    preference.fareId = options.fareId.toUtf8();
    // Has to be in place before the first fare() call, as it affects which of several matching
    // fares is chosen.
    fares.setPreference(preference);
    if (Result<> read = fares.load(feed, route.id, zones); !read) return fail(read.message());
    QStringList missingLines;
    int severalApply = 0, preferredUsed = 0;
    // The cell of a ticket's own boarding stop: the fare within its zone, else the fare to the next stop.
    int ownStopFares = 0;
    for (size_t j = 0; j < ticketStop.size() && fares.hasFares(); ++j) {
        const int at = ticketStop[j];
        // Tries the stop itself, then the next one. For a ticket taken at index 2 of 5 stops that
        // is fare(2, 2), then fare(2, 3); at the last stop there is no second try.
        for (int to = at; to <= at + 1 && to < stopCount; ++to) {
            const Result<std::optional<int>> yen = fares.fare(at, to);
            if (!yen) return fail(yen.message());
            // Two levels of "no": a failed Result ends the import, while a successful one holding
            // no value means that no fare applies to this journey.
            if (!*yen) continue;
            result.rows[size_t(at)].cols[j] = int16_t(**yen);
            // Counted apart from faresFound, and a ticket without such a fare is not added to
            // pairsWithoutFare, because those two cover journeys to later stops.
            ++ownStopFares;
            break;
        }
    }
    for (int k = 0; k < stopCount && fares.hasFares(); ++k) {
        // ticketStop rises, so the loop can stop at the first ticket not taken before stop k. With
        // ticketStop {0, 2} and four stops, rows 1 and 2 (from 0) get ticket 1, and row 3 gets
        // tickets 1 and 2: four pairs in all.
        for (size_t j = 0; j < ticketStop.size() && ticketStop[j] < k; ++j) {
            GtfsFares::Choice choice;
            const Result<std::optional<int>> yen = fares.fare(ticketStop[j], k, &choice);
            if (!yen) return fail(yen.message());
            if (*yen) {
                result.rows[size_t(k)].cols[j] = int16_t(**yen);
                ++result.faresFound;
                if (choice.applying > 1) ++severalApply;
                // A subset of severalApply: journeys where several fares matched and the preferred
                // one was used. The rest of them took the cheapest.
                if (choice.applying > 1 && choice.preferred) ++preferredUsed;
            } else {
                // Stored 1-based, unlike the loop indexes: k = 3 and j = 1 become row 4, ticket 2.
                // Every such pair is kept here, while the text lines stop at kListedPairs.
                result.pairsWithoutFare.append({k + 1, int(j) + 1});
                if (missingLines.size() < kListedPairs)
                    missingLines << QCoreApplication::translate(
                                        "yorne::GtfsImport",
                                        "  運賃なし: %1 行目「%2」まで、整理券 %3 番（「%4」から）")
                                        .arg(QString::number(k + 1), result.rows[size_t(k)].StopName,
                                             QString::number(j + 1),
                                             result.rows[size_t(ticketStop[j])].StopName);
            }
        }
    }

    result.report << QCoreApplication::translate("yorne::GtfsImport", "路線 %1 %2: %3")
                         .arg(routeTitle(route), directionText(trip.direction), detail);
    result.report << QCoreApplication::translate(
                         "yorne::GtfsImport",
                         "停留所: %1 か所（整理券番号 1〜%2、乗車できない停留所 %3 か所）")
                         .arg(stopCount)
                         .arg(ticketStop.size())
                         .arg(stopCount - int(ticketStop.size()));
    result.report << warnings;
    // Added whether or not there are fares, so the notes still reach the report when the fare
    // figures below are left out.
    result.report << fares.notes();
    if (fares.hasFares()) {
        result.report << QCoreApplication::translate("yorne::GtfsImport", "運賃が見つかった組: %1")
                             .arg(result.faresFound);
        if (severalApply > 0) {
            // Within this block the name hides the chosen trip of the same name. A fare id is
            // named first, even if a payment method was given too.
            const QString chosen =
                !options.fareId.isEmpty()
                    ? QCoreApplication::translate("yorne::GtfsImport",
                                                  "運賃 %1 を %2 組に使い、ほかは最も安い運賃")
                          .arg(options.fareId)
                          .arg(preferredUsed)
                : options.paymentMethod
                    ? QCoreApplication::translate(
                          "yorne::GtfsImport", "payment_method %1 の運賃を %2 組に使い、ほかは最も安い運賃")
                          .arg(*options.paymentMethod)
                          .arg(preferredUsed)
                    : QCoreApplication::translate(
                          "yorne::GtfsImport",
                          "最も安い運賃を使いました。payment_method か fare_id で選べます");
            result.report << QCoreApplication::translate("yorne::GtfsImport",
                                                         "  うち運賃が複数合う組: %1（%2）")
                                 .arg(severalApply)
                                 .arg(chosen);
        }
        result.report << QCoreApplication::translate("yorne::GtfsImport", "運賃のない組: %1")
                             .arg(result.pairsWithoutFare.size());
    }
    result.report << missingLines;
    // With 120 pairs, 50 have their own lines and this one adds the other 70 as a number.
    if (result.pairsWithoutFare.size() > kListedPairs)
        result.report << QCoreApplication::translate("yorne::GtfsImport", "  ほか %1 組")
                             .arg(result.pairsWithoutFare.size() - kListedPairs);
    if (fares.hasFares())
        result.report << QCoreApplication::translate("yorne::GtfsImport",
                                                     "乗車した停留所での運賃: 整理券 %1 種類のうち %2 種類")
                             .arg(ticketStop.size())
                             .arg(ownStopFares);
    // Taken from the trip that was imported and not from the options, whose route or trip id may
    // be empty.
    result.routeId = QString::fromUtf8(route.id);
    result.tripId = QString::fromUtf8(trip.id);
    for (const GtfsTripStop& s : trip.stops)
        result.stopIds.push_back(trips.stopIds[size_t(s.stop)]);
    // An index into the trips of the feed stored next to it; it has no meaning with another feed.
    result.tripIndex = tripIndex;
    result.feed = loaded;
    return result;
}

} // namespace yorne
