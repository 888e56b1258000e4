#pragma once
// One table file of a GTFS feed ("stops.txt", "stop_times.txt" …): CSV in
// UTF-8 with or without a byte-order mark, a header line naming the columns
// in any order, quoted fields that may hold commas, doubled quotes and line
// breaks, LF or CR LF line ends. Fields stay UTF-8 bytes until a reader asks
// for one as text, so that the large files cost little.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <cstdint>
#include <vector>

namespace yorne {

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

// Counts the fields of a table's header line as its bytes arrive, so that a
// reader can stop reading a header far past kGtfsMaxColumns fields: the
// bytes up to there give GtfsTable::parse the same refusal.
class GtfsHeaderScan {
public:
    // Scans the next bytes of the file; true once the header holds more than
    // kGtfsMaxColumns fields.
    bool add(const char* data, qsizetype size);

private:
    enum class State { FieldStart, Plain, Quoted, QuoteSeen, Done };
    State state_ = State::FieldStart;
    int fields_ = 1;
    bool content_ = false; // the line holds more than an empty field (a blank line is no header)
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

} // namespace yorne
