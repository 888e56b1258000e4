#include "announcements/TapeCsv.h"
#include "core/ReadCapped.h"
#include "core/TextLines.h"

#include "core/Cp932.h"

#include <QFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The fields of one line, still in bytes. Commas, quotes and blanks are
// never the second byte of a code page 932 character, so the fields can be
// cut before decoding, and a damaged character cannot swallow a comma. A
// line end always ends a field: an unclosed quote takes the rest of its line.
QList<QByteArray> splitFields(const QByteArray& line)
{
    QList<QByteArray> fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QByteArray field;
        qsizetype j = i;
        while (j < n && isBlank(line[j]))
            ++j;
        if (j < n && line[j] == '"') {
            // Blanks around the quotes are layout, not text.
            i = j + 1;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything else between the closing quote and the comma is kept.
            QByteArray tail;
            while (i < n && line[i] != ',')
                tail += line[i++];
            while (!tail.isEmpty() && isBlank(tail.back()))
                tail.chop(1);
            field += tail;
        } else {
            while (i < n && line[i] != ',')
                field += line[i++];
        }
        fields.append(field);
        if (i >= n) break;
        ++i; // the comma; a comma at the end of the line opens one more (empty) field
    }
    return fields;
}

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

TapeCsvParse parseTapeCsv(const QByteArray& bytes)
{
    // One pass: the lines after a failed one are only counted, so that a
    // file of nothing but line ends costs no memory per line.
    TapeCsvParse result;
    bool failed = false;
    cp932::Decoder decoder;
    forEachLine(bytes, [&](QByteArrayView raw) {
        ++result.lineCount;
        if (failed) return;
        const QList<QByteArray> fields = splitFields(raw.toByteArray());
        std::optional<int16_t> link, flag;
        if (fields.size() == 3) {
            link = parseInt16(QString::fromLatin1(fields[1]));
            flag = parseInt16(QString::fromLatin1(fields[2]));
        }
        if (!link || !flag) {
            failed = true;
            return;
        }
        // Bytes without a character are kept as U+FFFD: the line still reads.
        result.entries.append(TapeEntry{decoder.decode(fields[0]), *link, *flag});
    });
    result.ok = result.lineCount > 0 && !failed;
    return result;
}

std::optional<TapeCsvParse> parseTapeFile(const QByteArray& bytes)
{
    if (bytes.size() > kMaxTapeFileBytes) return std::nullopt;
    return parseTapeCsv(bytes);
}

std::optional<QByteArray> readTapeFile(const QString& path)
{
    // Opened without waiting (a FIFO would hold the open until a writer
    // comes) and checked on the open file, so that what was examined is
    // what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxTapeFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // One byte past the limit tells a file that grew meanwhile.
    const QByteArray bytes = readAtMost(file, kMaxTapeFileBytes + 1);
    const bool failed = file.error() != QFileDevice::NoError || bytes.size() > kMaxTapeFileBytes;
    file.close();
    if (failed) return std::nullopt;
    return bytes;
}

} // namespace yorne
