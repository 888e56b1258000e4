#pragma once
// Opening and saving a route for the editor: the fare data file (".hy3",
// written by the same writer as hy3conv) or hy3conv's CSV, chosen by the
// file name. Saving replaces the file whole; on any failure the previous
// file stays as it was.

#include "core/Result.h"
#include "core/SafeSave.h"
#include "faredata/FareFile.h"
#include "gtfs/RouteTimes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace yorne::editor {

enum class RouteFormat { Hy3, Csv };
// ".csv" (any case) is CSV, anything else a fare data file.
RouteFormat formatOfPath(const QString& path);

// A route read from its file; a failure is in the user's words, naming the file.
struct RouteOpened {
    std::vector<FareRow> rows;
    // What saving the route unchanged would not keep (bytes after the last
    // stop, names with a second code), for the user to know before saving.
    QStringList warnings;
};
Result<RouteOpened> openRouteFile(const QString& path);

Result<> saveRouteFile(const QString& path, const std::vector<FareRow>& rows,
                       FileSystemCalls& calls = FileSystemCalls::system());

// The times file of a route file: "12.times.csv" beside "12.hy3" or "12.csv".
QString routeTimesPathOf(const QString& routePath);

struct RouteTimesOpened {
    bool unreadable = false; // a times file stands there but could not be read
    // One entry a stop of rowCount, empty where the file has none.
    std::vector<StopTimes> stops;
    // Why the file was not used, or that its stops are not the route's.
    QString warning;
};
RouteTimesOpened openRouteTimes(const QString& routePath, int rowCount);

} // namespace yorne::editor
