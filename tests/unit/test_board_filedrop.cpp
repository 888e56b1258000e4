// Files dropped on the board or the console: a fare data file or hy3conv's
// CSV sets its route from its folder, a GTFS-JP feed opens the editor's
// import, anything else is refused with its reason and changes nothing;
// the command line's file; 最近使った路線 in the board's menu, kept in the
// view file.

#include "board/FileDrop.h"
#include "board/RouteEditorLink.h"
#include "board/ViewSettings.h"
#include "editor/RouteEditorWindow.h"
#include "faredata/FareCsv.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/options_controls.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <ostream>
#include <sys/stat.h>

namespace yorne {
// Feeds files, URLs and command line arguments to the board and the console, by synthetic drag and
// drop events or through fileDrop() directly, then checks the route, the fare table, the folder
// options and the messages shown. The fixture writes route files from one shared three-stop table,
// and drop() lets queued work run before a test looks at the result. State carries over within a
// test: a good route set first is what refused drops are measured against, and the recent list
// grows as routes are set. The view file test rebuilds the application over the same folder, so
// what comes back has been through the disk.
inline void PrintTo(const RecentRoute& route, std::ostream* os)
{
    *os << route.routeText.toStdString() << ' ' << route.file.toStdString();
}
} // namespace yorne

namespace yorne::test {
namespace {

// Row n has n fares, so the third has 210, 190 and 170. Tests rest on these values: three rows,
// 170 as the only fare of row 1, and 終点 as the name of row 3.
const std::vector<FareRow> kThreeStops = {stop(QStringLiteral("駅前"), 1, {170}),
                                          stop(QStringLiteral("本町"), 2, {190, 170}),
                                          stop(QStringLiteral("終点"), 3, {210, 190, 170})};

class FileDropTest : public BoardTest {
protected:
    // Lies under the test's own folder, which a restart leaves alone, so the next application
    // finds what the last one wrote.
    QString viewFile() const { return dir.filePath(QStringLiteral("config/view.ini")); }

    void restartWithViewFile()
    {
        // The old application must be gone before the new one is built over the same services and
        // folder. With the assignment alone, the new one would be constructed while the old one
        // still lived.
        app.reset();
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink, speech},
                                         QStringLiteral("TST"), dir.path());
        // Named before start(), as callers look at the zoom and the recent list as soon as this
        // helper returns.
        app->setViewSettingsFile(viewFile());
        app->start();
    }

    // A folder of the test's own with a route file in it; its path.
    QString routeFile(const QString& folder, const QString& name,
                      const std::vector<FareRow>& rows = kThreeStops)
    {
        // mkpath() also succeeds when the folder exists, so one test can put several files in the
        // same folder.
        EXPECT_TRUE(QDir().mkpath(path(folder)));
        const QString file = path(folder + u'/' + name);
        // The suffix picks the format. A name without .csv gets fare file bytes, even 8.txt, so
        // such a file can be refused only for its name. The empty table is used with a .csv name
        // only, as value() needs a serialization that succeeded.
        const QByteArray bytes =
            name.endsWith(QStringLiteral(".csv")) ? writeFareCsv(rows) : serializeFareFile(rows).value();
        EXPECT_TRUE(writeBytes(file, bytes));
        return file;
    }

    // Drags urls over target and drops them, as the window system delivers
    // them, then lets the queued opening run. Whether the drop was taken.
    bool drop(QWidget* target, const QList<QUrl>& urls)
    {
        // The events keep just a pointer to this, so it is declared before them and lives until
        // the queued opening has run.
        QMimeData mime;
        mime.setUrls(urls);
        // Move is offered as well as copy, because the checks of the chosen action below would
        // prove little if copy were the only choice.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(20, 20), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(20, 20), offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // sendEvent() returns with the accepted flags already decided, but the file is opened from
        // the event loop. Without this turn the caller would still see the old route and no
        // message.
        QCoreApplication::processEvents();
        // Always a copy: the file manager keeps its file.
        if (enter.isAccepted()) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        }
        if (dropped.isAccepted()) {
            EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        }
        // The drop event is sent even after a refused enter, which a real drag would not do, so
        // both answers have to count.
        return enter.isAccepted() && dropped.isAccepted();
    }
    bool drop(QWidget* target, const QString& file) { return drop(target, {QUrl::fromLocalFile(file)}); }

    std::vector<QWidget*> targets() { return {&board(), &ctl()}; }
    QString fareFolder() { return app->options().values().fareFolder; }
    QString announcementFolder() { return app->options().values().broadcastFolder; }

    // The entries of 最近使った路線 in the board's menu.
    QList<QAction*> recentEntries(QMenu& menu)
    {
        board().fillContextMenu(menu);
        // Looked up by object name, so that a wrong title fails its own check below. The caller
        // keeps the menu alive for as long as it uses the returned actions.
        auto* recent = menu.findChild<QMenu*>(QStringLiteral("recentRoutes"));
        if (!recent) {
            // An ASSERT macro cannot be used in a function that returns a value, so the failure is
            // recorded by hand and an empty list goes back.
            ADD_FAILURE() << "no 最近使った路線 in the board's menu";
            return {};
        }
        EXPECT_EQ(recent->title(), QStringLiteral("最近使った路線"));
        return recent->actions();
    }
};

TEST_F(FileDropTest, AFareFileOrCsvDroppedOnEitherWindowSetsItsRouteFromItsFolder)
{
    struct Case {
        const char* name;
        const char* routeText;
    };
    // The route text is the file's base name as written: 0042.csv gives "0042", not "42". Leading
    // zeros are accepted here for a CSV, while 012.hy3 is refused in the test of bad drops.
    const Case cases[] = {{"12.hy3", "12"}, {"7.csv", "7"}, {"0042.csv", "0042"}};
    for (const bool onConsole : {false, true}) {
        for (const Case& c : cases) {
            // A fresh board each time: its windows with it.
            start(QStringLiteral("TST"));
            // Taken after start(), since the windows of the previous round no longer exist. The
            // cast gives both branches of the conditional one pointer type.
            QWidget* target = onConsole ? static_cast<QWidget*>(&ctl()) : &board();
            SCOPED_TRACE(std::string(c.name) + " on " + target->metaObject()->className());
            // Anything shown while starting is dropped, so the check for no messages sees this
            // drop alone.
            prompter.shown.clear();
            const QString file = routeFile(QStringLiteral("routes"), QString::fromLatin1(c.name));
            EXPECT_TRUE(target->acceptDrops());
            EXPECT_TRUE(drop(target, file));
            EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join(u'|').toStdString();
            EXPECT_EQ(route().RouteText(), QString::fromLatin1(c.routeText));
            EXPECT_EQ(route().RowCount(), 3);
            EXPECT_EQ(route().ShownRow(), 1);
            // The first row is shown and 170 is its only fare. The name of row 3, checked next,
            // shows that the rest of the file was read too.
            EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 170);
            EXPECT_EQ(app->dataIo().table().Row(3).StopName, QStringLiteral("終点"));
            EXPECT_TRUE(ui().Command2(1)->isEnabled());
            // The announcements read with the fares from the same folder follow them.
            EXPECT_EQ(fareFolder(), path(QStringLiteral("routes")));
            EXPECT_EQ(announcementFolder(), path(QStringLiteral("routes")));
            // The edit box of the options window has to follow the option, or the window would
            // show a folder that is no longer in use.
            EXPECT_EQ(controls(opt()).Text2(0)->text(), path(QStringLiteral("routes")));
        }
    }
}

TEST_F(FileDropTest, AFolderOptionThatAlreadyReadsTheFileAndASeparateAnnouncementFolderStay)
{
    const QString file = routeFile(QStringLiteral("routes"), QStringLiteral("12.hy3"));
    // The fare folder written otherwise but naming the same folder.
    app->options().set(app->options().values().fareFolder, path(QStringLiteral("routes/")));
    // Differs from the fare folder, which is what makes it separate. In the test above the
    // announcement folder ends up beside the fares instead.
    app->options().set(app->options().values().broadcastFolder, QStringLiteral("/announcements"));
    EXPECT_TRUE(drop(&board(), file));
    EXPECT_EQ(route().RowCount(), 3);
    // The trailing slash survives: a folder that is equal but spelled otherwise is not written
    // over.
    EXPECT_EQ(fareFolder(), path(QStringLiteral("routes/")));
    EXPECT_EQ(announcementFolder(), QStringLiteral("/announcements"));

    // From another folder: the fares move, the separate announcements stay.
    const QString other = routeFile(QStringLiteral("other"), QStringLiteral("5.hy3"));
    EXPECT_TRUE(drop(&ctl(), other));
    EXPECT_EQ(route().RouteText(), QStringLiteral("5"));
    EXPECT_EQ(fareFolder(), path(QStringLiteral("other")));
    EXPECT_EQ(announcementFolder(), QStringLiteral("/announcements"));
}

TEST_F(FileDropTest, BadDropsAreRefusedWithTheirReasonAndChangeNothing)
{
    const QString good = routeFile(QStringLiteral("routes"), QStringLiteral("12.hy3"));
    ASSERT_TRUE(drop(&board(), good));
    ASSERT_EQ(route().RowCount(), 3);
    // Set apart from the fare folder, so a refused drop that touched either option would show in
    // the checks at the end of the loop.
    app->options().set(app->options().values().broadcastFolder, QStringLiteral("/announcements"));

    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bad"))));
    writeFile(path(QStringLiteral("bad/3.hy3")), fareFile(3, {Rec("A", 1), Rec("B", 2)}));
    writeFile(path(QStringLiteral("bad/4.csv")), "駅前,1,170\n\"本町,2\n");
    routeFile(QStringLiteral("bad"), QStringLiteral("5.hy3"), {kThreeStops[0]});
    routeFile(QStringLiteral("bad"), QStringLiteral("6.csv"), {});
    // This file and the three after it hold good fare rows, so only their names can be the reason
    // for refusing them.
    routeFile(QStringLiteral("bad"), QStringLiteral("12tp.csv"));
    // Route 12 is read from 12.hy3, so setting it from this file would show the fares of another
    // one. The message names the file that is read.
    routeFile(QStringLiteral("bad"), QStringLiteral("012.hy3"));
    routeFile(QStringLiteral("bad"), QStringLiteral("123456.hy3"));
    routeFile(QStringLiteral("bad"), QStringLiteral("8.txt"));
    const QString fifo = path(QStringLiteral("bad/9.hy3"));
    // Opening a pipe for reading blocks until something writes to it. The name is a valid route
    // file name, so its type has to be noticed before it is opened, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // A valid route file name that is never created, so only its absence can be reported.
    const QUrl missing = QUrl::fromLocalFile(path(QStringLiteral("bad/77.hy3")));
    struct Case {
        const char* what;
        QList<QUrl> urls;
        const char* message; // a part of the message shown
    };
    auto file = [this](const char* name) { return QUrl::fromLocalFile(path(QString::fromUtf8(name))); };
    // Each case leaves one thing to object to. The pair of files starts with the good one, so
    // their number is the reason and the first must not be opened by itself; the web address ends
    // in a valid file name and fails only for not being local.
    const Case cases[] = {
        {"a broken fare file", {file("bad/3.hy3")}, "系統を設定できません。\n「3.hy3」を開けません。"},
        {"a broken CSV", {file("bad/4.csv")}, "系統を設定できません。\n「4.csv」を開けません。\n2 行目"},
        {"one stop only", {file("bad/5.hy3")}, "「5.hy3」の停留所は 1 か所だけです。"},
        {"no stops", {file("bad/6.csv")}, "「6.csv」には停留所がありません。"},
        {"an announcement file", {file("bad/12tp.csv")}, "「12tp.csv」の名前は系統番号ではありません。"},
        {"leading zeros", {file("bad/012.hy3")}, "系統 12 の運賃データを「12.hy3」から読みます"},
        {"six digits", {file("bad/123456.hy3")}, "「123456.hy3」の名前は系統番号ではありません。"},
        {"another kind of file", {file("bad/8.txt")}, "「8.txt」は盤面で開けるファイルではありません。"},
        {"a named pipe", {file("bad/9.hy3")}, "は名前付きパイプ（FIFO）なので読みません。"},
        {"a folder", {file("bad")}, "はフォルダーです。"},
        {"a missing file", {missing}, "が見つかりません。"},
        {"two files", {QUrl::fromLocalFile(good), file("bad/5.hy3")}, "ファイルが 2 個あります。"},
        {"a web address",
         {QUrl(QStringLiteral("https://example.org/12.hy3"))},
         "「https://example.org/12.hy3」はこのコンピューターのファイルではありません。"},
    };
    for (QWidget* target : targets()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on " + target->metaObject()->className());
            prompter.shown.clear();
            // Setting a route leaves a hold here for its lamp test, as the good drop above did.
            // Cleared for each case, so an entry afterwards would mean that a refused file got as
            // far as that.
            pause.holds.clear();
            // A bad file is still taken as a drop. The refusal comes afterwards as a message,
            // which is how the user learns the reason.
            EXPECT_TRUE(drop(target, c.urls));
            // Has to stop the test on failure, as the lines below index the first message.
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_TRUE(prompter.shown[0].text.contains(QString::fromUtf8(c.message)))
                << prompter.shown[0].text.toStdString();
            // The message belongs to the window the file was dropped on, not always to the board.
            EXPECT_EQ(prompter.shown[0].owner, target);
            EXPECT_EQ(prompter.shown[0].title, QStringLiteral("TST"));
            EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Warning);
            EXPECT_TRUE(pause.holds.isEmpty()) << "no lamp test";
            EXPECT_EQ(route().RouteText(), QStringLiteral("12"));
            EXPECT_EQ(route().RowCount(), 3);
            EXPECT_EQ(app->dataIo().table().Row(1).StopName, QStringLiteral("駅前"));
            EXPECT_EQ(fareFolder(), path(QStringLiteral("routes")));
            EXPECT_EQ(announcementFolder(), QStringLiteral("/announcements"));
        }
    }
}

// Calls openUrls() directly, so the answer and the message are there at once without a turn of the
// event loop. An empty list gives false and exactly one message.
TEST_F(FileDropTest, ADropWhoseFilesNeverArriveSaysSo)
{
    // The dragging program named its files but handed over none.
    EXPECT_FALSE(app->fileDrop().openUrls({}, &board()));
    EXPECT_EQ(prompter.messages(),
              QStringList{QStringLiteral("ドロップされたファイルの場所を受け取れませんでした。")});
    EXPECT_TRUE(route().RouteText().isEmpty());
}

TEST_F(FileDropTest, NoRouteIsDroppedOnAClearedDisplayAndADragWithoutFilesIsNotTaken)
{
    const QString file = routeFile(QStringLiteral("routes"), QStringLiteral("12.hy3"));
    ASSERT_TRUE(drop(&board(), file));
    // Clicked rather than set, so the code behind the box runs as it does for a user. The route
    // set before stays 12 while the display is cleared.
    ui().Check1()->click();
    ASSERT_TRUE(ui().Check1()->isChecked());
    prompter.shown.clear();
    // A good file in the folder already in use, which leaves the cleared display as the only
    // reason to refuse it.
    const QString other = routeFile(QStringLiteral("routes"), QStringLiteral("5.hy3"));
    EXPECT_TRUE(drop(&ctl(), other));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(prompter.messages()[0].startsWith(QStringLiteral("表示消去中は系統を設定できません。")));
    EXPECT_EQ(route().RouteText(), QStringLiteral("12"));

    // The text looks like a route number, but the data has no URLs. It is turned down at the enter
    // event, before a drop could follow.
    QMimeData text;
    text.setText(QStringLiteral("12"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&board(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(FileDropTest, AGtfsFeedOpensTheEditorsImportOnIt)
{
    // The editor made once, its import seam recording the feed asked for.
    app->routeEditor().openEditor();
    editor::RouteEditorWindow* window = app->routeEditor().window();
    ASSERT_NE(window, nullptr);
    // Closing hides the window but keeps the object, which the drop uses again. Had it stayed
    // open, the visibility check below would prove nothing.
    window->close();
    QStringList feeds;
    // Stands in for the import dialog and answers at once with three stops. It holds feeds and
    // window by reference, so it must not be called after this test's body ends.
    window->gtfsPicker = [&](QWidget* owner, const QString& feed) -> std::optional<std::vector<FareRow>> {
        EXPECT_EQ(owner, window);
        feeds << feed;
        return kThreeStops;
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("feeds"))));
    // The suffix is in capitals on purpose: a feed is recognised whatever the case of .zip.
    const QString zip = path(QStringLiteral("feeds/bus.ZIP"));
    // An archive with no entries: the 4 signature bytes of the end record and 18 zero bytes make
    // up its 22. No feed tables are needed, as the picker above supplies the rows.
    writeFile(zip, "PK\x05\x06" + QByteArray(18, '\0'));
    EXPECT_TRUE(drop(&board(), zip));
    EXPECT_EQ(feeds, QStringList{zip});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->model().rows(), kThreeStops);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(route().RouteText().isEmpty()) << "the board waits for 盤面で表示";
}

TEST_F(FileDropTest, TheCommandLinesFileIsSetAsIfDroppedOnTheBoard)
{
    const QString file = routeFile(QStringLiteral("routes"), QStringLiteral("12.hy3"));
    // Opened before the call returns, unlike a drop, so no events are processed here.
    EXPECT_TRUE(app->fileDrop().openArguments({file}));
    EXPECT_EQ(route().RouteText(), QStringLiteral("12"));
    EXPECT_EQ(route().RowCount(), 3);
    // A file manager may hand a URL; a relative path is taken from the working folder.
    const QString other = routeFile(QStringLiteral("routes"), QStringLiteral("5.hy3"));
    EXPECT_TRUE(app->fileDrop().openArguments({QUrl::fromLocalFile(other).toString()}));
    EXPECT_EQ(route().RouteText(), QStringLiteral("5"));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // Neither folder nor file exists, so the call gives false and the route set before it stays.
    EXPECT_FALSE(app->fileDrop().openArguments({QStringLiteral("no-such-folder/3.hy3")}));
    ASSERT_EQ(prompter.shown.size(), 1);
    // Nothing was dropped on a window, so the board owns the message.
    EXPECT_EQ(prompter.shown[0].owner, &board());
    // The message has the absolute path, which shows what the relative one was resolved against.
    EXPECT_TRUE(
        prompter.shown[0].text.contains(QDir::current().filePath(QStringLiteral("no-such-folder/3.hy3"))));
    EXPECT_EQ(route().RouteText(), QStringLiteral("5"));
}

TEST_F(FileDropTest, RecentRoutesAreNewestFirstEachOnceAndLimited)
{
    // Routes typed and dropped alike, each kept with the file it was read from.
    app->options().set(app->options().values().fareFolder, path(QStringLiteral("typed")));
    routeFile(QStringLiteral("typed"), QStringLiteral("7.hy3"));
    // The typed zeros stay in the route text, while the file read for it is 7.hy3. The list keeps
    // both, so the two may differ in form.
    route().SetRoute(QStringLiteral("00007"), QStringLiteral("1"));
    const QString csv = routeFile(QStringLiteral("routes"), QStringLiteral("3.csv"));
    ASSERT_TRUE(drop(&board(), csv));
    std::vector<RecentRoute> expected = {{QStringLiteral("3"), csv},
                                         {QStringLiteral("00007"), path(QStringLiteral("typed/7.hy3"))}};
    EXPECT_EQ(app->fileDrop().recentRoutes(), expected);

    // The same file again moves to the front; a refused route is not kept.
    app->options().set(app->options().values().fareFolder, path(QStringLiteral("typed")));
    // Reads the same file as "00007" did. Entries are matched by file and not by text, so the old
    // one gives way to "7" at the front instead of staying as a second line.
    route().SetRoute(QStringLiteral("7"), QStringLiteral("1"));
    // The folder has no file for route 8, so setting it fails and the list must stay as it was.
    route().SetRoute(QStringLiteral("8"), QStringLiteral("1"));
    expected = {{QStringLiteral("7"), path(QStringLiteral("typed/7.hy3"))}, {QStringLiteral("3"), csv}};
    EXPECT_EQ(app->fileDrop().recentRoutes(), expected);

    // The route editor's route has no file of its own.
    EXPECT_TRUE(app->routeEditor().showRouteOnBoard(kThreeStops, QStringLiteral("9")));
    EXPECT_EQ(app->fileDrop().recentRoutes(), expected);

    // Fills the whole list with new files. Were the limit 10, routes 20 to 29 would be dropped,
    // leaving 29 in front and 20 at the back, with the older 7 and 3 pushed out.
    for (int n = 20; n < 20 + kRecentRouteLimit; ++n)
        ASSERT_TRUE(drop(&ctl(), routeFile(QStringLiteral("many"), QStringLiteral("%1.hy3").arg(n))));
    ASSERT_EQ(app->fileDrop().recentRoutes().size(), size_t(kRecentRouteLimit));
    EXPECT_EQ(app->fileDrop().recentRoutes().front().routeText,
              QStringLiteral("%1").arg(19 + kRecentRouteLimit));
    EXPECT_EQ(app->fileDrop().recentRoutes().back().routeText, QStringLiteral("20"));
}

TEST_F(FileDropTest, ARecentRouteChosenFromTheMenuIsSetAsIfTypedAndAVanishedFolderIsShownDisabled)
{
    {
        // In a scope of its own, so this menu is gone before another is filled. With no routes yet
        // the submenu is still there, but disabled.
        QMenu menu;
        const QList<QAction*> none = recentEntries(menu);
        EXPECT_TRUE(none.isEmpty());
        EXPECT_FALSE(menu.findChild<QMenu*>(QStringLiteral("recentRoutes"))->isEnabled());
    }
    // An ampersand in an action's text marks a shortcut letter, so the menu has to double it, as
    // in the a&&b expected below. The option and the path keep the single one.
    app->options().set(app->options().values().fareFolder, path(QStringLiteral("a&b")));
    routeFile(QStringLiteral("a&b"), QStringLiteral("12.hy3"));
    route().SetRoute(QStringLiteral("00012"), QStringLiteral("1"));
    const QString gone = routeFile(QStringLiteral("gone"), QStringLiteral("4.hy3"));
    ASSERT_TRUE(drop(&board(), gone));
    // The whole folder goes, not just the file, since the entry's text and its disabled state
    // speak of the folder.
    ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());
    // No longer names a&b, so the folder checked at the end can only have come from the chosen
    // entry.
    app->options().set(app->options().values().fareFolder, QString());

    QMenu menu;
    const QList<QAction*> entries = recentEntries(menu);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(),
              QStringLiteral("系統 4　%1（フォルダーがありません）").arg(QDir::toNativeSeparators(gone)));
    EXPECT_FALSE(entries[0]->isEnabled());
    EXPECT_EQ(
        entries[1]->text(),
        QStringLiteral("系統 00012　%1").arg(QDir::toNativeSeparators(path(QStringLiteral("a&&b/12.hy3")))));
    EXPECT_TRUE(entries[1]->isEnabled());

    prompter.shown.clear();
    pause.holds.clear();
    entries[1]->trigger();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(route().RouteText(), QStringLiteral("00012"));
    EXPECT_EQ(pause.holds, QList<int>{3000}) << "the lamp test of route setting";
    EXPECT_EQ(fareFolder(), path(QStringLiteral("a&b")));
    // Choosing an entry counts as using it: 00012 moves ahead of route 4, which was the newer one.
    EXPECT_EQ(app->fileDrop().recentRoutes().front().routeText, QStringLiteral("00012"));
}

TEST_F(FileDropTest, RecentRoutesComeBackNextRunAndOlderViewFilesStillRead)
{
    restartWithViewFile();
    // A space separates route text and path in the view file, so one inside the path must be
    // escaped. The percent sign must be too: left alone, %41 would come back as the letter A.
    // Expected in the file are %20 and %2541.
    const QString spaced = routeFile(QStringLiteral("with space %41"), QStringLiteral("12.hy3"));
    const QString other = routeFile(QStringLiteral("路線"), QStringLiteral("5.csv"));
    ASSERT_TRUE(drop(&board(), spaced));
    ASSERT_TRUE(drop(&board(), other));
    board().setZoom(2);
    // The file is read right after this, so the settings must be on disk by the time shutdown()
    // returns.
    app->shutdown();
    const QByteArray text = readFile(viewFile());
    EXPECT_TRUE(text.startsWith("[view]\nzoom=2\nfullScreen=false\nrecent=5 ")) << text.toStdString();
    EXPECT_TRUE(text.contains("with%20space%20%2541/12.hy3\n")) << text.toStdString();

    restartWithViewFile();
    const std::vector<RecentRoute> expected = {{QStringLiteral("5"), other}, {QStringLiteral("12"), spaced}};
    EXPECT_EQ(app->fileDrop().recentRoutes(), expected);
    EXPECT_EQ(board().zoom(), 2);

    // A file of an earlier version has none; broken or repeated lines are passed over.
    writeFile(viewFile(), "[view]\nzoom=3\n");
    // The application made by the last restart is torn down here, after the file was rewritten.
    // Zoom 3 below shows that it did not put its own zoom of 2 back.
    restartWithViewFile();
    EXPECT_TRUE(app->fileDrop().recentRoutes().empty());
    EXPECT_EQ(board().zoom(), 3);
    // The first four lines fail for a relative path, a text that is not a number, six digits and a
    // missing text. Route 03 repeats the file of route 3, and the earlier line wins. In the last,
    // %2F is decoded to a slash, giving /a/b/4.hy3.
    writeFile(viewFile(), "recent=12 relative/12.hy3\nrecent=x12 /a/12.hy3\nrecent=123456 /a/1.hy3\n"
                          "recent=/a/1.hy3\nrecent=3 /a/3.hy3\nrecent=03 /a/3.hy3\nrecent=4 /a%2Fb/4.hy3\n");
    // Parsed without an application. The text has no [view] line either, and its entries are still
    // read.
    const ViewSettings read = ViewSettings::fromText(readFile(viewFile()));
    const std::vector<RecentRoute> kept = {{QStringLiteral("3"), QStringLiteral("/a/3.hy3")},
                                           {QStringLiteral("4"), QStringLiteral("/a/b/4.hy3")}};
    EXPECT_EQ(read.recentRoutes, kept);
}

} // namespace
} // namespace yorne::test
