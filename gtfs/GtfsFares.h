#pragma once
// The fares of one trip of a GTFS feed: fare_attributes.txt for the prices
// and fare_rules.txt for which fare applies to which journey. A rule applies
// when each of its route_id, origin_id and destination_id is empty or equal
// to the journey's route and its first and last stop's zone_id. Rules of one
// fare that use contains_id (with the same route, origin and destination)
// apply together, when the zones of every stop of the journey are exactly
// their contains_id zones. Of the fares that apply, the cheapest wins, unless
// a fare_id or a payment_method is preferred: then the cheapest of the
// preferred ones, when one of them applies. A feed without rules and with a
// single fare has that fare everywhere; a feed without fare_attributes.txt
// has no fares at all (a note says so).

#include "gtfs/GtfsFeed.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace yorne {

struct GtfsFarePreference {
    std::optional<int> paymentMethod; // fare_attributes payment_method: 0 on board, 1 before boarding
    QByteArray fareId;                // this fare wherever it applies
};

class GtfsFares {
public:
    // Set before load. A preference the feed has no fare for is an error of load.
    void setPreference(const GtfsFarePreference& preference) { preference_ = preference; }

    // Reads the fares for a trip of route routeId whose stops, in order, have
    // the given zone_ids (empty: no zone).
    Result<> load(GtfsFeed& feed, const QByteArray& routeId, const std::vector<QByteArray>& stopZones);

    // False when the feed has no fare_attributes.txt.
    bool hasFares() const { return haveAttributes_; }

    struct Choice {
        int applying = 0;       // distinct fares that apply to the journey
        bool preferred = false; // a preferred fare was among them and won
    };
    // The fare from stop `from` to stop `to` (indexes into stopZones,
    // from <= to; from == to: a ride within the stop's zone), in yen; none
    // when no fare applies. Fails when the fare that applies cannot be used.
    Result<std::optional<int>> fare(int from, int to, Choice* choice = nullptr) const;

    // What the report should say about the fares as a whole (no fares at all …).
    const QStringList& notes() const { return notes_; }

private:
    struct Fare {
        QByteArray id;
        int line = 0;
        QString priceText, currency;
        qint64 yen = -1;  // -1: the price is no whole number of yen
        int payment = -1; // payment_method, -1 when not given
    };
    struct Group { // the contains_id rules of one fare, route, origin and destination
        int fare = 0, origin = 0, destination = 0;
        std::vector<int> zones; // sorted, unique
        bool possible = true;   // false when a zone is on no stop of the trip
    };
    int zoneKey(int origin, int destination) const { return origin * (zoneCount_ + 1) + destination; }
    Result<int> choose(std::vector<int> candidates, Choice* choice) const;

    std::vector<Fare> fares_;
    std::vector<int> stopZone_;           // zone number of each stop, 0 for none
    int zoneCount_ = 0;                   // zones are 1..zoneCount_; 0 in a rule means any
    QHash<int, std::vector<int>> simple_; // zone key → fares of rules without contains_id
    std::vector<Group> groups_;
    int flatFare_ = -1;
    bool haveAttributes_ = true;
    GtfsFarePreference preference_;
    QStringList notes_;
};

} // namespace yorne
