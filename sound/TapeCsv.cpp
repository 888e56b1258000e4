#include "sound/TapeCsv.h"

#include "companion/Cp932.h"

#include <optional>

namespace yorne {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// The fields of one line. A line end always ends a field, so an unclosed
// quote takes the rest of its line and no more.
QStringList splitFields(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QString field;
        qsizetype j = i;
        while (j < n && isBlank(line[j])) ++j;
        if (j < n && line[j] == QLatin1Char('"')) {
            // Blanks before the opening quote are layout, not text.
            i = j + 1;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the comma is kept as written.
            while (i < n && line[i] != QLatin1Char(',')) field += line[i++];
        } else {
            while (i < n && line[i] != QLatin1Char(',')) field += line[i++];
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
    while (i < end && isBlank(field[i])) ++i;
    while (end > i && isBlank(field[end - 1])) --end;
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

// Byte ranges of the lines. Code page 932 never uses CR or LF as the second
// byte of a character, so the lines can be cut before decoding.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.append(bytes.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) lines.append(bytes.mid(start));
    return lines;
}

} // namespace

TapeCsvParse parseTapeCsv(const QByteArray& bytes)
{
    TapeCsvParse result;
    const QList<QByteArray> lines = splitLines(bytes);
    result.lineCount = static_cast<int32_t>(lines.size());
    result.entries.reserve(lines.size());

    cp932::Decoder decoder;
    for (const QByteArray& raw : lines) {
        // Bytes without a character are kept as U+FFFD: the line still reads.
        const QStringList fields = splitFields(decoder.decode(raw));
        if (fields.size() != 3) return result;
        const std::optional<int16_t> link = parseInt16(fields[1]);
        const std::optional<int16_t> flag = parseInt16(fields[2]);
        if (!link || !flag) return result;
        result.entries.append(TapeEntry{fields[0], *link, *flag});
    }
    result.ok = result.lineCount > 0;
    return result;
}

} // namespace yorne
