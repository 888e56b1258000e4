#include "gtfs/GtfsCsv.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yorne {

namespace {

// LF, CR LF, or a CR that ends the file; a lone CR elsewhere is text.
bool isLineEnd(const char* p, qsizetype i, qsizetype n)
{
    return p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] == '\n'));
}

// The first byte from `from` on that is not part of valid UTF-8, or -1. A
// sequence cut off by the end of the bytes is bad only when final; *good
// is then where the bytes known to be UTF-8 end.
qsizetype firstBadUtf8(const char* data, qsizetype from, qsizetype n, bool final, qsizetype* good)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = from;
    while (i < n) {
        // Plain ASCII eight bytes at a time: nearly all of a feed.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uint32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return i;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n) {
                if (final) return i;
                *good = i; // the rest of it has not come yet
                return -1;
            }
            if ((p[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += more + 1;
    }
    *good = n;
    return -1;
}

QString notUtf8Message(const QString& fileName, qint64 line)
{
    return QCoreApplication::translate("yorne::GtfsCsv",
                                       "GTFS-JPフィードの %1 の %2 行目が UTF-8 ではありません"
                                       "（GTFS-JP の文字コードは UTF-8 です）。")
        .arg(fileName)
        .arg(line);
}

// Whether one of eight bytes is a comma, a CR or an LF.
bool mayEndField(const char* p)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    uint64_t word;
    std::memcpy(&word, p, 8);
    auto hasByte = [&](uint64_t c) {
        const uint64_t x = word ^ (kOnes * c);
        return (x - kOnes) & ~x & kHighs;
    };
    return hasByte(',') | hasByte('\n') | hasByte('\r');
}

enum class Scan { Record, More, Fault };

// Scans one record (a line, or more where a quoted field holds line breaks)
// of p[*at, n): its first `keep` fields go to fields, the quoted ones
// copied into quoted with their quotes undone; *count tells all its fields.
// More: the bytes end before the record does and more may come (final
// false); nothing is then taken, and the caller drops what fields and quoted
// gained. At the end of the file (final) a record ends with its bytes.
Scan scanRecord(const char* p, qsizetype n, bool final, qsizetype* at, int* line, size_t keep,
                std::vector<gtfscsv::Field>* fields, QByteArray* quoted, size_t* count,
                const QString& fileName, QString* error)
{
    qsizetype i = *at;
    int ln = *line;
    const int recordLine = ln;
    *count = 0;
    for (;;) {
        const bool kept = ++*count <= keep;
        if (*count > size_t(kGtfsMaxColumns)) {
            if (error) *error = gtfsTooManyFieldsMessage(fileName, recordLine);
            return Scan::Fault;
        }
        gtfscsv::Field field;
        if (i < n && p[i] == '"') {
            field.quoted = true;
            field.offset = quoted->size();
            const int quoteLine = ln;
            ++i;
            bool closed = false;
            while (i < n) {
                // Copy the run up to the next quote at once.
                const char* q = static_cast<const char*>(std::memchr(p + i, '"', size_t(n - i)));
                const qsizetype end = q ? q - p : n;
                for (qsizetype k = i; k < end; ++k)
                    if (p[k] == '\n') ++ln;
                if (kept) quoted->append(p + i, end - i);
                i = end;
                if (i >= n) break;
                if (i + 1 >= n && !final) return Scan::More; // a closing quote, or the first of two
                if (i + 1 < n && p[i + 1] == '"') {
                    if (kept) quoted->append('"');
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            if (!closed) {
                if (!final) return Scan::More;
                if (error)
                    *error = QCoreApplication::translate(
                                 "yorne::GtfsCsv",
                                 "GTFS-JPフィードの %1 の %2 行目: 引用符（\"）で始まる欄が閉じていません。")
                                 .arg(fileName)
                                 .arg(quoteLine);
                return Scan::Fault;
            }
            // Blanks after the closing quote are forgiven; anything else is not.
            while (i < n && (p[i] == ' ' || p[i] == '\t'))
                ++i;
            if (!final && (i >= n || (p[i] == '\r' && i + 1 == n))) return Scan::More;
            if (i < n && p[i] != ',' && !isLineEnd(p, i, n)) {
                if (error)
                    *error = QCoreApplication::translate("yorne::GtfsCsv",
                                                         "GTFS-JPフィードの %1 の %2 行目: "
                                                         "引用符（\"）で閉じた欄の後に文字が続いています。")
                                 .arg(fileName)
                                 .arg(ln);
                return Scan::Fault;
            }
            field.size = quoted->size() - field.offset;
        } else {
            const qsizetype start = i;
            // Eight bytes at a time up to the first that may end the field.
            while (i + 8 <= n && !mayEndField(p + i))
                i += 8;
            while (i < n) {
                const char c = p[i];
                if (c == ',' || c == '\n' || (c == '\r' && (i + 1 == n || p[i + 1] == '\n'))) break;
                ++i;
            }
            // A CR last in the bytes ends the file's last line, or is text, or begins a CR LF.
            if (!final && (i >= n || (p[i] == '\r' && i + 1 == n))) return Scan::More;
            field.offset = start;
            field.size = i - start;
        }
        if (kept) fields->push_back(field);
        if (i >= n) break; // the end of the file
        if (p[i] == ',') {
            ++i;
            continue;
        }
        // LF, CR LF or a CR at the very end
        i += p[i] == '\r' && i + 1 < n ? 2 : 1;
        ++ln;
        break;
    }
    *at = i;
    *line = ln;
    return Scan::Record;
}

} // namespace

QString gtfsTooManyFieldsMessage(const QString& fileName, int line)
{
    return QCoreApplication::translate(
               "yorne::GtfsCsv", "GTFS-JPフィードの %1 の %2 行目は欄が多すぎます（1 行に %3 欄までです）。")
        .arg(fileName)
        .arg(line)
        .arg(kGtfsMaxColumns);
}

QString gtfsTableTooLargeMessage(const QString& fileName, int line, qint64 maxHeld)
{
    return QCoreApplication::translate("yorne::GtfsCsv",
                                       "GTFS-JPフィードの %1 は大きすぎます（%2 行目までで %3 MiB "
                                       "を超えます）。読み込めるのは %3 MiB までです。")
        .arg(fileName)
        .arg(line)
        .arg(maxHeld / (1024 * 1024));
}

bool GtfsHeaderScan::add(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size && state_ != State::Done; ++i) {
        const char c = data[i];
        switch (state_) {
        case State::FieldStart:
        case State::Plain:
        case State::QuoteSeen:
            if (c == '"' && state_ != State::Plain) {
                state_ = State::Quoted;
                content_ = true;
            } else if (c == ',') {
                content_ = true;
                state_ = State::FieldStart;
                if (++fields_ > kGtfsMaxColumns) return true;
            } else if (c == '\n') {
                // Blank lines before the header are skipped by the parser too.
                state_ = content_ ? State::Done : State::FieldStart;
            } else {
                state_ = State::Plain;
                content_ = true;
            }
            break;
        case State::Quoted:
            if (c == '"') state_ = State::QuoteSeen;
            break;
        case State::Done:
            break;
        }
    }
    return false;
}

bool GtfsTable::parse(const QByteArray& bytes, const QString& fileName, QString* error,
                      const std::atomic<bool>* cancel, qint64 maxHeld)
{
    fileName_ = fileName;
    source_.clear();
    quoted_.clear();
    fields_.clear();
    rowStart_.clear();
    lines_.clear();
    header_.clear();
    // Spans are 32-bit; the feed reader never hands over more than 512 MiB.
    if (bytes.size() >= qsizetype(kQuoted)) {
        if (error)
            *error = QCoreApplication::translate("yorne::GtfsCsv", "GTFS-JPフィードの %1 は大きすぎます。")
                         .arg(fileName);
        return false;
    }

    // GTFS text is UTF-8; a feed saved in another encoding is refused here
    // rather than turned into replacement characters.
    qsizetype good = 0;
    if (const qsizetype bad = firstBadUtf8(bytes.constData(), 0, bytes.size(), true, &good); bad >= 0) {
        if (error) *error = notUtf8Message(fileName, bytes.left(bad).count('\n') + 1);
        return false;
    }
    source_ = bytes; // shared, not copied: unquoted fields are read in place
    const char* p = source_.constData();
    const qsizetype n = source_.size();
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    bool haveHeader = false;
    size_t columns = 0; // the header's, once read
    auto tooMuch = [&](int atLine) {
        if (error) *error = gtfsTableTooLargeMessage(fileName, atLine, maxHeld);
        return false;
    };

    while (i < n) {
        const int recordLine = line;
        if (cancel && (rowStart_.size() & 0xFFF) == 0xFFF && cancel->load(std::memory_order_relaxed)) {
            if (error) error->clear();
            return false;
        }
        size_t count = 0; // the record's fields, kept or not
        record_.clear();
        if (scanRecord(p, n, true, &i, &line, haveHeader ? columns : size_t(kGtfsMaxColumns), &record_,
                       &quoted_, &count, fileName, error) != Scan::Record)
            return false;
        // A blank line holds one empty field: it is no record.
        if (count == 1 && record_.front().size == 0) continue;
        const size_t first = fields_.size();
        for (const gtfscsv::Field& f : record_)
            fields_.push_back(f.quoted ? Span{uint32_t(f.offset), uint32_t(f.size) | kQuoted}
                                       : Span{uint32_t(f.offset), uint32_t(f.size)});
        if (qint64(n) + quoted_.size() + qint64(8) * qint64(fields_.size() + rowStart_.size()) > maxHeld)
            return tooMuch(recordLine);
        if (!haveHeader) {
            haveHeader = true;
            for (size_t f = 0; f < fields_.size(); ++f)
                header_.push_back(view(fields_[f]).trimmed().toByteArray());
            columns = header_.size();
            // Sized once from the line ends left (an upper bound on the rows,
            // within what the table may hold): no growing and copying after.
            size_t rows = 1;
            for (const char* q = p + i;
                 (q = static_cast<const char*>(std::memchr(q, '\n', size_t(p + n - q)))); ++q)
                ++rows;
            const size_t room = size_t(std::max<qint64>(0, maxHeld - n) / 8);
            rowStart_.reserve(std::min(rows + 1, room));
            lines_.reserve(std::min(rows, room));
            fields_.reserve(std::min(fields_.size() + rows * columns, room));
            continue;
        }
        rowStart_.push_back(uint32_t(first));
        lines_.push_back(recordLine);
    }
    if (!haveHeader) {
        if (error)
            *error = QCoreApplication::translate("yorne::GtfsCsv",
                                                 "GTFS-JPフィードの %1 が空です（見出しの行がありません）。")
                         .arg(fileName);
        return false;
    }
    rowStart_.push_back(uint32_t(fields_.size()));
    return true;
}

int GtfsTable::column(QByteArrayView name) const
{
    for (size_t c = 0; c < header_.size(); ++c)
        if (QByteArrayView(header_[c]) == name) return int(c);
    return -1;
}

int GtfsTable::requireColumn(QByteArrayView name, QString* error) const
{
    const int c = column(name);
    if (c < 0 && error)
        *error =
            QCoreApplication::translate("yorne::GtfsCsv", "GTFS-JPフィードの %1 に %2 の列がありません。")
                .arg(fileName_, QString::fromLatin1(name.data(), name.size()));
    return c;
}

QByteArrayView GtfsTable::field(qsizetype row, int column) const
{
    if (column < 0 || row < 0 || row >= rowCount()) return {};
    const size_t index = rowStart_[size_t(row)] + size_t(column);
    if (index >= rowStart_[size_t(row) + 1]) return {};
    return view(fields_[index]);
}

QByteArrayView GtfsTable::view(const Span& s) const
{
    const QByteArray& from = (s.size & kQuoted) ? quoted_ : source_;
    return QByteArrayView(from.constData() + s.offset, qsizetype(s.size & ~kQuoted));
}

GtfsRecordReader::GtfsRecordReader(const QString& fileName, std::vector<QByteArray> columns)
    : fileName_(fileName), wanted_(std::move(columns)), columnAt_(wanted_.size(), -1)
{
}

char* GtfsRecordReader::room(qsizetype size)
{
    // What was scanned goes; a row begun stays at the front.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        checked_ -= start_;
        start_ = 0;
    }
    roomAt_ = buffer_.size();
    if (buffer_.capacity() < roomAt_ + size) buffer_.reserve(roomAt_ + size);
    buffer_.resize(roomAt_ + size);
    return buffer_.data() + roomAt_;
}

bool GtfsRecordReader::take(qsizetype size, QString* error)
{
    buffer_.truncate(roomAt_ + size); // room() may have made space for more than came
    return checkUtf8(false, error) && scan(false, error);
}

bool GtfsRecordReader::finish(QString* error)
{
    if (!checkUtf8(true, error) || !scan(true, error)) return false;
    if (!haveHeader_) {
        if (error)
            *error = QCoreApplication::translate("yorne::GtfsCsv",
                                                 "GTFS-JPフィードの %1 が空です（見出しの行がありません）。")
                         .arg(fileName_);
        return false;
    }
    return true;
}

bool GtfsRecordReader::checkUtf8(bool final, QString* error)
{
    qsizetype good = checked_;
    const qsizetype bad = firstBadUtf8(buffer_.constData(), checked_, buffer_.size(), final, &good);
    if (bad < 0) {
        checked_ = good;
        return true;
    }
    // line_ counts the line ends before start_; the rest are counted here.
    const qint64 before = std::count(buffer_.constData() + start_, buffer_.constData() + bad, '\n');
    if (error) *error = notUtf8Message(fileName_, qint64(line_) - 1 + before + 1);
    return false;
}

bool GtfsRecordReader::scan(bool final, QString* error)
{
    const char* p = buffer_.constData();
    const qsizetype n = checked_;
    final = final && n == buffer_.size();
    if (!begun_) {
        if (n < 3 && !final) return true;
        begun_ = true;
        if (QByteArrayView(p, n).startsWith("\xEF\xBB\xBF")) start_ = 3;
    }
    while (start_ < n) {
        qsizetype i = start_;
        int line = line_;
        size_t count = 0;
        fields_.clear();
        quoted_.resize(0); // keeps its room
        // At least one field is kept, to tell a blank line.
        const size_t keep = haveHeader_ ? std::max<size_t>(keep_, 1) : size_t(kGtfsMaxColumns);
        const Scan s = scanRecord(p, n, final, &i, &line, keep, &fields_, &quoted_, &count, fileName_, error);
        if (s == Scan::Fault) return false;
        if (s == Scan::More) return true;
        rowLine_ = line_;
        start_ = i;
        line_ = line;
        if (count == 1 && fields_.front().size == 0) continue; // a blank line
        if (!haveHeader_) {
            haveHeader_ = true;
            size_t last = 0;
            for (size_t c = 0; c < fields_.size(); ++c) {
                const gtfscsv::Field& f = fields_[c];
                const QByteArrayView name =
                    QByteArrayView(f.quoted ? quoted_.constData() : p, f.offset + f.size)
                        .sliced(f.offset)
                        .trimmed();
                for (size_t k = 0; k < wanted_.size(); ++k) {
                    if (columnAt_[k] < 0 && QByteArrayView(wanted_[k]) == name) {
                        columnAt_[k] = int(c);
                        last = std::max(last, c + 1);
                    }
                }
            }
            keep_ = last;
            if (onHeader && !onHeader(error)) return false;
            continue;
        }
        if (onRow && !onRow(error)) return false;
    }
    return true;
}

bool GtfsRecordReader::requireColumn(int k, QString* error) const
{
    if (hasColumn(k)) return true;
    if (error)
        *error =
            QCoreApplication::translate("yorne::GtfsCsv", "GTFS-JPフィードの %1 に %2 の列がありません。")
                .arg(fileName_, QString::fromLatin1(wanted_[size_t(k)]));
    return false;
}

} // namespace yorne
