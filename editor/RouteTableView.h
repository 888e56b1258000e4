#pragma once
// The table of the route editor, with the keyboard of a spreadsheet:
// arrows move, Tab and Enter commit and move on (Shift goes back), F2 or
// typing starts an edit, Delete clears the selected cells.

#include <QStyledItemDelegate>
#include <QTableView>
#include <QValidator>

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

class RouteTableView : public QTableView {
    Q_OBJECT
public:
    explicit RouteTableView(QWidget* parent = nullptr);
    // Stores the cell being edited and ends the edit, as a spreadsheet does
    // before it saves or closes. A text the cell cannot take stays open for
    // fixing: false then, with the reason in *refusal.
    bool commitOpenEdit(QString* refusal = nullptr);
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void moveCurrent(int dRow, int dColumn);
};

} // namespace yorne::editor
