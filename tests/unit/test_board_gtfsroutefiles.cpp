// What a GTFS-JP feed gives beyond the fare data: the readings written into
// the route's yomi.txt and the announcement file made from the stops, read
// back by the program's own readers and by the hy3conv and yomicheck tools.

#include "announcements/Announcements.h"
#include "announcements/TapeCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/GtfsTranslations.h"
#include "readings/ReadingDictionary.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/gtfs_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace yorne;

namespace {

// Four stops of one trip, the second and third named by kanji MeCab reads otherwise.
QByteArray stopsTxt()
{
    // All four stops lie in zone Z, and 髙 in the third name is the variant form of 高, so that name
    // is found only if it is compared character for character.
    return "stop_id,stop_name,zone_id\nS1,中央駅,Z\nS2,新田,Z\nS3,髙田橋,Z\nS4,池ノ上,Z\n";
}

// The argument fills the stop_headsign column of the first stop alone. Left empty, it makes the
// import look elsewhere for where the bus goes.
QByteArray stopTimes(const QByteArray& firstHeadsign = {})
{
    return "trip_id,stop_id,stop_sequence,stop_headsign\nT,S1,1," + firstHeadsign +
           "\nT,S2,2,\nT,S3,3,\nT,S4,4,\n";
}

// The readings and English names in the GTFS form keyed by stop_id, the same
// form keyed by the text, and the older trans_id form.
const QByteArray kByRecord =
    "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
    "stops,stop_name,ja-Hrkt,ちゅうおうえき,S1,,\n"
    "stops,stop_name,ja-Hrkt,にった,S2,,\n"
    "stops,stop_name,ja-Hrkt,たかた・ばし,S3,,\n"
    "stops,stop_name,ja-Hrkt,いけのうえ,S4,,\n"
    "stops,stop_name,en,Chuo Station,S1,,\n"
    "stops,stop_name,en,Nitta,S2,,\n"
    "stops,stop_name,en,Takata-bashi,S3,,\n"
    "stops,stop_name,en-US,Ikenoue,S4,,\n";
// The reading of 新田 is in katakana here and in hiragana in the other two forms, so a test that
// runs over all the forms has to accept both.
const QByteArray kByText = "table_name,field_name,language,translation,field_value\n"
                           "stops,stop_name,ja-Hrkt,ちゅうおうえき,中央駅\n"
                           "stops,stop_name,ja-Hrkt,ニッタ,新田\n"
                           "stops,stop_name,ja-Hrkt,たかたばし,髙田橋\n"
                           "stops,stop_name,ja-Hrkt,いけのうえ,池ノ上\n"
                           "stops,stop_name,en,Chuo Station,中央駅\n"
                           "stops,stop_name,en,Nitta,新田\n"
                           "stops,stop_name,en,Takata-bashi,髙田橋\n"
                           "stops,stop_name,en,Ikenoue,池ノ上\n";
// The ja row repeats the name itself. It is neither a reading nor an English name and must not be
// taken for one.
const QByteArray kOlder = "trans_id,lang,translation\n"
                          "中央駅,ja,中央駅\n中央駅,ja-Hrkt,ちゅうおうえき\n中央駅,en,Chuo Station\n"
                          "新田,ja-Hrkt,にった\n新田,en,Nitta\n"
                          "髙田橋,ja-Hrkt,たかたばし\n髙田橋,en,Takata-bashi\n"
                          "池ノ上,ja-Hrkt,いけのうえ\n池ノ上,en,Ikenoue\n";

// Builds the smallest feed the tests share: one route R with one trip T. The defaults give a trip
// headsign equal to the last stop's name and no other word on the destination, so a test passes
// only the sources it wants to try.
std::vector<std::pair<QString, QByteArray>> feedFiles(const QByteArray& translations,
                                                      const QByteArray& tripHeadsign = "池ノ上",
                                                      const QByteArray& firstStopHeadsign = {},
                                                      const QByteArray& routesJp = {})
{
    // There is no fare_rules.txt, and in GTFS a fare without rules holds everywhere, so one price
    // covers the whole trip.
    std::vector<std::pair<QString, QByteArray>> files{
        {QStringLiteral("routes.txt"), "route_id,route_short_name\nR,12\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id,trip_headsign\nR,T," + tripHeadsign + "\n"},
        {QStringLiteral("stops.txt"), stopsTxt()},
        {QStringLiteral("stop_times.txt"), stopTimes(firstStopHeadsign)},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type\nF,100,JPY\n"},
        {QStringLiteral("translations.txt"), translations},
    };
    // Empty content means no file at all, not an empty routes_jp.txt, so the other tests also show
    // that the file is optional.
    if (!routesJp.isEmpty()) files.push_back({QStringLiteral("routes_jp.txt"), routesJp});
    return files;
}

// What one import leaves behind. Both results start as failures, so if the import fails, extras
// stays a failure and the caller's check on it ends the test.
struct Written {
    yorne::Result<yorne::GtfsImportResult> imported = yorne::Failure{};
    Result<RouteExtras> extras = Failure{};
    QStringList report;
};

Written importInto(const QString& feed, const QString& routeFile, const RouteExtrasOptions& options)
{
    Written w;
    w.imported = importGtfsRoute(feed, {QStringLiteral("R"), {}, {}});
    EXPECT_TRUE(w.imported.ok()) << w.imported.message().toStdString();
    if (w.imported.ok()) w.extras = writeGtfsRouteExtras(feed, *w.imported, routeFile, options, &w.report);
    return w;
}

// Reads an announcement file through both readers. The entries come from scanTapeCsv, while
// parseTapeCsv is only asked whether it accepts the same bytes. An unreadable file gives an empty
// list, so callers check the size before they index.
QList<TapeEntry> tapeAt(const QString& path)
{
    const Result<QByteArray> bytes = readTapeFile(path);
    EXPECT_TRUE(bytes.ok()) << path.toStdString();
    if (!bytes) return {};
    const TapeCsvParse parsed = scanTapeCsv(*bytes);
    EXPECT_TRUE(parseTapeCsv(*bytes));
    return parsed.entries;
}

// Returns the reading of the first entry whose surface is exactly the given one, or an empty
// string if there is none. An expected reading that is not empty therefore also proves that the
// entry exists.
QString readingOf(const ReadingDictionaryFile& dict, const QString& surface)
{
    for (const ReadingEntry& e : dict.entries)
        if (e.surface == surface) return e.reading;
    return {};
}

// Packs the same files that a folder feed would hold, with their names in UTF-8, so both ways of
// giving a feed are tried on equal content.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::pair<QByteArray, QByteArray>> entries;
    for (const auto& [name, bytes] : files)
        entries.push_back({name.toUtf8(), bytes});
    return test::makeZip(entries);
}

} // namespace

TEST(GtfsRouteFiles, EveryTranslationsFormGivesTheReadingsAndEnglishNamesFromAFolderAndAZip)
{
    const struct {
        const char* form;
        QByteArray translations;
    } forms[] = {{"GTFS form by stop_id", kByRecord}, {"GTFS form by text", kByText}, {"older form", kOlder}};
    // Three forms, each as a folder and as a zip, make six runs that must all give the same
    // announcements.
    for (const auto& f : forms) {
        for (const bool zipped : {false, true}) {
            SCOPED_TRACE(std::string(f.form) + (zipped ? " zipped" : " folder"));
            test::SmallFeed feed(feedFiles(f.translations));
            QString feedPath = feed.folder();
            // Holds the zip as well as the files written, so it has to live until the checks of
            // this run are done.
            QTemporaryDir out;
            if (zipped) {
                feedPath = out.filePath(QStringLiteral("feed.zip"));
                // The file object goes out of scope with this block, which flushes and closes it.
                // Without that the import could meet a zip that is not yet wholly written.
                QFile zip(feedPath);
                ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
                zip.write(zipOf(feedFiles(f.translations)));
            }
            RouteExtrasOptions options;
            options.announcements = true;
            options.english = true;
            const Written w = importInto(feedPath, out.filePath(QStringLiteral("12.hy3")), options);
            ASSERT_TRUE(w.extras) << w.extras.message().toStdString();
            // The announcement file takes the route file's base name with tp.csv added.
            EXPECT_EQ(w.extras->announcementPath, out.filePath(QStringLiteral("12tp.csv")));

            const Result<ReadingDictionaryFile> dict =
                readReadingDictionary(out.filePath(QStringLiteral("yomi.txt")));
            EXPECT_TRUE(dict.message().isEmpty());
            EXPECT_TRUE(readOrEmpty(dict).problems.isEmpty());
            EXPECT_EQ(readingOf(readOrEmpty(dict), QStringLiteral("中央駅")),
                      QStringLiteral("ちゅうおうえき"));
            // Only the form keyed by stop_id has the dot in this reading; the other two give たかたばし
            // as it stands.
            EXPECT_EQ(readingOf(readOrEmpty(dict), QStringLiteral("髙田橋")),
                      QStringLiteral("たかたばし")); // ・ taken out
            EXPECT_TRUE(readingOf(readOrEmpty(dict), QStringLiteral("新田")) == QStringLiteral("にった") ||
                        readingOf(readOrEmpty(dict), QStringLiteral("新田")) == QStringLiteral("ニッタ"));
            EXPECT_EQ(readingOf(readOrEmpty(dict), QStringLiteral("池ノ上")), QStringLiteral("いけのうえ"));

            const QList<TapeEntry> tape = tapeAt(w.extras->announcementPath);
            // Each Japanese line is followed by its English one. The first stop gets the greeting
            // and each later stop one line, so four stops give 4 + 4 = 8 lines. The first number
            // is 1 on the three Japanese lines for the later stops. The second is 2 for the
            // greeting, 1 for a stop on the way, 3 for the last stop and 0 for English. In the
            // form keyed by stop_id Ikenoue is tagged en-US, so a language tag with a region has
            // to count as English.
            const QList<TapeEntry> expected{
                {QStringLiteral("このバスは池ノ上行きです。"), 0, 2},
                {QStringLiteral("This bus is bound for Ikenoue."), 0, 0},
                {QStringLiteral("次は、新田です。お降りの方は、ボタンを押してお知らせください。"), 1, 1},
                {QStringLiteral("The next stop is Nitta. Please press the button if you wish to get off."), 0,
                 0},
                {QStringLiteral("次は、髙田橋です。お降りの方は、ボタンを押してお知らせください。"), 1, 1},
                {QStringLiteral(
                     "The next stop is Takata-bashi. Please press the button if you wish to get off."),
                 0, 0},
                {QStringLiteral("次は終点、池ノ上です。"), 1, 3},
                {QStringLiteral("The next stop is Ikenoue, the last stop."), 0, 0},
            };
            // Comparing whole lists checks the order, the count and both numbers along with the
            // texts.
            EXPECT_EQ(tape, expected);
        }
    }
}

TEST(GtfsRouteFiles, HeadsignsAndRoutesJpSayWhereTheBusGoes)
{
    // The cases cover the sources of the destination. A headsign ending in 行 must not give 行行き. A
    // stop headsign wins over the trip's and is split at 経由 into via and destination. In the
    // routes_jp case 髙田橋経由 can come from that file alone, whereas 池ノ上 is also the last stop. With
    // no source left, the last stop's name is used.
    const struct {
        const char* what;
        QByteArray tripHeadsign, firstStopHeadsign, routesJp;
        QString greeting;
    } cases[] = {
        {"trip headsign with 行", "池ノ上行", {}, {}, QStringLiteral("このバスは池ノ上行きです。")},
        {"stop headsign of the form via/destination",
         "池ノ上",
         "新田経由 池ノ上行き",
         {},
         QStringLiteral("このバスは新田経由、池ノ上行きです。")},
        {"routes_jp via and destination",
         "",
         {},
         "route_id,route_update_date,origin_stop,via_stop,destination_stop\nR,20260101,中央駅,髙田橋,"
         "池ノ上\n",
         QStringLiteral("このバスは髙田橋経由、池ノ上行きです。")},
        {"nothing said: the last stop", "", {}, {}, QStringLiteral("このバスは池ノ上行きです。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::SmallFeed feed(feedFiles(kByRecord, c.tripHeadsign, c.firstStopHeadsign, c.routesJp));
        QTemporaryDir out;
        RouteExtrasOptions options;
        options.announcements = true;
        const Written w = importInto(feed.folder(), out.filePath(QStringLiteral("7.hy3")), options);
        ASSERT_TRUE(w.extras) << w.extras.message().toStdString();
        const QList<TapeEntry> tape = tapeAt(out.filePath(QStringLiteral("7tp.csv")));
        // English was not asked for, so the four stops give four lines. The check has to stop the
        // test on failure, because the next line indexes the list.
        ASSERT_EQ(tape.size(), 4);
        EXPECT_EQ(tape[0].Text, c.greeting);
    }

    // A headsign's own reading goes into the dictionary too.
    test::SmallFeed feed(
        feedFiles(kByRecord + "trips,trip_headsign,ja-Hrkt,いけのうえゆき,,,池ノ上行\n", "池ノ上行"));
    QTemporaryDir out;
    // With default options the dictionary is still written but no announcement file is. The added
    // translations row has no record_id and is found by its text, so rows keyed either way can
    // stand in one file.
    const Written w = importInto(feed.folder(), out.filePath(QStringLiteral("7.hy3")), {});
    ASSERT_TRUE(w.extras);
    EXPECT_TRUE(w.extras->announcementPath.isEmpty()); // not asked for
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("7tp.csv"))));
    EXPECT_EQ(readingOf(readOrEmpty(readReadingDictionary(out.filePath(QStringLiteral("yomi.txt")))),
                        QStringLiteral("池ノ上行")),
              QStringLiteral("いけのうえゆき"));
}

TEST(GtfsRouteFiles, AnExistingDictionaryKeepsItsEntriesAndABadReadingIsReported)
{
    // The added row belongs to S9, which stops.txt does not have, and gives Latin letters as a
    // reading. It must not reach the dictionary, as the count of entries below shows.
    test::SmallFeed feed(feedFiles(kByRecord + "stops,stop_name,ja-Hrkt,Nitta,S9,,\n"));
    QTemporaryDir out;
    const QString yomi = out.filePath(QStringLiteral("yomi.txt"));
    // One entry is separated by a comma and the other by a tab, as the dictionary allows both. The
    // reading しんでん differs from the feed's にった, while いけのうえ agrees with it.
    const QByteArray before = "# 路線の読み\n新田,しんでん\n池ノ上\tいけのうえ"; // no line end at the end
    {
        QFile f(yomi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    const Written w = importInto(feed.folder(), out.filePath(QStringLiteral("1.hy3")), {});
    ASSERT_TRUE(w.extras) << w.extras.message().toStdString();
    QFile f(yomi);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // The old bytes must stay as they were, comment line included. The line end has to come before
    // the first new entry, or that entry would run on from いけのうえ.
    EXPECT_TRUE(after.startsWith(before + "\n"));
    const ReadingDictionaryFile dict = parseReadingDictionary(after);
    EXPECT_TRUE(dict.problems.isEmpty());
    EXPECT_EQ(readingOf(dict, QStringLiteral("新田")), QStringLiteral("しんでん"));
    EXPECT_EQ(dict.entries.size(), 4); // 新田 and 池ノ上 once each, 中央駅 and 髙田橋 added
    const QString report = w.report.join(QLatin1Char('\n'));
    // A reading already in the dictionary wins over the feed's, and the report names both so that
    // the user can choose.
    EXPECT_TRUE(report.contains(QStringLiteral("「新田」は「しんでん」のまま（フィードの読みは「にった」）")))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("「池ノ上」は"))); // the same reading: nothing to tell

    // A dictionary that is no UTF-8 text is left alone.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // In UTF-8 the byte 0x90 can only continue a character, never begin one, so this text fails at
    // its first byte.
    f.write("\x90\x56\x93\x63\t\x82\xb5\x82\xf1\n");
    f.close();
    const Written bad = importInto(feed.folder(), out.filePath(QStringLiteral("1.hy3")), {});
    // The import itself succeeds here; it is the writing of the extras that refuses.
    EXPECT_FALSE(bad.extras);
    EXPECT_TRUE(bad.extras.message().contains(QStringLiteral("UTF-8"))) << bad.extras.message().toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Appending UTF-8 lines to this file would mix two encodings, so not a byte of it may change.
    EXPECT_EQ(f.readAll(), QByteArray("\x90\x56\x93\x63\t\x82\xb5\x82\xf1\n"));
}

TEST(GtfsRouteFiles, TemplateLinesAndTheirErrors)
{
    AnnouncementTemplate tmpl;
    // Covers what a template may hold: a comment line, CRLF line ends, spaces round the equals
    // sign or none after it, doubled braces for literal ones, and an empty text. A name that is
    // not given, such as next here, keeps its built-in text.
    const Result<> parsed =
        tmpl.parse("# 市営バス\r\ngreeting.direct = {route}系統、{destination}行き。{{案内}}\r\n"
                   "request =\r\narrival = 終点、{stop}です。\r\n");
    ASSERT_TRUE(parsed) << parsed.message().toStdString();
    AnnouncementRoute route;
    route.route = QStringLiteral("12");
    route.stops = {
        {QStringLiteral("駅前"), {}}, {QStringLiteral("公園〜北口"), {}}, {QStringLiteral("車庫"), {}}};
    const QList<AnnouncementLine> lines = buildAnnouncements(route, tmpl, false, nullptr);
    // The arrival text adds a line of its own at the end. With it three stops give four lines, as
    // many as the feed's four stops give without it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].text, QStringLiteral("12系統、車庫行き。{案内}"));
    EXPECT_EQ(lines[1].text, QStringLiteral("次は、公園〜北口です。")); // request given empty: left out
    EXPECT_EQ(lines[3].text, QStringLiteral("終点、車庫です。"));
    EXPECT_EQ(lines[3].link, 0);

    // 〜 becomes its code page 932 look-alike; a character without a code fails the file.
    QStringList notes;
    // Code page 932 as used here has no code for U+301C, so U+FF5E is written instead and the
    // change is told in the notes. The lines themselves keep the original character.
    Result<QByteArray> bytes = encodeAnnouncements(lines, &notes);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(scanTapeCsv(*bytes).entries[1].Text, QStringLiteral("次は、公園～北口です。"));
    EXPECT_TRUE(notes.join(QString()).contains(QStringLiteral("U+301C")));
    // The character is outside code page 932 and has no look-alike to put in its place, so
    // encoding fails as a whole instead of leaving a gap in the text.
    route.stops[1].name = QStringLiteral("公園🚌前");
    bytes = encodeAnnouncements(buildAnnouncements(route, tmpl, false, nullptr), &notes);
    EXPECT_FALSE(bytes);
    EXPECT_TRUE(bytes.message().contains(QStringLiteral("2 行目「次は、公園🚌前です。」の「🚌」(U+1F68C)")))
        << bytes.message().toStdString();

    const struct {
        QByteArray text;
        QString error;
    } bad[] = {
        {"next = 次は{nxet}です。",
         QStringLiteral("1 行目: 知らない差し込み「{nxet}」があります。使えるのは {stop} "
                        "{next} {destination} {via} {route} です。")},
        {"\nnext_stop = 次は{next}", QStringLiteral("2 行目: 知らない名前「next_stop」です。")},
        {"次は{next}です。", QStringLiteral("1 行目: 「名前 = 文」の形ではありません。")},
        {"last = 終点{next", QStringLiteral("1 行目: 「{」が「}」で閉じられていません")},
        {"next =", QStringLiteral("1 行目: next は空にできません")},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text.toStdString());
        // A new template for each case, so the check of next at the end compares with the built-in
        // text and not with what an earlier case left.
        AnnouncementTemplate t;
        const Result<> failed = t.parse(b.text);
        EXPECT_FALSE(failed);
        // Only the beginning is compared, as a message may go on after it.
        EXPECT_TRUE(failed.message().startsWith(b.error)) << failed.message().toStdString();
        EXPECT_EQ(t.line(QStringLiteral("next")), QStringLiteral("次は、{next}です。")); // unchanged
    }
}

TEST(GtfsRouteFiles, Hy3convWritesTheAnnouncementsAndYomicheckReadsEveryStopByTheFeedsReadings)
{
    test::SmallFeed feed(feedFiles(kByRecord));
    QTemporaryDir out;
    const QString tmpl = out.filePath(QStringLiteral("tmpl.txt"));
    {
        // The block closes the file before the tool, which is another process, opens it.
        QFile f(tmpl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An empty request.en drops the request to press the button, so the English line ends
        // after the stop's name. Texts not named here keep their built-in form.
        f.write("greeting.direct = {destination}行きです。\nnext.en = Next, {next}.\nrequest.en =\n");
    }
    const QString hy3 = out.filePath(QStringLiteral("12.hy3"));
    const test::ToolRun run = test::runTool(
        QStringLiteral("hy3conv"),
        {QStringLiteral("from-gtfs"), feed.folder(), hy3, QStringLiteral("--route"), QStringLiteral("R"),
         QStringLiteral("--announcements"), QStringLiteral("--english"), QStringLiteral("--template"), tmpl});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Eight lines are four Japanese and four English; the three that go with a data step are the
    // Japanese lines for the second to fourth stops.
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("放送データ「12tp.csv」を作りました（8 行、データ送りとつながる行 3）。")))
        << run.out.toStdString();
    const QList<TapeEntry> tape = tapeAt(out.filePath(QStringLiteral("12tp.csv")));
    ASSERT_EQ(tape.size(), 8);
    EXPECT_EQ(tape[0].Text, QStringLiteral("池ノ上行きです。"));
    // Index 3 is the English line of the second stop, after the greeting in two languages and the
    // Japanese line.
    EXPECT_EQ(tape[3].Text, QStringLiteral("Next, Nitta."));

    // Wrong usage, and a template in error before anything is written.
    QTemporaryDir other;
    const QString otherHy3 = other.filePath(QStringLiteral("1.hy3"));
    // English lines exist only as part of the announcements, so --english without --announcements
    // is a usage error with exit code 2. A bad template is an error in the input and gives 1.
    EXPECT_EQ(test::runTool(QStringLiteral("hy3conv"),
                            {QStringLiteral("from-gtfs"), feed.folder(), otherHy3, QStringLiteral("--route"),
                             QStringLiteral("R"), QStringLiteral("--english")})
                  .exitCode,
              2);
    {
        QFile f(tmpl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("next = 次は{where}\n");
    }
    const test::ToolRun failed = test::runTool(
        QStringLiteral("hy3conv"),
        {QStringLiteral("from-gtfs"), feed.folder(), otherHy3, QStringLiteral("--route"), QStringLiteral("R"),
         QStringLiteral("--announcements"), QStringLiteral("--template"), tmpl});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("知らない差し込み「{where}」")))
        << failed.err.toStdString();
    // Neither failed run may leave a file, not even the route file: the template has to be checked
    // before the route is written.
    EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());

    // yomicheck reads the announcements with the yomi.txt written beside them.
    if (!QFile::exists(QStringLiteral("/var/lib/mecab/dic/ipadic-utf8/sys.dic")))
        GTEST_SKIP() << "MeCab's UTF-8 dictionary is missing";
    // The check needs out's yomi.txt from the first run, as the tool finds the dictionary beside
    // the announcement file.
    const test::ToolRun check = test::runTool(
        QStringLiteral("yomicheck"), {QStringLiteral("--no-user"), out.filePath(QStringLiteral("12tp.csv"))});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // The readings are printed in katakana although yomi.txt has them in hiragana. 中央駅 is not
    // looked for, because the first stop is not named in any line.
    for (const char* reading : {"ニッタ", "タカタバシ", "イケノウエ"})
        EXPECT_TRUE(check.out.contains(QString::fromUtf8(reading))) << reading << "\n"
                                                                    << check.out.toStdString();
}
