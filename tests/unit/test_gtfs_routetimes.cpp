// The times file beside a route: its reading (and each refusal, with the
// line), its writing through the safe writer, and the times taken from a
// GTFS-JP trip, by the library and by hy3conv from-gtfs --times.

#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/gtfs_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace yorne {
namespace {

using test::GtfsFeedCopy;
using test::gtfsFeedFolder;

// Seconds from 0:00:00 on the day of the trip. Hours may go past 23, as in GTFS: h(25, 30, 15) is
// 90000 + 1800 + 15 = 91815.
constexpr int h(int hours, int minutes = 0, int seconds = 0)
{
    return hours * 3600 + minutes * 60 + seconds;
}

TEST(RouteTimes, TripTimesReadAndWrite)
{
    struct Case {
        const char* text;
        // Empty where the text must be refused.
        std::optional<int> seconds;
    };
    // Hours take one or two digits, minutes and seconds exactly two and at most 59. The upper end
    // is 99:59:59, or 359999 seconds. Blanks, a sign and full-width digits are refused rather than
    // tidied up.
    const Case cases[] = {
        {"8:05:00", h(8, 5)},        {"08:05:00", h(8, 5)},       {"0:00:00", 0},
        {"24:00:00", h(24)},         {"25:30:15", h(25, 30, 15)}, {"99:59:59", kRouteTimesMaxSeconds},
        {"", std::nullopt},          {"8:05", std::nullopt},      {"8:5:00", std::nullopt},
        {"100:00:00", std::nullopt}, {"8:60:00", std::nullopt},   {"8:00:60", std::nullopt},
        {"-1:00:00", std::nullopt},  {"８:00:00", std::nullopt},  {"8:00:00:00", std::nullopt},
        {" 8:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseTripTime(QString::fromUtf8(c.text)), c.seconds);
    }
    // Hours are always padded here, so "8:05:00" is read but comes out as "08:05:00".
    EXPECT_EQ(formatTripTime(h(8, 5)), QStringLiteral("08:05:00"));
    EXPECT_EQ(formatTripTime(h(25, 30, 15)), QStringLiteral("25:30:15"));
}

// The .hy3 ending is replaced whatever its case, and the rest of the path, backslashes included,
// stays. Another ending is kept and the new one added after it, so route.csv does not lose its
// own.
TEST(RouteTimes, PathBesideTheFareFile)
{
    EXPECT_EQ(routeTimesPath(QStringLiteral("/data/12.hy3")), QStringLiteral("/data/12.times.csv"));
    EXPECT_EQ(routeTimesPath(QStringLiteral("C:\\bus\\12.HY3")), QStringLiteral("C:\\bus\\12.times.csv"));
    EXPECT_EQ(routeTimesPath(QStringLiteral("route.csv")), QStringLiteral("route.csv.times.csv"));
}

TEST(RouteTimes, ParsesQuotedNamesEmptyTimesBomAndLineEnds)
{
    // Mixes what other programs may write: a byte order mark, CR LF and LF in one file, a comma,
    // doubled quotes and a line break inside names, and a blank line, which gives no stop.
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "stop,arrival,departure\r\n"
                             "駅前,,8:00:00\r\n"
                             "\"市役所, 北口\",08:03:00,08:04:00\n"
                             "\"「旧\"\"道」\n口\",,\n"
                             "\n"
                             "車庫,24:10:00,\n";
    const Result<RouteTimes> parsed = parseRouteTimes(bytes, QStringLiteral("12.times.csv"));
    ASSERT_TRUE(parsed) << parsed.message().toStdString();
    const RouteTimes& times = *parsed;
    // Stop, arrival, departure. An empty time stays unknown; it is neither 0 nor taken from the
    // other column.
    const std::vector<StopTimes> expected = {
        {QStringLiteral("駅前"), std::nullopt, h(8)},
        {QStringLiteral("市役所, 北口"), h(8, 3), h(8, 4)},
        {QStringLiteral("「旧\"道」\n口"), std::nullopt, std::nullopt},
        {QStringLiteral("車庫"), h(24, 10), std::nullopt},
    };
    EXPECT_EQ(times.stops, expected);

    // Written and read back, it is the same; the written form is canonical.
    const QByteArray written = serializeRouteTimes(times);
    // Canonical means no byte order mark, LF only, two-digit hours, and quotes just where a name
    // needs them: 市役所, 北口 has them for its comma, 駅前 has none.
    EXPECT_TRUE(
        written.startsWith("stop,arrival,departure\n駅前,,08:00:00\n\"市役所, 北口\",08:03:00,08:04:00\n"));
    const Result<RouteTimes> again = parseRouteTimes(written, QString());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, times);
    // Writing a second time must give the same bytes, so reading and saving a file does not keep
    // changing it.
    EXPECT_EQ(serializeRouteTimes(*again), written);
}

TEST(RouteTimes, BadLinesAreRefusedWithTheirLine)
{
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"", "時刻ファイル「t.csv」の 1 行目: 最初の行は「stop,arrival,departure」でなければなりません。"},
        {"stop,departure,arrival\nA,,\n",
         "時刻ファイル「t.csv」の 1 行目: 最初の行は「stop,arrival,departure」でなければなりません。"},
        {"stop,arrival,departure\nA,8:00:00\n",
         "時刻ファイル「t.csv」の 2 行目: 項目が 2 個あります。停留所・到着・出発の 3 個にしてください。"},
        {"stop,arrival,departure\nA,,\nB,8:00:00,8:00:00,x\n",
         "時刻ファイル「t.csv」の 3 行目: 項目が 4 個あります。停留所・到着・出発の 3 個にしてください。"},
        {"stop,arrival,departure\nA,8時,\n",
         "時刻ファイル「t.csv」の 2 行目: 到着時刻「8時」は H:MM:SS か HH:MM:SS で書いてください。"},
        {"stop,arrival,departure\nA,,8:61:00\n",
         "時刻ファイル「t.csv」の 2 行目: 出発時刻「8:61:00」は H:MM:SS か HH:MM:SS で書いてください。"},
        {"stop,arrival,departure\n\"A,,\n",
         "時刻ファイル「t.csv」の 2 行目: 引用符（\"）の使い方が正しくありません。"},
        {"stop,arrival,departure\n\"A\"x,,\n",
         "時刻ファイル「t.csv」の 2 行目: 引用符（\"）の使い方が正しくありません。"},
        {"stop,arrival,departure\n\"A\nB\",8:00:00,8:10:00\nC,8:05:00,\n",
         "時刻ファイル「t.csv」の 4 行目: 到着時刻 8:05:00 が前の時刻 08:10:00 より早くなっています。"},
        {"stop,arrival,departure\nA,8:10:00,8:05:00\n",
         "時刻ファイル「t.csv」の 2 行目: 出発時刻 8:05:00 が前の時刻 08:10:00 より早くなっています。"},
        {"stop,arrival,departure\nA,\xFF,\n", "時刻ファイル「t.csv」は UTF-8 ではありません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Result<RouteTimes> parsed = parseRouteTimes(QByteArray(c.bytes), QStringLiteral("t.csv"));
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.message(), QString::fromUtf8(c.message));
    }

    // More stops than a fare data file holds.
    QByteArray many = "stop,arrival,departure\n";
    for (int i = 0; i <= kFareRowCount; ++i)
        many += "A,,\n";
    const Result<RouteTimes> parsed = parseRouteTimes(many, QStringLiteral("t.csv"));
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.message(),
              QStringLiteral("時刻ファイル「t.csv」の 303 行目: 停留所が多すぎます（301 か所まで）。"));
}

// Reading has three outcomes: a failure with a message, success with times, and success without a
// value when there is no file. A route without a times file is thus no error.
TEST(RouteTimes, ReadsOnlyRegularFilesOfSaneSize)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("1.times.csv"));
    const Result<std::optional<RouteTimes>> none = readRouteTimes(missing);
    ASSERT_TRUE(none) << none.message().toStdString();
    EXPECT_FALSE(none->has_value());

    const QString folder = dir.filePath(QStringLiteral("2.times.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const Result<std::optional<RouteTimes>> ofFolder = readRouteTimes(folder);
    EXPECT_FALSE(ofFolder);
    EXPECT_EQ(ofFolder.message(),
              QStringLiteral("時刻ファイル「%1」はフォルダーです。読みませんでした。").arg(folder));

    // A named pipe would block the reader for good.
    const QString pipe = dir.filePath(QStringLiteral("3.times.csv"));
    // The reader must find out what kind of file this is before it opens it; if it opened the pipe
    // first, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Result<std::optional<RouteTimes>> ofPipe = readRouteTimes(pipe);
    EXPECT_FALSE(ofPipe);
    EXPECT_TRUE(ofPipe.message().contains(fileKindName(FileKind::Fifo))) << ofPipe.message().toStdString();

    const QString big = dir.filePath(QStringLiteral("4.times.csv"));
    {
        // The block closes the file before it is read, so the header and the new size are on disk
        // by then.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stop,arrival,departure\n");
        // One byte over the limit, 1048577 in all, so the check is tested right at its edge.
        ASSERT_TRUE(f.resize(kRouteTimesMaxBytes + 1));
    }
    const Result<std::optional<RouteTimes>> ofBig = readRouteTimes(big);
    EXPECT_FALSE(ofBig);
    EXPECT_EQ(ofBig.message(),
              QStringLiteral("時刻ファイル「%1」は大きすぎます（1048576 バイトまで）。").arg(big));

    // Written through the safe writer and read back.
    const QString good = dir.filePath(QStringLiteral("5.times.csv"));
    RouteTimes written;
    // 23:59 is followed by 24:05, not 0:05: past midnight the hours go on counting, which keeps
    // the times ascending as the reader demands.
    written.stops = {{QStringLiteral("駅前"), std::nullopt, h(23, 59)},
                     {QStringLiteral("車庫"), h(24, 5), std::nullopt}};
    const Result<> wrote = writeRouteTimes(good, written);
    ASSERT_TRUE(wrote) << wrote.message().toStdString();
    const Result<std::optional<RouteTimes>> readBack = readRouteTimes(good);
    ASSERT_TRUE(readBack) << readBack.message().toStdString();
    ASSERT_TRUE(readBack->has_value());
    // The first star opens the result, the second the optional inside it.
    EXPECT_EQ(**readBack, written);
    // Writing refuses a folder too, with a message of its own, and leaves it as it is.
    const Result<> toFolder = writeRouteTimes(folder, written);
    EXPECT_FALSE(toFolder);
    EXPECT_EQ(toFolder.message(),
              QStringLiteral("「%1」はフォルダーです。書き込みませんでした。").arg(folder));
}

// Gathers the arrivals in one list, so a test can compare them all at once, unknown ones included.
std::vector<std::optional<int>> arrivals(const RouteTimes& t)
{
    std::vector<std::optional<int>> out;
    for (const StopTimes& s : t.stops)
        out.push_back(s.arrival);
    return out;
}

TEST(RouteTimes, TakenFromTheTripTheImportTakes)
{
    struct Case {
        const char* what;
        GtfsImportOptions options;
        std::vector<std::optional<int>> arrivals;
    };
    // One case names route and direction and leaves the choice of trip to the import; the other
    // names just the trip. Both ways must lead to the same trip for fares and times.
    GtfsImportOptions representative;
    representative.routeId = QStringLiteral("R1");
    representative.directionId = 0;
    GtfsImportOptions named;
    named.tripId = QStringLiteral("T103");
    const std::vector<Case> cases = {
        // T101, written out of stop_sequence order in stop_times.txt.
        {"representative", representative, {h(8), h(8, 3), h(8, 6), h(8, 9), h(8, 12), h(8, 15), h(8, 18)}},
        {"named trip", named, {h(10), h(10, 3), h(10, 6), h(10, 9), h(10, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<GtfsImportResult> imported = importGtfsRoute(gtfsFeedFolder(), c.options);
        ASSERT_TRUE(imported) << imported.message().toStdString();
        // The same options go to both calls, and the imported rows go in as well, so the times can
        // be checked against the stops the fares were made for.
        const Result<RouteTimes> read = routeTimesFromGtfs(gtfsFeedFolder(), c.options, imported->rows);
        ASSERT_TRUE(read) << read.message().toStdString();
        const RouteTimes& times = *read;
        EXPECT_EQ(arrivals(times), c.arrivals);
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(times.stops.size(), imported->rows.size());
        for (size_t i = 0; i < times.stops.size(); ++i)
            EXPECT_EQ(times.stops[i].stop, imported->rows[i].StopName);
    }
}

TEST(RouteTimes, GtfsTimesPastMidnightAndEmptyOnesAreKept)
{
    GtfsFeedCopy feed;
    QByteArray stopTimes = feed.read(QStringLiteral("stop_times.txt"));
    // The edits rely on the exact text of these rows in the shared feed. If that text changes,
    // replace() does nothing and the expected arrivals below no longer match.
    stopTimes.replace("5,S05,T103,10:12:00,10:12:00", "5,S05,T103,25:02:30,25:03:00");
    stopTimes.replace("2,S02,T103,10:03:00,10:03:00", "2,S02,T103,,");
    feed.write(QStringLiteral("stop_times.txt"), stopTimes);
    GtfsImportOptions named;
    named.tripId = QStringLiteral("T103");
    const Result<GtfsImportResult> imported = importGtfsRoute(feed.folder(), named);
    ASSERT_TRUE(imported) << imported.message().toStdString();
    const Result<RouteTimes> read = routeTimesFromGtfs(feed.folder(), named, imported->rows);
    ASSERT_TRUE(read) << read.message().toStdString();
    const RouteTimes& times = *read;
    EXPECT_EQ(arrivals(times),
              (std::vector<std::optional<int>>{h(10), std::nullopt, h(10, 6), h(10, 9), h(25, 2, 30)}));
    EXPECT_EQ(times.stops.back().departure, h(25, 3));

    // Rows of another trip do not match.
    std::vector<FareRow> fewer(imported->rows.begin(), imported->rows.end() - 1);
    const Result<RouteTimes> unmatched = routeTimesFromGtfs(feed.folder(), named, fewer);
    EXPECT_FALSE(unmatched);
    EXPECT_EQ(unmatched.message(),
              QStringLiteral("便 T103 の停車（5 か所）が運賃データの停留所（4 か所）と合いません。"));
}

TEST(RouteTimes, Hy3convWritesTheTimesBesideAnUnchangedFareFile)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.hy3"));
    const QString timed = dir.filePath(QStringLiteral("12.hy3"));
    const QStringList route{QStringLiteral("--route"), QStringLiteral("R1"), QStringLiteral("--direction"),
                            QStringLiteral("0")};
    // The run without --times is the measure for the one below: it must write no times file, and
    // its output and fare file are compared with those of the second run.
    const test::ToolRun a = test::runTool(
        QStringLiteral("hy3conv"), QStringList{QStringLiteral("from-gtfs"), gtfsFeedFolder(), plain} + route);
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plain.times.csv"))));
    const test::ToolRun b = test::runTool(QStringLiteral("hy3conv"),
                                          QStringList{QStringLiteral("from-gtfs"), gtfsFeedFolder(), timed} +
                                              route + QStringList{QStringLiteral("--times")});
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    // The same printed text and the same bytes in the fare file: --times may only add a file.
    EXPECT_EQ(b.out, a.out);

    QFile p(plain), t(timed);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly) && t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), p.readAll());
    Result<std::optional<RouteTimes>> read = readRouteTimes(dir.filePath(QStringLiteral("12.times.csv")));
    ASSERT_TRUE(read) << read.message().toStdString();
    ASSERT_TRUE(read->has_value());
    // A copy, because read is assigned again further down.
    RouteTimes times = **read;
    ASSERT_EQ(times.stops.size(), 7u);
    EXPECT_EQ(times.stops.front().departure, h(8));
    EXPECT_EQ(times.stops.back().arrival, h(8, 18));

    // A feed without the time columns gives the stops with unknown times.
    const QString none = dir.filePath(QStringLiteral("none.hy3"));
    GtfsFeedCopy feed;
    // Renaming the two header fields hides the columns from the reader while each row keeps its
    // number of fields.
    feed.write(QStringLiteral("stop_times.txt"),
               feed.read(QStringLiteral("stop_times.txt"))
                   .replace("arrival_time,departure_time", "arrival,departure"));
    const test::ToolRun c = test::runTool(QStringLiteral("hy3conv"),
                                          QStringList{QStringLiteral("from-gtfs"), feed.folder(), none} +
                                              route + QStringList{QStringLiteral("--times")});
    // Missing time columns are no failure; the tool still ends with 0 and writes the file.
    ASSERT_EQ(c.exitCode, 0) << c.err.toStdString();
    read = readRouteTimes(dir.filePath(QStringLiteral("none.times.csv")));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->has_value());
    times = **read;
    // Without this count an empty list would pass the loop below.
    ASSERT_EQ(times.stops.size(), 7u);
    for (const StopTimes& s : times.stops)
        EXPECT_TRUE(!s.arrival && !s.departure) << s.stop.toStdString();
}

} // namespace
} // namespace yorne
