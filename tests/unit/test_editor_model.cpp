// The route editor's table: what a cell accepts, the stop operations, the
// spreadsheet text, the fare rule, and undo of each.

#include "editor/CellRules.h"
#include "editor/RouteModel.h"
#include "editor/RouteTableView.h"
#include "tests/unit/fare_file_bytes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using yorne::test::stop;

// A route of four stops, each issuing the next ticket.
std::vector<FareRow> fourStops()
{
    // Row k lists the fares of tickets 1 to k+1. At the last stop the holder of ticket 1 pays 240
    // and the holder of ticket 4 pays 170. Tests compare against a fresh copy of this route to see
    // that an undo or a refusal left nothing behind.
    return {stop(QStringLiteral("中央駅"), 1, {170}), stop(QStringLiteral("本町"), 2, {190, 170}),
            stop(QStringLiteral("市役所前"), 3, {210, 190, 170}),
            stop(QStringLiteral("終点"), 4, {240, 220, 200, 170})};
}

// Reduces the route to its stop names, enough to check the order after rows are added, removed or
// moved.
QStringList names(const RouteModel& m)
{
    QStringList out;
    for (const FareRow& r : m.rows())
        out << r.StopName;
    return out;
}

// The value counts only for accepted text, while the error is compared in both cases, so an
// accepted cell must come with an empty message.
struct CellCase {
    int column;
    const char* text;
    bool ok;
    QVariant value;
    const char* error;
};

TEST(EditorCells, EachColumnAcceptsWhatTheFileCanHold)
{
    // Numbers may have blanks around them, and an empty number cell means 0. The limits are those
    // of a signed 16-bit number, and both ends are tried together with the first value beyond
    // each. Text that is no number gets a different message from a number out of range.
    const CellCase cases[] = {
        {kNameColumn, "中央駅①㈱髙ｶﾀ～", true, QStringLiteral("中央駅①㈱髙ｶﾀ～"), ""},
        {kNameColumn, "", true, QString(), ""},
        {kNameColumn,
         "波é線",
         false,
         {},
         "「é」（U+00E9）はシフトJIS（コードページ932）で表せないため、停留所名に使えません。"},
        {kNameColumn,
         "駅😀前",
         false,
         {},
         "「😀」（U+1F600）はシフトJIS（コードページ932）で表せないため、停留所名に使えません。"},
        {kTicketColumn, "12", true, 12, ""},
        {tableColumnOf(1), " -1 ", true, -1, ""},
        {tableColumnOf(150), "", true, 0, ""},
        {tableColumnOf(3), "-32768", true, -32768, ""},
        {tableColumnOf(3), "32767", true, 32767, ""},
        {tableColumnOf(3),
         "32768",
         false,
         {},
         "32768 は範囲外です。-32768～32767 の整数を入力してください。"},
        {tableColumnOf(3),
         "-32769",
         false,
         {},
         "-32769 は範囲外です。-32768～32767 の整数を入力してください。"},
        {kTicketColumn,
         "12円円",
         false,
         {},
         "「12円円」は数値ではありません。-32768～32767 の整数を入力してください。"},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<QVariant> check = checkCell(c.column, QString::fromUtf8(c.text));
        EXPECT_EQ(check.ok(), c.ok);
        // A refused check holds no value to compare, so only its message is looked at.
        if (c.ok) {
            EXPECT_EQ(check.value(), c.value);
        }
        EXPECT_EQ(check.message().toStdString(), std::string(c.error));
    }

    // A long text is quoted in part, so that its message box stays on screen.
    EXPECT_EQ(checkCell(tableColumnOf(1), QString(32768, QLatin1Char('9'))).message(),
              QStringLiteral("「") + QString(20, QLatin1Char('9')) + QChar(0x2026) +
                  QString(19, QLatin1Char('9')) +
                  QStringLiteral("」は数値ではありません。-32768～32767 の整数を入力してください。"));
    // The text has 32768 characters; the message keeps the first 20, an ellipsis and the last 19.
    // The leading 1 is among the first 20, which is why only 19 x follow it.
    EXPECT_EQ(checkCell(kTicketColumn, QStringLiteral("1") + QString(32767, QLatin1Char('x'))).message(),
              QStringLiteral("「1") + QString(19, QLatin1Char('x')) + QChar(0x2026) +
                  QString(19, QLatin1Char('x')) +
                  QStringLiteral("」は数値ではありません。-32768～32767 の整数を入力してください。"));
}

TEST(EditorCells, TheEditorRefusesKeysANumberCannotHoldAndHoldsWhatIsOutOfRange)
{
    CellValidator number(tableColumnOf(1), nullptr);
    CellValidator name(kNameColumn, nullptr);
    // Invalid stops a key from being typed, while Intermediate leaves the text in the editor
    // without accepting it as final. So 40000 and é can stand there until the cell is checked, but
    // 12a cannot be typed.
    struct Case {
        CellValidator* validator;
        const char* text;
        QValidator::State state;
    } const cases[] = {
        {&number, "120", QValidator::Acceptable},     {&number, "-", QValidator::Intermediate},
        {&number, "40000", QValidator::Intermediate}, {&number, "12a", QValidator::Invalid},
        {&number, "1-2", QValidator::Invalid},        {&name, "本町é", QValidator::Intermediate},
        {&name, "本町～", QValidator::Acceptable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        // The validator takes the text and the cursor position by reference, so both are
        // variables; the cursor stands at the end, as it does after typing.
        int pos = int(text.size());
        EXPECT_EQ(c.validator->validate(text, pos), c.state);
    }
}

TEST(EditorModel, AnEditIsOneUndoStepAndARefusedOneChangesNothing)
{
    RouteModel m;
    m.resetRows(fourStops());
    // Counts the refusals: the number out of range and the name with é should each raise the
    // signal once.
    QSignalSpy rejected(&m, &RouteModel::rejected);
    // This cell held 190, so the 200 read back can only come from the edit.
    EXPECT_TRUE(m.setData(m.index(2, tableColumnOf(2)), QStringLiteral("200")));
    EXPECT_EQ(m.rows()[2].Cols(2), 200);
    EXPECT_FALSE(m.setData(m.index(2, tableColumnOf(2)), QStringLiteral("99999")));
    EXPECT_FALSE(m.setData(m.index(0, kNameColumn), QStringLiteral("é")));
    ASSERT_EQ(rejected.count(), 2);
    EXPECT_EQ(m.rows()[2].Cols(2), 200);
    EXPECT_EQ(m.rows()[0].StopName, QStringLiteral("中央駅"));
    // Only the accepted edit is on the stack; a refused one must not leave an empty step for the
    // user to undo.
    EXPECT_EQ(m.undoStack().count(), 1);

    m.undoStack().undo();
    // The whole route is compared, not just the edited cell, so a side effect elsewhere would
    // show.
    EXPECT_EQ(m.rows(), fourStops());
    m.undoStack().redo();
    EXPECT_EQ(m.rows()[2].Cols(2), 200);
}

TEST(EditorModel, TheFareColumnsFollowTheTicketNumbers)
{
    RouteModel m;
    m.resetRows(fourStops());
    EXPECT_EQ(m.fareColumnCount(), 4);
    // A header has two lines, the column number and its label. Column 5 lies beyond the highest
    // ticket number, 4, so it has the plain label instead of a fare label.
    EXPECT_EQ(m.headerData(tableColumnOf(4), Qt::Horizontal).toString(), QStringLiteral("4\n券4運賃"));
    EXPECT_EQ(m.headerData(tableColumnOf(5), Qt::Horizontal).toString(), QStringLiteral("5\n列"));
    // Ticket 3 is taken at the third stop: its fare is owed from there on.
    EXPECT_FALSE(m.inFareTriangle(1, tableColumnOf(3)));
    // Rows count from 0 and tickets from 1: row 2 is the third stop, the one that issues ticket 3.
    EXPECT_TRUE(m.inFareTriangle(2, tableColumnOf(3)));
    EXPECT_TRUE(m.inFareTriangle(3, tableColumnOf(1)));
    // A fare nobody can owe yet reads blank, and still edits as its number.
    EXPECT_EQ(m.data(m.index(1, tableColumnOf(3))).toString(), QString());
    // The blank is a matter of display only; the edit role still gives the stored 0.
    EXPECT_EQ(m.data(m.index(1, tableColumnOf(3)), Qt::EditRole).toString(), QStringLiteral("0"));
    EXPECT_EQ(m.data(m.index(1, tableColumnOf(2))).toString(), QStringLiteral("170"));

    // The header labels depend on the ticket cells, so a ticket edit must announce a header change
    // or a view would go on showing the old labels. The number of signals is left open.
    QSignalSpy headers(&m, &QAbstractItemModel::headerDataChanged);
    ASSERT_TRUE(m.setData(m.index(3, kTicketColumn), QStringLiteral("6")));
    // There are still four stops and none issues ticket 5, so the count follows the highest ticket
    // number and not the number of stops.
    EXPECT_EQ(m.fareColumnCount(), 6);
    EXPECT_GE(headers.count(), 1);
    EXPECT_EQ(m.headerData(tableColumnOf(6), Qt::Horizontal).toString(), QStringLiteral("6\n券6運賃"));
    // An undo changes the ticket number back, and the fare columns must shrink with it.
    m.undoStack().undo();
    EXPECT_EQ(m.fareColumnCount(), 4);
}

TEST(EditorModel, StopOperationsEachUndoToTheRouteBefore)
{
    // Some operations return a Result and others a bool; run brings both down to a bool. The
    // numbers passed are the first row and the count, and moveStops also takes the direction, -1
    // for up and 1 for down.
    struct Case {
        const char* what;
        std::function<bool(RouteModel&)> run;
        QStringList after;
    } const cases[] = {
        {"insert two before the second",
         [](RouteModel& m) { return m.insertStops(1, 2).ok(); },
         {"中央駅", "", "", "本町", "市役所前", "終点"}},
        {"insert at the end",
         [](RouteModel& m) { return m.insertStops(4, 1).ok(); },
         {"中央駅", "本町", "市役所前", "終点", ""}},
        {"delete the middle two", [](RouteModel& m) { return m.removeStops(1, 2); }, {"中央駅", "終点"}},
        {"duplicate the first two",
         [](RouteModel& m) { return m.duplicateStops(0, 2).ok(); },
         {"中央駅", "本町", "中央駅", "本町", "市役所前", "終点"}},
        {"move the second and third up",
         [](RouteModel& m) { return m.moveStops(1, 2, -1); },
         {"本町", "市役所前", "中央駅", "終点"}},
        {"move the first down",
         [](RouteModel& m) { return m.moveStops(0, 1, 1); },
         {"本町", "中央駅", "市役所前", "終点"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh model for each case leaves one step on its stack, so a single undo must lead
        // back to the starting route.
        RouteModel m;
        m.resetRows(fourStops());
        ASSERT_TRUE(c.run(m));
        EXPECT_EQ(names(m), c.after);
        EXPECT_EQ(m.rowCount(), c.after.size());
        m.undoStack().undo();
        EXPECT_EQ(m.rows(), fourStops());
        m.undoStack().redo();
        EXPECT_EQ(names(m), c.after);
    }
    // A moved stop takes its fares and ticket number along.
    RouteModel m;
    m.resetRows(fourStops());
    ASSERT_TRUE(m.moveStops(3, 1, -1));
    // The last stop went up one place, from row 3 to row 2, and its whole row is compared.
    EXPECT_EQ(m.rows()[2], fourStops()[3]);
}

TEST(EditorModel, StopOperationsKeepWithinTheRoute)
{
    RouteModel m;
    // Starts one below the limit of 301: two more stops would make 302 and are refused, one more
    // makes 301 and is accepted. After that even a single duplicate is too many.
    m.resetRows(std::vector<FareRow>(300));
    const Result<> inserted = m.insertStops(0, 2);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(inserted.message(), QStringLiteral("1 系統の停留所は 301 までです。"));
    EXPECT_TRUE(m.insertStops(0, 1));
    EXPECT_FALSE(m.duplicateStops(0, 1));
    EXPECT_EQ(m.rowCount(), 301);
    EXPECT_FALSE(m.moveStops(0, 1, -1));
    // Row 300 is the last of 301, so it cannot go further down, just as row 0 cannot go up.
    EXPECT_FALSE(m.moveStops(300, 1, 1));
    // Only one row is left from row 300 on. A count that runs past the end is refused and not cut
    // down to what is there.
    EXPECT_FALSE(m.removeStops(300, 2));
    // The one insert that succeeded is the only step; the refused operations push none.
    EXPECT_EQ(m.undoStack().count(), 1);
}

TEST(EditorTabText, ReadsWhatSpreadsheetsCopyAndWritesItBack)
{
    const QList<QStringList> cells = {{"中央駅", "1", "170"}, {"本町\t東", "2", "\"190\""}, {"", "", "-1"}};
    const QString text = writeTabSeparated(cells);
    // A cell that holds a tab or a quote is put in quotes, and quotes inside it are doubled, so
    // "190" with its own quotes comes out with three on each side. Empty cells leave only their
    // tabs, and each row ends in a line break.
    EXPECT_EQ(text, QStringLiteral("中央駅\t1\t170\n\"本町\t東\"\t2\t\"\"\"190\"\"\"\n\t\t-1\n"));
    // The line break at the end closes the last row and must not be read as one more, empty row.
    EXPECT_EQ(parseTabSeparated(text), cells);
    // CR LF line ends and a last line without its break.
    EXPECT_EQ(parseTabSeparated(QStringLiteral("a\tb\r\nc\td")),
              (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
    // Inside quotes a line break belongs to the cell and does not end the row.
    EXPECT_EQ(parseTabSeparated(QStringLiteral("\"二\n行\"\t5\r\n")), (QList<QStringList>{{"二\n行", "5"}}));
    // Empty text gives no rows at all, not one row with an empty cell.
    EXPECT_TRUE(parseTabSeparated(QString()).isEmpty());
}

TEST(EditorModel, PasteIsOneUndoStepAndGrowsTheRouteWithinItsLimits)
{
    RouteModel m;
    m.resetRows(fourStops());
    // Three lines pasted from row 2 reach rows 2, 3 and 4, while the route ends at row 3, so one
    // stop has to be added.
    const QList<QStringList> block = {{"230", "210"}, {"260", "240"}, {"290", "270"}};
    ASSERT_TRUE(m.pasteCells(2, tableColumnOf(1), block));
    ASSERT_EQ(m.rowCount(), 5); // the third line reaches a new stop
    EXPECT_EQ(m.rows()[2].Cols(1), 230);
    EXPECT_EQ(m.rows()[3].Cols(2), 240);
    EXPECT_EQ(m.rows()[4].Cols(1), 290);
    EXPECT_EQ(m.rows()[4].Cols(2), 270);
    EXPECT_EQ(m.rows()[3].Cols(3), 200); // outside the block: untouched
    // Adding the stop and writing the cells count as one step, so a single undo takes back both.
    EXPECT_EQ(m.undoStack().count(), 1);
    m.undoStack().undo();
    EXPECT_EQ(m.rows(), fourStops());
    // A block is given as first row, first column, number of rows and number of columns; this one
    // covers the name, ticket and first fare of two stops.
    EXPECT_EQ(m.cellTexts({0, kNameColumn, 2, 3}),
              (QList<QStringList>{{"中央駅", "1", "170"}, {"本町", "2", "190"}}));
}

TEST(EditorModel, APasteThatDoesNotFitOrFailsACheckIsRefusedWhole)
{
    // Three columns from data column 149 would need column 151, and three lines from row 299 would
    // need a 302nd stop. In the last case three good values surround or precede the bad one, so a
    // paste that wrote cells as it checked them would leave traces. The message names that cell by
    // its row, counted from 1, and its column header.
    struct Case {
        const char* what;
        int row, column;
        QList<QStringList> texts;
        const char* error;
    } const cases[] = {
        {"past the last column",
         0,
         tableColumnOf(149),
         {{"1", "2", "3"}},
         "貼り付ける範囲（3 列）が表の右端（データ列 150）を越えます。何も変えていません。"},
        {"past 301 stops",
         299,
         kNameColumn,
         {{"a"}, {"b"}, {"c"}},
         "貼り付ける範囲（3 行）が停留所の上限 301 を越えます。何も変えていません。"},
        {"a word in a fare",
         0,
         tableColumnOf(1),
         {{"150", "160"}, {"170", "無料"}},
         "2 行目 2 券2運賃 のセル：「無料」は数値ではありません。-32768～32767 の整数を入力してください。 "
         "何も変えていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteModel m;
        m.resetRows(fourStops());
        const Result<> pasted = m.pasteCells(c.row, c.column, c.texts);
        EXPECT_FALSE(pasted);
        EXPECT_EQ(pasted.message().toStdString(), std::string(c.error));
        EXPECT_EQ(m.rows(), fourStops());
        EXPECT_EQ(m.undoStack().count(), 0);
    }
}

TEST(EditorModel, ClearEmptiesTheBlockInOneStep)
{
    RouteModel m;
    m.resetRows(fourStops());
    // The block covers the name, ticket and first fare of rows 1 and 2. Names become empty and
    // numbers become 0.
    m.clearCells({1, kNameColumn, 2, 3});
    EXPECT_EQ(m.rows()[1].StopName, QString());
    EXPECT_EQ(m.rows()[2].TicketNo, 0);
    EXPECT_EQ(m.rows()[2].Cols(1), 0);
    // The second fare lies just outside the block and keeps its 190.
    EXPECT_EQ(m.rows()[2].Cols(2), 190);
    EXPECT_EQ(m.undoStack().count(), 1);
    m.undoStack().undo();
    EXPECT_EQ(m.rows(), fourStops());
}

TEST(EditorFareRule, FillsTheTriangleByStopOrByZoneRoundedToTenYen)
{
    // Five stops; nobody boards at the fourth (it issues no new ticket).
    std::vector<FareRow> rows = {stop("A", 1), stop("B", 2), stop("C", 3), stop("D", 3), stop("E", 4)};
    // The array counts from 0, so cols[9] is the value read back below as Cols(10).
    for (FareRow& r : rows)
        r.cols[9] = 7; // a data column past the fares stays as it is
    struct Case {
        const char* what;
        // In the order given: the base fare, the amount added per stop or zone, whether to count
        // by zone, and the stops in a zone.
        FareRule rule;
        std::vector<std::vector<int>> fares; // row k: data columns 1..4
    } const cases[] = {
        {"per stop, 25 yen rounds half up",
         {150, 25, false, 1},
         {{150, 0, 0, 0}, {180, 150, 0, 0}, {200, 180, 150, 0}, {230, 200, 180, 0}, {250, 230, 200, 150}}},
        {"per zone: A B | C D | E",
         {160, 40, true, 2},
         {{160, 0, 0, 0}, {160, 160, 0, 0}, {200, 200, 160, 0}, {200, 200, 160, 0}, {240, 240, 200, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteModel m;
        m.resetRows(rows);
        m.fillFares(c.rule);
        // A ticket counts from the first stop that issues it, so ticket 3 starts at C although D
        // has it too. Ticket 1 at D, three stops on, costs 150 + 3 × 25 = 225, rounded to 230. By
        // zone, C is in the second zone, so ticket 1 costs 160 + 40 = 200 there.
        for (int k = 0; k < 5; ++k)
            for (int j = 1; j <= 4; ++j)
                EXPECT_EQ(m.rows()[size_t(k)].Cols(j), c.fares[size_t(k)][size_t(j - 1)]) << k << "," << j;
        EXPECT_EQ(m.rows()[4].Cols(10), 7);
        EXPECT_EQ(m.undoStack().count(), 1);
        m.undoStack().undo();
        EXPECT_EQ(m.rows(), rows);
    }
    // With nothing added per stop only the rounding is seen: 144 goes down to 140 and 145 up to
    // 150.
    EXPECT_EQ(RouteModel::ruleFare({144, 0, false, 1}, 0, 3), 140);
    EXPECT_EQ(RouteModel::ruleFare({145, 0, false, 1}, 0, 3), 150);
    // 30000 + 10 × 1000 would be 40000, more than a 16-bit fare can hold, so the result stops at
    // 32767 and is not rounded to ten.
    EXPECT_EQ(RouteModel::ruleFare({30000, 1000, false, 1}, 0, 10), 32767);
}

// Each a full route of long names: one step holds well over a megabyte.
std::vector<FareRow> longRoute(int k)
{
    // The number k sets the letter of the names, the ticket and the fare, so routes made with
    // different k never compare equal. The routes are equally large, which lets the budget be
    // given in steps.
    return std::vector<FareRow>(size_t(kFareRowCount),
                                stop(QString(1000, QChar(0x3041 + k)), int16_t(k), {int16_t(100 + k)}));
}

TEST(EditorModel, TheUndoStepsKeepWithinTheirBudgetAndDropTheOldestFirst)
{
    RouteModel model;
    model.resetRows(longRoute(0));
    // The saved state is the one before the first step, so it is lost as soon as that step is
    // dropped.
    model.undoStack().setClean();
    for (int k = 1; k <= 4; ++k)
        model.replaceRows(longRoute(k), QStringLiteral("置き換え"));
    ASSERT_EQ(model.undoStack().count(), 4);
    const qint64 step = model.undoBytes() / 4;
    // A step keeps the route before and after, and each name of 1000 characters takes 2000 bytes,
    // hence twice that for each row.
    ASSERT_GT(step, 2 * kFareRowCount * 2000);
    // Room for three steps and a half.
    model.setUndoBudget(3 * step + step / 2);
    // Lowering the budget takes effect at once: four steps no longer fit, and the oldest goes
    // without waiting for the next edit.
    EXPECT_EQ(model.undoStack().count(), 3);
    for (int k = 5; k <= 8; ++k)
        model.replaceRows(longRoute(k), QStringLiteral("置き換え"));
    EXPECT_EQ(model.undoStack().count(), 3);

    // A paste that adds stops is one step of two parts, kept whole.
    model.resetRows(longRoute(8));
    model.undoStack().setClean();
    for (int k = 9; k <= 12; ++k)
        model.replaceRows(longRoute(k), QStringLiteral("置き換え"));
    // Removing a stop from the full route makes room, so the paste one row past the end can add it
    // back.
    model.removeStops(0, 1);
    ASSERT_TRUE(model.pasteCells(kFareRowCount - 1, kNameColumn, {{"終点", "9"}}));
    EXPECT_LE(model.undoBytes(), 3 * step + step / 2);
    EXPECT_EQ(model.rowCount(), kFareRowCount);
    EXPECT_EQ(model.rows().back().StopName, QStringLiteral("終点"));

    // What is kept undoes and redoes as it did; the saved state went with
    // the oldest step, so no state reads as saved.
    EXPECT_EQ(model.undoStack().count(), 5);
    model.undoStack().undo(); // the paste, stop added and name written
    EXPECT_EQ(model.rowCount(), kFareRowCount - 1);
    model.undoStack().undo();
    EXPECT_EQ(model.rows(), longRoute(12));
    // Going back from route 12 passes 11 and 10 and ends at 9. The step from 8 to 9 was the oldest
    // and has been dropped, so route 8 is out of reach.
    for (int k = 11; k >= 9; --k) {
        EXPECT_FALSE(model.undoStack().isClean());
        model.undoStack().undo();
        EXPECT_EQ(model.rows(), longRoute(k));
    }
    EXPECT_FALSE(model.undoStack().canUndo());
    EXPECT_FALSE(model.undoStack().isClean());
    // Redoing whatever is left must lead back to the route with the pasted stop.
    while (model.undoStack().canRedo())
        model.undoStack().redo();
    EXPECT_EQ(model.rows().back().StopName, QStringLiteral("終点"));

    // A saved state among the kept steps stays the saved one.
    model.undoStack().setClean();
    model.replaceRows(longRoute(12), QStringLiteral("置き換え"));
    // The two replacements push older steps out, which moves the saved state to a lower place in
    // the stack. Its mark has to move along, or the two undos below would not end at a clean
    // state.
    model.replaceRows(longRoute(13), QStringLiteral("置き換え"));
    EXPECT_FALSE(model.undoStack().isClean());
    model.undoStack().undo();
    model.undoStack().undo();
    EXPECT_TRUE(model.undoStack().isClean());
    EXPECT_EQ(model.rows().back().StopName, QStringLiteral("終点"));
}

} // namespace
} // namespace yorne::editor
