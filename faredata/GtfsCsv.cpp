/*
 * Turns the bytes of one CSV table into an index of 32-bit spans, so that lookups can read fields
 * without copying them. parse checks size and encoding, then walks the bytes record by record:
 * unquoted fields point into source_, quoted ones into quoted_, and the first record that is not
 * blank becomes the header. column turns a header name into the index that field takes, and both
 * rely on what a successful parse left behind. GtfsHeaderScan stands apart: it carries its state
 * from chunk to chunk and counts the header's fields.
 */
#include "faredata/GtfsCsv.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace yorne {

namespace {

// LF, CR LF, or a CR that ends the file; a lone CR elsewhere is text.
bool isLineEnd(const char* p, qsizetype i, qsizetype n)
{
    // i + 1 == n is tested first, so p[i + 1] is read only inside the buffer; i itself must be
    // below n.
    return p[i] == '\n' || (p[i] == '\r' && (i + 1 == n || p[i + 1] == '\n'));
}

// The offset of the first byte that is not part of valid UTF-8, or -1.
qsizetype firstBadUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the number of bytes to follow, the first bits of the code point and
        // the least value that needs this length. For E3 81 82: more is 2 and code goes from 3 to
        // 0xC1 to 0x3042.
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
            // A continuation byte without a lead byte, or a byte from 0xF8 up, starts no sequence.
            return i;
        }
        for (int k = 1; k <= more; ++k) {
            // i still points at the lead byte, so a sequence that is broken or cut off by the end
            // is reported at its start.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return i;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode's end are refused: C0 80 decodes to
        // 0, below its least of 0x80.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += more + 1;
    }
    return -1;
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

// State, count and content_ outlive the call, so a chunk may end anywhere, even between two
// doubled quotes. fields_ starts at 1 and grows with each comma outside quotes, so the 1024th
// comma makes 1025 fields and returns true. After Done, further bytes are ignored.
bool GtfsHeaderScan::add(const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size && state_ != State::Done; ++i) {
        const char c = data[i];
        switch (state_) {
        case State::FieldStart:
        case State::Plain:
        case State::QuoteSeen:
            // A quote opens a quoted field only at the field's start; within plain text it is
            // text. Straight after a quote that seemed to close the field it is the second of a
            // doubled pair, and the scan goes back inside the quotes.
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
            // Commas and line breaks in here belong to the field. Only the byte after this quote
            // tells whether it closed the field or was doubled.
            if (c == '"') state_ = State::QuoteSeen;
            break;
        case State::Done:
            break;
        }
    }
    return false;
}

// The table is emptied first, so one object can be parsed into again. After a false return it may
// be partly filled and lacks the end entry of rowStart_ that rowCount and field count on.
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
    if (const qsizetype bad = firstBadUtf8(bytes); bad >= 0) {
        if (error)
            *error = QCoreApplication::translate("yorne::GtfsCsv",
                                                 "GTFS-JPフィードの %1 の %2 行目が UTF-8 ではありません"
                                                 "（GTFS-JP の文字コードは UTF-8 です）。")
                         .arg(fileName)
                         .arg(bytes.left(bad).count('\n') + 1);
        return false;
    }
    source_ = bytes; // shared, not copied: unquoted fields are read in place
    const char* p = source_.constData();
    const qsizetype n = source_.size();
    // A byte-order mark left in place would become part of the first column's name, and column
    // would not find it.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    bool haveHeader = false;
    size_t columns = 0; // the header's, once read
    auto tooMuch = [&](int atLine) {
        if (error)
            *error = QCoreApplication::translate("yorne::GtfsCsv",
                                                 "GTFS-JPフィードの %1 は大きすぎます（%2 行目までで %3 MiB "
                                                 "を超えます）。読み込めるのは %3 MiB までです。")
                         .arg(fileName)
                         .arg(atLine)
                         .arg(maxHeld / (1024 * 1024));
        return false;
    };

    while (i < n) {
        const int recordLine = line;
        const size_t first = fields_.size();
        size_t count = 0; // the record's fields, kept or not
        // The header may be as wide as the limit; a row keeps no more fields than the header has.
        // Under 3 columns a row of 5 fields stores 3, and the other 2 are read just to reach the
        // row's end.
        const size_t kept = haveHeader ? columns : size_t(kGtfsMaxColumns);
        bool endOfRecord = false;
        // Looked at only when the low 12 bits of the row count are all ones, that is after 4095
        // rows, 8191 rows and so on.
        if (cancel && (rowStart_.size() & 0xFFF) == 0xFFF && cancel->load(std::memory_order_relaxed)) {
            if (error) error->clear();
            return false;
        }
        // Each pass takes one field and the separator after it. The end of the bytes is not tested
        // here, so a comma as the last byte still gives the empty field behind it: "a,b," has
        // three.
        while (!endOfRecord) {
            bool keep = true;
            if (++count > kept) { // kept is at most kGtfsMaxColumns
                keep = false;
                if (count > size_t(kGtfsMaxColumns)) {
                    if (error) *error = gtfsTooManyFieldsMessage(fileName, recordLine);
                    return false;
                }
            }
            Span span;
            if (i < n && p[i] == '"') {
                const qsizetype start = quoted_.size();
                // line moves on with breaks inside the quotes; this keeps the place where the
                // field opened for the message.
                const int quoteLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    // Copy the run up to the next quote at once.
                    const char* q = static_cast<const char*>(std::memchr(p + i, '"', size_t(n - i)));
                    const qsizetype end = q ? q - p : n;
                    for (qsizetype k = i; k < end; ++k)
                        if (p[k] == '\n') ++line;
                    if (keep) quoted_.append(p + i, end - i);
                    i = end;
                    if (i >= n) break;
                    // A doubled quote stands for one, and the copying goes on behind it.
                    if (i + 1 < n && p[i + 1] == '"') {
                        if (keep) quoted_.append('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (!closed) {
                    if (error)
                        *error =
                            QCoreApplication::translate(
                                "yorne::GtfsCsv",
                                "GTFS-JPフィードの %1 の %2 行目: 引用符（\"）で始まる欄が閉じていません。")
                                .arg(fileName)
                                .arg(quoteLine);
                    return false;
                }
                // Blanks after the closing quote are forgiven; anything else is not.
                while (i < n && (p[i] == ' ' || p[i] == '\t'))
                    ++i;
                if (i < n && p[i] != ',' && !isLineEnd(p, i, n)) {
                    if (error)
                        *error = QCoreApplication::translate(
                                     "yorne::GtfsCsv", "GTFS-JPフィードの %1 の %2 行目: "
                                                       "引用符（\"）で閉じた欄の後に文字が続いています。")
                                     .arg(fileName)
                                     .arg(line);
                    return false;
                }
                // An offset rather than a pointer, because quoted_ may move in memory as later
                // fields are appended.
                span = Span{uint32_t(start), uint32_t(quoted_.size() - start) | kQuoted};
            } else {
                const qsizetype start = i;
                // Quotes are plain text here, so a blank before an opening quote makes the whole
                // field an unquoted one.
                while (i < n && p[i] != ',' && !isLineEnd(p, i, n))
                    ++i;
                span = Span{uint32_t(start), uint32_t(i - start)};
            }
            if (keep) fields_.push_back(span);
            if (i >= n) {
                endOfRecord = true;
            } else if (p[i] == ',') {
                ++i;
            } else { // LF, CR LF or a CR at the very end
                i += p[i] == '\r' && i + 1 < n ? 2 : 1;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank line holds one empty field: it is no record.
        if (count == 1 && view(fields_[first]).isEmpty()) {
            // Taking the span back keeps the rows contiguous in fields_. A line holding just a
            // pair of quotes counts as blank too.
            fields_.pop_back();
            continue;
        }
        // Tested after each record, since the copies and the index grow with the contents. A row
        // of two unquoted fields adds 24 bytes: 16 for its spans and 8 for the row.
        if (qint64(n) + quoted_.size() + qint64(8) * qint64(fields_.size() + rowStart_.size()) > maxHeld)
            return tooMuch(recordLine);
        if (!haveHeader) {
            haveHeader = true;
            // Names are trimmed, the rows' fields are not. The header's spans stay at the front of
            // fields_, so with 3 columns the first data row starts at index 3.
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
            // One entry more than lines_, for the end entry added after the last row.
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
    // Row r runs from rowStart_[r] up to rowStart_[r + 1], so the last row needs this entry. With
    // a header alone it is the only one, and rowCount gives 0.
    rowStart_.push_back(uint32_t(fields_.size()));
    return true;
}

// Names are compared byte for byte, case included; of two columns with the same name the first is
// found.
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

// The second test keeps a short row from running on into the next: if a row of 2 fields starts at
// index 10, column 2 would give 12, the next row's first field. The view points into this table,
// so it must not be used after another parse or the table's end.
QByteArrayView GtfsTable::field(qsizetype row, int column) const
{
    if (column < 0 || row < 0 || row >= rowCount()) return {};
    const size_t index = rowStart_[size_t(row)] + size_t(column);
    if (index >= rowStart_[size_t(row) + 1]) return {};
    return view(fields_[index]);
}

// The flag picks the buffer and is masked off the length: a size of 0x80000005 means 5 bytes in
// quoted_.
QByteArrayView GtfsTable::view(const Span& s) const
{
    const QByteArray& from = (s.size & kQuoted) ? quoted_ : source_;
    return QByteArrayView(from.constData() + s.offset, qsizetype(s.size & ~kQuoted));
}

} // namespace yorne
