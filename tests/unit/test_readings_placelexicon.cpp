// The lexicon of place and station names: its dictionaries read, and where
// its names are read over MeCab's and the place-name rules' readings (on
// hand-made analyses, no MeCab dictionary needed).

#include "readings/PlaceLexicon.h"

#include <gtest/gtest.h>
#include <vector>

using namespace yorne;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

const char* const kDictionary = ";; -*- coding: euc-jp -*-\n"
                                ";; okuri-nasi entries.\n"
                                "あやし /愛子;宮城県仙台市/\n"
                                "あいこ /愛子/\n"                // a second reading, once as well
                                "ざっしょく /雑色/\n"            // the same form read two ways,
                                "ぞうしき /雑色;駅/雑色;町名/\n" // this one twice
                                "やちまた /八街/\n"
                                "さかえ /栄/\n" // one character: no name to tell
                                "ちとせきょう /千歳橋/\n"
                                "ちとせ /千歳/\n"
                                "えだまち /枝町/\n"
                                "しんでん /新田/\n"
                                "おおだいら /大平/ＡＢＣ/(concat \"x\")/\n"
                                "あおk /青/\n"; // an inflected reading

// One of MeCab's words: where it stands, its part of speech and reading.
struct Word {
    qsizetype begin, end;
    const char* pos; // 名詞,固有名詞 / 名詞,一般 / 助詞 …
    const char* pron;
};

QList<WordSpan> spansOf(const QString& text, const std::vector<Word>& words)
{
    QList<WordSpan> spans;
    for (const Word& w : words)
        spans.append({w.begin, w.end, text.sliced(w.begin, w.end - w.begin),
                      QStringLiteral("%1,*,*,*,*,*,%2,%2").arg(u(w.pos), u(w.pron)), false});
    return spans;
}

QString piecesText(const QList<ReadPiece>& pieces)
{
    QStringList out;
    for (const ReadPiece& p : pieces)
        out << QStringLiteral("%1-%2:%3").arg(p.begin).arg(p.end).arg(p.reading);
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(PlaceLexicon, ReadsTheDictionaryTurnedRound)
{
    PlaceLexicon lexicon;
    lexicon.addSkkText(u(kDictionary));
    const auto readings = [&](const char* surface) {
        QStringList out;
        for (const PlaceLexicon::Reading& r : lexicon.readingsOf(u(surface)))
            out << QStringLiteral("%1×%2").arg(r.kana).arg(r.weight);
        return out.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(readings("愛子"), "アヤシ×1 アイコ×1");       // in the dictionary's order when equally often
    EXPECT_EQ(readings("雑色"), "ゾウシキ×2 ザッショク×1"); // the likeliest first; notes cut off
    EXPECT_EQ(readings("大平"), "オオダイラ×1");
    EXPECT_EQ(readings("栄"), "");     // a single character
    EXPECT_EQ(readings("ＡＢＣ"), ""); // no kanji
    EXPECT_EQ(readings("青"), "");
    EXPECT_EQ(lexicon.size(), 8);
}

TEST(PlaceLexicon, ReadsNamesWhereTheyStandUnlessTheOtherRulesAgree)
{
    PlaceLexicon lexicon;
    lexicon.addSkkText(u(kDictionary));
    struct Case {
        const char* text;
        std::vector<Word> words;
        std::vector<ReadPiece> proposed; // by the place-name rules
        std::vector<ReadPiece> taken;    // by the table
        const char* pieces;
    };
    const std::vector<Case> cases = {
        // after 次は: the lexicon's likeliest reading over MeCab's common word
        {"次は、八街です。",
         {{0, 1, "名詞,一般", "ツギ"},
          {1, 2, "助詞", "ワ"},
          {2, 3, "記号", "、"},
          {3, 5, "名詞,一般", "ヤマチ"},
          {5, 7, "助動詞", "デス"}},
         {},
         {},
         "3-5:ヤチマタ"},
        // the likeliest of several readings where MeCab's is none of them
        {"次は、雑色です。",
         {{0, 1, "名詞,一般", "ツギ"},
          {1, 2, "助詞", "ワ"},
          {2, 3, "記号", "、"},
          {3, 5, "名詞,一般", "ザツイロ"},
          {5, 7, "助動詞", "デス"}},
         {},
         {},
         "3-5:ゾウシキ"},
        // MeCab's reading is one of the lexicon's: left as it is
        {"次は、愛子です。",
         {{0, 1, "名詞,一般", "ツギ"},
          {1, 2, "助詞", "ワ"},
          {2, 3, "記号", "、"},
          {3, 5, "名詞,固有名詞", "アイコ"},
          {5, 7, "助動詞", "デス"}},
         {},
         {},
         ""},
        // not where a stop name stands
        {"八街です。", {{0, 2, "名詞,一般", "ヤマチ"}, {2, 4, "助動詞", "デス"}}, {}, {}, ""},
        // said again after the first time
        {"次は、八街、八街です。",
         {{0, 1, "名詞,一般", "ツギ"},
          {1, 2, "助詞", "ワ"},
          {2, 3, "記号", "、"},
          {3, 5, "名詞,一般", "ヤマチ"},
          {5, 6, "記号", "、"},
          {6, 8, "名詞,一般", "ヤマチ"},
          {8, 10, "助動詞", "デス"}},
         {},
         {},
         "3-5:ヤチマタ 6-8:ヤチマタ"},
        // a name in 橋: the lexicon reads the name before it (as MeCab does here)
        // and the place-name rules keep the bridge
        {"千歳橋行き",
         {{0, 2, "名詞,固有名詞", "チトセ"}, {2, 3, "名詞,接尾", "キョウ"}, {3, 5, "名詞,一般", "ユキ"}},
         {{2, 3, "バシ"}},
         {{3, 5, "ユキ"}},
         "2-3:バシ"},
        // a name starts where the run starts: not 枝町 inside 松ヶ枝町
        {"次は松ヶ枝町",
         {{0, 1, "名詞,一般", "ツギ"},
          {1, 2, "助詞", "ワ"},
          {2, 3, "名詞,一般", "マツ"},
          {3, 4, "名詞,接尾", "ガ"},
          {4, 5, "名詞,一般", "エダ"},
          {5, 6, "名詞,接尾", "マチ"}},
         {{5, 6, "チョウ"}},
         {{3, 4, "ガ"}},
         "5-6:チョウ"},
        // the proposed reading agrees with the lexicon: it stays; where it
        // does not, the lexicon's name replaces it
        {"次は新田",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,固有名詞", "ニッタ"}},
         {{2, 4, "シンデン"}},
         {},
         "2-4:シンデン"},
        {"次は大平",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,固有名詞", "オオヒラ"}},
         {{2, 4, "タイヘイ"}},
         {},
         "2-4:オオダイラ"},
        // a part the table reads is never read over
        {"次は八街",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,一般", "ヤマチ"}},
         {},
         {{2, 4, "ハチガイ"}},
         ""},
    };
    for (const Case& c : cases) {
        const QString text = u(c.text);
        const WordBounds bounds(text, spansOf(text, c.words));
        const QList<ReadPiece> proposed(c.proposed.begin(), c.proposed.end());
        const QList<ReadPiece> taken(c.taken.begin(), c.taken.end());
        EXPECT_EQ(piecesText(placeLexiconPieces(text, bounds, lexicon, taken, proposed)).toStdString(),
                  c.pieces)
            << c.text;
    }
    // Without a lexicon the proposed pieces are all there is.
    const QString text = u("次は新田");
    const WordBounds bounds(text, spansOf(text, {{0, 1, "名詞,一般", "ツギ"},
                                                 {1, 2, "助詞", "ワ"},
                                                 {2, 4, "名詞,固有名詞", "ニッタ"}}));
    EXPECT_EQ(
        piecesText(placeLexiconPieces(text, bounds, PlaceLexicon(), {}, {{2, 4, u("タイ")}})).toStdString(),
        "2-4:タイ");
}

// The lexicon's likeliest reading replaces one it gives less often; MeCab's
// dictionary holding a place in the proposed reading alone counts for it.
TEST(PlaceLexicon, ReadsTheNameItsDictionariesGiveMoreOften)
{
    PlaceLexicon lexicon;
    lexicon.addSkkText(u("ひがしちょう /東町/東町;駅/\n"
                         "ひがしまち /東町/\n"
                         "やなぎばし /柳橋/柳橋;駅/\n"
                         "やぎはし /柳橋/\n"
                         "ちとせきょう /千歳橋/\n"
                         "やながせ /柳ケ瀬/\n"));
    const auto place = [](qsizetype begin, const char* surface, const char* reading) {
        const QString s = u(surface);
        return LatticeWord{begin, begin + s.size(),
                           s,     QStringLiteral("名詞,固有名詞,地域,一般,*,*,%1,%2,%2").arg(s, u(reading)),
                           1,     1,
                           5000,  false};
    };
    struct Case {
        const char* text;
        std::vector<Word> words;
        QList<LatticeWord> dictionary; // MeCab's lattice
        const char* pieces;
        std::vector<ReadPiece> taken = {}; // by the table
    };
    const std::vector<Word> yanagase = {{0, 1, "名詞,一般", "ツギ"},
                                        {1, 2, "助詞", "ワ"},
                                        {2, 3, "名詞,一般", "ヤナギ"},
                                        {3, 4, "名詞,接尾", "ケ"},
                                        {4, 5, "名詞,一般", "セ"}};
    const std::vector<Case> cases = {
        // one of the lexicon's readings, but not its likeliest
        {"次は東町",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,固有名詞", "ヒガシマチ"}},
         {},
         "2-4:ヒガシチョウ"},
        // MeCab's dictionary knows the place in this reading alone: a tie, it stays
        {"次は東町",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,固有名詞", "ヒガシマチ"}},
         {place(2, "東町", "ヒガシマチ")},
         ""},
        // in several readings it tells none
        {"次は東町",
         {{0, 1, "名詞,一般", "ツギ"}, {1, 2, "助詞", "ワ"}, {2, 4, "名詞,固有名詞", "ヒガシマチ"}},
         {place(2, "東町", "ヒガシマチ"), place(2, "東町", "アズママチ")},
         "2-4:ヒガシチョウ"},
        // a name in 橋 read whole where the lexicon gives it more than once
        {"柳橋行き",
         {{0, 2, "名詞,固有名詞", "ヤギハシ"}, {2, 4, "名詞,一般", "ユキ"}},
         {},
         "0-2:ヤナギバシ"},
        {"千歳橋行き",
         {{0, 2, "名詞,固有名詞", "チトセ"}, {2, 3, "名詞,接尾", "キョウ"}, {3, 5, "名詞,一般", "ユキ"}},
         {},
         ""},
        // the ヶ the table reads as ガ inside a name, however written
        {"次は柳ヶ瀬", yanagase, {}, "2-5:ヤナガセ", {{3, 4, u("ガ")}}},
        {"次は柳ケ瀬", yanagase, {}, "2-5:ヤナガセ", {{3, 4, u("ガ")}}},
        // but not a piece that reaches out of the name, nor another one
        {"次は柳ヶ瀬", yanagase, {}, "", {{3, 5, u("ガセ")}, {2, 3, u("ヤナ")}}},
    };
    for (const Case& c : cases) {
        const QString text = u(c.text);
        const WordBounds bounds(text, spansOf(text, c.words));
        const QList<ReadPiece> taken(c.taken.begin(), c.taken.end());
        EXPECT_EQ(
            piecesText(placeLexiconPieces(text, bounds, lexicon, taken, {}, c.dictionary)).toStdString(),
            c.pieces)
            << c.text;
    }
}

// Readings that differ only in the older spelling of the small kana are one
// reading, spelt as most entries spell it, with the small kana where as many.
TEST(PlaceLexicon, ReadingsSpeltTwoWaysAreOne)
{
    PlaceLexicon lexicon;
    lexicon.addSkkText(u("いつしゃ /一社/\n"
                         "いっしゃ /一社/\n"
                         "かずやしろ /一社/\n"
                         "ひよし /日吉/日吉;駅/\n"
                         "ひょし /日吉/\n"
                         "ひえ /日吉/\n"
                         "よつかいどう /四街道/四街道;駅/\n"
                         "よっかいどう /四街道/\n"));
    const auto stop = [](const char* text, const char* pron) {
        return std::vector<Word>{{0, 1, "名詞,一般", "ツギ"},
                                 {1, 2, "助詞", "ワ"},
                                 {2, qsizetype(u(text).size()), "名詞,固有名詞", pron}};
    };
    const struct {
        const char* text;
        std::vector<Word> words;
        const char* pieces;
    } cases[] = {
        // twice in two spellings over once: the one with the small kana
        {"次は一社", stop("次は一社", "イチシャ"), "2-4:イッシャ"},
        {"次は一社", stop("次は一社", "イツシャ"), "2-4:イッシャ"},
        {"次は一社", stop("次は一社", "イッシャ"), ""},
        // the spelling given more often, whichever it is
        {"次は日吉", stop("次は日吉", "ヒエ"), "2-4:ヒヨシ"},
        {"次は日吉", stop("次は日吉", "ヒヨシ"), ""},
        {"次は四街道", stop("次は四街道", "ヨッカイドウ"), "2-5:ヨツカイドウ"},
    };
    for (const auto& c : cases) {
        const QString text = u(c.text);
        const WordBounds bounds(text, spansOf(text, c.words));
        EXPECT_EQ(piecesText(placeLexiconPieces(text, bounds, lexicon, {}, {})).toStdString(), c.pieces)
            << c.text << " " << c.words.back().pron;
    }
}
