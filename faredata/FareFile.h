#pragma once
// The fare table of a route and its binary fare data file (".hy3"): a 16-bit
// row count N, then N records of
//   u16 L | L bytes of the stop name in code page 932 | i16 TicketNo | 150 x i16 Cols
// all little-endian, without padding.

#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace yorne {

inline constexpr int kFareRowCount = 301;                    // rows 1..301 of the table
inline constexpr int kFareColumnCount = 150;                 // data columns 1..150 of a row
inline constexpr int kFareFieldCount = 2 + kFareColumnCount; // name, ticket number, columns

// The largest file whose records can all be read: 301 records, each name as
// long as its 16-bit length allows. Bytes beyond record N are never used.
inline constexpr qint64 kMaxUsefulFareFileBytes =
    2 + qint64(kFareRowCount) * (2 + 0xFFFF + 2 + 2 * kFareColumnCount);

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
// The fare file of rows. Fails when a name has no code page 932 form, is
// longer than 65535 bytes, or there are more than 301 rows.
Result<QByteArray> serializeFareFile(const std::vector<FareRow>& rows);

} // namespace yorne
