/*
 * Converts the view settings to the text of a small key=value file and back. Reading starts from
 * the defaults and overwrites a field when its entry parses and is allowed, so load has no failure
 * to report. Writing goes through toText, whose keys must match those that fromText knows: a new
 * setting has to be added to both.
 */
#include "board/ViewSettings.h"

#include "board/AutoRun.h"
#include "board/BoardZoom.h"
#include "companion/ConfigStore.h"

#include <algorithm>

namespace yorne {

namespace {

// One autoRun… entry; a value out of its range keeps the default.
void readAutoRunEntry(const QByteArray& key, const QByteArray& value, AutoRunSettings* a)
{
    // For autoRunStart the value is a word, so ok is false and n goes unused in that branch.
    bool ok = false;
    const int n = value.toInt(&ok);
    if (key == "autoRunSpeed") {
        // The speed must equal one of the listed values; a number between two of them is refused,
        // not rounded.
        if (ok && std::find(AutoRun::kSpeeds.begin(), AutoRun::kSpeeds.end(), n) != AutoRun::kSpeeds.end())
            a->speed = n;
    } else if (key == "autoRunAnnounceSeconds") {
        if (ok && n >= 0 && n <= 3600) a->announceDelaySeconds = n;
    } else if (key == "autoRunIntervalSeconds") {
        if (ok && n >= 1 && n <= 24 * 3600) a->intervalSeconds = n;
    } else if (key == "autoRunStart") {
        if (value == "time" || value == "stop") a->fromTime = value == "time";
    }
}

} // namespace

QString ViewSettings::defaultFile()
{
    return ConfigStore::filePath(QStringLiteral("view.ini"));
}

ViewSettings ViewSettings::fromText(const QByteArray& text)
{
    ViewSettings v;
    // "key=value" lines; blank lines, comments and section headers are passed over.
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        // The first '=' divides the line, so a value may contain more of them. With none, equals
        // is -1, which is how "[view]" drops out; 0 means an empty key.
        const int equals = line.indexOf('=');
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "zoom") {
            bool ok = false;
            const int zoom = value.toInt(&ok);
            // An out-of-range zoom is ignored rather than clamped, and a later valid zoom line
            // replaces an earlier one.
            if (ok && zoom >= kMinZoom && zoom <= kMaxZoom) v.zoom = zoom;
        } else if (key == "fullScreen") {
            if (value == "true" || value == "1")
                v.fullScreen = true;
            else if (value == "false" || value == "0")
                v.fullScreen = false;
        } else if (key.startsWith("autoRun")) {
            // The prefix alone brings a key here; an autoRun name that the helper does not know
            // changes nothing.
            readAutoRunEntry(key, value, &v.autoRun);
        } else if (key == "recent") {
            // In the file's order, newest first; a repeated file keeps its first place.
            const std::optional<RecentRoute> route = recentRouteFromValue(value);
            // An entry that gives no route leaves known false, so the test before push_back checks
            // route as well. Once the list is full, later lines, the older routes, are dropped.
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
    // Leaving the defaults out loses nothing, since fromText starts from the same values when the
    // lines are absent.
    if (autoRun != AutoRunSettings{})
        text += QByteArray("autoRunSpeed=") + QByteArray::number(autoRun.speed) +
                QByteArray("\nautoRunAnnounceSeconds=") + QByteArray::number(autoRun.announceDelaySeconds) +
                QByteArray("\nautoRunIntervalSeconds=") + QByteArray::number(autoRun.intervalSeconds) +
                QByteArray("\nautoRunStart=") + (autoRun.fromTime ? "time" : "stop") + '\n';
    for (const RecentRoute& route : recentRoutes)
        text += "recent=" + recentRouteValue(route) + '\n';
    return text;
}

ViewSettings ViewSettings::load(const QString& file)
{
    // Only a regular file is read, and only its first few kilobytes: a
    // longer one holds the entries in its start.
    const ConfigStore::Read read = ConfigStore::read(file, kMaxFileBytes);
    // TooLong counts as readable because the start of the file is still of use. toText puts zoom
    // and fullScreen first, so a long list of recent routes does not push them past the limit.
    const bool readable = read.ok() || read.status == ConfigStore::Read::Status::TooLong;
    return readable ? fromText(read.bytes) : ViewSettings{};
}

bool ViewSettings::save(const QString& file) const
{
    return ConfigStore::write(file, toText()).ok();
}

} // namespace yorne
