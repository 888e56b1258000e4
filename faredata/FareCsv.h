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

#include "faredata/FareFile.h"
#include "faredata/SafeSave.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace yorne {

struct FareCsvParse {
    bool ok = false;
    std::vector<FareRow> rows;
    int errorLine = 0; // 1-based line of the first fault
    QString error;     // what is wrong, without the line number
};

FareCsvParse parseFareCsv(const QByteArray& utf8);
QByteArray writeFareCsv(const std::vector<FareRow>& rows);

struct FareConversion {
    bool ok = false;
    QString error;        // the fault, naming the file (and line), when not ok
    QStringList warnings; // things the user should know even though the output was written
};

// Both write through a temporary file beside the output and replace the
// output only when it is complete on disk: on failure no output file appears
// or changes. An input or output that is no regular file (a folder, a named
// pipe, a device) is refused, and so is a CSV without stops.
FareConversion convertHy3ToCsv(const QString& hy3Path, const QString& csvPath,
                               FileSystemCalls& calls = FileSystemCalls::system());
FareConversion convertCsvToHy3(const QString& csvPath, const QString& hy3Path,
                               FileSystemCalls& calls = FileSystemCalls::system());

} // namespace yorne
