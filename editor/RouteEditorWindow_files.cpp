// The route editor's file commands: new, open, save, save as and the
// question before unsaved changes are dropped.

#include "editor/RouteEditorWindow.h"

#include "companion/Services.h"
#include "core/ReadCapped.h"
#include "editor/RouteEditorWindow_texts.h"
#include "editor/RouteFile.h"
#include "editor/RouteTableView.h"
#include "gtfs/RouteTimes.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

namespace yorne::editor {

// Asks nothing, so callers settle unsaved changes first. Two stops with tickets 1 and 2 are the
// fewest that mayStoreRoute accepts without a question. With path_ empty, the next save goes
// through saveAs.
void RouteEditorWindow::newRoute()
{
    std::vector<FareRow> rows(2);
    rows[0].TicketNo = 1;
    rows[1].TicketNo = 2;
    model_.resetRows(std::move(rows));
    path_.clear();
    unreadableTimesPath_.clear();
    updateTitle();
}

// The route is read completely before anything in the window changes, so a failed open leaves the
// current table, path and undo history as they were. Unsaved changes are not asked about here;
// openPicked does that beforehand.
bool RouteEditorWindow::openFile(const QString& path)
{
    const Result<RouteOpened> read = openRouteFile(path);
    if (!read) {
        showMessage(read.message());
        return false;
    }
    const RouteOpened& opened = *read;
    // A times file that cannot be read does not stop the route from opening: the result still has
    // one entry per row, just empty, and the reason arrives as a warning.
    const RouteTimesOpened times = openRouteTimes(path, int(opened.rows.size()));
    std::vector<StopTripTimes> stopTimes;
    for (const StopTimes& t : times.stops)
        stopTimes.push_back({t.arrival, t.departure});
    model_.resetRows(opened.rows, std::move(stopTimes));
    path_ = path;
    // Remembered so that saveTimes can put the unread file aside before writing over it.
    unreadableTimesPath_ = times.unreadable ? routeTimesPathOf(path) : QString();
    lastFolder_ = QFileInfo(path).absolutePath();
    updateTitle();
    view_->setCurrentIndex(model_.index(0, 0));
    QStringList warnings = opened.warnings;
    if (!times.warning.isEmpty()) warnings << times.warning;
    if (!warnings.isEmpty()) showMessage(warnings.join(QLatin1Char('\n')), false);
    return true;
}

void RouteEditorWindow::openPicked()
{
    // A 破棄 answer only gives permission. The table is replaced in openFile, so cancelling the
    // picker afterwards still loses nothing.
    if (!mayDiscardChanges()) return;
    const QString path = prompter_.fileOpenPicker(this,
                                                  {{tr("運賃データ (*.hy3)"), QStringLiteral("*.hy3")},
                                                   {QStringLiteral("CSV (*.csv)"), QStringLiteral("*.csv")},
                                                   {tr("すべてのファイル (*.*)"), QStringLiteral("*")}},
                                                  tr("路線データを開く"));
    if (!path.isEmpty()) openFile(path);
}

QString RouteEditorWindow::withRouteExtension(const QString& path, bool csv)
{
    if (path.isEmpty()) return path;
    // "12" becomes "12.hy3", "12.HY3" stays as it is, and "12.bak" becomes "12.bak.hy3". The empty
    // path returned above keeps a cancelled picker recognisable to saveAs.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("hy3") || suffix == QLatin1String("csv")) return path;
    return path + (csv ? QStringLiteral(".csv") : QStringLiteral(".hy3"));
}

QString RouteEditorWindow::suggestedRouteName(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // A number counts as taken when either format exists: with "1.hy3" and "2.csv" in the folder
    // the answer is "3.hy3". With no folder known, "1.hy3" is offered without looking at the disk.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1.hy3").arg(n);
        if (folder.isEmpty()) return name;
        if (fileKind(dir.filePath(name)) == FileKind::Missing &&
            fileKind(dir.filePath(QStringLiteral("%1.csv").arg(n))) == FileKind::Missing)
            return dir.filePath(name);
    }
}

bool RouteEditorWindow::mayStoreRoute()
{
    if (model_.rowCount() >= 2) return true;
    const QString what = model_.rowCount() == 0 ? tr("停留所がない") : tr("停留所が1つだけの");
    return prompter_.messageBox(this,
                                tr("%1路線は、盤面で運行を始められません（停留所が2つ以上必要です）。\n"
                                   "このまま保存しますか？")
                                    .arg(what),
                                editorTitle(), MsgIcon::Question,
                                MsgButtons::YesNoDefaultNo) == MsgResult::Yes;
}

// Everything that can refuse comes before the first write: the cell being typed, a short route,
// times that run back. The fare file is then written before the times file, so a failure in
// saveTimes leaves new fares on disk while the route still counts as modified.
bool RouteEditorWindow::save()
{
    if (!commitEdit()) return false;
    if (path_.isEmpty()) return saveAs();
    if (!mayStoreRoute()) return false;
    if (!timesMayBeStored()) return false;
    const Result<> saved = saveRouteFile(path_, model_.rows(), *fileCalls);
    if (!saved) {
        showMessage(saved.message());
        return false;
    }
    if (!saveTimes()) return false;
    // Only after both files are written, so that a failed times save is still asked about on
    // closing.
    model_.undoStack().setClean();
    lastFolder_ = QFileInfo(path_).absolutePath();
    updateTitle();
    statusBar()->showMessage(tr("「%1」に保存しました。").arg(QFileInfo(path_).fileName()), 5000);
    return true;
}

// firstTimeRunningBack gives a row counted from 0, or a negative number when the times are in
// order, and sets column to the cell at fault. The cursor is moved there before the message
// appears; row 4 is shown as "5 行目".
bool RouteEditorWindow::timesMayBeStored()
{
    int column = -1;
    const int row = model_.firstTimeRunningBack(&column);
    if (row < 0) return true;
    view_->setCurrentIndex(model_.index(row, column));
    showMessage(tr("%1 行目「%2」の%3 %4 が、その前の時刻より早くなっています。"
                   "時刻を直してから保存してください（何も保存していません）。")
                    .arg(row + 1)
                    .arg(model_.rows()[size_t(row)].StopName,
                         column == kArrivalColumn ? tr("到着時刻") : tr("出発時刻"),
                         model_.data(model_.index(row, column)).toString()));
    return false;
}

bool RouteEditorWindow::saveTimes()
{
    const QString timesPath = routeTimesPathOf(path_);
    const FileKind kind = fileKind(timesPath);
    // True only while saving beside the route that was opened. After a save under another name the
    // times path differs, and the unread file is not involved.
    const bool unreadable = kind != FileKind::Missing && timesPath == unreadableTimesPath_;
    // No times: a file is written only to empty one there, never one that could not be read.
    if (!model_.hasTimes() && (kind == FileKind::Missing || unreadable)) return true;
    const QString name = QFileInfo(timesPath).fileName();
    if (unreadable && kind == FileKind::Regular) {
        QFile old(timesPath);
        // 64 << 20 is 67,108,864 bytes. Reading one byte more than that reveals a larger file,
        // which is then refused instead of being backed up cut short.
        const qint64 cap = qint64(64) << 20;
        QByteArray bytes;
        if (old.open(QIODevice::ReadOnly)) bytes = readAtMost(old, cap + 1);
        const bool read = old.isOpen() && old.error() == QFileDevice::NoError && bytes.size() <= cap;
        // Without a complete .bak the times are not written, because writeRouteTimes would destroy
        // the only copy of the old file.
        if (!read || !saveFileSafely(timesPath + QStringLiteral(".bak"), bytes, *fileCalls).ok()) {
            showMessage(
                tr("読めなかった時刻ファイル「%1」を「%1.bak」として残せないため、時刻を保存していません。"
                   "運賃データは保存しました。")
                    .arg(name));
            return false;
        }
    }
    if (const Result<> written = writeRouteTimes(timesPath, model_.routeTimes(), *fileCalls); !written) {
        showMessage(written.message() + QLatin1Char('\n') + tr("運賃データは保存しました。"));
        return false;
    }
    if (unreadable)
        statusBar()->showMessage(tr("元の時刻ファイルを「%1.bak」として残しました。").arg(name), 8000);
    // The file there is now one written by this window. If the path were kept, the next save would
    // copy that file over the .bak holding the original.
    unreadableTimesPath_.clear();
    return true;
}
// save() writes to path_, so the chosen name is put there first and the former one restored if
// anything fails or is refused. With path_ filled in, save() does not call back here.
bool RouteEditorWindow::saveAs()
{
    if (!commitEdit()) return false;
    // Given no timeout, so the note stays in the status bar while the picker is open.
    if (path_.isEmpty()) statusBar()->showMessage(findsByNumberNote());
    const QString chosen =
        withRouteExtension(savePicker(this, path_.isEmpty() ? suggestedRouteName(lastFolder_) : path_));
    if (chosen.isEmpty()) return false;
    const QString before = path_;
    path_ = chosen;
    if (!save()) {
        path_ = before;
        updateTitle();
        return false;
    }
    return true;
}

// True means the caller may go on, not that anything was dropped. With Save the answer is save()'s
// own result, so a cancelled save-as or a failed write also holds the caller back.
bool RouteEditorWindow::mayDiscardChanges()
{
    // The cell being typed is a change too.
    if (!commitEdit()) return false;
    if (!isModified()) return true;
    const QString name = path_.isEmpty() ? tr("無題") : QFileInfo(path_).fileName();
    // Enter keeps the changes and the window: only a deliberate 破棄 drops them.
    switch (prompter_.messageBox(this, tr("「%1」の変更は保存されていません。\n保存しますか？").arg(name),
                                 editorTitle(), MsgIcon::Question, MsgButtons::SaveDiscardCancel)) {
    case MsgResult::Save:
        return save();
    // In this box Yes is the answer for 破棄; whatever is neither Save nor Yes counts as cancel.
    case MsgResult::Yes:
        return true;
    default:
        return false;
    }
}

void RouteEditorWindow::discardRoute()
{
    newRoute();
}

// After an agreed close isModified() can still be true only if the user chose to drop the changes,
// since a save marks the undo stack clean. That route is replaced by an empty one; an unmodified
// route keeps its rows and loses just its undo steps.
void RouteEditorWindow::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // Agreed changes are dropped now, not kept in a hidden window; the undo
    // steps of a large route can hold far more memory than the route.
    if (isModified())
        discardRoute();
    else
        model_.undoStack().clear();
}

} // namespace yorne::editor
