#pragma once
// "GTFS-JPから読み込む...": choose a feed (a .zip or a folder), one of its
// routes with a direction, optionally a trip, and read the route's stops and
// fares with the report of what was found.

#include "faredata/FareFile.h"
#include "faredata/GtfsImport.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace yorne {
class Prompter;
}

namespace yorne::editor {

class GtfsImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit GtfsImportDialog(Prompter& prompter, QWidget* parent = nullptr);

    // Lists the feed's routes; false (with the error shown in the dialog) when it cannot be read.
    bool loadFeed(const QString& feedPath);
    // Imports the chosen route; its report is shown either way.
    bool runImport();
    // Chooses the row of the route list (0-based).
    void chooseRoute(int index);
    void setTripId(const QString& tripId);

    const QString& feedPath() const { return feed_; }
    const QList<GtfsRouteChoice>& routes() const { return routes_; }
    QString reportText() const;
    // The imported stops once runImport has succeeded.
    const std::vector<FareRow>& rows() const { return rows_; }
    QPushButton* takeButton() const { return take_; }

private:
    void pickZip();
    void pickFolder();
    void updateButtons();

    Prompter& prompter_;
    QString feed_;
    QList<GtfsRouteChoice> routes_;
    std::vector<FareRow> rows_;
    QLineEdit* feedEdit_ = nullptr;
    QTreeWidget* routeList_ = nullptr;
    QLineEdit* tripEdit_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* take_ = nullptr;
};

} // namespace yorne::editor
