/*
 * Turns the words, numbers and capital letters it recognises in a text into katakana and copies
 * the rest through. applyReadingRules() walks the normalised text once from left to right, asking
 * the ReadingTable first, then the number reader, then the letter reader; each answers with the
 * length it used up, and 0 means it has nothing. Surfaces in the table are normalised by the same
 * function as the text, so the two can be compared directly. Numbers are kept as a list of spoken
 * parts because the counter after them may change the last part.
 */
#include "sound/ReadingRules.h"

#include "sound/SpeechTextRules.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace yorne {

namespace {

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}

bool isKatakanaOrMark(char32_t c)
{
    // U+30FB, the middle dot, lies between the two ranges and is left out, so a word that follows
    // it does not count as standing after katakana.
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

bool isDigit(QChar c)
{
    // ASCII digits alone, unlike QChar::isDigit(). Callers subtract '0' and index kDigit with the
    // result, which has to stay within 0 to 9.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isUpper(QChar c)
{
    // Limited to A to Z because readLettersAt() uses the distance from 'A' as an index into the 26
    // letter names.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// The character that ends before pos (a surrogate pair taken whole).
char32_t charBefore(const QString& text, qsizetype pos)
{
    // 0 stands for the start of the text. It is neither kana nor a letter or digit, so AfterKana
    // and AfterWord both fail there.
    if (pos <= 0) return 0;
    const QChar low = text.at(pos - 1);
    // An ideograph outside the Basic Multilingual Plane takes two units; its second half alone
    // would not be recognised as one.
    if (low.isLowSurrogate() && pos >= 2 && text.at(pos - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(pos - 2), low);
    return low.unicode();
}

// Looks at the written text before pos, not at the readings already put out, so the result does
// not depend on what was replaced earlier.
bool contextHolds(ReadingContext context, const QString& text, qsizetype pos)
{
    const char32_t before = charBefore(text, pos);
    switch (context) {
    case ReadingContext::Anywhere:
        return true;
    case ReadingContext::AfterKana:
        return isHiragana(before);
    case ReadingContext::AfterWord:
        return isIdeograph(before) || isKatakanaOrMark(before) ||
               (before < 0x80 && QChar(before).isLetterOrNumber());
    }
    return false;
}

// --- numbers ---------------------------------------------------------------

const std::array<const char16_t*, 10> kDigit = {u"ゼロ", u"イチ", u"ニ",   u"サン", u"ヨン",
                                                u"ゴ",   u"ロク", u"ナナ", u"ハチ", u"キュウ"};

// The reading of 1..9999 as its parts ("ニ", "ヒャク", "サン", "ジュウ").
void groupParts(int n, QStringList& parts)
{
    // Changed sounds get parts of their own, and a 1 before セン, ヒャク or ジュウ is not said. 3615 gives
    // サン, ゼン, ロッ, ピャク, ジュウ, ゴ; a place holding 0 adds nothing.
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
    // Sixteen digits are four groups of four, as many as kUnit has names for. A longer number
    // would lose its top digits in the loop below.
    if (digits.isEmpty() || digits.size() > 16) return parts;
    for (QChar c : digits)
        if (!isDigit(c)) return parts;
    const qulonglong value = digits.toULongLong();
    // Zero needs its own answer, as every group would be skipped below and the list would stay
    // empty, which means "not a number".
    if (value == 0) return {QStringLiteral("ゼロ")};
    static const std::array<const char16_t*, 4> kUnit = {u"", u"マン", u"オク", u"チョウ"};
    // Goes from the highest group of four digits down. 120345 has 12 in the マン group and 345 in
    // the last: ジュウ, ニ, マン, then サン, ビャク, ヨン, ジュウ, ゴ.
    for (int unit = 3; unit >= 0; --unit) {
        qulonglong scale = 1;
        for (int i = 0; i < unit; ++i)
            scale *= 10000;
        const int group = int(value / scale % 10000);
        // An empty group loses its unit name too: 100000005 is イチ, オク, ゴ, with no マン.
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
    // Also used after a decimal part, whatever sound that ends in.
    const char16_t* plain;
    const char16_t* afterTsu = nullptr; // after a number ending in ッ; null: plain
    const char16_t* afterN = nullptr;   // after a number ending in ン; null: plain
    unsigned geminate = 0;              // which ends become ッ: kIchi, kRoku, kHachi, kJuu, kHyaku
    const char16_t* endChanges = u""; // "ヨン=ヨ;ナナ=シチ": the number's last part as it is said here
};

// One bit for each ending, so a row can combine them. 丁目 has 1, 8 and 10: 8丁目 becomes ハッチョウメ,
// while 6丁目 stays ロクチョウメ.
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
    {u"人", u"ニン", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"名", u"メイ"},
    {u"歳", u"サイ", nullptr, nullptr, kIchi | kHachi | kJuu},
    {u"回", u"カイ", nullptr, nullptr, kAllEnds},
    {u"階", u"カイ", nullptr, u"ガイ", kAllEnds},
    {u"本", u"ホン", u"ポン", u"ボン", kAllEnds},
    {u"便", u"ビン"},
    {u"台", u"ダイ"},
    {u"枚", u"マイ"},
    {u"両", u"リョウ"},
    {u"個", u"コ", nullptr, nullptr, kAllEnds},
    {u"件", u"ケン", nullptr, nullptr, kIchi | kHachi | kJuu | kHyaku},
    {u"年", u"ネン", nullptr, nullptr, 0, u"ヨン=ヨ"},
    {u"月", u"ガツ", nullptr, nullptr, 0, u"ヨン=シ;ナナ=シチ;キュウ=ク"},
    // A count of days ("1日乗車券"); dates are not told from counts.
    {u"日", u"ニチ"},
    {u"ヶ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"か月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"カ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"ヵ月", u"カゲツ", nullptr, nullptr, kAllEnds},
    {u"ヶ所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"か所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"カ所", u"カショ", nullptr, nullptr, kAllEnds},
    {u"km", u"キロメートル"},
    {u"m", u"メートル"},
    {u"%", u"パーセント"},
};

// The reading of the counted number: parts of the number, then the counter.
QString countedReading(QStringList parts, const Counter& counter)
{
    // Applies when the whole number is 1 or 2. 11人 has the two parts ジュウ and イチ, so it goes on to
    // the regular ジュウイチニン.
    if (counter.surface == QStringView(u"人") && parts.size() == 1) {
        if (parts[0] == QStringLiteral("イチ")) return QStringLiteral("ヒトリ");
        if (parts[0] == QStringLiteral("ニ")) return QStringLiteral("フタリ");
    }
    // parts must not be empty. It is a copy, so changing its last part here leaves the caller's
    // list as it was.
    QString& last = parts.last();
    // Compares the last part alone: 14時 turns ヨン into ヨ and gives ジュウヨジ, while 40円 ends in ジュウ and
    // keeps its ヨン.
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
    // Chosen after the number's end has been changed, since the new ending decides. 10分: ジュウ
    // becomes ジュッ, which ends in ッ, so フン becomes プン and the result is ジュップン.
    const char16_t* reading = counter.plain;
    if (last.endsWith(u'ッ') && counter.afterTsu) reading = counter.afterTsu;
    if (last.endsWith(u'ン') && counter.afterN) reading = counter.afterN;
    return parts.join(QString()) + QString::fromUtf16(reading);
}

const Counter* counterAt(const QString& text, qsizetype pos)
{
    // The first row that fits wins, so 時間 has to stand before 時 in the table; otherwise 3時間 would
    // be read as 3時 with 間 left over. At the end of the text nothing fits.
    for (const Counter& c : kCounters)
        if (QStringView(text).sliced(pos).startsWith(QStringView(c.surface))) return &c;
    return nullptr;
}

// A number at pos (digits, thousands separators, a decimal part, a time
// "10:15") and what it counts: its length, the reading in *reading.
qsizetype readNumberAt(const QString& text, qsizetype pos, QString* reading)
{
    const qsizetype n = text.size();
    qsizetype i = pos;
    QString digits;
    while (i < n && isDigit(text[i]))
        digits += text[i++];
    // "1,000": a comma followed by exactly three digits joins the groups.
    while (i + 3 < n && text[i] == QLatin1Char(',') && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
           isDigit(text[i + 3]) && (i + 4 >= n || !isDigit(text[i + 4]))) {
        // Takes the three digits without the comma, and the loop then looks for another group:
        // "12,345,678" gives 12345678. In "1,0000" four digits follow, so the comma is not joined
        // and the number is 1.
        digits += text.sliced(i + 1, 3);
        i += 4;
    }
    if (digits.size() > 16) return 0;
    // "10:15" is a time.
    if (i + 2 < n && text[i] == QLatin1Char(':') && isDigit(text[i + 1]) && isDigit(text[i + 2]) &&
        (i + 3 >= n || !isDigit(text[i + 3])) && digits.size() <= 2 && digits.toInt() <= 24) {
        // Tried before the rule for leading zeros, so "07:00" is シチジ and not two separate digits.
        const int minutes = text.sliced(i + 1, 2).toInt();
        if (minutes < 60) {
            // These two repeat the 時 and 分 rows of kCounters; a change to a reading there has to
            // be made here as well.
            static const Counter hour{u"時", u"ジ", nullptr, nullptr, 0, u"ヨン=ヨ;ナナ=シチ;キュウ=ク"};
            static const Counter minute{u"分", u"フン", u"プン", u"プン", kAllEnds};
            *reading = countedReading(numberParts(digits), hour);
            // Full hours leave the minutes out: "10:00" is ジュウジ, "10:15" is ジュウジジュウゴフン. With 60 or
            // more after the colon it is no time, and the number before the colon is read by
            // itself.
            if (minutes > 0) *reading += countedReading(numberParts(QString::number(minutes)), minute);
            return i + 3 - pos;
        }
    }
    QStringList parts;
    // A single "0" is not a code and goes through numberParts() as ゼロ. "045" becomes ゼロヨンゴ.
    if (digits.size() > 1 && digits.front() == QLatin1Char('0')) {
        // A leading zero: a code or a telephone number, read digit by digit.
        for (QChar c : digits)
            parts << QString::fromUtf16(kDigit[size_t(c.unicode() - u'0')]);
    } else {
        parts = numberParts(digits);
    }
    if (parts.isEmpty()) return 0;
    // A digit must follow the point, so a full stop after a number stays in the text. Decimals are
    // read one by one: "2.5km" gives ニテンゴキロメートル.
    if (i + 1 < n && text[i] == QLatin1Char('.') && isDigit(text[i + 1])) {
        QString decimals = QStringLiteral("テン");
        ++i;
        while (i < n && isDigit(text[i]))
            decimals += QString::fromUtf16(kDigit[size_t(text[i++].unicode() - u'0')]);
        *reading = parts.join(QString()) + decimals;
        if (const Counter* c = counterAt(text, i)) {
            *reading += QString::fromUtf16(c->plain);
            i += QStringView(c->surface).size();
        }
        return i - pos;
    }
    if (const Counter* c = counterAt(text, i)) {
        // "3m" counts metres, "3ml" is not.
        const qsizetype end = i + QStringView(c->surface).size();
        // The check concerns units in Latin letters; a Japanese counter may be followed by
        // anything. When more letters follow, the number is read without a counter and the letters
        // are left for the caller.
        const bool latin = isLower(QChar(c->surface[0]));
        if (!latin || end >= n || !(isLower(text[end]) || isUpper(text[end]))) {
            *reading = countedReading(parts, *c);
            return end - pos;
        }
    }
    *reading = parts.join(QString());
    return i - pos;
}

// --- letters ---------------------------------------------------------------

const std::array<const char16_t*, 26> kLetter = {
    u"エー",   u"ビー",   u"シー", u"ディー", u"イー",       u"エフ",     u"ジー", u"エイチ", u"アイ",
    u"ジェイ", u"ケイ",   u"エル", u"エム",   u"エヌ",       u"オー",     u"ピー", u"キュー", u"アール",
    u"エス",   u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット"};

// A run of up to five capitals that is no part of a longer Latin word
// ("JR", "IC", "A系統") read as letter names.
qsizetype readLettersAt(const QString& text, qsizetype pos, QString* reading)
{
    // Also keeps a refused run whole. After "ABCDEF" is refused for its length, the caller copies
    // A and asks again at B; without this test the remaining five would be read as letter names.
    if (pos > 0 && (isUpper(text[pos - 1]) || isLower(text[pos - 1]))) return 0;
    qsizetype end = pos;
    while (end < text.size() && isUpper(text[end]))
        ++end;
    if (end - pos > 5 || (end < text.size() && isLower(text[end]))) return 0;
    // The caller reuses one string for every reading, and the loop below appends to it.
    reading->clear();
    for (qsizetype i = pos; i < end; ++i)
        *reading += QString::fromUtf16(kLetter[size_t(text[i].unicode() - u'A')]);
    return end - pos;
}

} // namespace

// The hiragana block lies 0x60 below the katakana one, so い (U+3044) becomes イ (U+30A4). The
// length stays the same, and ー, katakana and other characters pass unchanged.
QString katakanaOf(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (isHiragana(c.unicode())) c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

// Empty when digits is empty, holds anything but ASCII digits, or is longer than sixteen.
QString numberReading(QStringView digits)
{
    return numberParts(digits).join(QString());
}

void ReadingTable::add(const ReadingRule& rule)
{
    const QString surface = normalisedForReading(rule.surface);
    // An empty surface would match with length 0, which match() uses for "nothing found".
    if (surface.isEmpty()) return;
    QList<Variant>& variants = rules_[surface];
    for (Variant& v : variants) {
        // The same surface in the same context takes the new reading in place, so count_ does not
        // grow.
        if (v.context == rule.context) {
            v.reading = katakanaOf(rule.reading);
            return;
        }
    }
    // An empty list means a new surface, or one just cleared by the other add(). In the second
    // case its length is already listed, which the contains() test catches.
    if (variants.isEmpty()) {
        QList<qsizetype>& lengths = lengths_[surface.front().unicode()];
        if (!lengths.contains(surface.size())) {
            lengths.append(surface.size());
            // Longest first is what makes match() prefer the longest surface.
            std::sort(lengths.begin(), lengths.end(), std::greater<>());
        }
    }
    variants.append({rule.context, katakanaOf(rule.reading)});
    ++count_;
}

// An entry drops every variant of its surface, whatever the context, and puts in one that holds
// anywhere. A dictionary word therefore overrides built-in rules completely, and of two entries
// with the same surface the later one counts.
void ReadingTable::add(const QList<ReadingEntry>& entries)
{
    for (const ReadingEntry& e : entries) {
        const QString surface = normalisedForReading(e.surface);
        auto it = rules_.find(surface);
        if (it != rules_.end()) {
            // The cleared variants leave the count before add() counts the new one.
            count_ -= it->size();
            it->clear();
        }
        add(ReadingRule{surface, e.reading, ReadingContext::Anywhere});
    }
}

// lengths_ is keyed by the first UTF-16 unit of a surface, so a few lookups are enough at each
// position. *reading is written on a match alone.
qsizetype ReadingTable::match(const QString& text, qsizetype pos, QString* reading) const
{
    if (pos >= text.size()) return 0;
    const auto lengths = lengths_.constFind(text.at(pos).unicode());
    if (lengths == lengths_.constEnd()) return 0;
    for (qsizetype length : *lengths) {
        if (pos + length > text.size()) continue;
        const auto found = rules_.constFind(text.sliced(pos, length));
        if (found == rules_.constEnd()) continue;
        // Variants are tried in the order they were added, so one for Anywhere hides those added
        // after it. If no context holds, the search goes on with the next shorter surface.
        for (const Variant& v : *found) {
            if (contextHolds(v.context, text, pos)) {
                *reading = v.reading;
                return length;
            }
        }
    }
    return 0;
}

QString applyReadingRules(const QString& text, const ReadingTable& table)
{
    const QString t = normalisedForReading(text);
    QString out;
    out.reserve(t.size() * 2);
    QString reading;
    qsizetype pos = 0;
    while (pos < t.size()) {
        // The table comes first, so an entry that begins with a digit or a capital letter wins
        // over the general readers.
        qsizetype length = table.match(t, pos, &reading);
        if (length == 0 && isDigit(t[pos])) length = readNumberAt(t, pos, &reading);
        if (length == 0 && isUpper(t[pos])) length = readLettersAt(t, pos, &reading);
        if (length > 0) {
            out += reading;
            pos += length;
        } else {
            // Copies one unit, so each turn moves on by at least one and the loop ends. A
            // surrogate pair takes two turns and comes out in the same order.
            out += t[pos++];
        }
    }
    return out;
}

} // namespace yorne
