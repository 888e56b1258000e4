/*
 * Converts stop times between three forms: the CSV text of a times file, RouteTimes in memory, and
 * the stop times of a GTFS trip. Reading checks the kind and size of the file before the bytes are
 * parsed, and the parser refuses the whole file at the first bad line. Writing builds the full
 * text and hands it to the safe writer. For a feed, a trip is chosen, or taken from a finished
 * import, and its stops are paired with the fare rows by position. Unknown times are -1 in the
 * trip data and empty optionals here.
 */
#include "gtfs/RouteTimes.h"

#include "core/CsvTokenizer.h"
#include "core/ReadCapped.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/GtfsTrips.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace yorne {

namespace {

const char kHeader[] = "stop,arrival,departure";

// CR LF, LF and a lone CR end a line; a quoted field may hold line breaks.
// A quote left open, text after a closing quote or a quote inside an
// unquoted field is reported on the line its record starts on.
constexpr CsvDialect kTimesDialect{
    .loneCrEndsLine = true, .quoteInFieldIsFault = true, .faultAtRecordStart = true};

QString quoted(const QString& field)
{
    // Names with blanks at either end are quoted too, so that the blanks are plainly part of the
    // name. Inner quotes are doubled: A"B becomes "A""B".
    const bool needs = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
                       field != field.trimmed();
    if (!needs) return field;
    QString out = field;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString writeError(const QString& path, const SafeSaveResult& saved)
{
    const QString shown = elideMiddle(path);
    if (saved.failedStep == SafeSaveResult::Step::NotRegular)
        return QCoreApplication::translate("yorne::RouteTimes", "「%1」は%2です。書き込みませんでした。")
            .arg(shown, fileKindName(saved.kind));
    // The kind found at the path decides what the user is told: with nothing there, that no file
    // was made; otherwise, that the earlier file is unchanged.
    return (saved.kind == FileKind::Missing
                ? QCoreApplication::translate("yorne::RouteTimes",
                                              "「%1」に書き込めません（%2）。ファイルは作られていません。")
                : QCoreApplication::translate("yorne::RouteTimes",
                                              "「%1」に書き込めません（%2）。前のファイルはそのままです。"))
        .arg(shown, QString::fromLocal8Bit(std::strerror(saved.osError)));
}

} // namespace

QString routeTimesPath(const QString& fareFile)
{
    QString base = fareFile;
    // Only the .hy3 ending is replaced: a.HY3 gives a.times.csv, while a.csv gives
    // a.csv.times.csv.
    if (base.endsWith(QLatin1String(".hy3"), Qt::CaseInsensitive)) base.chop(4);
    return base + QLatin1String(".times.csv");
}

std::optional<int> parseTripTime(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    // Blanks are not accepted, so callers trim first. Only the hours may have one digit: 8:05:00
    // gives 29100, but 8:5:00 is refused. With two digits at most, the hours end at 99.
    if (parts[0].isEmpty() || parts[0].size() > 2 || parts[1].size() != 2 || parts[2].size() != 2)
        return std::nullopt;
    int values[3] = {};
    for (int k = 0; k < 3; ++k) {
        for (QChar c : parts[k])
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        values[k] = parts[k].toInt();
    }
    if (values[1] > 59 || values[2] > 59) return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

QString formatTripTime(int seconds)
{
    // Expects zero or more seconds. Hours are not wrapped at 24: 91815 gives 25, then 1530 % 60 =
    // 30, then 15, so 25:30:15.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

Result<RouteTimes> parseRouteTimes(const QByteArray& bytes, const QString& fileName)
{
    const QString shown = elideMiddle(fileName);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() does its work only when its result is turned into a QString. Keeping it in an auto
    // variable would let hasError() be asked before anything was decoded.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」は UTF-8 ではありません。")
                .arg(shown)};
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The records up to the first one at fault.
    std::vector<CsvRecord<QString>> lines;
    forEachCsvRecord(QStringView(text), kTimesDialect, [&](const CsvRecord<QString>& record) {
        lines.push_back(record);
        return true;
    });
    // The record as it stands in the file, quotes included, so a header with quoted names does not
    // match kHeader.
    auto rawText = [&](const CsvRecord<QString>& line) {
        return text.sliced(line.begin, line.end - line.begin);
    };
    auto bad = [&](int line, const QString& why) {
        return Failure{QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」の %2 行目: %3")
                           .arg(shown, QString::number(line), why)};
    };
    if (lines.empty() || rawText(lines[0]).trimmed() != QLatin1String(kHeader))
        return bad(1,
                   QCoreApplication::translate("yorne::RouteTimes", "最初の行は「%1」でなければなりません。")
                       .arg(QLatin1String(kHeader)));

    RouteTimes read;
    std::optional<int> last; // the latest time so far: a trip never runs back
    for (size_t k = 1; k < lines.size(); ++k) {
        const CsvRecord<QString>& line = lines[k];
        if (rawText(line).trimmed().isEmpty()) continue;
        // Tested before the row is added, so exactly kFareRowCount stops are accepted. Blank lines
        // were skipped above and do not count.
        if (read.stops.size() >= size_t(kFareRowCount))
            return bad(line.line,
                       QCoreApplication::translate("yorne::RouteTimes", "停留所が多すぎます（%1 か所まで）。")
                           .arg(kFareRowCount));
        if (line.fault != CsvFault::None)
            return bad(line.line, QCoreApplication::translate("yorne::RouteTimes",
                                                              "引用符（\"）の使い方が正しくありません。"));
        const QStringList& fields = line.fields;
        if (fields.size() != 3)
            return bad(line.line, QCoreApplication::translate(
                                      "yorne::RouteTimes",
                                      "項目が %1 個あります。停留所・到着・出発の 3 個にしてください。")
                                      .arg(fields.size()));
        StopTimes stop;
        stop.stop = fields[0];
        const char* names[2] = {QT_TRANSLATE_NOOP("yorne::RouteTimes", "到着"),
                                QT_TRANSLATE_NOOP("yorne::RouteTimes", "出発")};
        std::optional<int>* targets[2] = {&stop.arrival, &stop.departure};
        // Arrival is checked before departure and both move the same last time, so a stop's
        // departure may not come before its own arrival either. After 08:05:00 (29100), 08:04:00
        // (29040) is refused, while an equal time passes. An empty field leaves last as it was.
        for (int t = 0; t < 2; ++t) {
            const QString value = fields[t + 1].trimmed();
            if (value.isEmpty()) continue;
            *targets[t] = parseTripTime(value);
            if (!*targets[t])
                return bad(line.line,
                           QCoreApplication::translate(
                               "yorne::RouteTimes", "%1時刻「%2」は H:MM:SS か HH:MM:SS で書いてください。")
                               .arg(QCoreApplication::translate("yorne::RouteTimes", names[t]), value));
            if (last && **targets[t] < *last)
                return bad(line.line,
                           QCoreApplication::translate("yorne::RouteTimes",
                                                       "%1時刻 %2 が前の時刻 %3 より早くなっています。")
                               .arg(QCoreApplication::translate("yorne::RouteTimes", names[t]), value,
                                    formatTripTime(*last)));
            last = *targets[t];
        }
        read.stops.push_back(stop);
    }
    return read;
}

QByteArray serializeRouteTimes(const RouteTimes& times)
{
    QString text = QLatin1String(kHeader) + QLatin1Char('\n');
    for (const StopTimes& s : times.stops) {
        // Both commas are written even when a time is unknown, because the parser demands three
        // fields: a stop A with only an arrival becomes A,08:05:00, with nothing after the last
        // comma.
        text += quoted(s.stop) + QLatin1Char(',');
        if (s.arrival) text += formatTripTime(*s.arrival);
        text += QLatin1Char(',');
        if (s.departure) text += formatTripTime(*s.departure);
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

Result<std::optional<RouteTimes>> readRouteTimes(const QString& path)
{
    const QString shown = elideMiddle(path);
    const FileKind kind = fileKind(path);
    // No file is a success with an empty optional, which callers must tell apart from a failure.
    if (kind == FileKind::Missing) return std::optional<RouteTimes>();
    // A named pipe would wait for a writer, a device would never end.
    if (kind != FileKind::Regular) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」は%2です。読みませんでした。")
                .arg(shown, fileKindName(kind))};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」を開けません（%2）。")
                .arg(shown, file.errorString())};
    }
    // One byte more than allowed is asked for, so a file that is too big shows itself without
    // being read whole. A file of exactly kRouteTimesMaxBytes still passes.
    const QByteArray bytes = readAtMost(file, kRouteTimesMaxBytes + 1);
    // Checked before parsing, since a read that broke off between two lines could otherwise pass
    // as a shorter route.
    if (file.error() != QFileDevice::NoError) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」を読めません（%2）。")
                .arg(shown, file.errorString())};
    }
    if (bytes.size() > kRouteTimesMaxBytes) {
        return Failure{QCoreApplication::translate("yorne::RouteTimes",
                                                   "時刻ファイル「%1」は大きすぎます（%2 バイトまで）。")
                           .arg(shown, QString::number(kRouteTimesMaxBytes))};
    }
    Result<RouteTimes> times = parseRouteTimes(bytes, path);
    if (!times) return failureOf(times);
    return std::optional<RouteTimes>(std::move(times).value());
}

Result<> writeRouteTimes(const QString& path, const RouteTimes& times, FileSystemCalls& calls)
{
    const SafeSaveResult saved = saveFileSafely(path, serializeRouteTimes(times), calls);
    if (saved.ok()) return {};
    return Failure{writeError(path, saved)};
}

namespace {

// The times of a trip's stops, matched to the imported rows.
Result<RouteTimes> tripTimes(const GtfsTrip& trip, const std::vector<FareRow>& rows)
{
    // The count is what is compared, not the stops themselves; stop i of the trip gives its times
    // to row i, so both lists must be in travel order.
    if (trip.stops.size() != rows.size()) {
        return Failure{
            QCoreApplication::translate(
                "yorne::RouteTimes", "便 %1 の停車（%2 か所）が運賃データの停留所（%3 か所）と合いません。")
                .arg(QString::fromUtf8(trip.id), QString::number(trip.stops.size()),
                     QString::number(rows.size()))};
    }
    auto time = [](int seconds) { return seconds < 0 ? std::nullopt : std::optional<int>(seconds); };
    RouteTimes out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.stops.push_back({rows[i].StopName, time(trip.stops[i].arrival), time(trip.stops[i].departure)});
    return out;
}

} // namespace

Result<RouteTimes> routeTimesFromGtfs(const QString& feedPath, const GtfsImportOptions& options,
                                      const std::vector<FareRow>& rows)
{
    GtfsLoadedFeed feed(feedPath);
    if (Result<> loaded = feed.load(options.cancel); !loaded) return failureOf(loaded);
    const GtfsTrips& trips = feed.trips();

    // The trip the import takes: the one named, or the route's representative.
    int tripIndex = -1;
    if (!options.tripId.isEmpty()) {
        // A trip that is named but not in the feed ends in the failure below; the route is not
        // tried instead.
        tripIndex = trips.tripIndex.value(options.tripId.toUtf8(), -1);
    } else {
        const int route = trips.routeIndex.value(options.routeId.toUtf8(), -1);
        std::vector<int> candidates;
        // The test route >= 0 matters: trips whose route is not in routes.txt also carry -1, and
        // an unknown routeId would otherwise match all of them. Without a directionId, trips of
        // both directions compete. Going upwards keeps the candidates in trips.txt order, which
        // representativeTrip needs to settle ties.
        for (size_t t = 0; t < trips.trips.size(); ++t)
            if (route >= 0 && trips.trips[t].route == route &&
                (!options.directionId || trips.trips[t].direction == *options.directionId))
                candidates.push_back(int(t));
        tripIndex = representativeTrip(trips, candidates).trip;
    }
    if (tripIndex < 0) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻を取る便が GTFS-JPフィードにありません。")};
    }
    return tripTimes(trips.trips[size_t(tripIndex)], rows);
}

Result<RouteTimes> routeTimesFromGtfs(const GtfsImportResult& imported)
{
    // Uses the stop times the import still holds, so no file is read. The feed pointer and the
    // index are both checked before they are used below.
    if (!imported.feed || imported.tripIndex < 0) {
        return Failure{
            QCoreApplication::translate("yorne::RouteTimes", "時刻を取る便が GTFS-JPフィードにありません。")};
    }
    return tripTimes(imported.feed->trips().trips[size_t(imported.tripIndex)], imported.rows);
}

} // namespace yorne
