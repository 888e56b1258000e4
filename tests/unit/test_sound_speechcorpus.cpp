// The announcements of a route bus, each with the reading a Japanese
// speaker gives it (tests/data/speech_corpus.tsv, written by hand), read
// by the voice's whole reading pipeline up to the text espeak-ng is given:
// the bus vocabulary, the route's reading dictionary beside the corpus
// (tests/data/speech_corpus_yomi.txt, the stop names), MeCab.
//
// A sentence is read exactly right when its reading and the expected one
// are the same after both are brought to one spelling of the same sounds:
// blanks removed, hiragana as katakana, ヲ ヂ ヅ as オ ジ ズ, and a vowel
// that lengthens the one before it written ー (オウ, オオ → オー; エイ, エエ →
// エー; アア, イイ, ウウ → アー, イー, ウー). The pauses 、 and 。 count.

#include "sound/MeCabReader.h"
#include "sound/SpeechDictionaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

struct Sentence {
    int line = 0;
    QString text;
    QString reading;
};

QList<Sentence> corpus()
{
    QFile file(QStringLiteral(YORNE_SOURCE_DIR "/tests/data/speech_corpus.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Sentence> sentences;
    int line = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++line;
        const QString text = QString::fromUtf8(raw);
        if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        const QStringList parts = text.split(QLatin1Char('\t'));
        if (parts.size() != 2) {
            ADD_FAILURE() << "speech_corpus.tsv:" << line << ": not text<TAB>reading";
            continue;
        }
        sentences.append({line, parts[0], parts[1]});
    }
    return sentences;
}

// The vowel a kana ends in ('a', 'i', 'u', 'e', 'o'), 0 for none.
char vowelOf(QChar k)
{
    static const QString rows[] = {
        QStringLiteral("アカサタナハマヤラワガザダバパァャヮ"),
        QStringLiteral("イキシチニヒミリギジヂビピィ"),
        QStringLiteral("ウクスツヌフムユルグズヅブプゥュヴ"),
        QStringLiteral("エケセテネヘメレゲゼデベペェ"),
        QStringLiteral("オコソトノホモヨロヲゴゾドボポォョ"),
    };
    const char vowels[] = {'a', 'i', 'u', 'e', 'o'};
    for (int i = 0; i < 5; ++i)
        if (rows[i].contains(k)) return vowels[i];
    return 0;
}

QString sameSounds(const QString& reading)
{
    QString out;
    for (QChar c : reading) {
        if (c == QLatin1Char(' ') || c == QChar(0x3000)) continue;
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) c = QChar(char16_t(c.unicode() + 0x60));
        if (c == QChar(u'ヲ')) c = QChar(u'オ');
        if (c == QChar(u'ヂ')) c = QChar(u'ジ');
        if (c == QChar(u'ヅ')) c = QChar(u'ズ');
        if (!out.isEmpty()) {
            const char before = vowelOf(out.back());
            const char self = QStringLiteral("アイウエオ").contains(c) ? vowelOf(c) : 0;
            if (self && before &&
                (self == before || (self == 'u' && before == 'o') || (self == 'i' && before == 'e')))
                c = QChar(u'ー');
        }
        out += c;
    }
    return out;
}

class SpeechCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
        if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
        sentences = corpus();
        ASSERT_GE(sentences.size(), 150);
    }

    std::unique_ptr<MeCabReader> reader;
    QList<Sentence> sentences;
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
    for (const Sentence& s : sentences) {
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
