// "GTFS-JPから読み込む...": the dialog over the test feed, and the imported
// route landing in the editor as one undo step.

#include "editor/GtfsImportDialog.h"
#include "editor/RouteEditorWindow.h"
#include "tests/support/Fakes.h"
#include "tests/unit/gtfs_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using test::FakePrompter;
using test::gtfsFeedFolder;
using test::gtfsFeedZip;

TEST(EditorGtfs, TheDialogListsTheRoutesAndImportsTheChosenOne)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    ASSERT_GE(dialog.routes().size(), 2);
    // The tree is looked up by type, without a name, so this relies on the route list being found
    // before the preview, which is a tree as well.
    const auto* list = dialog.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    const QTreeWidgetItem* first = list->topLevelItem(0);
    EXPECT_EQ((QStringList{first->text(0), first->text(1), first->text(2), first->text(3)}),
              (QStringList{"R1", "1", "駅前〜車庫", "0"}));
    // Column 5 holds the number of stops, which is also the number of rows the import gives below.
    EXPECT_EQ(first->text(5), QStringLiteral("7"));

    dialog.chooseRoute(0);
    ASSERT_TRUE(dialog.runImport());
    ASSERT_EQ(dialog.rows().size(), 7u);
    EXPECT_EQ(dialog.rows()[6].StopName, QStringLiteral("車庫"));
    // rows() counts from 0 and Cols from 1: this is the fare at the sixth stop for a holder of
    // ticket 4.
    EXPECT_EQ(dialog.rows()[5].Cols(4), 150);
    EXPECT_TRUE(dialog.reportText().startsWith(
        QStringLiteral("読み込みました。「表に取り込む」で編集中の表と置き換えます（元に戻せます）。\n")))
        << dialog.reportText().toStdString();
    EXPECT_GT(dialog.reportText().count(QLatin1Char('\n')), 1); // the import's own report follows
    EXPECT_TRUE(dialog.takeButton()->isEnabled());

    // Another choice makes the import stale until it is run again.
    dialog.chooseRoute(1);
    // The rows are cleared together with the button, so the table of route 0 cannot be taken while
    // route 1 is selected.
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    EXPECT_TRUE(dialog.rows().empty());
}

TEST(EditorGtfs, TheRowOfTripsWithoutDirectionImportsThemOnARouteThatAlsoHasDirections)
{
    // Trip T0 runs 本町 → 終点 with direction 0, trip TX back without one.
    const test::SmallFeed feed({
        {QStringLiteral("routes.txt"), "route_id\nR\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id,direction_id\nR,T0,0\nR,TX,\n"},
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nA,本町,\nB,中町\nD,終点\n"},
        {QStringLiteral("stop_times.txt"),
         "trip_id,stop_id,stop_sequence\nT0,A,1\nT0,B,2\nT0,D,3\nTX,D,1\nTX,A,2\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\n"},
    });
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(feed.folder()));
    // A negative directionId marks the trips without a direction. The row is searched for by that
    // value, so the test does not depend on the order of the list.
    int without = -1;
    for (int i = 0; i < dialog.routes().size(); ++i)
        if (dialog.routes()[i].directionId < 0) without = i;
    ASSERT_GE(without, 0);
    dialog.chooseRoute(without);
    ASSERT_TRUE(dialog.runImport()) << dialog.reportText().toStdString();
    // Two rows in the order 終点, 本町 can come from TX alone; T0 would give three rows starting at
    // 本町.
    ASSERT_EQ(dialog.rows().size(), 2u);
    EXPECT_EQ(dialog.rows()[0].StopName, QStringLiteral("終点"));
    EXPECT_EQ(dialog.rows()[1].StopName, QStringLiteral("本町"));
}

TEST(EditorGtfs, FailuresAreReportedAndGiveNothingToTake)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    QTemporaryDir dir;
    // The first failure is in listing: there is no such file, so no route can be chosen either.
    EXPECT_FALSE(dialog.loadFeed(dir.filePath(QStringLiteral("none.zip"))));
    EXPECT_TRUE(dialog.reportText().startsWith(QStringLiteral("フィードを読めません。\n")));
    EXPECT_FALSE(dialog.takeButton()->isEnabled());

    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    dialog.chooseRoute(0);
    // The second failure is in the import: the feed lists well but has no trip T999. It has an
    // opening line of its own in the report, so the two kinds can be told apart.
    dialog.setTripId(QStringLiteral("T999"));
    EXPECT_FALSE(dialog.runImport());
    EXPECT_TRUE(dialog.reportText().startsWith(QStringLiteral("読み込めませんでした。\n")));
    EXPECT_TRUE(dialog.rows().empty());
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
}

// Route R: 本町 and 中町 in zone Z1, 西口 and 終点 in Z2. Trips T1 and T2 run
// the whole line, T3 skips 中町 and 西口, T4 has no direction_id and runs
// back. Cash (payment_method 0) and IC (1) fares both apply everywhere:
// 200/195 between the zones, 150/147 within one.
test::SmallFeed twoPatternFeed()
{
    // T3 stands between T1 and T2 in trips.txt, so trips with the same stops have to be grouped
    // even when they are not neighbours. pickup_type 1 at the last stop means nobody boards there,
    // and that row then has no ticket number. The IN_IC rules leave route_id empty, which in GTFS
    // does not restrict the fare to a route.
    return test::SmallFeed({
        {QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nR,5,本線\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id,direction_id,trip_headsign\n"
                                      "R,T1,0,終点\nR,T3,0,快速終点\nR,T2,0,終点\nR,T4,,本町\n"},
        {QStringLiteral("stops.txt"),
         "stop_id,stop_name,zone_id\nA,本町,Z1\nB,中町,Z1\nC,西口,Z2\nD,終点,Z2\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence,pickup_type\n"
                                           "T1,A,1,0\nT1,B,2,0\nT1,C,3,0\nT1,D,4,1\n"
                                           "T2,A,1,0\nT2,B,2,0\nT2,C,3,0\nT2,D,4,1\n"
                                           "T3,A,1,0\nT3,D,2,1\n"
                                           "T4,D,1,0\nT4,A,2,1\n"},
        {QStringLiteral("fare_attributes.txt"),
         "fare_id,price,currency_type,payment_method\n"
         "CASH,200,JPY,0\nIC,195,JPY,1\nIN,150,JPY,0\nIN_IC,147,JPY,1\n"},
        {QStringLiteral("fare_rules.txt"), "fare_id,route_id,origin_id,destination_id\n"
                                           "CASH,R,Z1,Z2\nIC,R,Z1,Z2\nCASH,R,Z2,Z1\nIC,R,Z2,Z1\n"
                                           "IN,R,Z1,Z1\nIN,R,Z2,Z2\nIN_IC,,Z1,Z1\nIN_IC,,Z2,Z2\n"},
    });
}

// Gives the texts in the order the columns are asked for, so an expectation can skip columns it
// does not care about.
QStringList columns(const QTreeWidgetItem* item, std::initializer_list<int> cols)
{
    QStringList texts;
    for (int c : cols)
        texts << item->text(c);
    return texts;
}

// The preview as "name ticket" lines.
QStringList previewLines(const GtfsImportDialog& dialog)
{
    QStringList lines;
    for (int i = 0; i < dialog.preview()->topLevelItemCount(); ++i)
        lines << columns(dialog.preview()->topLevelItem(i), {0, 1}).join(QLatin1Char(' '));
    return lines;
}

// As a direction, -1 asks for the row of trips without one; as a result, -1 means that no row
// matches. The first match wins.
int routeRow(const GtfsImportDialog& dialog, int direction)
{
    for (int i = 0; i < dialog.routes().size(); ++i)
        if (dialog.routes()[i].directionId == direction) return i;
    return -1;
}

TEST(EditorGtfs, EachStopPatternHasARowThatImportsItsTripWithAPreviewOfTheStops)
{
    const test::SmallFeed feed = twoPatternFeed();
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(feed.folder()));
    // The index in routes() is also the position of the top-level row in the tree, and the test
    // uses it for both.
    const int outward = routeRow(dialog, 0);
    ASSERT_GE(outward, 0);
    const QTreeWidgetItem* route = dialog.findChild<QTreeWidget*>()->topLevelItem(outward);
    // Route row: direction, trips, stops, span, the representative trip; then one row a pattern.
    EXPECT_EQ(columns(route, {0, 3, 4, 5, 6, 7}),
              (QStringList{"R", "0", "3", "4", "本町 → 終点（行き先「終点」）", "T1"}));
    // T1 and T2 share one list of stops and T3 has its own, so three trips make two patterns. The
    // counts of the child rows, 2 and 1, add up to the 3 of the route row.
    ASSERT_EQ(route->childCount(), 2);
    EXPECT_EQ(columns(route->child(0), {0, 4, 5, 6, 7}),
              (QStringList{"並び 1", "2", "4", "本町 → 終点（行き先「終点」）", "T1"}));
    EXPECT_EQ(columns(route->child(1), {0, 4, 5, 6, 7}),
              (QStringList{"並び 2", "1", "2", "本町 → 終点（行き先「快速終点」）", "T3"}));
    EXPECT_TRUE(route->isExpanded());
    EXPECT_TRUE(dialog.preview()->topLevelItemCount() == 0);

    struct Case {
        int pattern; // -1: the route's own row
        QStringList preview;
    };
    // The short pattern comes first, so the route's own row has to return from T3 to T1 and not
    // keep the pattern chosen before. Tickets are numbered by the stops where people board: 1, 2,
    // 3 on the whole line, but 1 alone on T3, and the last stop shows a dash.
    const Case cases[] = {
        {1, {"本町 1", "終点 ―"}},
        {-1, {"本町 1", "中町 2", "西口 3", "終点 ―"}},
        {0, {"本町 1", "中町 2", "西口 3", "終点 ―"}},
    };
    for (const Case& c : cases) {
        if (c.pattern < 0)
            dialog.chooseRoute(outward);
        else
            dialog.choosePattern(outward, c.pattern);
        ASSERT_TRUE(dialog.runImport()) << c.pattern << dialog.reportText().toStdString();
        EXPECT_EQ(previewLines(dialog), c.preview) << c.pattern;
        // T1 represents both the route row and the first pattern, although T2 has the same stops.
        EXPECT_EQ(dialog.imported().tripId, c.pattern == 1 ? QStringLiteral("T3") : QStringLiteral("T1"));
        EXPECT_EQ(static_cast<qsizetype>(dialog.rows().size()), c.preview.size());
    }

    // Another choice empties the preview with the rows: nothing stale is shown.
    dialog.choosePattern(outward, 1);
    EXPECT_EQ(dialog.preview()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    // A double click on a row reads it.
    dialog.show();
    QTreeWidget* list = dialog.findChild<QTreeWidget*>();
    QTreeWidgetItem* second = list->topLevelItem(outward)->child(1);
    // The dialog is shown first so that the rows are laid out. visualItemRect answers in the
    // coordinates of the viewport, which is why the mouse events go there and not to the tree.
    const QPoint at = list->visualItemRect(second).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // runImport is not called here: the double click alone has to fill the preview and enable the
    // button.
    EXPECT_EQ(previewLines(dialog), (QStringList{"本町 1", "終点 ―"}));
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    // The back direction has one pattern: its row stays folded.
    const QTreeWidgetItem* back = dialog.findChild<QTreeWidget*>()->topLevelItem(routeRow(dialog, -1));
    EXPECT_EQ(back->childCount(), 1);
    EXPECT_FALSE(back->isExpanded());
}

TEST(EditorGtfs, TheFareChoiceDecidesWhichOfSeveralFaresTheTableHolds)
{
    const test::SmallFeed feed = twoPatternFeed();
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(feed.folder()));
    dialog.chooseRoute(routeRow(dialog, 0));
    QComboBox* fares = dialog.fareBox();
    QStringList texts;
    for (int i = 0; i < fares->count(); ++i)
        texts << fares->itemText(i);
    // The cheapest fare comes first, then one entry for each way of paying, then the single fares
    // in the order of the feed. The indexes matter below: 3 is CASH and 5 is IN.
    EXPECT_EQ(texts, (QStringList{"いちばん安い運賃", "車内で支払う運賃（payment_method 0）",
                                  "乗車前に支払う運賃（payment_method 1）", "CASH 200 円（車内で支払う）",
                                  "IC 195 円（乗車前に支払う）", "IN 150 円（車内で支払う）",
                                  "IN_IC 147 円（乗車前に支払う）"}));
    EXPECT_TRUE(fares->isEnabled());

    // Row 4 (終点): from ticket 1 (本町, zone Z1) across the zones; row 2 (中町): within Z1.
    struct Case {
        int choice;
        int across, within;
    };
    // Choice 3 is CASH, which has no rule within a zone: 200 across, but the cheapest fare, 147,
    // within. Choice 5 is IN, which has none between zones: 195 across and 150 within. Where the
    // chosen fare does not apply, the cheapest one that does fills the cell.
    const Case cases[] = {{0, 195, 147}, {1, 200, 150}, {2, 195, 147}, {3, 200, 147}, {5, 195, 150}};
    for (const Case& c : cases) {
        fares->setCurrentIndex(c.choice);
        ASSERT_TRUE(dialog.runImport()) << c.choice << dialog.reportText().toStdString();
        ASSERT_EQ(dialog.rows().size(), 4u);
        EXPECT_EQ(dialog.rows()[3].Cols(1), c.across) << fares->itemText(c.choice).toStdString();
        EXPECT_EQ(dialog.rows()[1].Cols(1), c.within) << fares->itemText(c.choice).toStdString();
    }

    // The preference carries over to another direction offering it; one fare leaves no choice.
    fares->setCurrentIndex(1);
    dialog.chooseRoute(routeRow(dialog, -1));
    // T4 runs from Z2 to Z1, where both CASH and IC have rules, so paying on board is offered
    // there as well and stays selected.
    EXPECT_EQ(fares->currentIndex(), 1);
    // Fares all paid on board: no choice of the way of paying, only of the fare.
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    dialog.chooseRoute(0);
    // With another feed loaded the choice is back at the cheapest fare; index 1 now stands for a
    // single fare and no longer for a way of paying.
    EXPECT_EQ(fares->currentIndex(), 0);
    EXPECT_EQ(fares->itemText(1), QStringLiteral("F150 150 円（車内で支払う）"));
    EXPECT_FALSE(fares->itemText(2).contains(QStringLiteral("payment_method")));
    // This feed has one fare and no fare_rules.txt, so the fare holds for the whole line and only
    // the entry for the cheapest one is left in the box.
    const test::SmallFeed single({
        {QStringLiteral("routes.txt"), "route_id\nR\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nA,本町\nB,終点\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT,A,1\nT,B,2\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,100\n"},
    });
    ASSERT_TRUE(dialog.loadFeed(single.folder()));
    EXPECT_EQ(fares->count(), 1);
    EXPECT_FALSE(fares->isEnabled());
    ASSERT_TRUE(dialog.runImport());
    EXPECT_EQ(dialog.rows()[1].Cols(1), 100);
}

TEST(EditorGtfs, ATypedOrPastedPathListsTheFeedOnEnter)
{
    struct Case {
        QString typed, path;
    };
    const Case cases[] = {
        {"/data/feed.zip", "/data/feed.zip"},
        {"  /data/my feed.zip \n", "/data/my feed.zip"},
        {"\"/data/my feed.zip\"", "/data/my feed.zip"},
        {"'/data/feed'", "/data/feed"},
        {"file:///data/%E3%83%90%E3%82%B9/feed.zip", "/data/バス/feed.zip"},
        {"   ", ""},
    };
    // Blanks and one pair of quotes around the path go, blanks inside it stay, and a file URL is
    // decoded from its percent form. Blanks alone give an empty path.
    for (const Case& c : cases)
        EXPECT_EQ(GtfsImportDialog::typedFeedPath(c.typed), c.path) << c.typed.toStdString();

    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    // Typed with blanks and quotes, as a pasted path may be. The field must afterwards show the
    // cleaned path, the same as feedPath().
    dialog.feedEdit()->setText(QStringLiteral(" \"%1\" ").arg(test::gtfsFeedZip()));
    QTest::keyClick(dialog.feedEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.feedPath(), test::gtfsFeedZip());
    EXPECT_EQ(dialog.feedEdit()->text(), test::gtfsFeedZip());
    EXPECT_GE(dialog.routes().size(), 2);

    // A path that names no feed says so and keeps the typed text to correct.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.zip"));
    dialog.feedEdit()->setText(missing);
    QTest::keyClick(dialog.feedEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.reportText().startsWith(QStringLiteral("フィードを読めません。\n")));
    // A listing that fails empties the routes, whereas one that is cancelled keeps them.
    EXPECT_TRUE(dialog.routes().isEmpty());
    EXPECT_EQ(dialog.feedEdit()->text(), missing);

    // An empty field gets a request for a path instead of the message for a feed that cannot be
    // read.
    dialog.feedEdit()->clear();
    QTest::keyClick(dialog.feedEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("フィードのパスを入力してください。"));

    // Enter lists and nothing more: a listing cancelled meanwhile leaves the
    // rows of the import before to take, and the dialog open.
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    dialog.chooseRoute(0);
    ASSERT_TRUE(dialog.runImport());
    dialog.show();
    int finished = 0;
    // Enter in a dialog normally presses its default button, which could close it. The counter
    // stays at 0 only if the key does no more than list.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&] { ++finished; });
    // The stop button is pressed from within the signal, so the listing is cancelled as soon as it
    // is announced, whatever the speed of the machine.
    QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog, [&] { dialog.stopButton()->click(); });
    dialog.feedEdit()->setText(test::gtfsFeedZip());
    QTest::keyClick(dialog.feedEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("フィードの読み込みを中止しました。"));
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(EditorGtfs, TheImportedRouteReplacesTheTableAsOneUndoStep)
{
    FakePrompter prompter;
    RouteEditorWindow window(prompter, nullptr);
    const std::vector<FareRow> before = window.model().rows();
    std::vector<FareRow> imported;
    // Stands in for the dialog a user would work with: it goes through the same steps in code and
    // hands the rows to the window. An empty optional means cancelled.
    window.gtfsPicker = [&](QWidget* owner, const QString&) -> std::optional<std::vector<FareRow>> {
        GtfsImportDialog dialog(prompter, owner);
        if (!dialog.loadFeed(gtfsFeedFolder())) return std::nullopt;
        dialog.chooseRoute(0);
        if (!dialog.runImport()) return std::nullopt;
        // Copied out because the dialog ends with this function, while the rows are still needed
        // for comparison with the table.
        imported = dialog.rows();
        return dialog.rows();
    };
    window.action(QStringLiteral("importGtfs"))->trigger();
    ASSERT_EQ(imported.size(), 7u);
    EXPECT_EQ(window.model().rows(), imported);
    EXPECT_EQ(window.model().fareColumnCount(), 5);
    EXPECT_TRUE(window.isModified());
    // All seven rows are one entry on the stack, so a single undo has to bring back the whole
    // table from before.
    EXPECT_EQ(window.model().undoStack().count(), 1);
    window.model().undoStack().undo();
    EXPECT_EQ(window.model().rows(), before);

    // Cancelling the dialog changes nothing.
    window.gtfsPicker = [](QWidget*, const QString&) { return std::nullopt; };
    window.action(QStringLiteral("importGtfs"))->trigger();
    EXPECT_EQ(window.model().rows(), before);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A feed that takes a while to list: 2,000 trips of 300 stops.
std::vector<std::pair<QString, QByteArray>> largeFeed()
{
    // Supplies the routes and 300 stops; the trips and their times are replaced below.
    auto files = test::lineFeed(300, [](int) { return true; });
    QByteArray trips = "route_id,trip_id\n", times = "trip_id,stop_id,stop_sequence\n";
    for (int t = 0; t < 2000; ++t) {
        const QByteArray trip = "T" + QByteArray::number(t);
        trips += "R," + trip + "\n";
        // 300 lines for each of 2000 trips make 600000 lines of stop times, enough to keep a
        // listing busy while the tests interfere. The trips share one list of stops, so they end
        // up in one route row.
        for (int i = 1; i <= 300; ++i)
            times += trip + ",S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    }
    // The files are addressed by position: index 1 must be trips.txt and index 3 stop_times.txt in
    // what lineFeed returns. A change of order there would put the content under the wrong names.
    files[1].second = trips;
    files[3].second = times;
    return files;
}

TEST(EditorGtfs, AnImportAskedForWithAFeedOpensTheDialogListingIt)
{
    FakePrompter prompter;
    RouteEditorWindow window(prompter, nullptr);
    QString listed;
    qsizetype routes = 0;
    // Looks at the dialog once its listing has ended, then closes it.
    QTimer look;
    // Bounds the waiting: feedPath() stays empty when a listing fails, and without a limit the
    // dialog would then never be closed.
    int looks = 0;
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        auto* dialog = qobject_cast<GtfsImportDialog*>(QApplication::activeModalWidget());
        // Returning leaves the timer running for another look. It goes on once the dialog is idle
        // and has a feed, or after 100000 looks.
        if (dialog && (dialog->isBusy() || dialog->feedPath().isEmpty()) && ++looks < 100000) return;
        if (dialog) {
            // Path and count are copied before reject(), since the dialog cannot be examined once
            // importFromGtfs has returned.
            listed = dialog->feedPath();
            routes = dialog->routes().size();
            dialog->reject();
        }
        look.stop();
    });
    // Started before the call below, which does not return until the dialog is closed. The timer
    // fires from the event loop that runs the dialog.
    look.start(0);
    window.importFromGtfs(gtfsFeedZip());
    EXPECT_EQ(listed, gtfsFeedZip());
    EXPECT_GT(routes, 0);
    EXPECT_FALSE(window.isModified()) << "cancelled";
}

TEST(EditorGtfs, AListingIsCancelledWhileTheDialogRunsOnAndChangesNothing)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    // What the small feed gave is kept for comparison, as a cancelled listing must leave it in
    // place.
    const qsizetype routes = dialog.routes().size();
    const QString report = dialog.reportText();
    const test::SmallFeed large(largeFeed());

    // The click comes through the dialog's own events while the worker reads.
    bool busyMeanwhile = false;
    QElapsedTimer sinceCancel;
    const auto connection = QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog, [&] {
        // The click is queued and not made within the signal. It can run only if the dialog goes
        // on handling events while the worker reads, which is what this test is about.
        QTimer::singleShot(0, &dialog, [&] {
            // isHidden() is used because the dialog is not shown: its children are not visible in
            // that state, even when they have not been hidden.
            busyMeanwhile = dialog.isBusy() && !dialog.stopButton()->isHidden() &&
                            !dialog.findChild<QTreeWidget*>()->isEnabled() &&
                            !dialog.feedEdit()->isEnabled() && !dialog.fareBox()->isEnabled();
            sinceCancel.start();
            dialog.stopButton()->click();
        });
    });
    // loadFeed returns once the work has ended but handles events meanwhile, so the queued click
    // arrives before this line is done.
    EXPECT_FALSE(dialog.loadFeed(large.folder()));
    // The time is printed and not checked, as it depends on the machine.
    std::printf("the listing stopped %lld ms after キャンセル\n",
                static_cast<long long>(sinceCancel.elapsed()));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(dialog.isBusy());
    // The dialog still belongs to the small feed, with its path and routes; only the report has
    // changed.
    EXPECT_EQ(dialog.feedPath(), gtfsFeedFolder());
    EXPECT_EQ(dialog.routes().size(), routes);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("フィードの読み込みを中止しました。"));
    EXPECT_NE(dialog.reportText(), report);
    EXPECT_TRUE(dialog.findChild<QTreeWidget*>()->isEnabled());

    // Not cancelled, the same feed lists.
    QObject::disconnect(connection);
    // The cancelling connection has to be gone by now, or it would stop this listing as well.
    QElapsedTimer whole;
    whole.start();
    ASSERT_TRUE(dialog.loadFeed(large.folder()));
    std::printf("the whole listing takes %lld ms\n", static_cast<long long>(whole.elapsed()));
    ASSERT_EQ(dialog.routes().size(), 1);
    // The 2000 trips share one route and one direction value, hence a single row that counts them
    // all.
    EXPECT_EQ(dialog.routes()[0].tripCount, 2000);
}

TEST(EditorGtfs, ACancelledImportKeepsTheRowsAndClosingWhileBusyCancelsFirst)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    dialog.chooseRoute(0);
    ASSERT_TRUE(dialog.runImport());
    const std::vector<FareRow> rows = dialog.rows();

    // Here the click comes within the signal itself. What matters is what the cancelled import
    // leaves behind, not how the click arrives.
    const auto connection = QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog,
                                             [&] { dialog.stopButton()->click(); });
    EXPECT_FALSE(dialog.runImport());
    // A cancelled import differs from a failed one, which clears the rows: the earlier result
    // stays and can still be taken.
    EXPECT_EQ(dialog.rows(), rows);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("読み込みを中止しました。"));
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    // Removed so that in the next part reject() alone does the cancelling.
    QObject::disconnect(connection);

    // Closing the dialog meanwhile stops the work, then closes it.
    dialog.show();
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&] { ++finished; });
    QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog, [&] {
        dialog.reject();
        // reject() asks the worker to stop but must not finish the dialog yet. The signal is
        // counted at this moment and again after loadFeed has returned.
        EXPECT_EQ(finished, 0); // not while the worker still runs
    });
    const test::SmallFeed large(largeFeed());
    // False because the work was cancelled. The closing put off during it has happened by the time
    // the call returns, exactly once.
    EXPECT_FALSE(dialog.loadFeed(large.folder()));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Closing counts as cancelling for the feed too: the small one stays loaded.
    EXPECT_EQ(dialog.feedPath(), gtfsFeedFolder());
}

} // namespace
} // namespace yorne::editor
