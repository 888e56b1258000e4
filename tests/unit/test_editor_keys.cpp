// The route editor as a spreadsheet user's hands expect it: the frozen
// name columns, growing a route from the keyboard, the keys of a
// spreadsheet and numbers as Japanese users type them.

#include "editor/RouteEditorWindow.h"
#include "editor/RouteTableView.h"
#include "faredata/FareCsv.h"
#include "tests/support/Fakes.h"
#include "tests/unit/editor_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using test::FakePrompter;

class EditorKeysTest : public EditorWindowFixture {};

TEST_F(EditorKeysTest, TheNameAndTicketColumnsStayAtTheLeftEdgeWhileTheFaresScroll)
{
    ASSERT_TRUE(window->openFile(sampleHy3(12)));
    showWindow();
    FrozenColumnsView& frozen = view().frozenView();
    view().setCurrentIndex(model().index(5, tableColumnOf(150)));
    QApplication::processEvents();
    ASSERT_GT(view().horizontalScrollBar()->value(), 0);

    // The frozen part sits over the left edge of the cells, as wide as the two columns.
    EXPECT_TRUE(frozen.isVisible());
    EXPECT_EQ(frozen.geometry().left(), view().viewport()->geometry().left());
    EXPECT_GE(frozen.width(), view().columnWidth(kNameColumn) + view().columnWidth(kTicketColumn));
    for (int c = kFirstDataColumn; c < kTableColumnCount; ++c)
        ASSERT_TRUE(frozen.isColumnHidden(c)) << c; // still, after a route was opened
    const QPoint nameCell = frozen.visualRect(model().index(5, kNameColumn)).center();
    EXPECT_EQ(frozen.indexAt(nameCell), model().index(5, kNameColumn));
    EXPECT_LT(frozen.mapTo(&view(), nameCell).x(), view().viewport()->geometry().left() + 150);
    // The current cell is not hidden under it.
    EXPECT_GE(view().visualRect(view().currentIndex()).left(), frozen.width() - 2);
    EXPECT_LE(view().visualRect(view().currentIndex()).right(), view().viewport()->width());

    // Scrolling down moves both parts together; the column headers stay in sight.
    view().setCurrentIndex(model().index(39, tableColumnOf(150)));
    QApplication::processEvents();
    EXPECT_EQ(frozen.verticalScrollBar()->value(), view().verticalScrollBar()->value());
    EXPECT_GT(view().verticalScrollBar()->value(), 0);
    EXPECT_TRUE(frozen.visualRect(model().index(39, kNameColumn)).intersects(frozen.viewport()->rect()));
    EXPECT_TRUE(view().horizontalHeader()->isVisible());
    EXPECT_EQ(view().horizontalHeader()->mapTo(&view(), QPoint(0, 0)).y(),
              frozen.horizontalHeader()->mapTo(&view(), QPoint(0, 0)).y());

    // A name edited from there opens where it can be seen, and the table keeps its place.
    const int scrolled = view().horizontalScrollBar()->value();
    key(Qt::Key_Home);
    EXPECT_EQ(view().currentIndex(), model().index(39, kNameColumn));
    EXPECT_EQ(view().horizontalScrollBar()->value(), scrolled);
    typeText(QStringLiteral("Terminal"));
    ASSERT_TRUE(view().isEditing());
    EXPECT_TRUE(frozen.isEditing());
    key(Qt::Key_Tab);
    EXPECT_EQ(model().rows()[39].StopName, QStringLiteral("Terminal"));
    EXPECT_EQ(view().currentIndex(), model().index(39, kTicketColumn));
    EXPECT_TRUE(view().hasFocus());

    // Resizing the name column resizes the frozen part too.
    view().setColumnWidth(kNameColumn, 220);
    EXPECT_EQ(frozen.columnWidth(kNameColumn), 220);
    EXPECT_GE(frozen.width(), 220 + view().columnWidth(kTicketColumn));
}

TEST_F(EditorKeysTest, EnterOrDownOnTheLastStopAddsOneBelowSoARouteCanBeTypedTopDown)
{
    showWindow();
    ASSERT_EQ(model().rowCount(), 2); // a new route
    view().setCurrentIndex(model().index(0, kNameColumn));
    for (const char* name : {"A", "B", "C", "D"}) {
        typeText(QString::fromLatin1(name));
        key(Qt::Key_Return);
    }
    ASSERT_EQ(model().rowCount(), 5);
    EXPECT_EQ(model().rows()[3].StopName, QStringLiteral("D"));
    EXPECT_EQ(view().currentIndex(), model().index(4, kNameColumn));
    EXPECT_EQ(model().rows()[4], FareRow{});

    // Enter and Down without an edit grow the route too; each growth is one undo step.
    const int steps = model().undoStack().count();
    key(Qt::Key_Return);
    key(Qt::Key_Down);
    EXPECT_EQ(model().rowCount(), 7);
    EXPECT_EQ(view().currentIndex(), model().index(6, kNameColumn));
    EXPECT_EQ(model().undoStack().count(), steps + 2);
    window->action(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(model().rowCount(), 6);
    // Shift+Enter goes up and never adds.
    view().setCurrentIndex(model().index(5, kNameColumn));
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(view().currentIndex(), model().index(4, kNameColumn));
    EXPECT_EQ(model().rowCount(), 6);

    // The menu command adds after the last stop wherever the cursor is.
    view().setCurrentIndex(model().index(1, tableColumnOf(3)));
    window->action(QStringLiteral("appendStop"))->trigger();
    EXPECT_EQ(model().rowCount(), 7);

    // At 301 stops the route cannot grow: the cursor stays and the limit is said.
    std::vector<FareRow> full(static_cast<size_t>(kFareRowCount));
    model().resetRows(full);
    view().setCurrentIndex(model().index(kFareRowCount - 1, kNameColumn));
    key(Qt::Key_Down);
    EXPECT_EQ(model().rowCount(), kFareRowCount);
    EXPECT_EQ(view().currentIndex().row(), kFareRowCount - 1);
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("1 系統の停留所は 301 までです。")});
    key(Qt::Key_Up);
}

// One step of a key sequence: a key, or a text typed when text is set.
struct Keys {
    Keys(int k, Qt::KeyboardModifiers m = Qt::NoModifier) : key(k), mods(m) {}
    explicit Keys(const QString& t) : text(t) {}
    int key = 0;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text;
};
Keys type(const char* text)
{
    return Keys(QString::fromLatin1(text));
}

TEST_F(EditorKeysTest, TheKeysOfASpreadsheet)
{
    // From cell (0, ticket column + 1) of a three-stop route whose first stop is
    // "Alpha" with fare 250 in data column 1; each row: keys, then what the
    // cells hold and where the cursor is.
    struct Case {
        const char* name;
        int startColumn;
        std::vector<Keys> keys;
        std::vector<std::pair<QModelIndex, QString>> cells;
        QModelIndex current;
        bool editing = false;
    };
    std::vector<FareRow> rows(3);
    rows[0].StopName = QStringLiteral("Alpha");
    rows[0].TicketNo = 1;
    rows[0].cols[0] = 250;
    auto at = [this](int r, int c) { return model().index(r, c); };
    const int fare = tableColumnOf(1);
    showWindow();
    const std::vector<Case> cases = {
        {"F2 adds at the end",
         kNameColumn,
         {{Qt::Key_F2}, type("Z"), {Qt::Key_Return}},
         {{at(0, 0), "AlphaZ"}},
         at(1, 0)},
        {"typing replaces", kNameColumn, {type("Q"), {Qt::Key_Return}}, {{at(0, 0), "Q"}}, at(1, 0)},
        {"F2 on a number",
         fare,
         {{Qt::Key_F2}, type("0"), {Qt::Key_Tab}},
         {{at(0, fare), "2500"}},
         at(0, fare + 1)},
        {"Enter after typed Tabs goes back to where they began",
         fare,
         {type("1"), {Qt::Key_Tab}, type("2"), {Qt::Key_Tab}, type("3"), {Qt::Key_Return}},
         {{at(0, fare), "1"}, {at(0, fare + 1), "2"}, {at(0, fare + 2), "3"}},
         at(1, fare)},
        {"Enter after bare Tabs too",
         kNameColumn,
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}},
         {},
         at(1, 0)},
        {"Shift+Tab belongs to the run",
         fare,
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Backtab}, {Qt::Key_Return}},
         {},
         at(1, fare)},
        {"an arrow ends the run",
         fare,
         {{Qt::Key_Tab}, {Qt::Key_Right}, {Qt::Key_Return}},
         {},
         at(1, fare + 2)},
        {"Delete clears", kNameColumn, {{Qt::Key_Delete}}, {{at(0, 0), ""}}, at(0, 0)},
        {"Backspace clears and edits",
         fare,
         {{Qt::Key_Backspace}, type("3"), {Qt::Key_Return}},
         {{at(0, fare), "3"}},
         at(1, fare)},
        {"Backspace then Enter leaves it empty",
         kNameColumn,
         {{Qt::Key_Backspace}, {Qt::Key_Return}},
         {{at(0, 0), ""}},
         at(1, 0)},
        {"Backspace then Escape keeps it",
         kNameColumn,
         {{Qt::Key_Backspace}, {Qt::Key_Escape}},
         {{at(0, 0), "Alpha"}},
         at(0, 0)},
        {"Backspace opens an empty editor",
         fare,
         {{Qt::Key_Backspace}},
         {{at(0, fare), "250"}},
         at(0, fare),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().resetRows(rows);
        view().setCurrentIndex(at(0, c.startColumn));
        view().setFocus();
        for (const Keys& k : c.keys)
            k.text.isEmpty() ? key(k.key, k.mods) : typeText(k.text);
        for (const auto& [index, text] : c.cells)
            EXPECT_EQ(model().data(index, Qt::EditRole).toString(),
                      text.isEmpty() && index.column() != 0 ? "0" : text)
                << index.row() << "," << index.column();
        EXPECT_EQ(view().currentIndex(), c.current);
        EXPECT_EQ(view().isEditing(), c.editing);
        if (c.editing) {
            auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), QString());
            key(Qt::Key_Escape);
        }
    }
}

TEST_F(EditorKeysTest, SaveAsFindAndTheCellMenuHaveTheirKeys)
{
    std::vector<FareRow> rows(4);
    const QStringList names = {QStringLiteral("駅前"), QStringLiteral("市役所前"), QStringLiteral("本町"),
                               QStringLiteral("市民病院")};
    for (int r = 0; r < 4; ++r)
        rows[size_t(r)].StopName = names[r];
    model().resetRows(rows);
    showWindow();

    // Ctrl+Shift+S is Save As whatever the desktop's own keys are.
    EXPECT_TRUE(window->action(QStringLiteral("saveAs"))
                    ->shortcuts()
                    .contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    int picked = 0;
    window->savePicker = [&](QWidget*, const QString&) {
        ++picked;
        return QString();
    };
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(picked, 1);

    // Ctrl+F goes to the search box; Enter there finds the next stop holding the text.
    view().setCurrentIndex(model().index(0, tableColumnOf(4)));
    key(Qt::Key_F, Qt::ControlModifier);
    auto* find = window->findChild<QLineEdit*>(QStringLiteral("findStop"));
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->hasFocus());
    find->setText(QStringLiteral("市"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(view().currentIndex(), model().index(1, kNameColumn));
    EXPECT_TRUE(view().hasFocus());
    EXPECT_TRUE(window->findStop(QStringLiteral("市")));
    EXPECT_EQ(view().currentIndex().row(), 3);
    EXPECT_TRUE(window->findStop(QStringLiteral("市"))); // from the top again
    EXPECT_EQ(view().currentIndex().row(), 1);
    EXPECT_FALSE(window->findStop(QStringLiteral("空港")));
    EXPECT_EQ(view().currentIndex().row(), 1);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("「空港」を含む停留所名は見つかりません。"));

    // The right-click menu holds the cell and stop commands.
    std::unique_ptr<QMenu> menu(window->makeCellMenu());
    QStringList actions;
    for (QAction* a : menu->actions())
        actions << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(actions, (QStringList{"cut", "copy", "paste", "-", "insertStops", "insertStopsRenumbered",
                                    "removeStops", "-", "clear"}));
    view().selectionModel()->select(QItemSelection(model().index(1, 0), model().index(2, 0)),
                                    QItemSelectionModel::ClearAndSelect);
    window->action(QStringLiteral("clear"))->trigger();
    EXPECT_EQ(model().rows()[1].StopName, QString());
    EXPECT_EQ(model().rows()[2].StopName, QString());
    EXPECT_EQ(model().rows()[3].StopName, names[3]);
    key(Qt::Key_Up);
}

TEST(EditorCopyTest, CellsShownBlankCopyBlank)
{
    RouteModel m;
    std::vector<FareRow> rows(2);
    rows[0].StopName = QStringLiteral("A");
    rows[0].TicketNo = 1;
    rows[1].StopName = QStringLiteral("B");
    rows[1].TicketNo = 2;
    rows[1].cols[0] = 0; // a fare of 0 inside the triangle shows as 0
    m.resetRows(rows);
    // Row 0: ticket 2 is not taken yet, its fare shows blank; data column 3 is no fare column.
    EXPECT_EQ(m.cellTexts({0, kNameColumn, 2, 5}),
              (QList<QStringList>{{"A", "1", "0", "", "0"}, {"B", "2", "0", "0", "0"}}));
}

TEST(EditorNumbersTest, NumbersAreTakenAsJapaneseUsersTypeThem)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    } const cases[] = {
        {"２００", true, 200},     {"1,000", true, 1000},   {"１，０００", true, 1000}, {"￥230", true, 230},
        {"¥1,200", true, 1200},    {"230円", true, 230},    {"￥２３０円", true, 230},  {"－５", true, -5},
        {"-¥100", true, -100},     {"¥-100", true, -100},   {"−1", true, -1},           {"＋７", true, 7},
        {"　１５０　", true, 150}, {"32,767", true, 32767}, {"32,768", false, 0},       {"1,00", false, 0},
        {",100", false, 0},        {"1,0000", false, 0},    {"円", false, 0},           {"100円円", false, 0},
        {"￥", false, 0},          {"1 000", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const Result<QVariant> check = checkCell(tableColumnOf(1), text);
        EXPECT_EQ(check.ok(), c.ok) << check.message().toStdString();
        // Whatever is taken, the cell's editor lets through while it is typed.
        if (c.ok) {
            EXPECT_EQ(check.value(), QVariant(c.value));
            CellValidator validator(tableColumnOf(1), nullptr);
            QString typed = text;
            int pos = int(typed.size());
            EXPECT_EQ(validator.validate(typed, pos), QValidator::Acceptable);
        }
    }
    // Names are never read as numbers.
    EXPECT_EQ(checkCell(kNameColumn, QStringLiteral("１，０００円")).value(),
              QVariant(QStringLiteral("１，０００円")));

    // A paste takes the same forms, as one step.
    RouteModel m;
    m.resetRows(std::vector<FareRow>(2));
    ASSERT_TRUE(m.pasteCells(0, kTicketColumn, {{"１", "￥1,200", "230円"}, {"２", "１，０００", ""}}));
    EXPECT_EQ(m.rows()[0].Cols(1), 1200);
    EXPECT_EQ(m.rows()[0].Cols(2), 230);
    EXPECT_EQ(m.rows()[1].TicketNo, 2);
    EXPECT_EQ(m.rows()[1].Cols(1), 1000);
}

TEST_F(EditorKeysTest, TextCommittedByAnInputMethodIsTyped)
{
    showWindow();
    std::vector<FareRow> rows(2);
    model().resetRows(rows);
    auto commit = [](QWidget* to, const QString& text) {
        // The composition starts where the focus is; the commit goes where the focus is then.
        QInputMethodEvent preedit(text, {});
        QApplication::sendEvent(to, &preedit);
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        QApplication::processEvents();
    };
    // A fare typed in full width with the input method on.
    view().setCurrentIndex(model().index(1, tableColumnOf(1)));
    commit(&view(), QStringLiteral("２３０"));
    ASSERT_TRUE(view().isEditing());
    key(Qt::Key_Return);
    EXPECT_EQ(model().rows()[1].Cols(1), 230);
    // A stop name, into the frozen name column.
    view().setCurrentIndex(model().index(0, kNameColumn));
    commit(&view(), QStringLiteral("市役所前"));
    ASSERT_TRUE(view().isEditing());
    commit(QApplication::focusWidget(), QStringLiteral("東口"));
    key(Qt::Key_Return);
    EXPECT_EQ(model().rows()[0].StopName, QStringLiteral("市役所前東口"));
}

// Four stops, tickets 1..4, fare of ticket j at stop r = 100 j + r; data
// column 20 holds information the board shows.
std::vector<FareRow> fourStops()
{
    std::vector<FareRow> rows(4);
    for (int r = 0; r < 4; ++r) {
        rows[size_t(r)].StopName = QStringLiteral("S%1").arg(r);
        rows[size_t(r)].TicketNo = int16_t(r + 1);
        for (int j = 1; j <= r + 1; ++j)
            rows[size_t(r)].cols[size_t(j - 1)] = int16_t(100 * j + r);
        rows[size_t(r)].cols[19] = int16_t(7 + r);
    }
    return rows;
}

TEST(EditorRenumberTest, InsertingMidRouteOpensNewTicketsAndMovesTheFaresAfterThem)
{
    RouteModel m;
    m.resetRows(fourStops());
    ASSERT_TRUE(m.insertStopsRenumbered(2, 1));
    ASSERT_EQ(m.rowCount(), 5);
    const std::vector<int> tickets = {1, 2, 3, 4, 5};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(m.rows()[size_t(r)].TicketNo, tickets[size_t(r)]) << r;
    EXPECT_EQ(m.rows()[2].StopName, QString());
    // Tickets 1 and 2 keep their columns; old ticket 3 (now 4) pays from column 4.
    EXPECT_EQ(m.rows()[3].Cols(1), 102);
    EXPECT_EQ(m.rows()[3].Cols(3), 0);
    EXPECT_EQ(m.rows()[3].Cols(4), 302);
    EXPECT_EQ(m.rows()[4].Cols(5), 403);
    EXPECT_EQ(m.rows()[4].Cols(4), 303);
    EXPECT_EQ(m.rows()[4].Cols(20), 10); // information columns stay put
    EXPECT_EQ(m.fareColumnCount(), 5);
    EXPECT_TRUE(m.inFareTriangle(2, tableColumnOf(3)));
    // One undo step brings the route back whole.
    EXPECT_EQ(m.undoStack().count(), 1);
    m.undoStack().undo();
    EXPECT_EQ(m.rows(), fourStops());

    // Two stops at once, and at the end (nothing to move: the next numbers).
    ASSERT_TRUE(m.insertStopsRenumbered(1, 2));
    EXPECT_EQ(m.rows()[1].TicketNo, 2);
    EXPECT_EQ(m.rows()[2].TicketNo, 3);
    EXPECT_EQ(m.rows()[5].TicketNo, 6);
    EXPECT_EQ(m.rows()[5].Cols(6), 403);
    m.undoStack().undo();
    ASSERT_TRUE(m.insertStopsRenumbered(4, 1));
    EXPECT_EQ(m.rows()[4].TicketNo, 5);
    EXPECT_EQ(m.rows()[3].Cols(4), 403);
    m.undoStack().undo();

    // Columns the fares would move into hold other data: refused, nothing changes.
    std::vector<FareRow> crowded = fourStops();
    crowded[0].cols[4] = 1; // data column 5
    m.resetRows(crowded);
    const Result<> crowdedInsert = m.insertStopsRenumbered(2, 1);
    EXPECT_FALSE(crowdedInsert);
    EXPECT_EQ(
        crowdedInsert.message(),
        QStringLiteral("データ列 5 に運賃以外の値があるため、運賃の列をずらせません。何も変えていません。"));
    EXPECT_EQ(m.rows(), crowded);
    EXPECT_EQ(m.undoStack().count(), 0);
    // Tickets past 150 cannot be made.
    std::vector<FareRow> last(2);
    last[0].TicketNo = 1;
    last[1].TicketNo = 150;
    m.resetRows(last);
    const Result<> pastLast = m.insertStopsRenumbered(1, 1);
    EXPECT_FALSE(pastLast);
    EXPECT_EQ(pastLast.message(),
              QStringLiteral("整理券番号が 150 を越えるため、番号を振り直して挿入できません。"));
    EXPECT_EQ(m.rowCount(), 2);
}

} // namespace
} // namespace yorne::editor
