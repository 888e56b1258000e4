// A route made whole from a GTFS-JP feed, from a folder and from a zip, in
// both forms of translations.txt: the fare data, the readings the
// announcements are read with (through yomicheck's reading path), the
// announcements the board speaks in order with the linked lines stepping the
// fares, and the trip's times past midnight.

#include "announcements/Announcements.h"
#include "announcements/TapeCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"
#include "readings/ReadingDictionary.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechDictionaries.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/gtfs_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace yorne::test {
namespace {

// Takes one feed through the whole chain, from import to spoken announcements, four times: in two
// forms of translations, each as a folder and as a zip, with the same outcome expected. The
// imported rows become 12.hy3, and the readings, the announcements and the times are written and
// found again by that file's path or folder. The board is then pointed at the folder, the route is
// entered and its announcements are stepped through. The order matters, as each step reads what an
// earlier one wrote.
class GtfsRoundTripTest : public BoardTest {
protected:
    QStringList spoken() const
    {
        QStringList out;
        // The log may hold other calls too. The prefix is six characters long, so "speak:ABC"
        // gives "ABC".
        for (const QString& c : speech.log.calls)
            if (c.startsWith(QStringLiteral("speak:"))) out << c.mid(6);
        return out;
    }
};

TEST_F(GtfsRoundTripTest, AFeedGivesTheFaresReadingsAnnouncementsAndTimesOfARunningRoute)
{
    const std::vector<FareRow> expectedRows = fareRows({{QStringLiteral("中央駅"), 1, {180}},
                                                        {QStringLiteral("新田"), 2, {180, 180}},
                                                        {QStringLiteral("髙田橋"), 3, {240, 240, 180}},
                                                        {QStringLiteral("池ノ上"), 4, {240, 240, 180, 180}}});
    // In the order of the rows, as one index serves both below. A name such as 新田 has more than
    // one possible reading, so the feed's own has to win over a general dictionary.
    const QStringList readings{QStringLiteral("チュウオウエキ"), QStringLiteral("ニッタ"),
                               QStringLiteral("タカタバシ"), QStringLiteral("イケノウエ")};
    QString mecabProblem;
    // Null when no dictionary can be opened. Only the check of the readings is then left out, and
    // the reason is kept for the end.
    std::unique_ptr<MeCabReader> reader =
        MeCabReader::open(MeCabReader::defaultDictionaryDirs(), &mecabProblem);

    for (const bool older : {false, true})
        for (const bool zipped : {false, true}) {
            SCOPED_TRACE(std::string(older ? "trans_id form" : "GTFS form") +
                         (zipped ? ", zip" : ", folder"));
            const std::vector<std::pair<QString, QByteArray>> files = lateTripFeedFiles(older);
            // Lives until the end of the round, as the import, the extras and the times each read
            // the feed again from its folder.
            SmallFeed folderFeed(files);
            QString feed = folderFeed.folder();
            if (zipped) {
                std::vector<std::pair<QByteArray, QByteArray>> entries;
                for (const auto& [name, bytes] : files)
                    entries.push_back({name.toUtf8(), bytes});
                feed = path(QStringLiteral("feed-%1.zip").arg(older));
                writeText(feed, makeZip(entries));
            }
            // One folder for each round, route-0-0 to route-1-1, so files left by an earlier round
            // cannot satisfy a later one.
            const QString folder = path(QStringLiteral("route-%1-%2").arg(older).arg(zipped));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString hy3 = QDir(folder).filePath(QStringLiteral("12.hy3"));

            // The fare data, as the import has always given it.
            GtfsImportOptions options;
            options.routeId = QStringLiteral("R");
            const Result<GtfsImportResult> import = importGtfsRoute(feed, options);
            ASSERT_TRUE(import) << import.message().toStdString();
            const GtfsImportResult& imported = *import;
            EXPECT_EQ(imported.rows, expectedRows);
            // Written before the extras and the times, which take this path to know where they
            // belong.
            writeText(hy3, serializeFareFile(imported.rows).value());

            RouteExtrasOptions extrasOptions;
            extrasOptions.announcements = true;
            const Result<RouteExtras> extras =
                writeGtfsRouteExtras(feed, imported, hy3, extrasOptions, nullptr);
            ASSERT_TRUE(extras) << extras.message().toStdString();

            // The times, past midnight, read back as written.
            const Result<RouteTimes> taken = routeTimesFromGtfs(feed, options, imported.rows);
            ASSERT_TRUE(taken) << taken.message().toStdString();
            const RouteTimes& times = *taken;
            const Result<> written = writeRouteTimes(routeTimesPath(hy3), times);
            ASSERT_TRUE(written) << written.message().toStdString();
            const Result<std::optional<RouteTimes>> read = readRouteTimes(routeTimesPath(hy3));
            // Two layers: the Result tells whether reading succeeded, the optional inside whether
            // it gave any times. Both are checked before the double dereference.
            ASSERT_TRUE(read && read->has_value());
            const RouteTimes& readBack = **read;
            EXPECT_EQ(readBack, times);
            // Seconds from the start of the service day: arrival at 23:58:00 is 86280 and
            // departure half a minute later 86310.
            EXPECT_EQ(readBack.stops[1],
                      (StopTimes{QStringLiteral("新田"), 23 * 3600 + 58 * 60, 23 * 3600 + 58 * 60 + 30}));
            // 24:12 is 87120, past the 86400 of a full day. It must not wrap round to 720, or the
            // last stop would come before the others.
            EXPECT_EQ(readBack.stops[3].arrival, 24 * 3600 + 12 * 60);

            // Every stop name read by the feed's reading, as yomicheck reads it.
            if (reader) {
                SpeechDictionaries dictionaries{QString()};
                // The dictionary the extras wrote into the route's folder. It is named before
                // refresh(), and the table is asked for after that.
                dictionaries.setRouteFile(routeReadingDictionaryPath(folder));
                dictionaries.refresh();
                for (size_t r = 0; r < expectedRows.size(); ++r) {
                    QStringList unread;
                    EXPECT_EQ(reader->readingOf(expectedRows[r].StopName, dictionaries.table(), &unread),
                              readings[qsizetype(r)]);
                    EXPECT_TRUE(unread.isEmpty()) << unread.join(QLatin1Char(' ')).toStdString();
                }
                // One reader serves all the rounds, so it is cleared before the next one brings
                // its own dictionary.
                reader->clear();
            }

            // The board speaks the lines in order; each linked one steps the fares on.
            const Result<QByteArray> tapeBytes =
                readTapeFile(QDir(folder).filePath(QStringLiteral("12tp.csv")));
            ASSERT_TRUE(tapeBytes);
            const QList<TapeEntry> tape = scanTapeCsv(*tapeBytes).entries;
            ASSERT_EQ(tape.size(), 4); // the greeting, then a line for each stop after the first
            EXPECT_EQ(tape[0].Text, QStringLiteral("このバスは新田経由、池ノ上行きです。"));
            controls(opt()).Text2(0)->setText(folder);
            controls(opt()).Text2(1)->setText(folder);
            // Entered with the buttons as a user does it; keys 1 and 2 give the 12 of 12.hy3.
            for (int key : {10, 1, 2, 11, 1})
                ui().CommandButton1(key)->click();
            ui().Command1(1)->click();
            ASSERT_EQ(route().RowCount(), 4);
            // The rounds share one board, and the one before left it on row 4. Setting the route
            // has to bring it back to the first row.
            ASSERT_EQ(route().ShownRow(), 1);
            // Drops what earlier rounds and the setting of the route have logged, so the count
            // after the loop is of this tape alone.
            speech.log.calls.clear();
            int row = 1, linked = 0;
            for (const TapeEntry& entry : tape) {
                ui().cmdTapeNext()->click();
                ASSERT_FALSE(spoken().isEmpty());
                EXPECT_EQ(spoken().last(), entry.Text);
                // Only a linked line moves the fares. With the greeting unlinked and the three
                // others linked, the row shown after each click is 1, 2, 3 and 4.
                if (entry.Link != 0) ++row, ++linked;
                EXPECT_EQ(route().ShownRow(), row) << entry.Text.toStdString();
            }
            EXPECT_EQ(linked, 3); // to each stop after the first
            // One utterance for each line: nothing spoken twice and nothing added in between.
            EXPECT_EQ(spoken().size(), tape.size());
            EXPECT_EQ(route().ShownRow(), 4);
        }
    // Left to the very end, so all the other checks have run by then. A failure among them still
    // counts as a failure and is not hidden by the skip.
    if (!reader) GTEST_SKIP() << "MeCab: " << mecabProblem.toStdString();
}

} // namespace
} // namespace yorne::test
