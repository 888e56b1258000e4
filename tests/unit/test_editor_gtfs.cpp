// "GTFS-JPから読み込む...": the dialog over the test feed, and the imported
// route landing in the editor as one undo step.

#include "editor/GtfsImportDialog.h"
#include "editor/RouteEditorWindow.h"
#include "tests/support/Fakes.h"
#include "tests/unit/gtfs_fixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using test::FakePrompter;
using test::gtfsFeedFolder;

TEST(EditorGtfs, TheDialogListsTheRoutesAndImportsTheChosenOne)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    ASSERT_GE(dialog.routes().size(), 2);
    const auto* list = dialog.findChild<QTreeWidget*>();
    ASSERT_NE(list, nullptr);
    const QTreeWidgetItem* first = list->topLevelItem(0);
    EXPECT_EQ((QStringList{first->text(0), first->text(1), first->text(2), first->text(3)}),
              (QStringList{"R1", "1", "駅前〜車庫", "0"}));
    EXPECT_EQ(first->text(5), QStringLiteral("7"));

    dialog.chooseRoute(0);
    ASSERT_TRUE(dialog.runImport());
    ASSERT_EQ(dialog.rows().size(), 7u);
    EXPECT_EQ(dialog.rows()[6].StopName, QStringLiteral("車庫"));
    EXPECT_EQ(dialog.rows()[5].Cols(4), 150);
    EXPECT_TRUE(dialog.reportText().startsWith(
        QStringLiteral("読み込みました。「表に取り込む」で編集中の表と置き換えます（元に戻せます）。\n")))
        << dialog.reportText().toStdString();
    EXPECT_GT(dialog.reportText().count(QLatin1Char('\n')), 1); // the import's own report follows
    EXPECT_TRUE(dialog.takeButton()->isEnabled());

    // Another choice makes the import stale until it is run again.
    dialog.chooseRoute(1);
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
    int without = -1;
    for (int i = 0; i < dialog.routes().size(); ++i)
        if (dialog.routes()[i].directionId < 0) without = i;
    ASSERT_GE(without, 0);
    dialog.chooseRoute(without);
    ASSERT_TRUE(dialog.runImport()) << dialog.reportText().toStdString();
    ASSERT_EQ(dialog.rows().size(), 2u);
    EXPECT_EQ(dialog.rows()[0].StopName, QStringLiteral("終点"));
    EXPECT_EQ(dialog.rows()[1].StopName, QStringLiteral("本町"));
}

TEST(EditorGtfs, FailuresAreReportedAndGiveNothingToTake)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    QTemporaryDir dir;
    EXPECT_FALSE(dialog.loadFeed(dir.filePath(QStringLiteral("none.zip"))));
    EXPECT_TRUE(dialog.reportText().startsWith(QStringLiteral("フィードを読めません。\n")));
    EXPECT_FALSE(dialog.takeButton()->isEnabled());

    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    dialog.chooseRoute(0);
    dialog.setTripId(QStringLiteral("T999"));
    EXPECT_FALSE(dialog.runImport());
    EXPECT_TRUE(dialog.reportText().startsWith(QStringLiteral("読み込めませんでした。\n")));
    EXPECT_TRUE(dialog.rows().empty());
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
}

TEST(EditorGtfs, TheImportedRouteReplacesTheTableAsOneUndoStep)
{
    FakePrompter prompter;
    RouteEditorWindow window(prompter, nullptr);
    const std::vector<FareRow> before = window.model().rows();
    std::vector<FareRow> imported;
    window.gtfsPicker = [&](QWidget* owner) -> std::optional<std::vector<FareRow>> {
        GtfsImportDialog dialog(prompter, owner);
        if (!dialog.loadFeed(gtfsFeedFolder())) return std::nullopt;
        dialog.chooseRoute(0);
        if (!dialog.runImport()) return std::nullopt;
        imported = dialog.rows();
        return dialog.rows();
    };
    window.action(QStringLiteral("importGtfs"))->trigger();
    ASSERT_EQ(imported.size(), 7u);
    EXPECT_EQ(window.model().rows(), imported);
    EXPECT_EQ(window.model().fareColumnCount(), 5);
    EXPECT_TRUE(window.isModified());
    EXPECT_EQ(window.model().undoStack().count(), 1);
    window.model().undoStack().undo();
    EXPECT_EQ(window.model().rows(), before);

    // Cancelling the dialog changes nothing.
    window.gtfsPicker = [](QWidget*) { return std::nullopt; };
    window.action(QStringLiteral("importGtfs"))->trigger();
    EXPECT_EQ(window.model().rows(), before);
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// A feed that takes a while to list: 2,000 trips of 300 stops.
std::vector<std::pair<QString, QByteArray>> largeFeed()
{
    auto files = test::lineFeed(300, [](int) { return true; });
    QByteArray trips = "route_id,trip_id\n", times = "trip_id,stop_id,stop_sequence\n";
    for (int t = 0; t < 2000; ++t) {
        const QByteArray trip = "T" + QByteArray::number(t);
        trips += "R," + trip + "\n";
        for (int i = 1; i <= 300; ++i)
            times += trip + ",S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    }
    files[1].second = trips;
    files[3].second = times;
    return files;
}

TEST(EditorGtfs, AListingIsCancelledWhileTheDialogRunsOnAndChangesNothing)
{
    FakePrompter prompter;
    GtfsImportDialog dialog(prompter);
    ASSERT_TRUE(dialog.loadFeed(gtfsFeedFolder()));
    const qsizetype routes = dialog.routes().size();
    const QString report = dialog.reportText();
    const test::SmallFeed large(largeFeed());

    // The click comes through the dialog's own events while the worker reads.
    bool busyMeanwhile = false;
    QElapsedTimer sinceCancel;
    const auto connection = QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] {
            busyMeanwhile = dialog.isBusy() && !dialog.stopButton()->isHidden() &&
                            !dialog.findChild<QTreeWidget*>()->isEnabled();
            sinceCancel.start();
            dialog.stopButton()->click();
        });
    });
    EXPECT_FALSE(dialog.loadFeed(large.folder()));
    std::printf("the listing stopped %lld ms after キャンセル\n",
                static_cast<long long>(sinceCancel.elapsed()));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(dialog.isBusy());
    EXPECT_EQ(dialog.feedPath(), gtfsFeedFolder());
    EXPECT_EQ(dialog.routes().size(), routes);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("フィードの読み込みを中止しました。"));
    EXPECT_NE(dialog.reportText(), report);
    EXPECT_TRUE(dialog.findChild<QTreeWidget*>()->isEnabled());

    // Not cancelled, the same feed lists.
    QObject::disconnect(connection);
    QElapsedTimer whole;
    whole.start();
    ASSERT_TRUE(dialog.loadFeed(large.folder()));
    std::printf("the whole listing takes %lld ms\n", static_cast<long long>(whole.elapsed()));
    ASSERT_EQ(dialog.routes().size(), 1);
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

    const auto connection = QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog,
                                             [&] { dialog.stopButton()->click(); });
    EXPECT_FALSE(dialog.runImport());
    EXPECT_EQ(dialog.rows(), rows);
    EXPECT_EQ(dialog.reportText(), QStringLiteral("読み込みを中止しました。"));
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    QObject::disconnect(connection);

    // Closing the dialog meanwhile stops the work, then closes it.
    dialog.show();
    int finished = 0;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&] { ++finished; });
    QObject::connect(&dialog, &GtfsImportDialog::workStarted, &dialog, [&] {
        dialog.reject();
        EXPECT_EQ(finished, 0); // not while the worker still runs
    });
    const test::SmallFeed large(largeFeed());
    EXPECT_FALSE(dialog.loadFeed(large.folder()));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.feedPath(), gtfsFeedFolder());
}

} // namespace
} // namespace yorne::editor
