// The announcements of a route bus, each with the reading a Japanese
// speaker gives it (tests/data/speech_corpus.tsv, written by hand), read
// by the voice's whole reading pipeline up to the text espeak-ng is given:
// the bus vocabulary, the route's reading dictionary beside the corpus
// (tests/data/speech_corpus_yomi.txt, the stop names), MeCab.
// How a reading is compared: tests/unit/speech_corpus_fixture.h. The rate
// is printed for each of MeCab's dictionaries that is installed too.

#include "speech/MeCabReader.h"
#include "speech/SpeechDictionaries.h"
#include "tests/unit/mecab_dictionaries_fixture.h"
#include "tests/unit/speech_corpus_fixture.h"

#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

class SpeechCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
        if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
        sentences = corpusSentences("speech_corpus.tsv");
        ASSERT_GE(sentences.size(), 150);
    }

    std::unique_ptr<MeCabReader> reader;
    QList<CorpusSentence> sentences;
};

} // namespace

TEST(SpeechCorpusSpelling, OneSpellingForTheSameSounds)
{
    EXPECT_EQ(sameSounds(QStringLiteral("こうしゃ ボタン")), QStringLiteral("コーシャボタン"));
    EXPECT_EQ(sameSounds(QStringLiteral("オオリノカタヲ")), QStringLiteral("オーリノカタオ"));
    EXPECT_EQ(sameSounds(QStringLiteral("ケイトウ、ジェイアール。")),
              QStringLiteral("ケートー、ジェーアール。"));
    EXPECT_EQ(sameSounds(QStringLiteral("ツヅク")), QStringLiteral("ツズク"));
    EXPECT_NE(sameSounds(QStringLiteral("オリ")), sameSounds(QStringLiteral("オーリ")));
    EXPECT_NE(sameSounds(QStringLiteral("カタ、")), sameSounds(QStringLiteral("カタ")));
}

namespace {

// The share of the corpus read exactly right by reader, the misses printed.
double corpusShare(MeCabReader& reader, const QList<CorpusSentence>& sentences, const char* title)
{
    QTemporaryDir dir;
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt"))); // the user has none
    dictionaries.setRouteFile(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/speech_corpus_yomi.txt"));
    dictionaries.refresh();
    EXPECT_TRUE(dictionaries.route().message().isEmpty());
    EXPECT_TRUE(readOrEmpty(dictionaries.route()).problems.isEmpty());
    EXPECT_FALSE(readOrEmpty(dictionaries.route()).entries.isEmpty());

    int right = 0, mecabAlone = 0;
    for (const CorpusSentence& s : sentences) {
        const QString expected = sameSounds(s.reading);
        const QString reading = voiceReading(reader, dictionaries.table(), s.text);
        if (sameSounds(reading) == expected)
            ++right;
        else
            std::printf("miss (line %d): %s\n   read:     %s\n   expected: %s\n", s.line, qPrintable(s.text),
                        qPrintable(reading), qPrintable(s.reading));
        if (sameSounds(reader.readingOf(s.text)) == expected) ++mecabAlone;
    }
    const double share = double(right) / double(sentences.size());
    std::printf("%sread exactly right: %d of %d (%.1f %%); by MeCab alone: %d (%.1f %%)\n", title, right,
                int(sentences.size()), 100.0 * share, mecabAlone,
                100.0 * double(mecabAlone) / double(sentences.size()));
    return share;
}

} // namespace

TEST_F(SpeechCorpusTest, AtLeast98PercentOfTheAnnouncementsAreReadExactlyRight)
{
    EXPECT_GE(corpusShare(*reader, sentences, ""), 0.98);
}

class SpeechCorpusByDictionary : public ::testing::TestWithParam<MeCabDictionary> {};

// No floor: the figures the program's preferred dictionary is chosen by.
TEST_P(SpeechCorpusByDictionary, RateIsPrinted)
{
    const QString dic = mecabDictionaryDir(GetParam());
    if (dic.isEmpty()) GTEST_SKIP() << GetParam().name << " is not installed";
    QString problem;
    std::unique_ptr<MeCabReader> reader = MeCabReader::open({dic}, &problem);
    ASSERT_TRUE(reader) << qPrintable(problem);
    corpusShare(*reader, corpusSentences("speech_corpus.tsv"),
                qPrintable(QString::fromLatin1(GetParam().name) + QStringLiteral(": ")));
}

INSTANTIATE_TEST_SUITE_P(Installed, SpeechCorpusByDictionary, ::testing::ValuesIn(kMeCabDictionaries),
                         [](const auto& info) { return std::string(info.param.name); });
