#include "gtfs/GtfsCsv.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yorne {

namespace {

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

// The refusal of a record the scanner stopped at.
bool scanFault(const CsvScanner<char>& scanner, CsvStep step, const QString& fileName, QString* error)
{
    if (!error) return false;
    if (step == CsvStep::TooManyFields)
        *error = gtfsTooManyFieldsMessage(fileName, scanner.line());
    else if (scanner.fault() == CsvFault::UnclosedQuote)
        *error =
            QCoreApplication::translate(
                "yorne::GtfsCsv", "GTFS-JPフィードの %1 の %2 行目: 引用符（\"）で始まる欄が閉じていません。")
                .arg(fileName)
                .arg(scanner.faultLine());
    else
        *error =
            QCoreApplication::translate("yorne::GtfsCsv", "GTFS-JPフィードの %1 の %2 行目: "
                                                          "引用符（\"）で閉じた欄の後に文字が続いています。")
                .arg(fileName)
                .arg(scanner.faultLine());
    return false;
}

// Whether the scanner's record is a blank line: one empty field, no record.
bool isBlankLine(const CsvScanner<char>& scanner)
{
    return scanner.fieldCount() == 1 && scanner.fields().front().size == 0;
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
    if (done_) return false;
    held_.append(data, size);
    scanner_.setKeep(1); // enough to tell a blank line
    for (;;) {
        const CsvStep step = scanner_.next(held_.constData(), held_.size(), false);
        if (step == CsvStep::TooManyFields) {
            done_ = true;
            return true;
        }
        if (step == CsvStep::Record && isBlankLine(scanner_)) { // skipped by the parser too
            scanner_.quoted().resize(0);
            continue;
        }
        if (step != CsvStep::More) break; // the header ended, or a fault ends the file's reading
        // Only what the scanner has not looked at is kept: a header's fields are never read.
        const qsizetype seen = scanner_.position();
        held_.remove(0, seen);
        scanner_.rebase(seen);
        return false;
    }
    done_ = true;
    held_ = QByteArray();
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
    CsvScanner<char> scanner(gtfscsv::kDialect, kGtfsMaxColumns);
    scanner.skip(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
    // The quoted fields' copies stay where the scanner made them, for the whole table.
    QByteArray& quoted = scanner.quoted();
    bool haveHeader = false;
    size_t columns = 0; // the header's, once read
    auto tooMuch = [&](int atLine) {
        if (error) *error = gtfsTableTooLargeMessage(fileName, atLine, maxHeld);
        return false;
    };

    for (;;) {
        if (cancel && (rowStart_.size() & 0xFFF) == 0xFFF && cancel->load(std::memory_order_relaxed)) {
            if (error) error->clear();
            return false;
        }
        const CsvStep step = scanner.next(p, n, true);
        if (step == CsvStep::End) break;
        if (step != CsvStep::Record) return scanFault(scanner, step, fileName, error);
        if (isBlankLine(scanner)) continue;
        const int recordLine = scanner.line();
        const size_t first = fields_.size();
        for (const CsvSpan& f : scanner.fields())
            fields_.push_back(f.quoted ? Span{uint32_t(f.offset), uint32_t(f.size) | kQuoted}
                                       : Span{uint32_t(f.offset), uint32_t(f.size)});
        if (qint64(n) + quoted.size() + qint64(8) * qint64(fields_.size() + rowStart_.size()) > maxHeld)
            return tooMuch(recordLine);
        if (!haveHeader) {
            haveHeader = true;
            for (const CsvSpan& f : scanner.fields())
                header_.push_back(QByteArrayView((f.quoted ? quoted.constData() : p) + f.offset, f.size)
                                      .trimmed()
                                      .toByteArray());
            columns = header_.size();
            scanner.setKeep(columns); // a row's fields past the header's are counted, not kept
            // Sized once from the line ends left (an upper bound on the rows,
            // within what the table may hold): no growing and copying after.
            size_t rows = 1;
            for (const char* q = p + scanner.position();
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
    quoted_ = std::move(quoted);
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
    if (const qsizetype done = scanner_.held(); done > 0) {
        buffer_.remove(0, done);
        checked_ -= done;
        scanner_.rebase(done);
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
    // The scanner knows the line of the first byte it still needs; the rest are counted here.
    const qint64 before = std::count(buffer_.constData() + scanner_.held(), buffer_.constData() + bad, '\n');
    if (error) *error = notUtf8Message(fileName_, qint64(scanner_.heldLine()) + before);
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
        if (QByteArrayView(p, n).startsWith("\xEF\xBB\xBF")) scanner_.skip(3);
    }
    for (;;) {
        const CsvStep step = scanner_.next(p, n, final);
        if (step == CsvStep::More || step == CsvStep::End) return true;
        if (step != CsvStep::Record) return scanFault(scanner_, step, fileName_, error);
        bool ok = true;
        if (isBlankLine(scanner_)) {
            // no record
        } else if (!haveHeader_) {
            haveHeader_ = true;
            size_t last = 0;
            const std::vector<CsvSpan>& fields = scanner_.fields();
            for (size_t c = 0; c < fields.size(); ++c) {
                const CsvSpan& f = fields[c];
                const QByteArrayView name =
                    QByteArrayView((f.quoted ? scanner_.quoted().constData() : p) + f.offset, f.size)
                        .trimmed();
                for (size_t k = 0; k < wanted_.size(); ++k) {
                    if (columnAt_[k] < 0 && QByteArrayView(wanted_[k]) == name) {
                        columnAt_[k] = int(c);
                        last = std::max(last, c + 1);
                    }
                }
            }
            keep_ = last;
            scanner_.setKeep(std::max<size_t>(keep_, 1)); // at least one, to tell a blank line
            ok = !onHeader || onHeader(error);
        } else {
            ok = !onRow || onRow(error);
        }
        scanner_.quoted().resize(0); // keeps its room
        if (!ok) return false;
    }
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
