// MeCab's reading with the system's dictionary: which dictionaries are
// taken, and what the reading of a text is.

#include "speech/MeCabReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

class MeCabReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
        if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
    }

    QTemporaryDir dir;
    std::unique_ptr<MeCabReader> reader;
};

} // namespace

TEST_F(MeCabReaderTest, OnlyAUtf8DictionaryThatLoadsIsTaken)
{
    EXPECT_EQ(MeCabReader::open({}), nullptr);
    EXPECT_EQ(MeCabReader::open({dir.filePath("no-dictionary")}), nullptr);
    // A folder with a file of the dictionary's name that MeCab cannot load.
    QFile fake(dir.filePath("sys.dic"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a dictionary");
    fake.close();
    EXPECT_EQ(MeCabReader::open({dir.path()}), nullptr);
    // An EUC-JP dictionary would read garbage.
    if (QFile::exists("/var/lib/mecab/dic/ipadic/sys.dic")) {
        EXPECT_EQ(MeCabReader::open({QStringLiteral("/var/lib/mecab/dic/ipadic")}), nullptr);
    }
    // The first that serves is taken.
    EXPECT_NE(
        MeCabReader::open(QStringList{dir.filePath("no-dictionary")} + MeCabReader::defaultDictionaryDirs()),
        nullptr);
}

TEST_F(MeCabReaderTest, ATextIsReadInKatakanaAsTheVoiceIsGivenIt)
{
    struct Case {
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {"次は、駅前です。", "ツギワ、エキマエデス。"},
        {"１２番", "12 バン"},          // brought to plain digits first
        {"髙田橋", "タカダキョー"},     // and to the usual form of a name
        {"この バスは", "コノ バスワ"}, // a blank of the text stays
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reader->readingOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.reading));
    }
    // What the last analysis held is let go; the reader goes on.
    reader->clear();
    EXPECT_EQ(reader->readingOf(QString::fromUtf8("駅前")), QString::fromUtf8("エキマエ"));
}
