// The route editor's time columns: what a time cell takes, the times moving
// with their stops, and the times file beside the route on open and save.

#include "editor/CellRules.h"
#include "editor/RouteFile.h"
#include "editor/RouteModel.h"
#include "editor/RouteTableView.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"
#include "tests/unit/editor_window_fixture.h"
#include "tests/unit/fare_file_bytes.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/gtfs_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace yorne::editor {
namespace {

using test::readFile;
using test::stop;
using test::writeFile;

// Checks arrival and departure times from the single cell up to the files on disk. The first tests
// cover which text a time cell takes and how the model keeps its times in step with the stops
// through edits, pastes and undo. The fixture class then puts a times file beside a sample route
// and drives the window through opening, saving, typing and importing. Times are seconds from
// midnight and may go past one day: h builds them, so h(24, 10) is 87000.
constexpr int h(int hours, int minutes = 0, int seconds = 0)
{
    return hours * 3600 + minutes * 60 + seconds;
}

std::vector<FareRow> fourStops()
{
    return {stop(QStringLiteral("中央駅"), 1, {170}), stop(QStringLiteral("本町"), 2, {190, 170}),
            stop(QStringLiteral("市役所前"), 3, {210, 190, 170}),
            stop(QStringLiteral("終点"), 4, {240, 220, 200, 170})};
}

// Each stop's own times, so that a stop moved anywhere can be checked by its name.
StopTripTimes timesOfStop(const QString& name)
{
    const QStringList names{QStringLiteral("中央駅"), QStringLiteral("本町"), QStringLiteral("市役所前"),
                            QStringLiteral("終点")};
    // The place of the name gives the times: 市役所前 is number 2, so it arrives at 8:10 and departs
    // at 8:11.
    const int k = int(names.indexOf(name));
    // A name outside the route, such as the blank one of an inserted stop, has no times.
    if (k < 0) return {};
    return {h(8, 5 * k), h(8, 5 * k + 1)};
}

std::vector<StopTripTimes> fourStopsTimes()
{
    std::vector<StopTripTimes> out;
    for (const FareRow& r : fourStops())
        out.push_back(timesOfStop(r.StopName));
    return out;
}

TEST(EditorTimeCells, ATimeCellTakesTripTimesAndRefusesOtherText)
{
    struct Case {
        const char* text;
        bool ok;
        QVariant value;
    } const cases[] = {
        {"8:05:00", true, h(8, 5)},
        {"08:05:30", true, h(8, 5, 30)},
        {"25:30:15", true, h(25, 30, 15)}, // past midnight
        {"8:05", true, h(8, 5)},
        {"\uFF18\uFF1A\uFF10\uFF15", true, h(8, 5)}, // typed in full width
        {" 7:00:00 ", true, h(7)},
        {"", true, QVariant()}, // no time
        {"8時5分", false, {}},
        {"8:60:00", false, {}},
        {"8:5:00", false, {}},
        {"100:00:00", false, {}},
        {"-1:00:00", false, {}},
    };
    // Arrival and departure follow the same rules, so the whole table runs for both columns.
    // Seconds may be left out, but minutes need two digits and must stay below 60, and hours take
    // two digits at most.
    for (const int column : {kArrivalColumn, kDepartureColumn})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const Result<QVariant> check = checkCell(column, QString::fromUtf8(c.text));
            EXPECT_EQ(check.ok(), c.ok);
            // An empty cell gives an invalid QVariant and not 0, because 0 would be midnight.
            if (c.ok) {
                EXPECT_EQ(check.value(), c.value);
            }
        }
    EXPECT_EQ(
        checkCell(kArrivalColumn, QStringLiteral("8時")).message(),
        QStringLiteral("「8時」は時刻ではありません。H:MM:SS（例：8:05:00、深夜 0 時を過ぎたら 24:10:00）"
                       "で入力してください。"));

    // Keys that can lead to a time are let through while typing; others are refused.
    CellValidator validator(kArrivalColumn, nullptr);
    for (const auto& [text, state] : std::vector<std::pair<QString, QValidator::State>>{
             {QStringLiteral("8"), QValidator::Intermediate},
             {QStringLiteral("8:0"), QValidator::Intermediate},
             {QStringLiteral("8:05"), QValidator::Acceptable},
             {QStringLiteral("8:05:00"), QValidator::Acceptable},
             {QStringLiteral("8:05:00:"), QValidator::Invalid},
             {QStringLiteral("8a"), QValidator::Invalid},
             {QStringLiteral("-"), QValidator::Invalid},
         }) {
        // The validator takes its text by reference to change, so a copy of the constant table
        // entry is passed.
        QString t = text;
        int pos = int(t.size());
        EXPECT_EQ(validator.validate(t, pos), state) << text.toStdString();
    }
}

TEST(EditorModelTimes, ATimeEditIsOneUndoStepAndCopiesAsTheTableShowsIt)
{
    RouteModel m;
    m.resetRows(fourStops());
    QSignalSpy rejected(&m, &RouteModel::rejected);
    EXPECT_FALSE(m.hasTimes());
    // The time is kept as typed, past 24 hours, and is not wrapped round to 0:10.
    ASSERT_TRUE(m.setData(m.index(1, kArrivalColumn), QStringLiteral("24:10")));
    EXPECT_EQ(m.times()[1].arrival, h(24, 10));
    EXPECT_EQ(m.data(m.index(1, kArrivalColumn)).toString(), QStringLiteral("24:10:00"));
    EXPECT_TRUE(m.hasTimes());
    EXPECT_FALSE(m.setData(m.index(1, kDepartureColumn), QStringLiteral("夜")));
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(m.undoStack().count(), 1);
    m.undoStack().undo();
    // Both times are absent again, as they were before the edit.
    EXPECT_EQ(m.times()[1], StopTripTimes{});

    // Pasted, copied and cleared like any cell; an empty time copies empty.
    ASSERT_TRUE(m.pasteCells(0, kArrivalColumn, {{QStringLiteral("8:00:00"), QStringLiteral("8:01")}}));
    // Arrival and departure are neighbouring columns, so a paste two cells wide fills both.
    EXPECT_EQ(m.times()[0], (StopTripTimes{h(8), h(8, 1)}));
    // Copies use the table's form, so the pasted 8:01 comes back as 08:01:00.
    EXPECT_EQ(m.cellTexts({0, kArrivalColumn, 2, 2}),
              (QList<QStringList>{{QStringLiteral("08:00:00"), QStringLiteral("08:01:00")},
                                  {QString(), QString()}}));
    m.clearCells({0, kArrivalColumn, 1, 1});
    // Clearing the arrival leaves it without a value, and the departure beside it is untouched.
    EXPECT_EQ(m.times()[0], (StopTripTimes{std::nullopt, h(8, 1)}));
    // Past the last column, or fares running on into the times, are refused.
    EXPECT_FALSE(
        m.pasteCells(0, kArrivalColumn, {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}));
    // The first text would land in the last fare column and the second in the arrival column. Each
    // would fit its own cell, but the paste is refused all the same.
    EXPECT_FALSE(m.pasteCells(0, kArrivalColumn - 1, {{QStringLiteral("1"), QStringLiteral("8:00")}}));
    // Whole rows as the table copies them carry their times.
    ASSERT_TRUE(m.setData(m.index(1, kDepartureColumn), QStringLiteral("9:00")));
    // A block as wide as the table does cross from the fares into the times, and it is accepted.
    ASSERT_TRUE(m.pasteCells(3, kNameColumn, m.cellTexts({1, kNameColumn, 1, kTableColumnCount})));
    // The copied stop has only a departure, so its missing arrival must arrive as missing too.
    EXPECT_EQ(m.times()[3], (StopTripTimes{std::nullopt, h(9)}));
    EXPECT_EQ(m.rows()[3], m.rows()[1]);
}

TEST(EditorModelTimes, EveryStopOperationTakesTheTimesAlongAndUndoesThem)
{
    struct Case {
        const char* what;
        std::function<bool(RouteModel&)> run;
    } const cases[] = {
        {"insert two before the second", [](RouteModel& m) { return m.insertStops(1, 2).ok(); }},
        {"insert renumbered", [](RouteModel& m) { return m.insertStopsRenumbered(2, 1).ok(); }},
        {"delete the middle two", [](RouteModel& m) { return m.removeStops(1, 2); }},
        {"duplicate the first two", [](RouteModel& m) { return m.duplicateStops(0, 2).ok(); }},
        {"move the second and third up", [](RouteModel& m) { return m.moveStops(1, 2, -1); }},
        {"move the first down", [](RouteModel& m) { return m.moveStops(0, 1, 1); }},
        {"paste past the last stop",
         [](RouteModel& m) {
             // The first line falls on the last stop and leaves its times alone; the second adds a
             // stop, which starts without times.
             return m.pasteCells(3, kNameColumn, {{QStringLiteral("終点")}, {QStringLiteral("車庫")}}).ok();
         }},
        {"replace the route",
         [](RouteModel& m) {
             // Replacing the route takes the times as a separate list in the same order as the
             // rows, here the last stop followed by the first.
             m.replaceRows({fourStops()[3], fourStops()[0]}, QStringLiteral("読み込み"),
                           {timesOfStop(QStringLiteral("終点")), timesOfStop(QStringLiteral("中央駅"))});
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RouteModel m;
        m.resetRows(fourStops(), fourStopsTimes());
        // Times are looked up by the name of the stop and not by its row, so the same check fits
        // each operation, whatever order it leaves. Duplicated stops must carry the times of the
        // stop they were copied from.
        auto eachStopHasItsOwnTimes = [&m] {
            // The sizes are compared first because the loop uses one index for both lists; a
            // failure here leaves the lambda before the loop runs.
            ASSERT_EQ(m.times().size(), m.rows().size());
            for (size_t r = 0; r < m.rows().size(); ++r)
                EXPECT_EQ(m.times()[r], timesOfStop(m.rows()[r].StopName)) << r;
        };
        ASSERT_TRUE(c.run(m));
        eachStopHasItsOwnTimes();
        m.undoStack().undo();
        EXPECT_EQ(m.rows(), fourStops());
        // Rows and times are separate lists, so an undo that brought back only the rows would be
        // caught here.
        EXPECT_EQ(m.times(), fourStopsTimes());
        m.undoStack().redo();
        eachStopHasItsOwnTimes();
    }
}

TEST(EditorModelTimes, ATimeEarlierThanOneBeforeItIsMarked)
{
    RouteModel m;
    std::vector<StopTripTimes> times = fourStopsTimes();
    times[1] = {};                    // a stop without times is passed over
    times[2].departure = h(8, 4, 59); // before the first stop's departure 8:01
    m.resetRows(fourStops(), times);
    int column = -1;
    // The arrival at this stop is 8:10, so a departure at 8:04:59 runs back against it. The
    // function returns the row and gives the column through the pointer.
    EXPECT_EQ(m.firstTimeRunningBack(&column), 2);
    EXPECT_EQ(column, kDepartureColumn);
    EXPECT_TRUE(m.data(m.index(2, kDepartureColumn), Qt::ForegroundRole).isValid());
    // Only the cell at fault is coloured; the arrival of 8:10 comes after the departures before
    // it.
    EXPECT_FALSE(m.data(m.index(2, kArrivalColumn), Qt::ForegroundRole).isValid());
    ASSERT_TRUE(m.setData(m.index(2, kDepartureColumn), QStringLiteral("8:11:00")));
    // With 8:11 the times rise again up to the next arrival at 8:15, and -1 means that none runs
    // back. The pointer can be left out.
    EXPECT_EQ(m.firstTimeRunningBack(), -1);
}

// Adds to the window fixture a sample route with times beside it, and a reader that looks at the
// saved file directly and not through the window under test.
class EditorTimesFileTest : public EditorWindowFixture {
protected:
    // Sample route 1 with a times file beside it: a stop every three minutes from 8:00.
    QString routeWithTimes(RouteTimes* written = nullptr)
    {
        const QString hy3 = sampleHy3(1);
        const Result<RouteOpened> read = openRouteFile(hy3);
        EXPECT_TRUE(read);
        const RouteOpened opened = read ? *read : RouteOpened();
        // Row r arrives at 8:00 plus 3 × r minutes and departs 30 seconds later, so row 2 has
        // 8:06:00 and 8:06:30. The names come from the route itself, so the two files agree.
        RouteTimes times;
        for (size_t r = 0; r < opened.rows.size(); ++r)
            times.stops.push_back({opened.rows[r].StopName, h(8, 3 * int(r)), h(8, 3 * int(r), 30)});
        // The first stop has no arrival and the last no departure, so missing values go through
        // the file as well.
        times.stops.front().arrival.reset();
        times.stops.back().departure.reset();
        writeFile(routeTimesPath(hy3), serializeRouteTimes(times));
        if (written) *written = times;
        return hy3;
    }
    RouteTimes readBack(const QString& path)
    {
        // A test macro that stops at a failure cannot be used in a function that returns a value.
        // A failed read is therefore recorded, and an empty result is returned for the caller to
        // compare.
        const Result<std::optional<RouteTimes>> read = readRouteTimes(path);
        EXPECT_TRUE(read && read->has_value()) << read.message().toStdString();
        return read && *read ? **read : RouteTimes();
    }
};

TEST_F(EditorTimesFileTest, TheTimesFileOpensIntoTheColumnsAndIsSavedBesideTheUntouchedFareFile)
{
    // This copy is the expected state: each edit made in the window is made here too and then
    // compared with the file.
    RouteTimes written;
    const QString hy3 = routeWithTimes(&written);
    const QByteArray fareBytes = readFile(hy3);
    ASSERT_TRUE(window->openFile(hy3));
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(model().routeTimes(), written);
    EXPECT_EQ(model().data(model().index(1, kArrivalColumn)).toString(), QStringLiteral("08:03:00"));

    // An edited time goes to the times file; the fare data stays byte for byte.
    ASSERT_TRUE(model().setData(model().index(1, kArrivalColumn), QStringLiteral("8:02:15")));
    written.stops[1].arrival = h(8, 2, 15);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(readFile(hy3), fareBytes);
    EXPECT_EQ(readBack(routeTimesPath(hy3)), written);

    // A stop deleted and saved: the file follows the route's stops.
    ASSERT_TRUE(model().removeStops(2, 1));
    // Row 2 left the route, so entry 2 leaves the expected times, and the later ones move up with
    // their stops.
    written.stops.erase(written.stops.begin() + 2);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(readBack(routeTimesPath(hy3)), written);

    // Saved as CSV, the times go beside it under the route's name.
    window->savePicker = [&](QWidget*, const QString&) { return path(QStringLiteral("7.csv")); };
    ASSERT_TRUE(window->saveAs());
    // The route's .csv ending gives way to .times.csv, so the two files do not share a name.
    EXPECT_EQ(readBack(path(QStringLiteral("7.times.csv"))), written);
    ASSERT_TRUE(window->openFile(path(QStringLiteral("7.csv"))));
    EXPECT_EQ(model().routeTimes(), written);
}

TEST_F(EditorTimesFileTest, ATimesFileIsWrittenOnlyWhenThereAreTimesOrOneWasThere)
{
    // No times and no file: none is made.
    const QString hy3 = sampleHy3(12);
    ASSERT_TRUE(window->openFile(hy3));
    ASSERT_TRUE(model().setData(model().index(0, kNameColumn), QStringLiteral("駅前")));
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(QFileInfo::exists(routeTimesPath(hy3)));

    // Every time cleared from a route that had a file: the file stays, without times.
    const QString timed = routeWithTimes();
    ASSERT_TRUE(window->openFile(timed));
    // The block starts at the arrival column and is two columns wide over the full height, so it
    // empties each time of the route.
    model().clearCells({0, kArrivalColumn, model().rowCount(), 2});
    ASSERT_TRUE(window->save());
    const RouteTimes cleared = readBack(routeTimesPath(timed));
    // The file still has one entry for each stop; only the times in them are missing.
    ASSERT_EQ(cleared.stops.size(), size_t(model().rowCount()));
    for (const StopTimes& s : cleared.stops)
        EXPECT_TRUE(!s.arrival && !s.departure) << s.stop.toStdString();
}

TEST_F(EditorTimesFileTest, TimesRunningBackAreRefusedBeforeAnythingIsWritten)
{
    const QString hy3 = routeWithTimes();
    const QByteArray fareBytes = readFile(hy3), timesBytes = readFile(routeTimesPath(hy3));
    ASSERT_TRUE(window->openFile(hy3));
    // This stop arrived at 8:09, so a departure at 7:59 runs back.
    ASSERT_TRUE(model().setData(model().index(3, kDepartureColumn), QStringLiteral("7:59:00")));
    prompter.shown.clear();
    EXPECT_FALSE(window->save());
    ASSERT_EQ(prompter.messages().size(), 1);
    // Messages count rows from 1, so row 3 of the model is called row 4.
    EXPECT_TRUE(prompter.messages()[0].startsWith(QStringLiteral("4 行目「")));
    EXPECT_TRUE(
        prompter.messages()[0].contains(QStringLiteral("出発時刻 07:59:00 が、その前の時刻より早く")));
    // The refused save also moves the cursor to the cell that has to be corrected.
    EXPECT_EQ(view().currentIndex(), model().index(3, kDepartureColumn));
    // The fare file is normally written first, so its unchanged bytes show that the times are
    // checked before either file is touched.
    EXPECT_EQ(readFile(hy3), fareBytes);
    EXPECT_EQ(readFile(routeTimesPath(hy3)), timesBytes);
    EXPECT_TRUE(window->isModified());
}

TEST_F(EditorTimesFileTest, AnUnreadableTimesFileIsLeftAloneOrKeptAsBak)
{
    const QString hy3 = sampleHy3(1);
    const QString times = routeTimesPath(hy3);
    const QByteArray bad = "stop,arrival,departure\n駅前,8時,\n";
    writeFile(times, bad);
    ASSERT_TRUE(window->openFile(hy3));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_TRUE(prompter.messages()[0].contains(QStringLiteral("の 2 行目: 到着時刻「8時」")));
    EXPECT_TRUE(prompter.messages()[0].contains(QStringLiteral("「1.times.csv.bak」として残ります")));
    // The route itself still opens, only with its time columns empty.
    EXPECT_FALSE(model().hasTimes());

    // Saved without times: the file is not touched.
    ASSERT_TRUE(model().setData(model().index(0, kNameColumn), QStringLiteral("駅前")));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(readFile(times), bad);

    // Saved with a time: the old file is kept beside first.
    ASSERT_TRUE(model().setData(model().index(0, kDepartureColumn), QStringLiteral("8:00")));
    ASSERT_TRUE(window->save());
    // The new times replace the file, so its former bytes must be found in the copy.
    EXPECT_EQ(readFile(times + QStringLiteral(".bak")), bad);
    EXPECT_EQ(readBack(times).stops.front().departure, h(8));
}

TEST_F(EditorTimesFileTest, AFailedTimesWriteLeavesTheRouteUnsavedAndTheOldFile)
{
    const QString hy3 = routeWithTimes();
    const QByteArray timesBytes = readFile(routeTimesPath(hy3));
    ASSERT_TRUE(window->openFile(hy3));
    ASSERT_TRUE(model().setData(model().index(2, kArrivalColumn), QStringLiteral("8:06:10")));
    // The fare data goes first and is written; then the times file fails.
    test::FailingFileCalls calls;
    calls.at = test::FailingFileCalls::At::Write;
    // The room is the size of the fare file plus 10 bytes: the fare data fits, and what is left is
    // too little for the times.
    calls.writeRoom = qint64(readFile(hy3).size()) + 10;
    window->fileCalls = &calls;
    EXPECT_FALSE(window->save());
    // The failing calls are a local object and the window outlives it, so the pointer is set back
    // before the test ends.
    window->fileCalls = &FileSystemCalls::system();
    // Part of the route is not yet on disk, so the window must still count as modified although
    // the fare file was written.
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(readFile(routeTimesPath(hy3)), timesBytes);
    EXPECT_TRUE(prompter.messages().last().endsWith(QStringLiteral("運賃データは保存しました。")));
}

TEST_F(EditorTimesFileTest, ATimeIsTypedAtTheRightEndOfTheTable)
{
    ASSERT_TRUE(window->openFile(sampleHy3(1)));
    showWindow();
    view().setCurrentIndex(model().index(1, kNameColumn));
    // The End key goes to the last column, which is the departure time and not the last fare.
    key(Qt::Key_End);
    EXPECT_EQ(view().currentIndex(), model().index(1, kDepartureColumn));
    EXPECT_EQ(window->currentCellText().section(QStringLiteral("："), -1), QStringLiteral("出発時刻"));
    // Not hidden under the frozen name and ticket columns.
    EXPECT_GE(view().visualRect(view().currentIndex()).left(), view().frozenView().width() - 2);
    // The x is refused as it is typed and the keys after it still count, which leaves 8:05.
    typeText(QStringLiteral("8:0x5"));
    key(Qt::Key_Return);
    EXPECT_EQ(model().times()[1].departure, h(8, 5));
    // Return stored the time and moved one row down, so going back one column leads to the arrival
    // of row 2.
    key(Qt::Key_Backtab);
    EXPECT_EQ(view().currentIndex().column(), kArrivalColumn);
    typeText(QStringLiteral("25:01:02"));
    key(Qt::Key_Tab);
    EXPECT_EQ(model().times()[2].arrival, h(25, 1, 2));
    // Two cells were typed, so there are two steps; moving about and refused keys add none.
    EXPECT_EQ(model().undoStack().count(), 2);
}

TEST_F(EditorTimesFileTest, AnImportedTripBringsItsTimesIntoTheColumns)
{
    GtfsImportOptions options;
    options.tripId = QStringLiteral("T103");
    // Stands in for the import dialog. A failed import gives back an empty route, which the row
    // count below then reports.
    window->gtfsPicker = [&](QWidget*, const QString&) -> std::optional<std::vector<FareRow>> {
        const Result<GtfsImportResult> imported = importGtfsRoute(test::gtfsFeedFolder(), options);
        if (!imported) return std::vector<FareRow>();
        // The picker returns fare rows only, so the times reach the window through this call, made
        // before the rows are handed back.
        window->noteImportedTrip(test::gtfsFeedFolder(), *imported);
        return imported->rows;
    };
    window->importFromGtfs();
    ASSERT_EQ(model().rowCount(), 5);
    EXPECT_EQ(model().times().front().departure, h(10));
    EXPECT_EQ(model().times().back().arrival, h(10, 12));
    model().undoStack().undo();
    // The import is one step, and undoing it must take its times away together with its stops.
    EXPECT_FALSE(model().hasTimes());
}

} // namespace
} // namespace yorne::editor
