// The reading rules with MeCab: a built-in word, or an entry of a reading
// dictionary, applies only where it is a whole word of MeCab's analysis,
// never to the characters of a longer word MeCab reads right.

#include "readings/BusVocabulary.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechDictionaries.h"
#include "tests/unit/speech_corpus_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

class ReadingWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
        if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
    }
    std::string read(const ReadingTable& table, const char* text)
    {
        return sameSounds(voiceReading(*reader, table, QString::fromUtf8(text))).toStdString();
    }
    std::string expected(const char* reading) { return sameSounds(QString::fromUtf8(reading)).toStdString(); }

    std::unique_ptr<MeCabReader> reader;
    const ReadingTable vocabulary = busReadingTable();
};

} // namespace

TEST_F(ReadingWordsTest, ABuiltInWordNeverCutsAWordMeCabKnows)
{
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        {"各停留所に止まります。", "カクテイリュウジョニトマリマス。"}, // not 各停 + 留所
        {"次は、市ヶ谷です。", "ツギワ、イチガヤデス。"},               // not ヶ as ガ inside the name
        {"次は、茅ヶ崎駅です。", "ツギワ、チガサキエキデス。"},
        {"次は、品川駅港南口です。", "ツギワ、シナガワエキコウナングチデス。"},       // not 南口
        {"15分間隔で運行しています。", "ジュウゴフンカンカクデウンコウシテイマス。"}, // not 分間
        {"次止まります。", "ツギトマリマス。"},                         // a verb, not 駅止まり
        {"奥の方へお進みください。", "オクノホウエオススミクダサイ。"}, // a direction, not a person
        {"後ろの方の席", "ウシロノホウノセキ"},
        {"妊娠中の方", "ニンシンチュウノカタ"},
        {"バスが停まってから", "バスガトマッテカラ"},
        // The context rules still hold where the words agree.
        {"このバスは、中央駅行きです。", "コノバスワ、チュウオウエキユキデス。"},
        {"このバスは、中央駅止まりです。", "コノバスワ、チュウオウエキドマリデス。"},
        {"不自由な方に", "フジユウナカタニ"},
        {"お越しの方は", "オコシノカタワ"},
        {"次は、百合ヶ丘です。", "ツギワ、ユリガオカデス。"},
        {"8時30分の発車です。", "ハチジサンジュップンノハッシャデス。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(vocabulary, c.text), expected(c.reading)) << c.text;
}

TEST_F(ReadingWordsTest, ADictionaryEntryAppliesToTheWordNotToItsCharactersInsideAnother)
{
    ReadingTable table = vocabulary;
    table.add(QList<ReadingEntry>{{QStringLiteral("停留"), QStringLiteral("ていりゅうじょ")},
                                  {QStringLiteral("新田"), QStringLiteral("にった")}});
    // 停留 is no word of "停留所": the entry leaves it alone.
    EXPECT_EQ(read(table, "次の停留所です。"), expected("ツギノテイリュウジョデス。"));
    EXPECT_EQ(read(table, "次は、新田です。"), expected("ツギワ、ニッタデス。"));
}

// Over every sentence written by hand: where MeCab alone reads a sentence
// right, the vocabulary must not make it wrong.
TEST_F(ReadingWordsTest, TheVocabularyNeverTurnsARightReadingWrong)
{
    const ReadingTable none;
    for (const char* file : {"speech_corpus.tsv", "speech_heldout_ordinary.tsv", "speech_heldout_stops.tsv",
                             "speech_heldout2_stops.tsv", "speech_dev.tsv", "speech_devnames.tsv",
                             "speech_devnames_common.tsv", "speech_devnames_parts.tsv"}) {
        for (const CorpusSentence& s : corpusSentences(file)) {
            const QString right = sameSounds(s.reading);
            if (sameSounds(voiceReading(*reader, none, s.text)) != right) continue;
            EXPECT_EQ(sameSounds(voiceReading(*reader, vocabulary, s.text)), right)
                << file << ":" << s.line << ": " << s.text.toStdString();
        }
    }
}

// A number in kanji before ヶ月 or か所 is said as the digits are
// (一ヶ月 イッカゲツ); names and months that hold the same kanji stay.
TEST_F(ReadingWordsTest, KanjiNumbersChangeBeforeMonthsAndPlacesAsSpoken)
{
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        {"一ヶ月定期券", "イッカゲツテイキケン"},
        {"三ヶ月", "サンカゲツ"},
        {"四ヶ月", "ヨンカゲツ"},
        {"六か月", "ロッカゲツ"},
        {"十ヵ月", "ジュッカゲツ"},
        {"十一カ月", "ジュウイッカゲツ"},
        {"百ヶ月", "ヒャッカゲツ"},
        {"一か所", "イッカショ"},
        {"二十ヶ所", "ニジュッカショ"},
        // Not a count of months or places.
        {"次は、三ヶ日です。", "ツギワ、ミッカビデス。"},
        {"八ヶ岳", "ヤツガタケ"},
        {"一月から", "イチガツカラ"},
        {"一番乗り場", "イチバンノリバ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(vocabulary, c.text), expected(c.reading)) << c.text;
}

// Abbreviations are read as letter names, English words of signs as the
// loanword in any of their usual casings, never out of a longer word.
TEST_F(ReadingWordsTest, LatinWordsAreReadAsLettersOrAsTheLoanword)
{
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        {"ICカード", "アイシーカード"},
        {"JR線", "ジェイアールセン"},
        {"BRTの専用道", "ビーアールティーノセンヨウドウ"},
        {"ATMがございます", "エーティーエムガゴザイマス"},
        {"LEDの表示", "エルイーディーノヒョウジ"},
        {"USBの充電", "ユーエスビーノジュウデン"},
        {"TAXI乗り場", "タクシーノリバ"},
        {"Taxi乗り場", "タクシーノリバ"},
        {"BUS STOP", "バスストップ"},
        {"Airport Liner", "エアポートライナー"},
        {"足柄SAで休憩します", "アシガラサービスエリアデキュウケイシマス"},
        {"大井松田JCT", "オオイマツダジャンクション"},
        // Capitals of a longer word are letters, not the loanword inside.
        {"BUSY", "ビーユーエスワイ"},
        {"SAの", "エスエーノ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(vocabulary, c.text), expected(c.reading)) << c.text;
}
