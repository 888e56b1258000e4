#include "gtfs/RouteTimes.h"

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

// One line of the file as its fields; false when a quote is left open or
// text follows a closing quote.
bool splitCsvLine(const QString& line, QStringList* fields)
{
    fields->clear();
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        field.clear();
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            while (true) {
                if (i >= n) return false;
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < n && line[i] != QLatin1Char(',')) return false;
        } else {
            while (i < n && line[i] != QLatin1Char(',')) {
                if (line[i] == QLatin1Char('"')) return false;
                field += line[i++];
            }
        }
        fields->append(field);
        if (i >= n) return true;
        ++i; // the comma
    }
}

// The file's lines, a quoted field's line breaks kept inside its line; each
// with the 1-based number of the line it starts on.
struct Line {
    QString text;
    int number = 0;
};
std::vector<Line> splitLines(const QString& text)
{
    std::vector<Line> lines;
    Line current;
    current.number = 1;
    int number = 1;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) quoted = !quoted;
        if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            lines.push_back(current);
            current = Line();
            current.number = ++number;
            continue;
        }
        if (c == QLatin1Char('\n')) ++number;
        current.text += c;
    }
    if (!current.text.isEmpty()) lines.push_back(current);
    return lines;
}

QString quoted(const QString& field)
{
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
    if (base.endsWith(QLatin1String(".hy3"), Qt::CaseInsensitive)) base.chop(4);
    return base + QLatin1String(".times.csv");
}

std::optional<int> parseTripTime(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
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
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool parseRouteTimes(const QByteArray& bytes, const QString& fileName, RouteTimes* times, QString* error)
{
    const QString shown = elideMiddle(fileName);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error =
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」は UTF-8 ではありません。")
                .arg(shown);
        return false;
    }
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const std::vector<Line> lines = splitLines(text);
    auto bad = [&](int line, const QString& why) {
        *error = QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」の %2 行目: %3")
                     .arg(shown, QString::number(line), why);
        return false;
    };
    if (lines.empty() || lines[0].text.trimmed() != QLatin1String(kHeader))
        return bad(1,
                   QCoreApplication::translate("yorne::RouteTimes", "最初の行は「%1」でなければなりません。")
                       .arg(QLatin1String(kHeader)));

    RouteTimes read;
    std::optional<int> last; // the latest time so far: a trip never runs back
    QStringList fields;
    for (size_t k = 1; k < lines.size(); ++k) {
        const Line& line = lines[k];
        if (line.text.trimmed().isEmpty()) continue;
        if (read.stops.size() >= size_t(kFareRowCount))
            return bad(line.number,
                       QCoreApplication::translate("yorne::RouteTimes", "停留所が多すぎます（%1 か所まで）。")
                           .arg(kFareRowCount));
        if (!splitCsvLine(line.text, &fields))
            return bad(line.number, QCoreApplication::translate("yorne::RouteTimes",
                                                                "引用符（\"）の使い方が正しくありません。"));
        if (fields.size() != 3)
            return bad(line.number, QCoreApplication::translate(
                                        "yorne::RouteTimes",
                                        "項目が %1 個あります。停留所・到着・出発の 3 個にしてください。")
                                        .arg(fields.size()));
        StopTimes stop;
        stop.stop = fields[0];
        const char* names[2] = {QT_TRANSLATE_NOOP("yorne::RouteTimes", "到着"),
                                QT_TRANSLATE_NOOP("yorne::RouteTimes", "出発")};
        std::optional<int>* targets[2] = {&stop.arrival, &stop.departure};
        for (int t = 0; t < 2; ++t) {
            const QString value = fields[t + 1].trimmed();
            if (value.isEmpty()) continue;
            *targets[t] = parseTripTime(value);
            if (!*targets[t])
                return bad(line.number,
                           QCoreApplication::translate(
                               "yorne::RouteTimes", "%1時刻「%2」は H:MM:SS か HH:MM:SS で書いてください。")
                               .arg(QCoreApplication::translate("yorne::RouteTimes", names[t]), value));
            if (last && **targets[t] < *last)
                return bad(line.number,
                           QCoreApplication::translate("yorne::RouteTimes",
                                                       "%1時刻 %2 が前の時刻 %3 より早くなっています。")
                               .arg(QCoreApplication::translate("yorne::RouteTimes", names[t]), value,
                                    formatTripTime(*last)));
            last = *targets[t];
        }
        read.stops.push_back(stop);
    }
    *times = std::move(read);
    return true;
}

QByteArray serializeRouteTimes(const RouteTimes& times)
{
    QString text = QLatin1String(kHeader) + QLatin1Char('\n');
    for (const StopTimes& s : times.stops) {
        text += quoted(s.stop) + QLatin1Char(',');
        if (s.arrival) text += formatTripTime(*s.arrival);
        text += QLatin1Char(',');
        if (s.departure) text += formatTripTime(*s.departure);
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

RouteTimesRead readRouteTimes(const QString& path, RouteTimes* times, QString* error)
{
    const QString shown = elideMiddle(path);
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Missing) return RouteTimesRead::Missing;
    // A named pipe would wait for a writer, a device would never end.
    if (kind != FileKind::Regular) {
        *error =
            QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」は%2です。読みませんでした。")
                .arg(shown, fileKindName(kind));
        return RouteTimesRead::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」を開けません（%2）。")
                     .arg(shown, file.errorString());
        return RouteTimesRead::Failed;
    }
    const QByteArray bytes = readAtMost(file, kRouteTimesMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QCoreApplication::translate("yorne::RouteTimes", "時刻ファイル「%1」を読めません（%2）。")
                     .arg(shown, file.errorString());
        return RouteTimesRead::Failed;
    }
    if (bytes.size() > kRouteTimesMaxBytes) {
        *error = QCoreApplication::translate("yorne::RouteTimes",
                                             "時刻ファイル「%1」は大きすぎます（%2 バイトまで）。")
                     .arg(shown, QString::number(kRouteTimesMaxBytes));
        return RouteTimesRead::Failed;
    }
    return parseRouteTimes(bytes, path, times, error) ? RouteTimesRead::Ok : RouteTimesRead::Failed;
}

bool writeRouteTimes(const QString& path, const RouteTimes& times, QString* error, FileSystemCalls& calls)
{
    const SafeSaveResult saved = saveFileSafely(path, serializeRouteTimes(times), calls);
    if (saved.ok()) return true;
    *error = writeError(path, saved);
    return false;
}

namespace {

// The times of a trip's stops, matched to the imported rows.
bool tripTimes(const GtfsTrip& trip, const std::vector<FareRow>& rows, RouteTimes* times, QString* error)
{
    if (trip.stops.size() != rows.size()) {
        *error =
            QCoreApplication::translate(
                "yorne::RouteTimes", "便 %1 の停車（%2 か所）が運賃データの停留所（%3 か所）と合いません。")
                .arg(QString::fromUtf8(trip.id), QString::number(trip.stops.size()),
                     QString::number(rows.size()));
        return false;
    }
    auto time = [](int seconds) { return seconds < 0 ? std::nullopt : std::optional<int>(seconds); };
    RouteTimes out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.stops.push_back({rows[i].StopName, time(trip.stops[i].arrival), time(trip.stops[i].departure)});
    *times = std::move(out);
    return true;
}

} // namespace

bool routeTimesFromGtfs(const QString& feedPath, const GtfsImportOptions& options,
                        const std::vector<FareRow>& rows, RouteTimes* times, QString* error)
{
    GtfsLoadedFeed feed(feedPath);
    if (!feed.load(options.cancel, error)) return false;
    const GtfsTrips& trips = feed.trips();

    // The trip the import takes: the one named, or the route's representative.
    int tripIndex = -1;
    if (!options.tripId.isEmpty()) {
        tripIndex = trips.tripIndex.value(options.tripId.toUtf8(), -1);
    } else {
        const int route = trips.routeIndex.value(options.routeId.toUtf8(), -1);
        std::vector<int> candidates;
        for (size_t t = 0; t < trips.trips.size(); ++t)
            if (route >= 0 && trips.trips[t].route == route &&
                (!options.directionId || trips.trips[t].direction == *options.directionId))
                candidates.push_back(int(t));
        tripIndex = representativeTrip(trips, candidates).trip;
    }
    if (tripIndex < 0) {
        *error =
            QCoreApplication::translate("yorne::RouteTimes", "時刻を取る便が GTFS-JPフィードにありません。");
        return false;
    }
    return tripTimes(trips.trips[size_t(tripIndex)], rows, times, error);
}

bool routeTimesFromGtfs(const GtfsImportResult& imported, RouteTimes* times, QString* error)
{
    if (!imported.feed || imported.tripIndex < 0) {
        *error =
            QCoreApplication::translate("yorne::RouteTimes", "時刻を取る便が GTFS-JPフィードにありません。");
        return false;
    }
    return tripTimes(imported.feed->trips().trips[size_t(imported.tripIndex)], imported.rows, times, error);
}

} // namespace yorne
