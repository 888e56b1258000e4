// What waits for the windows' first pictures (the sound card, the window
// icon) runs once, after both windows have painted, or without a window that
// never paints once the limit has passed.

#include "tests/unit/board_fixture.h"

#include <QEvent>
#include <QTest>

namespace yorne::test {
namespace {

// Counts the paint events of every widget of the two windows.
class PaintLog : public QObject {
public:
    PaintLog(QWidget& board, QWidget& console) : board_(board), console_(console)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    int board = 0;
    int console = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (window == &board_) ++board;
            if (window == &console_) ++console;
        }
        return false;
    }

private:
    QWidget& board_;
    QWidget& console_;
};

constexpr int kNoLimitMs = 3600 * 1000;

TEST_F(BoardTest, WorkWaitsForBothWindowsFirstPaintAndRunsOnce)
{
    // The windows are shown but, as on a window system that has not exposed
    // them yet, cannot paint: turns of the event loop alone run nothing.
    board().hide();
    ctl().hide();
    PaintLog paints(board(), ctl());
    int runs = 0;
    int boardPaintsThen = 0;
    int consolePaintsThen = 0;
    app->afterFirstPaint(
        [&] {
            ++runs;
            boardPaintsThen = paints.board;
            consolePaintsThen = paints.console;
        },
        kNoLimitMs);
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
    // One window painted is not enough.
    board().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.board > 0; }));
    QTest::qWait(50);
    EXPECT_EQ(runs, 0);
    ctl().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    EXPECT_GT(boardPaintsThen, 0);
    EXPECT_GT(consolePaintsThen, 0);

    // Later paints do not run it again.
    board().repaint();
    ctl().repaint();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST_F(BoardTest, WorkRunsAtTheLimitWhenAWindowNeverPaints)
{
    ctl().hide(); // before it could paint
    int runs = 0;
    app->afterFirstPaint([&] { ++runs; }, 0);
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    ctl().show();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST_F(BoardTest, WorkNotRunBeforeTheBoardGoesIsDropped)
{
    int runs = 0;
    app->afterFirstPaint([&] { ++runs; }, kNoLimitMs);
    app.reset();
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace yorne::test
