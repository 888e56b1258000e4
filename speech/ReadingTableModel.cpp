/*
 * Holds dictionary entries as table rows and tells which would not be usable. rows_ and origins_
 * run in parallel, one origin a row, so each method that adds or removes rows changes both.
 * markSaved() takes the present rows as the saved state, against which isChanged() compares and
 * from which the origins are counted. Problems are worked out when asked for, with the help of an
 * index of surfaces that is dropped on each change and rebuilt at the next question.
 */
#include "speech/ReadingTableModel.h"

#include <QColor>

namespace yorne {

namespace {

bool isEmpty(const ReadingEntry& e)
{
    return e.surface.isEmpty() && e.reading.isEmpty();
}

} // namespace

ReadingTableModel::ReadingTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReadingTableModel::setEntries(const QList<ReadingEntry>& entries)
{
    beginResetModel();
    rows_.clear();
    origins_.clear();
    indexed_ = false;
    for (const ReadingEntry& e : entries) {
        rows_.append({e.surface.trimmed(), e.reading.trimmed()});
        origins_.append(-1);
    }
    // The origins are still -1 here; markSaved() numbers them next, and also makes the table count
    // as unchanged.
    endResetModel();
    markSaved();
}

void ReadingTableModel::markSaved()
{
    saved_.clear();
    int saved = 0;
    for (int row = 0; row < rows_.size(); ++row) {
        const bool kept = !isEmpty(rows_[row]);
        // Numbers count the entries kept, not the rows: for rows A, empty, C the origins become 0,
        // -1, 1 and saved_ holds A and C. An empty row filled in later thus counts as added.
        origins_[row] = kept ? saved++ : -1;
        if (kept) saved_.append(rows_[row]);
    }
}

QList<int> ReadingTableModel::originsToSave() const
{
    QList<int> out;
    // The same test as in entriesToSave(), which keeps the two lists in step. An edited row keeps
    // its origin, since setData() leaves origins_ alone.
    for (int row = 0; row < rows_.size(); ++row)
        if (!isEmpty(rows_[row])) out.append(origins_[row]);
    return out;
}

QList<ReadingEntry> ReadingTableModel::entriesToSave() const
{
    QList<ReadingEntry> out;
    for (const ReadingEntry& e : rows_)
        if (!isEmpty(e)) out.append(e);
    return out;
}

QList<ReadingEntry> ReadingTableModel::usableEntries() const
{
    QList<ReadingEntry> out;
    for (int row = 0; row < rows_.size(); ++row)
        if (!isEmpty(rows_[row]) && problemAt(row).isEmpty()) out.append(rows_[row]);
    return out;
}

int ReadingTableModel::addEntry(const ReadingEntry& entry)
{
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    // Dropped before endInsertRows(), whose listeners may ask for problems at once.
    indexed_ = false;
    rows_.append({entry.surface.trimmed(), entry.reading.trimmed()});
    origins_.append(-1);
    endInsertRows();
    return row;
}

QString ReadingTableModel::problemAt(int row) const
{
    if (row < 0 || row >= rows_.size()) return {};
    return problemWith(row, rows_[row]);
}

QString ReadingTableModel::problemWith(int row, const ReadingEntry& entry) const
{
    // Trimmed as setData() would trim it, so text still being typed is judged as it would be
    // stored.
    const ReadingEntry e{entry.surface.trimmed(), entry.reading.trimmed()};
    if (isEmpty(e)) return {};
    const QString problem = readingEntryProblem(e);
    if (!problem.isEmpty()) return problem;
    for (int other : rowsBySurface().value(e.surface)) {
        if (other != row) return tr("表記「%1」は %2 行目にもあります。").arg(e.surface).arg(other + 1);
    }
    return {};
}

const QHash<QString, QList<int>>& ReadingTableModel::rowsBySurface() const
{
    // The view asks for problems cell by cell, for background and tool tip; without the index each
    // question would go through the whole table.
    if (!indexed_) {
        rowsBySurface_.clear();
        for (int row = 0; row < rows_.size(); ++row)
            rowsBySurface_[rows_[row].surface].append(row);
        indexed_ = true;
    }
    return rowsBySurface_;
}

int ReadingTableModel::firstProblemRow() const
{
    for (int row = 0; row < rows_.size(); ++row)
        if (!problemAt(row).isEmpty()) return row;
    return -1;
}

int ReadingTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReadingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ReadingTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const ReadingEntry& e = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == SurfaceColumn ? e.surface : e.reading;
    case Qt::ToolTipRole: {
        const QString problem = problemAt(index.row());
        return problem.isEmpty() ? QVariant() : QVariant(problem);
    }
    case Qt::BackgroundRole:
        return problemAt(index.row()).isEmpty() ? QVariant() : QVariant(QColor(0xff, 0xdd, 0xdd));
    default:
        return {};
    }
}

bool ReadingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (readOnly_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_.size()) return false;
    ReadingEntry& e = rows_[index.row()];
    const QString text = value.toString().trimmed();
    QString& field = index.column() == SurfaceColumn ? e.surface : e.reading;
    // Unchanged text is a success without a signal, so leaving an editor untouched does not
    // refresh the table.
    if (field == text) return true;
    field = text;
    indexed_ = false;
    // A changed surface can make or end a duplicate in any row.
    emit dataChanged(this->index(0, 0), this->index(int(rows_.size()) - 1, 1));
    return true;
}

Qt::ItemFlags ReadingTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without the editable flag the view opens no editor; setData() refuses a read-only table as
    // well.
    return readOnly_ ? flags : flags | Qt::ItemIsEditable;
}

QVariant ReadingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Counted from 1, matching the row numbers in the messages.
    if (orientation == Qt::Vertical) return section + 1;
    return section == SurfaceColumn ? tr("表記") : tr("読み");
}

bool ReadingTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows_.size()) return false;
    // The last row is given inclusively: row 2 with count 1 is 2 to 2.
    beginRemoveRows({}, row, row + count - 1);
    rows_.remove(row, count);
    origins_.remove(row, count);
    indexed_ = false;
    endRemoveRows();
    // Removing one of two equal surfaces ends the other's problem, and later rows move up, so the
    // remaining cells are drawn anew. An empty table has no valid range to report.
    if (!rows_.isEmpty()) emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, 1));
    return true;
}

} // namespace yorne
