/*
 * Connects the table view to the route model and carries out the editor's commands on stops and
 * fares. Commands read the selection through selectedBlock, let model_ make the change, and then
 * select the rows concerned or show the model's message when it refuses. The model's signals drive
 * the title, the stop count and the text that names the current cell. The dialogs for saving,
 * filling fares and importing a feed sit behind callable members that the constructor sets, and an
 * empty result from them means that the user backed out.
 */
#include "editor/RouteEditorWindow.h"

#include "companion/Services.h"
#include "editor/FareFillDialog.h"
#include "editor/GtfsImportDialog.h"
#include "editor/RouteDisplay.h"
#include "editor/RouteEditorWindow_texts.h"
#include "editor/RouteTableView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace yorne::editor {

// display may be null, in which case showOnBoard does nothing. The connections are made before
// newRoute(), so whatever it signals already reaches the title and the status bar.
RouteEditorWindow::RouteEditorWindow(Prompter& prompter, RouteDisplay* display, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter), display_(display)
{
    setObjectName(QStringLiteral("RouteEditor"));
    view_ = new RouteTableView(this);
    view_->setModel(&model_);
    view_->horizontalHeader()->resizeSection(kNameColumn, 150);
    view_->horizontalHeader()->resizeSection(kTicketColumn, 52);
    // A time column holds "24:10:00" whole, and its heading.
    const int timeWidth = view_->fontMetrics().horizontalAdvance(QStringLiteral("88:88:88")) + 16;
    // The larger of the two widths wins, so neither a full time nor a longer translated heading is
    // cut off.
    for (int c : {kArrivalColumn, kDepartureColumn})
        view_->horizontalHeader()->resizeSection(
            c, std::max(timeWidth, view_->horizontalHeader()->sectionSizeHint(c)));
    setCentralWidget(view_);
    where_ = new QLabel(this);
    stopCount_ = new QLabel(this);
    statusBar()->addPermanentWidget(where_);
    statusBar()->addPermanentWidget(stopCount_);

    // Returns an empty string when the dialog is cancelled. The chosen filter, not the typed name,
    // is what tells withRouteExtension whether a CSV is wanted, so a suggested name ending in .csv
    // preselects that filter.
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
    // The last accepted rule is offered again the next time; cancelling leaves lastRule_ as it
    // was.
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
        // An import without rows counts as cancelled, so a caller never gets an empty table to put
        // in place of the edited one.
        if (dialog.exec() != QDialog::Accepted || dialog.rows().empty()) return std::nullopt;
        // The dialog is a local of this function, so the feed path and the import result have to
        // be handed on before it returns.
        if (dialog.makeAnnouncements()) pendingAnnouncements_.emplace(dialog.feedPath(), dialog.imported());
        noteImportedTrip(dialog.feedPath(), dialog.imported());
        return dialog.rows();
    };

    buildActions();
    connect(&model_.undoStack(), &QUndoStack::cleanChanged, this, &RouteEditorWindow::updateTitle);
    connect(&model_, &RouteModel::rejected, this, [this](const QString& m) { showMessage(m); });
    // The cast relies on the view having a CellDelegate as its item delegate; with any other
    // delegate this connection would not be made.
    connect(qobject_cast<CellDelegate*>(view_->itemDelegate()), &CellDelegate::problem, this,
            [this](const QString& m) {
                // An empty text is the delegate's sign that the problem is over. These messages
                // stay in the status bar, without the box that showMessage opens.
                m.isEmpty() ? statusBar()->clearMessage() : statusBar()->showMessage(m);
            });
    connect(view_, &RouteTableView::clearRequested, this, &RouteEditorWindow::clearSelection);
    connect(view_, &RouteTableView::growRequested, this, &RouteEditorWindow::appendStop);
    // The frozen part is a table view of its own and sends its own menu requests. The sender is
    // passed along because the position is relative to it.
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
    // cleanChanged fires only when the clean state flips, so a second insertion in an already
    // modified route would leave the stop count stale without these.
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
    // The undo stack and the selection model send signals of their own, which disconnecting model_
    // does not cover.
    disconnect(&model_.undoStack(), nullptr, this, nullptr);
    disconnect(view_->selectionModel(), nullptr, this, nullptr);
    view_->setModel(nullptr);
}

// Gives null when no action has that object name.
QAction* RouteEditorWindow::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

bool RouteEditorWindow::isModified() const
{
    return !model_.undoStack().isClean();
}

// Qt shows the [*] in the title as the modified mark or hides it, depending on
// setWindowModified(), so the placeholder has to stay in the title text.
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

// Empty when there is no current cell or its row lies beyond the last stop. Data columns are
// described by their number k: with five fare columns, k = 3 is named as the fare of ticket 3,
// while with two it is only data column 3.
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

// Callers must stop on false: the text in the open cell was refused, the reason has been shown,
// and the model does not contain it.
bool RouteEditorWindow::commitEdit()
{
    QString refusal;
    if (view_->commitOpenEdit(&refusal)) return true;
    showMessage(refusal);
    return false;
}

// Only the first range of a selection counts. Without a selection the current cell serves as a
// block of one; without that either, a default block comes back, which callers recognise by its
// rowCount.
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

// The range is cut at the last stop: row 3 with count 5 in a table of 6 stops selects rows 3 to 5.
// A count of 0 or a row outside the table changes nothing, which lets callers pass the result of
// their arithmetic unchecked.
void RouteEditorWindow::selectRows(int row, int count)
{
    if (count <= 0 || row < 0 || row >= model_.rowCount()) return;
    const int column = std::max(0, view_->currentIndex().column());
    // Moving the current cell also changes the selection, so it comes first and the whole rows are
    // selected after it.
    view_->setCurrentIndex(model_.index(row, column));
    view_->selectionModel()->select(
        QItemSelection(model_.index(row, 0),
                       model_.index(std::min(row + count, model_.rowCount()) - 1, kTableColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
}

// Searches from the row after the current one, wraps around and tries the current row last, so
// repeating the search steps through the matches. With 5 stops and row 3 current, the order is 4,
// 0, 1, 2, 3.
bool RouteEditorWindow::findStop(const QString& text)
{
    const QString wanted = text.trimmed();
    const int count = model_.rowCount();
    if (wanted.isEmpty() || count == 0) return false;
    // Without a current cell, -1 makes the first row tried row 0.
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

// With nothing selected the clipboard keeps its content.
void RouteEditorWindow::copySelection()
{
    const CellBlock b = selectedBlock();
    if (b.rowCount == 0) return;
    QApplication::clipboard()->setText(writeTabSeparated(model_.cellTexts(b)));
}

// The copy has to come first, since clearing empties the cells it reads.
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

// The block's top left cell is where the paste starts, or the first cell of the table without one.
// A single value over a block of 3 rows and 2 columns is repeated to 3 lines of 2; any other shape
// goes in as it is, whatever the size of the selection.
void RouteEditorWindow::paste()
{
    QList<QStringList> texts = parseTabSeparated(QApplication::clipboard()->text());
    if (texts.isEmpty()) return;
    const CellBlock b = selectedBlock();
    const int row = std::max(0, b.row), column = std::max(0, b.column);
    // One value pasted over a selected block fills the block, as spreadsheets do.
    if (texts.size() == 1 && texts[0].size() == 1 && (b.rowCount > 1 || b.columnCount > 1))
        texts = QList<QStringList>(b.rowCount, QStringList(b.columnCount, texts[0][0]));
    const Result<> pasted = model_.pasteCells(row, column, texts);
    // A failure without a message is passed over silently; the stop commands below treat it the
    // same way.
    if (!pasted && !pasted.message().isEmpty()) showMessage(pasted.message());
}

// Inserts as many stops as rows are selected, at the first of them: with rows 2 to 4 selected, 3
// new stops go in at row 2 and are then selected. Without a selection, one stop is added at the
// end.
void RouteEditorWindow::insertStops()
{
    auto [row, count] = selectedRows();
    if (count == 0) row = model_.rowCount(), count = 1;
    if (const Result<> done = model_.insertStops(row, count))
        selectRows(row, count);
    else if (!done.message().isEmpty())
        showMessage(done.message());
}

void RouteEditorWindow::insertStopsRenumbered()
{
    // The text of an open cell has to be in the model before the stops are renumbered; if it is
    // refused, nothing is inserted.
    if (!commitEdit()) return;
    auto [row, count] = selectedRows();
    if (count == 0) row = model_.rowCount(), count = 1;
    if (const Result<> done = model_.insertStopsRenumbered(row, count))
        selectRows(row, count);
    else if (!done.message().isEmpty())
        showMessage(done.message());
}

// Adds after the last stop whatever is selected, and returns false when the model refuses, for
// instance so that a caller does not move on to a row that is not there.
bool RouteEditorWindow::appendStop()
{
    if (const Result<> added = model_.insertStops(model_.rowCount(), 1); !added) {
        if (!added.message().isEmpty()) showMessage(added.message());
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
    // The selection moves to the row that took the first removed one's place, or to the last stop.
    // Removing rows 3 and 4 of 5 leaves 3 stops and selects row 2; with no stops left, the row is
    // -1 and selectRows does nothing.
    if (model_.removeStops(row, count)) selectRows(std::min(row, model_.rowCount() - 1), 1);
}

void RouteEditorWindow::duplicateStops()
{
    const auto [row, count] = selectedRows();
    if (const Result<> done = model_.duplicateStops(row, count))
        selectRows(row + count, count);
    else if (!done.message().isEmpty())
        showMessage(done.message());
}

// The selection follows the block, so repeating the command keeps moving the same stops. Rows 2
// and 3 moved by -1 end up selected as rows 1 and 2.
void RouteEditorWindow::moveStops(int delta)
{
    const auto [row, count] = selectedRows();
    if (model_.moveStops(row, count, delta)) selectRows(row + delta, count);
}

// Without fare columns there is nothing to fill, so the rule is not even asked for. Cancelling the
// dialog leaves the fares untouched.
void RouteEditorWindow::fillFares()
{
    if (model_.fareColumnCount() == 0) {
        showMessage(tr("整理券番号がまだありません。先に各停留所の整理券番号を入力してください。"));
        return;
    }
    if (const std::optional<FareRule> rule = fillRulePicker(this)) model_.fillFares(*rule);
}

// The file name without its last extension, but only if it consists of ASCII digits: 12.hy3 gives
// "12", while 12a.hy3 and an unsaved route give an empty text. The 0x7F test is needed because
// isDigit() also accepts full-width digits such as １２.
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
    // The result is not used: on failure the board has already shown its own message.
    display_->showRouteOnBoard(model_.rows(), routeNumberText());
}

} // namespace yorne::editor
