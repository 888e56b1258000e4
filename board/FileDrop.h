#pragma once
// The board as a target for files: a fare data file (".hy3") or hy3conv's
// CSV dropped on the board or the console sets that route as if its number
// had been typed, from the file's folder; a GTFS-JP feed (".zip") opens the
// route editor's import on it. The file named on the command line (a
// double-click in a file manager) goes the same way. Every route set from a
// file is remembered in 最近使った路線 of the board's menu.

#include "board/RecentRoutes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <vector>

class QMenu;
class QWidget;

namespace yorne {

class BoardApp;

class FileDrop : public QObject {
    Q_OBJECT
public:
    explicit FileDrop(BoardApp& app);
    ~FileDrop() override;

    // Takes the files dropped on window.
    void watch(QWidget* window);

    // What a drop of urls on owner does; false when it was refused (the
    // reason shown) or the route was not set.
    bool openUrls(const QList<QUrl>& urls, QWidget* owner);
    // The same for one file. routeText: the route as entered (leading zeros
    // kept); empty takes the number of the file's name.
    bool openFile(const QString& path, QWidget* owner, const QString& routeText = QString());
    // The files of a command line (the arguments after the program's name),
    // as if dropped on the board.
    bool openArguments(const QStringList& arguments);

    // Appends 最近使った路線 to a menu of the board.
    void addMenuEntries(QMenu& menu);
    const std::vector<RecentRoute>& recentRoutes() const { return recent_; }
    void setRecentRoutes(std::vector<RecentRoute> routes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(QWidget* owner, const QString& text);
    bool openRoute(const QString& path, QWidget* owner, const QString& routeText, bool csv);
    bool openFeed(const QString& path);

    BoardApp& app_;
    std::vector<RecentRoute> recent_;
    // A drop waits for the route being set (its lamp test lets events run).
    bool busy_ = false;
};

} // namespace yorne
