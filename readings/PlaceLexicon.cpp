#include "readings/PlaceLexicon.h"

#include "readings/SpeechTextRules.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace yorne {

namespace {

bool isHiragana(QChar c)
{
    return (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) || c.unicode() == 0x30FC;
}

bool hasKanji(QStringView s)
{
    for (QChar c : s)
        if (isIdeograph(c.unicode())) return true;
    return false;
}

// A written form that can be a name: kanji, kana, ヶ and the iteration mark.
bool isNameForm(QStringView s)
{
    for (QChar c : s)
        if (!isIdeograph(c.unicode()) && !isHiragana(c) && !isKatakanaOrMark(c.unicode()) &&
            c != QChar(u'々') && c != QChar(u'ヶ'))
            return false;
    return true;
}

char vowelOf(QChar c)
{
    static const QString a = QStringLiteral("アカサタナハマヤラワガザダバパァャヵ");
    static const QString i = QStringLiteral("イキシチニヒミリギジヂビピィ");
    static const QString u = QStringLiteral("ウクスツヌフムユルグズヅブプゥュッヴ");
    static const QString e = QStringLiteral("エケセテネヘメレゲゼデベペェヶ");
    static const QString o = QStringLiteral("オコソトノホモヨロヲゴゾドボポォョ");
    if (a.contains(c)) return 'a';
    if (i.contains(c)) return 'i';
    if (u.contains(c)) return 'u';
    if (e.contains(c)) return 'e';
    if (o.contains(c)) return 'o';
    return 0;
}

// A reading as it sounds: long vowels however spelt (トーキョー, トウキョウ),
// ヂ as ジ and ヅ as ズ.
QString soundKey(const QString& reading)
{
    QString out;
    for (QChar c : katakanaOf(reading)) {
        if (c == QChar(u'ヂ')) c = QChar(u'ジ');
        if (c == QChar(u'ヅ')) c = QChar(u'ズ');
        if (c == QChar(u'ヲ')) c = QChar(u'オ');
        if (!out.isEmpty()) {
            const char before = out.back() == QChar(u'ー') ? 0 : vowelOf(out.back());
            const char self = QStringLiteral("アイウエオ").contains(c) ? vowelOf(c) : 0;
            if (self && before &&
                (self == before || (self == 'u' && before == 'o') || (self == 'i' && before == 'e')))
                c = QChar(u'ー');
        }
        out += c;
    }
    return out;
}

// A reading as it sounds, spelt as the older entries of the dictionaries
// spell it too: ツ for the small ッ before a consonant (いつしゃ, いっしゃ),
// ヤ ユ ヨ for the small ones after a kana of the イ row (さんげんぢやや). Two
// readings of one name that differ in this only are the same.
QString spellingKey(const QString& reading)
{
    static const QString kBeforeSmallYa = QStringLiteral("キシチニヒミリギジヂビピ");
    QString key = withSmallTsu(soundKey(reading));
    for (qsizetype i = 0; i + 1 < key.size(); ++i) {
        if (kBeforeSmallYa.contains(key[i])) {
            const qsizetype ya = QStringLiteral("ヤユヨ").indexOf(key[i + 1]);
            if (ya >= 0) key[i + 1] = QStringLiteral("ャュョ")[ya];
        }
    }
    return key;
}

int smallKana(const QString& s)
{
    return int(s.count(QChar(u'ッ')) + s.count(QChar(u'ャ')) + s.count(QChar(u'ュ')) + s.count(QChar(u'ョ')));
}

// The readings of a name with those spelt two ways taken together: the
// weight of each is that of all its spellings, and its spelling the one
// given most often, the one with the small kana where as often (一社 イッシャ,
// not the older イツシャ; 日吉 ヒヨシ twice over the mistyped ヒョシ once).
QList<PlaceLexicon::Reading> bySpelling(const QList<PlaceLexicon::Reading>& readings)
{
    QList<PlaceLexicon::Reading> out;
    QList<int> best; // the weight of the spelling chosen
    for (const PlaceLexicon::Reading& r : readings) {
        const QString key = spellingKey(r.kana);
        qsizetype i = 0;
        while (i < out.size() && spellingKey(out[i].kana) != key)
            ++i;
        if (i == out.size()) {
            out.append(r);
            best.append(r.weight);
            continue;
        }
        out[i].weight += r.weight;
        if (r.weight > best[i] || (r.weight == best[i] && smallKana(r.kana) > smallKana(out[i].kana))) {
            out[i].kana = r.kana;
            best[i] = r.weight;
        }
    }
    std::stable_sort(
        out.begin(), out.end(),
        [](const PlaceLexicon::Reading& a, const PlaceLexicon::Reading& b) { return a.weight > b.weight; });
    return out;
}

// A word that can be a part of a stop's name: a noun (not a pronoun, a
// dependent noun or a verbal one), a prefix, or a word MeCab does not know,
// written in kanji or katakana; の, ノ and ヶ join such words.
bool isNamePart(const WordSpan& w)
{
    if (w.surface.isEmpty()) return false;
    for (QChar c : w.surface)
        if (!isIdeograph(c.unicode()) && !isKatakanaOrMark(c.unicode()) && c != QChar(u'々') &&
            c != QChar(u'ヶ'))
            return false;
    if (w.unknown) return true;
    if (w.feature.startsWith(QStringLiteral("接頭詞")) || w.feature.startsWith(QStringLiteral("接頭辞")))
        return true;
    return isNameNoun(w.feature);
}

bool isJoiner(const WordSpan& w)
{
    return w.surface == QStringLiteral("の") || w.surface == QStringLiteral("ノ") ||
           w.surface == QStringLiteral("ヶ") || w.surface == QStringLiteral("ケ");
}

QString mecabReadingOf(const WordSpan& w)
{
    return spokenReadingOf(w.surface, w.feature, w.unknown);
}

// A written form as the lexicon keys it: the small ヶ, the ケ and the ヵ
// that join the parts of a name (柳ケ瀬, 柳ヶ瀬) written one way.
QString nameKey(QString written)
{
    for (qsizetype i = 1; i + 1 < written.size(); ++i)
        if ((written[i] == QChar(u'ケ') || written[i] == QChar(u'ヵ')) &&
            isIdeograph(written[i - 1].unicode()) && isIdeograph(written[i + 1].unicode()))
            written[i] = QChar(u'ヶ');
    return written;
}

// A piece the reading rules read that a name of the lexicon may read over:
// the ヶ joining its parts (ガ), which they read wherever it stands.
bool isJoiningGa(const QString& text, const ReadPiece& p)
{
    return p.begin > 0 && QStringLiteral("ヶケヵ").contains(text[p.begin]) &&
           isIdeograph(text[p.begin - 1].unicode());
}

bool overlaps(const QList<ReadPiece>& pieces, qsizetype begin, qsizetype end)
{
    for (const ReadPiece& p : pieces)
        if (p.begin < end && begin < p.end) return true;
    return false;
}

} // namespace

void PlaceLexicon::addSkkText(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        if (end < 0) end = text.size();
        QStringView line = text.sliced(pos, end - pos);
        pos = end + 1;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.front() == QLatin1Char(';')) continue;
        const qsizetype gap = line.indexOf(QStringLiteral(" /"));
        if (gap <= 0) continue;
        const QStringView key = line.first(gap);
        bool kana = true;
        for (QChar c : key)
            kana = kana && isHiragana(c);
        if (!kana) continue; // readings with a Latin letter carry an inflection
        const QString reading = katakanaOf(key.toString());
        const QString sound = soundKey(reading);
        for (QStringView candidate : line.sliced(gap + 2).split(QLatin1Char('/'))) {
            if (const qsizetype note = candidate.indexOf(QLatin1Char(';')); note >= 0)
                candidate = candidate.first(note);
            if (candidate.size() < 2 || !hasKanji(candidate) || !isNameForm(candidate)) continue;
            QList<Reading>& readings = byWriting_[nameKey(normalisedForReading(candidate.toString()))];
            auto same = std::find_if(readings.begin(), readings.end(),
                                     [&](const Reading& r) { return soundKey(r.kana) == sound; });
            if (same != readings.end())
                ++same->weight;
            else
                readings.append({reading, 1});
        }
    }
    for (QList<Reading>& readings : byWriting_)
        std::stable_sort(readings.begin(), readings.end(),
                         [](const Reading& a, const Reading& b) { return a.weight > b.weight; });
}

QList<PlaceLexicon::Reading> PlaceLexicon::readingsOf(const QString& surface) const
{
    return byWriting_.value(nameKey(surface));
}

bool standsForAName(const QString& text, qsizetype begin, qsizetype end)
{
    QStringView before = QStringView(text).first(begin);
    while (!before.isEmpty() && (before.back() == QChar(u'、') || before.back().isSpace()))
        before.chop(1);
    static const QStringList kBefore = {QStringLiteral("次は"), QStringLiteral("まもなく"),
                                        QStringLiteral("間もなく"), QStringLiteral("終点"),
                                        QStringLiteral("次の停留所は")};
    for (const QString& b : kBefore)
        if (before.endsWith(b)) return true;
    const QStringView after = QStringView(text).sliced(end);
    static const QStringList kAfter = {QStringLiteral("行き"),       QStringLiteral("ゆき"),
                                       QStringLiteral("経由"),       QStringLiteral("方面"),
                                       QStringLiteral("を出ますと"), QStringLiteral("を出ると"),
                                       QStringLiteral("を発車"),     QStringLiteral("へお越し"),
                                       QStringLiteral("にお越し"),   QStringLiteral("でお乗り換え")};
    for (const QString& a : kAfter)
        if (after.startsWith(a)) return true;
    return false;
}

namespace {

// The last parts of names that the reading of place names voices itself
// (橋 バシ, 宿 ジュク …): the lexicon reads the name before them. Its entries
// of whole names with these parts are mostly of places named after a
// bridge or an island and read otherwise (千歳橋 チトセキョウ, 竹野島 タカノトウ),
// unless given by more than one entry (a station's and a place's).
// Names in 町 and 川 stay whole: the lexicon tells マチ from チョウ.
bool endsInNamePart(const QString& surface)
{
    static const QStringList kParts = {QStringLiteral("通り"), QStringLiteral("川原"), QStringLiteral("河原"),
                                       QStringLiteral("橋"),   QStringLiteral("坂"),   QStringLiteral("塚"),
                                       QStringLiteral("口"),   QStringLiteral("通"),   QStringLiteral("宿"),
                                       QStringLiteral("渕"),   QStringLiteral("淵"),   QStringLiteral("島")};
    for (const QString& part : kParts)
        if (surface.size() > part.size() && surface.endsWith(part)) return true;
    return false;
}

// The one reading MeCab's dictionary gives a place of the characters from
// begin to end (as it sounds); empty where it holds no such place or the
// place in several readings.
QString dictionaryPlaceReading(const QList<LatticeWord>& dictionaryWords, qsizetype begin, qsizetype end)
{
    QString one;
    for (const LatticeWord& w : dictionaryWords) {
        if (w.begin != begin || w.end != end || w.unknown ||
            !w.feature.startsWith(QStringLiteral("名詞,固有名詞,地域,")))
            continue;
        const QString key = soundKey(pronunciationOf(w.feature));
        if (!one.isEmpty() && key != one) return {};
        one = key;
    }
    return one;
}

} // namespace

QList<ReadPiece> placeLexiconPieces(const QString& text, const WordBounds& bounds,
                                    const PlaceLexicon& lexicon, const QList<ReadPiece>& taken,
                                    const QList<ReadPiece>& proposed,
                                    const QList<LatticeWord>& dictionaryWords)
{
    QList<ReadPiece> lexiconPieces;
    const QList<WordSpan>& words = bounds.words();
    QList<ReadPiece> joiners, others; // of the pieces taken
    for (const ReadPiece& p : taken)
        (isJoiningGa(text, p) ? joiners : others).append(p);
    const QList<ReadPiece> known = proposed + joiners;
    // A joining ヶ is read over only by a name it lies in.
    auto takenIn = [&](qsizetype begin, qsizetype end) {
        return overlaps(others, begin, end) ||
               std::any_of(joiners.cbegin(), joiners.cend(), [&](const ReadPiece& p) {
                   return p.begin < end && begin < p.end && (p.begin < begin || p.end > end);
               });
    };
    // The reading the other rules give a part of text: MeCab's words with
    // the proposed pieces over them; empty where a piece reaches out of it.
    auto currentReading = [&](qsizetype i, qsizetype j) {
        const qsizetype begin = words[i].begin, end = words[j].end;
        QString reading;
        qsizetype at = begin;
        for (qsizetype k = i; k <= j; ++k) {
            if (words[k].end <= at) continue;
            const auto piece = std::find_if(known.cbegin(), known.cend(), [&](const ReadPiece& p) {
                return p.begin < words[k].end && words[k].begin < p.end;
            });
            if (piece == known.cend()) {
                reading += mecabReadingOf(words[k]);
                at = words[k].end;
                continue;
            }
            if (piece->begin < begin || piece->end > end) return QString();
            reading += piece->reading;
            at = piece->end;
        }
        return reading;
    };
    QSet<QString> named; // names read from the lexicon, where they are said again
    qsizetype a = 0;
    while (!lexicon.isEmpty() && a < words.size()) {
        // A run of words that can make a name, joiners only inside it.
        if (!isNamePart(words[a])) {
            ++a;
            continue;
        }
        qsizetype b = a + 1;
        while (b < words.size() && words[b].begin == words[b - 1].end &&
               (isNamePart(words[b]) || (isJoiner(words[b]) && b + 1 < words.size() &&
                                         isNamePart(words[b + 1]) && words[b].end == words[b + 1].begin)))
            ++b;
        const bool nameStands = standsForAName(text, words[a].begin, words[b - 1].end);
        for (qsizetype i = a; i < b;) {
            qsizetype matched = 0;
            for (qsizetype j = b - 1; j >= i && !matched; --j) {
                const qsizetype begin = words[i].begin, end = words[j].end;
                if (end - begin < 2 || takenIn(begin, end)) continue;
                const QString surface = text.sliced(begin, end - begin);
                if (!nameStands && !named.contains(surface)) continue;
                const QList<PlaceLexicon::Reading> readings = bySpelling(lexicon.readingsOf(surface));
                if (readings.isEmpty()) continue;
                // the name before it, when j is one less
                if (endsInNamePart(surface) && readings.front().weight < 2) continue;
                matched = j + 1 - i;
                named.insert(surface);
                const QString current = currentReading(i, j);
                if (current.isEmpty()) continue; // another rule reads across it
                const auto same = std::find_if(readings.cbegin(), readings.cend(), [&](const auto& r) {
                    return spellingKey(r.kana) == spellingKey(current);
                });
                const int weight = (same == readings.cend() ? 0 : same->weight) +
                                   (dictionaryPlaceReading(dictionaryWords, begin, end) == soundKey(current));
                if (weight < readings.front().weight)
                    lexiconPieces.append({begin, end, readings.front().kana});
                else if (same != readings.cend() && soundKey(same->kana) != soundKey(current))
                    lexiconPieces.append({begin, end, same->kana}); // spelt with the small kana
            }
            // A name starts where the run starts or where another ends, not
            // inside one the lexicon does not hold (枝町 of 松ヶ枝町).
            if (!matched) break;
            i += matched;
        }
        a = b;
    }
    // The proposed pieces a name from the lexicon replaces go.
    QList<ReadPiece> out = lexiconPieces;
    for (const ReadPiece& p : proposed)
        if (!overlaps(lexiconPieces, p.begin, p.end)) out.append(p);
    std::sort(out.begin(), out.end(),
              [](const ReadPiece& x, const ReadPiece& y) { return x.begin < y.begin; });
    return out;
}

} // namespace yorne
