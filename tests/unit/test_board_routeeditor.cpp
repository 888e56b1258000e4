// The route editor as the board offers it: its entry in the board's menu,
// and "盤面で表示" setting the edited route through the board's own route
// setting.

#include "board/RouteEditorLink.h"
#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace yorne::test {
namespace {

// Drives the route editor and the board together inside one application, with fare files in a
// temporary folder and a prompter that answers message boxes and records them. The tests open the
// window through the menu entry, change its table or the board's route, trigger an action or a
// close, and then compare the window's model with the board's cells, route and messages. Answers
// are queued before the call that asks for them, and old messages and holds are cleared where they
// would blur a check. The checks on rows in memory also run alone, on a DataIo without windows.
class BoardEditorTest : public BoardTest {
protected:
    // The base set-up runs first because the option controls used here depend on it. The folder
    // text then points at the temporary directory, which is how a route number resolves to a file
    // the test has written.
    void SetUp() override
    {
        BoardTest::SetUp();
        controls(opt()).Text2(0)->setText(dir.path());
    }
    // The entry is triggered from a throwaway menu that dies on return. The window is held by the
    // board's route editor, not by the menu, so the reference outlives this call and a second call
    // yields the same window.
    editor::RouteEditorWindow& openEditor()
    {
        QMenu menu;
        app->routeEditor().addMenuEntries(menu);
        EXPECT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().value(0)->text(), QStringLiteral("路線データの編集..."));
        menu.actions().value(0)->trigger();
        return *app->routeEditor().window();
    }
};

TEST_F(BoardEditorTest, TheMenuEntryOpensTheEditorWithTheRouteOnDisplay)
{
    const std::vector<FareRow> rows = {stop(QStringLiteral("駅前"), 1, {170}),
                                       stop(QStringLiteral("本町"), 2, {190, 170})};
    ASSERT_TRUE(writeBytes(path(QStringLiteral("7.hy3")), serializeFareFile(rows).value()));
    // Leading zeros do not count when the file is looked up, so 007 opens 7.hy3. Section 1 is a
    // valid start for two stops, while section 2 would be the last stop and be refused.
    route().SetRoute(QStringLiteral("007"), QStringLiteral("1"));
    ASSERT_EQ(route().RowCount(), 2);
    editor::RouteEditorWindow& window = openEditor();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.filePath(), path(QStringLiteral("7.hy3")));
    EXPECT_EQ(window.model().rows(), rows);
}

TEST_F(BoardEditorTest, ShowOnBoardSetsTheEditedRouteAtItsFirstStop)
{
    editor::RouteEditorWindow& window = openEditor();
    // No route is set and no file exists, so the rows reach the board from the editor's memory
    // alone. Each pasted row is a name, a number and then the fares, with fare n going to cell n.
    ASSERT_TRUE(window.model().pasteCells(
        0, editor::kNameColumn,
        {{"駅前", "1", "170"}, {"本町", "2", "190", "170"}, {"終点", "3", "210", "190", "170"}}));
    // Emptied so that the single hold checked below can only come from the action.
    pause.holds.clear();
    window.action(QStringLiteral("showOnBoard"))->trigger();
    EXPECT_EQ(route().RowCount(), 3);
    EXPECT_EQ(route().ShownRow(), 1);
    EXPECT_EQ(route().StartSection(), 1);
    EXPECT_EQ(app->dataIo().table().Row(3).StopName, QStringLiteral("終点"));
    EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 170);
    EXPECT_EQ(pause.holds, QList<int>{3000}); // the lamp test of route setting
    EXPECT_TRUE(ui().Command2(1)->isEnabled());
    ui().Command2(1)->click();
    // One step forward shows row 2, whose fares are 190 and 170, so cell 2 reads 170. Row 1 has no
    // second fare, which makes this value proof that the row changed.
    EXPECT_EQ(boardUi().Degit(2)->Value().toInt(), 170);
    EXPECT_TRUE(window.isModified()); // nothing was written
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.hy3")}).isEmpty());
}

// A valid route of two stops goes on the board first, so that both refusals have something to
// keep. The row count and the first stop's name then tell the old route from the rejected one.
TEST_F(BoardEditorTest, TheBoardRefusesWhatItsRouteSettingRefuses)
{
    const std::vector<FareRow> two = {stop(QStringLiteral("駅前"), 1, {170}),
                                      stop(QStringLiteral("本町"), 2, {190})};
    editor::RouteEditorWindow& window = openEditor();
    window.model().resetRows(two);
    window.action(QStringLiteral("showOnBoard"))->trigger();
    ASSERT_EQ(route().RowCount(), 2);

    // One stop cannot be started: the board's own message, the route kept.
    window.model().resetRows({stop(QStringLiteral("終点"), 1, {100})});
    prompter.shown.clear();
    window.action(QStringLiteral("showOnBoard"))->trigger();
    EXPECT_EQ(prompter.messages(), QStringList{DataIo::sectionPastEndMessage()});
    EXPECT_EQ(route().RowCount(), 2);
    EXPECT_EQ(app->dataIo().table().Row(1).StopName, QStringLiteral("駅前"));

    // While the display is cleared, the route is not set over it.
    window.model().resetRows({stop(QStringLiteral("A"), 1, {1}), stop(QStringLiteral("B"), 2, {2}),
                              stop(QStringLiteral("C"), 3, {3})});
    ui().Check1()->click();
    prompter.shown.clear();
    window.action(QStringLiteral("showOnBoard"))->trigger();
    EXPECT_EQ(prompter.messages(),
              QStringList{QStringLiteral(
                  "表示消去中は盤面に表示できません。\n集中操作盤の「表示消去」を解除してから、"
                  "もう一度お試しください。")});
    EXPECT_EQ(route().RowCount(), 2);
}

TEST_F(BoardEditorTest, KeysTypedInTheEditorStayInTheEditor)
{
    editor::RouteEditorWindow& window = openEditor();
    window.view().setCurrentIndex(window.model().index(0, editor::tableColumnOf(1)));
    // The digit opens the cell editor, and the same key would be valid input for a section number
    // on the console.
    QTest::keyClick(&window.view(), Qt::Key_7);
    EXPECT_TRUE(window.view().isEditing());
    EXPECT_EQ(ui().Label2(2)->text(), QString()); // the console's section display took nothing
}

// Two kinds of failure are kept apart. A refusal shows a message box, while a read error shows
// none and hands its reason back in the description for the caller to use.
TEST(DataIoRows, RowsInMemoryAreCheckedAsTheirFileWouldBe)
{
    struct Case {
        const char* what;
        std::vector<FareRow> rows;
        int16_t section;
        FareLoadResult::Status status;
        QString shown; // the message box, if any
    };
    const FareRow a = stop(QStringLiteral("駅前"), 1, {170});
    const Case cases[] = {
        {"two stops from the first", {a, a}, 1, FareLoadResult::Status::Loaded, {}},
        {"no stops", {}, 1, FareLoadResult::Status::Refused, DataIo::noRowsMessage()},
        {"a section at the last stop",
         {a, a},
         2,
         FareLoadResult::Status::Refused,
         DataIo::sectionPastEndMessage()},
        {"more than 301 stops", std::vector<FareRow>(302, a), 1, FareLoadResult::Status::ReadError, {}},
        {"a name without a code",
         {a, stop(QStringLiteral("波〜"), 2, {})},
         1,
         FareLoadResult::Status::ReadError,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new prompter and DataIo for each case, so that neither messages nor table rows carry
        // over from the one before. It is also why an untouched table reads as a default FareRow
        // below.
        FakePrompter prompter;
        DataIo io(prompter, QStringLiteral("TST"));
        const FareLoadResult r = io.LoadFareRows(c.rows, c.section);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(prompter.messages(), c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        if (c.status == FareLoadResult::Status::Loaded) {
            EXPECT_EQ(r.rowCount, 2);
            EXPECT_EQ(io.table().Row(2), a);
        } else {
            EXPECT_EQ(io.table().Row(1), FareRow{}); // the table is left as it was
        }
        if (c.status == FareLoadResult::Status::ReadError) {
            // Only the fixed opening is compared, because the text after the bracket depends on
            // the cause.
            EXPECT_TRUE(r.description.startsWith(QStringLiteral("この路線は運賃データにできません（")))
                << r.description.toStdString();
        }
    }
}

TEST_F(BoardEditorTest, EndingTheProgramAsksBeforeDroppingTheEditorsChanges)
{
    editor::RouteEditorWindow& window = openEditor();
    ASSERT_TRUE(window.model().setData(window.model().index(0, editor::kNameColumn), QStringLiteral("駅前")));
    // The answers are used in the order of the questions: first about ending the program, then
    // about the editor's changes.
    prompter.messageAnswers = {MsgResult::Yes, MsgResult::No};
    ctl().close();
    EXPECT_EQ(prompter.messages(),
              (QStringList{QStringLiteral("ヨルネアプリを終了しますか？"),
                           QStringLiteral("「無題」の変更は保存されていません。\n保存しますか？")}));
    EXPECT_FALSE(app->hasShutDown());

    prompter.shown.clear();
    prompter.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
    ctl().close();
    // The halted first attempt must leave the changes in place, or the second close would ask only
    // one question.
    EXPECT_EQ(prompter.messages().size(), 2);
    EXPECT_TRUE(app->hasShutDown());
}

TEST_F(BoardEditorTest, ClosingTheEditorDropsItsRouteAndReopeningShowsTheBoardsRoute)
{
    const std::vector<FareRow> seven = {stop(QStringLiteral("駅前"), 1, {170}),
                                        stop(QStringLiteral("本町"), 2, {190, 170})};
    const std::vector<FareRow> eight = {stop(QStringLiteral("北口"), 1, {150}),
                                        stop(QStringLiteral("南口"), 2, {160, 150}),
                                        stop(QStringLiteral("終点"), 3, {180, 160, 150})};
    ASSERT_TRUE(writeBytes(path(QStringLiteral("7.hy3")), serializeFareFile(seven).value()));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("8.hy3")), serializeFareFile(eight).value()));
    route().SetRoute(QStringLiteral("7"), QStringLiteral("1"));

    editor::RouteEditorWindow& window = openEditor();
    ASSERT_EQ(window.model().rows(), seven);
    ASSERT_TRUE(window.model().setData(window.model().index(0, editor::kNameColumn), QStringLiteral("変更")));
    prompter.shown.clear();
    prompter.messageAnswers = {MsgResult::Yes};
    EXPECT_TRUE(window.close());
    EXPECT_EQ(prompter.messages().size(), 1);
    EXPECT_FALSE(window.isModified());
    // An empty undo stack means that the dropped edit cannot be brought back by undo after
    // reopening.
    EXPECT_EQ(window.model().undoStack().count(), 0);

    // Reopened: the route of the board, not the dropped table.
    EXPECT_EQ(&openEditor(), &window);
    EXPECT_EQ(window.model().rows(), seven);
    EXPECT_FALSE(window.isModified());

    // The board has moved to another route meanwhile.
    window.close();
    // The board moves on while the editor is closed, so reopening has to read the board's route
    // again instead of keeping route 7.
    route().SetRoute(QStringLiteral("8"), QStringLiteral("1"));
    openEditor();
    EXPECT_EQ(window.filePath(), path(QStringLiteral("8.hy3")));
    EXPECT_EQ(window.model().rows(), eight);

    // While the editor is open, the menu entry only brings it forward.
    ASSERT_TRUE(window.model().setData(window.model().index(0, editor::kNameColumn), QStringLiteral("変更")));
    // The board returns to route 7 while the editor holds an edited route 8. Loading the board's
    // route at this point would lose the edit, so the changed name must survive.
    route().SetRoute(QStringLiteral("7"), QStringLiteral("1"));
    openEditor();
    EXPECT_EQ(window.model().rows()[0].StopName, QStringLiteral("変更"));

    // Changes dropped in the editor are not asked about again when the program ends.
    prompter.shown.clear();
    prompter.messageAnswers = {MsgResult::Yes, MsgResult::Yes};
    EXPECT_TRUE(window.close());
    // The editor was closed by itself first, so its question comes before the one about ending. A
    // third message would mean that the dropped changes were still counted.
    ctl().close();
    EXPECT_EQ(prompter.messages(),
              (QStringList{QStringLiteral("「8.hy3」の変更は保存されていません。\n保存しますか？"),
                           QStringLiteral("ヨルネアプリを終了しますか？")}));
    EXPECT_TRUE(app->hasShutDown());
}

TEST_F(BoardEditorTest, EndingTheProgramSeesTheCellBeingTyped)
{
    editor::RouteEditorWindow& window = openEditor();
    window.show();
    window.activateWindow();
    // The cell editor needs real keyboard focus, so the window is activated and exposed before any
    // key is sent.
    window.view().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.view().setCurrentIndex(window.model().index(0, editor::tableColumnOf(1)));
    QTest::keyClicks(&window.view(), QStringLiteral("7"));
    // The first key went to the view and opened the cell editor. The remaining keys go to whatever
    // has focus now, which is that editor, giving 777 in all.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
    ASSERT_TRUE(window.view().isEditing());
    // The text is still only in the cell editor and the model knows nothing of it. Closing has to
    // commit it before looking for changes, or no second question would appear.
    ASSERT_FALSE(window.isModified());

    prompter.messageAnswers = {MsgResult::Yes, MsgResult::No};
    ctl().close();
    EXPECT_EQ(prompter.messages(),
              (QStringList{QStringLiteral("ヨルネアプリを終了しますか？"),
                           QStringLiteral("「無題」の変更は保存されていません。\n保存しますか？")}));
    EXPECT_FALSE(app->hasShutDown());
    EXPECT_EQ(window.model().rows()[0].Cols(1), 777);
}

} // namespace
} // namespace yorne::test
