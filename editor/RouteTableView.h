#pragma once
// The table of the route editor, with the keyboard of a spreadsheet:
// arrows move, Tab and Enter commit and move on (Shift goes back), F2 or
// typing starts an edit, Delete clears the selected cells.

#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>

class QLineEdit;

namespace yorne::editor {

// Checks a cell's text as it is typed: a number keeps to digits and one
// leading sign, and anything that cannot be stored stays open for fixing.
class CellValidator : public QValidator {
    Q_OBJECT
public:
    CellValidator(int tableColumn, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int column_;
};

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    // What is wrong with the text being typed; the empty text once it is fine.
    void problem(const QString& message) const;
};

class RouteTableView;

// The stop name and ticket number columns laid over the left edge of the
// table, so they stay in sight while the fares scroll by. It shares the
// table's model and selection; the table keeps the keyboard, and edits of
// these two columns open here, where they can be seen.
class FrozenColumnsView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnsView(RouteTableView& table);
    bool openEditor(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        return QTableView::edit(index, trigger, event);
    }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Stores the open edit and closes it, the current cell staying.
    void finishEdit(QWidget* editor)
    {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    RouteTableView& table_;
};

class RouteTableView : public QTableView {
    Q_OBJECT
public:
    explicit RouteTableView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    FrozenColumnsView& frozenView() { return *frozen_; }
    // The columns that stay at the left edge: the stop name and the ticket number.
    static constexpr int kFrozenColumns = 2;
    // Stores the cell being edited and ends the edit, as a spreadsheet does
    // before it saves or closes. A text the cell cannot take stays open for
    // fixing: false then, with the reason in *refusal.
    bool commitOpenEdit(QString* refusal = nullptr);
    bool isEditing() const { return state() == QAbstractItemView::EditingState || frozen_->isEditing(); }
    // Where the current cell goes once an edit ends with the given hint.
    void moveAfterEdit(QAbstractItemDelegate::EndEditHint hint);

signals:
    void clearRequested();
    // Enter or Down on the last stop: a new stop below is wanted.
    void growRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void moveCurrent(int dRow, int dColumn);
    // Tab and Shift+Tab: the column where a run of them began is kept for the Enter that ends it.
    void moveAcross(int dColumn);
    // The line editor of the open edit, in whichever part shows it.
    QLineEdit* openLineEdit() const;
    // Down one row; on the last row the route grows by one stop first.
    void moveDownGrowing(int column);
    void placeFrozenView();
    int frozenWidth() const;

    FrozenColumnsView* frozen_ = nullptr;
    int tabRunColumn_ = -1;
    bool movingAcross_ = false;
};

} // namespace yorne::editor
