#pragma once
// The entries of a reading dictionary as the table of the voice dialog
// edits them: one row an entry, 表記 and 読み. Rows keep what the user typed,
// usable or not, so that nothing is lost while it is being put right; what
// is wrong with a row is told by problemAt().

#include "readings/ReadingDictionary.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

namespace yorne {

class ReadingTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SurfaceColumn = 0, ReadingColumn = 1 };

    explicit ReadingTableModel(QObject* parent = nullptr);

    // A table only to look at (the route's dictionary).
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Replaces every row; these are then the entries as saved.
    void setEntries(const QList<ReadingEntry>& entries);
    // The rows as they stand, blanks trimmed.
    const QList<ReadingEntry>& rows() const { return rows_; }
    // The entries to save: every row but wholly empty ones.
    QList<ReadingEntry> entriesToSave() const;
    // For each entry to save, the entry as last set or saved that its row
    // began as (its index there), -1 for a row added since.
    QList<int> originsToSave() const;
    // The usable entries (no problem), for hearing the table before it is saved.
    QList<ReadingEntry> usableEntries() const;
    // The entries to save differ from the ones last set or saved.
    bool isChanged() const { return entriesToSave() != saved_; }
    void markSaved();

    // Appends a row and returns its number (0-based).
    int addEntry(const ReadingEntry& entry = {});

    // What is wrong with row (0-based), in the program's words; empty when
    // it is usable or wholly empty (an empty row is left out when saving).
    QString problemAt(int row) const;
    // The same for row as it would be with entry in it (as it is being typed).
    QString problemWith(int row, const ReadingEntry& entry) const;
    // The first row with a problem, -1 when there is none.
    int firstProblemRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    // The rows of each surface, in order; made again after any change.
    const QHash<QString, QList<int>>& rowsBySurface() const;

    QList<ReadingEntry> rows_;
    QList<int> origins_; // of each row, as originsToSave() tells them
    QList<ReadingEntry> saved_;
    mutable QHash<QString, QList<int>> rowsBySurface_;
    mutable bool indexed_ = false;
    bool readOnly_ = false;
};

} // namespace yorne
