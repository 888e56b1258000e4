// The automatic run's window on the real board: opened from the board's
// menu, it reads the route's times file and presses the console's own
// buttons. Runs start at a time past their events, so that every press
// happens at the start, without waiting for time to pass.

#include "board/AutoRunWindow.h"
#include "board/ViewSettings.h"
#include "core/Cp932.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

namespace yorne::test {
namespace {

// Route 5 has four stops with fares 170, 180, 190 and 200 in column 1, so the fare on the board
// tells which stop is shown. Its announcement file has one line for each stop after the first. No
// times file is written here: a test that wants one writes it itself, and without it the run goes
// by the fixed interval.
class AutoRunWindowTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Both folder fields lead to the test's own directory, where the route's files are written
        // below.
        controls(opt()).Text2(0)->setText(dir.path());
        controls(opt()).Text2(1)->setText(dir.path());
        std::vector<FareRow> rows(4);
        for (int r = 0; r < 4; ++r) {
            rows[size_t(r)].StopName = QStringLiteral("停%1").arg(r + 1);
            rows[size_t(r)].cols[0] = int16_t(170 + 10 * r);
        }
        ASSERT_TRUE(writeBytes(path(QStringLiteral("5.hy3")), serializeFareFile(rows).value()));
        ASSERT_TRUE(
            writeBytes(path(QStringLiteral("5tp.csv")),
                       cp932::encode(QStringLiteral("次は停2,0,0\r\n次は停3,0,0\r\n次は停4,0,0\r\n"))));
    }
    // Keys the route in as a driver does: 10 for the route, then 5, 11 for the section, then 1,
    // and the reset button, which loads the file. A failing ASSERT leaves only this helper, so the
    // calling test would run on.
    void setRoute()
    {
        for (int key : {10, 5, 11, 1})
            ui().CommandButton1(key)->click();
        ui().Command1(1)->click();
        ASSERT_EQ(route().RowCount(), 4);
    }
    // Finds the menu entry by its object name, so a changed label does not matter here. The checks
    // are EXPECTs because ASSERT cannot stand in a function that returns a value.
    AutoRunWindow& openFromMenu()
    {
        QMenu menu;
        board().fillContextMenu(menu);
        QAction* entry = nullptr;
        for (QAction* a : menu.actions())
            if (a->objectName() == QLatin1String("openAutoRun")) entry = a;
        EXPECT_NE(entry, nullptr);
        if (entry) entry->trigger();
        EXPECT_NE(ctl().autoRunWindow(), nullptr);
        return *ctl().autoRunWindow();
    }
    // The start from a time has to be chosen before the click for the field to count. Presses
    // already due are made within the click, so a test can check the board right after this call.
    void startAt(AutoRunWindow& w, const QString& time)
    {
        w.findChild<QRadioButton*>(QStringLiteral("autoRunFromTime"))->setChecked(true);
        w.findChild<QLineEdit*>(QStringLiteral("autoRunStartTime"))->setText(time);
        w.findChild<QPushButton*>(QStringLiteral("autoRunStart"))->click();
    }
    QString source(AutoRunWindow& w) { return w.findChild<QLabel*>(QStringLiteral("autoRunSource"))->text(); }
    QString status(AutoRunWindow& w) { return w.findChild<QLabel*>(QStringLiteral("autoRunStatus"))->text(); }
    // The speech calls alone, in their order, without the 6 characters of "speak:".
    QStringList spoken() const
    {
        QStringList out;
        for (const QString& c : speech.log.calls)
            if (c.startsWith(QStringLiteral("speak:"))) out << c.mid(6);
        return out;
    }
};

TEST_F(AutoRunWindowTest, RunsTheRouteAlongItsTimesThroughTheConsoleButtons)
{
    // An empty field is an unknown time: the first stop has no arrival and the last no departure.
    ASSERT_TRUE(writeBytes(path(QStringLiteral("5.times.csv")), "stop,arrival,departure\n"
                                                                "停1,,8:00:00\n"
                                                                "停2,8:05:00,8:06:00\n"
                                                                "停3,8:10:00,8:10:00\n"
                                                                "停4,8:20:00,\n"));
    setRoute();
    AutoRunWindow& w = openFromMenu();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("自動運行"));
    EXPECT_EQ(source(w), QStringLiteral("時刻: 5.times.csv（4 か所）"));
    // The field is filled in with the route's first departure, its hour written with two digits.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("autoRunStartTime"))->text(),
              QStringLiteral("08:00:00"));

    // 8:07:00: stop 2 reached, stop 3 announced (10 s after 8:06:00).
    startAt(w, QStringLiteral("8:07:00"));
    EXPECT_EQ(route().ShownRow(), 2);
    // The fare of stop 2: 170 + 10.
    EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 180);
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("次は停2")});
    EXPECT_EQ(w.run().state(), AutoRun::State::Running);
    // From 8:07:00 to the arrival at 8:10:00 are 3 minutes, and at normal speed the real time is
    // the same.
    EXPECT_EQ(status(w), QStringLiteral("運行中　08:07:00\n次は 停3 まで 3:00（実時間 3:00）"));

    w.findChild<QPushButton*>(QStringLiteral("autoRunPause"))->click();
    EXPECT_EQ(w.run().state(), AutoRun::State::Paused);
    EXPECT_TRUE(status(w).startsWith(QStringLiteral("一時停止中")));
    // Stopping has to work from the pause too. The board stays at stop 2, and the next start goes
    // on from there.
    w.findChild<QPushButton*>(QStringLiteral("autoRunStop"))->click();
    EXPECT_EQ(w.run().state(), AutoRun::State::Idle);

    // Past the last arrival: the rest of the trip at once, to the end.
    startAt(w, QStringLiteral("9:00:00"));
    EXPECT_EQ(route().ShownRow(), 4);
    EXPECT_EQ(w.run().state(), AutoRun::State::Finished);
    EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 200);
}

// One key does three things by the run's state: it starts an idle run, pauses a running one and
// resumes a paused one. The steps are one sequence, each beginning in the state the step before
// left, so their order matters.
TEST_F(AutoRunWindowTest, ShiftF9StartsPausesAndResumesAndCtrlF9StopsFromEitherWindow)
{
    setRoute();
    // No window exists before the first key press, which has to make it without the menu.
    ASSERT_EQ(ctl().autoRunWindow(), nullptr);
    struct Step {
        QWindow* target;
        Qt::KeyboardModifier modifier;
        AutoRun::State after;
    };
    const Step steps[] = {
        {board().windowHandle(), Qt::ShiftModifier, AutoRun::State::Running},
        {ctl().windowHandle(), Qt::ShiftModifier, AutoRun::State::Paused},
        {board().windowHandle(), Qt::ShiftModifier, AutoRun::State::Running},
        {board().windowHandle(), Qt::ControlModifier, AutoRun::State::Idle},
        {ctl().windowHandle(), Qt::ShiftModifier, AutoRun::State::Running},
        {ctl().windowHandle(), Qt::ControlModifier, AutoRun::State::Idle},
    };
    int i = 0;
    for (const Step& s : steps) {
        ASSERT_NE(s.target, nullptr);
        // Sent to the window and not to one of its widgets, so the key must work wherever the
        // focus is.
        QTest::keyClick(s.target, Qt::Key_F9, s.modifier);
        ASSERT_NE(ctl().autoRunWindow(), nullptr) << "step " << i;
        EXPECT_EQ(ctl().autoRunWindow()->run().state(), s.after) << "step " << i;
        ++i;
    }
    // The keys never stepped the board by themselves: the run starts at the
    // stop on display and waits for its first departure.
    EXPECT_EQ(route().ShownRow(), 1);
}

TEST_F(AutoRunWindowTest, WithoutUsableTimesItSaysWhyAndRunsAtTheInterval)
{
    struct Case {
        const char* what;
        QByteArray file; // empty: no file
        QString source;
    };
    const QString fixed = QStringLiteral("停留所の間を一定の間隔で走ります。");
    const std::vector<Case> cases = {
        {"no file", QByteArray(), QStringLiteral("時刻ファイル「5.times.csv」がありません。") + fixed},
        {"bad line", "stop,arrival,departure\n停1,8時,\n",
         QStringLiteral(
             "時刻ファイル「%1」の 2 行目: 到着時刻「8時」は H:MM:SS か HH:MM:SS で書いてください。\n")
                 .arg(path(QStringLiteral("5.times.csv"))) +
             fixed},
        {"other stops", "stop,arrival,departure\n停1,,8:00:00\n停2,8:05:00,\n",
         QStringLiteral(
             "時刻ファイル「5.times.csv」の停留所（2 か所）が運賃データ（4 か所）と合いません。\n") +
             fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the case before, as the first case needs none to be there.
        QFile::remove(path(QStringLiteral("5.times.csv")));
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(writeBytes(path(QStringLiteral("5.times.csv")), c.file));
        }
        setRoute();
        AutoRunWindow& w = openFromMenu();
        // Reads the file again, so the text is about this case's file even if the window was
        // already there.
        w.loadRouteTimes();
        EXPECT_EQ(source(w), c.source);
        // At 60 s between stops, 0:02:00 is the arrival at stop 3.
        startAt(w, QStringLiteral("0:02:00"));
        EXPECT_EQ(route().ShownRow(), 3);
        // Ended here because the next case sets the route again, which should not happen under a
        // run in progress.
        w.run().stop();
    }
}

// Each entry falls back on its own. An announcement delay of 0 and an interval of 86400 are still
// taken; delays of 3601 and -1, intervals of 0 and 86401, speed 3 and the start "later" are not.
// The first text shows that the entries are read without a section heading.
TEST(AutoRunSettingsText, AnEntryOutOfItsRangeKeepsItsDefault)
{
    struct Case {
        const char* text;
        AutoRunSettings expected;
    } const cases[] = {
        {"autoRunSpeed=60\nautoRunAnnounceSeconds=0\nautoRunIntervalSeconds=86400\nautoRunStart=time\n",
         {60, 0, 86400, true}},
        {"autoRunSpeed=3\nautoRunAnnounceSeconds=3601\nautoRunIntervalSeconds=0\nautoRunStart=later\n", {}},
        {"autoRunSpeed=x\nautoRunAnnounceSeconds=-1\nautoRunIntervalSeconds=86401\n", {}},
        {"[view]\nzoom=2\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ViewSettings v = ViewSettings::fromText(c.text);
        EXPECT_EQ(v.autoRun, c.expected);
        EXPECT_EQ(ViewSettings::fromText(v.toText()), v); // read back as written
    }
}

TEST_F(AutoRunWindowTest, TheRunsChoicesAreKeptInTheViewFileForTheNextRun)
{
    const QString file = dir.filePath(QStringLiteral("config/view.ini"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    ASSERT_TRUE(writeBytes(file, "[view]\nzoom=2\nfullScreen=false\n"));
    // The old program is destroyed before the new one is made, since both work on the fixture's
    // fakes. The settings file is named before start(), and the folders are entered again because
    // the fields are new ones.
    auto restart = [&] {
        app.reset();
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink, speech},
                                         QStringLiteral("TST"), dir.path());
        app->setViewSettingsFile(file);
        app->start();
        controls(opt()).Text2(0)->setText(dir.path());
        controls(opt()).Text2(1)->setText(dir.path());
    };
    restart();
    {
        // The reference is kept to a block of its own, as the restart below replaces the program
        // it came from.
        AutoRunWindow& w = openFromMenu();
        auto* speed = w.findChild<QComboBox*>(QStringLiteral("autoRunSpeed"));
        // Chosen by the speed stored with the entry, not by its position, so a speed added to the
        // list does not upset the test.
        speed->setCurrentIndex(speed->findData(60));
        w.findChild<QSpinBox*>(QStringLiteral("autoRunAnnounceDelay"))->setValue(5);
        w.findChild<QSpinBox*>(QStringLiteral("autoRunInterval"))->setValue(30);
        w.findChild<QRadioButton*>(QStringLiteral("autoRunFromTime"))->setChecked(true);
    }
    // The program is still running and nothing asked it to save: the choices are written as they
    // are made, beside the zoom that was in the file.
    EXPECT_EQ(ViewSettings::load(file), (ViewSettings{2, false, {60, 5, 30, true}}));
    // Quitting writes the zoom and keeps the run's choices.
    app->shutdown();
    EXPECT_EQ(ViewSettings::load(file), (ViewSettings{2, false, {60, 5, 30, true}}));

    restart();
    AutoRunWindow& w = openFromMenu();
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("autoRunSpeed"))->currentData().toInt(), 60);
    // The speed read from the file must reach the run itself, not only the box.
    EXPECT_EQ(w.run().speed(), 60);
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("autoRunAnnounceDelay"))->value(), 5);
    EXPECT_EQ(w.findChild<QSpinBox*>(QStringLiteral("autoRunInterval"))->value(), 30);
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("autoRunFromTime"))->isChecked());
    // The interval reaches the run: at 30 s between stops, 0:01:00 is the arrival at stop 3.
    setRoute();
    startAt(w, QStringLiteral("0:01:00"));
    EXPECT_EQ(route().ShownRow(), 3);
    w.run().stop();
}

} // namespace
} // namespace yorne::test
