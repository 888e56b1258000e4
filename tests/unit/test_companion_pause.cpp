// The real waits: a hold keeps input back but lets timers and painting run;
// a wait lets everything run.

#include "companion/SystemServices.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>

namespace yorne {
namespace {

// Records, in order, what reached it.
class Recorder : public QWidget {
public:
    QStringList log;
    int paints = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override { log << QStringLiteral("key %1").arg(e->text()); }
    void mousePressEvent(QMouseEvent*) override { log << QStringLiteral("mouse"); }
    void paintEvent(QPaintEvent*) override { ++paints; }
};

void postKey(QObject* to, const QString& text)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text));
}

void postClick(QWidget* to)
{
    const QPointF at(5, 5);
    QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, at, to->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// Runs an event loop briefly, as the main loop runs between handlers.
void runEventLoop(int ms = 5)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class RealPauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widget.resize(40, 40);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::processEvents();
        widget.log.clear();
        widget.paints = 0;
    }

    Recorder widget;
    RealPause pause;
};

TEST_F(RealPauseTest, HoldDefersInputButRunsTimersAndPaints)
{
    postKey(&widget, QStringLiteral("1"));
    widget.update();
    bool timerFired = false;
    // Due at once, so that a machine too busy to run the test for the whole
    // wait still reaches it inside the wait.
    QTimer::singleShot(0, &widget, [&] {
        timerFired = true;
        widget.log << QStringLiteral("timer");
        postClick(&widget);
        postKey(&widget, QStringLiteral("2"));
    });

    pause.holdInput(40);

    EXPECT_TRUE(timerFired);
    EXPECT_GT(widget.paints, 0);
    EXPECT_EQ(widget.log, QStringList{QStringLiteral("timer")});

    // Held input arrives once an event loop runs, in the order it came.
    runEventLoop();
    EXPECT_EQ(widget.log, (QStringList{QStringLiteral("timer"), QStringLiteral("key 1"),
                                       QStringLiteral("mouse"), QStringLiteral("key 2")}));
}

TEST_F(RealPauseTest, HoldDefersInputThatComesThroughTheWindowSystem)
{
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QWindow* window = widget.windowHandle();
    ASSERT_NE(window, nullptr);
    QTimer::singleShot(1, &widget, [&] {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(window, Qt::Key_B, Qt::NoModifier);
    });

    pause.holdInput(30);
    EXPECT_TRUE(widget.log.isEmpty()) << widget.log.join(',').toStdString();

    runEventLoop();
    EXPECT_EQ(widget.log, (QStringList{QStringLiteral("mouse"), QStringLiteral("key b")}));
}

TEST_F(RealPauseTest, HoldGivesInputBackAtItsDeadlineEvenInsideANestedLoop)
{
    // A timer opens a local loop during the hold (as a dialog would) that
    // only ends on a key press; the hold must not keep that key from it.
    bool nestedEnded = false;
    bool watchdog = false;
    QTimer::singleShot(1, &widget, [&] {
        QEventLoop nested;
        struct Quitter : QObject {
            QEventLoop* loop;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress) loop->quit();
                return false;
            }
        } quitter;
        quitter.loop = &nested;
        widget.installEventFilter(&quitter);
        QTimer::singleShot(3000, &nested, [&] {
            watchdog = true;
            nested.quit();
        });
        postKey(&widget, QStringLiteral("n"));
        nested.exec();
        widget.removeEventFilter(&quitter);
        nestedEnded = true;
    });

    pause.holdInput(30);

    EXPECT_TRUE(nestedEnded);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(widget.log, QStringList{QStringLiteral("key n")});
}

// A modal dialog opened during the hold gets the input meant for it; what
// was meant for the window it now blocks is not handled.
TEST_F(RealPauseTest, HeldInputForAWindowAModalDialogBlocksIsDropped)
{
    QDialog dialog;
    dialog.setModal(true);
    Recorder inDialog;
    inDialog.setParent(&dialog);
    inDialog.resize(20, 20);
    QTimer::singleShot(1, &widget, [&] {
        postKey(&widget, QStringLiteral("w"));
        QTimer::singleShot(0, &dialog, [&] {
            postKey(&inDialog, QStringLiteral("d"));
            // Closes the dialog once its key came, or in any case before long.
            QTimer::singleShot(200, &dialog, &QDialog::reject);
        });
        dialog.exec();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!inDialog.log.isEmpty()) dialog.reject();
    });
    poll.start(1);
    pause.holdInput(20);
    runEventLoop();
    EXPECT_EQ(inDialog.log, QStringList{QStringLiteral("key d")});
    EXPECT_TRUE(widget.log.isEmpty()) << widget.log.join(',').toStdString();
}

TEST_F(RealPauseTest, HeldInputForAReceiverDeletedMeanwhileIsDropped)
{
    QPointer<Recorder> doomed = new Recorder;
    postKey(doomed, QStringLiteral("x"));
    QTimer::singleShot(1, &widget, [&] { delete doomed.data(); });
    pause.holdInput(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(doomed.isNull());
}

// The handler that held goes on to its end before the input is handled:
// a yield inside it does not hand the input back, the event loop it
// returns to does, each event once and in order, also what came after the
// hold but before that loop.
TEST_F(RealPauseTest, HeldInputWaitsForTheEventLoopNotForAYield)
{
    QTimer::singleShot(1, &widget, [&] { postKey(&widget, QStringLiteral("1")); });
    pause.holdInput(20);
    postKey(&widget, QStringLiteral("2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.log.isEmpty()) << widget.log.join(',').toStdString();

    // A second hold before the loop runs keeps the order across both.
    QTimer::singleShot(1, &widget, [&] { postKey(&widget, QStringLiteral("3")); });
    pause.holdInput(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget.log.isEmpty()) << widget.log.join(',').toStdString();

    runEventLoop();
    runEventLoop();
    EXPECT_EQ(widget.log,
              (QStringList{QStringLiteral("key 1"), QStringLiteral("key 2"), QStringLiteral("key 3")}));
}

// Clicks held from the window system land on what they were made on, each
// once, however many there were.
TEST(RealPauseClicks, HeldClicksThroughTheWindowSystemLandWhereTheyWereMade)
{
    QWidget panel;
    panel.resize(120, 40);
    QStringList clicked;
    std::array<QPushButton*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        buttons[size_t(i)] = new QPushButton(QString::number(i), &panel);
        buttons[size_t(i)]->setGeometry(40 * i, 0, 40, 40);
        QObject::connect(buttons[size_t(i)], &QPushButton::clicked,
                         [&clicked, i] { clicked << QString::number(i); });
    }
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    RealPause pause;
    const int order[] = {2, 0, 1, 1, 0};
    QTimer::singleShot(1, &panel, [&] {
        for (int i : order) {
            const QPoint at(40 * i + 20, 20);
            QTest::mousePress(panel.windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(panel.windowHandle(), Qt::LeftButton, {}, at);
        }
    });
    pause.holdInput(40);
    EXPECT_TRUE(clicked.isEmpty());
    runEventLoop();
    EXPECT_EQ(clicked, (QStringList{"2", "0", "1", "1", "0"}));
}

// The end of the waits quits a wait that is running, makes later waits and
// holds return at once, and forgets the input held.
TEST_F(RealPauseTest, EndOfTheWaitsEndsThemAndDropsHeldInput)
{
    bool endedInside = false;
    QTimer::singleShot(1, &widget, [&] {
        postKey(&widget, QStringLiteral("1"));
        QTimer::singleShot(1, &widget, [&] {
            pause.endWaits();
            endedInside = true;
        });
        pause.waitEvents(60000); // quit by the end of the waits
    });
    pause.holdInput(60000);
    EXPECT_TRUE(endedInside);
    EXPECT_TRUE(pause.waitsEnded());

    pause.waitEvents(60000);
    pause.holdInput(60000);
    runEventLoop();
    EXPECT_TRUE(widget.log.isEmpty()) << widget.log.join(',').toStdString();
    postKey(&widget, QStringLiteral("2"));
    runEventLoop();
    EXPECT_EQ(widget.log, QStringList{QStringLiteral("key 2")});
}

TEST_F(RealPauseTest, WaitDeliversInputDuringTheWait)
{
    postKey(&widget, QStringLiteral("1"));
    bool timerFired = false;
    QTimer::singleShot(1, &widget, [&] {
        timerFired = true;
        postClick(&widget);
    });

    pause.waitEvents(30);

    EXPECT_TRUE(timerFired);
    EXPECT_EQ(widget.log, (QStringList{QStringLiteral("key 1"), QStringLiteral("mouse")}));
}

TEST_F(RealPauseTest, HoldOfNothingReturnsAtOnceAndHoldsNothing)
{
    postKey(&widget, QStringLiteral("1"));
    pause.holdInput(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.log, QStringList{QStringLiteral("key 1")});
}

TEST(SystemOsInfo, NamesVistaOnlyOnVista)
{
    const QString name = SystemOsInfo().osName();
    EXPECT_FALSE(name.isEmpty());
#ifndef Q_OS_WIN
    EXPECT_NE(name, QStringLiteral("Windows Vista"));
#endif
}

} // namespace
} // namespace yorne
