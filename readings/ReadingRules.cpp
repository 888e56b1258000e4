/*
 * Picks out the parts of a text to be read by rule and gives each its katakana. readingPieces
 * walks the text from left to right, asking the table first, then the readers of digits, capitals
 * and kanji numbers, and jumps past whatever was read. WordBounds tells where a part may start and
 * end; setLatticeWords has to fill it before an entry can end inside a word. The table keeps its
 * forms as normalisedForReading gives them, so text handed to match must have gone through it too.
 */
#include "readings/ReadingRules.h"

#include "readings/NumberReadings.h"
#include "readings/SpeechTextRules.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace yorne {

using number_readings::isDigit;
using number_readings::isLower;
using number_readings::isUpper;
using number_readings::kanjiDigit;
using number_readings::kanjiUnit;
using number_readings::numberParts;
using number_readings::readKanjiNumberAt;
using number_readings::readNumberAt;

namespace {

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}

// The character that ends before pos (a surrogate pair taken whole).
char32_t charBefore(const QString& text, qsizetype pos)
{
    // At the start of the text 0 stands for no character; it is neither kana, kanji nor letter, so
    // AfterKana and AfterWord both fail there.
    if (pos <= 0) return 0;
    const QChar low = text.at(pos - 1);
    if (low.isLowSurrogate() && pos >= 2 && text.at(pos - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(pos - 2), low);
    return low.unicode();
}

// Where "の方" is a direction, not a person: "奥の方", "前の方から".
bool afterPlaceWord(const QString& text, qsizetype pos, const WordBounds& bounds)
{
    static const QStringList kPlaces = {
        QStringLiteral("奥"),     QStringLiteral("前"),     QStringLiteral("後ろ"),
        QStringLiteral("上"),     QStringLiteral("下"),     QStringLiteral("右"),
        QStringLiteral("左"),     QStringLiteral("横"),     QStringLiteral("手前"),
        QStringLiteral("先"),     QStringLiteral("外"),     QStringLiteral("中"),
        QStringLiteral("東"),     QStringLiteral("西"),     QStringLiteral("南"),
        QStringLiteral("北"),     QStringLiteral("向こう"), QStringLiteral("こちら"),
        QStringLiteral("そちら"), QStringLiteral("あちら"), QStringLiteral("どちら"),
        QStringLiteral("窓側"),   QStringLiteral("通路側"), QStringLiteral("反対"),
        QStringLiteral("運転席"), QStringLiteral("出口"),   QStringLiteral("入口"),
        QStringLiteral("駅")};
    if (pos < 2 || text.at(pos - 1) != QChar(u'の')) return false;
    const QStringView before = QStringView(text).first(pos - 1);
    // A failed bound does not end the loop, because a longer place word may still fit: in 手前の方 the
    // word 前 begins at 1, inside 手前, and is passed over, then 手前 begins at 0 and holds.
    for (const QString& place : kPlaces) {
        if (!before.endsWith(place)) continue;
        const qsizetype begin = before.size() - place.size();
        if (!bounds.analysed()) return true;
        // A whole word, not a suffix: "妊娠中の方" is a person.
        const WordSpan* word = bounds.startingAt(begin);
        if (bounds.isBound(begin) && !(word && word->feature.contains(QStringLiteral("接尾")))) return true;
    }
    return false;
}

// A verb stem as a noun ("駅止まり", "駅行き") only where no verb ending
// follows ("止まります", "行きます").
bool followedByVerbEnding(const WordBounds& bounds, qsizetype end)
{
    const WordSpan* next = bounds.startingAt(end);
    // Null at the end of the text, before a word MeCab does not know and without an analysis; the
    // noun reading then stands.
    if (!next) return false;
    const QString& f = next->feature;
    if (f.startsWith(QStringLiteral("動詞")) || f.startsWith(QStringLiteral("助詞,接続助詞"))) return true;
    // "ます", "たい", "そう" end a verb; "です" follows a noun.
    if (!f.startsWith(QStringLiteral("助動詞"))) return false;
    static const QStringList kVerbEndings = {QStringLiteral("ま"), QStringLiteral("た"),
                                             QStringLiteral("そう")};
    for (const QString& ending : kVerbEndings)
        if (next->surface.startsWith(ending)) return true;
    return false;
}

bool contextHolds(ReadingContext context, const QString& text, qsizetype pos, qsizetype end,
                  const WordBounds& bounds)
{
    const char32_t before = charBefore(text, pos);
    switch (context) {
    case ReadingContext::Anywhere:
        return true;
    case ReadingContext::AfterKana:
        return isHiragana(before) && !afterPlaceWord(text, pos, bounds);
    case ReadingContext::AfterWord:
        // The ASCII limit matters: isLetterOrNumber is true of hiragana as well, which must not
        // count as a word here.
        return (isIdeograph(before) || isKatakanaOrMark(before) ||
                (before < 0x80 && QChar(before).isLetterOrNumber())) &&
               !followedByVerbEnding(bounds, end);
    }
    return false;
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
    // readingPieces moves on by one after a refusal, so without this check ABCDEF, refused at A
    // for its six capitals, would be read from B as five.
    if (pos > 0 && (isUpper(text[pos - 1]) || isLower(text[pos - 1]))) return 0;
    qsizetype end = pos;
    while (end < text.size() && isUpper(text[end]))
        ++end;
    if (end - pos > 5 || (end < text.size() && isLower(text[end]))) return 0;
    reading->clear();
    // J is index 9 and R index 17, so JR gives ジェイアール.
    for (qsizetype i = pos; i < end; ++i)
        *reading += QString::fromUtf16(kLetter[size_t(text[i].unicode() - u'A')]);
    return end - pos;
}

} // namespace

QString katakanaOf(const QString& text)
{
    QString out = text;
    // い, 0x3044, becomes イ, 0x30A4; the length stays the same.
    for (QChar& c : out)
        if (isHiragana(c.unicode())) c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

QString numberReading(QStringView digits)
{
    return numberParts(digits).join(QString());
}

void ReadingTable::add(const ReadingRule& rule)
{
    const QString surface = normalisedForReading(rule.surface);
    if (surface.isEmpty()) return;
    QList<Variant>& variants = rules_[surface];
    // One variant per context: a repeated context changes the reading in place and leaves count_
    // and the order alone.
    for (Variant& v : variants) {
        if (v.context == rule.context) {
            v.reading = katakanaOf(rule.reading);
            return;
        }
    }
    // The list is also empty when the dictionary's add has just cleared it; the length is then
    // filed already, and contains keeps it from being listed twice.
    if (variants.isEmpty()) {
        QList<qsizetype>& lengths = lengths_[surface.front().unicode()];
        if (!lengths.contains(surface.size())) {
            lengths.append(surface.size());
            // match takes the first length that applies, so this descending order is what makes
            // the longest form win.
            std::sort(lengths.begin(), lengths.end(), std::greater<>());
        }
    }
    // match tries variants in the order they were added, so an Anywhere variant hides those added
    // after it.
    variants.append({rule.context, katakanaOf(rule.reading)});
    ++count_;
}

void ReadingTable::add(const QList<ReadingEntry>& entries)
{
    for (const ReadingEntry& e : entries) {
        const QString surface = normalisedForReading(e.surface);
        auto it = rules_.find(surface);
        if (it != rules_.end()) {
            // With two old variants a count of 5 drops to 3, and the add below makes it 4. A later
            // entry for the same form replaces an earlier one in this way too.
            count_ -= it->size();
            it->clear();
        }
        add(ReadingRule{surface, e.reading, ReadingContext::Anywhere});
        // add drops an entry whose form is empty, so the search may find nothing; otherwise the
        // list holds just the variant made above.
        if (auto added = rules_.find(surface); added != rules_.end() && !added->isEmpty()) {
            added->back().dictionaryEntry = true;
            hasDictionaryEntries_ = true;
        }
    }
}

qsizetype ReadingTable::match(const QString& text, qsizetype pos, QString* reading,
                              const WordBounds& bounds) const
{
    if (pos >= text.size()) return 0;
    if (!bounds.isBound(pos)) return 0;
    const auto lengths = lengths_.constFind(text.at(pos).unicode());
    if (lengths == lengths_.constEnd()) return 0;
    for (qsizetype length : *lengths) {
        if (pos + length > text.size()) continue;
        // Say MeCab splits 小倉駅前 into 小倉 (0 to 2) and 駅前 (2 to 4). An entry 小倉駅 ends at 3, which is
        // no bound, but restOfWord(3) finds 前, so the length stays in play for dictionary entries.
        const bool wordEnd = bounds.isBound(pos + length);
        if (!wordEnd && !bounds.restOfWord(pos + length)) continue;
        // A Latin word is never read out of a longer one ("BUS" in "BUSY"):
        // MeCab leaves a run of letters unknown, so its bounds do not tell.
        const auto isLetter = [](QChar c) { return isUpper(c) || isLower(c); };
        if ((isLetter(text[pos]) && pos > 0 && isLetter(text[pos - 1])) ||
            (isLetter(text[pos + length - 1]) && pos + length < text.size() && isLetter(text[pos + length])))
            continue;
        const auto found = rules_.constFind(text.sliced(pos, length));
        if (found == rules_.constEnd()) continue;
        for (const Variant& v : *found) {
            if (!wordEnd && !v.dictionaryEntry) continue;
            if (contextHolds(v.context, text, pos, pos + length, bounds)) {
                *reading = v.reading;
                return length;
            }
        }
    }
    return 0;
}

WordBounds::WordBounds(const QString& text, const QList<WordSpan>& words)
    : analysed_(true), bound_(text.size() + 1, false), words_(words), inside_(text.size() + 1, -1)
{
    bound_[0] = bound_[text.size()] = true;
    for (qsizetype i = 0; i < words_.size(); ++i) {
        const WordSpan& w = words_[i];
        // A span outside the text is passed over but stays in words_, so the indices kept in the
        // hashes still point at the right words.
        if (w.begin < 0 || w.end > text.size() || w.begin > w.end) continue;
        bound_[w.begin] = bound_[w.end] = true;
        // An unknown word opens all its positions and is filed in neither hash, so startingAt and
        // endingAt do not report it.
        if (w.unknown)
            for (qsizetype p = w.begin; p < w.end; ++p)
                bound_[p] = true;
        else {
            byBegin_.insert(w.begin, i);
            byEnd_.insert(w.end, i);
            // The word's own begin is not marked: for 駅前 at 2 to 4 only position 3 lies inside.
            for (qsizetype p = w.begin + 1; p < w.end; ++p)
                inside_[p] = i;
        }
    }
    // MeCab leaves blanks out: they are no part of any word.
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text.at(p).isSpace()) bound_[p] = bound_[p + 1] = true;
    }
}

bool WordBounds::isBound(qsizetype pos) const
{
    if (!analysed_) return true;
    return pos >= 0 && pos < bound_.size() && bound_[pos];
}

void WordBounds::setLatticeWords(const QList<LatticeSpan>& spans)
{
    latticeWords_.clear();
    // Begin 3 and end 4 give the key 3 << 32 | 4, so both must be non-negative and fit in 32 bits.
    // Words with the same span but different readings are kept side by side.
    for (const LatticeSpan& w : spans)
        latticeWords_.insert(quint64(w.begin) << 32 | quint64(w.end), w);
}

std::optional<ReadPiece> WordBounds::restOfWord(qsizetype pos) const
{
    if (pos <= 0 || pos >= inside_.size() || inside_[pos] < 0) return std::nullopt;
    const WordSpan& word = words_[inside_[pos]];
    const auto candidates = latticeWords_.values(quint64(pos) << 32 | quint64(word.end));
    if (candidates.isEmpty()) return std::nullopt;
    const QString whole = pronunciationOf(word.feature);
    const LatticeSpan* likeliest = nullptr;
    for (const LatticeSpan& c : candidates) {
        const QString reading = pronunciationOf(c.feature);
        // If 駅前 is read エキマエ, a candidate マエ for 前 is taken here even when ゼン costs less; cost
        // decides only when no reading completes the word.
        if (!reading.isEmpty() && whole.endsWith(reading)) return ReadPiece{pos, word.end, reading};
        if (!likeliest || c.cost < likeliest->cost) likeliest = &c;
    }
    const QString reading = pronunciationOf(likeliest->feature);
    if (reading.isEmpty()) return std::nullopt;
    return ReadPiece{pos, word.end, reading};
}

const WordSpan* WordBounds::endingAt(qsizetype pos) const
{
    const auto it = byEnd_.constFind(pos);
    return it == byEnd_.constEnd() ? nullptr : &words_[*it];
}

const WordSpan* WordBounds::startingAt(qsizetype pos) const
{
    const auto it = byBegin_.constFind(pos);
    return it == byBegin_.constEnd() ? nullptr : &words_[*it];
}

QList<ReadPiece> readingPieces(const QString& t, const ReadingTable& table, const WordBounds& bounds)
{
    QList<ReadPiece> pieces;
    QString reading;
    qsizetype pos = 0;
    while (pos < t.size()) {
        qsizetype length = table.match(t, pos, &reading, bounds);
        if (length == 0 && isDigit(t[pos]) && bounds.isBound(pos))
            length = readNumberAt(t, pos, &reading, bounds);
        if (length == 0 && isUpper(t[pos]) && bounds.isBound(pos)) length = readLettersAt(t, pos, &reading);
        if (length == 0 && (kanjiDigit(t[pos]) > 0 || kanjiUnit(t[pos])) && bounds.isBound(pos))
            length = readKanjiNumberAt(t, pos, &reading, bounds);
        if (length > 0) {
            // Pieces come out in ascending order and never overlap, which applyReadingRules needs
            // to copy the gaps between them.
            pieces.append({pos, pos + length, reading});
            pos += length;
            // A reading dictionary's entry that ends inside one of MeCab's
            // words leaves the rest of that word as the lattice reads it.
            if (!bounds.isBound(pos))
                if (const auto rest = bounds.restOfWord(pos)) {
                    pieces.append(*rest);
                    pos = rest->end;
                }
        } else {
            ++pos;
        }
    }
    return pieces;
}

QString applyReadingRules(const QString& text, const ReadingTable& table)
{
    // Pieces count positions in t, not in text: normalisation can change the length, as ㈱ becomes
    // the three characters (株).
    const QString t = normalisedForReading(text);
    QString out;
    out.reserve(t.size() * 2);
    qsizetype pos = 0;
    for (const ReadPiece& piece : readingPieces(t, table)) {
        out += QStringView(t).sliced(pos, piece.begin - pos);
        out += piece.reading;
        pos = piece.end;
    }
    out += QStringView(t).sliced(pos);
    return out;
}

} // namespace yorne
