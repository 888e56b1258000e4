/*
 * Turns files dropped on a watched window, named on the command line or picked from the recent
 * routes menu into a route on the board or a feed import in the route editor. Drops and arguments
 * become URLs and pass through openUrls to openFile, which menu entries call directly; the file's
 * suffix then selects openRoute or openFeed. openRoute checks everything it can before it changes
 * the folder options, and puts them back when the route is not set. busy_ is held while a route is
 * being set, so that a second file arriving through the event loop is turned away.
 */
#include "board/FileDrop.h"

#include "board/BoardApp.h"
#include "board/DataIo.h"
#include "board/Form1.h"
#include "board/Route.h"
#include "board/RouteEditorLink.h"
#include "board/frmCtl.h"
#include "companion/Services.h"
#include "core/SafeSave.h"
#include "editor/RouteEditorWindow.h"
#include "editor/RouteFile.h"
#include "settings/OptionModel.h"

#include <QAbstractButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace yorne {

namespace {

// The longest route number the keypad takes.
constexpr int kRouteDigits = 5;

// Accepts the ASCII digits only; full-width digits fail. With at most five digits the value cannot
// exceed 99999, so the later toInt cannot overflow.
bool isRouteNumber(const QString& text)
{
    return !text.isEmpty() && text.size() <= kRouteDigits &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The folder the board reads a route from when its folder option is folder.
QString resolvedFolder(const QString& folder)
{
    // Route 0 serves only to form a file path whose folder can be taken. This gives an empty or
    // relative folder option its absolute form, so that two options can be compared.
    return QFileInfo(fareFilePath(folder, QStringLiteral("0"))).absolutePath();
}

// A copy, never a move: the file manager must not take the file away.
void acceptAsCopy(QDropEvent* event)
{
    event->setDropAction((event->possibleActions() & Qt::CopyAction) ? Qt::CopyAction
                                                                     : event->proposedAction());
    event->accept();
}

QString shownPath(const QString& path)
{
    return elideMiddle(QDir::toNativeSeparators(path), 80);
}

} // namespace

FileDrop::FileDrop(BoardApp& app) : app_(app)
{
    // Routes read from a fare file are remembered through this callback; routes from CSV are added
    // in openRoute.
    app_.route().setFileRouteAccepted([this](const QString& routeText, const QString& path) {
        addRecentRoute(recent_, {routeText, QFileInfo(path).absoluteFilePath()});
    });
}

FileDrop::~FileDrop()
{
    // The callback holds this object's address, so it must be taken back before the object goes.
    // The route must therefore still exist when this destructor runs.
    app_.route().setFileRouteAccepted(nullptr);
}

void FileDrop::watch(QWidget* window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events both derive from QDropEvent, so one cast serves for
        // both. Returning true keeps the watched window from handling the event itself.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!busy_ && drag->mimeData() && drag->mimeData()->hasUrls())
            acceptAsCopy(drag);
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (busy_ || !drop->mimeData() || !drop->mimeData()->hasUrls()) {
            drop->ignore();
            return true;
        }
        acceptAsCopy(drop);
        // The drag ends first: setting a route holds the program for its
        // lamp test, which the dragging program should not wait for.
        const QList<QUrl> urls = drop->mimeData()->urls();
        // The window may be destroyed before the timer fires; the guarded pointer is then null and
        // the board takes its place as owner. The URLs are copied because the mime data belongs to
        // the drag. With this object as the timer's context, nothing is called once it has been
        // destroyed.
        QPointer<QWidget> owner = qobject_cast<QWidget*>(watched);
        QTimer::singleShot(0, this,
                           [this, urls, owner] { openUrls(urls, owner ? owner.data() : &app_.form1()); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDrop::refuse(QWidget* owner, const QString& text)
{
    app_.prompter().messageBox(owner, text, app_.modelNumber(), MsgIcon::Warning, MsgButtons::Ok);
}

bool FileDrop::openUrls(const QList<QUrl>& urls, QWidget* owner)
{
    // A file that arrives while a route is being set is turned away without a message.
    if (busy_) return false;
    // What a dragging program offered as files but did not hand over.
    if (urls.isEmpty()) {
        refuse(owner, tr("ドロップされたファイルの場所を受け取れませんでした。"));
        return false;
    }
    if (urls.size() > 1) {
        refuse(owner, tr("ファイルが %1 個あります。盤面に設定できる系統は一度に 1 つです。\n"
                         "ファイルを 1 つだけドロップしてください。")
                          .arg(urls.size()));
        return false;
    }
    const QUrl& url = urls.first();
    if (!url.isLocalFile()) {
        refuse(owner, tr("「%1」はこのコンピューターのファイルではありません。").arg(url.toDisplayString()));
        return false;
    }
    return openFile(url.toLocalFile(), owner);
}

bool FileDrop::openArguments(const QStringList& arguments)
{
    QList<QUrl> urls;
    // A "file:" argument is taken as a URL. Anything else is a path, made absolute against the
    // working directory: "12.hy3" started in /data becomes /data/12.hy3.
    for (const QString& argument : arguments)
        urls << (argument.startsWith(QStringLiteral("file:"))
                     ? QUrl(argument)
                     : QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()));
    return openUrls(urls, &app_.form1());
}

bool FileDrop::openFile(const QString& path, QWidget* owner, const QString& routeText)
{
    if (busy_) return false;
    const QString name = QFileInfo(path).fileName();
    // What the path refers to is settled before its suffix is looked at, so a folder named
    // "feed.zip" is refused as a folder and a pipe or device is never opened for reading here.
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Missing) {
        refuse(owner, tr("「%1」が見つかりません。").arg(shownPath(path)));
        return false;
    }
    if (kind == FileKind::Directory) {
        refuse(owner,
               tr("「%1」はフォルダーです。\n系統のファイル（例：12.hy3）を 1 つドロップしてください。")
                   .arg(shownPath(path)));
        return false;
    }
    if (kind != FileKind::Regular) {
        refuse(owner, tr("「%1」は%2なので読みません。").arg(shownPath(path), fileKindName(kind)));
        return false;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"hy3" || suffix == u"csv") return openRoute(path, owner, routeText, suffix == u"csv");
    if (suffix == u"zip") return openFeed(path);
    refuse(owner, tr("「%1」は盤面で開けるファイルではありません。\n開けるのは運賃データ（.hy3）、hy3conv の "
                     "CSV（.csv）、GTFS-JP のフィード（.zip）です。")
                      .arg(name));
    return false;
}

bool FileDrop::openRoute(const QString& path, QWidget* owner, const QString& routeText, bool csv)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The check box is looked up by its object name. If the console has no such child, the check
    // is skipped.
    const auto* clear = app_.ctl().findChild<QAbstractButton*>(QStringLiteral("Check1"));
    if (clear && clear->isChecked()) {
        refuse(owner,
               tr("表示消去中は系統を設定できません。\n集中操作盤の「表示消去」を解除してから、もう一度"
                  "お試しください。"));
        return false;
    }
    // Only the last suffix is cut off, so "12.old.hy3" leaves "12.old", which is not a route
    // number.
    const QString base = info.completeBaseName();
    if (!isRouteNumber(base)) {
        refuse(owner, tr("「%1」の名前は系統番号ではありません。\n系統番号（%2 桁まで）を名前にしたファイル"
                         "（例：12.hy3）をドロップしてください。")
                          .arg(name)
                          .arg(kRouteDigits));
        return false;
    }
    // The board reads a route's fare file by the plain number: the file
    // dropped must be the one it reads.
    const QString routeNumber = QString::number(base.toInt());
    const QString readName = routeNumber + QStringLiteral(".hy3");
    // The comparison is exact: "012.hy3" gives the number 12 and the name "12.hy3", which differs,
    // so the file is refused. "012.csv" passes, because its rows are handed over directly and no
    // fare file is looked up by name.
    if (!csv && name != readName) {
        refuse(owner, tr("盤面は系統 %1 の運賃データを「%2」から読みます。\nファイルの名前を「%2」にしてくだ"
                         "さい。")
                          .arg(routeNumber, readName));
        return false;
    }
    // Read whole before anything changes: a broken file leaves the board,
    // the folders and the announcements as they were.
    const Result<editor::RouteOpened> read = editor::openRouteFile(path);
    if (!read) {
        refuse(owner, tr("系統を設定できません。\n%1").arg(read.message()));
        return false;
    }
    const editor::RouteOpened& opened = *read;
    if (opened.rows.size() < 2) {
        refuse(
            owner,
            opened.rows.empty()
                ? tr("「%1」には停留所がありません。").arg(name)
                : tr("「%1」の停留所は 1 か所だけです。盤面で運行するには 2 か所以上必要です。").arg(name));
        return false;
    }

    // The route's folder becomes the fare folder; the announcements follow
    // when they were read from the same folder as the fares.
    OptionModel& options = app_.options();
    // These are copies, not references, because they must still hold the old folders when SetRoute
    // fails.
    const QString oldFares = options.values().fareFolder;
    const QString oldAnnouncements = options.values().broadcastFolder;
    const QString folder = info.absolutePath();
    // Both sides are compared as absolute folders, so a relative spelling of the same folder does
    // not count as a change. The options are set before SetRoute because the board looks for the
    // fare file in the fare folder.
    if (resolvedFolder(oldFares) != folder) {
        if (resolvedFolder(oldAnnouncements) == resolvedFolder(oldFares))
            options.set(options.values().broadcastFolder, folder);
        options.set(options.values().fareFolder, folder);
    }

    // A recent route brings the text it was entered with; otherwise the file's base name is used,
    // with its leading zeros.
    const QString entered = routeText.isEmpty() ? base : routeText;
    busy_ = true;
    // For CSV the rows read above are passed by pointer, and opened stays alive for the whole
    // call. For a fare file the pointer is null and the board reads the file itself. busy_ covers
    // exactly this call, since events are handled during it.
    const bool set = app_.route().SetRoute(entered, QStringLiteral("1"), csv ? &opened.rows : nullptr);
    busy_ = false;
    if (!set) {
        // Both folders go back to their earlier values even if only one of them was changed.
        options.set(options.values().fareFolder, oldFares);
        options.set(options.values().broadcastFolder, oldAnnouncements);
        return false;
    }
    if (csv) addRecentRoute(recent_, {entered, info.absoluteFilePath()});
    return true;
}

// The return value does not tell how the import went; from here on the editor window deals with
// it.
bool FileDrop::openFeed(const QString& path)
{
    RouteEditorLink& editor = app_.routeEditor();
    editor.openEditor();
    if (editor::RouteEditorWindow* window = editor.window()) window->importFromGtfs(path);
    return true;
}

void FileDrop::setRecentRoutes(std::vector<RecentRoute> routes)
{
    // The list is rebuilt through addRecentRoute, so loaded entries follow the same rules as
    // routes added later.
    recent_.clear();
    // Oldest first, so that the newest ends up in front.
    for (auto it = routes.rbegin(); it != routes.rend(); ++it)
        addRecentRoute(recent_, *it);
}

void FileDrop::addMenuEntries(QMenu& menu)
{
    QMenu* recent = menu.addMenu(tr("最近使った路線"));
    recent->setObjectName(QStringLiteral("recentRoutes"));
    recent->setEnabled(!recent_.empty());
    for (const RecentRoute& route : recent_) {
        // Both values go into a single arg call, so a "%1" inside a path is not taken for a
        // placeholder.
        QString text = tr("系統 %1　%2").arg(route.routeText, shownPath(route.file));
        // Only the folder is tested. An entry whose file alone has gone stays enabled, and
        // choosing it leads to openFile's message for a missing file.
        const bool there = QFileInfo(route.folder()).isDir();
        if (!there) text += tr("（フォルダーがありません）");
        // An & of a path is no shortcut key.
        QAction* entry = recent->addAction(text.replace(u'&', QStringLiteral("&&")));
        entry->setEnabled(there);
        entry->setData(route.file);
        // The route is captured by value: recent_ can change after the menu is built, which would
        // leave a reference dangling.
        connect(entry, &QAction::triggered, this,
                [this, route] { openFile(route.file, &app_.form1(), route.routeText); });
    }
}

} // namespace yorne
