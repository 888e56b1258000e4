// The board's blocking waits with the real waits underneath: input typed
// during the lamp test, and the quit that must end every wait and scroll.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "board/BoardApp.h"
#include "board/DataIo.h"
#include "board/Form1.h"
#include "board/frmCtl.h"
#include "companion/SystemServices.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_controls.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/real_waits_fixture.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace yorne::test {
namespace {

const QString kLongName = QStringLiteral("西が丘ニュータウン"); // nine cells: scrolls

// Route `number`: `rows` stops named "<number>番<r>" (row `longRow` has the
// long name instead), fares 1000 x number + 10 x row + column.
std::vector<FareRow> makeRoute(int number, int rows, int longRow = 0)
{
    std::vector<FareRow> out(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        FareRow& row = out[size_t(r - 1)];
        row.StopName = r == longRow ? kLongName : QStringLiteral("%1番%2").arg(number).arg(r);
        row.TicketNo = int16_t(r);
        for (int k = 1; k <= 12; ++k)
            row.cols[size_t(k - 1)] = int16_t(number * 100 + 10 * r + k);
    }
    return out;
}

class RealWaitsTest : public RealWaitsBoardTest {
protected:
    frmCtl& ctl() { return app->ctl(); }
    Route& route() { return app->route(); }
    Form1& board() { return app->form1(); }
    BoardControls boardUi() { return BoardControls{app->form1()}; }
    void writeRoute(int number, const std::vector<FareRow>& rows)
    {
        const Result<QByteArray> file = serializeFareFile(rows);
        ASSERT_TRUE(file) << file.message().toStdString();
        const QByteArray& bytes = *file;
        ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("%1.hy3").arg(number)), bytes));
    }
};

// What the driver types during the lamp test is handled afterwards, in
// order and once each, as if typed just after it: "系統 4 2 区間 1" clicked
// and "リセット" pressed by key set route 42 from section 1.
TEST_F(RealWaitsTest, InputTypedDuringTheLampTestSetsTheRouteItSpells)
{
    writeRoute(12, makeRoute(12, 5));
    writeRoute(42, makeRoute(42, 4));
    for (int key : {10, 1, 2, 11, 3})
        ui().CommandButton1(size_t(key))->click(); // 系統 12 区間 3
    ctl().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ctl()));
    ui().Command1(1)->setFocus();

    bool typed = false;
    pause.duringHold = [&] {
        for (int key : {10, 4, 2, 11, 1})
            clickThroughWindow(ui().CommandButton1(size_t(key)));
        QTest::keyClick(ctl().windowHandle(), Qt::Key_Space);
        typed = true;
    };
    ui().Command1(1)->click();
    // Nothing typed was acted on inside the route setting that held it.
    EXPECT_EQ(route().RouteText(), QStringLiteral("12"));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(pause.holds.size(), 1);
    // Back in an event loop, the typing sets the second route, with its own
    // lamp test.
    for (int i = 0; i < 50 && pause.holds.size() < 2; ++i)
        runEventLoop(10);
    runEventLoop(10);

    ASSERT_TRUE(typed);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join('|').toStdString();
    EXPECT_EQ(pause.holds, (QList<int>{3000, 3000}));
    EXPECT_EQ(ui().Label2(0)->text(), QStringLiteral("42"));
    EXPECT_EQ(ui().Label2(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(route().RouteText(), QStringLiteral("42"));
    EXPECT_EQ(route().StartSection(), 1);
    EXPECT_EQ(route().ShownRow(), 1);
    EXPECT_EQ(boardUi().Degit(1)->Value().toInt(), 4200 + 10 + 1);
    EXPECT_EQ(boardUi().Degit(12)->Value().toInt(), 4200 + 10 + 12);
    // The stop name is that of the row shown, drawn as the display draws it.
    ChimeiCtl_B& chimei = *boardUi().ChimeiCtl();
    const QImage shown = chimei.stripImage();
    chimei.SetChimei(QStringLiteral("42番3"));
    EXPECT_NE(shown, chimei.stripImage());
    chimei.SetChimei(QStringLiteral("42番1"));
    EXPECT_EQ(shown, chimei.stripImage());
}

// Quitting while a long name scrolls: the scroll, and every call under it,
// ends, and the application's loop returns with status 0.
TEST_F(RealWaitsTest, QuitWhileALongNameScrollsEndsTheMainLoop)
{
    writeRoute(12, makeRoute(12, 3, 2));
    for (int key : {10, 1, 2, 11, 2})
        ui().CommandButton1(size_t(key))->click(); // 系統 12 区間 2
    ChimeiCtl_B& chimei = *boardUi().ChimeiCtl();
    // A scroll that went on after the quit would spin: after many clock
    // readings a short name stops it, and that counts as the failure.
    int readingsAfterQuit = 0;
    bool spun = false;
    chimei.setStepClock([&] {
        if (app->hasShutDown() && ++readingsAfterQuit == 100000) {
            spun = true;
            chimei.SetChimei(QStringLiteral("駅"));
        }
        return qint64(QDateTime::currentMSecsSinceEpoch());
    });

    bool scrolled = false;
    bool routeReturned = false;
    QTimer::singleShot(0, &ctl(), [&] {
        ui().Command1(1)->click();
        routeReturned = true;
    });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &ctl(), [&] {
        if (chimei.ScrollStop()) return;
        scrolled = true;
        watch.stop();
        prompter.messageAnswers.push_back(MsgResult::Yes);
        ctl().close();
    });
    watch.start(5);
    const int status = QCoreApplication::exec();

    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(app->hasShutDown());
    EXPECT_TRUE(routeReturned);
    EXPECT_FALSE(spun) << "the scroll went on after the quit";
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TST.in4"))));
}

// The same board with fake waits in virtual time.
class BoardWaitsTest : public BoardTest {};

// The quit answered during a frame's wait of the scroll ends the scroll at
// once; nothing waits after it.
TEST_F(BoardWaitsTest, QuitDuringAScrollEndsItAndAllWaitsAfter)
{
    controls(opt()).Text2(0)->setText(dir.path());
    ASSERT_TRUE(writeBytes(path(QStringLiteral("7.hy3")), serializeFareFile(makeRoute(7, 3, 1)).value()));
    int framesAfterQuit = 0;
    pause.onWait = [&](int ms) {
        if (ms != ChimeiCtl_B::kFrameMs) return;
        if (app->hasShutDown()) {
            // Stop a scroll that goes on, so that the test ends either way.
            if (++framesAfterQuit == 1000) boardUi().ChimeiCtl()->SetChimei(QStringLiteral("駅"));
            return;
        }
        prompter.messageAnswers.push_back(MsgResult::Yes);
        EXPECT_TRUE(ctl().close());
    };
    for (int key : {10, 7, 11, 1})
        ui().CommandButton1(size_t(key))->click();
    ui().Command1(1)->click();

    EXPECT_TRUE(app->hasShutDown());
    EXPECT_EQ(framesAfterQuit, 0);
    EXPECT_TRUE(pause.ended);
    EXPECT_EQ(boardUi().ChimeiCtl()->stripTop(), 0);
}

// A day of stepping between two long names, each step clicked while the
// previous name scrolls: the stack stays where it was, and the board shows
// the row stepped to.
TEST_F(BoardWaitsTest, SteppingBetweenLongNamesKeepsTheStackFlat)
{
    controls(opt()).Text2(0)->setText(dir.path());
    std::vector<FareRow> rows = makeRoute(8, 3, 1);
    rows[1].StopName = QStringLiteral("県立総合運動公園前"); // nine cells, as row 1's
    rows[0].StopName = QStringLiteral("中央三丁目東口");     // seven cells
    ASSERT_TRUE(writeBytes(path(QStringLiteral("8.hy3")), serializeFareFile(rows).value()));
    constexpr int kSteps = 5000;
    int steps = 0;
    int wrongRow = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    bool done = false;
    pause.onWait = [&](int ms) {
        if (done || ms != ChimeiCtl_B::kFrameMs) return;
        volatile char here = 0;
        const auto at = reinterpret_cast<std::uintptr_t>(&here);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        if (steps == kSteps || highest - lowest > 1024 * 1024) {
            // Step to the short name: every scroll ends.
            done = true;
            ui().Command2(1)->click();
            ui().Command2(1)->click();
            return;
        }
        // データ送り on row 1, データ戻し on row 2.
        ui().Command2(route().ShownRow() == 1 ? 1 : 0)->click();
        ++steps;
        if (route().ShownRow() != (steps % 2 ? 2 : 1) ||
            boardUi().ChimeiCtl()->stripHeight() != (steps % 2 ? 288 : 224))
            ++wrongRow;
    };
    for (int key : {10, 8, 11, 1})
        ui().CommandButton1(size_t(key))->click();
    ui().Command1(1)->click();

    EXPECT_EQ(steps, kSteps);
    EXPECT_EQ(wrongRow, 0);
    EXPECT_EQ(highest - lowest, 0u) << "the stack grew by " << (highest - lowest) << " bytes";
    EXPECT_EQ(route().ShownRow(), 3);
    EXPECT_TRUE(boardUi().ChimeiCtl()->ScrollStop());
}

} // namespace
} // namespace yorne::test
