#include "editor/RouteEditorWindow.h"

#include "announcements/Announcements.h"
#include "companion/Services.h"
#include "core/ReadCapped.h"
#include "editor/FareFillDialog.h"
#include "editor/GtfsImportDialog.h"
#include "editor/RouteDisplay.h"
#include "editor/RouteFile.h"
#include "editor/RouteTableView.h"
#include "gtfs/RouteTimes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace yorne::editor {

namespace {

// Read when shown, after the translation of the program's texts is installed.
QString editorTitle()
{
    return QCoreApplication::translate("yorne::editor::RouteEditorWindow", "路線データの編集");
}
QString findsByNumberNote()
{
    return QCoreApplication::translate(
        "yorne::editor::RouteEditorWindow",
        "盤面は運賃データのフォルダから「系統番号.hy3」（例：12.hy3）を系統番号で探します。");
}

} // namespace

RouteEditorWindow::RouteEditorWindow(Prompter& prompter, RouteDisplay* display, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter), display_(display)
{
    setObjectName(QStringLiteral("RouteEditor"));
    view_ = new RouteTableView(this);
    view_->setModel(&model_);
    view_->horizontalHeader()->resizeSection(kNameColumn, 150);
    view_->horizontalHeader()->resizeSection(kTicketColumn, 52);
    setCentralWidget(view_);
    where_ = new QLabel(this);
    stopCount_ = new QLabel(this);
    statusBar()->addPermanentWidget(where_);
    statusBar()->addPermanentWidget(stopCount_);

    savePicker = [](QWidget* owner, const QString& suggested) {
        const QString hy3 = tr("運賃データ (*.hy3)"), csv = QStringLiteral("CSV (*.csv)");
        QFileDialog dialog(owner, tr("名前を付けて保存 - ") + findsByNumberNote());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({hy3, csv});
        if (suggested.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) dialog.selectNameFilter(csv);
        dialog.setLabelText(QFileDialog::FileName, tr("ファイル名（系統番号.hy3）:"));
        dialog.selectFile(suggested);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return withRouteExtension(dialog.selectedFiles().first(), dialog.selectedNameFilter() == csv);
    };
    fillRulePicker = [this](QWidget* owner) -> std::optional<FareRule> {
        FareFillDialog dialog(owner);
        if (lastRule_) dialog.setRule(*lastRule_);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        lastRule_ = dialog.rule();
        return lastRule_;
    };

    gtfsPicker = [this](QWidget* owner, const QString& feedPath) -> std::optional<std::vector<FareRow>> {
        GtfsImportDialog dialog(prompter_, owner);
        // Listed once the dialog is up, so that its progress shows.
        if (!feedPath.isEmpty())
            QTimer::singleShot(0, &dialog, [&dialog, feedPath] { dialog.loadFeed(feedPath); });
        if (dialog.exec() != QDialog::Accepted || dialog.rows().empty()) return std::nullopt;
        if (dialog.makeAnnouncements()) pendingAnnouncements_.emplace(dialog.feedPath(), dialog.imported());
        noteImportedTrip(dialog.feedPath(), dialog.imported());
        return dialog.rows();
    };

    buildActions();
    connect(&model_.undoStack(), &QUndoStack::cleanChanged, this, &RouteEditorWindow::updateTitle);
    connect(&model_, &RouteModel::rejected, this, [this](const QString& m) { showMessage(m); });
    connect(qobject_cast<CellDelegate*>(view_->itemDelegate()), &CellDelegate::problem, this,
            [this](const QString& m) {
                m.isEmpty() ? statusBar()->clearMessage() : statusBar()->showMessage(m);
            });
    connect(view_, &RouteTableView::clearRequested, this, &RouteEditorWindow::clearSelection);
    connect(view_, &RouteTableView::growRequested, this, &RouteEditorWindow::appendStop);
    for (QTableView* part :
         {static_cast<QTableView*>(view_), static_cast<QTableView*>(&view_->frozenView())}) {
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this,
                [this, part](const QPoint& pos) { showCellMenu(part, pos); });
    }
    // Where the cursor is, in words: the stop stays named when the table is scrolled to the right.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &RouteEditorWindow::updateWhere);
    connect(&model_, &QAbstractItemModel::dataChanged, this, &RouteEditorWindow::updateWhere);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model_, signal, this, &RouteEditorWindow::updateTitle);
    connect(&model_, &QAbstractItemModel::modelReset, this, &RouteEditorWindow::updateTitle);
    newRoute();
    resize(1000, 640);
}

RouteEditorWindow::~RouteEditorWindow()
{
    // The model goes before the window's children and its own members: it
    // must not reach them while it is taken apart.
    disconnect(&model_, nullptr, this, nullptr);
    disconnect(&model_.undoStack(), nullptr, this, nullptr);
    disconnect(view_->selectionModel(), nullptr, this, nullptr);
    view_->setModel(nullptr);
}

QAction* RouteEditorWindow::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void RouteEditorWindow::buildActions()
{
    auto make = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    file->addAction(make("new", tr("新規(&N)"), QKeySequence::New, [this] {
        if (mayDiscardChanges()) newRoute();
    }));
    file->addAction(make("open", tr("開く(&O)..."), QKeySequence::Open, [this] { openPicked(); }));
    QAction* gtfs = make("importGtfs", tr("GTFS-JPから読み込む..."), {}, [this] { importFromGtfs(); });
    file->addAction(gtfs);
    file->addAction(
        make("makeAnnouncements", tr("放送データを作る..."), {}, [this] { makeAnnouncements(); }));
    file->addSeparator();
    file->addAction(make("save", tr("上書き保存(&S)"), QKeySequence::Save, [this] { save(); }));
    QAction* saveAsAction = make("saveAs", tr("名前を付けて保存(&A)..."), {}, [this] { saveAs(); });
    // The desktop's own key is empty outside some desktops: Ctrl+Shift+S everywhere.
    QList<QKeySequence> saveAsKeys = QKeySequence::keyBindings(QKeySequence::SaveAs);
    if (!saveAsKeys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)))
        saveAsKeys.prepend(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveAsAction->setShortcuts(saveAsKeys);
    file->addAction(saveAsAction);
    file->addSeparator();
    QAction* board =
        make("showOnBoard", tr("盤面で表示(&B)"), QKeySequence(Qt::Key_F5), [this] { showOnBoard(); });
    board->setEnabled(display_ != nullptr);
    file->addAction(board);
    file->addSeparator();
    file->addAction(make("close", tr("閉じる(&C)"), QKeySequence::Close, [this] { close(); }));

    QMenu* edit = menuBar()->addMenu(tr("編集(&E)"));
    QAction* undo = model_.undoStack().createUndoAction(this, tr("元に戻す"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = model_.undoStack().createRedoAction(this, tr("やり直し"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    edit->addAction(make("cut", tr("切り取り(&T)"), QKeySequence::Cut, [this] { cutSelection(); }));
    edit->addAction(make("copy", tr("コピー(&C)"), QKeySequence::Copy, [this] { copySelection(); }));
    edit->addAction(make("paste", tr("貼り付け(&P)"), QKeySequence::Paste, [this] { paste(); }));
    // Delete in the table clears; the action is for the menus.
    edit->addAction(make("clear", tr("消去\tDelete"), {}, [this] { clearSelection(); }));
    edit->addSeparator();
    edit->addAction(make("find", tr("停留所名の検索(&F)..."), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        findEdit_->setFocus(Qt::ShortcutFocusReason);
        findEdit_->selectAll();
    }));
    QMenu* stops = menuBar()->addMenu(tr("停留所(&S)"));
    QAction* insert =
        make("insertStops", tr("挿入"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { insertStops(); });
    insert->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
                          QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    QAction* insertRenumbered = make("insertStopsRenumbered", tr("挿入して整理券番号を振り直す"), {},
                                     [this] { insertStopsRenumbered(); });
    insertRenumbered->setToolTip(
        tr("新しい停留所に続きの整理券番号を付け、その先の整理券番号と運賃の列を1つずつ後ろへずらします"));
    QAction* append = make("appendStop", tr("末尾に追加"), {}, [this] { appendStop(); });
    QAction* remove =
        make("removeStops", tr("削除"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { removeStops(); });
    QAction* up = make("moveUp", tr("上へ"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveStops(-1); });
    QAction* down =
        make("moveDown", tr("下へ"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveStops(1); });
    QAction* dup =
        make("duplicateStops", tr("複製"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateStops(); });
    QAction* fill = make("fillFares", tr("運賃を規則で埋める..."), {}, [this] { fillFares(); });
    for (QAction* a : {insert, insertRenumbered, append, remove, up, down, dup})
        stops->addAction(a);
    stops->addSeparator();
    stops->addAction(fill);

    QToolBar* bar = addToolBar(tr("停留所"));
    bar->setObjectName(QStringLiteral("stopsBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* a : {insert, append, remove, up, down, dup})
        bar->addAction(a);
    bar->addSeparator();
    bar->addAction(fill);
    bar->addSeparator();
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    findEdit_ = new QLineEdit(bar);
    findEdit_->setObjectName(QStringLiteral("findStop"));
    findEdit_->setPlaceholderText(tr("停留所名を検索 (Ctrl+F)"));
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setMaximumWidth(200);
    connect(findEdit_, &QLineEdit::returnPressed, this, [this] {
        if (findStop(findEdit_->text())) view_->setFocus();
    });
    bar->addWidget(findEdit_);
    if (display_) {
        bar->addSeparator();
        bar->addAction(board);
    }
}

bool RouteEditorWindow::isModified() const
{
    return !model_.undoStack().isClean();
}

void RouteEditorWindow::updateTitle()
{
    const QString name = path_.isEmpty() ? tr("無題") : QFileInfo(path_).fileName();
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, editorTitle()));
    setWindowModified(isModified());
    stopCount_->setText(tr("停留所 %1 / %2　運賃の列 %3")
                            .arg(model_.rowCount())
                            .arg(kFareRowCount)
                            .arg(model_.fareColumnCount()));
}

QString RouteEditorWindow::currentCellText() const
{
    const QModelIndex i = view_->currentIndex();
    if (!i.isValid() || i.row() >= model_.rowCount()) return {};
    const QString stop = model_.rows()[size_t(i.row())].StopName;
    const QString at = tr("%1 行目「%2」").arg(i.row() + 1).arg(stop);
    if (i.column() == kNameColumn) return at + tr("：停留所名");
    if (i.column() == kTicketColumn) return at + tr("：整理券番号");
    if (i.column() == kArrivalColumn) return at + tr("：到着時刻");
    if (i.column() == kDepartureColumn) return at + tr("：出発時刻");
    const int k = dataColumnOf(i.column());
    if (k <= model_.fareColumnCount()) return at + tr("：データ列 %1（整理券 %1 の運賃）").arg(k);
    return at + tr("：データ列 %1").arg(k);
}

void RouteEditorWindow::updateWhere()
{
    where_->setText(currentCellText());
}

void RouteEditorWindow::showMessage(const QString& text, bool error)
{
    statusBar()->showMessage(text, 8000);
    prompter_.messageBox(this, text, editorTitle(), error ? MsgIcon::Warning : MsgIcon::Information,
                         MsgButtons::Ok);
}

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

bool RouteEditorWindow::openFile(const QString& path)
{
    const RouteOpened opened = openRouteFile(path);
    if (!opened.ok) {
        showMessage(opened.error);
        return false;
    }
    const RouteTimesOpened times = openRouteTimes(path, int(opened.rows.size()));
    std::vector<StopTripTimes> stopTimes;
    for (const StopTimes& t : times.stops)
        stopTimes.push_back({t.arrival, t.departure});
    model_.resetRows(opened.rows, std::move(stopTimes));
    path_ = path;
    unreadableTimesPath_ = times.read == RouteTimesRead::Failed ? routeTimesPathOf(path) : QString();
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
    if (!mayDiscardChanges()) return;
    const QString path = prompter_.fileOpenPicker(this,
                                                  {{tr("運賃データ (*.hy3)"), QStringLiteral("*.hy3")},
                                                   {QStringLiteral("CSV (*.csv)"), QStringLiteral("*.csv")},
                                                   {tr("すべてのファイル (*.*)"), QStringLiteral("*")}},
                                                  tr("路線データを開く"));
    if (!path.isEmpty()) openFile(path);
}

bool RouteEditorWindow::commitEdit()
{
    QString refusal;
    if (view_->commitOpenEdit(&refusal)) return true;
    showMessage(refusal);
    return false;
}

QString RouteEditorWindow::withRouteExtension(const QString& path, bool csv)
{
    if (path.isEmpty()) return path;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("hy3") || suffix == QLatin1String("csv")) return path;
    return path + (csv ? QStringLiteral(".csv") : QStringLiteral(".hy3"));
}

QString RouteEditorWindow::suggestedRouteName(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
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

bool RouteEditorWindow::save()
{
    if (!commitEdit()) return false;
    if (path_.isEmpty()) return saveAs();
    if (!mayStoreRoute()) return false;
    if (!timesMayBeStored()) return false;
    const RouteSaved saved = saveRouteFile(path_, model_.rows(), *fileCalls);
    if (!saved.ok) {
        showMessage(saved.error);
        return false;
    }
    if (!saveTimes()) return false;
    model_.undoStack().setClean();
    lastFolder_ = QFileInfo(path_).absolutePath();
    updateTitle();
    statusBar()->showMessage(tr("「%1」に保存しました。").arg(QFileInfo(path_).fileName()), 5000);
    return true;
}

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
    const bool unreadable = kind != FileKind::Missing && timesPath == unreadableTimesPath_;
    // No times: a file is written only to empty one there, never one that could not be read.
    if (!model_.hasTimes() && (kind == FileKind::Missing || unreadable)) return true;
    const QString name = QFileInfo(timesPath).fileName();
    if (unreadable && kind == FileKind::Regular) {
        QFile old(timesPath);
        const qint64 cap = qint64(64) << 20;
        QByteArray bytes;
        if (old.open(QIODevice::ReadOnly)) bytes = readAtMost(old, cap + 1);
        const bool read = old.isOpen() && old.error() == QFileDevice::NoError && bytes.size() <= cap;
        if (!read || !saveFileSafely(timesPath + QStringLiteral(".bak"), bytes, *fileCalls).ok()) {
            showMessage(
                tr("読めなかった時刻ファイル「%1」を「%1.bak」として残せないため、時刻を保存していません。"
                   "運賃データは保存しました。")
                    .arg(name));
            return false;
        }
    }
    QString error;
    if (!writeRouteTimes(timesPath, model_.routeTimes(), &error, *fileCalls)) {
        showMessage(error + QLatin1Char('\n') + tr("運賃データは保存しました。"));
        return false;
    }
    if (unreadable)
        statusBar()->showMessage(tr("元の時刻ファイルを「%1.bak」として残しました。").arg(name), 8000);
    unreadableTimesPath_.clear();
    return true;
}

void RouteEditorWindow::noteImportedTrip(const QString& feedPath, const GtfsImportResult& imported)
{
    importedTimes_.reset();
    if (!imported.ok || imported.tripId.isEmpty()) return;
    GtfsImportOptions options;
    options.tripId = imported.tripId;
    RouteTimes times;
    QString error;
    if (!routeTimesFromGtfs(feedPath, options, imported.rows, &times, &error)) return;
    std::vector<StopTripTimes> stops;
    for (const StopTimes& t : times.stops)
        stops.push_back({t.arrival, t.departure});
    importedTimes_ = std::move(stops);
}

bool RouteEditorWindow::saveAs()
{
    if (!commitEdit()) return false;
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

CellBlock RouteEditorWindow::selectedBlock() const
{
    const QItemSelection selection = view_->selectionModel()->selection();
    if (!selection.isEmpty()) {
        const QItemSelectionRange& r = selection.first();
        return {r.top(), r.left(), r.height(), r.width()};
    }
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) return {current.row(), current.column(), 1, 1};
    return {};
}

std::pair<int, int> RouteEditorWindow::selectedRows() const
{
    const CellBlock b = selectedBlock();
    return {b.row, b.rowCount};
}

void RouteEditorWindow::selectRows(int row, int count)
{
    if (count <= 0 || row < 0 || row >= model_.rowCount()) return;
    const int column = std::max(0, view_->currentIndex().column());
    view_->setCurrentIndex(model_.index(row, column));
    view_->selectionModel()->select(
        QItemSelection(model_.index(row, 0),
                       model_.index(std::min(row + count, model_.rowCount()) - 1, kTableColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
}

QMenu* RouteEditorWindow::makeCellMenu()
{
    auto* menu = new QMenu(this);
    for (const char* name :
         {"cut", "copy", "paste", "", "insertStops", "insertStopsRenumbered", "removeStops", "", "clear"}) {
        if (!*name)
            menu->addSeparator();
        else
            menu->addAction(action(QString::fromLatin1(name)));
    }
    return menu;
}

void RouteEditorWindow::showCellMenu(QWidget* from, const QPoint& pos)
{
    auto* part = qobject_cast<QTableView*>(from);
    if (!part) return;
    // A click outside the selection works on the cell clicked, as in a spreadsheet.
    const QModelIndex at = part->indexAt(pos);
    if (at.isValid() && !view_->selectionModel()->isSelected(at)) view_->setCurrentIndex(at);
    QMenu* menu = makeCellMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(part->viewport()->mapToGlobal(pos));
}

bool RouteEditorWindow::findStop(const QString& text)
{
    const QString wanted = text.trimmed();
    const int count = model_.rowCount();
    if (wanted.isEmpty() || count == 0) return false;
    const int from = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    for (int i = 1; i <= count; ++i) {
        const int row = (from + i) % count;
        if (model_.rows()[size_t(row)].StopName.contains(wanted, Qt::CaseInsensitive)) {
            view_->setCurrentIndex(model_.index(row, kNameColumn));
            statusBar()->clearMessage();
            return true;
        }
    }
    statusBar()->showMessage(tr("「%1」を含む停留所名は見つかりません。").arg(wanted), 5000);
    return false;
}

void RouteEditorWindow::copySelection()
{
    const CellBlock b = selectedBlock();
    if (b.rowCount == 0) return;
    QApplication::clipboard()->setText(writeTabSeparated(model_.cellTexts(b)));
}

void RouteEditorWindow::cutSelection()
{
    copySelection();
    clearSelection();
}

void RouteEditorWindow::clearSelection()
{
    const CellBlock b = selectedBlock();
    if (b.rowCount > 0) model_.clearCells(b);
}

void RouteEditorWindow::paste()
{
    QList<QStringList> texts = parseTabSeparated(QApplication::clipboard()->text());
    if (texts.isEmpty()) return;
    const CellBlock b = selectedBlock();
    const int row = std::max(0, b.row), column = std::max(0, b.column);
    // One value pasted over a selected block fills the block, as spreadsheets do.
    if (texts.size() == 1 && texts[0].size() == 1 && (b.rowCount > 1 || b.columnCount > 1))
        texts = QList<QStringList>(b.rowCount, QStringList(b.columnCount, texts[0][0]));
    QString error;
    if (!model_.pasteCells(row, column, texts, &error) && !error.isEmpty()) showMessage(error);
}

void RouteEditorWindow::insertStops()
{
    auto [row, count] = selectedRows();
    if (count == 0) row = model_.rowCount(), count = 1;
    QString error;
    if (model_.insertStops(row, count, &error))
        selectRows(row, count);
    else if (!error.isEmpty())
        showMessage(error);
}

void RouteEditorWindow::insertStopsRenumbered()
{
    if (!commitEdit()) return;
    auto [row, count] = selectedRows();
    if (count == 0) row = model_.rowCount(), count = 1;
    QString error;
    if (model_.insertStopsRenumbered(row, count, &error))
        selectRows(row, count);
    else if (!error.isEmpty())
        showMessage(error);
}

bool RouteEditorWindow::appendStop()
{
    QString error;
    if (!model_.insertStops(model_.rowCount(), 1, &error)) {
        if (!error.isEmpty()) showMessage(error);
        return false;
    }
    // From the menu the new stop is selected; from the keyboard the table moves there itself.
    if (!view_->hasFocus() && !view_->isEditing())
        view_->setCurrentIndex(model_.index(model_.rowCount() - 1, kNameColumn));
    return true;
}

void RouteEditorWindow::removeStops()
{
    const auto [row, count] = selectedRows();
    if (model_.removeStops(row, count)) selectRows(std::min(row, model_.rowCount() - 1), 1);
}

void RouteEditorWindow::duplicateStops()
{
    const auto [row, count] = selectedRows();
    QString error;
    if (model_.duplicateStops(row, count, &error))
        selectRows(row + count, count);
    else if (!error.isEmpty())
        showMessage(error);
}

void RouteEditorWindow::moveStops(int delta)
{
    const auto [row, count] = selectedRows();
    if (model_.moveStops(row, count, delta)) selectRows(row + delta, count);
}

void RouteEditorWindow::fillFares()
{
    if (model_.fareColumnCount() == 0) {
        showMessage(tr("整理券番号がまだありません。先に各停留所の整理券番号を入力してください。"));
        return;
    }
    if (const std::optional<FareRule> rule = fillRulePicker(this)) model_.fillFares(*rule);
}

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
    if (importedTimes_ && importedTimes_->size() == rows->size()) times = std::move(*importedTimes_);
    importedTimes_.reset();
    model_.replaceRows(std::move(*rows), tr("GTFS-JPから読み込む"), std::move(times));
    view_->setCurrentIndex(model_.index(0, 0));
    updateTitle();
    if (pendingAnnouncements_) {
        const auto [feed, imported] = std::move(*pendingAnnouncements_);
        pendingAnnouncements_.reset();
        makeAnnouncementsFromFeed(feed, imported);
    }
}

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
    const RouteExtrasResult made =
        writeRouteAnnouncements(route, path_, announcementOptions(path_), *fileCalls);
    showMessage((made.ok ? made.report : QStringList{made.error} + made.report).join(QLatin1Char('\n')),
                !made.ok);
    return made.ok;
}

bool RouteEditorWindow::makeAnnouncementsFromFeed(const QString& feedPath, const GtfsImportResult& imported)
{
    if (!saveForAnnouncements()) return false;
    const RouteExtrasResult made =
        writeGtfsRouteExtras(feedPath, imported, path_, announcementOptions(path_), nullptr, *fileCalls);
    showMessage((made.ok ? made.report : QStringList{made.error} + made.report).join(QLatin1Char('\n')),
                !made.ok);
    return made.ok;
}

QString RouteEditorWindow::routeNumberText() const
{
    const QString base = QFileInfo(path_).completeBaseName();
    for (const QChar c : base)
        if (!c.isDigit() || c.unicode() > 0x7F) return QString();
    return base;
}

void RouteEditorWindow::showOnBoard()
{
    if (!display_) return;
    // An edit still open in a cell belongs to the route shown.
    if (!commitEdit()) return;
    display_->showRouteOnBoard(model_.rows(), routeNumberText());
}

} // namespace yorne::editor
