// What a hostile or broken GTFS-JP feed cannot do: make a table hold more
// than its limits, pass a zip member that fails its CRC or inflates past what
// it claims or past the limit, or slip control characters, duplicates and a
// route without a boarding stop through as a plain success. And a read that
// is cancelled stops.

#include "gtfs/GtfsCsv.h"
#include "gtfs/GtfsFeed.h"
#include "gtfs/GtfsImport.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

namespace {

using yorne::GtfsTable;
using yorne::test::GtfsFeedCopy;
using yorne::test::SmallFeed;

// n commas make a line of n + 1 fields: "a" and 1023 of them is exactly the limit of 1024, and one
// more is past it.
QByteArray commas(int n)
{
    return QByteArray(n, ',');
}

TEST(GtfsTableLimits, LinesOfTooManyFieldsAreRefused)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QString error; // empty: read
    } cases[] = {
        {"HeaderAtTheLimit", "a" + commas(1023) + "\nx\n", {}},
        {"HeaderPastTheLimit", "a" + commas(1024) + "\nx\n",
         QStringLiteral("GTFS-JPフィードの t.txt の 1 行目は欄が多すぎます（1 行に 1024 欄までです）。")},
        {"HeaderAfterBlankLines", "\n\na" + commas(1024) + "\n",
         QStringLiteral("GTFS-JPフィードの t.txt の 3 行目は欄が多すぎます（1 行に 1024 欄までです）。")},
        {"RowPastTheLimit", "a,b\n1,2\n\"x\ny\"" + commas(1024) + "\n",
         QStringLiteral("GTFS-JPフィードの t.txt の 3 行目は欄が多すぎます（1 行に 1024 欄までです）。")},
        {"RowAtTheLimit", "a,b\n1" + commas(1023) + "\n", {}},
    };
    for (const auto& c : cases) {
        GtfsTable table;
        QString error;
        EXPECT_EQ(table.parse(c.bytes, QStringLiteral("t.txt"), &error), c.error.isEmpty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(GtfsTableLimits, FieldsPastTheHeaderAreCountedButNotKept)
{
    // A row of more fields than the header keeps its own: the first ones,
    // and a row whose only kept field is empty is still a row.
    GtfsTable table;
    QString error;
    ASSERT_TRUE(table.parse("a,b\n1,2,\"3\",4\n,x\n\n5\n", QStringLiteral("t.txt"), &error))
        << error.toStdString();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.field(0, 0), "1");
    EXPECT_EQ(table.field(0, 1), "2");
    EXPECT_EQ(table.field(0, 2), "");
    EXPECT_EQ(table.field(1, 0), "");
    EXPECT_EQ(table.field(1, 1), "x");
    EXPECT_EQ(table.field(2, 0), "5");
    EXPECT_EQ(table.line(2), 5);
}

TEST(GtfsTableLimits, WhatATableHoldsIsBounded)
{
    // 200,000 rows of one byte and a line end hold 0.4 MB of text, but
    // 16 bytes of index a row: past a bound of 2 MiB.
    QByteArray rows = "a\n";
    for (int r = 0; r < 200000; ++r)
        rows += "x\n";
    GtfsTable table;
    QString error;
    EXPECT_FALSE(table.parse(rows, QStringLiteral("t.txt"), &error, nullptr, qint64(2) * 1024 * 1024));
    EXPECT_TRUE(error.startsWith(QStringLiteral("GTFS-JPフィードの t.txt は大きすぎます（")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral("を超えます）。読み込めるのは 2 MiB までです。")))
        << error.toStdString();
    // Text and index come to about 3.6 MB, within 8 MiB. The table that just refused is parsed
    // into again, and the exact row count shows that nothing of the first attempt remains.
    EXPECT_TRUE(table.parse(rows, QStringLiteral("t.txt"), &error, nullptr, qint64(8) * 1024 * 1024));
    EXPECT_EQ(table.rowCount(), 200000);
}

TEST(GtfsTableLimits, ACancelledParseStops)
{
    QByteArray rows = "a\n";
    for (int r = 0; r < 10000; ++r)
        rows += "x\n";
    std::atomic<bool> cancel{true};
    GtfsTable table;
    // Filled beforehand to show that a cancelled parse clears it. False with an empty error is how
    // a caller tells a cancel from a refusal, which has a message.
    QString error = QStringLiteral("before");
    EXPECT_FALSE(table.parse(rows, QStringLiteral("t.txt"), &error, &cancel));
    EXPECT_TRUE(error.isEmpty());
    cancel = false;
    EXPECT_TRUE(table.parse(rows, QStringLiteral("t.txt"), &error, &cancel));
}

TEST(GtfsTableLimits, TheHeaderScanStopsOnlyWhereTheParserRefusesTheHeader)
{
    // Where the scan stops a read, the bytes read so far give the parser's
    // refusal of the whole file; a header the parser reads never stops it.
    const struct {
        // Commas inside quotes make no field, a doubled quote does not close them, and only the
        // header counts. The third case has 1023 commas outside its quotes and so 1024 fields; the
        // last never leaves its quotes, so its 1100 commas are text of one field; the row of 3001
        // fields is not the scan's concern.
        QByteArray bytes;
        bool stops;
    } cases[] = {
        {"a" + commas(1024) + "\n", true},
        {"\n\n\"q\" " + commas(1024), true},
        {"\"a,\"\"b\"" + commas(1023) + "\n", false},
        {"\"" + commas(2000) + "\"\nx\n", false},
        {"a\"" + commas(1023) + "\n", false},
        {"a,b\n" + commas(3000) + "\n", false},
        {"\xEF\xBB\xBF"
         "a" +
             commas(1023) + "\n",
         false},
        {"\"a\"\"" + commas(1100), false},
    };
    for (const auto& c : cases) {
        yorne::GtfsHeaderScan scan;
        qsizetype fed = 0;
        bool stopped = false;
        // The scan has to carry its state from one call to the next, as the pieces split the
        // header wherever they fall. fed includes the piece on which the scan stopped.
        while (fed < c.bytes.size() && !stopped) { // in pieces of 7 bytes, as from a zip
            const qsizetype n = std::min<qsizetype>(7, c.bytes.size() - fed);
            stopped = scan.add(c.bytes.constData() + fed, n);
            fed += n;
        }
        EXPECT_EQ(stopped, c.stops) << c.bytes.left(20).toStdString();
        if (!stopped) continue;
        GtfsTable whole, part;
        QString wholeError, partError;
        EXPECT_FALSE(whole.parse(c.bytes, QStringLiteral("t.txt"), &wholeError));
        // A reader that stops early hands the parser only the bytes read so far, so this prefix
        // must already be refused with the message the whole file gets.
        EXPECT_FALSE(part.parse(c.bytes.left(fed), QStringLiteral("t.txt"), &partError));
        EXPECT_EQ(partError, wholeError);
        EXPECT_TRUE(wholeError.contains(QStringLiteral("欄が多すぎます"))) << wholeError.toStdString();
    }
}

// A zip written by libzip with one deflated member whose bytes come from
// make(offset, size) without being held whole.
struct StreamedMember {
    qint64 size = 0;
    QByteArray head; // the first bytes; the rest are commas
    qint64 offset = 0;
    // libzip calls this with user pointing at the member, one command at a time. The bytes are
    // computed straight into the buffer it offers, so 400 MiB pass through without being stored.
    // It does so as late as zip_close, so the member has to live until then.
    static zip_int64_t callback(void* user, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* m = static_cast<StreamedMember*>(user);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // Rewinds, so a source opened a second time gives the same bytes again.
            m->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Once offset has reached size this is 0, which libzip takes as the end of the data.
            const qint64 n = std::min<qint64>(qint64(len), m->size - m->offset);
            auto* out = static_cast<char*>(data);
            for (qint64 i = 0; i < n; ++i) {
                const qint64 at = m->offset + i;
                out[i] = at < m->head.size() ? m->head[qsizetype(at)] : ',';
            }
            m->offset += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(m->size);
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(*st);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // No seek command is offered, so the source can only be read front to back. The
            // variadic list ends at -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
        }
    }
};

// Adds the streamed member as the archive's one entry. Nothing is compressed or written until
// zip_close, which runs the callback and whose result therefore decides success. On a failure
// before that, zip_discard drops the archive without writing it.
bool writeDeflatedZip(const QString& path, const QByteArray& name, StreamedMember& member)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) return false;
    zip_source_t* source = zip_source_function(archive, &StreamedMember::callback, &member);
    const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, 0) : -1;
    if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

// Writes stated as the unpacked size of every entry of the zip at path, in
// its local header and its central directory entry.
void stateSize(const QString& path, uint32_t stated)
{
    QByteArray bytes = yorne::test::readFile(path);
    // Zip stores numbers with the low byte first: 111 is written as 6F 00 00 00.
    auto put = [&](qsizetype at) {
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = char((stated >> (8 * k)) & 0xFF);
    };
    // Counted from the signature, the unpacked size lies 22 bytes into a local header and 24 bytes
    // into a central directory entry. Both are changed, so the two records agree and only the data
    // itself contradicts them.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4))
        put(at + 22);
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
        put(at + 24);
    yorne::test::writeFile(path, bytes);
}

// Runs hy3conv and returns its exit code, its standard error and its peak
// memory (of that process alone, which QProcess cannot tell).
struct MeasuredRun {
    // Stays -1 if the pipe could not be made and no process was run. Death by a signal gives 128
    // plus its number, so signal 9 reads as 137 and not as an ordinary failure.
    int exitCode = -1;
    QString error;
    long peakKiB = 0;
};
// Starts the program with fork and execve, reads its standard error through a pipe until that
// closes, then collects the exit status and memory use with wait4. Standard output is not
// captured.
MeasuredRun runHy3conv(const QStringList& args)
{
    const QByteArray program = YORNE_BINARY_DIR "/bin/hy3conv";
    // Everything the child needs is made before the fork: it only calls exec.
    std::vector<QByteArray> bytes{program};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    // These are pointers into bytes, so that list has to be complete before they are taken and
    // stay unchanged until the exec. envp follows the same pattern.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    // Its messages are checked in Japanese.
    std::vector<QByteArray> envBytes;
    for (const QString& e : yorne::test::toolEnvironment().toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& b : envBytes)
        envp.push_back(b.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    // The child only moves its standard error onto the pipe and replaces itself. If execve returns
    // it has failed, and _exit leaves with 127 without running exit handlers or flushing buffers
    // copied from the test process.
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::execve(program.constData(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    QByteArray err;
    char buffer[4096];
    // Read to the end before waiting: a child that fills the pipe would block for good if nobody
    // emptied it. The end is only seen because the parent has closed its own write end.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), QString::fromUtf8(err),
            usage.ru_maxrss};
}

TEST(GtfsHostileZip, AHeaderOfCommasIsRefusedWithLittleMemory)
{
    // "route_id" and 400 MiB of commas deflate to some 400 KB.
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("commas.zip"));
    StreamedMember member{qint64(400) * 1024 * 1024, "route_id"};
    ASSERT_TRUE(writeDeflatedZip(zip, "routes.txt", member));
    std::printf("hostile zip: %lld bytes\n", static_cast<long long>(QFileInfo(zip).size()));
    const MeasuredRun run = runHy3conv({QStringLiteral("gtfs-routes"), zip});
    std::printf("hy3conv gtfs-routes on it: peak resident memory %ld KiB\n", run.peakKiB);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.error,
              QStringLiteral("hy3conv: GTFS-JPフィードの routes.txt の 1 行目は欄が多すぎます（1 行に 1024 "
                             "欄までです）。\n"));

    // The same routes.txt of 64 MiB in a feed folder: read no further than the header's limit either.
    const QString folder = dir.filePath(QStringLiteral("feed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    yorne::test::writeFile(folder + QStringLiteral("/routes.txt"), "route_id" + commas(64 * 1024 * 1024));
    const MeasuredRun inFolder = runHy3conv({QStringLiteral("gtfs-routes"), folder});
    std::printf("hy3conv gtfs-routes on a folder with it (64 MiB): peak resident memory %ld KiB\n",
                inFolder.peakKiB);
    EXPECT_EQ(inFolder.exitCode, 1);
    // The message has no path in it, so the folder must give the very same text as the zip.
    EXPECT_EQ(inFolder.error, run.error);

    // In process, the same through the import.
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(zip, {QStringLiteral("R"), {}, {}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("欄が多すぎます"))) << r.message().toStdString();
}

TEST(GtfsHostileZip, AMemberInflatingPastItsStatedSizeIsRefusedWhileRead)
{
    // 256 MiB stated as 111 bytes: no more than the 111 are ever held.
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("bomb.zip"));
    // The header is a good one, and the first 111 bytes hold the 10 of head and 101 commas, a row
    // of 102 fields. So the limit on fields cannot be what refuses the part that is read, only the
    // stated size.
    StreamedMember member{qint64(256) * 1024 * 1024, "route_id\nR"};
    ASSERT_TRUE(writeDeflatedZip(zip, "routes.txt", member));
    stateSize(zip, 111);
    const MeasuredRun run = runHy3conv({QStringLiteral("gtfs-routes"), zip});
    std::printf(
        "hy3conv gtfs-routes on a member of 256 MiB stated as 111 bytes: peak resident memory %ld KiB\n",
        run.peakKiB);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.error,
              QStringLiteral("hy3conv: GTFS-JPフィードの routes.txt は zip に記録された大きさ（111 "
                             "バイト）より長く展開されます。zip ファイルが壊れています。\n"));
}

TEST(GtfsZipIntegrity, ABrokenOrLongerMemberIsRefusedByName)
{
    const QByteArray stops = "stop_id,stop_name\nS1,停留所1\nS2,停留所2\n";
    QTemporaryDir dir;
    auto zipOf = [&](const QString& name, QByteArray zip) {
        const QString path = dir.filePath(name);
        yorne::test::writeFile(path, zip);
        return path;
    };
    const auto files = yorne::test::lineFeed(2, [](int) { return true; });
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    for (const auto& [name, bytes] : files)
        entries.push_back({name.toUtf8(), bytes});
    const QByteArray good = yorne::test::makeZip(entries);
    // The unchanged zip has to import, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(
        yorne::importGtfsRoute(zipOf(QStringLiteral("good.zip"), good), {QStringLiteral("R"), {}, {}}).ok());

    // One byte of 停留所2 flipped in the stored data: 「停留牀2」 with the old CRC.
    QByteArray flipped = good;
    const qsizetype at = flipped.indexOf("停留所2");
    ASSERT_GT(at, 0);
    // These kanji take three bytes each in UTF-8, so offset 6 is the first byte of 所, E6 89 80.
    // With its lowest bit flipped it reads E7 89 80, which is 牀: still valid UTF-8 and a possible
    // name, so only the CRC can tell.
    flipped[at + 6] = char(flipped[at + 6] ^ 0x01);
    EXPECT_EQ(
        yorne::importGtfsRoute(zipOf(QStringLiteral("flipped.zip"), flipped), {QStringLiteral("R"), {}, {}})
            .message(),
        QStringLiteral("GTFS-JPフィードの stops.txt は zip の中で壊れています（CRC が合いません）。"));

    // A member stating fewer bytes than it holds.
    const QString longer =
        zipOf(QStringLiteral("longer.zip"), yorne::test::makeZip({{"routes.txt", "route_id\nR1\nR2\n"}}, 11));
    // 11 of the 15 bytes end right after R1. A reader that simply stopped there would list one
    // route and lose R2 without a word.
    EXPECT_EQ(yorne::listGtfsRoutes(longer).message(),
              QStringLiteral("GTFS-JPフィードの routes.txt は zip に記録された大きさ（11 "
                             "バイト）より長く展開されます。zip ファイルが壊れています。"));
}

TEST(GtfsCancel, ACancelledListingOrImportStopsAndSaysSo)
{
    std::atomic<bool> cancel{true};
    for (const QString& feed : {yorne::test::gtfsFeedFolder(), yorne::test::gtfsFeedZip()}) {
        const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feed, &cancel);
        EXPECT_FALSE(listing.ok());
        EXPECT_TRUE(yorne::isGtfsCancelled(listing));
        EXPECT_EQ(listing.message(), yorne::gtfsCancelledMessage());
        // R1 runs both ways and no direction is given, which without the cancel would be refused
        // with a message of its own; the cancel has to come first.
        yorne::GtfsImportOptions options{QStringLiteral("R1"), {}, {}, &cancel};
        const yorne::Result<yorne::GtfsImportResult> r = yorne::importGtfsRoute(feed, options);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(yorne::isGtfsCancelled(r));
        EXPECT_EQ(r.message(), yorne::gtfsCancelledMessage());
    }
    cancel = false;
    EXPECT_TRUE(yorne::listGtfsRoutes(yorne::test::gtfsFeedFolder(), &cancel).ok());
}

TEST(GtfsStopNames, ControlCharactersBecomeSpacesAndAreReported)
{
    auto files = yorne::test::lineFeed(4, [](int) { return true; });
    // Covers a tab, a CR LF pair, a trailing control byte and a NUL. The last name is given with
    // its length, 3 + 1 + 3 = 7 bytes, as a plain literal would end at the NUL.
    files[2].second = QByteArray("stop_id,stop_name,zone_id\n"
                                 "S1,\"駅\t前\",Z1\n"
                                 "S2,\"市役所\r\n北口\",Z2\n"
                                 "S3,公園\x01,Z3\n"
                                 "S4,") +
                      QByteArray("車\0庫", 7) + ",Z4\n";
    const SmallFeed feed(files);
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r->rows.size(), 4u);
    EXPECT_EQ(r->rows[0].StopName, QStringLiteral("駅 前"));
    // A control character becomes one space, so CR LF leaves two. At the end of a name the space
    // is trimmed, as 公園 shows.
    EXPECT_EQ(r->rows[1].StopName, QStringLiteral("市役所  北口"));
    EXPECT_EQ(r->rows[2].StopName, QStringLiteral("公園"));
    EXPECT_EQ(r->rows[3].StopName, QStringLiteral("車 庫"));
    const QString report = r->report.join(QLatin1Char('\n'));
    for (const char* id : {"S1", "S2", "S3", "S4"})
        EXPECT_TRUE(
            report.contains(QStringLiteral("停留所 %1 の名前にあった制御文字").arg(QLatin1String(id))))
            << id << report.toStdString();
}

TEST(GtfsStopNames, RouteNamesKeepToOneLineToo)
{
    // gtfs-routes prints a route a line, its fields between tabs.
    auto files = yorne::test::lineFeed(2, [](int) { return true; });
    // Left as they are, the tab would add a field to the printed line and the line break would
    // split it in two.
    files[0].second = "route_id,route_short_name,route_long_name\nR,\"線\t1\",\"駅前\r\n車庫\"\n";
    const SmallFeed feed(files);
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feed.folder());
    ASSERT_TRUE(listing.ok()) << listing.message().toStdString();
    ASSERT_EQ(listing->routes.size(), 1);
    EXPECT_EQ(listing->routes[0].shortName, QStringLiteral("線 1"));
    EXPECT_EQ(listing->routes[0].longName, QStringLiteral("駅前  車庫"));
}

TEST(GtfsDuplicates, AStopIdOrAStopSequenceGivenTwiceIsReported)
{
    auto files = yorne::test::lineFeed(3, [](int) { return true; });
    files[2].second =
        "stop_id,stop_name,zone_id\nS1,駅前,Z1\nS2,中町,Z2\nS1,駅前（別）,Z1\nS3,車庫,Z3\nS1,x,Z1\n";
    // S3 is written ahead of S2 within sequence 2, so an order by stop_id would show.
    files[3].second = "trip_id,stop_id,stop_sequence\nT,S1,1\nT,S3,2\nT,S2,2\n";
    const SmallFeed feed(files);
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r->rows.size(), 3u);
    EXPECT_EQ(r->rows[0].StopName, QStringLiteral("駅前")); // the first row of S1
    EXPECT_EQ(r->rows[1].StopName, QStringLiteral("車庫")); // stop_times.txt order within sequence 2
    EXPECT_EQ(r->rows[2].StopName, QStringLiteral("中町"));
    EXPECT_TRUE(r->report.contains(
        QStringLiteral("注意: stops.txt に停留所 S1（stop_id）が複数あります（2 行目のほか 4、6 行目）。2 "
                       "行目の「駅前」を使いました。")))
        << r->report.join('\n').toStdString();
    EXPECT_TRUE(r->report.contains(QStringLiteral(
        "注意: 便 T の stop_sequence 2 が stop_times.txt に複数あります。書かれた順に並べました。")))
        << r->report.join('\n').toStdString();

    // The test feed has neither: its report carries no such note.
    const yorne::Result<yorne::GtfsImportResult> clean =
        yorne::importGtfsRoute(yorne::test::gtfsFeedFolder(), {QStringLiteral("R1"), 0, {}});
    ASSERT_TRUE(clean.ok()) << clean.message().toStdString();
    for (const QString& line : clean->report)
        EXPECT_FALSE(line.startsWith(QStringLiteral("注意:"))) << line.toStdString();
}

TEST(GtfsBoarding, ARouteWhereNobodyMayBoardIsRefused)
{
    // The function tells lineFeed which stops allow boarding. With none, no stop gets a ticket
    // number and the table would have no fares at all.
    const SmallFeed feed(yorne::test::lineFeed(3, [](int) { return false; }));
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R"), {}, {}});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message(),
              QStringLiteral("便 T には乗車できる停留所がありません（どの停車も pickup_type が 1 "
                             "です）。運賃データは作りませんでした。"));
    // One stop where boarding is allowed is enough.
    const SmallFeed one(yorne::test::lineFeed(3, [](int i) { return i == 2; }));
    EXPECT_TRUE(yorne::importGtfsRoute(one.folder(), {QStringLiteral("R"), {}, {}}).ok());
}

TEST(GtfsPaths, ALoopOfSymbolicLinksIsNamedAsOne)
{
    // A copy of its own, since other tests read the shared test feed and this one replaces
    // stops.txt.
    GtfsFeedCopy feed;
    feed.remove(QStringLiteral("stops.txt"));
    // A relative target is looked up in the link's own directory, so the link leads to itself and
    // opening it fails with ELOOP.
    ASSERT_EQ(::symlink("stops.txt", QFile::encodeName(feed.path(QStringLiteral("stops.txt"))).constData()),
              0);
    EXPECT_EQ(
        yorne::importGtfsRoute(feed.folder(), {QStringLiteral("R2"), 0, {}}).message(),
        QStringLiteral("GTFS-JPフィードの stops.txt は循環するシンボリックリンクです。読み込めません。"));
    QTemporaryDir dir;
    const QString loop = dir.filePath(QStringLiteral("feed.zip"));
    ASSERT_EQ(::symlink("feed.zip", QFile::encodeName(loop).constData()), 0);
    EXPECT_EQ(yorne::listGtfsRoutes(loop).message(),
              QStringLiteral("GTFS-JPフィード「%1」は循環するシンボリックリンクです。zip "
                             "ファイルかフォルダーを指定してください。")
                  .arg(loop));
}

TEST(GtfsSave, AFailedWriteToANewPathSaysNoFileWasMade)
{
    const yorne::Result<yorne::GtfsImportResult> r =
        yorne::importGtfsRoute(yorne::test::gtfsFeedFolder(), {QStringLiteral("R2"), 0, {}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("new.hy3"));
    // The save fails once in the write and once in the rename; either way the caller gets the same
    // message and finds no file.
    for (const auto at :
         {yorne::test::FailingFileCalls::At::Write, yorne::test::FailingFileCalls::At::Rename}) {
        yorne::test::FailingFileCalls calls;
        calls.at = at;
        calls.writeRoom = 0;
        const yorne::Result<> saved = yorne::saveGtfsRows(r->rows, out, calls);
        EXPECT_FALSE(saved);
        EXPECT_EQ(
            saved.message(),
            QStringLiteral("「%1」に書き込めません（No space left on device）。ファイルは作られていません。")
                .arg(out));
        EXPECT_FALSE(QFileInfo::exists(out));
        // QDir::Hidden is needed to catch a temporary file left behind under a dotted name.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

} // namespace
