#pragma once
// The route being edited as a table model: one row a stop (stop name,
// ticket number, data columns 1..150, the trip's arrival and departure).
// Every change goes through the undo stack, one user action one step.

#include "editor/CellRules.h"
#include "faredata/FareFile.h"
#include "gtfs/RouteTimes.h"

#include <QAbstractTableModel>
#include <QUndoStack>
#include <optional>
#include <vector>

namespace yorne::editor {

// How a fare triangle is filled: the fare from the stop where ticket j is
// taken to stop k is base + step for every stop between them, or for every
// zone boundary between them (zones: runs of zoneStops stops from the first
// stop on), rounded to 10 yen.
struct FareRule {
    int base = 0;
    int step = 0;
    bool perZone = false;
    int zoneStops = 1;
};

// A rectangle of table cells: rows first..first+rowCount-1, table columns
// likewise.
struct CellBlock {
    int row = 0;
    int column = 0;
    int rowCount = 0;
    int columnCount = 0;
};

// A stop's times in the trip, in seconds of the service day; none where
// not known.
struct StopTripTimes {
    std::optional<int> arrival, departure;
    bool operator==(const StopTripTimes&) const = default;
};

class RouteCommand;

class RouteModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RouteModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // One checked cell, one undo step; a text that does not pass the check
    // changes nothing and is reported by rejected().
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::vector<FareRow>& rows() const { return rows_; }
    // One entry a row, moved along with its stop.
    const std::vector<StopTripTimes>& times() const { return times_; }
    // Whether any stop has a time.
    bool hasTimes() const;
    // The times as the times file holds them, with the stops' names.
    RouteTimes routeTimes() const;
    // The first row (0-based) whose time is earlier than a time before it,
    // -1 when the times never run back; *column is the cell's column.
    int firstTimeRunningBack(int* column = nullptr) const;
    QUndoStack& undoStack() { return undo_; }
    const QUndoStack& undoStack() const { return undo_; }

    // Replaces the whole route without an undo step (a document just opened).
    // The times go with the rows by place; missing ones are empty.
    void resetRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times = {});
    // Replaces the whole route as one undo step (an import).
    void replaceRows(std::vector<FareRow> rows, const QString& actionText,
                     std::vector<StopTripTimes> times = {});

    // The highest ticket number of the route: data columns 1..that are its fares.
    int fareColumnCount() const;
    // Whether the cell holds a fare the route can charge: ticket j is taken
    // at or before stop row.
    bool inFareTriangle(int row, int tableColumn) const;

    // Each fails, saying why, when it would break a limit (301 stops), and
    // with no message when it would leave the table; nothing changes then.
    Result<> insertStops(int row, int count);
    // Inserts count stops at row that open new tickets: they take the
    // numbers after the highest ticket above them, every ticket from there
    // on moves up by count, and the fare columns of those tickets move right
    // with them (the new tickets' columns start empty). Refused when the
    // tickets would pass 150 or the columns moved into hold other data.
    Result<> insertStopsRenumbered(int row, int count);
    bool removeStops(int row, int count);
    Result<> duplicateStops(int row, int count);
    // Moves rows row..row+count-1 by one place up (delta -1) or down (+1).
    bool moveStops(int row, int count, int delta);
    // Empties the cells (names to "", numbers to 0).
    void clearCells(const CellBlock& block);
    // Writes the texts with the top-left at (row, column) as one undo step.
    // Rows past the last stop are added as long as the route stays within
    // 301 stops. A block that would reach past the last column or past 301
    // stops, or any text that fails its check, is refused whole (saying why;
    // a block that is empty or left of the table fails with no message).
    Result<> pasteCells(int row, int column, const QList<QStringList>& texts);
    // The cells as the table shows them.
    QList<QStringList> cellTexts(const CellBlock& block) const;
    // Fills every cell of the fare triangle by the rule, as one undo step.
    void fillFares(const FareRule& rule);

    // The undo steps keep within a memory budget: past it, the oldest steps
    // are dropped (the newest always stays).
    static constexpr qint64 kDefaultUndoBudget = qint64(64) << 20;
    void setUndoBudget(qint64 bytes);
    // The memory the undo steps hold, estimated.
    qint64 undoBytes() const;

    // The rule's fare from row fromRow to row toRow (0-based).
    static int ruleFare(const FareRule& rule, int fromRow, int toRow);

signals:
    void rejected(const QString& message);

private:
    friend class RouteCommand;
    friend class CellsCommand;
    friend class SpliceCommand;
    friend class ResetCommand;

    QVariant cellValue(int row, int column) const;
    QVariant timeData(int row, int column, int role) const;
    void storeCell(int row, int column, const QVariant& value);
    // Replaces rows [row, row + removeCount) by inserted, with the model's signals.
    void splice(int row, int removeCount, const std::vector<FareRow>& inserted,
                const std::vector<StopTripTimes>& insertedTimes);
    void setAllRows(std::vector<FareRow> rows, std::vector<StopTripTimes> times);
    // The times of rows [row, row + count).
    std::vector<StopTripTimes> timesOf(int row, int count) const;
    void refreshFareColumns();
    void push(RouteCommand* command);
    void trimUndo();

    std::vector<FareRow> rows_;
    std::vector<StopTripTimes> times_; // as many as rows_
    QUndoStack undo_;
    qint64 undoBudget_ = kDefaultUndoBudget;
    int fareColumns_ = 0;
    // The stop where each ticket is taken: the first row with that number, -1 for none.
    std::vector<int> boardingRow_;
};

} // namespace yorne::editor
