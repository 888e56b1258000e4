// The announcements of a route bus, each with the reading a Japanese
// speaker gives it (tests/data/speech_corpus.tsv, written by hand), read
// by the voice's whole reading pipeline up to the text espeak-ng is given:
// the bus vocabulary, the route's reading dictionary beside the corpus
// (tests/data/speech_corpus_yomi.txt, the stop names), MeCab.
// How a reading is compared: tests/unit/speech_corpus_fixture.h.

#include "sound/MeCabReader.h"
#include "sound/SpeechDictionaries.h"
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

TEST_F(SpeechCorpusTest, AtLeast98PercentOfTheAnnouncementsAreReadExactlyRight)
{
    QTemporaryDir dir;
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt"))); // the user has none
    dictionaries.setRouteFile(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/speech_corpus_yomi.txt"));
    dictionaries.refresh();
    ASSERT_TRUE(dictionaries.route().error.isEmpty());
    ASSERT_TRUE(dictionaries.route().problems.isEmpty());
    ASSERT_FALSE(dictionaries.route().entries.isEmpty());

    int right = 0, mecabAlone = 0;
    for (const CorpusSentence& s : sentences) {
        const QString expected = sameSounds(s.reading);
        const QString reading = voiceReading(*reader, dictionaries.table(), s.text);
        if (sameSounds(reading) == expected)
            ++right;
        else
            std::printf("miss (line %d): %s\n   read:     %s\n   expected: %s\n", s.line, qPrintable(s.text),
                        qPrintable(reading), qPrintable(s.reading));
        if (sameSounds(reader->readingOf(s.text)) == expected) ++mecabAlone;
    }
    const double share = double(right) / double(sentences.size());
    std::printf("read exactly right: %d of %d (%.1f %%); by MeCab alone: %d (%.1f %%)\n", right,
                int(sentences.size()), 100.0 * share, mecabAlone,
                100.0 * double(mecabAlone) / double(sentences.size()));
    EXPECT_GE(share, 0.98);
}
