// The Japanese text rules of the built-in voice, fed MeCab's analysis as
// MeCab prints it: neither a dictionary nor a voice is needed.

#include "readings/SpeechTextRules.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

// Words from MeCab's printed analysis, a word a line, "surface<TAB>feature";
// a blank before the surface stands for the blank MeCab dropped.
QList<MeCabWord> words(const char* printed)
{
    // Text holding nothing gives an empty list, which is how the "nothing to analyse" case is fed.
    // Each line needs its tab: indexOf would otherwise give -1, and both left(-1) and mid(0)
    // return the whole line, so the surface would turn up again as the feature.
    QList<MeCabWord> out;
    for (const QString& line : QString::fromUtf8(printed).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        QString surface = line.left(tab);
        const bool blank = surface.startsWith(QLatin1Char(' '));
        // Just one leading blank is cut off the surface; the flag alone then carries it, so "コノ
        // バスワ" gets its blank from the flag and not from the word's own text.
        out.append({blank ? surface.mid(1) : surface, line.mid(tab + 1), blank});
    }
    return out;
}

// The dictionary's reading of a few kanji on their own.
QString kanjiAlone(const QString& kanji)
{
    static const QMap<QString, QString> known{{QString::fromUtf8("野"), QString::fromUtf8("ノ")},
                                              {QString::fromUtf8("家"), QString::fromUtf8("イエ")}};
    // An unlisted kanji gives an empty string, which stands for "no reading". So 𠮷野家 comes out as
    // ノイエ: 𠮷 adds nothing, 野 gives ノ and 家 gives イエ.
    return known.value(kanji);
}

} // namespace

// Features of seven fields have no pronunciation, so such words fall back on their surface: digits
// and Latin letters stay, signs drop out and kanji go to the reader one by one. Marks between
// digits depend on both neighbours: "1" "," "000" joins to 1000 and "3" "." "5" to 3.5, and a
// blank then parts the number from the kana after it.
TEST(SpeechTextRules, TheAnalysedWordsAreReadAsTheVoiceIsGivenThem)
{
    struct Case {
        const char* name;
        const char* analysis;
        const char* reading;
    };
    const Case cases[] = {
        {"は is read ワ",
         "次\t名詞,一般,*,*,*,*,次,ツギ,ツギ\n"
         "は\t助詞,係助詞,*,*,*,*,は,ハ,ワ\n"
         "、\t記号,読点,*,*,*,*,、,、,、\n"
         "駅前\t名詞,一般,*,*,*,*,駅前,エキマエ,エキマエ\n"
         "です\t助動詞,*,*,*,特殊・デス,基本形,です,デス,デス\n"
         "。\t記号,句点,*,*,*,*,。,。,。",
         "ツギワ、エキマエデス。"},
        {"hiragana through the dictionary",
         "お知らせ\t名詞,サ変接続,*,*,*,*,お知らせ,オシラセ,オシラセ\n"
         "ください\t動詞,非自立,*,*,五段・ラ行特殊,命令ｉ,くださる,クダサイ,クダサイ",
         "オシラセクダサイ"},
        {"digits stay for the voice to read",
         "12\t名詞,数,*,*,*,*,*\n"
         "系統\t名詞,一般,*,*,*,*,系統,ケイトウ,ケイトー",
         "12 ケイトー"},
        {"brackets and dots only separate",
         "「\t記号,括弧開,*,*,*,*,「,「,「\n"
         "中央\t名詞,固有名詞,地域,一般,*,*,中央,チュウオウ,チューオー\n"
         "駅\t名詞,接尾,地域,*,*,*,駅,エキ,エキ\n"
         "」\t記号,括弧閉,*,*,*,*,」,」,」\n"
         "・\t記号,一般,*,*,*,*,・,・,・\n"
         "東口\t名詞,一般,*,*,*,*,東口,ヒガシグチ,ヒガシグチ",
         "チューオーエキ ヒガシグチ"},
        {"a long-vowel mark after nothing is dropped",
         "ーー\t名詞,固有名詞,地域,一般,*,*,*\n"
         "駅\t名詞,接尾,地域,*,*,*,駅,エキ,エキ",
         "エキ"},
        {"a thousands separator is no pause",
         "1\t名詞,数,*,*,*,*,*\n"
         ",\t名詞,サ変接続,*,*,*,*,*\n"
         "000\t名詞,数,*,*,*,*,*\n"
         "円\t名詞,接尾,助数詞,*,*,*,円,エン,エン\n"
         "札\t名詞,接尾,一般,*,*,*,札,サツ,サツ",
         "1000 エンサツ"},
        {"a decimal point stays in its number",
         "3\t名詞,数,*,*,*,*,*\n"
         ".\t名詞,サ変接続,*,*,*,*,*\n"
         "5\t名詞,数,*,*,*,*,*\n"
         "キロ\t名詞,接尾,助数詞,*,*,*,キロ,キロ,キロ",
         "3.5 キロ"},
        {"a blank of the text is kept",
         "この\t連体詞,*,*,*,*,*,この,コノ,コノ\n"
         " バス\t名詞,一般,*,*,*,*,バス,バス,バス\n"
         "は\t助詞,係助詞,*,*,*,*,は,ハ,ワ",
         "コノ バスワ"},
        {"Latin letters before kana are parted from them",
         "ABC\t名詞,固有名詞,組織,*,*,*,*\n"
         "病院\t名詞,一般,*,*,*,*,病院,ビョウイン,ビョーイン\n"
         "前\t名詞,副詞可能,*,*,*,*,前,マエ,マエ",
         "ABC ビョーインマエ"},
        {"Latin letters after kana are parted from them",
         "バス\t名詞,一般,*,*,*,*,バス,バス,バス\n"
         "ABC\t名詞,固有名詞,組織,*,*,*,*",
         "バス ABC"},
        {"signs around a word are not named",
         "〜\t記号,一般,*,*,*,*,〜,〜,〜\n"
         "駅前\t名詞,一般,*,*,*,*,駅前,エキマエ,エキマエ\n"
         "〜\t記号,一般,*,*,*,*,〜,〜,〜",
         "エキマエ"},
        {"signs alone say nothing", "♪※★\t名詞,サ変接続,*,*,*,*,*", ""},
        {"a kanji without any reading is left out",
         "𠮷\t記号,一般,*,*,*,*,*\n"
         "野家\t名詞,固有名詞,地域,一般,*,*,野家,ノヤ,ノヤ\n"
         "前\t名詞,副詞可能,*,*,*,*,前,マエ,マエ",
         "ノヤマエ"},
        {"the kanji of an unknown word are read one by one", "𠮷野家\t名詞,固有名詞,組織,*,*,*,*", "ノイエ"},
        {"the repeat mark repeats the kanji before it", "野々家\t名詞,固有名詞,組織,*,*,*,*", "ノノイエ"},
        {"a repeat mark after no kanji says nothing", "々家\t名詞,固有名詞,組織,*,*,*,*", "イエ"},
        {"an exclamation ends the sentence",
         "ボタン\t名詞,一般,*,*,*,*,ボタン,ボタン,ボタン\n"
         "で\t助詞,格助詞,一般,*,*,*,で,デ,デ\n"
         "!\t名詞,サ変接続,*,*,*,*,*",
         "ボタンデ。"},
        {"nothing to analyse", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readingOfWords(words(c.analysis), kanjiAlone), QString::fromUtf8(c.reading));
    }
}

TEST(SpeechTextRules, OnlyAWordWithoutAPronunciationHasItsKanjiReadOneByOne)
{
    // Keeps each kanji the reader is asked for, in order, so the test can check the calls
    // themselves and not only the text that results.
    QStringList asked;
    auto reader = [&asked](const QString& kanji) {
        asked << kanji;
        // The same answer for every kanji, so the number of カ in a result shows how many were
        // asked for.
        return QString::fromUtf8("カ");
    };
    // The ninth field holds タカダ, so the reader must stay unused although both characters are
    // kanji.
    EXPECT_EQ(readingOfWords(words("高田\t名詞,固有名詞,人名,姓,*,*,高田,タカダ,タカダ"), reader),
              QString::fromUtf8("タカダ"));
    EXPECT_TRUE(asked.isEmpty());
    // Seven fields only, so the word is taken apart: 髙 and 田 give カ each, and the Latin a is kept
    // behind a blank. 髙 reaches the reader as written, since the name variants are not unified at
    // this step.
    EXPECT_EQ(readingOfWords(words("髙田a\t名詞,一般,*,*,*,*,*"), reader), QString::fromUtf8("カカ a"));
    EXPECT_EQ(asked, (QStringList{QString::fromUtf8("髙"), QString::fromUtf8("田")}));
}

TEST(SpeechTextRules, ThePronunciationIsTheNinthFieldOfTheFeature)
{
    struct Case {
        const char* feature;
        const char* pronunciation;
    };
    // Counted from one, は,ハ,ワ are fields seven to nine. A feature that stops at seven fields and
    // one with * in the ninth both give an empty string, and a tenth field changes nothing. The
    // sign 〜 is returned here and is dropped only when the words are joined.
    const Case cases[] = {
        {"助詞,係助詞,*,*,*,*,は,ハ,ワ", "ワ"}, // the pronunciation, not the reading
        {"名詞,数,*,*,*,*,*", ""},              // numbers have none
        {"名詞,固有名詞,組織,*,*,*,*,*,*", ""}, // nor unknown words
        {"記号,一般,*,*,*,*,〜,〜,〜", "〜"},   // a sign is its own
        {"名詞,一般,*,*,*,*,東口,ヒガシグチ,ヒガシグチ,x", "ヒガシグチ"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        EXPECT_EQ(pronunciationOf(QString::fromUtf8(c.feature)), QString::fromUtf8(c.pronunciation));
    }
}

TEST(SpeechTextRules, TheTextIsBroughtToTheFormsTheDictionaryKnows)
{
    struct Case {
        const char* text;
        const char* normalised;
    };
    // Unicode's compatibility forms cover the half-width, full-width and circled characters, but 髙
    // and 﨑 have no decomposition there and need a mapping of their own. The last row holds
    // ordinary text, which must come through unchanged, its 、 and 。 included.
    const Case cases[] = {
        {"ｶﾀｶﾅ", "カタカナ"},       // half-width katakana
        {"１２番", "12番"},         // full-width digits
        {"ＡＢＣ病院", "ABC病院"},  // full-width letters
        {"①番のりば", "1番のりば"}, // circled numbers
        {"髙田橋", "高田橋"},       // name variants the dictionary lacks
        {"﨑山通り", "崎山通り"},   {"次は、駅前です。", "次は、駅前です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(normalisedForReading(QString::fromUtf8(c.text)), QString::fromUtf8(c.normalised));
    }
}

TEST(SpeechTextRules, OnlyWhatTheVoiceReadsWellIsLeft)
{
    struct Case {
        const char* name;
        const char* text;
        const char* speakable;
    };
    // Where marks meet, the stronger one wins: a sentence end over a pause, a pause over a blank.
    // At the start even a sentence end is dropped, while at the end it stays, as "3." shows. That
    // point becomes 。 because no digit follows it.
    const Case cases[] = {
        {"hiragana become katakana", "つぎは", "ツギハ"},
        {"pauses in a row are one", "エキ、、,マエ", "エキ、マエ"},
        {"a sentence end swallows the pause before it", "エキ、。マエ", "エキ。マエ"},
        {"sentence ends in a row are one", "エキ。。!?マエ", "エキ。マエ"},
        {"nothing starts with a pause or a blank", "、。 エキ", "エキ"},
        {"nothing ends with a blank", "エキ★", "エキ"},
        {"signs become one blank", "エキ♪※マエ", "エキ マエ"},
        {"a long-vowel mark stays after a kana", "チューオー", "チューオー"},
        {"a point after a number is a sentence end", "3.", "3。"},
        {"a comma after a number is a pause", "3,エキ", "3、エキ"},
        {"digits and kana are parted", "12バン3", "12 バン 3"},
        {"full-width punctuation", "エキ，マエ．", "エキ、マエ。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(speakable(QString::fromUtf8(c.text)), QString::fromUtf8(c.speakable));
    }
}

TEST(SpeechTextRules, KanjiAndTheRepeatMarkAreIdeographs)
{
    // Taken as char32_t because 𠮷 lies outside the basic plane and would not fit one QChar. The
    // others come from separate blocks, so a test for the main kanji range alone would miss 々, 﨑
    // and 㐂.
    for (char32_t c : {U'駅', U'々', U'𠮷', U'﨑', U'㐂'})
        EXPECT_TRUE(isIdeograph(c)) << uint32_t(c);
    for (char32_t c : {U'あ', U'ア', U'ー', U'A', U'1', U'、', U'〜'})
        EXPECT_FALSE(isIdeograph(c)) << uint32_t(c);
}

TEST(SpeechTextRules, APieceEndsAtASentenceThenAPauseThenAnywhere)
{
    struct Case {
        const char* name;
        QString text;
        // Counted in QChars: from and end are positions in the whole text, maxChars is a length.
        // From 3 with 4 allowed, the piece may reach 7, and the sentence end inside it gives 6.
        qsizetype from, maxChars, end;
    };
    // Four QChars, as 𠮷 takes two. A limit of 3 would fall between its halves, so the piece ends
    // at 2.
    const QString surrogate = QString::fromUtf8("ああ𠮷");
    // A sentence end wins even over a later pause: in the line end case the break at 3 is taken,
    // not the pause at 8. When the rest fits the limit no mark is looked for, so the first text
    // runs to 14 past its 。 at 8.
    const Case cases[] = {
        {"short text whole", QString::fromUtf8("次は、駅前です。お降りの方は"), 0, 20, 14},
        {"after the last sentence end", QString::fromUtf8("次は。駅前です。お降りの方は"), 0, 10, 8},
        {"a line end ends a sentence", QString::fromUtf8("次は\n駅前です、お降りの方は"), 0, 10, 3},
        {"else after the last pause", QString::fromUtf8("次は、駅前です、お降りの方は"), 0, 10, 8},
        {"else at the limit", QString::fromUtf8("ああああああああああああ"), 0, 5, 5},
        {"from the middle", QString::fromUtf8("ああ。いい。うう。"), 3, 4, 6},
        {"never between the halves of a character", surrogate, 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextSpeechChunk(c.text, c.from, c.maxChars), c.end);
    }
}
