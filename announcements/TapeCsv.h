#pragma once
// The announcement file of a route: code page 932 text, one entry per line,
// three comma-separated fields (the text, Link, Flag). A text holding a
// comma is written in double quotes, a quote inside quotes doubled.

#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace yorne {

// One line of an announcement file.
struct TapeEntry {
    QString Text;     // spoken as it stands
    int16_t Link = 0; // 1: stepping onto the entry also steps the fare data
    int16_t Flag = 0; // 1, 2 or 3: the pre-announcement sound of the entry

    bool operator==(const TapeEntry&) const = default;
};

// What the board reads of an announcement file, line by line.
struct TapeCsvParse {
    // Lines of the file: every CR LF, LF or lone CR ends one, and a last line
    // without an end counts too. The empty file has none.
    int32_t lineCount = 0;
    // The entries read in order, up to the first line that failed: fewer
    // than lineCount when one did.
    QList<TapeEntry> entries;
};

// Reads a whole announcement file as the board does. A line fails when it
// does not hold exactly three fields, or when Link or Flag is not a decimal
// integer from -32768 to 32767 (blanks around it allowed, the empty field is
// not a number). The entries stop at the first failed line; the lines after
// it are only counted.
TapeCsvParse scanTapeCsv(const QByteArray& bytes);

// The entries of an announcement file whose every line gives one; else the
// failure names the first line that does not (in number; line 1 for the
// empty file).
Result<QList<TapeEntry>> parseTapeCsv(const QByteArray& bytes);

// Longest announcement file read. A route's file is a few kilobytes; a
// longer one is refused like any file that cannot be read.
inline constexpr qint64 kMaxTapeFileBytes = 4 * 1024 * 1024;

// Reads an announcement file of at most kMaxTapeFileBytes as scanTapeCsv
// does; a longer file fails whole.
Result<TapeCsvParse> scanTapeFile(const QByteArray& bytes);

// The whole content of the announcement file at path; it fails when that is
// not a regular file (links are followed: a FIFO, a device or a folder is
// refused without waiting on it), cannot be read, or is longer than
// kMaxTapeFileBytes.
Result<QByteArray> readTapeFile(const QString& path);

} // namespace yorne
