#pragma once
// "GTFS-JPから読み込む...": choose a feed (a .zip or a folder, picked or its
// path typed), one of its routes with a direction or one stop pattern of it,
// the fare where several apply, and read the route's stops and fares with a
// preview of the stops and the report of what was found. Listing and import run on a
// worker thread while the dialog stays live, with a progress bar and a
// キャンセル button that stops the work; nothing the dialog holds changes
// until the work has completed.

#include "faredata/FareFile.h"
#include "gtfs/GtfsImport.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;

namespace yorne {
class Prompter;
}

namespace yorne::editor {

class GtfsImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit GtfsImportDialog(Prompter& prompter, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // Lists the feed's routes; false (with the error shown in the dialog) when it cannot be read
    // or the listing was cancelled (then the dialog keeps what it had).
    bool loadFeed(const QString& feedPath);
    // Imports the chosen route; its report is shown either way. Cancelled, the rows stay as they were.
    bool runImport();
    // Closing while work runs cancels it first.
    void reject() override;
    // Chooses the row of the route list (0-based).
    void chooseRoute(int index);
    // Chooses the row of one stop pattern of a route (both 0-based): its trip is imported.
    void choosePattern(int routeIndex, int patternIndex);
    void setTripId(const QString& tripId);
    // The feed path as typed or pasted: spaces and quotes around it and a file:// prefix go.
    static QString typedFeedPath(const QString& text);

    const QString& feedPath() const { return feed_; }
    const QList<GtfsRouteChoice>& routes() const { return routes_; }
    QString reportText() const;
    // The imported stops once runImport has succeeded.
    const std::vector<FareRow>& rows() const { return rows_; }
    // The whole result of the import, for what else the feed gives (readings, headsigns).
    const GtfsImportResult& imported() const { return imported_; }
    // 放送データも作る: the announcement file and readings are written beside the saved route.
    QCheckBox* announcementsBox() const { return announcements_; }
    bool makeAnnouncements() const;
    QPushButton* takeButton() const { return take_; }
    // The feed's path, typed or pasted; Enter lists it.
    QLineEdit* feedEdit() const { return feedEdit_; }
    // Which fare to prefer where several apply to a journey (first: the cheapest).
    QComboBox* fareBox() const { return fareBox_; }
    // The imported stops (name, ticket number), shown before they are taken into the table.
    QTreeWidget* preview() const { return preview_; }
    // The キャンセル beside the progress bar, shown while a listing or an import runs.
    QPushButton* stopButton() const { return stop_; }
    bool isBusy() const { return thread_ != nullptr; }

signals:
    // A listing or an import has started on its worker thread.
    void workStarted();

protected:
    // Enter in the feed path lists the feed and goes no further (to the default button).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listTypedFeed();
    void pickZip();
    void pickFolder();
    void updateButtons();
    // The route (and pattern, -1 for the route's own row) of the current row; -1 without one.
    int currentRoute(int* pattern = nullptr) const;
    void choiceChanged();
    void fillFares(int routeIndex);
    void fillPreview();
    // Runs work on a worker thread until it returns, the dialog's events going on
    // meanwhile; false when it was cancelled.
    bool runInBackground(const std::function<void()>& work, const QString& what);

    Prompter& prompter_;
    QString feed_;
    // The feed as the listing read it: the import reads no file of it again.
    std::shared_ptr<GtfsLoadedFeed> loaded_;
    QList<GtfsRouteChoice> routes_;
    std::vector<FareRow> rows_;
    GtfsImportResult imported_;
    QCheckBox* announcements_ = nullptr;
    QLineEdit* feedEdit_ = nullptr;
    QTreeWidget* routeList_ = nullptr;
    QLineEdit* tripEdit_ = nullptr;
    QComboBox* fareBox_ = nullptr;
    QTreeWidget* preview_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* take_ = nullptr;
    QList<QWidget*> inputs_; // disabled while work runs
    QWidget* progressRow_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* stop_ = nullptr;
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
    bool closeWhenDone_ = false;
};

} // namespace yorne::editor
