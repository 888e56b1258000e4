#pragma once
// "The numeric value of a text": leading blanks skipped, an optional sign
// and the leading digits read, the rest ignored; the empty text is 0
// ("00012" -> 12, " 7a" -> 7, "abc" -> 0).

#include <QString>
#include <cstdint>

namespace yorne {

inline int64_t numericValue(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int64_t value = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        if (value < (int64_t(1) << 53)) value = value * 10 + (text[i].unicode() - '0');
        ++i;
    }
    return negative ? -value : value;
}

} // namespace yorne
