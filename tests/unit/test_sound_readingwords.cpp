// The reading rules with MeCab: a built-in word, or an entry of a reading
// dictionary, applies only where it is a whole word of MeCab's analysis,
// never to the characters of a longer word MeCab reads right.

#include "sound/BusVocabulary.h"
#include "sound/MeCabReader.h"
#include "sound/SpeechDictionaries.h"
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
        {"次は、市ヶ谷です。", "ツギワ、イチガヤデス。"},              // not ヶ as ガ inside the name
        {"次は、茅ヶ崎駅です。", "ツギワ、チガサキエキデス。"},
        {"次は、品川駅港南口です。", "ツギワ、シナガワエキコウナングチデス。"}, // not 南口
        {"15分間隔で運行しています。", "ジュウゴフンカンカクデウンコウシテイマス。"}, // not 分間
        {"次止まります。", "ツギトマリマス。"},                  // a verb, not 駅止まり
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
                             "speech_dev.tsv"}) {
        for (const CorpusSentence& s : corpusSentences(file)) {
            const QString right = sameSounds(s.reading);
            if (sameSounds(voiceReading(*reader, none, s.text)) != right) continue;
            EXPECT_EQ(sameSounds(voiceReading(*reader, vocabulary, s.text)), right)
                << file << ":" << s.line << ": " << s.text.toStdString();
        }
    }
}
