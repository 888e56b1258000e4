// yomicheck as a program: the readings it prints for an announcement file
// or for texts, with which dictionaries, and its exit codes.

#include "core/Cp932.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace yorne;
using yorne::test::writeBytes;

namespace {

using Outcome = yorne::test::ToolRun;

// The two dictionaries laid out for each test disagree on purpose about 新田: the user's says しんでん,
// the one in the route folder says にった. The reading printed, シンデン or ニッタ, therefore tells which
// dictionary answered.
class YomicheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a program that was not
        // built is reported here by its path and not as a string of odd exit codes.
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        // The user's dictionary of every run is this one, never the real user's.
        ASSERT_TRUE(writeBytes(path("user.txt"), "新田\tしんでん\n"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("route"));
        // Rows are text, Link, Flag in CP932 with CRLF ends, unlike the dictionaries, which are
        // written as UTF-8.
        ASSERT_TRUE(writeBytes(path("route/12tp.csv"),
                               cp932::encode(QString::fromUtf8("次は、新田です。,1,0\r\n"
                                                               "お降りの方はお知らせください。,0,0\r\n"))));
        // No option names this file in the runs; it counts because it lies beside the announcement
        // file.
        ASSERT_TRUE(writeBytes(path("route/yomi.txt"), "新田\tにった\n"));
    }

    // Gives the arguments as the program gets them: --user, the test's own user.txt, then args in
    // their order. They go in front because whatever follows --text is taken as text. A case that
    // passes --user again expects its own, later file to be the one used.
    Outcome run(QStringList args)
    {
        args.prepend(path("user.txt"));
        args.prepend(QStringLiteral("--user"));
        return yorne::test::runTool(QStringLiteral("yomicheck"), args);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Tests that compare readings skip without this dictionary, as the expected kana depend on it.
    bool mecab() const { return QFile::exists("/var/lib/mecab/dic/ipadic-utf8/sys.dic"); }

    const QString program = QStringLiteral(YORNE_BINARY_DIR "/bin/yomicheck");
    // A fresh folder for each test, removed with the fixture, so files written by one test are
    // never seen by another.
    QTemporaryDir dir;
};

} // namespace

TEST_F(YomicheckTest, EachAnnouncementIsPrintedWithItsReadingAndTheRoutesDictionaryBesideIt)
{
    if (!mecab()) GTEST_SKIP() << "MeCab's UTF-8 dictionary is missing";
    const Outcome r = run({path("route/12tp.csv")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "1: 次は、新田です。\n"
                                   "    ツギワ、ニッタデス。\n"
                                   "2: お降りの方はお知らせください。\n"
                                   "    オオリノカタワオシラセクダサイ。\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // Another route dictionary, named; the user's where the route has nothing.
    ASSERT_TRUE(writeBytes(path("other.txt"), "池ノ上\tいけのうえ\nだめな行\n"));
    // other.txt takes the place of yomi.txt and has no 新田, so the word falls through to the user's
    // しんでん; ニッタ here would mean the file beside the route was still read. Its second line has no
    // separator: that is reported with file and line number, yet the run still succeeds.
    const Outcome named = run({QStringLiteral("--dict"), path("other.txt"), path("route/12tp.csv")});
    EXPECT_EQ(named.exitCode, 0);
    EXPECT_TRUE(named.out.contains(QString::fromUtf8("ツギワ、シンデンデス。"))) << named.out.toStdString();
    EXPECT_TRUE(named.err.contains(path("other.txt") +
                                   QString::fromUtf8(":2: 表記と読みの区切り（タブかコンマ）がありません。")))
        << named.err.toStdString();
}

TEST_F(YomicheckTest, TextsAreReadAndAKanjiWithoutReadingFailsTheCheck)
{
    if (!mecab()) GTEST_SKIP() << "MeCab's UTF-8 dictionary is missing";
    // The --dict at the end comes after --text, so it is printed as text number 2 and not refused
    // as an option that lacks its file.
    const Outcome ok =
        run({QStringLiteral("--text"), QString::fromUtf8("運賃は230円です。"), QStringLiteral("--dict")});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out.toStdString(), "1: 運賃は230円です。\n"
                                    "    ウンチンワニヒャクサンジュウエンデス。\n"
                                    "2: --dict\n"
                                    "    --dict\n"); // Latin only: for the English voice, as written

    // 𠮷 lies outside the basic plane and takes two UTF-16 units, so the message must name the pair
    // as one character. Only the second text has it, hence the count of 1 in the summary on the
    // error output.
    const Outcome unread = run({QStringLiteral("--text"), QString::fromUtf8("次は、新田です。"),
                                QString::fromUtf8("次は、𠮷野家前です。")});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_TRUE(unread.out.contains(QString::fromUtf8("2: 次は、𠮷野家前です。\n")));
    EXPECT_TRUE(
        unread.out.contains(QString::fromUtf8("  ! 読みのない漢字：𠮷（読み辞書に加えてください）\n")))
        << unread.out.toStdString();
    EXPECT_TRUE(unread.err.contains(QString::fromUtf8("1 行に読みのない漢字があります。")));
}

TEST_F(YomicheckTest, EnglishRunsAreShownAsWrittenAndALoneLatinWordIsRead)
{
    if (!mecab()) GTEST_SKIP() << "MeCab's UTF-8 dictionary is missing";
    const Outcome r =
        run({QStringLiteral("--text"), QString::fromUtf8("次は中央駅です。The next stop is Chuo Station."),
             QString::fromUtf8("IC カード"), QStringLiteral("Thank you")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), "1: 次は中央駅です。The next stop is Chuo Station.\n"
                                   "    ツギワチューオーエキデス。The next stop is Chuo Station.\n"
                                   "2: IC カード\n"
                                   "    アイシー カード\n"
                                   "3: Thank you\n"
                                   "    Thank you\n");
}

TEST_F(YomicheckTest, ABadArgumentOrAnUnreadableFileExitsWithTwo)
{
    // Nothing ever opens this pipe for writing, so a plain blocking open would hang the run. It is
    // tried as announcement file, as --dict and as --user.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.csv")).constData(), 0600), 0);
    ASSERT_TRUE(writeBytes(path("bad.csv"), "次は、新田です。,1\r\n"));
    // The first link points at a name that does not exist yet, which a symbolic link allows; the
    // second closes the circle.
    ASSERT_TRUE(QFile::link(path("loop-a.txt"), path("loop-b.txt")));
    ASSERT_TRUE(QFile::link(path("loop-b.txt"), path("loop-a.txt")));
    // Each message is matched as a part of the error output, so the changing temporary path can be
    // left out.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "放送データを指定してください。"},
        {{QStringLiteral("--frobnicate"), path("route/12tp.csv")}, "知らないオプションです：--frobnicate"},
        {{path("route/12tp.csv"), QStringLiteral("--dict")}, "--dict のあとにファイルがありません。"},
        {{QStringLiteral("--text")}, "--text のあとに文がありません。"},
        {{path("route/12tp.csv"), path("route/12tp.csv")}, "放送データは一つだけ指定してください。"},
        {{path("missing.csv")}, "を読めません"},
        {{path("pipe.csv")}, "を読めません"}, // refused without waiting for a writer
        {{path("bad.csv")}, "bad.csv:1: 文,Link,Flag の形ではありません。"},
        {{QStringLiteral("--dict"), path("missing.txt"), path("route/12tp.csv")}, "」がありません。"},
        {{QStringLiteral("--dict"), path("pipe.csv"), path("route/12tp.csv")},
         "名前付きパイプ（FIFO）のため"},
        {{QStringLiteral("--user"), path("pipe.csv"), path("route/12tp.csv")},
         "名前付きパイプ（FIFO）のため"},
        {{QStringLiteral("--user"), path("missing.txt"), QStringLiteral("--text"), QStringLiteral("x")},
         "missing.txt」がありません。"},
        {{QStringLiteral("--dict"), path("loop-a.txt"), path("route/12tp.csv")},
         "loop-a.txt」は循環するシンボリックリンクのため"},
        {{QStringLiteral("--user"), path("loop-b.txt"), path("route/12tp.csv")},
         "loop-b.txt」は循環するシンボリックリンクのため"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // A refused run prints no reading at all, not even for a good route file given along with
        // a bad dictionary.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("yomicheck --help")));
}

TEST_F(YomicheckTest, TheMeCabDictionaryIsChosenWithDicAndOneItCannotUseExitsWithThree)
{
    // A folder without a dictionary, and one whose sys.dic MeCab cannot load.
    ASSERT_TRUE(QDir(dir.path()).mkpath("nodic"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("brokendic"));
    ASSERT_TRUE(writeBytes(path("brokendic/sys.dic"), "not a dictionary"));
    for (const char* folder : {"nodic", "brokendic"}) {
        const Outcome r = run({QStringLiteral("--dic"), path(folder), QStringLiteral("--text"),
                               QString::fromUtf8("次は、市役所前です。")});
        EXPECT_EQ(r.exitCode, 3) << folder;
        EXPECT_TRUE(r.err.contains(QStringLiteral("MeCab"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // A missing folder argument is a usage error, 2, while a folder MeCab cannot use is 3.
    EXPECT_EQ(run({QStringLiteral("--dic")}).exitCode, 2);
    // A plain return and not a skip: the checks above need no installed dictionary and have
    // already counted.
    if (!mecab()) return;
    const Outcome ipadic = run({QStringLiteral("--dic"), QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"),
                                QStringLiteral("--text"), QString::fromUtf8("次は、市役所前です。")});
    EXPECT_EQ(ipadic.exitCode, 0) << ipadic.err.toStdString();
    EXPECT_TRUE(ipadic.out.contains(QString::fromUtf8("ツギワ、シヤクショマエデス。")))
        << ipadic.out.toStdString();
}

TEST_F(YomicheckTest, ALongLineIsReadInPiecesWithNothingLostOrRepeated)
{
    if (!mecab()) GTEST_SKIP() << "MeCab's UTF-8 dictionary is missing";
    const QString plain = QString::fromUtf8("次は、新田です。");
    const QString unread = QString::fromUtf8("次は、𠮷野です。");
    const Outcome each = run({QStringLiteral("--text"), plain, unread});
    const QStringList lines = each.out.split(QLatin1Char('\n'));
    // Each text gives a numbered line and then its reading, so the readings sit at indexes 1 and
    // 3; the guard keeps those accesses in range.
    ASSERT_GE(lines.size(), 4) << each.out.toStdString();
    const QString plainReading = lines[1].trimmed(), unreadReading = lines[3].trimmed();

    // Far longer than one piece of the board's speech, with the unread kanji
    // in several pieces: it is named once.
    QString text, reading;
    // The unread sentence falls at i = 7, 107 and 207. With 297 plain sentences of 8 UTF-16 units
    // and three of 9, the text is 2403 units long.
    for (int i = 0; i < 300; ++i) {
        text += i % 100 == 7 ? unread : plain;
        reading += i % 100 == 7 ? unreadReading : plainReading;
    }
    const Outcome r = run({QStringLiteral("--text"), text});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The whole output is compared, so a sentence dropped, doubled or read differently where two
    // pieces meet shows up, as would a second warning for 𠮷.
    EXPECT_EQ(r.out.toStdString(),
              (QStringLiteral("1: ") + text + QStringLiteral("\n    ") + reading +
               QString::fromUtf8("\n  ! 読みのない漢字：𠮷（読み辞書に加えてください）\n"))
                  .toStdString());
}
