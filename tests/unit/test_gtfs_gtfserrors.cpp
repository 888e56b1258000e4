// What a GTFS-JP import refuses, with the message naming the file and column,
// and that nothing is written then: feeds with a file or column missing, an
// unknown route or trip, too many stops or ticket numbers, a name without a
// code page 932 form, a fare that does not fit, paths that are no feed.

#include "core/LazyLibrary.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsImport.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using yorne::GtfsImportOptions;
using yorne::test::GtfsFeedCopy;

// One way to spoil the test feed or the request, with the refusal expected for it. When file is
// null the feed stays as it is and the options alone are at fault.
struct FeedFault {
    const char* name;
    const char* file; // the file of the test feed that is replaced (removed when content is null)
    const char* content;
    // Route, direction, trip in this order. An empty direction means none was given, which
    // BothDirections depends on; 0 would select one.
    GtfsImportOptions options;
    // The complete message, compared for equality, so a change of wording in the import has to be
    // made here too.
    const char* error;
};

const FeedFault kFaults[] = {
    {"NoStops",
     "stops.txt",
     nullptr,
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードに stops.txt がありません。"},
    {"NoStopTimes",
     "stop_times.txt",
     nullptr,
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードに stop_times.txt がありません。"},
    {"NoTrips",
     "trips.txt",
     nullptr,
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードに trips.txt がありません。"},
    {"NoRoutes",
     "routes.txt",
     nullptr,
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードに routes.txt がありません。"},
    {"NoStopName",
     "stops.txt",
     "stop_id,name,zone_id\nS01,駅前,Z1\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt に stop_name の列がありません。"},
    {"NoStopSequence",
     "stop_times.txt",
     "trip_id,stop_id,seq\nT201,S01,1\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stop_times.txt に stop_sequence の列がありません。"},
    {"NoTripId",
     "trips.txt",
     "route_id,service_id\nR2,WD\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの trips.txt に trip_id の列がありません。"},
    {"NoPrice",
     "fare_attributes.txt",
     "fare_id,currency_type\nFLAT,JPY\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの fare_attributes.txt に price の列がありません。"},
    {"NoRuleFareId",
     "fare_rules.txt",
     "route_id\nR2\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの fare_rules.txt に fare_id の列がありません。"},
    {"EmptyStops",
     "stops.txt",
     "",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt が空です（見出しの行がありません）。"},
    {"UnknownRoute",
     nullptr,
     nullptr,
     {QStringLiteral("R3"), {}, {}},
     "GTFS-JPフィードの routes.txt に路線 R3（route_id）がありません。"},
    {"UnknownTrip",
     nullptr,
     nullptr,
     {QStringLiteral("R1"), {}, QStringLiteral("T999")},
     "GTFS-JPフィードの trips.txt に便 T999（trip_id）がありません。"},
    {"TripOfAnotherRoute",
     nullptr,
     nullptr,
     {QStringLiteral("R2"), {}, QStringLiteral("T101")},
     "便 T101 は路線 R1 の便です。路線 R2 の便ではありません。"},
    {"TripOfAnotherDirection",
     nullptr,
     nullptr,
     {QStringLiteral("R1"), 1, QStringLiteral("T101")},
     "便 T101 の方向（direction_id）は 0 です。方向 1 の便ではありません。"},
    {"RouteWithoutTrips",
     nullptr,
     nullptr,
     {QStringLiteral("R9"), {}, {}},
     "路線 R9「9 臨時」 に便がありません（trips.txt）。"},
    {"DirectionWithoutTrips",
     "trips.txt",
     "trip_id,route_id,direction_id\nT201,R2,0\n",
     {QStringLiteral("R2"), 1, {}},
     "路線 R2「2 西循環, 公園経由」 に方向 1（direction_id）の便がありません。"},
    {"BothDirections",
     nullptr,
     nullptr,
     {QStringLiteral("R2"), {}, {}},
     "路線 R2「2 西循環, 公園経由」 の便は両方向にあります。方向（direction_id の 0 か "
     "1）を指定してください。"},
    {"StopNotInStops",
     "stops.txt",
     "stop_id,stop_name\nS01,駅前\nS09,図書館\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt に停留所 S08（stop_id、便 T201 の停車）がありません。"},
    {"NameWithoutCp932",
     "stops.txt",
     "stop_id,stop_name\nS01,駅前\nS08,公園é北口\nS09,図書館\n",
     {QStringLiteral("R2"), 0, {}},
     "停留所 S08「公園é北口」の名前の「é」(U+00E9) はシフトJIS（コードページ 932）で表せません。"},
    {"NotUtf8",
     "stops.txt",
     "stop_id,stop_name\nS01,駅前\nS08,\x8c\xf6\x89\x80\nS09,図書館\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt の 3 行目が UTF-8 ではありません（GTFS-JP の文字コードは UTF-8 です）。"},
    {"UnclosedQuote",
     "stops.txt",
     "stop_id,stop_name\nS01,駅前\nS08,\"公園\nS09,図書館\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt の 3 行目: 引用符（\"）で始まる欄が閉じていません。"},
    {"TextAfterQuote",
     "stops.txt",
     "stop_id,stop_name\nS01,\"駅\"前\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stops.txt の 2 行目: 引用符（\"）で閉じた欄の後に文字が続いています。"},
    {"BadSequence",
     "stop_times.txt",
     "trip_id,stop_id,stop_sequence\nT201,S01,1\nT201,S08,2a\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stop_times.txt の 3 行目: stop_sequence「2a」が正しくありません（0 以上の整数）。"},
    {"BadPickup",
     "stop_times.txt",
     "trip_id,stop_id,stop_sequence,pickup_type\nT201,S01,1,5\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの stop_times.txt の 2 行目: pickup_type「5」が正しくありません（0〜3）。"},
    {"BadDirection",
     "trips.txt",
     "trip_id,route_id,direction_id\nT201,R2,0\nT211,R2,上り\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの trips.txt の 3 行目: direction_id「上り」が正しくありません（0 か 1）。"},
    {"PriceTooHigh",
     "fare_attributes.txt",
     "fare_id,price,currency_type\nFLAT,32768,JPY\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの fare_attributes.txt の 2 行目: 運賃 FLAT の 32768 "
     "円は運賃データに入りません（16ビットで 32767 "
     "円まで）。"},
    {"PriceNotYen",
     "fare_attributes.txt",
     "fare_id,price,currency_type\nFLAT,210.5,JPY\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの fare_attributes.txt の 2 行目: 運賃 FLAT の "
     "price「210.5」が円の金額として読めません。"},
    {"OtherCurrency",
     "fare_attributes.txt",
     "fare_id,price,currency_type\nFLAT,2,USD\n",
     {QStringLiteral("R2"), 0, {}},
     "GTFS-JPフィードの fare_attributes.txt の 2 行目: 運賃 FLAT の通貨が USD "
     "です。円（JPY）の運賃だけを読み込めます。"},
};

// GoogleTest finds this function through the namespace of the type and uses it to print the
// parameter. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FeedFault& f, std::ostream* os)
{
    *os << f.name;
}

class GtfsFaults : public ::testing::TestWithParam<FeedFault> {};

// importGtfsRoute is given no output path, so this covers the refusal and its message; that no
// output file appears is tested through hy3conv further down.
TEST_P(GtfsFaults, RefusedWithTheMessageAndNothingWritten)
{
    const FeedFault& f = GetParam();
    // Each case spoils a copy of its own, so a file replaced or removed here does not reach the
    // other cases.
    GtfsFeedCopy feed;
    // Content given: replace the file. File without content: remove it. Neither: leave the feed
    // whole.
    if (f.file && f.content)
        feed.write(QString::fromUtf8(f.file), QByteArray(f.content));
    else if (f.file)
        feed.remove(QString::fromUtf8(f.file));
    const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed.folder(), f.options);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QString::fromUtf8(f.error));
}

// The name of a fault becomes the last part of the test name, so names in the table must be unique
// and made of letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(Feeds, GtfsFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes to both limits at once, then past each one separately, so that a refusal can be put down to
// a single limit.
TEST(GtfsLimits, AtMost301StopsAnd150TicketNumbers)
{
    // 301 stops of which 150 take a ticket: the largest route that fits.
    const yorne::test::SmallFeed largest(
        yorne::test::lineFeed(301, [](int i) { return i % 2 == 1 && i < 300; }));
    // Stops count from 1 in the condition above: the odd ones from 1 to 299 take a ticket, which
    // makes 150.
    const yorne::Result<yorne::GtfsImportResult> ok =
        yorne::importGtfsRoute(largest.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(ok.ok()) << ok.message().toStdString();
    ASSERT_EQ(ok->rows.size(), 301u);
    // Index 298 is stop 299, the last to hand out a ticket. Stop 301 takes none and has ticket
    // number 0, yet its row still holds the fare for ticket 150.
    EXPECT_EQ(ok->rows[298].TicketNo, 150);
    EXPECT_EQ(ok->rows[300].TicketNo, 0);
    EXPECT_EQ(ok->rows[300].Cols(150), 100);
    // Ticket 1 pays at 300 later stops and ticket 150 at 2, on average 151, and 150 * 151 = 22650.
    // The cell of a ticket's own stop is not in this count.
    EXPECT_EQ(ok->faresFound, 22650); // ticket j, taken at stop 2j - 1, pays at the 302 - 2j stops after it
    EXPECT_TRUE(ok->pairsWithoutFare.isEmpty());

    // No stop takes a ticket here, so the number of stops is the one limit exceeded.
    const yorne::test::SmallFeed tooMany(yorne::test::lineFeed(302, [](int) { return false; }));
    EXPECT_EQ(yorne::importGtfsRoute(tooMany.folder(), {QStringLiteral("R"), {}, {}}).message(),
              QStringLiteral("便 T の停留所は 302 か所です。運賃データに入るのは 301 か所までです。"));
    // 151 stops are well within the stop limit, but as all of them take a ticket the last would
    // need column 151.
    const yorne::test::SmallFeed tickets(yorne::test::lineFeed(151, [](int) { return true; }));
    EXPECT_EQ(yorne::importGtfsRoute(tickets.folder(), {QStringLiteral("R"), {}, {}}).message(),
              QStringLiteral("便 T の整理券番号が 150 を超えます。運賃データの列は 150 までです。"));
}

TEST(GtfsPaths, OnlyAFolderOrAZipIsAFeed)
{
    QTemporaryDir dir;
    // The pipe carries a .zip name on purpose: the kind of file must decide, not the extension.
    // Opening a pipe that nobody writes to would block, so the import has to find out before it
    // opens the path.
    const QString pipe = dir.filePath(QStringLiteral("feed.zip"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString text = dir.filePath(QStringLiteral("feed.txt"));
    yorne::test::writeFile(text, QByteArray("route_id\n"));
    const QString missing = dir.filePath(QStringLiteral("none.zip"));
    const struct {
        QString path, error;
    } cases[] = {
        {pipe, QStringLiteral("GTFS-JPフィード「%1」は名前付きパイプ（FIFO）です。zip "
                              "ファイルかフォルダーを指定してください。")
                   .arg(pipe)},
        {missing, QStringLiteral("GTFS-JPフィード「%1」が見つかりません。").arg(missing)},
        {QString(), QStringLiteral("GTFS-JPフィードが指定されていません。")},
    };
    // Listing and importing must refuse a path with the same words.
    for (const auto& c : cases) {
        EXPECT_EQ(yorne::importGtfsRoute(c.path, {QStringLiteral("R1"), 0, {}}).message(), c.error);
        EXPECT_EQ(yorne::listGtfsRoutes(c.path).message(), c.error);
    }
    // A regular file that is not a folder is tried as a zip whatever its name. The reason in
    // parentheses is left out of the comparison.
    const yorne::Result<yorne::GtfsRouteListing> notZip = yorne::listGtfsRoutes(text);
    EXPECT_FALSE(notZip.ok());
    EXPECT_TRUE(notZip.message().startsWith(
        QStringLiteral("GTFS-JPフィード「%1」を zip ファイルとして開けません（").arg(text)))
        << notZip.message().toStdString();
}

TEST(GtfsPaths, AFeedFileThatIsNoRegularFileIsNotRead)
{
    GtfsFeedCopy feed;
    // mkfifo fails when the name is taken, so the copied stops.txt has to go first.
    feed.remove(QStringLiteral("stops.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(feed.path(QStringLiteral("stops.txt"))).constData(), 0600), 0);
    // A reader that simply opened the file would hang here instead of failing, as nothing writes
    // to the pipe.
    EXPECT_EQ(yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R2"), 0, {}}).message(),
              QStringLiteral("GTFS-JPフィードの stops.txt は名前付きパイプ（FIFO）です。読み込めません。"));
}

TEST(GtfsPaths, AFileTooLargeToReadIsRefusedUnread)
{
    // In a folder: a sparse stop_times.txt of 600 MiB that takes no disk.
    GtfsFeedCopy feed;
    {
        // ReadWrite keeps what the file holds, where WriteOnly alone would truncate it; resize
        // then extends it with a hole. The inner block closes the file before the feed is read.
        QFile big(feed.path(QStringLiteral("stop_times.txt")));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(qint64(600) * 1024 * 1024));
    }
    const QString tooLarge = QStringLiteral(
        "GTFS-JPフィードの stop_times.txt は大きすぎます（600 MiB）。読み込めるのは 512 MiB までです。");
    EXPECT_EQ(yorne::listGtfsRoutes(feed.folder()).message(), tooLarge);

    // In a zip: an entry that claims to unpack to 600 MiB.
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("feed.zip"));
    // The entry really holds a few bytes, and the second argument sets the unpacked size it
    // claims. The refusal therefore has to come from the claimed size, before anything is
    // unpacked.
    yorne::test::writeFile(zip, yorne::test::makeZip({{"routes.txt", "route_id\nR\n"}}, 600u * 1024 * 1024));
    EXPECT_EQ(
        yorne::listGtfsRoutes(zip).message(),
        QStringLiteral(
            "GTFS-JPフィードの routes.txt は大きすぎます（600 MiB）。読み込めるのは 512 MiB までです。"));
}

TEST(GtfsPaths, WithoutLibzipAZippedFeedIsRefusedAndAFolderStillReads)
{
    const QString zipped = yorne::test::gtfsFeedZip();
    {
        // libzip counts as missing as long as this object lives. The block ends it before the last
        // part of the test, which needs the library back.
        const yorne::LazyLibrary::Missing noLibzip(QString::fromLatin1(yorne::kLibZipLibrary));
        const QString error = yorne::listGtfsRoutes(zipped).message();
        EXPECT_TRUE(error.startsWith(QStringLiteral(
            "zip ファイルを読むためのライブラリ（libzip.so.4）を読み込めないため、GTFS-JPフィード「")))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral("フォルダーに展開したフィードなら読み込めます。")))
            << error.toStdString();
        // Still without libzip: an empty message means success, so reading a folder must not
        // depend on the library.
        EXPECT_EQ(yorne::listGtfsRoutes(yorne::test::gtfsFeedFolder()).message(), QString());
    }
    // Installed again, the same feed reads.
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(zipped);
    // Passes only if the earlier failure to load was not remembered, since the same path is read
    // again in the same process.
    EXPECT_EQ(listing.message(), QString());
    ASSERT_TRUE(listing.ok());
    EXPECT_FALSE(listing->routes.isEmpty());
}

// Runs the real program, because the output file is its affair: a refused feed must leave neither
// a new file nor a damaged old one, nor a temporary one beside it.
TEST(GtfsHy3convFaults, ARefusedFeedLeavesNoOutputAndTheOldOneIntact)
{
    GtfsFeedCopy feed;
    feed.write(QStringLiteral("stops.txt"), "stop_id,stop_name\nS01,駅前\nS08,公園é北口\nS09,図書館\n");
    QTemporaryDir dir;
    const QString program = QStringLiteral(YORNE_BINARY_DIR "/bin/hy3conv");
    // The order matters, as both rounds share the folder. It has to be empty after the first; the
    // second adds old.hy3, which would spoil the count of 0 if it came earlier.
    for (const bool existing : {false, true}) {
        const QString out = dir.filePath(existing ? QStringLiteral("old.hy3") : QStringLiteral("new.hy3"));
        // The length is passed because of the zero byte: without it the array would end after the
        // first byte. Two control bytes and the eight letters of "previous" make 10.
        if (existing) yorne::test::writeFile(out, QByteArray("\x01\x00previous", 10));
        QProcess p;
        p.setProcessEnvironment(yorne::test::toolEnvironment());
        p.start(program, {QStringLiteral("from-gtfs"), feed.folder(), out, QStringLiteral("--route"),
                          QStringLiteral("R2"), QStringLiteral("--direction"), QStringLiteral("0")});
        // Also false when the program could not be started, so the exit code below is read just
        // from a run that ended within 20 seconds.
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
                  QStringLiteral("hy3conv: 停留所 S08「公園é北口」の名前の「é」(U+00E9) "
                                 "はシフトJIS（コードページ 932）で表せません。\n"));
        if (existing)
            EXPECT_EQ(yorne::test::readFile(out), QByteArray("\x01\x00previous", 10));
        else
            EXPECT_FALSE(QFileInfo::exists(out));
        // Hidden files are counted too, so a temporary file with a leading dot would show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing ? 1 : 0);
    }
}

TEST(GtfsSave, AFailedWriteLeavesThePreviousFile)
{
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(yorne::test::gtfsFeedFolder(), {QStringLiteral("R2"), 0, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("2.hy3"));
    yorne::test::writeFile(out, QByteArray("previous"));
    yorne::test::FailingFileCalls calls;
    // Makes the rename fail, the step that would put the new file in place of the old one. The
    // previous content must survive up to that point.
    calls.at = yorne::test::FailingFileCalls::At::Rename;
    const yorne::Result<> saved = yorne::saveGtfsRows(r->rows, out, calls);
    EXPECT_FALSE(saved);
    EXPECT_EQ(
        saved.message(),
        QStringLiteral("「%1」に書き込めません（No space left on device）。前のファイルはそのままです。")
            .arg(out));
    EXPECT_EQ(yorne::test::readFile(out), QByteArray("previous"));
    // The one file left is 2.hy3 itself; a temporary file not removed after the failed rename
    // would make it two.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    const QString pipe = dir.filePath(QStringLiteral("pipe.hy3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Saves with the default file calls, so the refusal comes from the target being a pipe and not
    // from an injected fault.
    const yorne::Result<> toPipe = yorne::saveGtfsRows(r->rows, pipe);
    EXPECT_FALSE(toPipe);
    EXPECT_EQ(toPipe.message(),
              QStringLiteral("「%1」は名前付きパイプ（FIFO）です。書き込みませんでした。").arg(pipe));

    // Written whole: the bytes of the fare data file of these rows.
    const yorne::Result<> whole = yorne::saveGtfsRows(r->rows, out);
    EXPECT_TRUE(whole) << whole.message().toStdString();
    // Compares with the serialized rows byte for byte, so a file cut short or with remains of the
    // previous one would be noticed.
    EXPECT_EQ(yorne::test::readFile(out), yorne::serializeFareFile(r->rows).value());
}

} // namespace
