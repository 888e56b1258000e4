// Feeds arbitrary bytes to the reader of GTFS feed tables. What it reads must
// read the same again when every field is written back quoted, under a header
// of as many columns (a table keeps no field past its header's columns).

#include "gtfs/GtfsCsv.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kColumns = 8;

void check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    yorne::GtfsTable table;
    QString error;
    if (!table.parse(bytes, QStringLiteral("stops.txt"), &error)) {
        check(!error.isEmpty());
        return 0;
    }
    QByteArray again = "h";
    for (int c = 1; c < kColumns; ++c)
        again += ",h";
    again += '\n';
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        check(table.line(r) >= 2);
        check(r == 0 || table.line(r) > table.line(r - 1));
        for (int c = 0; c < kColumns; ++c) {
            QByteArray field = table.field(r, c).toByteArray();
            field.replace('"', "\"\"");
            again += (c ? ",\"" : "\"") + field + '"';
        }
        again += '\n';
    }
    yorne::GtfsTable reread;
    check(reread.parse(again, QStringLiteral("stops.txt"), &error));
    check(reread.rowCount() == table.rowCount());
    for (qsizetype r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            check(reread.field(r, c) == table.field(r, c));
    return 0;
}
