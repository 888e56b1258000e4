#pragma once
// The undo steps of RouteModel, shared by its source files.

#include "editor/RouteModel.h"

#include <QUndoCommand>

namespace yorne::editor {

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
    qint64 bytes() const override;
    RouteCommand* takeOver(QUndoCommand* parent) override;

protected:
    void apply(bool back) override;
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
    qint64 bytes() const override;
    RouteCommand* takeOver(QUndoCommand* parent) override;

protected:
    void apply(bool back) override;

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
    qint64 bytes() const override;
    RouteCommand* takeOver(QUndoCommand* parent) override;

protected:
    void apply(bool back) override;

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
    qint64 bytes() const override;
    RouteCommand* takeOver(QUndoCommand* parent) override;

protected:
    void apply(bool back) override;

private:
    RouteModel& model_;
    std::vector<FareRow> before_, after_;
    std::vector<StopTripTimes> beforeTimes_, afterTimes_;
};

} // namespace yorne::editor
