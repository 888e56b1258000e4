#include "announcements/TapeCsv.h"
#include "core/CsvTokenizer.h"
#include "core/ReadCapped.h"

#include "core/Cp932.h"

#include <QCoreApplication>
#include <QFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The fields are cut in bytes, before decoding: commas, quotes and blanks
// are never the second byte of a code page 932 character, so a damaged
// character cannot swallow a comma. CR LF, LF and a lone CR end a line, and
// a line end always ends a field: an unclosed quote takes the rest of its
// line. Blanks around the quotes are layout, not text; anything else between
// the closing quote and the comma is kept.
constexpr CsvDialect kTapeDialect{
    .loneCrEndsLine = true, .quotedSpansLines = false, .blanksBeforeQuote = true, .keepTextAfterQuote = true};

std::optional<int16_t> parseInt16(const QString& field)
{
    qsizetype i = 0;
    qsizetype end = field.size();
    while (i < end && isBlank(field[i]))
        ++i;
    while (end > i && isBlank(field[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (field[i] == QLatin1Char('-') || field[i] == QLatin1Char('+'))) {
        negative = field[i] == QLatin1Char('-');
        ++i;
    }
    if (i == end) return std::nullopt;
    int32_t value = 0;
    for (; i < end; ++i) {
        const char16_t c = field[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > 32768) return std::nullopt; // stays small enough not to overflow
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

} // namespace

TapeCsvParse scanTapeCsv(const QByteArray& bytes)
{
    // One pass: the lines after a failed one are only counted, so that a
    // file of nothing but line ends costs no memory per line.
    TapeCsvParse result;
    bool failed = false;
    cp932::Decoder decoder;
    forEachCsvRecord(QByteArrayView(bytes), kTapeDialect, [&](const CsvRecord<QByteArray>& record) {
        ++result.lineCount;
        if (failed) return true;
        const QList<QByteArray>& fields = record.fields;
        std::optional<int16_t> link, flag;
        if (fields.size() == 3) {
            link = parseInt16(QString::fromLatin1(fields[1]));
            flag = parseInt16(QString::fromLatin1(fields[2]));
        }
        if (!link || !flag) {
            failed = true;
            return true;
        }
        // Bytes without a character are kept as U+FFFD: the line still reads.
        result.entries.append(TapeEntry{decoder.decode(fields[0]), *link, *flag});
        return true;
    });
    return result;
}

Result<QList<TapeEntry>> parseTapeCsv(const QByteArray& bytes)
{
    TapeCsvParse scan = scanTapeCsv(bytes);
    if (scan.lineCount == 0 || scan.entries.size() < scan.lineCount)
        return Failure{QCoreApplication::translate("yorne::TapeCsv", "文,Link,Flag の形ではありません。"),
                       static_cast<int>(scan.entries.size()) + 1};
    return std::move(scan.entries);
}

Result<TapeCsvParse> scanTapeFile(const QByteArray& bytes)
{
    if (bytes.size() > kMaxTapeFileBytes)
        return Failure{QCoreApplication::translate("yorne::TapeCsv", "放送データが 4 MiB を超えています。")};
    return scanTapeCsv(bytes);
}

Result<QByteArray> readTapeFile(const QString& path)
{
    const Failure unreadable{
        QCoreApplication::translate("yorne::TapeCsv",
                                    "放送データ「%1」を読めません（通常のファイルで 4 MiB まで）。")
            .arg(path)};
    // Opened without waiting (a FIFO would hold the open until a writer
    // comes) and checked on the open file, so that what was examined is
    // what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxTapeFileBytes) {
        ::close(fd);
        return unreadable;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable;
    }
    // One byte past the limit tells a file that grew meanwhile.
    const QByteArray bytes = readAtMost(file, kMaxTapeFileBytes + 1);
    const bool failed = file.error() != QFileDevice::NoError || bytes.size() > kMaxTapeFileBytes;
    file.close();
    if (failed) return unreadable;
    return bytes;
}

} // namespace yorne
