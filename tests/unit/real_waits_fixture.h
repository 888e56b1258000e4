#pragma once
// A board whose blocking waits are the real ones, shortened: input typed
// during the lamp test goes through the real hold.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "board/BoardApp.h"
#include "board/Form1.h"
#include "board/frmCtl.h"
#include "companion/SystemServices.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/console_controls.h"
#include "tests/unit/options_controls.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace yorne::test {

// The real waits, shortened: a hold of the lamp test's three seconds lasts
// holdMs, a wait at most waitMs.
class ShortRealPause : public Pause {
public:
    int holdMs = 150;
    int waitMs = 5;
    QList<int> holds;
    std::function<void()> duringHold; // runs from a timer inside the next hold
    void holdInput(int ms) override
    {
        holds.append(ms);
        if (duringHold) QTimer::singleShot(0, std::exchange(duringHold, {}));
        real.holdInput(std::min(ms, holdMs));
    }
    void waitEvents(int ms) override { real.waitEvents(std::min(ms, waitMs)); }
    void endWaits() override { real.endWaits(); }
    bool waitsEnded() const override { return real.waitsEnded(); }

    RealPause real;
};

// Runs an event loop for ms milliseconds, as the program's main loop runs
// between the user's actions.
inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The board started with fake services but the shortened real waits, its
// fare files read from the test's folder, the console shown.
class RealWaitsBoardTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    ShortRealPause pause;
    FakeOsInfo os;
    Mixer mixer;
    NullSink sink{mixer};
    RecordingSpeechFactory speech;
    QTemporaryDir dir;
    std::unique_ptr<BoardApp> app;

    void SetUp() override
    {
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink, speech},
                                         QStringLiteral("TST"), dir.path());
        app->start();
        controls(app->option()).Text2(0)->setText(dir.path());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->ctl()));
    }
    void TearDown() override { app.reset(); }

    ConsoleControls ui() { return ConsoleControls{app->ctl()}; }
    // A click that comes through the window system, at the middle of the button.
    void clickThroughWindow(QPushButton* button)
    {
        const QPoint at = button->mapTo(&app->ctl(), button->rect().center());
        QTest::mouseClick(app->ctl().windowHandle(), Qt::LeftButton, {}, at);
    }
};

} // namespace yorne::test
