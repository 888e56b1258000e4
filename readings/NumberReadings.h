#pragma once
// Numbers read with what they count, for the reading rules: in digits
// (230円, 10時15分, 3番) and in kanji before the counters after which MeCab
// leaves a kanji numeral as written (一ヶ月). The character classes the
// rules share with them are here too.

#include "readings/ReadingRules.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace yorne::number_readings {

inline bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

inline bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

inline bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// The parts of a whole number of up to sixteen digits; empty when it is not one.
QStringList numberParts(QStringView digits);

// A number at pos (digits, thousands separators, a decimal part, a time
// "10:15") and what it counts: its length, the reading in *reading.
qsizetype readNumberAt(const QString& text, qsizetype pos, QString* reading, const WordBounds& bounds);

// The value of a kanji numeral: 一..九 as digits, 十 百 千 as units.
int kanjiDigit(QChar c);
int kanjiUnit(QChar c);

// A number in kanji up to 9999 ("一", "十", "三十六", "二百") before one of
// those counters: its length, the reading in *reading.
qsizetype readKanjiNumberAt(const QString& text, qsizetype pos, QString* reading, const WordBounds& bounds);

} // namespace yorne::number_readings
