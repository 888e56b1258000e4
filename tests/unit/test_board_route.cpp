// Route entry, route setting, stepping, the display clear, and what one
// stop puts on the board.

#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/fare_file_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace yorne::test {
namespace {

// Drives the control window through its own buttons and option fields, then reads the board cells,
// the messages and the mixer to see what happened. A test writes its fare file first, because
// setting the route is what loads it; then it enters route and section, presses the set button and
// steps with Command2, 0 for back and 1 for forward. Expected fares follow the pattern of
// makeRoute: cell k of row r reads 100 + 10 * r + k. The fixture's prompter, pause, clock and
// mixer stand in for dialogs, waits, time and sound, so messages, holds and plays can be counted.
class RouteTest : public BoardTest {
protected:
    // The number becomes the file name without leading zeros, as the reader looks for it: route
    // "00012" is read from 12.hy3. Writing the same number again replaces the data, but a route
    // already set shows it only after being set again.
    void writeRoute(const QString& number, const std::vector<FareRow>& rows)
    {
        const Result<QByteArray> file = serializeFareFile(rows);
        // A failing ASSERT leaves this helper only; the calling test carries on, and its later
        // expectations then fail as well.
        ASSERT_TRUE(file) << file.message().toStdString();
        const QByteArray& bytes = *file;
        ASSERT_TRUE(writeBytes(path(number + QStringLiteral(".hy3")), bytes));
    }
    void SetUp() override
    {
        BoardTest::SetUp();
        // Text2(0) names the folder searched for routes, so it must be the folder path() writes
        // into.
        controls(opt()).Text2(0)->setText(dir.path());
    }
    void press(int key) { ui().CommandButton1(key)->click(); }
    // Digits go to the button of the same index, R to button 10 and S to button 11. Other
    // characters would give an index with no meaning here.
    void type(const QString& keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('R'))
                press(10);
            else if (c == QLatin1Char('S'))
                press(11);
            else
                press(c.unicode() - '0');
        }
    }
    // Route and section from the keypad, then "リセット".
    void setRoute(const QString& route, const QString& section)
    {
        // R and S each begin their number afresh, so calls can follow one another without clearing
        // the entry. An empty section is allowed and leaves the section field blank.
        type(QStringLiteral("R") + route + QStringLiteral("S") + section);
        ui().Command1(1)->click();
    }
    // A blank cell also converts to 0, so tests that must tell blank from zero compare toString()
    // instead.
    int value(int cell) { return boardUi().Degit(cell)->Value().toInt(); }
    // The mixer channel of a sound channel: the model number and the suffix.
    QString ch(const char* suffix) { return app->snd().alias(QString::fromLatin1(suffix)); }
    QString sound(const QString& name)
    {
        const QString p = path(name);
        // An existing file is kept, so the same name can be asked for repeatedly. The sound is
        // short, 441 frames, which lets a longer one be recognised by its remaining frames.
        if (!QFile::exists(p)) writeWav(p, 441, constantSignal(0.25f));
        return p;
    }
};

// The section takes three digits and the route five; further digits are dropped rather than
// shifting the earlier ones out.
TEST_F(RouteTest, KeypadTypesIntoTheSectionFirstAndKeepsItsLengths)
{
    controls(opt()).txtSelectSound(1)->setText(sound(QStringLiteral("key.wav")));
    const uint64_t before = mixer.serialOf(ch("S1"));
    type(QStringLiteral("1234"));
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("123"));
    EXPECT_EQ(ui().Label2(0)->text(), QString());
    // The key sound plays on every press, the ignored 4 included.
    EXPECT_EQ(mixer.serialOf(ch("S1")), before + 4);

    // Six digits are typed after R: the last one, 3, is dropped and the leading zeros stay in the
    // text.
    type(QStringLiteral("R000123"));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("00012"));
    // S alone empties the section, which still held 123 from the first typing.
    type(QStringLiteral("S"));
    EXPECT_EQ(ui().Label2(2)->text(), QString());
}

TEST_F(RouteTest, RouteNumberWithLeadingZerosReadsItsFile)
{
    writeRoute(QStringLiteral("12"), makeRoute(5));
    // The sixth digit is ignored again, so this sets route 00012 from section 1, and cell 1 of row
    // 1 reads 100 + 10 + 1 = 111.
    type(QStringLiteral("R000123S1"));
    ui().Command1(1)->click();
    EXPECT_EQ(route().RouteText(), QStringLiteral("00012"));
    EXPECT_EQ(route().RowCount(), 5);
    EXPECT_EQ(route().ShownRow(), 1);
    EXPECT_EQ(value(1), 111);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(RouteTest, SectionIsClampedTo1Through300)
{
    // The start section must be smaller than the number of rows, so the highest section, 300,
    // needs a route of 301.
    writeRoute(QStringLiteral("7"), makeRoute(301));
    struct Case {
        QString section;
        int start;
    };
    for (const Case& c : {Case{QStringLiteral("0"), 1}, Case{QString(), 1}, Case{QStringLiteral("999"), 300},
                          Case{QStringLiteral("5"), 5}}) {
        setRoute(QStringLiteral("7"), c.section);
        EXPECT_EQ(route().StartSection(), c.start) << c.section.toStdString();
        EXPECT_EQ(route().ShownRow(), c.start);
    }
    // 999 on a shorter route is refused.
    writeRoute(QStringLiteral("8"), makeRoute(20));
    // Even clamped to 300, the section lies beyond the 20 rows, so the user gets a message instead
    // of a start at the last row.
    setRoute(QStringLiteral("8"), QStringLiteral("999"));
    EXPECT_EQ(
        prompter.messages().last(),
        QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
}

TEST_F(RouteTest, RouteFromTheDigitListsIsFiveDigits)
{
    writeRoute(QStringLiteral("12"), makeRoute(5));
    // One list per digit, the highest place first; the row chosen in a list is the digit itself.
    const int digits[5] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        ui().List2(i)->setCurrentRow(digits[i]);
    ui().List3(2)->setCurrentRow(2); // section "2": the other two lists add nothing
    // Command1(0) sets the route from the lists, while Command1(1) sets it from the keypad entry.
    ui().Command1(0)->click();
    EXPECT_EQ(route().RouteText(), QStringLiteral("00012"));
    EXPECT_EQ(route().StartSection(), 2);
}

TEST_F(RouteTest, LampTestHoldsThePanelForThreeSeconds)
{
    writeRoute(QStringLiteral("3"), makeRoute(5));
    QStringList shownDuringHold;
    bool held = false;
    // The callback runs in the middle of the route setting, while setRoute below has not yet
    // returned. That is the only moment when the test pattern and the disabled buttons can be
    // observed.
    pause.onHold = [&](int) {
        held = true;
        for (int j = 1; j <= 12; ++j)
            shownDuringHold << boardUi().Degit(j)->Value().toString();
        // The route is taken, but stepping and the display clear are enabled
        // only after the lamp test: a step pressed now does nothing.
        EXPECT_EQ(route().RowCount(), 5);
        EXPECT_EQ(route().ShownRow(), 1);
        EXPECT_FALSE(ui().Command2(0)->isEnabled());
        EXPECT_FALSE(ui().Command2(1)->isEnabled());
        EXPECT_FALSE(ui().Check1()->isEnabled());
        // click() on a disabled button emits nothing, so the row must stay where it is.
        ui().Command2(1)->click();
        EXPECT_EQ(route().ShownRow(), 1);
    };
    setRoute(QStringLiteral("3"), QStringLiteral("1"));
    // Without this check, a lamp test that never held would skip all the expectations in the
    // callback unnoticed.
    ASSERT_TRUE(held);
    EXPECT_EQ(pause.holds, QList<int>{3000});
    EXPECT_EQ(shownDuringHold, QStringList(12, QStringLiteral("888")));
    EXPECT_TRUE(ui().Command2(0)->isEnabled());
    EXPECT_TRUE(ui().Command2(1)->isEnabled());
    EXPECT_TRUE(ui().Check1()->isEnabled());
    ui().Command2(1)->click();
    EXPECT_EQ(route().ShownRow(), 2);
}

TEST_F(RouteTest, RefusedRouteChangesNothing)
{
    writeRoute(QStringLiteral("4"), makeRoute(10));
    writeRoute(QStringLiteral("5"), makeRoute(3));
    controls(opt()).Check3(2)->setChecked(true); // the route number in cell 12
    // The combo box counts from 0, so index 11 is cell 12.
    controls(opt()).Combo4(2)->setCurrentIndex(11);
    setRoute(QStringLiteral("4"), QStringLiteral("2"));
    // Moves to row 3, away from the start section 2, so that a refusal which wrongly restarted the
    // route would show.
    ui().Command2(1)->click();
    ASSERT_EQ(route().ShownRow(), 3);

    struct Case {
        QString route;
        QString section;
        QString message;
    };
    // One refusal comes after the file was found, as section 3 is not below its 3 rows; the other
    // comes from a missing file. Both must leave route 4 complete: text, section, rows, current
    // row and cells.
    for (const Case& c :
         {Case{QStringLiteral("5"), QStringLiteral("3"),
               QStringLiteral(
                   "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")},
          Case{QStringLiteral("99"), QStringLiteral("1"),
               QStringLiteral("指定した系統のデータがありません...\r\n  探したフォルダー：") + dir.path() +
                   QStringLiteral("\r\n  ファイル名：99.hy3")}}) {
        setRoute(c.route, c.section);
        EXPECT_EQ(prompter.messages().last(), c.message);
        EXPECT_EQ(route().RouteText(), QStringLiteral("4"));
        EXPECT_EQ(route().StartSection(), 2);
        EXPECT_EQ(route().RowCount(), 10);
        EXPECT_EQ(route().ShownRow(), 3);
        // Row 3, cell 2 of the old route: 132. Row 3 of route 5 would give the same number, so the
        // row count and cell 12 are what identify the route.
        EXPECT_EQ(value(2), 100 + 30 + 2);
        EXPECT_EQ(boardUi().Degit(12)->Value().toString(), QStringLiteral("4"));
    }
    // The single hold belongs to the setting of route 4.
    EXPECT_EQ(pause.holds.size(), 1); // no lamp test for a refused route
}

TEST_F(RouteTest, SteppingStopsAtBothEnds)
{
    controls(opt()).txtSelectSound(7)->setText(sound(QStringLiteral("step.wav")));
    writeRoute(QStringLiteral("10"), makeRoute(10));
    setRoute(QStringLiteral("10"), QStringLiteral("4"));
    // Three steps back from section 4 reach row 1, so stepping may go below the start section.
    for (int i = 0; i < 3; ++i)
        ui().Command2(0)->click();
    EXPECT_EQ(route().ShownRow(), 1);
    // The serial changes with each play on the channel; an equal serial after the click means that
    // no sound was started.
    const uint64_t serial = mixer.serialOf(ch("S2"));
    ui().Command2(0)->click();
    EXPECT_EQ(route().ShownRow(), 1);
    EXPECT_EQ(mixer.serialOf(ch("S2")), serial); // no sound at the end

    // Eight steps from row 1 lead to row 9, one short of the end, so the next step must still work
    // and the two after it must not.
    for (int i = 0; i < 8; ++i)
        ui().Command2(1)->click();
    EXPECT_EQ(route().ShownRow(), 9);
    ui().Command2(1)->click();
    EXPECT_EQ(route().ShownRow(), 10);
    const uint64_t last = mixer.serialOf(ch("S2"));
    ui().Command2(1)->click();
    ui().Command2(1)->click();
    EXPECT_EQ(route().ShownRow(), 10);
    EXPECT_EQ(mixer.serialOf(ch("S2")), last);
    EXPECT_EQ(boardUi().ChimeiCtl()->stripHeight() > 0, true);
}

TEST_F(RouteTest, StepSoundByDataColumn)
{
    // Column 13 holds r % 4: row 2 -> 2, row 4 -> 0.
    controls(opt()).Option2(1)->setChecked(true);
    // Index 12 is data column 13. Its values 1, 2 and 3 choose the sound fields 8, 9 and 10, and 0
    // chooses none.
    controls(opt()).Combo1()->setCurrentIndex(12);
    const QString one = sound(QStringLiteral("one.wav"));
    const QString two = path(QStringLiteral("two.wav"));
    // Ten times the length of the other sounds, so more than 441 remaining frames can only mean
    // this file.
    writeWav(two, 4410, constantSignal(0.5f));
    controls(opt()).txtSelectSound(8)->setText(one);
    controls(opt()).txtSelectSound(9)->setText(two);
    controls(opt()).txtSelectSound(10)->setText(sound(QStringLiteral("three.wav")));
    writeRoute(QStringLiteral("6"), makeRoute(6));
    setRoute(QStringLiteral("6"), QStringLiteral("1"));

    ui().Command2(1)->click(); // row 2: value 2
    EXPECT_EQ(app->snd().channelState(QStringLiteral("S2")), Mixer::State::Playing);
    EXPECT_EQ(mixer.remainingFrames(ch("S2")) > 441, true); // the long "two" sound
    mixer.close(ch("S2"));
    ui().Command2(1)->click(); // row 3: 3
    ui().Command2(1)->click(); // row 4: 0 -> no sound, but it steps
    EXPECT_EQ(route().ShownRow(), 4);
    mixer.close(ch("S2"));
    const uint64_t serial = mixer.serialOf(ch("S2"));
    // Any new play changes the serial; row 3 holds 3, so stepping back sounds by the row arrived
    // at, not the one left.
    ui().Command2(0)->click(); // back to row 3: 3
    EXPECT_NE(mixer.serialOf(ch("S2")), serial);
}

TEST_F(RouteTest, SynchronousStepSoundChangesTheFaresAfterItEnds)
{
    controls(opt()).Option6(0)->setChecked(true);
    const QString step = path(QStringLiteral("long.wav"));
    writeWav(step, kMixRate / 2, constantSignal(0.25f)); // half a second
    controls(opt()).txtSelectSound(7)->setText(step);
    writeRoute(QStringLiteral("2"), makeRoute(4));
    setRoute(QStringLiteral("2"), QStringLiteral("1"));
    // Taken after the route setting, so that its waits do not count towards the half second.
    const qint64 before = pause.elapsedMs;
    ui().Command2(1)->click();
    EXPECT_GE(pause.elapsedMs - before, 500);
    EXPECT_EQ(app->snd().channelState(QStringLiteral("S2")), Mixer::State::Ended);
    EXPECT_EQ(value(1), 100 + 20 + 1);
}

TEST_F(RouteTest, DisplayClearFollowsTheStateTable)
{
    writeRoute(QStringLiteral("9"), makeRoute(5));
    setRoute(QStringLiteral("9"), QStringLiteral("4"));
    ui().Check1()->click(); // cleared
    for (int j = 1; j <= 12; ++j)
        EXPECT_EQ(boardUi().Degit(j)->Value().toString(), QString()) << j;
    // The casts give the list one element type, which the braced list in a range-for needs.
    for (QWidget* w : {(QWidget*)ui().Frame1(0), (QWidget*)ui().Frame1(1), (QWidget*)ui().Command2(0),
                       (QWidget*)ui().Command2(1), (QWidget*)ui().grpM_Tape(), (QWidget*)ui().Frame6()})
        EXPECT_FALSE(w->isEnabled());
    // Check1 must stay usable, since it is the way back from the cleared display.
    EXPECT_TRUE(ui().Check1()->isEnabled());
    EXPECT_EQ(boardUi().TimeDegit(0)->Value().toString(), QString());
    EXPECT_FALSE(boardUi().Timer1()->isActive());

    ui().Check1()->click(); // restored
    for (QWidget* w : {(QWidget*)ui().Frame1(0), (QWidget*)ui().Frame1(1), (QWidget*)ui().Command2(0),
                       (QWidget*)ui().Command2(1), (QWidget*)ui().Frame6()})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(boardUi().Timer1()->isActive()); // the clock cells are hidden
    // Cells before the start section stay blank; the rest show the row again.
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(boardUi().Degit(j)->Value().toString(), QString()) << j;
    // The clear keeps the current row: row 4, cell 4 gives 144 without any step.
    EXPECT_EQ(value(4), 100 + 40 + 4);
}

TEST_F(RouteTest, OptionsClosedWhileClearedShowTheStopNameAgain)
{
    writeRoute(QStringLiteral("9"), makeRoute(5));
    setRoute(QStringLiteral("9"), QStringLiteral("2"));
    ui().Check1()->click();
    EXPECT_EQ(boardUi().ChimeiCtl()->stripImage().isNull() ? 0 : 1, 1);
    // Queued before the options open, so that the close can run from the event loop while the
    // click below is still in progress.
    QTimer::singleShot(0, &opt(), [this] { controls(opt()).Command4()->click(); });
    ui().Command4()->click();
    EXPECT_TRUE(board().isEnabled());
    EXPECT_TRUE(ctl().isEnabled());
    EXPECT_EQ(boardUi().Degit(5)->Value().toString(), QString()); // the cells stay blank
}

// --- one stop on the board

TEST_F(RouteTest, FaresFromTheStartSectionAndLateNightDoubling)
{
    std::vector<FareRow> rows = makeRoute(6);
    const int16_t fares[12] = {210, 210, 180, 180, 150, 0, 0, 0, 0, 0, 0, 0};
    // Row 5 is rows[4], and cell k shows cols[k - 1].
    for (int k = 0; k < 12; ++k)
        rows[4].cols[size_t(k)] = fares[k];
    writeRoute(QStringLiteral("1"), rows);
    setRoute(QStringLiteral("1"), QStringLiteral("1"));
    for (int i = 0; i < 4; ++i)
        ui().Command2(1)->click();
    ASSERT_EQ(route().ShownRow(), 5);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(value(k), fares[k - 1]) << k;

    // A fare of -1 is a mark, not an amount: late-night doubling must pass it through as -1, not
    // -2.
    rows[4].cols[2] = -1;
    writeRoute(QStringLiteral("1"), rows);
    setRoute(QStringLiteral("1"), QStringLiteral("1"));
    ui().Check2()->setChecked(true);
    for (int i = 0; i < 4; ++i)
        ui().Command2(1)->click();
    // Each fare above is doubled, 210 to 420 and 180 to 360; zeros stay zero.
    const int doubled[12] = {420, 420, -1, 360, 300, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(value(k), doubled[k - 1]) << k;
}

TEST_F(RouteTest, CellsBeforeTheStartSectionKeepTheirZero)
{
    writeRoute(QStringLiteral("1"), makeRoute(20));
    setRoute(QStringLiteral("1"), QStringLiteral("4"));
    for (int step = 0; step < 3; ++step) {
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(boardUi().Degit(k)->Value().toInt(), 0);
        // Rows 4, 5 and 6 give 144, 154 and 164 in cell 4, the first cell that carries a fare.
        EXPECT_EQ(value(4), 100 + 10 * route().ShownRow() + 4);
        ui().Command2(1)->click();
    }
    // From section 13 on no fare cell is written at all; information cells still are.
    controls(opt()).Check3(1)->setChecked(true);
    controls(opt()).Combo4(1)->setCurrentIndex(0);
    // Section 13 lies past the twelve cells, so no cell qualifies for a fare and only the ticket
    // number in cell 1 is written.
    setRoute(QStringLiteral("1"), QStringLiteral("13"));
    ui().Command2(1)->click();
    EXPECT_EQ(value(1), 14); // the ticket number of row 14
    for (int k = 2; k <= 12; ++k)
        EXPECT_EQ(boardUi().Degit(k)->Value().toInt(), 0) << k;
}

TEST_F(RouteTest, InformationCellsTakeThePlaceOfFaresInOrder)
{
    writeRoute(QStringLiteral("1"), makeRoute(5));
    controls(opt()).Check3(0)->setChecked(true); // stop order, counted from 0, into cell 12
    controls(opt()).Combo4(0)->setCurrentIndex(11);
    controls(opt()).Check3(4)->setChecked(true);
    controls(opt()).Check3(1)->setChecked(true); // ticket number into cell 5 ...
    controls(opt()).Combo4(1)->setCurrentIndex(4);
    controls(opt()).Check3(3)->setChecked(true); // ... but data column 13 comes later
    controls(opt()).Combo4(3)->setCurrentIndex(4);
    // Here the index chooses the data column, 12 for column 13, whereas the combo box above it
    // chooses the cell.
    controls(opt()).Combo4(4)->setCurrentIndex(12);
    ui().Check2()->setChecked(true); // never doubles an information cell
    setRoute(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(value(12), 0);
    EXPECT_EQ(value(5), 1); // column 13 of row 1
    ui().Command2(1)->click();
    // On row 2 the stop order is 1; doubling it would show 2, while the fare in cell 1 does go
    // from 121 to 242.
    EXPECT_EQ(value(12), 1);
    EXPECT_EQ(value(5), 2);
    EXPECT_EQ(value(1), 2 * (100 + 20 + 1));
}

TEST_F(RouteTest, DoubledFareOutside16BitsIsReported)
{
    std::vector<FareRow> rows = makeRoute(3);
    // Twice 20000 is 40000, above the 16-bit maximum of 32767. Two rows hold it, so both the route
    // setting and the first step overflow.
    rows[0].cols[0] = 20000;
    rows[1].cols[0] = 20000;
    writeRoute(QStringLiteral("1"), rows);
    ui().Check2()->setChecked(true);
    setRoute(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(prompter.messages().last(), QStringLiteral("オーバーフローしました。"));
    EXPECT_EQ(route().RowCount(), 3); // the route stays set
    EXPECT_TRUE(ui().Command2(1)->isEnabled());
    // Counted here because the route setting has already reported once.
    const int shown = prompter.messages().size();
    ui().Command2(1)->click(); // a step reports it the same way and the program goes on
    EXPECT_EQ(prompter.messages().size(), shown + 1);
    ui().Command2(1)->click();
    EXPECT_EQ(route().ShownRow(), 3);
    // Row 3 fits again, 2 * 131 = 262, so an overflow leaves no lasting effect on later stops.
    EXPECT_EQ(value(1), 2 * (100 + 30 + 1));
}

TEST_F(RouteTest, TicketDateFollowsTheDateChoiceAcrossMidnight)
{
    writeRoute(QStringLiteral("1"), makeRoute(5));
    clock.current = QDateTime(QDate(2024, 3, 7), QTime(23, 59, 0));
    controls(opt()).Option4(1)->setChecked(true); // the date kept at route setting
    setRoute(QStringLiteral("1"), QStringLiteral("1"));
    // Two minutes later the calendar day differs, so the kept date and today's date can be told
    // apart without setting the route again.
    clock.current = QDateTime(QDate(2024, 3, 8), QTime(0, 1, 0));
    EXPECT_EQ(ctl().ticketDateText(), QStringLiteral("03-07-2024"));
    controls(opt()).Option4(0)->setChecked(true); // today's date at every stop
    EXPECT_EQ(ctl().ticketDateText(), QStringLiteral("03-08-2024"));
    controls(opt()).Option4(2)->setChecked(true); // the fixed date
    // The fixed date is passed on exactly as stored, year first, unlike the other two modes.
    opt().model().set(opt().model().values().fixedDate, QStringLiteral("2009/03/07"));
    EXPECT_EQ(ctl().ticketDateText(), QStringLiteral("2009/03/07"));
}

TEST_F(RouteTest, RearEntryFrameDoubleClickSendsTheFrameBack)
{
    // At start the keypad frame lies on top.
    EXPECT_EQ(ctl().childAt(ui().Frame1(1)->geometry().center()) != nullptr, true);
    QTest::mouseDClick(ui().Frame1(1), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(ctl().rearEntryFrame(), 1);
    QWidget* top = ctl().childAt(QPoint(ui().Frame1(0)->x() + 3, ui().Frame1(0)->y() + 30));
    // childAt returns the innermost widget, so climb to the direct child of the window, which is
    // the frame itself.
    while (top && top->parentWidget() != &ctl())
        top = top->parentWidget();
    EXPECT_EQ(top, ui().Frame1(0));
}

} // namespace
} // namespace yorne::test
