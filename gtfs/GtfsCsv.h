#pragma once
// One table file of a GTFS feed ("stops.txt", "stop_times.txt" …): CSV in
// UTF-8 with or without a byte-order mark, a header line naming the columns
// in any order, quoted fields that may hold commas, doubled quotes and line
// breaks, LF or CR LF line ends. Fields stay UTF-8 bytes until a reader asks
// for one as text, so that the large files cost little.

#include "core/CsvTokenizer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace yorne {

namespace gtfscsv {
// LF or CR LF end a line, and a CR that ends the file; a lone CR elsewhere
// is text. Blanks after a closing quote are forgiven.
inline constexpr CsvDialect kDialect{.finalCrEndsLine = true, .blanksAfterQuote = true};
} // namespace gtfscsv

// What one table may hold, so that a hostile file is refused with a message
// rather than filling the memory: at most kGtfsMaxColumns fields a line (the
// header's and every row's; a row's fields past the header's columns are
// counted but not kept, nothing can ask for them), and at most
// kGtfsMaxTableBytes held in all: the file's bytes, the quoted fields' copies
// and the index of fields and rows (8 bytes a field, 8 a row).
inline constexpr int kGtfsMaxColumns = 1024;
inline constexpr qint64 kGtfsMaxTableBytes = qint64(1024) * 1024 * 1024;

// The message for a line of a table with more than kGtfsMaxColumns fields.
QString gtfsTooManyFieldsMessage(const QString& fileName, int line);
// The message for a table that would hold more than maxHeld bytes by the given line.
QString gtfsTableTooLargeMessage(const QString& fileName, int line, qint64 maxHeld);

// Counts the fields of a table's header line as its bytes arrive, so that a
// reader can stop reading a header far past kGtfsMaxColumns fields: the
// bytes up to there give GtfsTable::parse the same refusal.
class GtfsHeaderScan {
public:
    // Scans the next bytes of the file; true once the header holds more than
    // kGtfsMaxColumns fields.
    bool add(const char* data, qsizetype size);

private:
    CsvScanner<char> scanner_{gtfscsv::kDialect, kGtfsMaxColumns};
    QByteArray held_; // what the scanner has yet to look at
    bool done_ = false;
};

class GtfsTable {
public:
    // Parses the bytes of the file named fileName (used in messages). On a
    // malformed quote, an empty file or a file past the limits above (held
    // bytes: maxHeld) returns false with a message. Stops early, false with
    // an empty message, once cancel (when given) is set.
    bool parse(const QByteArray& bytes, const QString& fileName, QString* error,
               const std::atomic<bool>* cancel = nullptr, qint64 maxHeld = kGtfsMaxTableBytes);

    const QString& fileName() const { return fileName_; }
    // The column of a header name, -1 when the file has none.
    int column(QByteArrayView name) const;
    // The column of a header name; -1 with a message naming file and column
    // when the file lacks it.
    int requireColumn(QByteArrayView name, QString* error) const;

    qsizetype rowCount() const { return qsizetype(rowStart_.size()) - 1; }
    // The field of a data row (0-based, the header excluded); an empty field
    // for a column the row does not reach or a column of -1.
    QByteArrayView field(qsizetype row, int column) const;
    QString text(qsizetype row, int column) const { return QString::fromUtf8(field(row, column)); }
    // The 1-based line of the file on which a data row starts.
    int line(qsizetype row) const { return lines_[size_t(row)]; }

private:
    // A field: its bytes in the file, or (kQuoted set in size) in quoted_,
    // the fields that were quoted, with their quotes undone.
    struct Span {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    static constexpr uint32_t kQuoted = 0x80000000u;
    QByteArrayView view(const Span& span) const;

    QString fileName_;
    QByteArray source_; // the file's bytes, shared with the caller's
    QByteArray quoted_;
    std::vector<Span> fields_;       // the header's fields, then each row's
    std::vector<uint32_t> rowStart_; // index in fields_ of each data row's first field, and one past the end
    std::vector<int> lines_;
    std::vector<QByteArray> header_;
};

// A table read as its bytes arrive, keeping only the fields of the columns
// asked for: a large file (stop_times.txt) is never held whole. The same
// bytes give the same fields, lines and refusals as GtfsTable::parse, and
// the same refusal of text that is not UTF-8 (found in the bytes that came
// so far, so a fault of the table further on may be reported first).
class GtfsRecordReader {
public:
    // columns: the header names wanted, in the order field() takes them.
    GtfsRecordReader(const QString& fileName, std::vector<QByteArray> columns);

    // Called once the header is read, then for each data row; false stops
    // the reading (the handler set the error).
    std::function<bool(QString*error)> onHeader, onRow;

    // Room for size more bytes of the file, to be handed over with take().
    char* room(qsizetype size);
    // The next size bytes of the file were written into room(): the rows
    // they complete go to onRow.
    bool take(qsizetype size, QString* error);
    // The file ended: its last row, and the refusal of a file without a header.
    bool finish(QString* error);
    // Bytes held over for a row that has not ended yet.
    qsizetype pending() const { return buffer_.size() - scanner_.held(); }

    const QString& fileName() const { return fileName_; }
    // Whether the header names wanted column k.
    bool hasColumn(int k) const { return columnAt_[size_t(k)] >= 0; }
    // As GtfsTable::requireColumn, for wanted column k.
    bool requireColumn(int k, QString* error) const;
    // The field of wanted column k in the current row; empty for a column
    // the header does not name or the row does not reach.
    QByteArrayView field(int k) const
    {
        const int c = columnAt_[size_t(k)];
        const std::vector<CsvSpan>& fields = scanner_.fields();
        if (c < 0 || size_t(c) >= fields.size()) return {};
        const CsvSpan& f = fields[size_t(c)];
        return QByteArrayView((f.quoted ? scanner_.quoted().constData() : buffer_.constData()) + f.offset,
                              f.size);
    }
    QString text(int k) const { return QString::fromUtf8(field(k)); }
    // The 1-based line of the file on which the current row starts.
    int line() const { return scanner_.line(); }

private:
    bool scan(bool final, QString* error);
    bool checkUtf8(bool final, QString* error);

    QString fileName_;
    std::vector<QByteArray> wanted_;
    std::vector<int> columnAt_; // header column of each wanted column, -1: none
    size_t keep_ = 0;           // fields kept a row: up to the last wanted column
    QByteArray buffer_;         // from the first byte the scanner still needs
    qsizetype roomAt_ = 0;      // where the bytes room() made space for go
    qsizetype checked_ = 0;     // of buffer_, found to be UTF-8
    bool begun_ = false;        // a byte-order mark was looked for
    bool haveHeader_ = false;
    CsvScanner<char> scanner_{gtfscsv::kDialect, kGtfsMaxColumns};
};

} // namespace yorne
