#pragma once
// The routes, trips and stop times of a GTFS feed, as the import needs them:
// every trip's stops in stop_sequence order, and the representative trip of a
// route and direction (the most frequent stop pattern).

#include "gtfs/GtfsFeed.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace yorne {

struct GtfsTripStop {
    qint64 sequence = 0;
    int stop = 0;               // index into GtfsTrips::stopIds
    int arrival = -1;           // arrival_time in seconds (past 24:00 too); -1: none or not a time
    int departure = -1;         // departure_time, the same way
    uint32_t headsign : 30 = 0; // index into GtfsTrips::stopHeadsigns; 0: none
    uint32_t pickup : 2 = 0;    // pickup_type; 1: nobody may board here
};

struct GtfsTrip {
    QByteArray id;
    int route = -1;                  // index into GtfsTrips::routes
    int direction = -1;              // direction_id, -1 when not given
    QString headsign;                // trip_headsign, on one line
    std::vector<GtfsTripStop> stops; // sorted by sequence
};

struct GtfsRoute {
    QByteArray id;
    QString shortName, longName;
};

struct GtfsTrips {
    std::vector<GtfsRoute> routes; // routes.txt order
    QHash<QByteArray, int> routeIndex;
    std::vector<GtfsTrip> trips; // trips.txt order
    QHash<QByteArray, int> tripIndex;
    std::vector<QByteArray> stopIds; // every stop_id named in stop_times.txt
    // The distinct stop_headsign texts, on one line; the first is the empty one.
    std::vector<QString> stopHeadsigns{QString()};
};

// The text with each control character (NUL, tab, line breaks …) made a
// space, trimmed again when one was: names are shown on one line and kept as
// text. changed, when given, tells whether there was one.
QString gtfsWithoutControls(const QString& text, bool* changed = nullptr);

// Reads routes.txt, trips.txt and stop_times.txt, the last as it arrives
// and only its columns used here (it is by far the largest file). Control
// characters in route names and headsigns become spaces. What the stop
// times hold is bounded as a table is (kGtfsMaxTableBytes).
Result<GtfsTrips> loadGtfsTrips(GtfsFeed& feed);

struct GtfsRepresentative {
    int trip = -1;     // the first trip (trips.txt order) of the most frequent pattern; -1: no trip has stops
    int sameTrips = 0; // trips with that pattern
};
struct GtfsPattern {
    int firstTrip = -1; // the first trip (trips.txt order) with these stops
    int trips = 0;      // trips with these stops
};
// The distinct stop patterns of the given trips (indexes in trips.txt
// order), those most trips share first and, among equals, the one met first.
// Trips without stops have no pattern.
std::vector<GtfsPattern> stopPatterns(const GtfsTrips& trips, const std::vector<int>& candidates);

// The representative of the given trips (indexes in trips.txt order): the
// stop pattern most trips share; on a tie, the pattern met first.
GtfsRepresentative representativeTrip(const GtfsTrips& trips, const std::vector<int>& candidates);

} // namespace yorne
