// Route setting, stepping, rendering and the display clear on their own: a
// recording board stands for both windows, so no window is built.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "audio/mdlSndAPI.h"
#include "board/ConsoleState.h"
#include "board/DataIo.h"
#include "board/Route.h"
#include "settings/OptionModel.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/fare_file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace yorne::test {
namespace {

// The board and the console as the route writes to them.
class RecordingBoard : public RouteBoard {
public:
    // Holds the calls whose order matters to the tests: stop texts, clock blanking and
    // announcement loads. The other calls only overwrite the fields below, so those show the
    // latest state and not the sequence.
    QStringList log;
    // Thirteen entries let cell numbers 1 to 12 serve directly as indexes, and entry 0 goes
    // unused.
    std::array<QVariant, 13> cells{};
    std::array<int, 13> resets{}; // 1 lit, -1 blank, 0 untouched since the last value
    QString chimei;
    // A part gets an entry only once the route sets it, so a count of 0 means that it was never
    // touched, which differs from disabled.
    std::map<Part, bool> parts;
    bool clockRunning = false;
    // This and speech are inputs: a test sets them, and the route reads them through clockShown
    // and speechUsable.
    bool clockCellsShown = false;
    bool speech = true;
    QStringList tickets; // "row|date|stop name"

    void SetChimei(const QString& text) override
    {
        chimei = text;
        log << QStringLiteral("chimei:") + text;
    }
    // A reset also drops the value, and a new value clears the reset mark, so a cell is never both
    // lit or blank and showing a number.
    void ResetDegit(int cell, bool allLit) override
    {
        resets[size_t(cell)] = allLit ? 1 : -1;
        cells[size_t(cell)] = QVariant();
    }
    void setDegitValue(int cell, const QVariant& value) override
    {
        cells[size_t(cell)] = value;
        resets[size_t(cell)] = 0;
    }
    void setClockRunning(bool running) override { clockRunning = running; }
    bool clockShown() const override { return clockCellsShown; }
    void blankClock() override { log << QStringLiteral("blankClock"); }
    void setPartEnabled(Part part, bool enabled) override { parts[part] = enabled; }
    void showTicket(const FareRow& row, const QString& date, int16_t rowNumber) override
    {
        // The date and the name are filled in by one call, so a percent sign within the date could
        // not be taken as the place for the name.
        tickets << QStringLiteral("%1|%2|%3").arg(rowNumber).arg(date, row.StopName);
    }
    void loadAnnouncements(const QString& folder, const QString& routeNumber) override
    {
        log << QStringLiteral("announcements:%1:%2").arg(folder, routeNumber);
    }
    bool speechUsable() const override { return speech; }
    QWidget* messageOwner() override { return nullptr; }

    // An empty cell also reads as 0 here. A test that must tell a shown zero from a blank cell
    // compares the QVariant itself.
    int value(int cell) const { return cells[size_t(cell)].toInt(); }
};

using Part = RouteBoard::Part;

// Members are built in the order they are declared, and that order matters: the sink needs the
// mixer, snd needs the sink, and route takes all the others it uses, so it stands after them. A
// new collaborator of route has to be declared above it.
class RouteLogicTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    FakePause pause;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    mdlSndAPI snd{QStringLiteral("TST"), mixer, sink, pause};
    DataIo dataIo{prompter, QStringLiteral("TST")};
    OptionModel options;
    RecordingBoard board;
    ConsoleState console;
    Route route{board, console, options, dataIo, snd, prompter, clock, pause, QStringLiteral("TST")};
    QTemporaryDir dir;

    void SetUp() override
    {
        clock.current = QDateTime(QDate(2024, 3, 7), QTime(12, 0));
        options.set(options.values().fareFolder, dir.path());
        // In these options -1 switches a choice on and 0 switches it off.
        options.set(options.values().stepSoundAlways, -1);
        options.set(options.values().ticketDateMode[0], -1);
    }
    // The number becomes the file name as given, so it is passed without leading zeros. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void writeRoute(const QString& number, const std::vector<FareRow>& rows)
    {
        const Result<QByteArray> file = serializeFareFile(rows);
        ASSERT_TRUE(file) << file.message().toStdString();
        const QByteArray& bytes = *file;
        QFile f(dir.filePath(number + QStringLiteral(".hy3")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A sound file of `frames` frames, which tells it apart when it plays.
    QString sound(const QString& name, int64_t frames = 441)
    {
        const QString p = dir.filePath(name);
        // An existing file is kept whatever its length, so two sounds of different lengths in one
        // test need different names.
        if (!QFile::exists(p)) writeWav(p, frames, constantSignal(0.25f));
        return p;
    }
    // Gives the channel's play counter and not a yes or no. Tests read it before and after a step,
    // and a difference of 1 means one new sound.
    uint64_t played(const char* channel) { return mixer.serialOf(snd.alias(QString::fromLatin1(channel))); }
};

TEST_F(RouteLogicTest, AnAcceptedRouteRunsTheLampTestAndShowsItsStartSection)
{
    writeRoute(QStringLiteral("12"), makeRoute(10));
    options.set(options.values().broadcastFolder, QStringLiteral("/tp"));
    options.set(options.values().routeSound, sound(QStringLiteral("route.wav")));
    // What the board shows while the lamp test holds the panel.
    QString chimeiDuringHold;
    std::array<int, 13> resetsDuringHold{};
    // The callback runs in the middle of SetRoute, while the panel is held. Afterwards the lit
    // cells and the text have been overwritten, so this is the only moment to copy them.
    pause.onHold = [&](int) {
        chimeiDuringHold = board.chimei;
        resetsDuringHold = board.resets;
    };
    const uint64_t before = played("S1");

    route.SetRoute(QStringLiteral("00012"), QStringLiteral("4"));

    EXPECT_EQ(played("S1"), before + 1);
    EXPECT_EQ(board.log.first(), QStringLiteral("announcements:/tp:12"));
    EXPECT_EQ(pause.holds, QList<int>{3000});
    EXPECT_EQ(chimeiDuringHold, QStringLiteral("系統選別中"));
    for (int j = 1; j <= 12; ++j)
        EXPECT_EQ(resetsDuringHold[size_t(j)], 1) << j;
    EXPECT_EQ(route.RouteText(), QStringLiteral("00012"));
    EXPECT_EQ(route.StartSection(), 4);
    EXPECT_EQ(route.RowCount(), 10);
    EXPECT_EQ(route.ShownRow(), 4);
    // Cells before the start section keep the zero of the lamp test's end.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(board.cells[size_t(k)], QVariant::fromValue<int16_t>(0)) << k;
    // Fares from makeRoute are 100 + 10 * row + column, so each cell names its origin: row 4 gives
    // 144 in cell 4 and 152 in cell 12.
    EXPECT_EQ(board.value(4), 100 + 40 + 4);
    EXPECT_EQ(board.value(12), 100 + 40 + 12);
    EXPECT_TRUE(board.parts.at(Part::StepButtons));
    EXPECT_TRUE(board.parts.at(Part::ClearSwitch));
    EXPECT_EQ(board.parts.count(Part::EntryFrames), 0u); // left as it was
    EXPECT_EQ(board.chimei, QStringLiteral("停留所4"));
    EXPECT_EQ(board.tickets, QStringList{QStringLiteral("4|03-07-2024|停留所4")});
    EXPECT_TRUE(prompter.messages().isEmpty());
}

// Two refusals follow one accepted route: a file that does not exist, and section 12 in a route of
// 10 rows. Neither may change the text, section, rows or shown row, nor start the lamp test.
TEST_F(RouteLogicTest, ARefusedRouteKeepsTheRouteOnDisplay)
{
    writeRoute(QStringLiteral("3"), makeRoute(10));
    route.SetRoute(QStringLiteral("3"), QStringLiteral("2"));
    board.log.clear();
    pause.holds.clear();

    route.SetRoute(QStringLiteral("4"), QStringLiteral("1")); // no such file
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("指定した系統のデータがありません...\r\n"
                                                              "  探したフォルダー：") +
                                               dir.path() + QStringLiteral("\r\n  ファイル名：4.hy3")});
    route.SetRoute(QStringLiteral("3"), QStringLiteral("12")); // past the end
    // The messages are not cleared in between, so the second refusal brings the count to 2.
    ASSERT_EQ(prompter.messages().size(), 2);

    EXPECT_EQ(route.RouteText(), QStringLiteral("3"));
    EXPECT_EQ(route.StartSection(), 2);
    EXPECT_EQ(route.RowCount(), 10);
    EXPECT_EQ(route.ShownRow(), 2);
    EXPECT_TRUE(pause.holds.isEmpty());
    // The announcements are read before the fare file is looked at.
    EXPECT_EQ(board.log,
              (QStringList{QStringLiteral("announcements::4"), QStringLiteral("announcements::3")}));
}

TEST_F(RouteLogicTest, SteppingStopsAtBothEndsWithoutASoundOrARedraw)
{
    writeRoute(QStringLiteral("1"), makeRoute(3));
    options.set(options.values().stepSound, sound(QStringLiteral("step.wav")));
    route.SetRoute(QStringLiteral("1"), QStringLiteral("2"));
    // Read after the route is set, so that only sounds from stepping are counted.
    const uint64_t start = played("S2");

    const struct {
        int direction;
        int16_t row;
        bool moves;
    } steps[] = {{0, 1, true}, {0, 1, false}, {1, 2, true}, {1, 3, true}, {1, 3, false}};
    uint64_t sounds = start;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        // The number of tickets stands for redraws: a step that moves adds one, and a step against
        // an end adds none.
        const qsizetype tickets = board.tickets.size();
        route.StepData(s.direction);
        if (s.moves) ++sounds;
        EXPECT_EQ(route.ShownRow(), s.row);
        EXPECT_EQ(played("S2"), sounds);
        EXPECT_EQ(board.tickets.size(), tickets + (s.moves ? 1 : 0));
        EXPECT_EQ(board.chimei, QStringLiteral("停留所%1").arg(s.row));
    }
}

struct ColumnSoundCase {
    const char* name;
    int row;        // column 13 holds row % 4
    int soundIndex; // which of the three value sounds plays, -1 none
};

class StepSoundByColumnTest : public RouteLogicTest, public ::testing::WithParamInterface<ColumnSoundCase> {};

// Column 13 of the row stepped to selects the sound: 1, 2 and 3 play the first, second and third,
// and 0 plays nothing. Row 6 holds 6 % 4 = 2, so the sound at index 1 is expected.
TEST_P(StepSoundByColumnTest, TheValueOfTheChosenColumnPicksTheSound)
{
    const ColumnSoundCase& c = GetParam();
    writeRoute(QStringLiteral("1"), makeRoute(8));
    options.set(options.values().stepSoundByColumn, -1);
    // The fixture turns the unconditional step sound on, so it has to go off here or the row with
    // 0 would not be silent.
    options.set(options.values().stepSoundAlways, 0);
    options.set(options.values().stepSoundColumn, 12); // column 13
    for (int i = 0; i < 3; ++i)
        options.set(options.values().stepSounds[size_t(i)],
                    sound(QStringLiteral("v%1.wav").arg(i + 1), 1000 * (i + 1)));
    // The route starts one row early and steps onto the wanted one. Row 8 could not be a start at
    // all, since it is the last of eight.
    route.SetRoute(QStringLiteral("1"), QString::number(c.row - 1));
    const uint64_t before = played("S2");
    route.StepData(1);
    EXPECT_EQ(route.ShownRow(), c.row);
    EXPECT_EQ(played("S2"), before + (c.soundIndex >= 0 ? 1 : 0));
    if (c.soundIndex >= 0) {
        // The frames still to be played equal the full length of the file, which identifies the
        // sound that was started.
        EXPECT_EQ(mixer.remainingFrames(snd.alias(QStringLiteral("S2"))), 1000 * (c.soundIndex + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StepSoundByColumnTest,
                         ::testing::Values(ColumnSoundCase{"one", 5, 0}, ColumnSoundCase{"two", 6, 1},
                                           ColumnSoundCase{"three", 7, 2}, ColumnSoundCase{"zero", 8, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Row 2 has 121 in cell 1, which doubles to 242, while the -1 in cell 3 stays as it is. Row 3
// starts with 20000, and its double of 40000 is beyond the 32767 that an int16_t can hold, so
// DispData returns an error instead of a wrapped number.
TEST_F(RouteLogicTest, LateNightDoublesTheFaresButNotMinusOneAndReportsAnOverflow)
{
    std::vector<FareRow> rows = makeRoute(3);
    rows[1].cols[2] = -1;
    rows[2].cols[0] = 20000;
    writeRoute(QStringLiteral("1"), rows);
    route.SetRoute(QStringLiteral("1"), QStringLiteral("1"));
    console.setLateNight(true);

    EXPECT_TRUE(route.DispData(2));
    EXPECT_EQ(board.value(1), 2 * (100 + 20 + 1));
    EXPECT_EQ(board.value(3), -1);
    const Result<> overflow = route.DispData(3);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(overflow.message(), QStringLiteral("オーバーフローしました。"));
}

TEST_F(RouteLogicTest, InformationCellsTakeThePlaceOfFaresInTheirOrder)
{
    writeRoute(QStringLiteral("42"), makeRoute(5));
    // A reference to the model's own values, since set() is given the field itself to say which
    // option changes.
    const Options& v = options.values();
    options.set(v.showStopOrder, 1);
    // The cell options count from 0 while the board counts from 1, so 11 means cell 12, 4 means
    // cell 5 and 0 means cell 1.
    options.set(v.stopOrderCell, 11);
    options.set(v.stopOrderFromZero, 1);
    options.set(v.showTicketNumber, 1);
    options.set(v.ticketNumberCell, 4);
    options.set(v.showDataColumn, 1);
    // Deliberately the same cell as the ticket number, to show which of the two is written last.
    options.set(v.dataColumnCell, 4);
    options.set(v.dataColumn, 12); // column 13
    options.set(v.showRouteNumber, 1);
    options.set(v.routeNumberCell, 0);
    route.SetRoute(QStringLiteral("042"), QStringLiteral("1"));
    route.StepData(1);
    route.StepData(1); // row 3

    EXPECT_EQ(board.value(12), 2);                              // the row counted from 0
    EXPECT_EQ(board.value(5), 3);                               // column 13 over the ticket number
    EXPECT_EQ(board.cells[1], QVariant(QStringLiteral("042"))); // the route as entered
    // No information is assigned to cell 2, so it keeps the fare of row 3, which is 132.
    EXPECT_EQ(board.value(2), 100 + 30 + 2);
}

TEST_F(RouteLogicTest, DisplayClearFollowsThePanelsStateTable)
{
    writeRoute(QStringLiteral("1"), makeRoute(5));
    route.SetRoute(QStringLiteral("1"), QStringLiteral("3"));
    // Set by hand so that the clock has something to stop when the display is cleared.
    board.clockRunning = true;
    board.log.clear();

    route.setDisplayCleared(true);
    EXPECT_EQ(board.chimei, QString());
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(board.resets[size_t(i)], -1) << i;
    for (Part p : {Part::EntryFrames, Part::StepButtons, Part::ScrollFrame, Part::TapeGroup})
        EXPECT_FALSE(board.parts.at(p)) << int(p);
    EXPECT_TRUE(board.parts.at(Part::ClearSwitch)); // the switch itself stays usable
    EXPECT_FALSE(board.clockRunning);
    EXPECT_TRUE(board.log.contains(QStringLiteral("blankClock")));

    const struct {
        const char* name;
        bool speech, clockShown;
    } ends[] = {{"no_speech_hidden_clock", false, false}, {"speech_shown_clock", true, true}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        // Each pass needs a cleared panel to release, as the pass before ended with the display
        // back on. Speech and clock are changed while it is cleared, so the release must read
        // their present state.
        route.setDisplayCleared(true);
        board.speech = e.speech;
        board.clockCellsShown = e.clockShown;
        route.setDisplayCleared(false);
        for (Part p : {Part::EntryFrames, Part::StepButtons, Part::ScrollFrame})
            EXPECT_TRUE(board.parts.at(p)) << int(p);
        EXPECT_EQ(board.parts.at(Part::TapeGroup), e.speech);
        EXPECT_EQ(board.clockRunning, e.clockShown);
        // The current row at once; cells before the start section stay blank.
        EXPECT_EQ(board.chimei, QStringLiteral("停留所3"));
        // The route started at section 3, so cell 3 is the first one drawn again, with 133, and
        // cell 1 stays blank.
        EXPECT_EQ(board.value(3), 100 + 30 + 3);
        EXPECT_EQ(board.resets[1], -1);
    }
}

// The state is entered directly on a new board, so the map of parts holds exactly what this one
// call has set.
TEST_F(RouteLogicTest, TheStartStateEnablesEntryAndLeavesTheAnnouncementsAlone)
{
    board.clockRunning = true;
    route.enterState(PanelState::NoRoute);
    EXPECT_TRUE(board.parts.at(Part::EntryFrames));
    EXPECT_TRUE(board.parts.at(Part::ScrollFrame));
    EXPECT_FALSE(board.parts.at(Part::StepButtons));
    EXPECT_FALSE(board.parts.at(Part::ClearSwitch));
    EXPECT_EQ(board.parts.count(Part::TapeGroup), 0u);
    EXPECT_FALSE(board.clockRunning);
}

TEST_F(RouteLogicTest, TheTicketDateFollowsTheDateChoiceAcrossMidnight)
{
    writeRoute(QStringLiteral("1"), makeRoute(3));
    const Options& v = options.values();
    clock.current = QDateTime(QDate(2024, 3, 7), QTime(23, 59));
    options.set(v.ticketDateMode[1], -1);
    options.set(v.ticketDateMode[0], 0);
    route.SetRoute(QStringLiteral("1"), QStringLiteral("1"));
    // Two minutes pass and the date changes from the 7th to the 8th. Choice 1 keeps the earlier
    // date, also for a ticket made by stepping after midnight, while choice 0 follows the clock.
    clock.current = QDateTime(QDate(2024, 3, 8), QTime(0, 1));
    EXPECT_EQ(route.ticketDateText(), QStringLiteral("03-07-2024"));
    route.StepData(1);
    EXPECT_EQ(board.tickets.last(), QStringLiteral("2|03-07-2024|停留所2"));
    options.set(v.ticketDateMode[0], -1);
    options.set(v.ticketDateMode[1], 0);
    EXPECT_EQ(route.ticketDateText(), QStringLiteral("03-08-2024"));
    options.set(v.ticketDateMode[0], 0);
    options.set(v.ticketDateMode[2], -1);
    options.set(v.fixedDate, QStringLiteral("2009/03/07"));
    // The fixed date is handed through as typed, with its slashes and year first, and is not put
    // into the month-day-year form of the other two choices.
    EXPECT_EQ(route.ticketDateText(), QStringLiteral("2009/03/07"));
}

} // namespace
} // namespace yorne::test
