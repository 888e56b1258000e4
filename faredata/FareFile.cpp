/*
 * Reads and writes the binary fare file in memory and holds the fare table's few non-trivial
 * methods. Both parsers read the count first, judge it by their own rules and only then let the
 * shared record reader loop over it. That order matters, because the record reader relies on a
 * count between 0 and 301. Writing checks each limit before narrowing a value to 16 bits.
 */
#include "faredata/FareFile.h"

#include "core/Cp932.h"
#include "core/SafeSave.h"

#include <QCoreApplication>
#include <algorithm>

namespace yorne {

namespace {

// The bytes of a record apart from its name: 2 + 2 + 300 = 304.
constexpr qsizetype kFixedRecordBytes = 2 + 2 + 2 * kFareColumnCount; // L, TicketNo, Cols
constexpr qsizetype kMaxNameBytes = 0xFFFF;

uint16_t readU16(const char* p)
{
    // The casts to uint8_t stop a signed char of 0x80 or more from spreading its sign over the
    // high byte. Bytes 2D 01 give 0x012D = 301.
    return uint16_t(uint8_t(p[0]) | (uint16_t(uint8_t(p[1])) << 8));
}

int16_t readI16(const char* p)
{
    return int16_t(readU16(p));
}

void appendI16(QByteArray& out, int16_t v)
{
    // Works on the unsigned bit pattern, low byte first, so -2 is written as FE FF.
    const auto u = uint16_t(v);
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
}

// The converter shows some undecodable bytes as U+001A and drops a lead byte
// left dangling at the end; make every such place a visible U+FFFD.
void markUndecodable(QString& name)
{
    name.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
    // Called only for names that failed to decode. If no mark is visible after the replacement,
    // one is added at the end so that the failure still shows.
    if (!name.contains(QChar(QChar::ReplacementCharacter))) name.append(QChar(QChar::ReplacementCharacter));
}

// Reads N records after the count; the checks on N are the caller's.
void readRecords(const QByteArray& bytes, FareFileParse& result, bool checkReencoding)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    // Skips the count. For a count of 0 the loop never runs, so data shorter than two bytes is not
    // touched.
    qsizetype pos = 2;
    std::vector<FareRow> rows;
    // A negative count would turn into a huge size here.
    rows.reserve(size_t(result.rowCount));
    cp932::Decoder decoder;
    for (int r = 1; r <= result.rowCount; ++r) {
        if (size - pos < 2) {
            result.status = FareFileParse::Status::Truncated;
            result.failedRecord = r;
            return;
        }
        const qsizetype nameBytes = readU16(data + pos);
        // pos still points at the length, so the 304 fixed bytes include it: a 6-byte name needs
        // 310 bytes from here. Passing this check covers every read in the rest of the record.
        if (size - pos < kFixedRecordBytes + nameBytes) {
            result.status = FareFileParse::Status::Truncated;
            result.failedRecord = r;
            return;
        }
        pos += 2;
        FareRow row;
        // Refers to the bytes without copying them, which holds because the input outlives the
        // loop.
        const QByteArray raw = QByteArray::fromRawData(data + pos, nameBytes);
        bool ok = true;
        row.StopName = decoder.decode(raw, &ok);
        if (!ok) {
            markUndecodable(row.StopName);
            if (result.firstBadNameRow == 0) result.firstBadNameRow = r;
        }
        // Encodes the name again and compares bytes; skipped once a row is found, and for names
        // that did not decode, as those are reported separately.
        if (checkReencoding && ok && result.firstAlteredNameRow == 0 && cp932::encode(row.StopName) != raw)
            result.firstAlteredNameRow = r;
        pos += nameBytes;
        row.TicketNo = readI16(data + pos);
        pos += 2;
        for (int k = 0; k < kFareColumnCount; ++k, pos += 2)
            row.cols[size_t(k)] = readI16(data + pos);
        rows.push_back(std::move(row));
    }
    // Rows are handed over only when all were read, so a truncated file yields none, though the
    // name flags may already be set.
    result.rows = std::move(rows);
    result.status = FareFileParse::Status::Ok;
}

FareFileParse readCount(const QByteArray& bytes)
{
    FareFileParse result;
    result.rowCount = bytes.size() < 2 ? int16_t(0) : readI16(bytes.constData());
    return result;
}

} // namespace

bool FareRow::isEmpty() const
{
    return StopName.isEmpty() && TicketNo == 0 &&
           std::all_of(cols.begin(), cols.end(), [](int16_t v) { return v == 0; });
}

const FareRow& FareTable::Row(int r) const
{
    // Static, so the returned reference stays valid after the call.
    static const FareRow kEmpty;
    return r >= 1 && r <= kFareRowCount ? rows_[size_t(r - 1)] : kEmpty;
}

void FareTable::clear()
{
    // Resets rows in place, so pointers from rowOrNull stay valid but see emptied rows.
    for (FareRow& row : rows_)
        row = FareRow();
}

FareFileParse parseFareFile(const QByteArray& bytes, int16_t startSection)
{
    FareFileParse result = readCount(bytes);
    const int n = result.rowCount;
    // The order decides which status wins: a count both too large and too small for the start
    // section gives SectionPastEnd. A start section of 4 needs at least 5 rows, since 5 - 1 is not
    // below 4.
    if (n == 0) {
        result.status = FareFileParse::Status::NoRows;
    } else if (n < 0 || n - 1 < int(startSection)) {
        result.status = FareFileParse::Status::SectionPastEnd;
    } else if (n > kFareRowCount) {
        result.status = FareFileParse::Status::TooManyRows;
    } else {
        readRecords(bytes, result, false);
    }
    return result;
}

FareFileParse readFareRecords(const QByteArray& bytes)
{
    FareFileParse result = readCount(bytes);
    if (result.rowCount < 0) {
        result.status = FareFileParse::Status::NegativeCount;
    } else if (result.rowCount > kFareRowCount) {
        result.status = FareFileParse::Status::TooManyRows;
    } else {
        readRecords(bytes, result, true);
    }
    return result;
}

Result<QByteArray> serializeFareFile(const std::vector<FareRow>& rows)
{
    auto fail = [](const QString& why) { return Failure{why}; };
    // Must come before the count is narrowed to 16 bits.
    if (rows.size() > size_t(kFareRowCount))
        return fail(QCoreApplication::translate("yorne::FareFile",
                                                "停留所が %1 あります。運賃データは %2 停留所までです")
                        .arg(rows.size())
                        .arg(kFareRowCount));
    QByteArray out;
    // The 16 bytes per name are only an estimate; longer names make the array grow.
    out.reserve(2 + qsizetype(rows.size()) * (kFixedRecordBytes + 16));
    appendI16(out, int16_t(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const FareRow& row = rows[i];
        bool ok = true;
        const QByteArray name = cp932::encode(row.StopName, &ok);
        if (!ok)
            return fail(QCoreApplication::translate(
                            "yorne::FareFile",
                            "%1 件目：停留所名「%2」にシフトJIS（コードページ 932）で表せない文字があります")
                            .arg(i + 1)
                            .arg(elideMiddle(row.StopName)));
        // Beyond this limit the length would wrap in its 16-bit field and misplace everything
        // after it.
        if (name.size() > kMaxNameBytes)
            return fail(
                QCoreApplication::translate(
                    "yorne::FareFile", "%1 件目：停留所名が %2 バイトあります。入るのは %3 バイトまでです")
                    .arg(i + 1)
                    .arg(name.size())
                    .arg(kMaxNameBytes));
        // A length above 32767 keeps its bits through the signed cast: 40000 is stored as 0x9C40
        // and readU16 returns 40000.
        appendI16(out, int16_t(uint16_t(name.size())));
        out.append(name);
        appendI16(out, row.TicketNo);
        for (int16_t v : row.cols)
            appendI16(out, v);
    }
    return out;
}

} // namespace yorne
