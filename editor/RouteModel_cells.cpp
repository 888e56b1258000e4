// Cells edited by the block: clearing, copying, pasting and filling the fares by a rule.

#include "editor/RouteModel_commands.h"

#include <algorithm>
#include <limits>

namespace yorne::editor {

namespace {

// What an emptied cell holds.
QVariant emptyValue(int column)
{
    // The kinds differ in type too: an empty string for the name, an invalid QVariant for a time,
    // the int 0 for the rest. clearCells and pasteCells compare these with stored values to leave
    // out cells that would not change.
    if (column == kNameColumn) return QString();
    if (isTimeColumn(column)) return {};
    return 0;
}

} // namespace

// The block is cut off at the last row and column present. If nothing in it differs from its empty
// value, no step is pushed, so the undo stack gets no step without effect.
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

// Works in two passes: each text is checked and turned into a change first, and the commands are
// made only once all have passed. A refusal at the last cell therefore leaves the table and the
// undo stack as they were.
Result<> RouteModel::pasteCells(int row, int column, const QList<QStringList>& texts)
{
    auto fail = [](const QString& why) { return Failure{why}; };
    if (texts.isEmpty() || row < 0 || column < 0) return Failure{};
    int width = 0;
    for (const QStringList& line : texts)
        width = std::max(width, int(line.size()));
    const int height = int(texts.size());
    // Fares end at data column 150: only whole rows, as the table copies them, reach on into the times.
    const bool wholeRows = column == 0 && width == kTableColumnCount;
    // A paste that starts left of the arrival column has to end before it, unless it brings whole
    // rows. One that starts in the time columns may run to the end of the table.
    if (column + width > (column < kArrivalColumn && !wholeRows ? kArrivalColumn : kTableColumnCount))
        return fail(tr("貼り付ける範囲（%1 列）が表の右端（データ列 %2）を越えます。何も変えていません。")
                        .arg(width)
                        .arg(kFareColumnCount));
    if (row + height > kFareRowCount)
        return fail(tr("貼り付ける範囲（%1 行）が停留所の上限 %2 を越えます。何も変えていません。")
                        .arg(height)
                        .arg(kFareRowCount));
    // Lines may differ in length. A short line changes only the cells it has texts for; the others
    // in its row keep their values.
    std::vector<CellsCommand::Change> changes;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < int(texts[i].size()); ++j) {
            const int r = row + i, c = column + j;
            const Result<QVariant> check = checkCell(c, texts[i][j]);
            if (!check.ok())
                return fail(tr("%1 行目 %2 のセル：%3 何も変えていません。")
                                .arg(r + 1)
                                .arg(headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), ' '))
                                .arg(check.message()));
            // A row past the end does not exist yet, so its old value is taken to be the empty
            // one.
            const QVariant before = r < rowCount() ? cellValue(r, c) : emptyValue(c);
            if (before != check.value()) changes.push_back({r, c, before, check.value()});
        }
    // With 10 stops, a paste of 5 lines at row 8 ends at 13 and so adds 3. Lines of empty cells
    // past the end change no cell but still add their stops.
    const int added = std::max(0, row + height - rowCount());
    if (changes.empty() && added == 0) return {};
    // The group owns its children and redoes them in the order they are made, undoing them in
    // reverse. The rows must come first, so that they exist when the cells are stored.
    auto* paste = new GroupCommand(tr("貼り付け"));
    if (added > 0)
        new SpliceCommand(*this, rowCount(), {}, {}, std::vector<FareRow>(size_t(added)), {},
                          tr("停留所の追加"), paste);
    if (!changes.empty()) new CellsCommand(*this, std::move(changes), tr("貼り付け"), paste);
    push(paste);
    return {};
}

int RouteModel::ruleFare(const FareRule& rule, int fromRow, int toRow)
{
    // Zones are fixed runs of stops from the first stop on.
    const int zone = std::max(1, rule.zoneStops);
    // With zones of 3 stops, rows 2 to 6 give 6/3 - 2/3 = 2 units, and rows 0 to 2 give none.
    // Without zones, each stop travelled is a unit.
    const qint64 units = rule.perZone ? toRow / zone - fromRow / zone : toRow - fromRow;
    const qint64 raw = qint64(rule.base) + qint64(rule.step) * units;
    // Half a ten rounds up, as fare tables do.
    qint64 rounded = raw >= 0 ? (raw + 5) / 10 * 10 : -((-raw + 4) / 10 * 10);
    // The rounding above takes 175 to 180, 174 to 170 and -175 to -170. The limits of int16_t come
    // after it, so a raw 40000 ends as 32767, which is no multiple of ten.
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
            // A negative row means there is nothing to fill in this column, and rows above the
            // boarding row keep what they hold. The boarding row itself is filled, with no units,
            // so it gets the rounded base.
            if (from < 0 || from > r) continue;
            const QVariant fare = ruleFare(rule, from, r);
            const QVariant before = cellValue(r, tableColumnOf(j));
            if (before != fare) changes.push_back({r, tableColumnOf(j), before, fare});
        }
    if (!changes.empty()) push(new CellsCommand(*this, std::move(changes), tr("運賃を規則で埋める")));
}

} // namespace yorne::editor
