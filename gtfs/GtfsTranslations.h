#pragma once
// The readings (ja-Hrkt) and English names of a GTFS-JP feed's texts, from
// translations.txt, and what the feed says about where an imported trip
// goes (trip_headsign, stop_headsign, jp_trip_desc, routes_jp.txt).
//
// translations.txt comes in two forms in real feeds:
//   trans_id,lang,translation              the older form, keyed by the Japanese text
//   table_name,field_name,language,translation,record_id,record_sub_id,field_value
// the second keyed by record (record_id, record_sub_id) or by the text
// (field_value). A lookup tries the record first, then the text, then the
// older form.

#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsImport.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

namespace yorne {

class GtfsTranslations {
public:
    // Reads translations.txt; a feed without one has no translations.
    Result<> load(GtfsFeed& feed);

    // The translation of text (a field of table, e.g. "stops", "stop_name")
    // into language: "ja-Hrkt" exactly (any case), or "en" with any region
    // ("en-US"). Empty when there is none.
    QString find(const QString& language, const QString& table, const QString& field, const QString& text,
                 const QString& recordId = QString(), const QString& recordSubId = QString()) const;
    bool isEmpty() const { return byRecord_.isEmpty() && byText_.isEmpty(); }

private:
    static QString languageKey(const QString& language);
    QHash<QString, QString> byRecord_; // language, table, field, record, sub record
    QHash<QString, QString> byText_;   // language, table, field, text; table and field empty: any
};

// A text of the feed with its reading (ja-Hrkt, as the feed writes it) and
// English name, each empty when the feed has none.
struct GtfsText {
    QString text, reading, english;
};

struct GtfsRouteTexts {
    std::vector<GtfsText> stops; // one per imported row
    GtfsText route;              // the route's name (short name, else long name)
    GtfsText destination;        // where the bus goes
    GtfsText via;                // the stops it goes by, empty when the feed does not say
    QList<GtfsText> headsigns;   // every headsign text met, for the readings
    QStringList report;          // where destination and via came from, in the program's words
};

// Reads the texts of an imported trip: the readings and English names of its
// stops, and its destination and via stops, in this order of preference:
// destination: the first stop's stop_headsign, the trip's trip_headsign,
// routes_jp.txt's destination_stop, the last stop; via: routes_jp.txt's
// via_stop, a headsign of the form "〇〇経由 〇〇行", a jp_trip_desc ending
// in 経由. A trailing 行/行き is dropped from a destination. The files the
// import read (imported.feed, when it is the feed at feedPath) are not read
// again. A cancelled read fails with gtfsCancelled().
Result<GtfsRouteTexts> readGtfsRouteTexts(const QString& feedPath, const GtfsImportResult& imported,
                                          const std::atomic<bool>* cancel = nullptr);

// A ja-Hrkt reading as the reading dictionary takes it: blanks, middle dots
// and the like taken out; empty when what stays is not kana.
QString gtfsKanaReading(const QString& reading);

} // namespace yorne
