#include "board/ViewSettings.h"

#include "board/BoardZoom.h"
#include "faredata/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace yorne {

QString ViewSettings::defaultFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return folder + QStringLiteral("/view.ini");
}

ViewSettings ViewSettings::fromText(const QByteArray& text)
{
    ViewSettings v;
    // "key=value" lines; blank lines, comments and section headers are passed over.
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int equals = line.indexOf('=');
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "zoom") {
            bool ok = false;
            const int zoom = value.toInt(&ok);
            if (ok && zoom >= kMinZoom && zoom <= kMaxZoom) v.zoom = zoom;
        } else if (key == "fullScreen") {
            if (value == "true" || value == "1")
                v.fullScreen = true;
            else if (value == "false" || value == "0")
                v.fullScreen = false;
        } else if (key == "recent") {
            // In the file's order, newest first; a repeated file keeps its first place.
            const std::optional<RecentRoute> route = recentRouteFromValue(value);
            const bool known =
                route && std::any_of(v.recentRoutes.begin(), v.recentRoutes.end(),
                                     [&](const RecentRoute& r) { return r.file == route->file; });
            if (route && !known && v.recentRoutes.size() < size_t(kRecentRouteLimit))
                v.recentRoutes.push_back(*route);
        }
    }
    return v;
}

QByteArray ViewSettings::toText() const
{
    QByteArray text = QByteArray("[view]\nzoom=") + QByteArray::number(zoom) + QByteArray("\nfullScreen=") +
                      (fullScreen ? "true" : "false") + '\n';
    for (const RecentRoute& route : recentRoutes)
        text += "recent=" + recentRouteValue(route) + '\n';
    return text;
}

ViewSettings ViewSettings::load(const QString& file)
{
    // Only a regular file is read, and only its first few kilobytes.
    if (fileKind(file) != FileKind::Regular) return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return fromText(f.read(4096));
}

bool ViewSettings::save(const QString& file) const
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    return saveFileSafely(file, toText()).ok();
}

} // namespace yorne
