// Each of MeCab's dictionaries that is installed, read through the voice's
// whole reading: its layout of the words' features is told, and the rules
// that look at the part of speech (a verb ending after 行き, a place word
// before の方) see it in the IPA dictionary's layout whatever the
// dictionary. Skipped for a dictionary that is absent.

#include "readings/BusVocabulary.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechDictionaries.h"
#include "tests/unit/mecab_dictionaries_fixture.h"
#include "tests/unit/speech_corpus_fixture.h"

#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

class MeCabLayoutTest : public ::testing::TestWithParam<MeCabDictionary> {
protected:
    void SetUp() override
    {
        dic = mecabDictionaryDir(GetParam());
        if (dic.isEmpty()) GTEST_SKIP() << GetParam().name << " is not installed";
        QString problem;
        reader = MeCabReader::open({dic}, &problem);
        ASSERT_TRUE(reader) << qPrintable(problem);
    }

    QString dic;
    std::unique_ptr<MeCabReader> reader;
};

} // namespace

TEST_P(MeCabLayoutTest, AnnouncementsAreReadRight)
{
    EXPECT_EQ(reader->dictionaryDir(), dic);
    struct Case {
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {"次は、市役所前です。", "ツギワ、シヤクショマエデス。"},
        // 行き is ユキ after a place, and a verb before ます.
        {"駅行きのバスです。", "エキユキノバスデス。"},
        {"駅へ行きます。", "エキエイキマス。"},
        // の方 is a person after a word, a direction after a place word.
        {"妊娠中の方に席をお譲りください。", "ニンシンチュウノカタニセキオオユズリクダサイ。"},
        {"窓側の方へお詰めください。", "マドガワノホウエオツメクダサイ。"},
        {"10時15分発、3番乗り場です。", "ジュウジジュウゴフンハツ、サンバンノリバデス。"},
        {"バスが停まってから席をお立ちください。", "バスガトマッテカラセキオオタチクダサイ。"},
    };
    const ReadingTable table = busReadingTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sameSounds(voiceReading(*reader, table, QString::fromUtf8(c.text))),
                  sameSounds(QString::fromUtf8(c.reading)));
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, MeCabLayoutTest, ::testing::ValuesIn(kMeCabDictionaries),
                         [](const auto& info) { return std::string(info.param.name); });

// The program and yomicheck take the first of these that loads: the
// dictionaries in the order their readings were measured, each before the
// system's default.
TEST(MeCabDictionaryChoice, TheMeasuredOrderComesBeforeTheSystemDefault)
{
    const QStringList dirs = MeCabReader::defaultDictionaryDirs();
    QList<qsizetype> at;
    for (const MeCabDictionary& d : kMeCabDictionaries)
        at.append(dirs.indexOf(QString::fromLatin1(d.installedAt)));
    EXPECT_EQ(at, (QList<qsizetype>{0, 2, 3})) << qPrintable(dirs.join(QLatin1Char(' ')));
}
