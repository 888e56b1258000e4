#pragma once
// The fare table of the route on display: where a route's fare data file
// lies, and loading it with the board's messages for a file it refuses. The
// file's format is read and written in faredata/FareFile.h.

#include "faredata/FareFile.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace yorne {

class Prompter;

// The path of a route's fare file: folder, a separator when the folder is not
// empty and does not already end with "/" or "\", the route number in plain
// decimal (the numeric value of the route text), ".hy3". The separator is "\"
// for a folder written with backslashes only, "/" otherwise. An empty folder
// leaves the bare file name, which is looked up in the working directory.
QString fareFilePath(const QString& folder, const QString& routeNumberText);
// The folder with that separator added (the empty folder stays empty).
QString folderWithSeparator(const QString& folder);
// The message for a route whose fare file is not at path: the designed
// text, then the folder that was searched and the file's name.
QString missingRouteMessage(const QString& path);

// The outcome of LoadFareFile.
struct FareLoadResult {
    enum class Status {
        Loaded,       // the table holds the route; rowCount is N
        Refused,      // the file was read but refused; its message has been shown
        FileNotFound, // nothing shown; errorNumber 53
        ReadError,    // nothing shown; errorNumber and description tell why
    };
    Status status = Status::ReadError;
    int16_t rowCount = 0;
    int errorNumber = 0;
    QString description; // Refused: the text shown; errors: the text for the caller to show
};

// Error numbers LoadFareFile returns or shows.
namespace fare_error {
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
} // namespace fare_error

// The fare-table module: owns the table of the route on display for the whole run.
class DataIo {
public:
    enum class FieldStatus { Stored, IndexOutOfRange, TypeMismatch };

    // Messages of refused loads go through prompter, titled messageTitle.
    explicit DataIo(Prompter& prompter, QString messageTitle = QString());

    const FareTable& table() const { return table_; }

    void ClearFareTable();
    // Field 1 is the stop name (text); 2 the ticket number and 3..152 the data
    // columns 1..150 (numbers). Any other row or field is IndexOutOfRange; text
    // for a number field or a number for the name is TypeMismatch.
    [[nodiscard]] FieldStatus StoreFareField(int row, int field, const QString& text)
    {
        FareRow* target = table_.rowOrNull(row);
        if (!target || field < 1 || field > kFareFieldCount) return FieldStatus::IndexOutOfRange;
        if (field != 1) return FieldStatus::TypeMismatch;
        target->StopName = text;
        return FieldStatus::Stored;
    }
    [[nodiscard]] FieldStatus StoreFareField(int row, int field, int16_t value)
    {
        FareRow* target = table_.rowOrNull(row);
        if (!target || field < 1 || field > kFareFieldCount) return FieldStatus::IndexOutOfRange;
        if (field == 1) return FieldStatus::TypeMismatch;
        if (field == 2)
            target->TicketNo = value;
        else
            target->cols[size_t(field - 3)] = value;
        return FieldStatus::Stored;
    }

    // Reads the route's fare file for a start at startSection (1..300). On a
    // refusal its message is shown (OK button, owner as parent) after the file
    // is closed; a missing or unreadable file is only returned. Anything but
    // Loaded leaves the table as it was.
    FareLoadResult LoadFareFile(const QString& path, int16_t startSection, QWidget* owner = nullptr);
    // The same for a route held in memory (the route editor's), checked and
    // refused exactly as its fare file would be.
    FareLoadResult LoadFareRows(const std::vector<FareRow>& rows, int16_t startSection,
                                QWidget* owner = nullptr);

    // The texts of the refusals.
    static QString noRowsMessage();
    static QString sectionPastEndMessage();
    static QString tooManyRowsMessage(int16_t rowCount);

private:
    FareLoadResult loadFareBytes(const QByteArray& bytes, int16_t startSection, QWidget* owner);

    Prompter& prompter_;
    QString messageTitle_;
    FareTable table_;
};

} // namespace yorne
