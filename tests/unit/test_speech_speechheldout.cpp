// Announcements the reading rules were never tuned on (tests/data/
// speech_heldout_*.tsv, written by hand apart from the corpus): how many
// the voice reads exactly right, with the misses counted by what the
// sentence holds. Ordinary announcements are read with the built-in rules
// alone; the sentences with stop names without any dictionary, then with
// the route's reading dictionary that names the stops. The same figures
// are printed for each of MeCab's dictionaries that is installed, to
// choose the one the program prefers. The stop names the reading of place
// names was tuned on (speech_devnames*.tsv) are reported beside them.

#include "speech/MeCabReader.h"
#include "speech/SpeechDictionaries.h"
#include "tests/unit/mecab_dictionaries_fixture.h"
#include "tests/unit/speech_corpus_fixture.h"

#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace {

// The share of sentences read exactly right, the misses printed and
// counted by kind.
class HeldOutRates {
protected:
    // The share of sentences read exactly right with table, the misses
    // printed and counted by kind.
    double share(const char* title, const QList<CorpusSentence>& sentences, const ReadingTable& table)
    {
        int right = 0, mecabAlone = 0;
        QMap<QString, std::pair<int, int>> byKind; // kind: missed, of
        for (const CorpusSentence& s : sentences) {
            const QString expected = sameSounds(s.reading);
            const QString reading = voiceReading(*reader, table, s.text);
            ++byKind[s.kind].second;
            if (sameSounds(reading) == expected) {
                ++right;
            } else {
                ++byKind[s.kind].first;
                std::printf("miss [%s] (line %d): %s\n   read:     %s\n   expected: %s\n", qPrintable(s.kind),
                            s.line, qPrintable(s.text), qPrintable(reading), qPrintable(s.reading));
            }
            if (sameSounds(reader->readingOf(s.text)) == expected) ++mecabAlone;
        }
        const double n = double(sentences.size());
        std::printf("%s: read exactly right %d of %d (%.1f %%); by MeCab alone %d (%.1f %%)\n", title, right,
                    int(n), 100.0 * right / n, mecabAlone, 100.0 * mecabAlone / n);
        for (auto it = byKind.cbegin(); it != byKind.cend(); ++it)
            std::printf("   %-8s missed %d of %d\n", qPrintable(it.key()), it->first, it->second);
        return right / n;
    }

    std::unique_ptr<MeCabReader> reader;
    QTemporaryDir dir;
};

class SpeechHeldOutTest : public ::testing::Test, public HeldOutRates {
protected:
    void SetUp() override
    {
        reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
        if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
        // The rates of stop names count on the names of places and stations.
        ASSERT_TRUE(reader->placeLexicon() && !reader->placeLexicon()->isEmpty())
            << "the place and station dictionaries (skkdic-extra) are not installed: "
            << qPrintable(MeCabReader::placeLexiconFiles().join(QStringLiteral(", ")));
    }
};

class SpeechHeldOutByDictionary : public ::testing::TestWithParam<MeCabDictionary>, public HeldOutRates {
protected:
    void SetUp() override
    {
        const QString dic = mecabDictionaryDir(GetParam());
        if (dic.isEmpty()) GTEST_SKIP() << GetParam().name << " is not installed";
        QString problem;
        reader = MeCabReader::open({dic}, &problem);
        ASSERT_TRUE(reader) << qPrintable(problem);
    }
};

} // namespace

TEST_F(SpeechHeldOutTest, OrdinaryAnnouncements)
{
    const QList<CorpusSentence> sentences = corpusSentences("speech_heldout_ordinary.tsv");
    ASSERT_GE(sentences.size(), 100);
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt"))); // the user has none
    dictionaries.refresh();
    EXPECT_GE(share("ordinary announcements", sentences, dictionaries.table()), 0.98);
}

TEST_F(SpeechHeldOutTest, AnnouncementsWithStopNames)
{
    const QList<CorpusSentence> sentences = corpusSentences("speech_heldout_stops.tsv");
    ASSERT_GE(sentences.size(), 50);
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
    dictionaries.refresh();
    // Names MeCab's dictionary lacks or reads otherwise are what the
    // route's reading dictionary is for; without it, no worse than now.
    EXPECT_GE(share("stop names, no reading dictionary", sentences, dictionaries.table()), 0.87);

    dictionaries.setRouteFile(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/speech_heldout_stops_yomi.txt"));
    dictionaries.refresh();
    ASSERT_TRUE(dictionaries.route().message().isEmpty());
    ASSERT_TRUE(readOrEmpty(dictionaries.route()).problems.isEmpty());
    ASSERT_FALSE(readOrEmpty(dictionaries.route()).entries.isEmpty());
    EXPECT_EQ(share("stop names, the route's reading dictionary", sentences, dictionaries.table()), 1.0);
}

// Held out from the reading of place names, written after it was built.
TEST_F(SpeechHeldOutTest, AnnouncementsWithOtherStopNames)
{
    const QList<CorpusSentence> sentences = corpusSentences("speech_heldout2_stops.tsv");
    ASSERT_GE(sentences.size(), 40);
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
    dictionaries.refresh();
    EXPECT_GE(share("other stop names, no reading dictionary", sentences, dictionaries.table()), 0.89);
}

// Two more held-out sets, larger, with names from all over Japan (many read
// otherwise than their characters suggest), by two other writers: measured,
// never tuned on.
TEST_F(SpeechHeldOutTest, AnnouncementsWithStopNamesFromAllOverJapan)
{
    // No worse than now.
    const std::pair<const char*, double> sets[] = {{"speech_heldout3_stops", 0.87},
                                                   {"speech_heldout4_stops", 0.86}};
    for (const auto& [name, floor] : sets) {
        const QString file = QString::fromLatin1(name);
        const QList<CorpusSentence> sentences = corpusSentences(qPrintable(file + QStringLiteral(".tsv")));
        ASSERT_GE(sentences.size(), 130) << name;
        SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
        dictionaries.refresh();
        EXPECT_GE(share(qPrintable(file + QStringLiteral(", no reading dictionary")), sentences,
                        dictionaries.table()),
                  floor);

        dictionaries.setRouteFile(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/") + file +
                                  QStringLiteral("_yomi.txt"));
        dictionaries.refresh();
        ASSERT_TRUE(dictionaries.route().message().isEmpty()) << name;
        ASSERT_TRUE(readOrEmpty(dictionaries.route()).problems.isEmpty()) << name;
        ASSERT_FALSE(readOrEmpty(dictionaries.route()).entries.isEmpty()) << name;
        EXPECT_EQ(share(qPrintable(file + QStringLiteral(", the route's reading dictionary")), sentences,
                        dictionaries.table()),
                  1.0);
    }
}

// The sentences the rules were tuned on, reported beside the held-out ones.
TEST_F(SpeechHeldOutTest, DevelopmentSentences)
{
    const QList<CorpusSentence> sentences = corpusSentences("speech_dev.tsv");
    ASSERT_FALSE(sentences.isEmpty());
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
    dictionaries.refresh();
    EXPECT_GE(share("development sentences", sentences, dictionaries.table()), 0.9);
}

// The stop names the reading of place names was tuned on, without any
// reading dictionary.
TEST_F(SpeechHeldOutTest, StopNamesToTuneOn)
{
    const QList<CorpusSentence> sentences = corpusSentences("speech_devnames.tsv") +
                                            corpusSentences("speech_devnames_common.tsv") +
                                            corpusSentences("speech_devnames_parts.tsv");
    ASSERT_GE(sentences.size(), 120);
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
    dictionaries.refresh();
    EXPECT_GE(share("stop names to tune on, no reading dictionary", sentences, dictionaries.table()), 0.9);
    // A second set, written by hand apart from the rules, of names from all
    // over the country.
    const QList<CorpusSentence> second = corpusSentences("speech_devnames2.tsv");
    ASSERT_GE(second.size(), 400);
    EXPECT_GE(share("more stop names to tune on, no reading dictionary", second, dictionaries.table()), 0.78);
}

// The figures of each dictionary, side by side: no floor, they are what the
// program's preferred dictionary is chosen by.
TEST_P(SpeechHeldOutByDictionary, RatesArePrinted)
{
    const QString name = QString::fromLatin1(GetParam().name);
    SpeechDictionaries dictionaries(dir.filePath(QStringLiteral("yomi.txt")));
    dictionaries.refresh();
    const QList<CorpusSentence> ordinary = corpusSentences("speech_heldout_ordinary.tsv");
    const QList<CorpusSentence> stops = corpusSentences("speech_heldout_stops.tsv");
    const QList<CorpusSentence> otherStops = corpusSentences("speech_heldout2_stops.tsv");
    const QList<CorpusSentence> dev = corpusSentences("speech_dev.tsv");
    const QList<CorpusSentence> devNames = corpusSentences("speech_devnames.tsv") +
                                           corpusSentences("speech_devnames_common.tsv") +
                                           corpusSentences("speech_devnames_parts.tsv");
    ASSERT_FALSE(ordinary.isEmpty() || stops.isEmpty() || dev.isEmpty() || devNames.isEmpty());
    const double o = share(qPrintable(name + QStringLiteral(": ordinary")), ordinary, dictionaries.table());
    const double s =
        share(qPrintable(name + QStringLiteral(": stop names, none")), stops, dictionaries.table());
    const double s2 = share(qPrintable(name + QStringLiteral(": other stop names, none")), otherStops,
                            dictionaries.table());
    const double d = share(qPrintable(name + QStringLiteral(": development")), dev, dictionaries.table());
    const double n =
        share(qPrintable(name + QStringLiteral(": stop names to tune on")), devNames, dictionaries.table());
    dictionaries.setRouteFile(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/speech_heldout_stops_yomi.txt"));
    dictionaries.refresh();
    const double r =
        share(qPrintable(name + QStringLiteral(": stop names, route's")), stops, dictionaries.table());
    std::printf("%s: ordinary %.1f %%, stop names %.1f %% (with the route's dictionary %.1f %%), "
                "other stop names %.1f %%, development %.1f %%, stop names to tune on %.1f %%\n",
                qPrintable(name), 100 * o, 100 * s, 100 * r, 100 * s2, 100 * d, 100 * n);
}

INSTANTIATE_TEST_SUITE_P(Installed, SpeechHeldOutByDictionary, ::testing::ValuesIn(kMeCabDictionaries),
                         [](const auto& info) { return std::string(info.param.name); });
