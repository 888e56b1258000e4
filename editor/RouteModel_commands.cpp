// The undo steps and the stack that holds them within a memory budget.

#include "editor/RouteModel_commands.h"

#include <algorithm>

namespace yorne::editor {

namespace {

// An estimate of what a value holds beyond the QVariant itself, whose own size the caller counts.
// A name of 5 characters gives 32 + 10 = 42; other kinds give 0.
qint64 variantBytes(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? 32 + 2 * qint64(v.toString().size()) : 0;
}

// Counts capacity, not size, because memory a vector has reserved is held as well.
qint64 rowsBytes(const std::vector<FareRow>& rows, const std::vector<StopTripTimes>& times)
{
    qint64 n = qint64(rows.capacity() * sizeof(FareRow) + times.capacity() * sizeof(StopTripTimes));
    for (const FareRow& r : rows)
        n += 32 + 2 * qint64(r.StopName.size());
    return n;
}

} // namespace

// The cast here and in takeOver needs each child of a group to be a RouteCommand.
qint64 GroupCommand::bytes() const
{
    qint64 n = qint64(sizeof *this);
    for (int i = 0; i < childCount(); ++i)
        n += static_cast<const RouteCommand*>(child(i))->bytes();
    return n;
}

// The children move in order to a new group, since that order is the order of redo. The old group
// keeps its emptied children and is fit only for deletion.
RouteCommand* GroupCommand::takeOver(QUndoCommand* parent)
{
    auto* group = new GroupCommand(text(), parent);
    for (int i = 0; i < childCount(); ++i)
        static_cast<RouteCommand*>(const_cast<QUndoCommand*>(child(i)))->takeOver(group);
    return group;
}

void GroupCommand::apply(bool back)
{
    // The qualified calls run QUndoCommand's own walk over the children. A plain undo() or redo()
    // would come back to this method without end. An idle group never gets here, so its children
    // need no idle flag of their own.
    back ? QUndoCommand::undo() : QUndoCommand::redo();
}

qint64 CellsCommand::bytes() const
{
    qint64 n = qint64(sizeof *this + changes_.capacity() * sizeof(Change));
    for (const Change& c : changes_)
        n += variantBytes(c.before) + variantBytes(c.after);
    return n;
}

// Moves the changes out, so this command is left empty and apply then has nothing to do.
RouteCommand* CellsCommand::takeOver(QUndoCommand* parent)
{
    return new CellsCommand(model_, std::move(changes_), text(), parent);
}

// The changes are stored first to last in both directions, so a cell may appear only once in the
// list; otherwise an undo would end on the later entry's old value.
void CellsCommand::apply(bool back)
{
    if (changes_.empty()) return;
    // One signal covers the rectangle around all changes: cells (2,3) and (5,1) report rows 2 to 5
    // and columns 1 to 3, with the untouched cells between them.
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
    // Runs after the loop, when all the new ticket numbers are in place.
    if (ticketTouched) model_.refreshFareColumns();
    // Whether a time runs back depends on the times above it.
    if (timeTouched)
        emit model_.dataChanged(model_.index(0, kArrivalColumn),
                                model_.index(model_.rowCount() - 1, kDepartureColumn), {Qt::ForegroundRole});
}

qint64 SpliceCommand::bytes() const
{
    return qint64(sizeof *this) + rowsBytes(removed_, removedTimes_) + rowsBytes(inserted_, insertedTimes_);
}

RouteCommand* SpliceCommand::takeOver(QUndoCommand* parent)
{
    return new SpliceCommand(model_, row_, std::move(removed_), std::move(removedTimes_),
                             std::move(inserted_), std::move(insertedTimes_), text(), parent);
}

// Each direction replaces as many rows as the other one put in. For 3 added stops, redo replaces 0
// rows by 3 and undo replaces 3 by 0. The lists are not moved from, as later undos and redos need
// them again.
void SpliceCommand::apply(bool back)
{
    if (back)
        model_.splice(row_, int(inserted_.size()), removed_, removedTimes_);
    else
        model_.splice(row_, int(removed_.size()), inserted_, insertedTimes_);
}

qint64 ResetCommand::bytes() const
{
    return qint64(sizeof *this) + rowsBytes(before_, beforeTimes_) + rowsBytes(after_, afterTimes_);
}

RouteCommand* ResetCommand::takeOver(QUndoCommand* parent)
{
    return new ResetCommand(model_, std::move(before_), std::move(beforeTimes_), std::move(after_),
                            std::move(afterTimes_), text(), parent);
}

void ResetCommand::apply(bool back)
{
    if (back)
        model_.setAllRows(before_, beforeTimes_);
    else
        model_.setAllRows(after_, afterTimes_);
}

// The stack takes the command and runs its redo at once, so this is where the table changes.
// Trimming may then move the command's data to a new object and delete the old one; the caller
// must not use the pointer afterwards.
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

// A smaller budget takes effect at once unless undone steps are waiting; then the trimming is left
// to a later call.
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
    // Drops from the oldest end. With a budget of 100 and steps of 60, 50 and 40, the total of 150
    // falls to 90 after one step, and the loop stops.
    int drop = 0;
    while (total > undoBudget_ && drop < count - 1) // the newest step always stays
        total -= sizes[size_t(drop++)];
    if (drop == 0) return;

    // The kept steps move to a new stack, rebuilt over the table as it is.
    const int clean = undo_.cleanIndex();
    // The data has to be taken over before clear(), which deletes the old commands.
    std::vector<RouteCommand*> kept;
    for (int i = drop; i < count; ++i)
        kept.push_back(
            static_cast<RouteCommand*>(const_cast<QUndoCommand*>(undo_.command(i)))->takeOver(nullptr));
    undo_.clear();
    for (RouteCommand* c : kept) {
        // push() calls redo, which would apply the step a second time if the command were not idle
        // yet.
        c->idle = true;
        undo_.push(c);
    }
    // The clean index counts the steps done before the saved state. With 5 steps, 2 dropped and
    // clean at 3, it is marked at 1 and the index goes back to 3. These moves call undo and redo,
    // so the commands must still be idle.
    if (clean >= drop) {
        undo_.setIndex(clean - drop);
        undo_.setClean();
        undo_.setIndex(count - drop);
    } else {
        undo_.resetClean(); // the saved state is no longer reachable
    }
    // From here on the steps change the table again.
    for (RouteCommand* c : kept)
        c->idle = false;
}

} // namespace yorne::editor
