/*
 * Builds the choices a feed offers, one per route and direction with its stop patterns and fares,
 * and turns one choice into text lines. The listing loads the trips first, since stop names are
 * matched to the stop ids the trips use, then the fare files, and then groups trips by route and
 * direction. Stops, routes and fares are handled as positions in lists until the result is filled
 * in. A missing stops or fare file is no error to the helpers here, whereas a cancel gives up the
 * whole listing.
 */
#include "gtfs/GtfsImport.h"
#include "gtfs/GtfsRequired.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <map>

namespace yorne {

namespace {

// Fares a listing names one by one; the rest are counted.
constexpr int kListedFares = 10;

} // namespace

// Puts the pattern lines first and the fare line last. Without a fare file, or without a fare for
// this route, a fixed message takes the place of the fare line and ends the text.
QStringList describeGtfsRouteChoice(const GtfsRouteChoice& choice)
{
    QStringList lines;
    auto ends = [](const GtfsStopPattern& p) {
        QString text = QStringLiteral("%1 → %2").arg(p.firstStop, p.lastStop);
        if (!p.headsign.isEmpty())
            text += QCoreApplication::translate("yorne::GtfsImport", "（行き先「%1」）").arg(p.headsign);
        return text;
    };
    // The first pattern's ends head the text, so the loop below adds ends from the second pattern
    // on.
    if (!choice.patterns.isEmpty()) lines << QStringLiteral("  ") + ends(choice.patterns.front());
    for (qsizetype i = 0; i < choice.patterns.size(); ++i) {
        const GtfsStopPattern& p = choice.patterns[i];
        // Passing the texts to one arg() call replaces the markers in a single pass, so a trip id
        // that itself holds "%1" stays as it is.
        QString line =
            QCoreApplication::translate("yorne::GtfsImport", "  並び %1: 停留所 %2 か所、便 %3 本、便の例 %4")
                .arg(QString::number(i + 1), QString::number(p.stopCount), QString::number(p.tripCount),
                     p.tripId);
        if (i > 0) line += QCoreApplication::translate("yorne::GtfsImport", "、") + ends(p);
        lines << line;
    }
    if (!choice.haveFareAttributes) {
        lines << QCoreApplication::translate(
            "yorne::GtfsImport", "  運賃: fare_attributes.txt がありません（運賃は 0 になります）");
        return lines;
    }
    if (choice.fares.isEmpty()) {
        lines << QCoreApplication::translate("yorne::GtfsImport", "  運賃: この路線の運賃はありません");
        return lines;
    }
    // Indexed by paymentMethod + 1, so the method must lie between -1 and 1: a fare with method 0
    // counts in slot 1.
    int byMethod[3] = {0, 0, 0}; // not given, 0, 1
    for (const GtfsFareOption& f : choice.fares)
        ++byMethod[f.paymentMethod + 1];
    // Counts the kinds of method that occur: three fares with 0 and two with 1 give 1 + 1 = 2, so
    // each named fare then shows its own method.
    const bool mixed = (byMethod[0] > 0) + (byMethod[1] > 0) + (byMethod[2] > 0) > 1;
    QStringList named;
    for (const GtfsFareOption& f : choice.fares) {
        if (named.size() == kListedFares) break;
        QString one = f.fareId + QLatin1Char(' ') + f.price;
        if (mixed)
            one += QCoreApplication::translate("yorne::GtfsImport", "（%1）")
                       .arg(f.paymentMethod < 0 ? QStringLiteral("-") : QString::number(f.paymentMethod));
        named << one;
    }
    // With 12 fares, 10 are named and this adds a count of 2.
    if (choice.fares.size() > kListedFares)
        named << QCoreApplication::translate("yorne::GtfsImport", "ほか %1 件")
                     .arg(choice.fares.size() - kListedFares);
    QStringList methods;
    for (int m = 0; m < 2; ++m)
        if (byMethod[m + 1] > 0)
            methods
                << QCoreApplication::translate("yorne::GtfsImport", "%1: %2 件").arg(m).arg(byMethod[m + 1]);
    if (byMethod[0] > 0)
        methods << QCoreApplication::translate("yorne::GtfsImport", "なし: %1 件").arg(byMethod[0]);
    const QString line =
        QCoreApplication::translate("yorne::GtfsImport", "  運賃 %1 件（payment_method %2）: %3")
            .arg(QString::number(choice.fares.size()),
                 methods.join(QCoreApplication::translate("yorne::GtfsImport", "、")),
                 named.join(QCoreApplication::translate("yorne::GtfsImport", "、")));
    lines << line;
    return lines;
}

namespace {

// The fares of fare_attributes.txt and, for each route, those its rules name.
struct FareCatalogue {
    // Set once the file is there, even if it has no usable row; it tells "no fare file" from "no
    // fare for this route".
    bool haveAttributes = false;
    // In file order. A fare's position here is the number that index, forEveryRoute and byRoute
    // hold, so the list must not be reordered.
    QList<GtfsFareOption> fares;
    // From fare_id, as the bytes in the file, to the position in fares.
    QHash<QByteArray, int> index;
    // Set once fare_rules.txt has a row, even if that row names an unknown fare.
    bool haveRules = false;
    // Fares with a rule whose route_id is blank.
    QSet<int> forEveryRoute;
    QHash<QByteArray, QSet<int>> byRoute;

    // Without rules the route gets the full list. With rules it gets the fares for every route
    // joined with its own: of fares A, B, C with forEveryRoute {2} and byRoute {0}, the result is
    // A, C. Walking the list rather than the set keeps file order, which a QSet does not have.
    QList<GtfsFareOption> forRoute(const QByteArray& routeId) const
    {
        if (!haveRules) return fares;
        QSet<int> wanted = forEveryRoute;
        wanted.unite(byRoute.value(routeId));
        QList<GtfsFareOption> out;
        for (qsizetype f = 0; f < fares.size(); ++f)
            if (wanted.contains(int(f))) out << fares[f];
        return out;
    }
};

// Reads the attributes before the rules, because a rule is resolved through the index the
// attributes fill. An absent file ends the work with success; a file without its fare_id column is
// a failure.
Result<> loadFareCatalogue(GtfsFeed& feed, FareCatalogue* out)
{
    const Result<const GtfsTable*> attributesRead = feed.read(QStringLiteral("fare_attributes.txt"));
    if (!attributesRead) return failureOf(attributesRead);
    if (!*attributesRead) return {};
    const GtfsTable& attributes = **attributesRead;
    out->haveAttributes = true;
    const Result<int> idColumn = requiredColumn(attributes, "fare_id");
    if (!idColumn) return failureOf(idColumn);
    const int id = *idColumn;
    const int price = attributes.column("price");
    const int currency = attributes.column("currency_type");
    const int payment = attributes.column("payment_method");
    for (qsizetype r = 0; r < attributes.rowCount(); ++r) {
        const QByteArray fareId = attributes.field(r, id).toByteArray();
        // The first row of a fare_id counts; later ones and rows without an id are dropped.
        if (fareId.isEmpty() || out->index.contains(fareId)) continue;
        GtfsFareOption option;
        option.fareId = gtfsWithoutControls(QString::fromUtf8(fareId));
        option.price = gtfsWithoutControls(attributes.text(r, price).trimmed());
        const QString cur = gtfsWithoutControls(attributes.text(r, currency).trimmed());
        // A blank currency is taken as yen: "210" with none or with JPY becomes "210 円", while
        // "2.50" with USD becomes "2.50 USD".
        option.price += cur.isEmpty() || cur.compare(QLatin1String("JPY"), Qt::CaseInsensitive) == 0
                            ? QCoreApplication::translate("yorne::GtfsImport", " 円")
                            : QLatin1Char(' ') + cur;
        // Anything but a plain 0 or 1 leaves the option's default, which keeps the value within
        // the slots that describeGtfsRouteChoice counts in.
        const QByteArrayView method = attributes.field(r, payment).trimmed();
        if (method == "0" || method == "1") option.paymentMethod = method[0] - '0';
        // The size before the append is the position the new fare gets, so this must come before
        // the append.
        out->index.insert(fareId, int(out->fares.size()));
        out->fares << option;
    }
    const Result<const GtfsTable*> rulesRead = feed.read(QStringLiteral("fare_rules.txt"));
    if (!rulesRead) return failureOf(rulesRead);
    // A rules file with a header alone counts as no rules, so the routes keep the full fare list.
    if (!*rulesRead || (*rulesRead)->rowCount() == 0) return {};
    const GtfsTable& rules = **rulesRead;
    out->haveRules = true;
    const Result<int> fareColumn = requiredColumn(rules, "fare_id");
    if (!fareColumn) return failureOf(fareColumn);
    const int fare = *fareColumn;
    const int route = rules.column("route_id");
    for (qsizetype r = 0; r < rules.rowCount(); ++r) {
        // A rule for a fare that was not loaded is skipped.
        const int f = out->index.value(rules.field(r, fare).toByteArray(), -1);
        if (f < 0) continue;
        const QByteArrayView routeId = rules.field(r, route).trimmed();
        if (routeId.isEmpty())
            out->forEveryRoute.insert(f);
        else
            out->byRoute[routeId.toByteArray()].insert(f);
    }
    return {};
}

// stop_name of every stop named in stop_times.txt; none when stops.txt is missing.
Result<> loadStopNames(GtfsFeed& feed, const GtfsTrips& trips, std::vector<QString>* names)
{
    // Sized before anything can return, so that a stop's position is a valid index even when no
    // names are found.
    names->assign(trips.stopIds.size(), QString());
    const Result<const GtfsTable*> stopsRead = feed.read(QStringLiteral("stops.txt"));
    if (!stopsRead) return failureOf(stopsRead);
    if (!*stopsRead) return {};
    const GtfsTable& table = **stopsRead;
    const int id = table.column("stop_id");
    const int name = table.column("stop_name");
    if (id < 0 || name < 0) return {};
    QHash<QByteArray, int> index;
    for (size_t s = 0; s < trips.stopIds.size(); ++s)
        index.insert(trips.stopIds[s], int(s));
    std::vector<bool> seen(trips.stopIds.size(), false);
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const int s = index.value(table.field(r, id).toByteArray(), -1);
        if (s < 0 || seen[size_t(s)]) continue; // the first row of a stop_id counts, as in the import
        seen[size_t(s)] = true;
        (*names)[size_t(s)] = gtfsWithoutControls(table.text(r, name).trimmed());
    }
    return {};
}

} // namespace

// The loaded feed is a local here and ends with the call; a caller that already has one passes it
// to the overload below.
Result<GtfsRouteListing> listGtfsRoutes(const QString& feedPath, const std::atomic<bool>* cancel)
{
    GtfsLoadedFeed feed(feedPath);
    return listGtfsRoutes(feed, cancel);
}

// A route with trips in directions 0 and 1 gives two entries; a route without trips still gives
// one, with no patterns.
Result<GtfsRouteListing> listGtfsRoutes(GtfsLoadedFeed& loaded, const std::atomic<bool>* cancel)
{
    GtfsRouteListing listing;
    FareCatalogue catalogue;
    std::vector<QString> stopNames;
    GtfsFeed& feed = loaded.files();
    // Stays in force to the end of the function, covering the reads and the loop over the routes.
    const GtfsFeed::CancelScope scope(feed, cancel);
    Result<> read = loaded.load(cancel);
    const GtfsTrips& trips = loaded.trips();
    if (read) read = loadStopNames(feed, trips, &stopNames);
    if (read) read = loadFareCatalogue(feed, &catalogue);
    // A cancel can surface as a failed read, so it is asked for first and reported as a cancel,
    // not as a file error.
    if (!read) return feed.cancelled() ? gtfsCancelled() : failureOf(read);
    // Falls back to the stop_id where the feed gives no name.
    auto stopName = [&](const GtfsTripStop& s) {
        const QString& name = stopNames[size_t(s.stop)];
        return name.isEmpty() ? QString::fromUtf8(trips.stopIds[size_t(s.stop)]) : name;
    };

    // One slot per route, then trips by direction. The ordered map makes a route's entries come
    // out in ascending direction. Trips with a negative route belong to no slot.
    std::vector<std::map<int, std::vector<int>>> byRoute(trips.routes.size());
    for (size_t t = 0; t < trips.trips.size(); ++t)
        if (trips.trips[t].route >= 0)
            byRoute[size_t(trips.trips[t].route)][trips.trips[t].direction].push_back(int(t));
    for (size_t r = 0; r < trips.routes.size() && !feed.cancelled(); ++r) {
        GtfsRouteChoice choice;
        choice.routeId = QString::fromUtf8(trips.routes[r].id);
        choice.shortName = trips.routes[r].shortName;
        choice.longName = trips.routes[r].longName;
        choice.haveFareAttributes = catalogue.haveAttributes;
        choice.fares = catalogue.forRoute(trips.routes[r].id);
        if (byRoute[r].empty()) listing.routes.append(choice);
        for (const auto& [direction, list] : byRoute[r]) {
            choice.directionId = direction;
            choice.tripCount = int(list.size());
            // The same choice is reused for the route's directions: names and fares carry over,
            // the patterns must not.
            choice.patterns.clear();
            for (const GtfsPattern& p : stopPatterns(trips, list)) {
                // The pattern's first trip stands for the others: the example id, the ends, the
                // stop count and the headsign come from it.
                const GtfsTrip& trip = trips.trips[size_t(p.firstTrip)];
                GtfsStopPattern pattern;
                pattern.tripId = QString::fromUtf8(trip.id);
                pattern.tripCount = p.trips;
                pattern.stopCount = int(trip.stops.size());
                pattern.firstStop = stopName(trip.stops.front());
                pattern.lastStop = stopName(trip.stops.back());
                pattern.headsign = trip.headsign;
                choice.patterns.append(pattern);
            }
            choice.stopCount = choice.patterns.isEmpty() ? 0 : choice.patterns.front().stopCount;
            listing.routes.append(choice);
        }
    }
    // The loop also stops on a cancel, and a partial listing must not pass for a full one.
    if (feed.cancelled()) return gtfsCancelled();
    return listing;
}

} // namespace yorne
