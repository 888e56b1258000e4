#include "editor/RouteModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QUndoCommand>
#include <algorithm>
#include <limits>

namespace yorne::editor {

namespace {

QString tooManyStopsMessage()
{
    return QCoreApplication::translate("yorne::editor::RouteModel", "1 系統の停留所は %1 までです。")
        .arg(kFareRowCount);
}

qint64 variantBytes(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? 32 + 2 * qint64(v.toString().size()) : 0;
}

qint64 rowsBytes(const std::vector<FareRow>& rows, const std::vector<StopTripTimes>& times)
{
    qint64 n = qint64(rows.capacity() * sizeof(FareRow) + times.capacity() * sizeof(StopTripTimes));
    for (const FareRow& r : rows)
        n += 32 + 2 * qint64(r.StopName.size());
    return n;
}

QVariant timeValue(const std::optional<int>& t)
{
    return t ? QVariant(*t) : QVariant();
}

// What an emptied cell holds.
QVariant emptyValue(int column)
{
    if (column == kNameColumn) return QString();
    if (isTimeColumn(column)) return {};
    return 0;
}

} // namespace

// One step of the undo stack. Its memory can be estimated, and its data can
// move to a new command, so that the oldest steps can be dropped (a
// QUndoStack only drops them by count). While idle it changes nothing: the
// stack is being rebuilt over a table already in that state.
class RouteCommand : public QUndoCommand {
public:
    explicit RouteCommand(const QString& text, QUndoCommand* parent = nullptr) : QUndoCommand(text, parent) {}
    void redo() final
    {
        if (!idle) apply(false);
    }
    void undo() final
    {
        if (!idle) apply(true);
    }
    virtual qint64 bytes() const = 0;
    virtual RouteCommand* takeOver(QUndoCommand* parent) = 0;
    bool idle = false;

protected:
    virtual void apply(bool back) = 0;
};

// Steps done together (a paste that adds stops first).
class GroupCommand : public RouteCommand {
public:
    using RouteCommand::RouteCommand;
    qint64 bytes() const override
    {
        qint64 n = qint64(sizeof *this);
        for (int i = 0; i < childCount(); ++i)
            n += static_cast<const RouteCommand*>(child(i))->bytes();
        return n;
    }
    RouteCommand* takeOver(QUndoCommand* parent) override
    {
        auto* group = new GroupCommand(text(), parent);
        for (int i = 0; i < childCount(); ++i)
            static_cast<RouteCommand*>(const_cast<QUndoCommand*>(child(i)))->takeOver(group);
        return group;
    }

protected:
    void apply(bool back) override { back ? QUndoCommand::undo() : QUndoCommand::redo(); }
};

// Cells changed in place: each keeps its value before and after.
class CellsCommand : public RouteCommand {
public:
    struct Change {
        int row, column;
        QVariant before, after;
    };
    CellsCommand(RouteModel& model, std::vector<Change> changes, const QString& text,
                 QUndoCommand* parent = nullptr)
        : RouteCommand(text, parent), model_(model), changes_(std::move(changes))
    {
    }
    qint64 bytes() const override
    {
        qint64 n = qint64(sizeof *this + changes_.capacity() * sizeof(Change));
        for (const Change& c : changes_)
            n += variantBytes(c.before) + variantBytes(c.after);
        return n;
    }
    RouteCommand* takeOver(QUndoCommand* parent) override
    {
        return new CellsCommand(model_, std::move(changes_), text(), parent);
    }

protected:
    void apply(bool back) override
    {
        if (changes_.empty()) return;
        int top = changes_.front().row, bottom = top, left = changes_.front().column, right = left;
        bool ticketTouched = false, timeTouched = false;
        for (const Change& c : changes_) {
            model_.storeCell(c.row, c.column, back ? c.before : c.after);
            top = std::min(top, c.row);
            bottom = std::max(bottom, c.row);
            left = std::min(left, c.column);
            right = std::max(right, c.column);
            ticketTouched = ticketTouched || c.column == kTicketColumn;
            timeTouched = timeTouched || isTimeColumn(c.column);
        }
        emit model_.dataChanged(model_.index(top, left), model_.index(bottom, right));
        if (ticketTouched) model_.refreshFareColumns();
        // Whether a time runs back depends on the times above it.
        if (timeTouched)
            emit model_.dataChanged(model_.index(0, kArrivalColumn),
                                    model_.index(model_.rowCount() - 1, kDepartureColumn),
                                    {Qt::ForegroundRole});
    }

private:
    RouteModel& model_;
    std::vector<Change> changes_;
};

// Rows replaced by other rows (insert, delete, duplicate, move).
class SpliceCommand : public RouteCommand {
public:
    // Stops inserted without times get none.
    SpliceCommand(RouteModel& model, int row, std::vector<FareRow> removed,
                  std::vector<StopTripTimes> removedTimes, std::vector<FareRow> inserted,
                  std::vector<StopTripTimes> insertedTimes, const QString& text,
                  QUndoCommand* parent = nullptr)
        : RouteCommand(text, parent), model_(model), row_(row), removed_(std::move(removed)),
          inserted_(std::move(inserted)), removedTimes_(std::move(removedTimes)),
          insertedTimes_(std::move(insertedTimes))
    {
        removedTimes_.resize(removed_.size());
        insertedTimes_.resize(inserted_.size());
    }
    qint64 bytes() const override
    {
        return qint64(sizeof *this) + rowsBytes(removed_, removedTimes_) +
               rowsBytes(inserted_, insertedTimes_);
    }
    RouteCommand* takeOver(QUndoCommand* parent) override
    {
        return new SpliceCommand(model_, row_, std::move(removed_), std::move(removedTimes_),
                                 std::move(inserted_), std::move(insertedTimes_), text(), parent);
    }

protected:
    void apply(bool back) override
    {
        if (back)
            model_.splice(row_, int(inserted_.size()), removed_, removedTimes_);
        else
            model_.splice(row_, int(removed_.size()), inserted_, insertedTimes_);
    }

private:
    RouteModel& model_;
    int row_;
    std::vector<FareRow> removed_, inserted_;
    std::vector<StopTripTimes> removedTimes_, insertedTimes_;
};

// The whole route replaced.
class ResetCommand : public RouteCommand {
public:
    ResetCommand(RouteModel& model, std::vector<FareRow> before, std::vector<StopTripTimes> beforeTimes,
                 std::vector<FareRow> after, std::vector<StopTripTimes> afterTimes, const QString& text,
                 QUndoCommand* parent = nullptr)
        : RouteCommand(text, parent), model_(model), before_(std::move(before)), after_(std::move(after)),
          beforeTimes_(std::move(beforeTimes)), afterTimes_(std::move(afterTimes))
    {
    }
    qint64 bytes() const override
    {
        return qint64(sizeof *this) + rowsBytes(before_, beforeTimes_) + rowsBytes(after_, afterTimes_);
    }
    RouteCommand* takeOver(QUndoCommand* parent) override
    {
        return new ResetCommand(model_, std::move(before_), std::move(beforeTimes_), std::move(after_),
                                std::move(afterTimes_), text(), parent);
    }

protected:
    void apply(bool back) override
    {
        if (back)
            model_.setAllRows(before_, beforeTimes_);
        else
            model_.setAllRows(after_, afterTimes_);
    }

private:
    RouteModel& model_;
    std::vector<FareRow> before_, after_;
    std::vector<StopTripTimes> beforeTimes_, afterTimes_;
};

RouteModel::RouteModel(QObject* parent)
    : QAbstractTableModel(parent), boardingRow_(size_t(kFareColumnCount) + 1, -1)
{
}

int RouteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RouteModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTableColumnCount;
}

QVariant RouteModel::cellValue(int row, int column) const
{
    const FareRow& r = rows_[size_t(row)];
    if (column == kArrivalColumn) return timeValue(times_[size_t(row)].arrival);
    if (column == kDepartureColumn) return timeValue(times_[size_t(row)].departure);
    if (column == kNameColumn) return r.StopName;
    if (column == kTicketColumn) return int(r.TicketNo);
    return int(r.Cols(dataColumnOf(column)));
}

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
        [[fallthrough]];
    case Qt::EditRole:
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
    const CellCheck check = checkCell(index.column(), value.toString());
    if (!check.ok) {
        emit rejected(check.error);
        return false;
    }
    const QVariant before = cellValue(index.row(), index.column());
    if (before == check.value) return true;
    push(new CellsCommand(*this, {{index.row(), index.column(), before, check.value}}, tr("セルの編集")));
    return true;
}

void RouteModel::push(RouteCommand* command)
{
    undo_.push(command);
    trimUndo();
}

qint64 RouteModel::undoBytes() const
{
    qint64 n = 0;
    for (int i = 0; i < undo_.count(); ++i)
        n += static_cast<const RouteCommand*>(undo_.command(i))->bytes();
    return n;
}

void RouteModel::setUndoBudget(qint64 bytes)
{
    undoBudget_ = bytes;
    trimUndo();
}

void RouteModel::trimUndo()
{
    // Only right after a step is done: nothing waits to be redone then.
    const int count = undo_.count();
    if (count < 2 || undo_.index() != count) return;
    std::vector<qint64> sizes(size_t(count), 0);
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        total += sizes[size_t(i)] = static_cast<const RouteCommand*>(undo_.command(i))->bytes();
    int drop = 0;
    while (total > undoBudget_ && drop < count - 1) // the newest step always stays
        total -= sizes[size_t(drop++)];
    if (drop == 0) return;

    // The kept steps move to a new stack, rebuilt over the table as it is.
    const int clean = undo_.cleanIndex();
    std::vector<RouteCommand*> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(
            static_cast<RouteCommand*>(const_cast<QUndoCommand*>(undo_.command(i)))->takeOver(nullptr));
    undo_.clear();
    for (RouteCommand* c : kept) {
        c->idle = true;
        undo_.push(c);
    }
    if (clean >= drop) {
        undo_.setIndex(clean - drop);
        undo_.setClean();
        undo_.setIndex(count - drop);
    } else {
        undo_.resetClean(); // the saved state is no longer reachable
    }
    for (RouteCommand* c : kept)
        c->idle = false;
}

void RouteModel::resetRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times)
{
    setAllRows(std::move(rows), std::move(times));
    undo_.clear();
}

void RouteModel::replaceRows(std::vector<FareRow> rows, const QString& actionText,
                             std::vector<StopTripTimes> times)
{
    times.resize(rows.size());
    push(new ResetCommand(*this, rows_, times_, std::move(rows), std::move(times), actionText));
}

void RouteModel::setAllRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times)
{
    beginResetModel();
    rows_ = std::move(rows);
    times_ = std::move(times);
    times_.resize(rows_.size());
    endResetModel();
    refreshFareColumns();
}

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

void RouteModel::splice(int row, int removeCount, const std::vector<FareRow>& inserted,
                        const std::vector<StopTripTimes>& insertedTimes)
{
    const int insertCount = int(inserted.size());
    if (removeCount == insertCount) {
        std::copy(inserted.begin(), inserted.end(), rows_.begin() + row);
        std::copy(insertedTimes.begin(), insertedTimes.end(), times_.begin() + row);
        if (insertCount > 0)
            emit dataChanged(index(row, 0), index(row + insertCount - 1, kTableColumnCount - 1));
    } else {
        if (removeCount > 0) {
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
    refreshFareColumns();
}

int RouteModel::fareColumnCount() const
{
    return fareColumns_;
}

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
    if (tableColumn < kFirstDataColumn || j > fareColumns_ || row < 0 || row >= rowCount()) return false;
    const int from = boardingRow_[size_t(j)];
    return from >= 0 && from <= row;
}

bool RouteModel::insertStops(int row, int count, QString* error)
{
    row = std::clamp(row, 0, rowCount());
    if (count <= 0) return false;
    if (rowCount() + count > kFareRowCount) {
        if (error) *error = tooManyStopsMessage();
        return false;
    }
    push(new SpliceCommand(*this, row, {}, {}, std::vector<FareRow>(size_t(count)), {}, tr("停留所の挿入")));
    return true;
}

bool RouteModel::insertStopsRenumbered(int row, int count, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    row = std::clamp(row, 0, rowCount());
    if (count <= 0) return false;
    if (rowCount() + count > kFareRowCount) return fail(tooManyStopsMessage());
    int first = 1; // the first new ticket
    for (int r = 0; r < row; ++r)
        first = std::max(first, rows_[size_t(r)].TicketNo + 1);
    int highest = 0;
    for (const FareRow& r : rows_)
        highest = std::max(highest, int(r.TicketNo));
    const bool shifts = first <= highest;
    const int last = shifts ? highest + count : first + count - 1;
    if (last > kFareColumnCount)
        return fail(
            tr("整理券番号が %1 を越えるため、番号を振り直して挿入できません。").arg(kFareColumnCount));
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
            for (int j = highest; j >= first; --j)
                r.cols[size_t(j + count - 1)] = r.cols[size_t(j - 1)];
            for (int j = first; j < first + count; ++j)
                r.cols[size_t(j - 1)] = 0;
        }
    }
    std::vector<FareRow> inserted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        inserted[size_t(i)].TicketNo = int16_t(first + i);
    auto* step = new GroupCommand(tr("停留所の挿入（整理券番号の振り直し）"));
    if (shifts)
        new SpliceCommand(*this, 0, std::move(before), times_, std::move(after), times_, step->text(), step);
    new SpliceCommand(*this, row, {}, {}, std::move(inserted), {}, step->text(), step);
    push(step);
    return true;
}

bool RouteModel::removeStops(int row, int count)
{
    if (row < 0 || count <= 0 || row + count > rowCount()) return false;
    push(new SpliceCommand(*this, row, {rows_.begin() + row, rows_.begin() + row + count},
                           timesOf(row, count), {}, {}, tr("停留所の削除")));
    return true;
}

bool RouteModel::duplicateStops(int row, int count, QString* error)
{
    if (row < 0 || count <= 0 || row + count > rowCount()) return false;
    if (rowCount() + count > kFareRowCount) {
        if (error) *error = tooManyStopsMessage();
        return false;
    }
    push(new SpliceCommand(*this, row + count, {}, {}, {rows_.begin() + row, rows_.begin() + row + count},
                           timesOf(row, count), tr("停留所の複製")));
    return true;
}

bool RouteModel::moveStops(int row, int count, int delta)
{
    if (count <= 0 || (delta != -1 && delta != 1)) return false;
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

void RouteModel::clearCells(const CellBlock& block)
{
    std::vector<CellsCommand::Change> changes;
    for (int r = block.row; r < block.row + block.rowCount && r < rowCount(); ++r)
        for (int c = block.column; c < block.column + block.columnCount && c < kTableColumnCount; ++c) {
            const QVariant before = cellValue(r, c);
            const QVariant empty = emptyValue(c);
            if (before != empty) changes.push_back({r, c, before, empty});
        }
    if (!changes.empty()) push(new CellsCommand(*this, std::move(changes), tr("消去")));
}

QList<QStringList> RouteModel::cellTexts(const CellBlock& block) const
{
    QList<QStringList> out;
    for (int r = block.row; r < block.row + block.rowCount && r < rowCount(); ++r) {
        QStringList line;
        for (int c = block.column; c < block.column + block.columnCount && c < kTableColumnCount; ++c)
            line.append(data(index(r, c), Qt::DisplayRole).toString()); // a cell shown blank copies blank
        out.append(line);
    }
    return out;
}

bool RouteModel::pasteCells(int row, int column, const QList<QStringList>& texts, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (texts.isEmpty() || row < 0 || column < 0) return false;
    int width = 0;
    for (const QStringList& line : texts)
        width = std::max(width, int(line.size()));
    const int height = int(texts.size());
    // Fares end at data column 150: only whole rows, as the table copies them, reach on into the times.
    const bool wholeRows = column == 0 && width == kTableColumnCount;
    if (column + width > (column < kArrivalColumn && !wholeRows ? kArrivalColumn : kTableColumnCount))
        return fail(tr("貼り付ける範囲（%1 列）が表の右端（データ列 %2）を越えます。何も変えていません。")
                        .arg(width)
                        .arg(kFareColumnCount));
    if (row + height > kFareRowCount)
        return fail(tr("貼り付ける範囲（%1 行）が停留所の上限 %2 を越えます。何も変えていません。")
                        .arg(height)
                        .arg(kFareRowCount));
    std::vector<CellsCommand::Change> changes;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < int(texts[i].size()); ++j) {
            const int r = row + i, c = column + j;
            const CellCheck check = checkCell(c, texts[i][j]);
            if (!check.ok)
                return fail(tr("%1 行目 %2 のセル：%3 何も変えていません。")
                                .arg(r + 1)
                                .arg(headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), ' '))
                                .arg(check.error));
            const QVariant before = r < rowCount() ? cellValue(r, c) : emptyValue(c);
            if (before != check.value) changes.push_back({r, c, before, check.value});
        }
    const int added = std::max(0, row + height - rowCount());
    if (changes.empty() && added == 0) return true;
    auto* paste = new GroupCommand(tr("貼り付け"));
    if (added > 0)
        new SpliceCommand(*this, rowCount(), {}, {}, std::vector<FareRow>(size_t(added)), {},
                          tr("停留所の追加"), paste);
    if (!changes.empty()) new CellsCommand(*this, std::move(changes), tr("貼り付け"), paste);
    push(paste);
    return true;
}

int RouteModel::ruleFare(const FareRule& rule, int fromRow, int toRow)
{
    // Zones are fixed runs of stops from the first stop on.
    const int zone = std::max(1, rule.zoneStops);
    const qint64 units = rule.perZone ? toRow / zone - fromRow / zone : toRow - fromRow;
    const qint64 raw = qint64(rule.base) + qint64(rule.step) * units;
    // Half a ten rounds up, as fare tables do.
    qint64 rounded = raw >= 0 ? (raw + 5) / 10 * 10 : -((-raw + 4) / 10 * 10);
    rounded =
        std::clamp<qint64>(rounded, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    return int(rounded);
}

void RouteModel::fillFares(const FareRule& rule)
{
    std::vector<CellsCommand::Change> changes;
    for (int r = 0; r < rowCount(); ++r)
        for (int j = 1; j <= fareColumns_; ++j) {
            const int from = boardingRow_[size_t(j)];
            if (from < 0 || from > r) continue;
            const QVariant fare = ruleFare(rule, from, r);
            const QVariant before = cellValue(r, tableColumnOf(j));
            if (before != fare) changes.push_back({r, tableColumnOf(j), before, fare});
        }
    if (!changes.empty()) push(new CellsCommand(*this, std::move(changes), tr("運賃を規則で埋める")));
}

} // namespace yorne::editor
