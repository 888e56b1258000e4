#pragma once
// A trip's arrival and departure times at the stops of a route, kept beside
// the route's fare data file in "<route>.times.csv" so that the fare data
// stays as it is: UTF-8, the header "stop,arrival,departure", then one line
// per stop row of the fare data, in the same order. Times are H:MM:SS or
// HH:MM:SS; hours may be 24 or more (a trip past midnight); an empty field is
// a time not known.

#include "core/Result.h"
#include "core/SafeSave.h"
#include "faredata/FareFile.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace yorne {

struct GtfsImportOptions;
struct GtfsImportResult;

struct StopTimes {
    QString stop;
    std::optional<int> arrival, departure; // seconds from the start of the service day
    bool operator==(const StopTimes&) const = default;
};

struct RouteTimes {
    std::vector<StopTimes> stops; // the fare data's rows, in order
    bool operator==(const RouteTimes&) const = default;
};

// The largest times file that is read; a route has at most kFareRowCount rows.
inline constexpr qint64 kRouteTimesMaxBytes = qint64(1024) * 1024;
// The latest time a file may give: 99:59:59.
inline constexpr int kRouteTimesMaxSeconds = 99 * 3600 + 59 * 60 + 59;

// "<route>.times.csv" for the fare data file "<route>.hy3" (any case of the
// extension; another name gets ".times.csv" added).
QString routeTimesPath(const QString& fareFile);

// "8:05:00", "25:30:15" → seconds; nullopt for anything else.
std::optional<int> parseTripTime(const QString& text);
// Seconds → "08:05:00" (hours two digits at least).
QString formatTripTime(int seconds);

// Parses the bytes of a times file. A bad line is refused with a message
// naming its line; fileName names the file in messages.
Result<RouteTimes> parseRouteTimes(const QByteArray& bytes, const QString& fileName);
QByteArray serializeRouteTimes(const RouteTimes& times);

// Reads the times file at path: none when nothing stands there; fails when
// it is not a regular file, too big, or malformed.
Result<std::optional<RouteTimes>> readRouteTimes(const QString& path);
// Writes the times file through the safe writer: on failure nothing changes.
Result<> writeRouteTimes(const QString& path, const RouteTimes& times,
                         FileSystemCalls& calls = FileSystemCalls::system());

// The times of the trip that importGtfsRoute takes for options (the given
// trip, or the route's representative one), matched to the imported rows
// (one stop_times.txt line per row, in stop_sequence order).
Result<RouteTimes> routeTimesFromGtfs(const QString& feedPath, const GtfsImportOptions& options,
                                      const std::vector<FareRow>& rows);
// The times of the trip an import took, from the stop times it read.
Result<RouteTimes> routeTimesFromGtfs(const GtfsImportResult& imported);

} // namespace yorne
