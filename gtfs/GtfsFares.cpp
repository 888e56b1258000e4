/*
 * Turns fare_attributes.txt and fare_rules.txt into lookups for one trip and answers journeys from
 * them. load() gives each zone of the trip a small number, then sorts the rules into simple_,
 * looked up by origin and destination, and groups_, whose contains_id zones have to match as a
 * set. A fare is passed around as its index in fares_, so that order must stay as load() left it.
 * fare() collects the indexes that apply, and choose() narrows them by preference, checks price
 * and currency, and returns the cheapest.
 */
#include "gtfs/GtfsFares.h"

#include "gtfs/GtfsRequired.h"

#include <QCoreApplication>
#include <algorithm>

namespace yorne {

namespace {

// "230", "230.0" or "230.00": a whole number of yen; -1 for anything else.
qint64 parseYen(const QString& text)
{
    // Only the digits before the dot count towards the value, and end is where they stop. "230.00"
    // gives end 3 and then 2, 23, 230, while "230.50" fails in the last loop and ".50" here.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qsizetype end = dot < 0 ? text.size() : dot;
    // Fifteen digits stay below 10^15, so the sum cannot overflow a qint64.
    if (end == 0 || end > 15) return -1;
    qint64 yen = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return -1;
        yen = yen * 10 + (text[i].unicode() - '0');
    }
    for (qsizetype i = end + 1; i < text.size(); ++i)
        if (text[i] != QLatin1Char('0')) return -1;
    return yen;
}

} // namespace

// Appends to the member lists without clearing them, so it expects a fresh object. The order
// inside matters: fares first, then zone numbers, then the rules, which refer to both.
Result<> GtfsFares::load(GtfsFeed& feed, const QByteArray& routeId, const std::vector<QByteArray>& stopZones)
{
    const Result<const GtfsTable*> attributesRead = feed.read(QStringLiteral("fare_attributes.txt"));
    if (!attributesRead) return failureOf(attributesRead);
    // A null table means the feed lacks the file. That is tolerated with a note unless a
    // preference was set, because a preference could then never be met.
    if (!*attributesRead) {
        if (!preference_.fareId.isEmpty() || preference_.paymentMethod) {
            return Failure{QCoreApplication::translate(
                "yorne::GtfsFares", "GTFS-JPフィードに fare_attributes.txt がないため、運賃を選べません。")};
        }
        // stopZone_ is still empty on this path and fare() indexes it unchecked, so callers have
        // to ask hasFares() before they ask for a fare.
        haveAttributes_ = false;
        notes_ << QCoreApplication::translate(
            "yorne::GtfsFares", "注意: GTFS-JPフィードに fare_attributes.txt がありません。"
                                "停留所と整理券番号だけを読み込み、運賃はすべて 0 にしました。");
        return {};
    }
    const GtfsTable& attributes = **attributesRead;
    const Result<int> fareIdColumn = requiredColumn(attributes, "fare_id");
    if (!fareIdColumn) return failureOf(fareIdColumn);
    const Result<int> priceColumn = requiredColumn(attributes, "price");
    if (!priceColumn) return failureOf(priceColumn);
    const int fareId = *fareIdColumn, price = *priceColumn;
    // Looked up without requiredColumn: a feed that lacks either of these columns still loads.
    const int currency = attributes.column("currency_type");
    const int payment = attributes.column("payment_method");
    QHash<QByteArray, int> fareIndex;
    for (qsizetype r = 0; r < attributes.rowCount(); ++r) {
        Fare fare;
        fare.id = attributes.field(r, fareId).toByteArray();
        // The first row with a given fare_id counts; later duplicates and rows without an id are
        // dropped.
        if (fare.id.isEmpty() || fareIndex.contains(fare.id)) continue;
        fare.line = attributes.line(r);
        fare.priceText = attributes.text(r, price).trimmed();
        fare.currency = attributes.text(r, currency).trimmed();
        // An unreadable price is kept as -1 instead of failing here, so it matters only if
        // choose() meets this fare as a candidate.
        fare.yen = parseYen(fare.priceText);
        const QByteArrayView method = attributes.field(r, payment).trimmed();
        if (method == "0" || method == "1") fare.payment = method[0] - '0';
        // The index is the position the fare is about to take, and the id has to be copied into
        // the map before the push moves it out of fare.
        fareIndex.insert(fare.id, int(fares_.size()));
        fares_.push_back(std::move(fare));
    }
    if (!preference_.fareId.isEmpty() && !fareIndex.contains(preference_.fareId)) {
        return Failure{QCoreApplication::translate(
                           "yorne::GtfsFares",
                           "GTFS-JPフィードの fare_attributes.txt に運賃 %1（fare_id）がありません。")
                           .arg(QString::fromUtf8(preference_.fareId))};
    }
    // The check needs one fare with the method somewhere in the feed. Whether such a fare applies
    // to a given journey is settled later in choose().
    if (preference_.paymentMethod && std::none_of(fares_.begin(), fares_.end(), [&](const Fare& f) {
            return f.payment == *preference_.paymentMethod;
        })) {
        return Failure{QCoreApplication::translate(
                           "yorne::GtfsFares",
                           "GTFS-JPフィードの fare_attributes.txt に payment_method %1 の運賃がありません。")
                           .arg(*preference_.paymentMethod)};
    }

    // Zones are numbered from 1 in the order the stops meet them, and 0 is kept for a stop without
    // one: "A", "", "B", "A" gives 1, 0, 2, 1 and a zoneCount_ of 2.
    QHash<QByteArray, int> zoneNumber;
    for (const QByteArray& zone : stopZones) {
        int number = 0;
        if (!zone.isEmpty()) {
            auto it = zoneNumber.constFind(zone);
            if (it == zoneNumber.constEnd()) it = zoneNumber.insert(zone, int(zoneNumber.size()) + 1);
            number = it.value();
        }
        stopZone_.push_back(number);
    }
    // Has to be set before the first zoneKey() call, since the keys are built from it. With two
    // zones, origin 1 and destination 2 give 1 * 3 + 2 = 5.
    zoneCount_ = int(zoneNumber.size());

    const Result<const GtfsTable*> rulesRead = feed.read(QStringLiteral("fare_rules.txt"));
    if (!rulesRead) return failureOf(rulesRead);
    // An empty table lets the reference bind to something when the file is missing; a missing file
    // and one without rows are then treated alike.
    static const GtfsTable kNoRules;
    const GtfsTable& rules = *rulesRead ? **rulesRead : kNoRules;
    const bool haveRules = *rulesRead && rules.rowCount() > 0;
    if (!haveRules) {
        if (fares_.size() == 1) {
            // An index into fares_, not an amount. In the two other cases it stays -1 and no rules
            // are stored, so fare() finds nothing for any journey.
            flatFare_ = 0;
            notes_ << QCoreApplication::translate(
                          "yorne::GtfsFares",
                          "fare_rules.txt に規則がないため、運賃 %1 を全区間の均一運賃としました。")
                          .arg(QString::fromUtf8(fares_[0].id));
        } else if (fares_.empty()) {
            notes_ << QCoreApplication::translate("yorne::GtfsFares",
                                                  "fare_attributes.txt に運賃がありません。");
        } else {
            notes_ << QCoreApplication::translate(
                          "yorne::GtfsFares",
                          "fare_rules.txt に規則がなく、fare_attributes.txt に運賃が %1 件あるため、"
                          "どの運賃か決められません。")
                          .arg(fares_.size());
        }
        return {};
    }

    const Result<int> ruleFareColumn = requiredColumn(rules, "fare_id");
    if (!ruleFareColumn) return failureOf(ruleFareColumn);
    const int ruleFare = *ruleFareColumn;
    const int ruleRoute = rules.column("route_id");
    const int ruleOrigin = rules.column("origin_id");
    const int ruleDestination = rules.column("destination_id");
    const int ruleContains = rules.column("contains_id");
    // A zone that no stop of the trip has; a rule naming it never applies.
    constexpr int kNowhere = -1;
    // An empty id becomes 0, which in a rule means any zone.
    auto zoneOf = [&](QByteArrayView id) {
        if (id.isEmpty()) return 0;
        return zoneNumber.value(id.toByteArray(), kNowhere);
    };
    QHash<QByteArray, int> groupIndex;
    for (qsizetype r = 0; r < rules.rowCount(); ++r) {
        const QByteArrayView route = rules.field(r, ruleRoute);
        // Rules for other routes end here, so the route need not be part of the key of simple_.
        if (!route.isEmpty() && route != QByteArrayView(routeId)) continue;
        const int fare = fareIndex.value(rules.field(r, ruleFare).toByteArray(), -1);
        if (fare < 0) continue; // a rule for a fare that fare_attributes.txt does not list
        const int origin = zoneOf(rules.field(r, ruleOrigin));
        const int destination = zoneOf(rules.field(r, ruleDestination));
        // Has to come before zoneKey(), where -1 would collide with a real pair: with two zones,
        // (1, -1) gives 1 * 3 - 1 = 2, the key of (0, 2).
        if (origin == kNowhere || destination == kNowhere) continue;
        const QByteArrayView contains = rules.field(r, ruleContains);
        if (contains.isEmpty()) {
            std::vector<int>& list = simple_[zoneKey(origin, destination)];
            // The same fare can arrive twice, for instance through a rule for this route and one
            // with an empty route.
            if (std::find(list.begin(), list.end(), fare) == list.end()) list.push_back(fare);
            continue;
        }
        // The route is part of the key, so rules with an empty route and rules naming this route
        // form separate groups even when the rest is equal. It comes last because the numbers
        // before it hold no space, which keeps the key unambiguous.
        const QByteArray key = QByteArray::number(fare) + ' ' + QByteArray::number(origin) + ' ' +
                               QByteArray::number(destination) + ' ' + route.toByteArray();
        auto it = groupIndex.constFind(key);
        if (it == groupIndex.constEnd()) {
            it = groupIndex.insert(key, int(groups_.size()));
            groups_.push_back(Group{fare, origin, destination, {}, true});
        }
        // Taken after the push_back above, which may move the groups in memory.
        Group& group = groups_[size_t(it.value())];
        // One contains_id zone that the trip never meets rules out the whole group, since its
        // zones have to be met together. The others are inserted in sorted order, without repeats,
        // so that fare() can compare the lists with ==.
        const int zone = zoneOf(contains);
        if (zone == kNowhere)
            group.possible = false;
        else if (std::find(group.zones.begin(), group.zones.end(), zone) == group.zones.end())
            group.zones.insert(std::upper_bound(group.zones.begin(), group.zones.end(), zone), zone);
    }
    return {};
}

// Needs at least one candidate; fare() returns before calling it with none. After an erase the
// loop steps i back, so the element that slid into the gap is looked at too: 4, 2, 4, 4 becomes 4,
// 2.
Result<int> GtfsFares::choose(std::vector<int> candidates, Choice* choice) const
{
    // A fare may apply through several rules: count it once, where first met.
    for (size_t i = 1; i < candidates.size(); ++i)
        if (std::find(candidates.begin(), candidates.begin() + qsizetype(i), candidates[i]) !=
            candidates.begin() + qsizetype(i))
            candidates.erase(candidates.begin() + qsizetype(i--));
    Choice made;
    // Counted before the preference narrows the list, so it tells how many different fares applied
    // in all.
    made.applying = int(candidates.size());
    // The preferred fares, when one of them applies; otherwise all that apply.
    auto keepPreferred = [&](auto preferred) {
        std::vector<int> kept;
        for (const int f : candidates)
            if (preferred(fares_[size_t(f)])) kept.push_back(f);
        // With no match the candidates stay as they were, and the next preference or the plain
        // cheapest rule decides.
        if (kept.empty()) return;
        candidates = std::move(kept);
        made.preferred = true;
    };
    // The fare_id outranks the payment method, which is tried only when the preferred fare is not
    // among the candidates.
    if (!preference_.fareId.isEmpty())
        keepPreferred([&](const Fare& f) { return f.id == preference_.fareId; });
    if (!made.preferred && preference_.paymentMethod)
        keepPreferred([&](const Fare& f) { return f.payment == *preference_.paymentMethod; });
    // Filled before the price checks, so the caller has it even when they fail.
    if (choice) *choice = made;
    int best = -1;
    for (const int f : candidates) {
        const Fare& fare = fares_[size_t(f)];
        // Every fare still in the list is checked, not just the winner: an unreadable price cannot
        // be compared. Fares the preference dropped are not looked at.
        if (fare.yen < 0) {
            return Failure{QCoreApplication::translate(
                               "yorne::GtfsFares",
                               "GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の price「%3」が"
                               "円の金額として読めません。")
                               .arg(fare.line)
                               .arg(QString::fromUtf8(fare.id), fare.priceText)};
        }
        // A fare without a currency is taken as yen.
        if (!fare.currency.isEmpty() &&
            fare.currency.compare(QLatin1String("JPY"), Qt::CaseInsensitive) != 0) {
            return Failure{QCoreApplication::translate(
                               "yorne::GtfsFares",
                               "GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の通貨が %3 です。"
                               "円（JPY）の運賃だけを読み込めます。")
                               .arg(fare.line)
                               .arg(QString::fromUtf8(fare.id), fare.currency)};
        }
        // The strict comparison lets the first of several equally cheap fares win.
        if (best < 0 || fare.yen < fares_[size_t(best)].yen) best = f;
    }
    const Fare& fare = fares_[size_t(best)];
    // Only the winner has to fit: of 210 and 40000 yen the result is 210, with no failure.
    if (fare.yen > 32767) {
        return Failure{
            QCoreApplication::translate("yorne::GtfsFares",
                                        "GTFS-JPフィードの fare_attributes.txt の %1 行目: 運賃 %2 の %3 円は"
                                        "運賃データに入りません（16ビットで 32767 円まで）。")
                .arg(QString::number(fare.line), QString::fromUtf8(fare.id), QString::number(fare.yen))};
    }
    return int(fare.yen);
}

// Expects from and to to be valid stop indexes with from <= to; neither is checked.
Result<std::optional<int>> GtfsFares::fare(int from, int to, Choice* choice) const
{
    // Reset first, so that a journey without any fare reports 0 applying instead of old values.
    if (choice) *choice = Choice();
    std::vector<int> candidates;
    if (flatFare_ >= 0) candidates.push_back(flatFare_);
    const int o = stopZone_[size_t(from)];
    const int d = stopZone_[size_t(to)];
    // Rules with an empty origin or destination apply to every zone there; a
    // stop without a zone (0) meets only those.
    const int keys[] = {zoneKey(o, d), zoneKey(o, 0), zoneKey(0, d), zoneKey(0, 0)};
    // Keys coincide when a stop has no zone. With two zones, o = 0 and d = 2 give 2, 0, 2, 0, and
    // only the first two are looked up.
    for (size_t k = 0; k < std::size(keys); ++k) {
        const bool sameAsEarlier = std::find(keys, keys + k, keys[k]) != keys + k;
        if (sameAsEarlier) continue;
        const auto it = simple_.constFind(keys[k]);
        if (it != simple_.constEnd()) candidates.insert(candidates.end(), it->begin(), it->end());
    }
    if (!groups_.empty()) {
        // The distinct zones of all stops ridden, sorted like Group::zones; stops without a zone
        // add nothing. Stops numbered 1, 0, 2, 1 give {1, 2}, which matches a group of exactly
        // those two but not {1} or {1, 2, 3}.
        std::vector<int> zones;
        for (int s = from; s <= to; ++s)
            if (stopZone_[size_t(s)] != 0) zones.push_back(stopZone_[size_t(s)]);
        std::sort(zones.begin(), zones.end());
        zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
        for (const Group& g : groups_)
            if (g.possible && (g.origin == 0 || g.origin == o) &&
                (g.destination == 0 || g.destination == d) && g.zones == zones)
                candidates.push_back(g.fare);
    }
    // No applicable fare is a successful, empty answer, distinct from the Failure of a fare that
    // applies but cannot be used.
    if (candidates.empty()) return std::optional<int>();
    const Result<int> yen = choose(std::move(candidates), choice);
    if (!yen) return failureOf(yen);
    return std::optional<int>(*yen);
}

} // namespace yorne
