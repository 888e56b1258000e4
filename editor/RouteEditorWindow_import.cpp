// A route imported from a GTFS-JP feed, and the announcement files made beside a saved route.

#include "editor/RouteEditorWindow.h"

#include "announcements/Announcements.h"
#include "editor/RouteTableView.h"
#include "gtfs/RouteTimes.h"

#include <QDir>
#include <QFileInfo>

namespace yorne::editor {

// Meant to be called by gtfsPicker while importFromGtfs waits for it. The old times are cleared
// first, so on an early return the import simply goes ahead without times.
void RouteEditorWindow::noteImportedTrip(const QString& feedPath, const GtfsImportResult& imported)
{
    importedTimes_.reset();
    if (imported.tripId.isEmpty()) return;
    GtfsImportOptions options;
    // Naming the trip makes the times come from the same one as imported.rows.
    options.tripId = imported.tripId;
    const Result<RouteTimes> times = routeTimesFromGtfs(feedPath, options, imported.rows);
    if (!times) return;
    std::vector<StopTripTimes> stops;
    for (const StopTimes& t : times->stops)
        stops.push_back({t.arrival, t.departure});
    importedTimes_ = std::move(stops);
}
// The picker may fill importedTimes_ and pendingAnnouncements_ while it runs, so both are emptied
// before it opens; otherwise an earlier import's values could be applied to this route.
void RouteEditorWindow::importFromGtfs(const QString& feedPath)
{
    if (!commitEdit()) return;
    pendingAnnouncements_.reset();
    importedTimes_.reset();
    std::optional<std::vector<FareRow>> rows = gtfsPicker(this, feedPath);
    if (!rows) return;
    // The file stays the document's: saving writes the imported route over
    // it, and undo brings the table before the import back.
    std::vector<StopTripTimes> times;
    // Times are matched to rows by position, so a different count rules them out: 20 rows with 19
    // times are imported with empty time columns.
    if (importedTimes_ && importedTimes_->size() == rows->size()) times = std::move(*importedTimes_);
    importedTimes_.reset();
    model_.replaceRows(std::move(*rows), tr("GTFS-JPから読み込む"), std::move(times));
    view_->setCurrentIndex(model_.index(0, 0));
    updateTitle();
    // Has to follow replaceRows, because makeAnnouncementsFromFeed saves the table first. The
    // member is emptied before that call, so one request is served once.
    if (pendingAnnouncements_) {
        const auto [feed, imported] = std::move(*pendingAnnouncements_);
        pendingAnnouncements_.reset();
        makeAnnouncementsFromFeed(feed, imported);
    }
}

// A route already saved and unchanged is not written again. False covers a cancelled save-as as
// well as a failed save.
bool RouteEditorWindow::saveForAnnouncements()
{
    if (!commitEdit()) return false;
    return (path_.isEmpty() || isModified()) ? save() : true;
}

namespace {

RouteExtrasOptions announcementOptions(const QString& routePath)
{
    RouteExtrasOptions options;
    options.announcements = true;
    const QString tmpl = QFileInfo(routePath).dir().filePath(QStringLiteral("announcement-template.txt"));
    if (fileKind(tmpl) != FileKind::Missing) options.templatePath = tmpl;
    return options;
}

} // namespace

bool RouteEditorWindow::makeAnnouncements()
{
    if (!saveForAnnouncements()) return false;
    AnnouncementRoute route;
    for (const FareRow& row : model_.rows())
        route.stops.append({row.StopName, QString()});
    QStringList report;
    const Result<RouteExtras> made =
        writeRouteAnnouncements(route, path_, announcementOptions(path_), &report, *fileCalls);
    // On failure the error comes first and the report lines gathered so far follow; on success the
    // report stands alone.
    showMessage((made ? report : QStringList{made.message()} + report).join(QLatin1Char('\n')), !made);
    return made.ok();
}

// The stops come from imported, not from the table as makeAnnouncements takes them; the window
// supplies only the path of the saved route.
bool RouteEditorWindow::makeAnnouncementsFromFeed(const QString& feedPath, const GtfsImportResult& imported)
{
    if (!saveForAnnouncements()) return false;
    QStringList report;
    const Result<RouteExtras> made = writeGtfsRouteExtras(
        feedPath, imported, path_, announcementOptions(path_), &report, nullptr, *fileCalls);
    showMessage((made ? report : QStringList{made.message()} + report).join(QLatin1Char('\n')), !made);
    return made.ok();
}

} // namespace yorne::editor
