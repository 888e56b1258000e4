#include "readings/PlaceNames.h"

#include "readings/PlaceLexicon.h"
#include "readings/SpeechTextRules.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <tuple>

namespace yorne {

namespace {

bool isNameChar(QChar c)
{
    return isIdeograph(c.unicode()) || isKatakanaOrMark(c.unicode());
}

// A noun that can be a part of a name: not a verbal noun (到着します), a
// pronoun or a dependent one.
bool isNameWord(const LatticeWord& w)
{
    if (w.surface.isEmpty()) return false;
    for (QChar c : w.surface)
        if (!isNameChar(c)) return false;
    if (w.unknown) return true;
    // UniDic's suffixes are a part of speech of their own.
    if (w.feature.startsWith(QStringLiteral("接尾辞,名詞的"))) return true;
    return isNameNoun(w.feature);
}

bool isProperName(const LatticeWord& w)
{
    return !w.unknown && w.surface.size() >= 2 && featureField(w.feature, 1) == QStringLiteral("固有名詞");
}

QString pronunciation(const LatticeWord& w)
{
    return spokenReadingOf(w.surface, w.feature, w.unknown);
}

// What a dictionary entry says a word is, as far as the reading of a
// name goes.
enum class EntryKind { Place, Thing, Organisation, FamilyName, GivenName, Common, Other };

EntryKind kindOf(const LatticeWord& w)
{
    const QString f1 = featureField(w.feature, 1), f2 = featureField(w.feature, 2);
    if (f1 == QStringLiteral("固有名詞")) {
        if (f2 == QStringLiteral("地域") || f2 == QStringLiteral("地名")) return EntryKind::Place;
        if (f2 == QStringLiteral("組織")) return EntryKind::Organisation;
        if (f2 == QStringLiteral("人名"))
            return featureField(w.feature, 3) == QStringLiteral("名") ? EntryKind::GivenName
                                                                      : EntryKind::FamilyName;
        return EntryKind::Thing;
    }
    if (f1 == QStringLiteral("一般") || f1 == QStringLiteral("普通名詞")) return EntryKind::Common;
    return EntryKind::Other;
}

// A reading as the dictionary's older entries also spell it: ツ for the
// small ッ before a consonant (イツシキ, ハツサム).
QString spellingKey(const QString& reading)
{
    return withSmallTsu(reading);
}

// Where a stop name stands, a word is read as the dictionary's entries of
// the same characters read it: the reading the most kinds of entry agree on
// (a place, a thing's name, an organisation, a common word, the other
// nouns: 水上 ミナカミ, not the common スイジョウ; 神楽 カグラ, not a place's
// rare ジンラク), a place's reading before the others, then a common
// word's, then a family name's, then MeCab's choice, then the one that
// costs least between its neighbours. A family name of the same characters
// is weak evidence (people's names are read in more ways than places), a
// given name none (康生 コウセイ, not ヤスオ). Null where the dictionary
// holds no name of these characters. Only the same characters: a name the
// dictionary makes of several words is often one of its many rarely used
// ones.
const LatticeWord* nameOfSameWord(const PlaceLattice& lattice, const LatticeWord& word, int leftContext,
                                  int rightContext)
{
    if (word.unknown || word.surface.size() < 2 || !word.feature.startsWith(QStringLiteral("名詞")))
        return nullptr;
    struct Reading {
        QString key;
        const LatticeWord* cheapest = nullptr;
        long cost = 0;
        QList<EntryKind> kinds;
        int support() const { return int(kinds.size() - (kinds.contains(EntryKind::FamilyName) ? 1 : 0)); }
    };
    QList<Reading> readings;
    bool aName = false;
    for (const LatticeWord& w : lattice.words) {
        if (w.begin != word.begin || w.end != word.end || w.unknown || w.surface != word.surface ||
            !w.feature.startsWith(QStringLiteral("名詞")))
            continue;
        const EntryKind kind = kindOf(w);
        const QString key = spellingKey(pronunciationOf(w.feature));
        if (kind == EntryKind::GivenName || key.isEmpty()) continue;
        aName = aName || isProperName(w);
        auto it =
            std::find_if(readings.begin(), readings.end(), [&](const Reading& r) { return r.key == key; });
        if (it == readings.end()) it = readings.insert(readings.end(), Reading{key, nullptr, 0, {}});
        const long c = long(lattice.connection(leftContext, w.leftId)) + w.cost +
                       lattice.connection(w.rightId, rightContext);
        // The spelling with the small ッ, where an entry has it.
        const bool plain = pronunciationOf(w.feature) == key;
        const bool cheapestPlain = it->cheapest && pronunciationOf(it->cheapest->feature) == key;
        if (!it->cheapest || std::make_pair(plain, -c) > std::make_pair(cheapestPlain, -it->cost)) {
            it->cheapest = &w;
            it->cost = c;
        }
        if (!it->kinds.contains(kind)) it->kinds.append(kind);
    }
    if (!aName) return nullptr;
    const QString mecab = spellingKey(pronunciationOf(word.feature));
    auto rank = [&](const Reading& r) {
        return std::make_tuple(r.support(), r.kinds.contains(EntryKind::Place),
                               r.kinds.contains(EntryKind::Common), r.kinds.contains(EntryKind::FamilyName),
                               r.key == mecab, -r.cost);
    };
    const Reading* best = nullptr;
    for (const Reading& r : readings)
        if (!best || rank(r) > rank(*best)) best = &r;
    return best ? best->cheapest : nullptr;
}

// The native reading of a kanji in a name after ヶ (ガ) or after a numeral
// and ツ; empty where MeCab's reading stands.
QString nativeAfterGa(const QString& kanji)
{
    static const QHash<QString, QString> kReadings = {
        {"丘", "オカ"}, {"岡", "オカ"},   {"谷", "ヤ"},   {"崎", "サキ"},   {"島", "シマ"},   {"峰", "ミネ"},
        {"嶺", "ミネ"}, {"浦", "ウラ"},   {"池", "イケ"}, {"原", "ハラ"},   {"岳", "タケ"},   {"鼻", "ハナ"},
        {"瀬", "セ"},   {"淵", "フチ"},   {"渕", "フチ"}, {"森", "モリ"},   {"関", "セキ"},   {"沢", "サワ"},
        {"窪", "クボ"}, {"根", "ネ"},     {"江", "エ"},   {"枝", "エ"},     {"尾", "オ"},     {"坂", "サカ"},
        {"辻", "ツジ"}, {"洞", "ホラ"},   {"里", "サト"}, {"岬", "ミサキ"}, {"城", "ジョウ"}, {"野", "ノ"},
        {"台", "ダイ"}, {"袋", "フクロ"}, {"浜", "ハマ"}, {"堤", "ツツミ"}, {"塚", "ツカ"},   {"迫", "サコ"},
        {"下", "シタ"}, {"作", "サク"}};
    return kReadings.value(kanji);
}

QString nativeAfterTsu(const QString& kanji)
{
    static const QHash<QString, QString> kReadings = {
        {"角", "カド"}, {"木", "ギ"},     {"屋", "ヤ"},   {"家", "ヤ"},   {"橋", "ハシ"}, {"川", "カワ"},
        {"池", "イケ"}, {"沢", "サワ"},   {"谷", "ヤ"},   {"井", "イ"},   {"石", "イシ"}, {"森", "モリ"},
        {"塚", "ツカ"}, {"境", "サカイ"}, {"辻", "ツジ"}, {"又", "マタ"}, {"俣", "マタ"}, {"寺", "テラ"},
        {"堀", "ホリ"}, {"松", "マツ"},   {"矢", "ヤ"},   {"岩", "イワ"}, {"目", "メ"},   {"島", "シマ"},
        {"沼", "ヌマ"}, {"江", "エ"},     {"山", "ヤマ"}, {"瀬", "セ"}};
    return kReadings.value(kanji);
}

QString nativeNumeral(const QString& kanji)
{
    static const QHash<QString, QString> kReadings = {{"一", "ヒト"}, {"二", "フタ"}, {"三", "ミ"},
                                                      {"四", "ヨ"},   {"五", "イツ"}, {"六", "ム"},
                                                      {"七", "ナナ"}, {"八", "ヤ"},   {"九", "ココノ"}};
    return kReadings.value(kanji);
}

bool isTsu(const LatticeWord& w)
{
    return w.surface == QStringLiteral("ツ") || w.surface == QStringLiteral("ッ");
}

bool isGa(const LatticeWord& w)
{
    return w.surface == QStringLiteral("ヶ") || w.surface == QStringLiteral("ヵ") ||
           w.surface == QStringLiteral("ケ");
}

// The last part of a name as it is read after a word: 駒込橋 コマゴメバシ.
QString voicedSuffix(const LatticeWord& before, const LatticeWord& w)
{
    if (isTsu(before) || isGa(before) || featureField(before.feature, 1).startsWith(QStringLiteral("数")))
        return {};
    const QString& s = w.surface;
    if (s == QStringLiteral("橋")) return QStringLiteral("バシ");
    if (s == QStringLiteral("坂")) return QStringLiteral("ザカ");
    if (s == QStringLiteral("塚")) return QStringLiteral("ヅカ");
    if (s == QStringLiteral("口")) return QStringLiteral("グチ");
    if (s == QStringLiteral("通り") || s == QStringLiteral("通")) return QStringLiteral("ドオリ");
    if (s == QStringLiteral("川") && before.surface.size() >= 2) return QStringLiteral("ガワ");
    if (s == QStringLiteral("川原") || s == QStringLiteral("河原")) return QStringLiteral("ガワラ");
    if (s == QStringLiteral("宿")) return QStringLiteral("ジュク");
    if (s == QStringLiteral("渕") || s == QStringLiteral("淵")) return QStringLiteral("ブチ");
    // An island's トウ is for the sea, not for a town.
    if (s == QStringLiteral("島") && pronunciationOf(w.feature) == QStringLiteral("トー"))
        return QStringLiteral("シマ");
    // A town's block as the names the dictionary does not hold mostly read it
    // (錦町 ニシキチョウ); the ones read マチ are mostly whole words in it (元町).
    // Not a market town's (十日町 トオカマチ).
    if (s == QStringLiteral("町") && !before.surface.endsWith(u'日')) return QStringLiteral("チョウ");
    return {};
}

// The last part of a stop's name after a word, read as the way to, the
// foot of, the pond of what it names, where MeCab reads it as the suffix
// of a common word: 銀閣寺道 ギンカクジミチ (not 〜ドウ as in 自転車道),
// 兼六園下 ケンロクエンシタ (not 〜カ as in 管理下), 洗足池 センゾクイケ.
QString stopSuffix(const LatticeWord& before, const LatticeWord& w)
{
    if (isTsu(before) || isGa(before) || featureField(before.feature, 1).startsWith(QStringLiteral("数")) ||
        featureField(w.feature, 1) != QStringLiteral("接尾"))
        return {};
    static const QHash<QString, std::pair<QString, QString>> kParts = {
        {QStringLiteral("道"), {QStringLiteral("ドー"), QStringLiteral("ミチ")}},
        {QStringLiteral("下"), {QStringLiteral("カ"), QStringLiteral("シタ")}},
        {QStringLiteral("池"), {QStringLiteral("チ"), QStringLiteral("イケ")}}};
    const auto part = kParts.constFind(w.surface);
    if (part == kParts.cend() || pronunciationOf(w.feature) != part->first) return {};
    return part->second;
}

// The readings of the words of a name, the parts read as in names; those
// of a stop's name too where aStop.
QStringList nameReadings(const QList<LatticeWord>& words, bool afterGa, bool aStop)
{
    QStringList r;
    for (const LatticeWord& w : words)
        r << pronunciation(w);
    const qsizetype n = words.size();
    if (afterGa && n > 0)
        if (const QString native = nativeAfterGa(words[0].surface); !native.isEmpty()) r[0] = native;
    for (qsizetype i = 0; i < n; ++i) {
        const LatticeWord& w = words[i];
        if (isGa(w) && i > 0 && i + 1 < n) {
            r[i] = QStringLiteral("ガ");
            if (const QString native = nativeAfterGa(words[i + 1].surface); !native.isEmpty())
                r[i + 1] = native;
            ++i;
            continue;
        }
        if (i + 1 < n && isTsu(words[i + 1])) {
            if (const QString native = nativeNumeral(w.surface); !native.isEmpty()) {
                r[i] = native;
                r[i + 1] = QStringLiteral("ツ");
                if (i + 2 < n)
                    if (const QString after = nativeAfterTsu(words[i + 2].surface); !after.isEmpty())
                        r[i + 2] = after;
                i += 2;
                continue;
            }
        }
        // 西川 + 原: ニシガワラ.
        if (i > 0 && w.surface == QStringLiteral("原") && words[i - 1].surface.size() >= 2 &&
            (words[i - 1].surface.endsWith(u'川') || words[i - 1].surface.endsWith(u'河')) &&
            r[i - 1].endsWith(QStringLiteral("カワ"))) {
            r[i - 1] = r[i - 1].chopped(2) + QStringLiteral("ガワ");
            r[i] = QStringLiteral("ラ");
            continue;
        }
        if (i > 0)
            if (const QString voiced = voicedSuffix(words[i - 1], w); !voiced.isEmpty()) r[i] = voiced;
        // The rows of a town laid out in a grid: 二十四条 ニジュウヨジョウ.
        if (i > 0 && w.surface == QStringLiteral("条") &&
            featureField(words[i - 1].feature, 1) == QStringLiteral("数") &&
            r[i - 1].endsWith(QStringLiteral("ヨン")))
            r[i - 1] = r[i - 1].chopped(1);
        if (i > 0 && aStop)
            if (const QString part = stopSuffix(words[i - 1], w); !part.isEmpty()) r[i] = part;
    }
    return r;
}

bool overlaps(const LatticeWord& w, const QList<ReadPiece>& taken)
{
    for (const ReadPiece& p : taken)
        if (p.begin < w.end && w.begin < p.end) return true;
    return false;
}

} // namespace

QList<ReadPiece> placeNamePieces(const QString& text, const PlaceLattice& lattice,
                                 const QList<ReadPiece>& taken)
{
    QList<ReadPiece> pieces;
    QHash<QString, QString> namesSaid; // where a stop name stands: its reading
    const QList<LatticeWord>& best = lattice.best;
    for (qsizetype i = 0; i < best.size();) {
        if (!isNameWord(best[i])) {
            ++i;
            continue;
        }
        // A run of nouns next to each other, and where it stands.
        qsizetype j = i + 1;
        while (j < best.size() && isNameWord(best[j]) && best[j].begin == best[j - 1].end)
            ++j;
        const bool aName = standsForAName(text, best[i].begin, best[j - 1].end);
        // Its parts the reading rules do not read.
        for (qsizetype k = i; k < j;) {
            if (overlaps(best[k], taken)) {
                ++k;
                continue;
            }
            qsizetype m = k + 1;
            while (m < j && !overlaps(best[m], taken))
                ++m;
            const qsizetype begin = best[k].begin, end = best[m - 1].end;
            QList<LatticeWord> words = best.mid(k, m - k);
            QString mecabReading;
            for (const LatticeWord& w : words)
                mecabReading += pronunciation(w);
            if (aName && lattice.connection) {
                for (qsizetype w = 0; w < words.size(); ++w) {
                    const int left = k + w > 0 ? best[k + w - 1].rightId : 0;
                    const int right = k + w + 1 < best.size() ? best[k + w + 1].leftId : 0;
                    if (const LatticeWord* name = nameOfSameWord(lattice, words[w], left, right))
                        words[w] = *name;
                }
            }
            // After ヶ read by the rules (ガ), the native reading: 鷹ヶ峰 タカガミネ.
            const bool afterGa = begin > 0 && QStringLiteral("ヶヵケ").contains(text[begin - 1]) &&
                                 begin - 1 > 0 && isIdeograph(text[begin - 2].unicode());
            const QStringList readings = nameReadings(words, afterGa, aName);
            QString reading = readings.join(QString());
            bool complete = true;
            for (const QString& r : readings)
                complete = complete && !r.isEmpty();
            // A name said again in the same text is the same name, however
            // MeCab splits it the second time (次は、日本平、日本平です).
            const QString written = text.mid(begin, end - begin);
            if (const auto said = namesSaid.constFind(written); said != namesSaid.cend()) {
                complete = true;
                reading = *said;
            } else if (aName && complete) {
                namesSaid.insert(written, reading);
            }
            if (complete && reading != mecabReading) pieces.append({begin, end, reading});
            k = m;
        }
        i = j;
    }
    return pieces;
}

} // namespace yorne
