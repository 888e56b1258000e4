#pragma once
// A route of a GTFS-JP feed (a .zip or a folder) as the rows of a fare data
// file: the stops of a representative trip with their ticket numbers, and
// the fare of every earlier boarding stop in the data column of its ticket
// number. Reentrant: a call given a path reads the feed afresh and shares
// nothing; a call given a GtfsLoadedFeed reads what that feed has not read
// yet.

#include "core/SafeSave.h"
#include "faredata/FareFile.h"
#include "gtfs/GtfsTrips.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace yorne {

// A feed read for a listing, the imports of its routes and what they take
// more (texts, times): each of its files is read and parsed once, when
// first needed, and kept while the object lives. Used by one thread at a
// time; the functions below that take a path read into a fresh one.
class GtfsLoadedFeed {
public:
    explicit GtfsLoadedFeed(const QString& path) : path_(path) {}
    const QString& path() const { return path_; }

    // Opens the feed and reads its routes, trips and stop times, unless that
    // was done (a failed or cancelled read is not kept).
    Result<> load(const std::atomic<bool>* cancel);
    // The feed, to read more of its files; valid once load succeeded.
    GtfsFeed& files() { return feed_; }
    const GtfsTrips& trips() const { return trips_; }

private:
    QString path_;
    GtfsFeed feed_;
    GtfsTrips trips_;
    bool opened_ = false, loaded_ = false;
};

// One stop pattern of a route and direction: the trips that call at the same
// stops in the same order.
struct GtfsStopPattern {
    QString tripId; // its first trip in trips.txt, to pass as the trip to import
    int tripCount = 0;
    int stopCount = 0;
    QString firstStop, lastStop; // stop_name (stop_id when stops.txt does not name it)
    QString headsign;            // trip_headsign of that trip
};

// A fare that may apply on a route: one of fare_rules.txt for the route (or
// for every route), or, without rules, any of fare_attributes.txt.
struct GtfsFareOption {
    QString fareId, price;
    int paymentMethod = -1; // 0 on board, 1 before boarding, -1 not given
};

struct GtfsRouteChoice {
    QString routeId, shortName, longName; // from routes.txt
    int directionId = -1;                 // 0/1, -1 when the trips have no direction_id
    int tripCount = 0;
    int stopCount = 0;               // stops of the representative trip
    QList<GtfsStopPattern> patterns; // most trips first; the first is the representative
    bool haveFareAttributes = true;  // false: the feed has no fare_attributes.txt
    QList<GtfsFareOption> fares;     // fare_attributes.txt order
};

// The lines that tell a route and direction apart, each indented by two
// spaces: first and last stop with the headsign, each stop pattern, the fares.
QStringList describeGtfsRouteChoice(const GtfsRouteChoice& choice);

struct GtfsRouteListing {
    QList<GtfsRouteChoice> routes; // routes.txt order, each direction of a route from 0 up
};

// Every route and direction of the feed. cancel, when given, may be set from
// another thread to stop the reading soon (the failure is then gtfsCancelled()).
Result<GtfsRouteListing> listGtfsRoutes(const QString& feedPath, const std::atomic<bool>* cancel = nullptr);
Result<GtfsRouteListing> listGtfsRoutes(GtfsLoadedFeed& feed, const std::atomic<bool>* cancel = nullptr);

struct GtfsImportOptions {
    QString routeId;
    std::optional<int> directionId; // needed when the route runs both ways; -1: trips without direction_id
    QString tripId;                 // this trip instead of the representative one (routeId may then be empty)
    const std::atomic<bool>* cancel = nullptr;       // set from another thread to stop the import soon
    std::optional<int> paymentMethod = std::nullopt; // where several fares apply, prefer this payment_method
    QString fareId = QString();                      // where several fares apply, prefer this fare_id
};

// What an import read. Its failure is in the program's words, naming the
// file and column; a cancelled import fails with gtfsCancelled().
struct GtfsImportResult {
    std::vector<FareRow> rows; // the route's rows, ready for serializeFareFile / writeFareCsv
    QStringList report;        // the trip, the stops, the fares found, the pairs without a fare
    int faresFound = 0;
    QList<QPair<int, int>> pairsWithoutFare; // (row k, ticket number j), both 1-based
    // What was imported, for reading more of the feed about it (readings, headsigns).
    QString routeId, tripId;
    std::vector<QByteArray> stopIds; // one a row
    int tripIndex = -1;              // in feed->trips().trips
    // The feed it was read from, so that what is read about it after reads
    // no file again.
    std::shared_ptr<GtfsLoadedFeed> feed;
};

// Stops: the trip's, in stop_sequence order, named by stops.txt's stop_name
// (translations.txt is not read). Ticket numbers: 1, 2, 3 … at the stops
// where passengers may board (the board shows tickets 1-12; more are kept
// and reported); a stop where nobody may board (pickup_type 1)
// takes no number and its TicketNo is 0: a row's TicketNo is the number on
// the ticket taken there, and none is taken. 0 is what a row without a
// number holds anyway, an information cell showing it follows the cell's
// rule for 0, and the next boarding stop's number stays one more than the
// last one issued. Fares: row k, data column j holds the fare from the stop
// where ticket j is taken to stop k, by GTFS fare matching; where several
// fares match a journey the cheapest wins, since the rider pays the lowest,
// unless a fare_id or payment_method is preferred (the report counts such
// journeys). The cell of a ticket's own boarding stop holds the least fare
// of a ride from there, as the board shows it on boarding: the fare within
// the stop's zone, or, when no rule gives one, the fare to the next stop. A
// feed without fare_attributes.txt gives the stops and ticket numbers with
// fares 0, and the report says so. Look-alike characters in stop names
// become their code page 932 forms (cp932::withCodePageForms), reported.
// A trip where nobody may board anywhere is refused: it has no ticket to
// price. Control characters in a stop name (a tab, a line break, NUL …)
// become spaces, and the report says so, as it warns of a stop_id given
// twice in stops.txt (the first row counts) and of a stop_sequence given
// twice in the trip (the rows keep the order of stop_times.txt).
Result<GtfsImportResult> importGtfsRoute(const QString& feedPath, const GtfsImportOptions& options);
Result<GtfsImportResult> importGtfsRoute(const std::shared_ptr<GtfsLoadedFeed>& feed,
                                         const GtfsImportOptions& options);

// Writes imported rows as a fare data file, or as hy3conv's CSV when the
// path ends in ".csv", through the safe writer: on failure nothing changes.
Result<> saveGtfsRows(const std::vector<FareRow>& rows, const QString& outPath,
                      FileSystemCalls& calls = FileSystemCalls::system());

} // namespace yorne
