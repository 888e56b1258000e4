#pragma once
// Fare data as editable CSV text, and the conversions between fare files
// (".hy3") and CSV used by the hy3conv tool.
//
// CSV form: UTF-8 (a leading byte-order mark is skipped), one stop a line:
//   stop name, ticket number, data column 1, ..., data column 150
// Trailing data columns may be left out and an empty number field reads as 0.
// A name holding a comma, a double quote or a line break is quoted, its
// quotes doubled. Written CSV is canonical: LF line ends, every line ends
// with LF, numbers in plain decimal, trailing zero data columns left out.

#include "core/Result.h"
#include "core/SafeSave.h"
#include "faredata/FareFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace yorne {

// The largest CSV a fare file can be written as: 301 stops, each name as
// long as a fare file allows (65535 bytes of code page 932) in quotes, where
// a one-byte code (a half-width kana) takes three bytes of UTF-8 and a quote
// two; every number as wide as "-32768"; CR LF line ends; a byte-order mark.
// Readers refuse a larger file whole rather than cut it.
inline constexpr qint64 kMaxFareCsvNameBytes = 2 + 3 * qint64(0xFFFF);
inline constexpr qint64 kMaxFareCsvBytes =
    3 + qint64(kFareRowCount) * (kMaxFareCsvNameBytes + qint64(kFareFieldCount - 1) * 7 + 2);

// The first fault of a CSV in full, for a reader that words it its own way.
struct FareCsvFault {
    enum class Fault {
        None,
        NotUtf8,
        UnclosedQuote,
        TextAfterQuote,
        TooFewFields,
        TooManyFields, // count: the data columns of the row
        TooManyRows,
        NameWithoutCode, // text: the name; character: the first without a code
        NameTooLong,
        NotANumber, // field, text
        OutOfRange, // field, text
    };
    int errorLine = 0; // 1-based line of the fault
    QString error;     // what is wrong, without the line number
    Fault fault = Fault::None;
    int field = 0; // 1-based field: 1 the stop name, 2 the ticket number, 3.. data columns 1..
    int count = 0;
    QString text;
    QString character;
};

// The stops of the CSV; on failure the message says what is wrong (without
// the line number), the number is the 1-based line, and fault, when given,
// receives the fault in full.
Result<std::vector<FareRow>> parseFareCsv(const QByteArray& utf8, FareCsvFault* fault = nullptr);
QByteArray writeFareCsv(const std::vector<FareRow>& rows);

// Both write through a temporary file beside the output and replace the
// output only when it is complete on disk: on failure no output file appears
// or changes. An input or output that is no regular file (a folder, a named
// pipe, a device) is refused, and so is a CSV without stops. The failure's
// message names the file (and line).
Result<> convertCsvToHy3(const QString& csvPath, const QString& hy3Path,
                         FileSystemCalls& calls = FileSystemCalls::system());
// warnings, when given, receives what the user should know even though the
// output was written; they are found before the output is written, so a
// failed write may follow them.
Result<> convertHy3ToCsv(const QString& hy3Path, const QString& csvPath, QStringList* warnings = nullptr,
                         FileSystemCalls& calls = FileSystemCalls::system());

} // namespace yorne
