#include "editor/RouteTableView.h"

#include "editor/CellRules.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace yorne::editor {

CellValidator::CellValidator(int tableColumn, QObject* parent) : QValidator(parent), column_(tableColumn) {}

QValidator::State CellValidator::validate(QString& input, int&) const
{
    if (column_ != kNameColumn) {
        const QString t = input.trimmed();
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
            if (!sign && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return Invalid;
        }
        if (t == QLatin1String("-") || t == QLatin1String("+")) return Intermediate;
    }
    return checkCell(column_, input).ok ? Acceptable : Intermediate;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    const int column = index.column();
    edit->setValidator(new CellValidator(column, edit));
    if (column != kNameColumn) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto check = [this, edit, column](const QString& text) {
        const CellCheck c = checkCell(column, text);
        const bool signOnly = text.trimmed() == QLatin1String("-") || text.trimmed() == QLatin1String("+");
        const QString message = c.ok ? QString()
                                : signOnly ? QStringLiteral("-32768～32767 の整数を入力してください。")
                                           : c.error;
        edit->setStyleSheet(message.isEmpty() ? QString()
                                              : QStringLiteral("QLineEdit { background: #ffe0e0; }"));
        edit->setToolTip(message);
        emit problem(message);
    };
    connect(edit, &QLineEdit::textChanged, edit, check);
    // A key the number check refuses still says why.
    connect(edit, &QLineEdit::inputRejected, edit, [this, column] {
        if (column != kNameColumn) emit problem(QStringLiteral("数字と先頭の符号だけが入力できます。"));
    });
    return edit;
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
}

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

bool RouteTableView::commitOpenEdit(QString* refusal)
{
    if (state() != QAbstractItemView::EditingState) return true;
    // The edit is the current cell's; the focus may be in another window
    // (the board's console asking to end the program).
    QModelIndex index = currentIndex();
    QWidget* editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor) {
        editor = QApplication::focusWidget();
        if (!editor || editor->parentWidget() != viewport()) return true;
        index = indexAt(editor->geometry().center());
    }
    if (const auto* line = qobject_cast<QLineEdit*>(editor)) {
        const CellCheck check = checkCell(index.column(), line->text());
        if (!check.ok) {
            if (refusal) *refusal = check.error;
            return false;
        }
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
            moveCurrent(shift ? -1 : 1, 0);
            return;
        case Qt::Key_Tab:
            moveCurrent(0, 1);
            return;
        case Qt::Key_Backtab:
            moveCurrent(0, -1);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            emit clearRequested();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void RouteTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Moving on after an edit does not open the next cell for editing.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
        moveCurrent(0, 1);
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        moveCurrent(0, -1);
        break;
    case QAbstractItemDelegate::SubmitModelCache:
        moveCurrent(1, 0);
        break;
    default:
        break;
    }
}

} // namespace yorne::editor
