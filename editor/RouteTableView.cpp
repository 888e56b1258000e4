/*
 * Shows a table that is edited like a spreadsheet, with its first columns held in place by a
 * second view laid over it. Both views share one model and one selection, and signals between
 * their scroll bars and headers keep rows and widths in line. Keys arrive at the table, whose
 * edit() opens the editor in whichever view shows the cell; when an editor closes, either view
 * ends in moveAfterEdit, which picks the next cell. Typed text is judged by checkCell while it is
 * typed and again when commitOpenEdit stores it from outside.
 */
#include "editor/RouteTableView.h"

#include "editor/CellRules.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace yorne::editor {

CellValidator::CellValidator(int tableColumn, QObject* parent) : QValidator(parent), column_(tableColumn) {}

// Invalid refuses the key, while Intermediate lets the text stand without being acceptable. A name
// is never Invalid: it skips both tests on what it may become and is judged by checkCell alone.
QValidator::State CellValidator::validate(QString& input, int&) const
{
    if (isTimeColumn(column_)) {
        if (!mayBecomeTime(input)) return Invalid;
    } else if (column_ != kNameColumn) {
        // A key that cannot lead to a number in any of its typed forms is refused.
        if (!mayBecomeNumber(input)) return Invalid;
    }
    return checkCell(column_, input).ok() ? Acceptable : Intermediate;
}

// The editor belongs to the parent given by the view, and the validator belongs to the editor, so
// both go when the edit closes.
QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    const int column = index.column();
    edit->setValidator(new CellValidator(column, edit));
    if (column != kNameColumn) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One message drives the colour, the tooltip and the signal. It is empty for a good text,
    // which also tells listeners to take an earlier message away.
    auto check = [this, edit, column](const QString& text) {
        const Result<QVariant> c = checkCell(column, text);
        const QString plain = plainNumberText(text);
        // A lone sign is an unfinished number, so it gets the range hint in place of checkCell's
        // message.
        const bool signOnly =
            !isTimeColumn(column) && (plain == QLatin1String("-") || plain == QLatin1String("+"));
        const QString message = c.ok()     ? QString()
                                : signOnly ? tr("-32768～32767 の整数を入力してください。")
                                           : c.message();
        edit->setStyleSheet(message.isEmpty() ? QString()
                                              : QStringLiteral("QLineEdit { background: #ffe0e0; }"));
        edit->setToolTip(message);
        emit problem(message);
    };
    // textChanged also fires for text set by the program, so a value loaded into the editor is
    // checked as well. With the editor as context, the connection ends with it.
    connect(edit, &QLineEdit::textChanged, edit, check);
    // A key the number check refuses still says why.
    connect(edit, &QLineEdit::inputRejected, edit, [this, column] {
        if (isTimeColumn(column))
            emit problem(tr("時刻には数字とコロン（:）だけが入力できます（例：8:05:00）。"));
        else if (column != kNameColumn)
            emit problem(tr("数字・符号・桁区切りのコンマ・先頭の￥・末尾の円だけが入力できます。"));
    });
    return edit;
}

// Copies the edit triggers and the default row height from the table, so the table has to set its
// own before it makes this view.
FrozenColumnsView::FrozenColumnsView(RouteTableView& table) : QTableView(&table), table_(table)
{
    // A click here leaves the keyboard focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // The keys reach it through the table, which keeps the focus.
    setEditTriggers(table.editTriggers());
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    // The hidden scroll bars still hold the position; the table sets it through them. Both views
    // scroll by the pixel, so that equal values mean equal positions.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    // A line on its right edge shows where the scrolling part begins.
    setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 2px solid #8090a8; }"));
}

// The base gets NoHint so that it neither moves on nor opens another editor. The focus goes back
// to the table first, then the table moves the shared current cell by the real hint.
void FrozenColumnsView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    table_.setFocus();
    table_.moveAfterEdit(hint);
}

void FrozenColumnsView::wheelEvent(QWheelEvent* event)
{
    // The table scrolls both: they move as one.
    QApplication::sendEvent(table_.viewport(), event);
}

RouteTableView::RouteTableView(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
    auto* delegate = new CellDelegate(this);
    setItemDelegate(delegate);
    horizontalHeader()->setDefaultSectionSize(56);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // By the pixel, so that a cell scrolled into view can stop just right of the frozen columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Made after the settings above, because its constructor reads some of them.
    frozen_ = new FrozenColumnsView(*this);
    auto* frozenDelegate = new CellDelegate(frozen_);
    frozen_->setItemDelegate(frozenDelegate);
    // Passes the problems of both delegates through the table's own, so one connection hears them
    // all.
    connect(frozenDelegate, &CellDelegate::problem, delegate, &CellDelegate::problem);
    // The two bars drive each other without a loop, since setValue emits nothing when the value
    // stays the same.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // A new width goes to the same column of the overlay, which is then placed again because its
    // total width has changed. The next connection brings a width dragged in the overlay's header
    // back here.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < kFrozenColumns) {
            frozen_->setColumnWidth(section, size);
            placeFrozenView();
        }
    });
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section < kFrozenColumns) setColumnWidth(section, size);
            });
    // One way is enough: the overlay's row header is hidden, so heights are dragged only in the
    // table.
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
}

// The base call makes a new selection model while the overlay still has its old model, so
// setSelectionModel cannot share it yet. The overlay then makes one of its own when it gets the
// model, and this is replaced by the shared one.
void RouteTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    if (!model) return;
    frozen_->setSelectionModel(selectionModel());
    for (int c = 0; c < model->columnCount(); ++c) {
        frozen_->setColumnHidden(c, c >= kFrozenColumns);
        if (c < kFrozenColumns) frozen_->setColumnWidth(c, columnWidth(c));
    }
    placeFrozenView();
}

void RouteTableView::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QTableView::setSelectionModel(selectionModel);
    // Any move but a Tab ends a run of them.
    if (selectionModel)
        connect(selectionModel, &QItemSelectionModel::currentChanged, this, [this] {
            if (!movingAcross_) tabRunColumn_ = -1;
        });
    // A view accepts only a selection model that works on its own model, hence the comparison.
    if (frozen_ && frozen_->model() == model()) frozen_->setSelectionModel(selectionModel);
}

int RouteTableView::frozenWidth() const
{
    int width = 0;
    for (int c = 0; c < kFrozenColumns; ++c)
        width += columnWidth(c);
    return width;
}

void RouteTableView::placeFrozenView()
{
    // Geometry updates can come while the constructor is still setting scroll modes, before the
    // overlay exists.
    if (!frozen_) return;
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Starts right of the row header and covers the column header too, but ends above the
    // horizontal scroll bar. The 2 extra pixels hold the line on the right edge: columns of 120
    // and 56 make an overlay of 178.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth() + 2,
                         viewport()->height() + horizontalHeader()->height());
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozen_->raise();
}

void RouteTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozenView();
}

// Changes in the headers or scroll bars arrive here without a resize of the table, and the overlay
// has to follow them.
void RouteTableView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozenView();
}

void RouteTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The base may scroll sideways to a frozen column whose place in the table is out of sight;
    // the saved value undoes that.
    const int left = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    if (index.column() < kFrozenColumns) {
        // Those cells are always in sight: only the rows scroll.
        horizontalScrollBar()->setValue(left);
        return;
    }
    // A cell does not hide under the frozen columns.
    const int x = columnViewportPosition(index.column());
    // The bar counts pixels here. With 176 frozen pixels and a cell at 120, it goes back by 56 and
    // the cell's left edge lands at 176.
    if (x < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - x));
}

// The base class calls this for double clicks, F2 and typing alike, so edits of the frozen columns
// reach the overlay by each of these ways. The index serves both views because they share the
// model.
bool RouteTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    bool opened = false;
    if (index.isValid() && index.column() < kFrozenColumns && frozen_->isVisible()) {
        if (state() == QAbstractItemView::EditingState) return false;
        opened = frozen_->openEditor(index, trigger, event);
    } else {
        opened = QTableView::edit(index, trigger, event);
    }
    // F2 adds to the text, as in a spreadsheet: the caret at its end, nothing selected.
    if (opened && trigger == EditKeyPressed)
        if (QLineEdit* line = openLineEdit()) line->end(false);
    return opened;
}

// Stops at the edges without wrapping to another row. With no current cell, it goes to the first
// one.
void RouteTableView::moveCurrent(int dRow, int dColumn)
{
    if (!model()) return;
    const QModelIndex current = currentIndex();
    const int row = std::clamp(current.isValid() ? current.row() + dRow : 0, 0, model()->rowCount() - 1);
    const int column =
        std::clamp(current.isValid() ? current.column() + dColumn : 0, 0, model()->columnCount() - 1);
    if (row < 0 || column < 0) return;
    setCurrentIndex(model()->index(row, column));
}

// The first Tab notes its column and later ones keep it: Tabs from column 3 to 5, then Enter, land
// in column 3 of the next row. That Enter moves with movingAcross_ false, which ends the run.
void RouteTableView::moveAcross(int dColumn)
{
    if (tabRunColumn_ < 0 && currentIndex().isValid()) tabRunColumn_ = currentIndex().column();
    const int run = tabRunColumn_;
    movingAcross_ = true;
    moveCurrent(0, dColumn);
    movingAcross_ = false;
    tabRunColumn_ = run;
}

// Null if no editor is open on the current cell or if it is not a QLineEdit.
QLineEdit* RouteTableView::openLineEdit() const
{
    const QTableView* owner = frozen_->isEditing() ? static_cast<const QTableView*>(frozen_) : this;
    return qobject_cast<QLineEdit*>(owner->indexWidget(currentIndex()));
}

void RouteTableView::moveDownGrowing(int column)
{
    if (!model()) return;
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // The receiver has to add the row before the signal returns, because the count is read again
    // right after. If no row was added, the current cell stays.
    if (row + 1 >= model()->rowCount()) emit growRequested();
    if (row + 1 < model()->rowCount())
        setCurrentIndex(model()->index(row + 1, std::clamp(column, 0, model()->columnCount() - 1)));
}

// True means that no edit is left open, also when there was none to begin with. On false the
// editor is untouched and still open.
bool RouteTableView::commitOpenEdit(QString* refusal)
{
    QTableView* owner = frozen_->isEditing() ? static_cast<QTableView*>(frozen_) : this;
    if (owner != frozen_ && state() != QAbstractItemView::EditingState) return true;
    // The edit is the current cell's; the focus may be in another window
    // (the board's console asking to end the program).
    QModelIndex index = currentIndex();
    QWidget* editor = index.isValid() ? owner->indexWidget(index) : nullptr;
    // If the current cell has no editor, the focused widget counts as one only when it sits
    // directly in this viewport. Its cell is then found from its position.
    if (!editor) {
        editor = QApplication::focusWidget();
        if (!editor || editor->parentWidget() != owner->viewport()) return true;
        index = owner->indexAt(editor->geometry().center());
    }
    // commitData does not ask the validator, so a text that is only Intermediate has to be stopped
    // here.
    if (const auto* line = qobject_cast<QLineEdit*>(editor)) {
        const Result<QVariant> check = checkCell(index.column(), line->text());
        if (!check.ok()) {
            if (refusal) *refusal = check.message();
            return false;
        }
    }
    // finishEdit goes round the overlay's closeEditor, which would pull the focus to the table.
    if (owner == frozen_) {
        frozen_->finishEdit(editor);
        return true;
    }
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void RouteTableView::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (shift)
                moveCurrent(-1, 0);
            else
                moveDownGrowing(tabRunColumn_ >= 0 ? tabRunColumn_ : currentIndex().column());
            return;
        case Qt::Key_Down:
            // Only a plain Down on the last row asks for a new stop. With Shift it goes to the
            // base class, which extends the selection.
            if (event->modifiers() == Qt::NoModifier && currentIndex().isValid() &&
                currentIndex().row() + 1 == model()->rowCount()) {
                moveDownGrowing(currentIndex().column());
                return;
            }
            break;
        case Qt::Key_Tab:
            // Handled here, not by the base's Tab navigation, so that the run's column is kept.
            moveAcross(1);
            return;
        case Qt::Key_Backtab:
            moveAcross(-1);
            return;
        case Qt::Key_Delete:
            emit clearRequested();
            return;
        case Qt::Key_Backspace:
            // The cell opens empty: what is typed replaces it, Escape keeps it.
            if (currentIndex().isValid() && edit(currentIndex(), EditKeyPressed, event)) {
                if (QLineEdit* line = openLineEdit()) line->clear();
            }
            return;
        default:
            break;
        }
    }
    // Typing goes on from here: the base class turns a key it does not use for moving into a call
    // of edit().
    QTableView::keyPressEvent(event);
}

void RouteTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Moving on after an edit does not open the next cell for editing.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveAfterEdit(hint);
}

// The delegate sends these hints for Tab, Shift+Tab and Enter in an editor. Escape and a loss of
// focus fall to the default, and the current cell stays.
void RouteTableView::moveAfterEdit(QAbstractItemDelegate::EndEditHint hint)
{
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
        moveAcross(1);
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        moveAcross(-1);
        break;
    case QAbstractItemDelegate::SubmitModelCache:
        moveDownGrowing(tabRunColumn_ >= 0 ? tabRunColumn_ : currentIndex().column());
        break;
    default:
        break;
    }
}

} // namespace yorne::editor
