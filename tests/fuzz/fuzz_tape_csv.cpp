// Feeds arbitrary bytes to the announcement-file reader and checks what it
// promises: a file over the size limit is refused, and for the others counts
// that agree and entries that survive being written out in quoted form and
// read back.

#include "announcements/TapeCsv.h"
#include "core/Cp932.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// Every text quoted, its quotes doubled; lines end in CR LF.
QByteArray writeQuoted(const QList<yorne::TapeEntry>& entries, bool* encodable)
{
    QString text;
    for (const yorne::TapeEntry& e : entries) {
        QString quoted = e.Text;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        text += QLatin1Char('"') + quoted + QLatin1String("\",") + QString::number(e.Link) +
                QLatin1Char(',') + QString::number(e.Flag) + QLatin1String("\r\n");
    }
    return yorne::cp932::encode(text, encodable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const yorne::Result<yorne::TapeCsvParse> read = yorne::scanTapeFile(file);
    check(read.ok() == (file.size() <= yorne::kMaxTapeFileBytes));
    if (!read) return 0;
    const yorne::TapeCsvParse& parsed = *read;

    check(parsed.lineCount >= 0);
    check(parsed.entries.size() <= parsed.lineCount);
    const yorne::Result<QList<yorne::TapeEntry>> whole = yorne::parseTapeCsv(file);
    check(whole.ok() == (parsed.lineCount > 0 && parsed.entries.size() == parsed.lineCount));
    check(whole ? *whole == parsed.entries : whole.number() == parsed.entries.size() + 1);
    check((parsed.lineCount == 0) == file.isEmpty());
    for (const yorne::TapeEntry& e : parsed.entries)
        check(!e.Text.contains(QLatin1Char('\n')) && !e.Text.contains(QLatin1Char('\r')));

    // Texts that have a code page 932 form read back unchanged once quoted.
    bool encodable = false;
    const QByteArray again = writeQuoted(parsed.entries, &encodable);
    if (encodable && !parsed.entries.isEmpty()) {
        const yorne::Result<QList<yorne::TapeEntry>> reread = yorne::parseTapeCsv(again);
        check(reread.ok());
        check(reread && *reread == parsed.entries);
    }
    return 0;
}
