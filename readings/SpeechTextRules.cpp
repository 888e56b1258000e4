/*
 * Turns text and MeCab's analysis into katakana a voice can speak, and cuts text into parts for
 * speaking. readingOfWords joins the readings of the words, asking the caller's readKanji for the
 * kanji of words that have none, and passes the result through speakable, which reduces it to
 * katakana, Latin letters, digits, pauses and blanks. Apart from that path, nextSpeechChunk cuts
 * by length and speechRuns by language, both on the text as given. No state is kept between calls.
 */
#include "readings/SpeechTextRules.h"

#include <QStringList>
#include <algorithm>

namespace yorne {

namespace {

bool isKatakana(char32_t c)
{
    return c >= 0x30A1 && c <= 0x30FA;
}

bool isAsciiAlnum(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool endsSentence(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == u'.' || c == u'!' ||
           c == u'?' || c == 0xFF0E;
}

bool endsPhrase(char16_t c)
{
    return c == 0x3001 || c == 0xFF0C || c == u',' || c == u' ' || c == 0x3000 || c == u'\t';
}

} // namespace

QString normalisedForReading(const QString& text)
{
    // NFKC leaves 髙 and 﨑 as they are, so these two need their own replacement. It can change the
    // length, so positions taken in text may not fit the result.
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.replace(QChar(0x9AD9), QChar(0x9AD8)); // 髙 -> 高
    t.replace(QChar(0xFA11), QChar(0x5D0E)); // 﨑 -> 崎
    return t;
}

QString pronunciationOf(const QString& feature)
{
    const QStringList fields = feature.split(QLatin1Char(','));
    // The ninth field: 名詞,一般,*,*,*,*,駅前,エキマエ,エキマエ gives the last エキマエ. Fewer fields or a * there
    // give an empty string, which readingOfWords takes as no reading.
    if (fields.size() > 8 && fields[8] != QLatin1String("*")) return fields[8];
    return {};
}

bool isIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 /* 々 */;
}

QString readingOfWords(const QList<MeCabWord>& words, const KanjiReadingFn& readKanji)
{
    QString out;
    for (const MeCabWord& word : words) {
        QString piece = pronunciationOf(word.feature);
        if (piece.isEmpty()) {
            QString previous; // the reading of the kanji just read
            for (uint c : word.surface.toUcs4()) {
                const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
                if (!isIdeograph(c)) {
                    // After a character that is no kanji, 々 has nothing to repeat and adds
                    // nothing.
                    previous.clear();
                    piece += one;
                    continue;
                }
                // 々 repeats the kanji before it: "野々" is read as "野野".
                const QString reading = c == 0x3005 ? previous : readKanji(one);
                previous = reading;
                piece += reading;
            }
        }
        // Latin words and numbers keep one blank between them.
        if (word.blankBefore && !out.isEmpty()) out += QLatin1Char(' ');
        out += piece;
    }
    return speakable(out);
}

bool isKatakanaOrMark(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

QString featureField(const QString& feature, int n)
{
    return feature.section(QLatin1Char(','), n, n);
}

QString spokenReadingOf(const QString& surface, const QString& feature, bool unknown)
{
    if (unknown) {
        // One character that is neither katakana nor ー leaves the unknown word without a reading.
        for (QChar c : surface)
            if (!isKatakanaOrMark(c.unicode())) return {};
        return surface;
    }
    return pronunciationOf(feature);
}

QString withSmallTsu(const QString& reading)
{
    static const QString kAfterSmallTsu =
        QStringLiteral("カキクケコガギグゲゴサシスセソザジズゼゾタチツテトダヂヅデドパピプペポ");
    QString key = reading;
    // ガツコウ becomes ガッコウ, but マツサカ becomes マッサカ too: the next kana alone decides. A last ツ has no
    // next kana and stays.
    for (qsizetype i = 0; i + 1 < key.size(); ++i)
        if (key[i] == QChar(u'ツ') && kAfterSmallTsu.contains(key[i + 1])) key[i] = QChar(u'ッ');
    return key;
}

bool isNameNoun(const QString& feature)
{
    if (!feature.startsWith(QStringLiteral("名詞"))) return false;
    static const QStringList kNot = {QStringLiteral("サ変接続"), QStringLiteral("代名詞"),
                                     QStringLiteral("非自立"), QStringLiteral("特殊")};
    return !kNot.contains(featureField(feature, 1));
}

QString speakable(const QString& text)
{
    QString out;
    const QList<uint> chars = text.toUcs4();
    auto lastIs = [&out](auto pred) { return !out.isEmpty() && pred(out.back().unicode()); };
    for (qsizetype i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c >= 0x3041 && c <= 0x3096) c += 0x60; // hiragana -> katakana
        // ICカード becomes IC カード; the blank goes in on a change either way.
        if (isKatakana(c) || isAsciiAlnum(c)) {
            // Latin letters run into kana confuse the voice's language switch.
            if (isAsciiAlnum(c) ? lastIs([](char16_t p) { return isKatakana(p) || p == 0x30FC; })
                                : lastIs([](char16_t p) { return isAsciiAlnum(p); }))
                out += QLatin1Char(' ');
            out += QChar(static_cast<char16_t>(c));
        } else if (c == 0x30FC) { // the long vowel mark only after a kana
            if (lastIs([](char16_t p) { return isKatakana(p) || p == 0x30FC; })) out += QChar(0x30FC);
        } else if (c == '.' && lastIs([](char16_t p) { return p >= '0' && p <= '9'; }) &&
                   i + 1 < chars.size() && chars[i + 1] >= '0' && chars[i + 1] <= '9') {
            // 3.5 keeps its point, while a point with no digit after it becomes 。 below.
            out += QLatin1Char('.');
        } else if (c == ',' && lastIs([](char16_t p) { return p >= '0' && p <= '9'; }) &&
                   i + 1 < chars.size() && chars[i + 1] >= '0' && chars[i + 1] <= '9') {
            // A thousands separator: "1,000" is one number.
        } else if (c == 0x3001 || c == ',' || c == 0xFF0C) {
            if (!lastIs([](char16_t p) { return p == 0x3001 || p == 0x3002; })) out += QChar(0x3001);
        } else if (c == 0x3002 || c == '.' || c == '!' || c == '?' || c == 0xFF0E) {
            // A sentence end takes the place of a 、 just written, and a run such as !? leaves a
            // single 。.
            if (lastIs([](char16_t p) { return p == 0x3001; })) out.chop(1);
            if (!lastIs([](char16_t p) { return p == 0x3002; })) out += QChar(0x3002);
        } else if (!out.isEmpty() &&
                   !lastIs([](char16_t p) { return p == ' ' || p == 0x3001 || p == 0x3002; })) {
            // Whatever is left, kanji included, shrinks to at most one blank, so kanji must have
            // been read before this point.
            out += QLatin1Char(' ');
        }
    }
    // The branches for 、 and 。 can write to an empty out, so marks at the head go here; at the end
    // only blanks go and a 。 stays.
    while (!out.isEmpty() &&
           (out.front() == QLatin1Char(' ') || out.front() == QChar(0x3001) || out.front() == QChar(0x3002)))
        out.remove(0, 1);
    while (!out.isEmpty() && out.back() == QLatin1Char(' '))
        out.chop(1);
    return out;
}

qsizetype nextSpeechChunk(const QString& text, qsizetype from, qsizetype maxChars)
{
    const qsizetype n = text.size();
    from = std::clamp<qsizetype>(from, 0, n);
    // At least 2, since the cut before a surrogate pair below gives back one unit; with 1 it could
    // return from itself and a caller would never move on.
    maxChars = std::max<qsizetype>(maxChars, 2);
    if (n - from <= maxChars) return n;
    const qsizetype limit = from + maxChars;
    qsizetype phrase = -1;
    // Searching backwards finds the last sentence end in reach, which beats a later phrase end:
    // with 10 units from 0, 。 at 3 and 、 at 7, i = 8 only notes the phrase and i = 4 returns.
    for (qsizetype i = limit; i > from; --i) {
        const char16_t c = text.at(i - 1).unicode();
        if (endsSentence(c)) return i;
        if (phrase < 0 && endsPhrase(c)) phrase = i;
    }
    if (phrase > from) return phrase;
    // No place to pause: cut, but never between the halves of a character.
    return text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
}

} // namespace yorne

namespace yorne {

namespace {

bool isEnglishMark(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u',':
    case u'.':
    case u'\'':
    case u'-':
    case u'!':
    case u'?':
    case u':':
    case u';':
    case u'(':
    case u')':
        return true;
    default:
        return false;
    }
}

bool isEnglishChar(QChar c)
{
    return isAsciiAlnum(c.unicode()) || isEnglishMark(c);
}

// The words of a stretch of English characters.
int englishWords(QStringView s)
{
    int words = 0;
    bool inWord = false, letter = false;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const QChar c = i < s.size() ? s[i] : QChar(u' ');
        // So Wi-Fi and don't count once each, while a mark at the end of a word closes it.
        const bool joins =
            (c == u'\'' || c == u'-') && inWord && i + 1 < s.size() && isAsciiAlnum(s[i + 1].unicode());
        if (isAsciiAlnum(c.unicode()) || joins) {
            inWord = true;
            letter = letter || c.isLetter();
            continue;
        }
        // Digits alone do not make a word: "Bus 10" counts one.
        if (inWord && letter) ++words;
        inWord = letter = false;
    }
    return words;
}

} // namespace

QList<SpeechRun> speechRuns(const QString& line)
{
    QList<SpeechRun> runs;
    // Neighbours of one language are merged, so a single Latin word inside Japanese text rejoins
    // the runs around it; joined in order, the runs give back line.
    auto add = [&runs](QStringView part, bool english) {
        if (part.isEmpty()) return;
        if (!runs.isEmpty() && runs.last().english == english)
            runs.last().text += part;
        else
            runs.append({part.toString(), english});
    };
    for (qsizetype i = 0; i < line.size();) {
        qsizetype j = i;
        while (j < line.size() && isEnglishChar(line[j]))
            ++j;
        if (j == i) {
            while (j < line.size() && !isEnglishChar(line[j]))
                ++j;
            add(QStringView(line).mid(i, j - i), false);
            i = j;
            continue;
        }
        const QStringView stretch = QStringView(line).mid(i, j - i);
        const auto isLineEnd = [&line](qsizetype k) {
            return k < 0 || k >= line.size() || line[k] == u'\n' || line[k] == u'\r';
        };
        const int words = englishWords(stretch);
        // Hello alone on its line is English; 10:30 alone is not, for it holds no word.
        const bool wholeLine = isLineEnd(i - 1) && isLineEnd(j) && words > 0;
        add(stretch, words >= 2 || wholeLine);
        i = j;
    }
    return runs;
}

} // namespace yorne
