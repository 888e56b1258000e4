/*
 * Keeps the list of recent routes and turns each entry into a one-line value and back. Writing
 * escapes the path so that the first space always ends the route text; reading relies on that and
 * rejects malformed values.
 */
#include "board/RecentRoutes.h"

#include <QFileInfo>
#include <algorithm>

namespace yorne {

QString RecentRoute::folder() const
{
    return QFileInfo(file).absolutePath();
}

void addRecentRoute(std::vector<RecentRoute>& routes, const RecentRoute& route)
{
    // Only the file is compared, so the same file with another route text replaces its old entry.
    std::erase_if(routes, [&](const RecentRoute& r) { return r.file == route.file; });
    routes.insert(routes.begin(), route);
    if (routes.size() > size_t(kRecentRouteLimit)) routes.resize(size_t(kRecentRouteLimit));
}

QByteArray recentRouteValue(const RecentRoute& route)
{
    QByteArray path;
    for (const char c : route.file.toUtf8()) {
        // Unsigned, or UTF-8 bytes above 0x7F could count as negative and be escaped too. A space
        // becomes %20 and a percent sign %25.
        const auto byte = static_cast<unsigned char>(c);
        // The line is trimmed and split when read: nothing of the path may
        // look like a blank, a line end or an escape.
        if (byte <= 0x20 || byte == 0x7F || c == '%')
            path += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            path += c;
    }
    return route.routeText.toUtf8() + ' ' + path;
}

std::optional<RecentRoute> recentRouteFromValue(const QByteArray& value)
{
    const qsizetype space = value.indexOf(' ');
    // Refuses a missing space (-1), an empty route text and more than five digits.
    if (space <= 0 || space > 5) return std::nullopt;
    const QByteArray digits = value.left(space);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    RecentRoute route;
    route.routeText = QString::fromLatin1(digits);
    route.file = QString::fromUtf8(QByteArray::fromPercentEncoding(value.mid(space + 1)));
    if (!QFileInfo(route.file).isAbsolute() || route.file.contains(QChar(0))) return std::nullopt;
    return route;
}

} // namespace yorne
