#pragma once
// 最近使った路線: the routes set last on the board, newest first, each by
// its route text and the file it was read from (its folder and name). Kept
// in the view file, one "recent=" line each.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace yorne {

struct RecentRoute {
    QString routeText; // as entered, leading zeros kept
    QString file;      // absolute path of the fare file (.hy3) or hy3conv CSV

    // The folder the route was read from.
    QString folder() const;

    friend bool operator==(const RecentRoute&, const RecentRoute&) = default;
};

inline constexpr int kRecentRouteLimit = 6;

// Puts route first; an entry of the same file gives way to it, and the
// oldest beyond the limit are dropped.
void addRecentRoute(std::vector<RecentRoute>& routes, const RecentRoute& route);

// The value of a "recent=" line: the route text, a space, the path with "%",
// spaces and control characters percent-encoded (UTF-8).
QByteArray recentRouteValue(const RecentRoute& route);
// None for a value that is not one: no digits, or no absolute path.
std::optional<RecentRoute> recentRouteFromValue(const QByteArray& value);

} // namespace yorne
