#pragma once
// The fare table of the route on display and its binary fare data file
// (".hy3"): a 16-bit row count N, then N records of
//   u16 L | L bytes of the stop name in code page 932 | i16 TicketNo | 150 x i16 Cols
// all little-endian, without padding.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QWidget;

namespace yorne {

class Prompter;

inline constexpr int kFareRowCount = 301;                    // rows 1..301 of the table
inline constexpr int kFareColumnCount = 150;                 // data columns 1..150 of a row
inline constexpr int kFareFieldCount = 2 + kFareColumnCount; // name, ticket number, columns

// One stop of a route.
struct FareRow {
    QString StopName;
    int16_t TicketNo = 0;
    // Data column k is cols[k - 1]; Cols(k) reads it with the designed 1-based numbering.
    std::array<int16_t, kFareColumnCount> cols{};

    // 0 for a column number outside 1..150.
    int16_t Cols(int k) const { return k >= 1 && k <= kFareColumnCount ? cols[size_t(k - 1)] : 0; }
    bool isEmpty() const;
    bool operator==(const FareRow&) const = default;
};

// The 301 rows of one route, numbered 1..301.
class FareTable {
public:
    // An empty row for a number outside 1..301, so a reader never walks off the table.
    const FareRow& Row(int r) const;
    FareRow* rowOrNull(int r) { return r >= 1 && r <= kFareRowCount ? &rows_[size_t(r - 1)] : nullptr; }
    void clear();

private:
    std::array<FareRow, kFareRowCount> rows_{};
};

// What the pure parser made of a fare data file.
struct FareFileParse {
    enum class Status {
        Ok,
        NoRows,         // N = 0, or fewer than two bytes
        SectionPastEnd, // N - 1 below the start section (a negative N included)
        TooManyRows,    // N > 301
        NegativeCount,  // N < 0 where no start section applies (readFareRecords)
        Truncated,      // the bytes end inside record failedRecord
    };
    Status status = Status::NoRows;
    int16_t rowCount = 0; // N as stored in the file
    int failedRecord = 0; // Truncated: the 1-based record that is incomplete
    // First 1-based row whose name bytes are not valid code page 932 (0: none).
    // Such a name is kept with U+FFFD in place of the bad bytes.
    int firstBadNameRow = 0;
    // First 1-based row whose name would be written back with other bytes
    // (code page 932 has a few characters with two codes; 0: none). Only
    // readFareRecords looks for these.
    int firstAlteredNameRow = 0;
    std::vector<FareRow> rows; // Ok: the N rows
};

// Parses a fare file for a route that is to start at startSection. No I/O, no UI.
FareFileParse parseFareFile(const QByteArray& bytes, int16_t startSection);
// Parses every record without the route-start checks (N = 0 is Ok with no rows).
FareFileParse readFareRecords(const QByteArray& bytes);
// The fare file of rows. Returns an empty array and sets error when a name has
// no code page 932 form, is longer than 65535 bytes, or there are more than 301 rows.
QByteArray serializeFareFile(const std::vector<FareRow>& rows, QString* error = nullptr);

// The path of a route's fare file: folder, a separator when the folder is not
// empty and does not already end with "/" or "\", the route number in plain
// decimal (the numeric value of the route text), ".hy3". The separator is "\"
// for a folder written with backslashes only, "/" otherwise. An empty folder
// leaves the bare file name, which is looked up in the working directory.
QString fareFilePath(const QString& folder, const QString& routeNumberText);
// The folder with that separator added (the empty folder stays empty).
QString folderWithSeparator(const QString& folder);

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

    // The texts of the refusals.
    static QString noRowsMessage();
    static QString sectionPastEndMessage();
    static QString tooManyRowsMessage(int16_t rowCount);

private:
    Prompter& prompter_;
    QString messageTitle_;
    FareTable table_;
};

} // namespace yorne
