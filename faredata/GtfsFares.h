#pragma once
// The fares of one trip of a GTFS feed: fare_attributes.txt for the prices
// and fare_rules.txt for which fare applies to which journey. A rule applies
// when each of its route_id, origin_id and destination_id is empty or equal
// to the journey's route and its first and last stop's zone_id. Rules of one
// fare that use contains_id (with the same route, origin and destination)
// apply together, when the zones of every stop of the journey are exactly
// their contains_id zones. Of the fares that apply, the cheapest wins. A feed
// without rules and with a single fare has that fare everywhere.

#include "faredata/GtfsFeed.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace yorne {

class GtfsFares {
public:
    // Reads the fares for a trip of route routeId whose stops, in order, have
    // the given zone_ids (empty: no zone).
    bool load(GtfsFeed& feed, const QByteArray& routeId, const std::vector<QByteArray>& stopZones,
              QString* error);

    enum class Match { Found, None, Failed };
    // The fare from stop `from` to stop `to` (indexes into stopZones, from < to),
    // in yen. Failed: the fare that applies cannot be used (error says why).
    Match fare(int from, int to, int* yen, QString* error) const;

    // What the report should say about the fares as a whole (no fares at all …).
    const QStringList& notes() const { return notes_; }

private:
    struct Fare {
        QByteArray id;
        int line = 0;
        QString priceText, currency;
        qint64 yen = -1; // -1: the price is no whole number of yen
    };
    struct Group { // the contains_id rules of one fare, route, origin and destination
        int fare = 0, origin = 0, destination = 0;
        std::vector<int> zones; // sorted, unique
        bool possible = true;   // false when a zone is on no stop of the trip
    };
    int zoneKey(int origin, int destination) const { return origin * (zoneCount_ + 1) + destination; }
    bool choose(const std::vector<int>& candidates, int* yen, QString* error) const;

    std::vector<Fare> fares_;
    std::vector<int> stopZone_;           // zone number of each stop, 0 for none
    int zoneCount_ = 0;                   // zones are 1..zoneCount_; 0 in a rule means any
    QHash<int, std::vector<int>> simple_; // zone key → fares of rules without contains_id
    std::vector<Group> groups_;
    int flatFare_ = -1;
    QStringList notes_;
};

} // namespace yorne
