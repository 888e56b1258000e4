/*
 * Looks up readings and English forms in a feed's translations.txt and uses them to gather the
 * texts of one imported trip: its stops, route name, headsigns, destination and via. load() files
 * the rows in two hashes, by record and by text, and find() searches them from the most exact key
 * to the loosest, giving an empty string when nothing fits. readGtfsRouteTexts() collects the
 * stops first, because later texts borrow readings from stops of the same name. It then picks
 * destination and via from the best source present and notes in the report which one it was.
 */
#include "gtfs/GtfsTranslations.h"

#include "gtfs/GtfsRequired.h"
#include "gtfs/GtfsTrips.h"

#include <QCoreApplication>
#include <algorithm>

namespace yorne {

namespace {

// Closes each part of a key, so that the parts "ab", "c" and "a", "bc" do not run together into
// the same key.
const QChar kSep(0x1F);

// Empty parts still leave their separator, so a key without table and field differs from one that
// has them.
QString key(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString& p : parts) {
        out += p;
        out += kSep;
    }
    return out;
}

// Hiragana, full-width katakana and the long vowel mark. The middle dot 0x30FB lies between the
// last two ranges and is left out, as it is layout and not sound.
bool isKana(char32_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

// Marks that readings carry for the eye only: blanks, middle dots, brackets.
bool isReadingLayout(char32_t c)
{
    switch (c) {
    case U' ':
    case 0x3000: // ideographic space
    case 0x30FB: // ・
    case 0xFF65: // ･
    case U'(':
    case U')':
    case 0xFF08: // （
    case 0xFF09: // ）
    case U'-':
    case 0x2010:
    case 0x2011:
        return true;
    default:
        return false;
    }
}

// "〇〇経由 〇〇行" split into its via and destination parts; false when the text has no such form.
bool splitVia(const QString& headsign, QString* via, QString* destination)
{
    const QString mark = QStringLiteral("経由");
    const qsizetype at = headsign.indexOf(mark);
    // Turns down both a missing mark (-1) and a text that starts with it (0), which has no via
    // part.
    if (at <= 0) return false;
    const QString before = headsign.left(at).trimmed();
    const QString after = headsign.mid(at + mark.size()).trimmed();
    // The outputs are written only past this point, so on false the caller's strings are
    // unchanged.
    if (before.isEmpty() || after.isEmpty()) return false;
    *via = before;
    *destination = after;
    return true;
}

// Takes off one ending at most: 「駅前行き」 and 「駅前行」 both give 「駅前」. A text that is nothing but the
// ending stays as it is, so a non-blank text does not become empty through the cut.
QString withoutBoundFor(const QString& text)
{
    QString t = text.trimmed();
    for (const QString& tail : {QStringLiteral("行き"), QStringLiteral("行")}) {
        if (t.size() > tail.size() && t.endsWith(tail)) {
            t.chop(tail.size());
            return t.trimmed();
        }
    }
    return t;
}

} // namespace

// 「えき まえ」 gives 「えきまえ」, while one kanji or Latin letter makes the whole result empty. Callers thus
// get a pure kana reading or nothing, not a reading with gaps.
QString gtfsKanaReading(const QString& reading)
{
    QString out;
    // Walks code points, so a character outside the basic plane is tested as one and not as two
    // surrogates.
    for (const char32_t c : reading.toUcs4()) {
        if (isReadingLayout(c)) continue;
        if (!isKana(c)) return QString();
        out += QString::fromUcs4(&c, 1);
    }
    // The long vowel mark lengthens the sound before it, so a reading cannot start with it.
    if (!out.isEmpty() && out.front() == QChar(0x30FC)) return QString();
    return out;
}

// Drops the region, so "en-US" and "EN" both become "en". "ja-Hrkt" is kept whole as "ja-hrkt":
// cut down to "ja", kana readings would mix with ordinary Japanese text. Storing and finding both
// pass through here, so the two sides agree.
QString GtfsTranslations::languageKey(const QString& language)
{
    const QString l = language.trimmed().toLower();
    if (l == QLatin1String("ja-hrkt")) return l;
    const qsizetype dash = l.indexOf(QLatin1Char('-'));
    return dash < 0 ? l : l.left(dash);
}

// A feed without the file loads with success and leaves nothing to find. The presence of trans_id
// decides which of the two table forms is read. Inserting a key again replaces its value, so for
// the same full key the last row counts.
Result<> GtfsTranslations::load(GtfsFeed& feed)
{
    const Result<const GtfsTable*> read = feed.read(QStringLiteral("translations.txt"));
    if (!read) return failureOf(read);
    if (!*read) return {};
    const GtfsTable& table = **read;
    const Result<int> translationColumn = requiredColumn(table, "translation");
    if (!translationColumn) return failureOf(translationColumn);
    const int translation = *translationColumn;
    const int transId = table.column("trans_id");
    if (transId >= 0) {
        // The older form: the Japanese text, a language, its translation.
        const Result<int> langColumn = requiredColumn(table, "lang");
        if (!langColumn) return failureOf(langColumn);
        const int lang = *langColumn;
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            const QString text = table.text(r, transId).trimmed();
            const QString value = table.text(r, translation).trimmed();
            if (text.isEmpty() || value.isEmpty()) continue;
            // This form names no table or field, so the text goes under the loosest key, the last
            // one find() tries.
            byText_.insert(key({languageKey(table.text(r, lang)), {}, {}, text}), value);
        }
        return {};
    }
    // Filled in the order of names, which must match the order in which the three are unpacked
    // below.
    int columns[3] = {};
    const char* const names[3] = {"table_name", "field_name", "language"};
    for (int c = 0; c < 3; ++c) {
        const Result<int> column = requiredColumn(table, names[c]);
        if (!column) return failureOf(column);
        columns[c] = *column;
    }
    const auto [tableName, fieldName, language] = columns;
    // These three are looked up without being required, since a row may point at its target by
    // record or by text.
    const int recordId = table.column("record_id");
    const int recordSubId = table.column("record_sub_id");
    const int fieldValue = table.column("field_value");
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        const QString value = table.text(r, translation).trimmed();
        if (value.isEmpty()) continue;
        const QString lang = languageKey(table.text(r, language));
        const QString t = table.text(r, tableName).trimmed();
        const QString f = table.text(r, fieldName).trimmed();
        const QString record = table.text(r, recordId).trimmed();
        const QString text = table.text(r, fieldValue).trimmed();
        // A row with both a record_id and a field_value is filed in both hashes; one with neither
        // is filed in none.
        if (!record.isEmpty())
            byRecord_.insert(key({lang, t, f, record, table.text(r, recordSubId).trimmed()}), value);
        if (!text.isEmpty()) {
            byText_.insert(key({lang, t, f, text}), value);
            // Also found from another field holding the same text (a headsign naming a stop).
            if (!byText_.contains(key({lang, {}, {}, text})))
                byText_.insert(key({lang, {}, {}, text}), value);
        }
    }
    return {};
}

// Tries the record, then the text within its table and field, then the text alone. A headsign with
// no row of its own can so be found through a stop_name row with the same text. Passing an empty
// table and field goes straight to the loose key.
QString GtfsTranslations::find(const QString& language, const QString& table, const QString& field,
                               const QString& text, const QString& recordId, const QString& recordSubId) const
{
    const QString lang = languageKey(language);
    // Without an id there is no record to ask for, and the search goes by text alone.
    if (!recordId.isEmpty()) {
        const QString v = byRecord_.value(key({lang, table, field, recordId, recordSubId}));
        if (!v.isEmpty()) return v;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QString();
    const QString v = byText_.value(key({lang, table, field, trimmed}));
    if (!v.isEmpty()) return v;
    return byText_.value(key({lang, {}, {}, trimmed}));
}

// Gathers the texts for the trip and route the import chose. A failed read ends the work, but a
// text the feed lacks just stays empty.
Result<GtfsRouteTexts> readGtfsRouteTexts(const QString& feedPath, const GtfsImportResult& imported,
                                          const std::atomic<bool>* cancel)
{
    GtfsRouteTexts out;
    // The feed the import read, when it is this one: no file is read twice.
    const std::shared_ptr<GtfsLoadedFeed> loaded = imported.feed && imported.feed->path() == feedPath
                                                       ? imported.feed
                                                       : std::make_shared<GtfsLoadedFeed>(feedPath);
    GtfsFeed& feed = loaded->files();
    const GtfsFeed::CancelScope scope(feed, cancel);
    // A cancel can make a read fail, so it is reported in place of that read's own error.
    auto fail = [&feed](const Failure& failure) -> Failure {
        return feed.cancelled() ? gtfsCancelled() : failure;
    };
    GtfsTranslations tr;
    if (Result<> read = loaded->load(cancel); !read) return fail(read.failure());
    if (Result<> read = tr.load(feed); !read) return fail(read.failure());

    const QString tripId = imported.tripId;
    const QString routeId = imported.routeId;
    // Pairs a text with its reading and English form. Table and field must name the place the text
    // came from, or the exact lookups miss.
    auto texts = [&](const QString& table, const QString& field, const QString& text, const QString& record,
                     const QString& sub = QString()) {
        return GtfsText{text, tr.find(QStringLiteral("ja-Hrkt"), table, field, text, record, sub),
                        tr.find(QStringLiteral("en"), table, field, text, record, sub)};
    };

    for (size_t i = 0; i < imported.rows.size(); ++i) {
        // stopIds runs parallel to rows; a row beyond its end gets an empty id, and find() then
        // goes by the stop's name.
        const QString id = i < imported.stopIds.size() ? QString::fromUtf8(imported.stopIds[i]) : QString();
        out.stops.push_back(
            texts(QStringLiteral("stops"), QStringLiteral("stop_name"), imported.rows[i].StopName, id));
    }
    // A text that names a stop of the trip takes the stop's reading and English name when it has none of its
    // own.
    auto completed = [&](GtfsText t) {
        // Goes on past the first match, so if one stop of that name has a reading and a later one
        // the English form, both are taken. What is already filled is not replaced.
        for (const GtfsText& s : out.stops) {
            if (s.text != t.text) continue;
            if (t.reading.isEmpty()) t.reading = s.reading;
            if (t.english.isEmpty()) t.english = s.english;
        }
        return t;
    };

    // The route's name.
    if (const Result<const GtfsTable*> read = feed.readRequired(QStringLiteral("routes.txt")); !read) {
        return fail(read.failure());
    } else {
        const GtfsTable& table = **read;
        const int id = table.column("route_id");
        const int shortName = table.column("route_short_name");
        const int longName = table.column("route_long_name");
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            if (table.text(r, id) != routeId) continue;
            const QString s = gtfsWithoutControls(table.text(r, shortName).trimmed());
            const QString l = gtfsWithoutControls(table.text(r, longName).trimmed());
            // The short name wins when there is one. The field passed on changes with it, so that
            // the translation of the name in use is looked up.
            out.route = s.isEmpty()
                            ? texts(QStringLiteral("routes"), QStringLiteral("route_long_name"), l, routeId)
                            : texts(QStringLiteral("routes"), QStringLiteral("route_short_name"), s, routeId);
            break;
        }
    }

    // Both stay empty when no row has the trip's id, and the choices below then move on to other
    // sources.
    GtfsText tripHeadsign, tripDesc;
    if (const Result<const GtfsTable*> read = feed.readRequired(QStringLiteral("trips.txt")); !read) {
        return fail(read.failure());
    } else {
        const GtfsTable& table = **read;
        const int id = table.column("trip_id");
        const int headsign = table.column("trip_headsign");
        const int desc = table.column("jp_trip_desc");
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            if (table.text(r, id) != tripId) continue;
            tripHeadsign = texts(QStringLiteral("trips"), QStringLiteral("trip_headsign"),
                                 gtfsWithoutControls(table.text(r, headsign).trimmed()), tripId);
            tripDesc = texts(QStringLiteral("trips"), QStringLiteral("jp_trip_desc"),
                             gtfsWithoutControls(table.text(r, desc).trimmed()), tripId);
            break;
        }
    }

    // The trip's stop headsigns, in stop_sequence order.
    struct StopHeadsign {
        qint64 sequence;
        GtfsText text;
    };
    std::vector<StopHeadsign> stopHeadsigns;
    {
        // Read with the stop times, in stop_sequence order.
        const GtfsTrips& trips = loaded->trips();
        // An unknown trip gives -1 and the shared empty list, so the loop below simply does not
        // run.
        const int trip = trips.tripIndex.value(tripId.toUtf8(), -1);
        static const std::vector<GtfsTripStop> kNoStops;
        for (const GtfsTripStop& s : trip < 0 ? kNoStops : trips.trips[size_t(trip)].stops) {
            // A stop time is identified by its trip and its sequence, so the number serves as the
            // sub-id: sequence 3 of the trip is looked up as record trip id, sub-id "3".
            const QString seq = QString::number(s.sequence);
            stopHeadsigns.push_back(
                {s.sequence, texts(QStringLiteral("stop_times"), QStringLiteral("stop_headsign"),
                                   trips.stopHeadsigns[s.headsign], tripId, seq)});
        }
    }

    GtfsText jpDestination, jpVia;
    if (const Result<const GtfsTable*> read = feed.read(QStringLiteral("routes_jp.txt")); !read) {
        return fail(read.failure());
    } else if (*read) {
        // The file is optional: without it, destination and via from this source stay empty.
        const GtfsTable& table = **read;
        const int id = table.column("route_id");
        const int destination = table.column("destination_stop");
        const int via = table.column("via_stop");
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            if (table.text(r, id).trimmed() != routeId) continue;
            jpDestination = texts(QStringLiteral("routes_jp"), QStringLiteral("destination_stop"),
                                  gtfsWithoutControls(table.text(r, destination).trimmed()), routeId);
            jpVia = texts(QStringLiteral("routes_jp"), QStringLiteral("via_stop"),
                          gtfsWithoutControls(table.text(r, via).trimmed()), routeId);
            break;
        }
    }

    // Keeps one headsign per text. The first to arrive supplies the reading and English form, so
    // the order of the calls below is also an order of preference.
    QStringList seen;
    auto addHeadsign = [&](const GtfsText& t) {
        if (t.text.isEmpty() || seen.contains(t.text)) return;
        seen << t.text;
        out.headsigns << t;
    };
    addHeadsign(tripHeadsign);
    for (const StopHeadsign& s : stopHeadsigns)
        addHeadsign(s.text);
    addHeadsign(jpDestination);
    addHeadsign(jpVia);

    // Where the bus goes, and what it says of its way.
    const GtfsText firstStopHeadsign = stopHeadsigns.empty() || stopHeadsigns.front().text.text.isEmpty()
                                           ? GtfsText()
                                           : stopHeadsigns.front().text;
    // The headsign at the first stop goes before the trip's own. One that appears later along the
    // way does not change the destination, though it is in the list of headsigns.
    GtfsText headsign = firstStopHeadsign.text.isEmpty() ? tripHeadsign : firstStopHeadsign;
    const QString headsignFrom =
        firstStopHeadsign.text.isEmpty()
            ? QCoreApplication::translate("yorne::GtfsTranslations", "trips.txt の trip_headsign")
            : QCoreApplication::translate("yorne::GtfsTranslations", "stop_times.txt の stop_headsign");
    QString splitVia_, splitDestination;
    // Kept for the via part further down as well. An empty headsign gives false.
    const bool split = splitVia(headsign.text, &splitVia_, &splitDestination);
    if (!headsign.text.isEmpty()) {
        // For 「市役所経由 駅前行き」 the destination starts as 「駅前行き」 and is cut to 「駅前」. Filling in after
        // the cut is what lets it match a stop called 「駅前」; a headsign without a via part keeps
        // the translations it was found with.
        out.destination = split ? completed(GtfsText{splitDestination, {}, {}}) : headsign;
        out.destination.text = withoutBoundFor(out.destination.text);
        out.destination = completed(out.destination);
        out.report << QCoreApplication::translate("yorne::GtfsTranslations", "行先「%1」（%2 から）")
                          .arg(out.destination.text, headsignFrom);
    } else if (!jpDestination.text.isEmpty()) {
        out.destination = completed(jpDestination);
        out.destination.text = withoutBoundFor(out.destination.text);
        out.report << QCoreApplication::translate("yorne::GtfsTranslations",
                                                  "行先「%1」（routes_jp.txt の destination_stop から）")
                          .arg(out.destination.text);
    } else if (!out.stops.empty()) {
        // With no headsign or listed destination, the bus is taken to go to its last stop, whose
        // reading and English form come along.
        out.destination = out.stops.back();
        out.report << QCoreApplication::translate("yorne::GtfsTranslations", "行先「%1」（終点の停留所）")
                          .arg(out.destination.text);
    }
    // The via is chosen apart from the destination: first the via_stop column, then the front part
    // of the headsign, then the trip description. It can so come from another file than the
    // destination does.
    if (!jpVia.text.isEmpty()) {
        out.via = completed(jpVia);
        out.report << QCoreApplication::translate("yorne::GtfsTranslations",
                                                  "経由「%1」（routes_jp.txt の via_stop から）")
                          .arg(out.via.text);
    } else if (split) {
        // The part cut from a headsign is no field of the feed, so it is looked up by text alone,
        // and a stop of that name fills what is still missing.
        const GtfsText named{splitVia_, tr.find(QStringLiteral("ja-Hrkt"), {}, {}, splitVia_),
                             tr.find(QStringLiteral("en"), {}, {}, splitVia_)};
        out.via = completed(named);
        out.report << QCoreApplication::translate("yorne::GtfsTranslations", "経由「%1」（%2 から）")
                          .arg(out.via.text, headsignFrom);
    } else if (tripDesc.text.endsWith(QStringLiteral("経由")) && tripDesc.text.size() > 2) {
        // The mark 「経由」 is two characters long: 「市役所経由」 leaves 「市役所」. The size check above keeps a
        // bare mark from giving an empty via.
        const QString v = tripDesc.text.chopped(2).trimmed();
        out.via = completed(GtfsText{v, tr.find(QStringLiteral("ja-Hrkt"), {}, {}, v),
                                     tr.find(QStringLiteral("en"), {}, {}, v)});
        out.report << QCoreApplication::translate("yorne::GtfsTranslations",
                                                  "経由「%1」（trips.txt の jp_trip_desc から）")
                          .arg(out.via.text);
    } else {
        // The via stays empty, and the report says so.
        out.report << QCoreApplication::translate("yorne::GtfsTranslations",
                                                  "経由: フィードに記載がありません。");
    }
    // A last try with the final text, after any ending was cut off: 「駅前」 may have a translation
    // where 「駅前行き」 had none. Forms found earlier are kept.
    if (out.destination.english.isEmpty() && !out.destination.text.isEmpty())
        out.destination.english = tr.find(QStringLiteral("en"), {}, {}, out.destination.text);
    if (out.destination.reading.isEmpty() && !out.destination.text.isEmpty())
        out.destination.reading = tr.find(QStringLiteral("ja-Hrkt"), {}, {}, out.destination.text);
    return out;
}

} // namespace yorne
