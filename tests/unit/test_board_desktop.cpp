// The board among a desktop's windows and folders: where the picture's save
// dialog starts, the zoom factors the screen has room for, the view keys
// from the console, windows kept on screen, the console over a full-screen
// board, and the folder named when a route is missing.

#include "board/BoardZoom.h"
#include "board/DataIo.h"
#include "board/FramePlacement.h"
#include "board/PictureFolder.h"
#include "tests/unit/ini_fixture.h"
#include "tests/unit/zoom_fixture.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace yorne::test {
namespace {

TEST(PictureSaveFolder, WorkingFolderWhenWritableElsePicturesElseHome)
{
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("work"));
    const QString pictures = dir.filePath(QStringLiteral("Pictures"));
    const QString home = dir.filePath(QStringLiteral("home"));
    for (const QString& folder : {working, pictures, home})
        ASSERT_TRUE(QDir().mkpath(folder));
    // Permissions do not stop root: a folder that cannot be written is a
    // file standing at its place, or nothing at all.
    const QString notAFolder = dir.filePath(QStringLiteral("samples"));
    writeFile(notAFolder, "a file");
    const QString missing = dir.filePath(QStringLiteral("gone"));

    struct Case {
        QString working, pictures;
        QString suggested;
    };
    const Case cases[] = {
        {working, pictures, QStringLiteral("board.png")},
        {notAFolder, pictures, pictures + QStringLiteral("/board.png")},
        {missing, pictures, pictures + QStringLiteral("/board.png")},
        {notAFolder, missing, home + QStringLiteral("/board.png")},
        {notAFolder, notAFolder, home + QStringLiteral("/board.png")},
        {notAFolder, QString(), home + QStringLiteral("/board.png")},
        {QString(), pictures, pictures + QStringLiteral("/board.png")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggestedPicturePath(QStringLiteral("board.png"), c.working, c.pictures, home), c.suggested)
            << c.working.toStdString() << " " << c.pictures.toStdString();
}

TEST(ZoomFactors, OnlyThoseThatFitTheAvailableArea)
{
    struct Case {
        QSize area;
        QList<int> factors;
    };
    const Case cases[] = {
        {{800, 600}, {1}},
        {{1280, 800}, {1, 2}},
        {{1280, 567}, {1}}, // a panel takes the one row ×2 needed
        {{1158, 568}, {1, 2}},
        {{1920, 1080}, {1, 2, 3}},
        {{2316, 1136}, {1, 2, 3, 4}},
        {{400, 200}, {1}}, // smaller than the board itself: ×1 stays
        {{}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoomFactorsThatFit(c.area, QSize(579, 284)), c.factors)
            << c.area.width() << "x" << c.area.height();
}

// The enabled entries of the zoom menu as the user opens it.
QList<int> enabledFactors(Form1& board)
{
    QMenu* factors = board.contextMenu()->actions().first()->menu();
    emit factors->aboutToShow();
    QList<int> enabled;
    for (QAction* a : factors->actions())
        if (a->isEnabled()) enabled << a->data().toInt();
    return enabled;
}

TEST_F(ZoomTest, MenuOffersOnlyTheFactorsTheScreenHasRoomFor)
{
    const QSize area = board().screen()->availableGeometry().size();
    EXPECT_EQ(enabledFactors(board()), zoomFactorsThatFit(area, QSize(579, 284)));
    QMenu* factors = board().contextMenu()->actions().first()->menu();
    QAction* four = factors->actions()[3];
    if (area.width() < 4 * 579) {
        // A factor too large for the screen cannot be chosen.
        EXPECT_FALSE(four->isEnabled());
        four->trigger();
        EXPECT_EQ(board().zoom(), 1);
        EXPECT_EQ(board().size(), QSize(579, 284));
    }
    // Full screen, the factors are the way back to a window of that size.
    board().setFullScreenShown(true);
    EXPECT_EQ(enabledFactors(board()), zoomFactorsThatFit(area, QSize(579, 284)));
}

class TwoScreensTest : public ZoomTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs two screens";
        ZoomTest::SetUp();
    }
};

TEST_F(TwoScreensTest, ZoomMenuFollowsTheScreenTheBoardIsOn)
{
    board().move(1500, 100); // 1920 x 1080
    EXPECT_EQ(enabledFactors(board()), (QList<int>{1, 2, 3}));
    board().move(40, 60); // 1280 x 800
    EXPECT_EQ(enabledFactors(board()), (QList<int>{1, 2}));
}

TEST(Placement, AWindowOffEveryScreenIsBroughtBack)
{
    const QList<QRect> one{{0, 0, 800, 600}};
    const QList<QRect> two{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    const QSize board(579, 284);
    struct Case {
        const char* what;
        QList<QRect> screens;
        QRect frame;
        QPoint place;
    };
    const Case cases[] = {
        {"on screen", one, {{100, 100}, board}, {100, 100}},
        {"partly off, enough to grab", one, {{700, 500}, board}, {700, 500}},
        {"right of the screen", one, {{2000, 50}, board}, {221, 50}},
        {"a sliver left on screen", one, {{780, 100}, board}, {221, 100}},
        {"above and left", one, {{-1000, -1000}, board}, {0, 0}},
        {"below", one, {{300, 5000}, board}, {221, 316}},
        {"larger than the screen", one, {{5000, 5000}, board * 4}, {0, 0}},
        {"on the second screen", two, {{2500, 700}, board}, {2500, 700}},
        {"right of the second", two, {{4000, 500}, board}, {2621, 500}},
        {"below the first, beside the second", two, {{100, 900}, board}, {100, 516}},
        {"left of the first", two, {{-3000, 200}, board}, {0, 200}},
        {"below both, nearer the second", two, {{2000, 3000}, board}, {2000, 796}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeWithinScreens(c.frame, c.screens), c.place) << c.what;
}

TEST_F(IniBoardTest, BoardAndConsoleKeptOffScreenStartOnScreen)
{
    const QRect area = board().screen()->availableGeometry();
    IniValues v = saved();
    v.boardLeft = (area.right() + 2000) * 15; // a monitor that is no longer there
    v.boardTop = 100 * 15;
    v.consoleLeft = -3000 * 15;
    v.consoleTop = (area.bottom() + 500) * 15;
    writeFile(file(), encodeIni(v).bytes);
    restart();
    EXPECT_TRUE(area.contains(board().frameGeometry())) << board().frameGeometry().x();
    EXPECT_EQ(board().pos().y(), 100);
    EXPECT_TRUE(area.contains(ctl().frameGeometry())) << ctl().frameGeometry().y();
    EXPECT_EQ(ctl().frameGeometry().left(), area.left());

    // A place on screen is kept as it was.
    v.boardLeft = 30 * 15;
    v.boardTop = 40 * 15;
    v.consoleLeft = 100 * 15;
    v.consoleTop = 50 * 15;
    writeFile(file(), encodeIni(v).bytes);
    restart();
    EXPECT_EQ(board().pos(), QPoint(30, 40));
    EXPECT_EQ(ctl().pos(), QPoint(100, 50));
}

TEST_F(ZoomTest, ViewKeysWorkFromTheConsoleToo)
{
    QWidget* target = ui().Command2(1); // a console control with the focus
    board().setZoom(1);
    board().move(20, 30);
    QTest::keyClick(target, Qt::Key_F11);
    EXPECT_TRUE(board().isFullScreenShown());
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(board().isFullScreenShown());
    EXPECT_EQ(board().pos(), QPoint(20, 30));
    QTest::keyClick(target, Qt::Key_F11);
    ASSERT_TRUE(board().isFullScreenShown());
    QTest::keyClick(target, Qt::Key_F11);
    EXPECT_FALSE(board().isFullScreenShown());

    // Esc with nothing to leave goes on to the console's control.
    struct EscapeSeen : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) ++count;
            return false;
        }
    } seen;
    target->installEventFilter(&seen);
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(board().isFullScreenShown());
    EXPECT_EQ(seen.count, 1);

    // With a modifier, F11 is not the board's.
    QTest::keyClick(target, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(board().isFullScreenShown());
}

TEST_F(ZoomTest, StartedFullScreenTheConsoleIsInFront)
{
    ASSERT_TRUE((ViewSettings{2, true}.save(viewFile())));
    startWithViewFile();
    settle();
    EXPECT_TRUE(board().isFullScreenShown());
    EXPECT_EQ(QApplication::activeWindow(), &ctl());

    // Started in a window, the board's start is unchanged.
    ASSERT_TRUE((ViewSettings{2, false}.save(viewFile())));
    startWithViewFile();
    settle();
    EXPECT_FALSE(board().isFullScreenShown());
}

TEST(MissingRoute, TheMessageNamesTheFolderSearched)
{
    const QString here = QDir::currentPath();
    struct Case {
        QString folder;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("/srv/routes"), QStringLiteral("/srv/routes")},
        {QStringLiteral("/srv/routes/"), QStringLiteral("/srv/routes")},
        {QString(), here},
        {QStringLiteral("routes"), here + QStringLiteral("/routes")},
        {QStringLiteral("C:\\routes"), QStringLiteral("C:\\routes")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingRouteMessage(fareFilePath(c.folder, QStringLiteral("12"))),
                  QStringLiteral("指定した系統のデータがありません...\r\n  探したフォルダー：") + c.shown +
                      QStringLiteral("\r\n  ファイル名：12.hy3"))
            << c.folder.toStdString();
}

} // namespace
} // namespace yorne::test
