// Feeds arbitrary bytes to the fare-file parser. The first two bytes choose the
// start section (little-endian), the rest is the file.

#include "core/Cp932.h"
#include "faredata/FareFile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const auto startSection = int16_t(uint16_t(data[0] | (data[1] << 8)));
    const QByteArray file(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    using Status = yorne::FareFileParse::Status;
    const yorne::FareFileParse parsed = yorne::parseFareFile(file, startSection);
    if (parsed.status == Status::Ok) {
        check(parsed.rowCount >= 1 && parsed.rowCount <= yorne::kFareRowCount);
        check(parsed.rowCount - 1 >= startSection);
        check(parsed.rows.size() == size_t(parsed.rowCount));
    } else {
        check(parsed.rows.empty());
    }

    // Every valid name reads as it would alone: no converter state leaks
    // from one name into the next.
    const yorne::FareFileParse all = yorne::readFareRecords(file);
    if (all.status == Status::Ok) {
        qsizetype pos = 2;
        for (const yorne::FareRow& row : all.rows) {
            const qsizetype length = uint8_t(file[pos]) | (uint8_t(file[pos + 1]) << 8);
            bool ok = false;
            const QString alone = yorne::cp932::decode(file.mid(pos + 2, length), &ok);
            if (ok) check(row.StopName == alone);
            pos += 2 + length + 2 + 2 * yorne::kFareColumnCount;
        }
    }

    // Whatever reads completely must survive a write and a second read.
    if (all.status == Status::Ok && all.firstBadNameRow == 0 && all.firstAlteredNameRow == 0) {
        const yorne::Result<QByteArray> written = yorne::serializeFareFile(all.rows);
        check(written.ok());
        const QByteArray& again = *written;
        // A file under two bytes reads as N = 0 and is written with its count.
        check(file.size() < 2 ? again.size() == 2 : file.startsWith(again));
        const yorne::FareFileParse reread = yorne::readFareRecords(again);
        check(reread.status == Status::Ok && reread.rows == all.rows);
    }
    return 0;
}
