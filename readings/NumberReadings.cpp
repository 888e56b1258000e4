#include "readings/NumberReadings.h"

#include <array>

namespace yorne::number_readings {

// --- numbers ---------------------------------------------------------------

const std::array<const char16_t*, 10> kDigit = {u"ゼロ", u"イチ", u"ニ",   u"サン", u"ヨン",
                                                u"ゴ",   u"ロク", u"ナナ", u"ハチ", u"キュウ"};

// The reading of 1..9999 as its parts ("ニ", "ヒャク", "サン", "ジュウ").
void groupParts(int n, QStringList& parts)
{
    const int thousands = n / 1000, hundreds = n / 100 % 10, tens = n / 10 % 10, ones = n % 10;
    if (thousands == 3)
        parts << QStringLiteral("サン") << QStringLiteral("ゼン");
    else if (thousands == 8)
        parts << QStringLiteral("ハッ") << QStringLiteral("セン");
    else if (thousands > 0) {
        if (thousands > 1) parts << QString::fromUtf16(kDigit[size_t(thousands)]);
        parts << QStringLiteral("セン");
    }
    if (hundreds == 3)
        parts << QStringLiteral("サン") << QStringLiteral("ビャク");
    else if (hundreds == 6)
        parts << QStringLiteral("ロッ") << QStringLiteral("ピャク");
    else if (hundreds == 8)
        parts << QStringLiteral("ハッ") << QStringLiteral("ピャク");
    else if (hundreds > 0) {
        if (hundreds > 1) parts << QString::fromUtf16(kDigit[size_t(hundreds)]);
        parts << QStringLiteral("ヒャク");
    }
    if (tens > 0) {
        if (tens > 1) parts << QString::fromUtf16(kDigit[size_t(tens)]);
        parts << QStringLiteral("ジュウ");
    }
    if (ones > 0) parts << QString::fromUtf16(kDigit[size_t(ones)]);
}

// The parts of a whole number of up to sixteen digits; empty when it is not one.
QStringList numberParts(QStringView digits)
{
    QStringList parts;
    if (digits.isEmpty() || digits.size() > 16) return parts;
    for (QChar c : digits)
        if (!isDigit(c)) return parts;
    const qulonglong value = digits.toULongLong();
    if (value == 0) return {QStringLiteral("ゼロ")};
    static const std::array<const char16_t*, 4> kUnit = {u"", u"マン", u"オク", u"チョウ"};
    for (int unit = 3; unit >= 0; --unit) {
        qulonglong scale = 1;
        for (int i = 0; i < unit; ++i)
            scale *= 10000;
        const int group = int(value / scale % 10000);
        if (group == 0) continue;
        if (unit > 0 && group == 1)
            parts << QStringLiteral("イチ");
        else
            groupParts(group, parts);
        if (unit > 0) parts << QString::fromUtf16(kUnit[size_t(unit)]);
    }
    return parts;
}

// What follows a number and how it changes the number's end and itself.
struct Counter {
    const char16_t* surface;
    const char16_t* plain;
    const char16_t* afterTsu = nullptr; // after a number ending in ッ; null: plain
    const char16_t* afterN = nullptr;   // after a number ending in ン; null: plain
    unsigned geminate = 0;              // which ends become ッ: kIchi, kRoku, kHachi, kJuu, kHyaku
    const char16_t* endChanges = u""; // "ヨン=ヨ;ナナ=シチ": the number's last part as it is said here
    bool afterNOnlyThree = false;     // afterN after サン alone: "3本" サンボン, "4本" ヨンホン
};

constexpr unsigned kIchi = 1, kRoku = 2, kHachi = 4, kJuu = 8, kHyaku = 16;
constexpr unsigned kAllEnds = kIchi | kRoku | kHachi | kJuu | kHyaku;

// Longest written forms first where one begins another.
const Counter kCounters[] = {
    {u"時間", u"ジカン", nullptr, nullptr, 0, u"ヨン=ヨ;キュウ=ク"},
    {u"時", u"ジ", nullptr, nullptr, 0, u"ヨン=ヨ;ナナ=シチ;キュウ=ク"},
    {u"分間", u"フンカン", u"プンカン", u"プンカン", kAllEnds},
    {u"分", u"フン", u"プン", u"プン", kAllEnds},
    {u"秒", u"ビョウ"},
    {u"円札", u"エンサツ", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"円玉", u"エンダマ", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"円", u"エン", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"番線", u"バンセン"},
    {u"番地", u"バンチ"},
    {u"番目", u"バンメ"},
    {u"番", u"バン"},
    {u"系統", u"ケイトウ"},
    {u"号車", u"ゴウシャ"},
    {u"号線", u"ゴウセン"},
    {u"号", u"ゴウ"},
    {u"丁目", u"チョウメ", nullptr, nullptr, kIchi | kHachi | kJuu},
    // The rows of a town laid out in a grid: 北4条 キタヨジョウ.
    {u"条", u"ジョウ", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"人", u"ニン", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"名", u"メイ"},
    {u"歳", u"サイ", nullptr, nullptr, kIchi | kHachi | kJuu},
    {u"回", u"カイ", nullptr, nullptr, kAllEnds},
    {u"階", u"カイ", nullptr, u"ガイ", kAllEnds, u"", true},
    {u"本", u"ホン", u"ポン", u"ボン", kAllEnds, u"", true},
    {u"便", u"ビン"},
    {u"台", u"ダイ"},
    {u"枚", u"マイ"},
    {u"両", u"リョウ"},
    {u"個", u"コ", nullptr, nullptr, kAllEnds},
    {u"件", u"ケン", nullptr, nullptr, kIchi | kHachi | kJuu | kHyaku},
    {u"年", u"ネン", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"月", u"ガツ", nullptr, nullptr, 0, u"ヨン=シ;ナナ=シチ;キュウ=ク"},
    // Days, as dates and as counts: dayReading.
    {u"日間", u"カン"},
    {u"日目", u"メ"},
    {u"日", u""},
    {u"ヶ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"か月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"カ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"ヵ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"ヶ所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"か所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"カ所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"km", u"キロメートル"},
    {u"m", u"メートル"},
    {u"%", u"パーセント", nullptr, nullptr, kIchi | kRoku | kHachi | kJuu},
};

// The day of a month or a count of days: 2日 フツカ, 20日 ハツカ, 24日
// ニジュウヨッカ, 15日 ジュウゴニチ; the first of a month (right after 月) is
// ツイタチ, one day イチニチ.
QString dayReading(qulonglong value, QStringList parts, bool ofMonth)
{
    static const std::array<const char16_t*, 11> kDays = {u"",       u"イチニチ", u"フツカ", u"ミッカ",
                                                          u"ヨッカ", u"イツカ",   u"ムイカ", u"ナノカ",
                                                          u"ヨウカ", u"ココノカ", u"トオカ"};
    if (value == 1 && ofMonth) return QStringLiteral("ツイタチ");
    if (value >= 1 && value <= 10) return QString::fromUtf16(kDays[size_t(value)]);
    if (value == 20) return QStringLiteral("ハツカ");
    QString& last = parts.last();
    if (last == QStringLiteral("ヨン")) {
        last = QStringLiteral("ヨッカ");
        return parts.join(QString());
    }
    if (last == QStringLiteral("ナナ")) last = QStringLiteral("シチ");
    if (last == QStringLiteral("キュウ")) last = QStringLiteral("ク");
    return parts.join(QString()) + QStringLiteral("ニチ");
}

// The reading of the counted number: parts of the number, then the counter.
QString countedReading(QStringList parts, const Counter& counter)
{
    // "午前0時" is レイジ.
    if (counter.surface == QStringView(u"時") && parts == QStringList{QStringLiteral("ゼロ")})
        return QStringLiteral("レイジ");
    if (counter.surface == QStringView(u"人") && parts.size() == 1) {
        if (parts[0] == QStringLiteral("イチ")) return QStringLiteral("ヒトリ");
        if (parts[0] == QStringLiteral("ニ")) return QStringLiteral("フタリ");
    }
    QString& last = parts.last();
    for (const QString& change : QString::fromUtf16(counter.endChanges).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = change.indexOf(u'=');
        if (last == change.first(eq)) {
            last = change.sliced(eq + 1);
            break;
        }
    }
    static const std::array<std::pair<unsigned, std::pair<const char16_t*, const char16_t*>>, 5> kEnds = {{
        {kIchi, {u"イチ", u"イッ"}},
        {kRoku, {u"ロク", u"ロッ"}},
        {kHachi, {u"ハチ", u"ハッ"}},
        {kJuu, {u"ジュウ", u"ジュッ"}},
        {kHyaku, {u"ヒャク", u"ヒャッ"}},
    }};
    for (const auto& [bit, change] : kEnds)
        if ((counter.geminate & bit) && last == QStringView(change.first))
            last = QString::fromUtf16(change.second);
    const char16_t* reading = counter.plain;
    if (last.endsWith(u'ッ') && counter.afterTsu) reading = counter.afterTsu;
    if (last.endsWith(u'ン') && counter.afterN &&
        (!counter.afterNOnlyThree || last == QStringLiteral("サン")))
        reading = counter.afterN;
    return parts.join(QString()) + QString::fromUtf16(reading);
}

// The longest counter at pos that ends where a word ends ("15分間隔" counts
// minutes, not "分間").
const Counter* counterAt(const QString& text, qsizetype pos, const WordBounds& bounds)
{
    for (const Counter& c : kCounters) {
        const QStringView surface(c.surface);
        if (!QStringView(text).sliced(pos).startsWith(surface)) continue;
        const qsizetype end = pos + surface.size();
        // MeCab takes "30分の発車" for the fraction "分の": a fraction has a number after の.
        const bool minutesOf = surface == QStringView(u"分") && end + 1 < text.size() + 1 &&
                               end < text.size() && text[end] == QChar(u'の') &&
                               (end + 1 >= text.size() || !isDigit(text[end + 1]));
        if (bounds.isBound(end) || minutesOf) return &c;
    }
    return nullptr;
}

// A number at pos (digits, thousands separators, a decimal part, a time
// "10:15") and what it counts: its length, the reading in *reading.
qsizetype readNumberAt(const QString& text, qsizetype pos, QString* reading, const WordBounds& bounds)
{
    const qsizetype n = text.size();
    qsizetype i = pos;
    QString digits;
    while (i < n && isDigit(text[i]))
        digits += text[i++];
    // "1,000": a comma followed by exactly three digits joins the groups.
    while (i + 3 < n && text[i] == QLatin1Char(',') && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
           isDigit(text[i + 3]) && (i + 4 >= n || !isDigit(text[i + 4]))) {
        digits += text.sliced(i + 1, 3);
        i += 4;
    }
    if (digits.size() > 16) return 0;
    // "10:15" is a time.
    if (i + 2 < n && text[i] == QLatin1Char(':') && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
        (i + 3 >= n || !isDigit(text[i + 3])) && digits.size() <= 2 && digits.toInt() <= 24) {
        const int minutes = text.sliced(i + 1, 2).toInt();
        if (minutes < 60) {
            static const Counter hour{u"時", u"ジ", nullptr, nullptr, 0, u"ヨン=ヨ;ナナ=シチ;キュウ=ク"};
            static const Counter minute{u"分", u"フン", u"プン", u"プン", kAllEnds};
            *reading = countedReading(numberParts(digits), hour);
            if (minutes > 0) *reading += countedReading(numberParts(QString::number(minutes)), minute);
            return i + 3 - pos;
        }
    }
    QStringList parts;
    if (digits.size() > 1 && digits.front() == QLatin1Char('0')) {
        // A leading zero: a code or a telephone number, read digit by digit.
        for (QChar c : digits)
            parts << QString::fromUtf16(kDigit[size_t(c.unicode() - u'0')]);
    } else {
        parts = numberParts(digits);
    }
    if (parts.isEmpty()) return 0;
    if (i + 1 < n && text[i] == QLatin1Char('.') && isDigit(text[i + 1])) {
        QString decimals = QStringLiteral("テン");
        ++i;
        while (i < n && isDigit(text[i]))
            decimals += QString::fromUtf16(kDigit[size_t(text[i++].unicode() - u'0')]);
        *reading = parts.join(QString()) + decimals;
        if (const Counter* c = counterAt(text, i, bounds)) {
            *reading += QString::fromUtf16(c->plain);
            i += QStringView(c->surface).size();
        }
        return i - pos;
    }
    if (const Counter* c = counterAt(text, i, bounds)) {
        // "3m" counts metres, "3ml" is not.
        const qsizetype end = i + QStringView(c->surface).size();
        const bool latin = isLower(QChar(c->surface[0]));
        if (!latin || end >= n || !(isLower(text[end]) || isUpper(text[end]))) {
            if (QStringView(c->surface).startsWith(u'日') && digits.front() != QLatin1Char('0'))
                *reading = dayReading(digits.toULongLong(), parts, pos > 0 && text[pos - 1] == QChar(u'月')) +
                           QString::fromUtf16(c->plain);
            else
                *reading = countedReading(parts, *c);
            return end - pos;
        }
    }
    *reading = parts.join(QString());
    return i - pos;
}

// --- numbers in kanji --------------------------------------------------------

// The value of a kanji numeral: 一..九 as digits, 十 百 千 as units.
int kanjiDigit(QChar c)
{
    static const QString kDigits = QStringLiteral("〇一二三四五六七八九");
    return int(kDigits.indexOf(c));
}

int kanjiUnit(QChar c)
{
    return c == QChar(u'十') ? 10 : c == QChar(u'百') ? 100 : c == QChar(u'千') ? 1000 : 0;
}

// The counters after which MeCab leaves a kanji numeral unchanged ("一ヶ月"
// イチカゲツ) where it is said changed (イッカゲツ).
bool countsInKanji(const Counter& c)
{
    const QStringView s(c.surface);
    return s.endsWith(u"月") ? s.size() == 2 : s.endsWith(u"所") && s.size() == 2;
}

// A number in kanji up to 9999 ("一", "十", "三十六", "二百") before one of
// those counters: its length, the reading in *reading.
qsizetype readKanjiNumberAt(const QString& text, qsizetype pos, QString* reading, const WordBounds& bounds)
{
    if (pos > 0 && (kanjiDigit(text[pos - 1]) >= 0 || kanjiUnit(text[pos - 1]))) return 0;
    int value = 0, digit = -1, lastUnit = 10000;
    qsizetype i = pos;
    for (; i < text.size(); ++i) {
        if (const int d = kanjiDigit(text[i]); d >= 0) {
            if (digit >= 0) return 0; // digits in a row: a code, not a count
            digit = d;
        } else if (const int unit = kanjiUnit(text[i]); unit && unit < lastUnit) {
            value += (digit < 0 ? 1 : digit) * unit;
            digit = -1;
            lastUnit = unit;
        } else {
            break;
        }
    }
    if (i == pos || digit == 0) return 0;
    if (digit > 0) value += digit;
    const Counter* c = counterAt(text, i, bounds);
    if (!c || !countsInKanji(*c) || value == 0) return 0;
    *reading = countedReading(numberParts(QString::number(value)), *c);
    return i + QStringView(c->surface).size() - pos;
}

} // namespace yorne::number_readings
