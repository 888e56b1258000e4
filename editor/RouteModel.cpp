/*
 * Holds a route as two parallel lists, fare rows and trip times, and presents them to Qt views as
 * one flat table. An editing method checks its arguments, builds a command holding the state
 * before and after, and hands it to push(); resetRows alone goes around the undo stack. splice and
 * setAllRows change both lists together, because cells are looked up in them by the same row
 * number. Both end in refreshFareColumns, which derives from the ticket numbers how many data
 * columns are fares and where each ticket is first taken; colours, blanks, headers and tooltips
 * depend on that.
 */
#include "editor/RouteModel.h"

#include "editor/RouteModel_commands.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <algorithm>

namespace yorne::editor {

namespace {

// A free function has no tr() of its own, so the translation context is spelled out; it has to
// match the class name for the text to be found beside the class's other strings.
QString tooManyStopsMessage()
{
    return QCoreApplication::translate("yorne::editor::RouteModel", "1 系統の停留所は %1 までです。")
        .arg(kFareRowCount);
}

// A missing time becomes a null QVariant, distinct from 0, which is a real time (0:00:00).
// timeData and storeCell both test isNull() for this.
QVariant timeValue(const std::optional<int>& t)
{
    return t ? QVariant(*t) : QVariant();
}

} // namespace

// One entry more than there are fare columns, so that a ticket number is used directly as the
// index; entry 0 stays -1.
RouteModel::RouteModel(QObject* parent)
    : QAbstractTableModel(parent), boardingRow_(size_t(kFareColumnCount) + 1, -1)
{
}

// Qt asks a flat table for the children of its cells too; the answer must be 0 there, or the model
// would look like a tree.
int RouteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RouteModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTableColumnCount;
}

// The raw value behind a cell, before any blanking or formatting. The row is not checked here, so
// callers must pass one that exists. The last line takes whatever column the tests above it have
// not caught.
QVariant RouteModel::cellValue(int row, int column) const
{
    const FareRow& r = rows_[size_t(row)];
    if (column == kArrivalColumn) return timeValue(times_[size_t(row)].arrival);
    if (column == kDepartureColumn) return timeValue(times_[size_t(row)].departure);
    if (column == kNameColumn) return r.StopName;
    if (column == kTicketColumn) return int(r.TicketNo);
    return int(r.Cols(dataColumnOf(column)));
}

// The inverse of cellValue. It narrows numbers to 16 bits without a check, so the value must
// already have passed the cell's rules. It emits no signal and does not recompute the fare
// columns, so whoever changes a ticket number through it has to see to both.
void RouteModel::storeCell(int row, int column, const QVariant& value)
{
    FareRow& r = rows_[size_t(row)];
    if (isTimeColumn(column)) {
        StopTripTimes& t = times_[size_t(row)];
        (column == kArrivalColumn ? t.arrival : t.departure) =
            value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
    } else if (column == kNameColumn)
        r.StopName = value.toString();
    else if (column == kTicketColumn)
        r.TicketNo = int16_t(value.toInt());
    else
        r.cols[size_t(dataColumnOf(column) - 1)] = int16_t(value.toInt());
}

QVariant RouteModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kTableColumnCount) return {};
    const int row = index.row(), column = index.column();
    if (isTimeColumn(column)) return timeData(row, column, role);
    switch (role) {
    case Qt::DisplayRole:
        // A fare no ticket holder can owe yet reads as blank unless it holds something.
        if (column >= kFirstDataColumn && dataColumnOf(column) <= fareColumns_ &&
            !inFareTriangle(row, column) && cellValue(row, column).toInt() == 0)
            return QString();
        // Display and edit text differ in just the blanked cells: there the view shows nothing
        // while an editor opens with "0".
        [[fallthrough]];
    case Qt::EditRole:
        // Numbers go out as text, not as int, so that Qt's default delegate opens a line edit and
        // not a spin box.
        return column == kNameColumn ? cellValue(row, column) : QVariant(cellValue(row, column).toString());
    case Qt::TextAlignmentRole:
        return column == kNameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (column == kTicketColumn) return QBrush(QColor(0xe6, 0xef, 0xfa));
        if (column >= kFirstDataColumn && dataColumnOf(column) <= fareColumns_)
            return inFareTriangle(row, column) ? QBrush(QColor(0xff, 0xf7, 0xdc))
                                               : QBrush(QColor(0xe4, 0xe4, 0xe4));
        return {};
    case Qt::ForegroundRole:
        // Zeros are greyed so that real values stand out, and -1 is shown in red. The ticket
        // column is coloured by the same rule as the data columns.
        if (column != kNameColumn && cellValue(row, column).toInt() == 0)
            return QBrush(QColor(0xa0, 0xa0, 0xa0));
        if (column != kNameColumn && cellValue(row, column).toInt() == -1)
            return QBrush(QColor(0xb0, 0x30, 0x30));
        return {};
    case Qt::ToolTipRole:
        if (column == kNameColumn) return tr("停留所名（シフトJISで表せる文字）");
        if (column == kTicketColumn) return tr("この停留所で取る整理券の番号\n") + numberCellTip();
        if (dataColumnOf(column) <= fareColumns_)
            return tr("整理券 %1 の人がここで払う運賃（データ列 %1）\n").arg(dataColumnOf(column)) +
                   numberCellTip();
        return tr("データ列 %1\n").arg(dataColumnOf(column)) + numberCellTip();
    default:
        return {};
    }
}

QVariant RouteModel::timeData(int row, int column, int role) const
{
    const QVariant value = cellValue(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value.isNull() ? QString() : formatTripTime(value.toInt());
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(QColor(0xe8, 0xf4, 0xe8));
    case Qt::ForegroundRole: {
        // A time before an earlier one: the times file cannot hold it.
        int badColumn = -1;
        // The scan starts from the top of the route on each call and reports a single cell, so a
        // second time that runs back gets its colour once the first is corrected.
        const int bad = firstTimeRunningBack(&badColumn);
        if (bad == row && badColumn == column) return QBrush(QColor(0xb0, 0x30, 0x30));
        return {};
    }
    case Qt::ToolTipRole:
        return (column == kArrivalColumn ? tr("この停留所に着く時刻（自動運行のデータ送り）")
                                         : tr("この停留所を出る時刻（このあと次の停留所の放送）")) +
               QLatin1Char('\n') +
               tr("H:MM:SS（例：8:05:00、深夜 0 時を過ぎたら 24:10:00）。空欄は時刻なし。\n"
                  "時刻は前の時刻より早くできません。運賃データの隣の時刻ファイルに保存されます。");
    default:
        return {};
    }
}

QVariant RouteModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        if (role == Qt::ToolTipRole) return tr("停留所 %1（区間 %1）").arg(section + 1);
        return {};
    }
    if (section < 0 || section >= kTableColumnCount) return {};
    if (section == kArrivalColumn || section == kDepartureColumn) {
        if (role == Qt::DisplayRole) return section == kArrivalColumn ? tr("到着\n時刻") : tr("出発\n時刻");
        if (role == Qt::ToolTipRole)
            return section == kArrivalColumn ? tr("便がこの停留所に着く時刻（H:MM:SS）")
                                             : tr("便がこの停留所を出る時刻（H:MM:SS）");
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (section == kNameColumn) return tr("停留所名");
        if (section == kTicketColumn) return tr("整理券\n番号");
        const int k = dataColumnOf(section);
        // The wording follows fareColumns_, so a changed ticket number can turn a plain column
        // into a fare column; refreshFareColumns emits headerDataChanged for that reason.
        return k <= fareColumns_ ? tr("%1\n券%1運賃").arg(k) : tr("%1\n列").arg(k);
    }
    if (role == Qt::ToolTipRole && section >= kFirstDataColumn) {
        const int k = dataColumnOf(section);
        const QString use =
            k <= fareColumns_ ? tr("整理券 %1 の運賃").arg(k) : tr("情報用数字・送り時のサウンドに使える列");
        return tr("データ列 %1：%2\n設定画面で列を選ぶときの番号は %1 です。").arg(k).arg(use);
    }
    return {};
}

Qt::ItemFlags RouteModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RouteModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount()) return false;
    // The typed text is checked before anything is touched; on failure the view gets false and the
    // user the reason through rejected().
    const Result<QVariant> check = checkCell(index.column(), value.toString());
    if (!check.ok()) {
        emit rejected(check.message());
        return false;
    }
    const QVariant before = cellValue(index.row(), index.column());
    // Confirming a cell without changing it counts as success but leaves no step on the undo
    // stack.
    if (before == check.value()) return true;
    push(new CellsCommand(*this, {{index.row(), index.column(), before, check.value()}}, tr("セルの編集")));
    return true;
}

void RouteModel::resetRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times)
{
    setAllRows(std::move(rows), std::move(times));
    // The old steps describe rows of the route just replaced; undoing one on the new route would
    // write into the wrong stops.
    undo_.clear();
}

void RouteModel::replaceRows(std::vector<FareRow> rows, const QString& actionText,
                             std::vector<StopTripTimes> times)
{
    // The size is taken here, before the next statement moves rows away.
    times.resize(rows.size());
    push(new ResetCommand(*this, rows_, times_, std::move(rows), std::move(times), actionText));
}

void RouteModel::setAllRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times)
{
    beginResetModel();
    rows_ = std::move(rows);
    times_ = std::move(times);
    // Missing times are filled with empty entries and surplus ones dropped, which restores one
    // entry a row.
    times_.resize(rows_.size());
    endResetModel();
    // Comes after endResetModel because it emits dataChanged with indexes, which views may handle
    // only once the reset is over.
    refreshFareColumns();
}

// The range is not checked; row + count must not pass the end of the list.
std::vector<StopTripTimes> RouteModel::timesOf(int row, int count) const
{
    return {times_.begin() + row, times_.begin() + row + count};
}

bool RouteModel::hasTimes() const
{
    return std::any_of(times_.begin(), times_.end(),
                       [](const StopTripTimes& t) { return t.arrival || t.departure; });
}

RouteTimes RouteModel::routeTimes() const
{
    RouteTimes out;
    for (size_t r = 0; r < rows_.size(); ++r)
        out.stops.push_back({rows_[r].StopName, times_[r].arrival, times_[r].departure});
    return out;
}

// Walks the times in travel order, arrival before departure in each stop, comparing each with the
// last one present. Equal times pass. With a departure of 8:05:00 (29100) at row 0, no times at
// row 1 and an arrival of 8:04:00 (29040) at row 2, it returns 2 and sets *column to the arrival
// column. When nothing runs back, *column is left untouched.
int RouteModel::firstTimeRunningBack(int* column) const
{
    std::optional<int> last;
    for (size_t r = 0; r < times_.size(); ++r)
        for (const int c : {kArrivalColumn, kDepartureColumn}) {
            const std::optional<int>& t = c == kArrivalColumn ? times_[r].arrival : times_[r].departure;
            if (!t) continue;
            if (last && *t < *last) {
                if (column) *column = c;
                return int(r);
            }
            last = t;
        }
    return -1;
}

// The caller guarantees that the removed range lies inside the table and that insertedTimes is as
// long as inserted; otherwise rows and times would drift apart.
void RouteModel::splice(int row, int removeCount, const std::vector<FareRow>& inserted,
                        const std::vector<StopTripTimes>& insertedTimes)
{
    const int insertCount = int(inserted.size());
    // With equal counts the rows are overwritten in place and reported as changed data, so
    // selections and persistent indexes survive. Moving stops and renumbering tickets both take
    // this path.
    if (removeCount == insertCount) {
        std::copy(inserted.begin(), inserted.end(), rows_.begin() + row);
        std::copy(insertedTimes.begin(), insertedTimes.end(), times_.begin() + row);
        if (insertCount > 0)
            emit dataChanged(index(row, 0), index(row + insertCount - 1, kTableColumnCount - 1));
    } else {
        if (removeCount > 0) {
            // Qt needs the begin and end calls around the change itself, with the row numbers as
            // they are before the removal. Both lists are cut before endRemoveRows, since views
            // may read cells from there on.
            beginRemoveRows({}, row, row + removeCount - 1);
            rows_.erase(rows_.begin() + row, rows_.begin() + row + removeCount);
            times_.erase(times_.begin() + row, times_.begin() + row + removeCount);
            endRemoveRows();
        }
        if (insertCount > 0) {
            beginInsertRows({}, row, row + insertCount - 1);
            rows_.insert(rows_.begin() + row, inserted.begin(), inserted.end());
            times_.insert(times_.begin() + row, insertedTimes.begin(), insertedTimes.end());
            endInsertRows();
        }
    }
    // Runs after both lists are final, since any inserted or removed row may carry the highest
    // ticket or be the first to take one.
    refreshFareColumns();
}

int RouteModel::fareColumnCount() const
{
    return fareColumns_;
}

// Tickets 1, 2, 2, 5 from the top give five fare columns, with ticket 2 taken at row 1 and tickets
// 3 and 4 at none (-1). Numbers below 1 open no column, and a highest number above the column
// count is capped to it, which keeps later lookups in boardingRow_ in range.
void RouteModel::refreshFareColumns()
{
    int highest = 0;
    boardingRow_.assign(size_t(kFareColumnCount) + 1, -1);
    for (int r = 0; r < rowCount(); ++r) {
        const int t = rows_[size_t(r)].TicketNo;
        highest = std::max(highest, t);
        if (t >= 1 && t <= kFareColumnCount && boardingRow_[size_t(t)] < 0) boardingRow_[size_t(t)] = r;
    }
    highest = std::min(highest, kFareColumnCount);
    if (highest == fareColumns_) {
        // The triangle's shape may still have changed.
        if (!rows_.empty() && fareColumns_ > 0)
            emit dataChanged(index(0, kFirstDataColumn), index(rowCount() - 1, tableColumnOf(fareColumns_)),
                             {Qt::BackgroundRole});
        return;
    }
    // Columns that stop being fares need repainting as well: going from 5 fare columns to 3 must
    // refresh 4 and 5, hence the larger of the two counts.
    const int changedUpTo = std::max(highest, fareColumns_);
    fareColumns_ = highest;
    emit headerDataChanged(Qt::Horizontal, kFirstDataColumn, tableColumnOf(changedUpTo));
    if (!rows_.empty())
        emit dataChanged(index(0, kFirstDataColumn), index(rowCount() - 1, tableColumnOf(changedUpTo)),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
}

bool RouteModel::inFareTriangle(int row, int tableColumn) const
{
    const int j = dataColumnOf(tableColumn);
    // These tests come before the lookup because j is used as an index into boardingRow_.
    if (tableColumn < kFirstDataColumn || j > fareColumns_ || row < 0 || row >= rowCount()) return false;
    const int from = boardingRow_[size_t(j)];
    // If ticket 2 is first taken at row 1, its column is in the triangle from row 1 down and
    // outside it at row 0. A ticket number that no stop gives has no triangle cells at all.
    return from >= 0 && from <= row;
}

Result<> RouteModel::insertStops(int row, int count)
{
    row = std::clamp(row, 0, rowCount());
    if (count <= 0) return Failure{};
    if (rowCount() + count > kFareRowCount) {
        return Failure{tooManyStopsMessage()};
    }
    push(new SpliceCommand(*this, row, {}, {}, std::vector<FareRow>(size_t(count)), {}, tr("停留所の挿入")));
    return {};
}

Result<> RouteModel::insertStopsRenumbered(int row, int count)
{
    auto fail = [](const QString& why) { return Failure{why}; };
    row = std::clamp(row, 0, rowCount());
    if (count <= 0) return Failure{};
    if (rowCount() + count > kFareRowCount) return fail(tooManyStopsMessage());
    // One more than the highest ticket above the insertion point, or 1 if there is none. With
    // tickets 1, 2, 3, 4 and two stops inserted at row 2, first is 3.
    int first = 1; // the first new ticket
    for (int r = 0; r < row; ++r)
        first = std::max(first, rows_[size_t(r)].TicketNo + 1);
    int highest = 0;
    for (const FareRow& r : rows_)
        highest = std::max(highest, int(r.TicketNo));
    // Tickets have to move only if some stop already uses first or a higher number. In the example
    // highest is 4, so 3 and 4 become 5 and 6 and last is 6; inserting two stops at the end
    // instead gives first 5, last 6 and no shift.
    const bool shifts = first <= highest;
    const int last = shifts ? highest + count : first + count - 1;
    // Besides enforcing the ticket limit, this keeps the column indexes used in the shift below
    // inside cols.
    if (last > kFareColumnCount)
        return fail(
            tr("整理券番号が %1 を越えるため、番号を振り直して挿入できません。").arg(kFareColumnCount));
    // The work is done on a copy, so a refusal further down leaves the model as it was.
    std::vector<FareRow> before = rows_, after = rows_;
    if (shifts) {
        // The columns the fares move into must be free.
        for (int j = highest + 1; j <= highest + count; ++j)
            for (const FareRow& r : rows_)
                if (r.Cols(j) != 0)
                    return fail(tr("データ列 %1 に運賃以外の値があるため、運賃の列をずらせません。"
                                   "何も変えていません。")
                                    .arg(j));
        for (FareRow& r : after) {
            if (r.TicketNo >= first) r.TicketNo = int16_t(r.TicketNo + count);
            // Goes from the highest column down so that a fare is copied before its place is
            // overwritten. Shifting columns 3 to 5 by one in ascending order would spread the fare
            // of column 3 over 4, 5 and 6.
            for (int j = highest; j >= first; --j)
                r.cols[size_t(j + count - 1)] = r.cols[size_t(j - 1)];
            for (int j = first; j < first + count; ++j)
                r.cols[size_t(j - 1)] = 0;
        }
    }
    std::vector<FareRow> inserted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        inserted[size_t(i)].TicketNo = int16_t(first + i);
    // The children are created with step as their parent, so they join it as one undo step. Order
    // matters: the renumbering covers the table at its old length, so it has to run before the
    // insertion and be undone after it. It keeps the row count, so row still points to the same
    // place for the second child.
    auto* step = new GroupCommand(tr("停留所の挿入（整理券番号の振り直し）"));
    if (shifts)
        new SpliceCommand(*this, 0, std::move(before), times_, std::move(after), times_, step->text(), step);
    new SpliceCommand(*this, row, {}, {}, std::move(inserted), {}, step->text(), step);
    push(step);
    return {};
}

bool RouteModel::removeStops(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > rowCount()) return false;
    // The command takes copies of the rows and their times so that undo can put them back. The
    // remaining stops keep their ticket numbers and fares; nothing is renumbered.
    push(new SpliceCommand(*this, row, {rows_.begin() + row, rows_.begin() + row + count},
                           timesOf(row, count), {}, {}, tr("停留所の削除")));
    return true;
}

Result<> RouteModel::duplicateStops(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > rowCount()) return Failure{};
    if (rowCount() + count > kFareRowCount) {
        return Failure{tooManyStopsMessage()};
    }
    // The copies go directly below the originals with the same ticket numbers, so each ticket is
    // still first taken at the original stop.
    push(new SpliceCommand(*this, row + count, {}, {}, {rows_.begin() + row, rows_.begin() + row + count},
                           timesOf(row, count), tr("停留所の複製")));
    return {};
}

bool RouteModel::moveStops(int row, int count, int delta)
{
    if (count <= 0 || (delta != -1 && delta != 1)) return false;
    // Moving a block by one place is the same as carrying its neighbour across it, so the affected
    // span is the block plus one row. Moving rows 3 and 4 up gives first 2 and span 3, and C D E
    // becomes D E C; moving rows 2 and 3 down turns C D E into E C D.
    const int first = delta < 0 ? row - 1 : row;
    const int span = count + 1;
    if (first < 0 || first + span > rowCount() || row < 0) return false;
    std::vector<FareRow> before(rows_.begin() + first, rows_.begin() + first + span);
    std::vector<FareRow> after = before;
    std::vector<StopTripTimes> beforeTimes = timesOf(first, span), afterTimes = beforeTimes;
    if (delta < 0) {
        std::rotate(after.begin(), after.begin() + 1, after.end());
        std::rotate(afterTimes.begin(), afterTimes.begin() + 1, afterTimes.end());
    } else {
        std::rotate(after.begin(), after.end() - 1, after.end());
        std::rotate(afterTimes.begin(), afterTimes.end() - 1, afterTimes.end());
    }
    push(new SpliceCommand(*this, first, std::move(before), std::move(beforeTimes), std::move(after),
                           std::move(afterTimes), delta < 0 ? tr("停留所を上へ") : tr("停留所を下へ")));
    return true;
}

} // namespace yorne::editor
