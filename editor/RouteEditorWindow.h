#pragma once
// The route editor's window (路線データの編集): a route's stops and fares
// in a table, opened from and saved to a fare data file or hy3conv's CSV.

#include "core/SafeSave.h"
#include "editor/RouteModel.h"
#include "gtfs/GtfsImport.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace yorne {
class Prompter;
}

namespace yorne::editor {

class RouteDisplay;
class RouteTableView;

class RouteEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // display: the board, or null where there is none (the command on its own).
    RouteEditorWindow(Prompter& prompter, RouteDisplay* display, QWidget* parent = nullptr);
    ~RouteEditorWindow() override;

    // Seams for the dialogs the prompter has no entry for: the save-as
    // picker (empty: cancelled) and the fill rule (none: cancelled).
    std::function<QString(QWidget* owner, const QString& suggested)> savePicker;
    std::function<std::optional<FareRule>(QWidget* owner)> fillRulePicker;
    // The route read from a GTFS-JP feed (none: cancelled), the dialog
    // opened on feedPath when one is given. A picker that calls
    // noteImportedTrip gives the table the trip's times too.
    std::function<std::optional<std::vector<FareRow>>(QWidget* owner, const QString& feedPath)> gtfsPicker;
    // The feed and trip of the route the picker is about to hand over: its
    // arrival and departure times fill the time columns.
    void noteImportedTrip(const QString& feedPath, const GtfsImportResult& imported);
    // Where saves write; tests make one step fail.
    FileSystemCalls* fileCalls = &FileSystemCalls::system();

    RouteModel& model() { return model_; }
    RouteTableView& view() { return *view_; }
    const QString& filePath() const { return path_; }
    bool isModified() const;

    // Each shows its own message on failure and returns false.
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    void newRoute();
    // Asks whether unsaved changes may be dropped; true when there are none
    // or the user agrees. The cell being typed is stored first; a text it
    // cannot take is shown and the answer is false.
    bool mayDiscardChanges();
    // Drops the route and its undo history for an empty new route, as
    // closing the window does.
    void discardRoute();

    // The editing actions, as the menus run them.
    void copySelection();
    void cutSelection();
    void paste();
    void clearSelection();
    void insertStops();
    // 挿入して整理券番号を振り直す: the new stops open new tickets.
    void insertStopsRenumbered();
    // 末尾に追加: one empty stop after the last; false at the limit (shown).
    bool appendStop();
    void removeStops();
    void duplicateStops();
    void moveStops(int delta);
    void fillFares();
    void showOnBoard();
    // Replaces the table by a route read from a GTFS-JP feed, as one undo
    // step; with a feed path, the import starts by listing that feed.
    void importFromGtfs(const QString& feedPath = QString());
    // 放送データを作る...: the announcement file "<route>tp.csv" beside the saved
    // route from the table's stop names (the route is saved first). A template
    // "announcement-template.txt" beside the route gives the lines when there is one.
    bool makeAnnouncements();
    // The announcement file and readings of a route imported from a feed, beside the saved route.
    bool makeAnnouncementsFromFeed(const QString& feedPath, const GtfsImportResult& imported);
    void openPicked();
    // Ctrl+F: the next stop after the cursor whose name holds text (case
    // ignored, from the top again after the last); false when there is none.
    bool findStop(const QString& text);
    // The menu a right click in the table opens; the caller owns it.
    QMenu* makeCellMenu();

    // The route number the board is given: the file's name when it is a number.
    QString routeNumberText() const;
    // A name picked for saving, with ".hy3" (".csv" when csv) added when it
    // ends in neither.
    static QString withRouteExtension(const QString& path, bool csv = false);
    // The name an untitled route is offered: the lowest route number with no
    // route file yet in folder ("<number>.hy3"), as the board looks routes up by number.
    static QString suggestedRouteName(const QString& folder);

    QAction* action(const QString& objectName) const;
    // The cell under the cursor in words, as the status bar shows it.
    QString currentCellText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void updateTitle();
    void updateWhere();
    void showMessage(const QString& text, bool error = true);
    void showCellMenu(QWidget* from, const QPoint& pos);
    // Stores the cell being typed; false (the refusal shown) when its text cannot be stored.
    bool commitEdit();
    CellBlock selectedBlock() const;
    // The stops the row actions work on: the rows of the selection, or the current row.
    std::pair<int, int> selectedRows() const;
    void selectRows(int row, int count);

    Prompter& prompter_;
    RouteDisplay* display_;
    RouteModel model_;
    RouteTableView* view_ = nullptr;
    QLabel* where_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLabel* stopCount_ = nullptr;
    QString path_;
    QString lastFolder_;               // where a route was last opened or saved
    std::optional<FareRule> lastRule_; // the fill dialog opens with the rule used last
    // An import whose announcements were asked for, written once the route is in the table.
    std::optional<std::pair<QString, GtfsImportResult>> pendingAnnouncements_;
    bool saveForAnnouncements();
    // The times file beside the route saved at path_, when there are times
    // or a file there already; false with the message shown on failure.
    bool saveTimes();
    // Refuses times that run back, naming the cell; true when they do not.
    bool timesMayBeStored();
    // The times of the trip noted for the import under way.
    std::optional<std::vector<StopTripTimes>> importedTimes_;
    // A times file that was there at opening but could not be read: kept
    // aside as .bak before times are written over it, left alone otherwise.
    QString unreadableTimesPath_;
    // A route of fewer than two stops cannot be run on the board: true when it is fine or the user still
    // wants it saved.
    bool mayStoreRoute();
};

} // namespace yorne::editor
