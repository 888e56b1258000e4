// How the board is shown from one run to the next: full screen, leaving it,
// the side file of the zoom and full-screen choice, and the settings file
// and the board's saved place, which zooming leaves as they are.

#include "board/BoardZoom.h"
#include "tests/unit/ini_fixture.h"
#include "tests/unit/zoom_fixture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <sys/stat.h>

namespace yorne::test {
namespace {

// Checks the board's zoom and full-screen choice from its text form to its effect over several
// runs. ViewSettings is tested alone first, as text and as a file; then the board is put into full
// screen and out again, shut down and restarted, with the side file read between runs. The last
// tests watch the main settings file, which keeps the board's place but knows nothing of the zoom.
// Pictures taken at 1x serve as the reference for what the enlarged board must show.
TEST(ViewSettingsText, MissingOrBrokenEntriesKeepTheDefaults)
{
    struct Case {
        const char* text;
        int zoom;
        bool fullScreen;
    };
    // An entry that cannot be used falls back to its default without touching the other one. Zoom
    // takes 1 to 4, and 0, 5 or "2x" give 1 and not the nearest factor. The section line may be
    // missing, blanks around the equals sign are allowed, and 1 counts as true while "yes" does
    // not.
    const Case cases[] = {
        {"", 1, false},
        {"[view]\nzoom=3\nfullScreen=true\n", 3, true},
        {"zoom = 4\r\nfullScreen = 1\r\n", 4, true},
        {"[view]\nzoom=2\n", 2, false},
        {"[view]\nzoom=5\nfullScreen=yes\n", 1, false},
        {"[view]\nzoom=0\n", 1, false},
        {"[view]\nzoom=-2\n", 1, false},
        {"[view]\nzoom=2x\nfullScreen=false\n", 1, false},
        {"; zoom=3\n# fullScreen=true\nzoom\n=4\n", 1, false},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 1, false},
    };
    for (const Case& c : cases) {
        const ViewSettings v = ViewSettings::fromText(QByteArray(c.text, qsizetype(std::strlen(c.text))));
        EXPECT_EQ(v.zoom, c.zoom) << c.text;
        EXPECT_EQ(v.fullScreen, c.fullScreen) << c.text;
    }
    EXPECT_EQ(ViewSettings({3, true}).toText(), QByteArray("[view]\nzoom=3\nfullScreen=true\n"));
}

TEST(ViewSettingsFile, SavedAndReadBackAndOnlyFromARegularFile)
{
    QTemporaryDir dir;
    // Neither new nor folder exists yet, so the save has to create both.
    const QString file = dir.filePath(QStringLiteral("new/folder/view.ini"));
    EXPECT_EQ(ViewSettings::load(file), ViewSettings{}) << "missing";
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    ASSERT_TRUE((ViewSettings{4, true}.save(file)));
    EXPECT_EQ(ViewSettings::load(file), (ViewSettings{4, true}));
    ASSERT_TRUE((ViewSettings{2, false}.save(file)));
    EXPECT_EQ(readFile(file), QByteArray("[view]\nzoom=2\nfullScreen=false\n"));

    // A named pipe is neither read (which would wait for a writer) nor written.
    const QString fifo = dir.filePath(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(ViewSettings::load(fifo), ViewSettings{});
    EXPECT_FALSE((ViewSettings{3, false}.save(fifo)));
    // A save that renamed a finished file over the pipe would have replaced it, so the kind is
    // checked again.
    EXPECT_EQ(fileKind(fifo), FileKind::Fifo);
    // A folder in the file's place.
    EXPECT_FALSE((ViewSettings{3, false}.save(dir.filePath(QStringLiteral("new")))));
}

TEST_F(ZoomTest, FullScreenFillsTheScreenWithTheBoardCentredOverBlack)
{
    fillBoard();
    // Taken at 1x before the zoom changes; the full-screen picture is compared with it below.
    const QImage oneX = board().grab().toImage();
    board().setZoom(2);
    board().move(30, 40);
    board().setFullScreenShown(true);
    QScreen* screen = board().screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->geometry();
    EXPECT_TRUE(board().isFullScreen());
    EXPECT_EQ(board().geometry(), area);
    EXPECT_TRUE(board().mask().isEmpty()) << "no shape over the whole screen";
    // The factor in full screen comes from the screen's size and not from the zoom of 2 set above.
    const int f = largestFactorThatFits(area.size(), QSize(579, 284));
    EXPECT_EQ(board().shownFactor(), f);

    const QImage shot = board().grab().toImage();
    const QSize shown(579 * f, 284 * f);
    // The division drops half pixels. On a 1920 x 1080 screen the factor is 3, the board 1737 x
    // 852 and the offset (91, 114).
    const QPoint offset((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2);
    // The board's picture with black in the corners its shape leaves out.
    const ScaleMismatch m = pixelsNotScaled(withBlackCorners(oneX), shot.copy(QRect(offset, shown)), f);
    EXPECT_EQ(m.count, 0) << m.first.join(QLatin1Char(' ')).toStdString();
    const QRgb black = qRgb(0, 0, 0);
    // Where the board fills the screen in one direction there is no margin, and the points tested
    // would lie outside the picture.
    if (offset.x() > 0) {
        EXPECT_EQ(shot.pixel(offset.x() - 1, area.height() / 2), black);
        EXPECT_EQ(shot.pixel(offset.x() + shown.width(), area.height() / 2), black);
    }
    if (offset.y() > 0) {
        EXPECT_EQ(shot.pixel(area.width() / 2, offset.y() - 1), black);
        EXPECT_EQ(shot.pixel(area.width() / 2, offset.y() + shown.height()), black);
    }
    EXPECT_EQ(shot.pixel(0, 0), black);

    // The settings file's place is the one the board left.
    int32_t left = 0, top = 0;
    // The place is given in units of 15 to the pixel: (30, 40) must come back as 450 and 600,
    // although the window now covers the screen.
    board().GetFormInfo(left, top);
    EXPECT_EQ(left, 30 * 15);
    EXPECT_EQ(top, 40 * 15);
}

TEST_F(ZoomTest, EscapeOrTheMenuLeavesFullScreenAsTheBoardWas)
{
    struct Case {
        const char* how;
        std::function<void(Form1&)> leave;
    };
    // The first three ways go back to the zoom held before. The last picks ×3 from the factor
    // menu, which leaves full screen and changes the zoom in one step.
    const Case cases[] = {
        {"Esc", [](Form1& b) { QTest::keyClick(b.windowHandle(), Qt::Key_Escape); }},
        {"menu", [](Form1& b) { b.contextMenu()->actions()[1]->trigger(); }},
        {"F11", [](Form1& b) { QTest::keyClick(b.windowHandle(), Qt::Key_F11); }},
        {"a factor", [](Form1& b) { b.contextMenu()->actions()[0]->menu()->actions()[2]->trigger(); }},
    };
    for (const Case& c : cases) {
        board().setZoom(2);
        board().move(70, 20);
        board().contextMenu()->actions()[1]->trigger();
        ASSERT_TRUE(board().isFullScreenShown()) << c.how;
        EXPECT_TRUE(board().contextMenu()->actions()[1]->isChecked());
        c.leave(board());
        EXPECT_FALSE(board().isFullScreenShown()) << c.how;
        EXPECT_FALSE(board().isFullScreen()) << c.how;
        EXPECT_FALSE(board().contextMenu()->actions()[1]->isChecked());
        const int f = std::string(c.how) == "a factor" ? 3 : 2;
        EXPECT_EQ(board().zoom(), f) << c.how;
        EXPECT_EQ(board().size(), QSize(579 * f, 284 * f)) << c.how;
        EXPECT_EQ(board().pos(), QPoint(70, 20)) << c.how;
        // At factor 2 the cut corner is a 2 x 2 square, so (1, 0) is out and (2, 0) is in.
        EXPECT_FALSE(board().mask().contains(QPoint(f - 1, 0))) << c.how << ": shaped again";
        EXPECT_TRUE(board().mask().contains(QPoint(f, 0))) << c.how;
    }
    // Esc in a window is left to the board's other keys.
    QTest::keyClick(board().windowHandle(), Qt::Key_Escape);
    // Still 3, as the last case left it.
    EXPECT_EQ(board().zoom(), 3);
    EXPECT_FALSE(board().isFullScreenShown());
}

TEST_F(ZoomTest, ViewComesBackNextRunAndABrokenFileShowsOneX)
{
    startWithViewFile();
    EXPECT_EQ(board().size(), QSize(579, 284)) << "no file yet";
    board().setZoom(3);
    app->shutdown();
    EXPECT_EQ(readFile(viewFile()), QByteArray("[view]\nzoom=3\nfullScreen=false\n"));

    startWithViewFile();
    EXPECT_EQ(board().size(), QSize(1737, 852));
    EXPECT_TRUE(board().isVisible());
    // Full screen is a choice beside the zoom, so the file must hold 3 and true together.
    board().setFullScreenShown(true);
    app->shutdown();
    EXPECT_EQ(ViewSettings::load(viewFile()), (ViewSettings{3, true}));

    startWithViewFile();
    EXPECT_TRUE(board().isFullScreenShown());
    EXPECT_EQ(board().geometry(), board().screen()->geometry());
    EXPECT_EQ(board().zoom(), 3);

    // Neither value can be read, so both defaults apply: 1x in a window.
    writeFile(viewFile(), QByteArray("zoom=\xff\xfe\nfullScreen=maybe\n"));
    startWithViewFile();
    EXPECT_EQ(board().size(), QSize(579, 284));
    EXPECT_FALSE(board().isFullScreenShown());
    EXPECT_TRUE(prompter.messages().isEmpty()) << "a broken view file is passed over silently";
}

// Run by its own test on two offscreen screens side by side, 1280 x 800 and
// 1920 x 1080; skipped elsewhere.
class TwoScreensTest : public ZoomTest {
protected:
    void SetUp() override
    {
        // Skipping before the base SetUp means that no board is started for nothing.
        if (QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs two screens";
        ZoomTest::SetUp();
    }
};

TEST_F(TwoScreensTest, FullScreenTakesTheScreenTheBoardIsOnAtTheLargestFactor)
{
    fillBoard();
    const QImage oneX = board().grab().toImage();
    struct Case {
        QPoint place;
        QRect screen;
        int factor;
    };
    // On 1920 x 1080 factor 3 needs 1737 x 852 and fits, while 4 would need a width of 2316. On
    // 1280 x 800 factor 2 needs 1158 x 568, and 3 would be too wide at 1737.
    for (const Case& c :
         {Case{{1500, 100}, {1280, 0, 1920, 1080}, 3}, Case{{40, 60}, {0, 0, 1280, 800}, 2}}) {
        board().setZoom(1);
        board().move(c.place);
        board().setFullScreenShown(true);
        EXPECT_EQ(board().geometry(), c.screen);
        EXPECT_EQ(board().shownFactor(), c.factor);
        const QSize shown = QSize(579, 284) * c.factor;
        const QPoint offset((c.screen.width() - shown.width()) / 2, (c.screen.height() - shown.height()) / 2);
        const QImage shot = board().grab().toImage();
        EXPECT_EQ(pixelsNotScaled(withBlackCorners(oneX), shot.copy(QRect(offset, shown)), c.factor).count, 0)
            << c.factor;
        // The pixel diagonally outside the picture's top-left corner belongs to the black margin
        // on both screens.
        EXPECT_EQ(shot.pixel(offset - QPoint(1, 1)), qRgb(0, 0, 0));
        board().setFullScreenShown(false);
        EXPECT_EQ(board().pos(), c.place);
        EXPECT_EQ(board().size(), QSize(579, 284));
    }
}

class ZoomIniTest : public IniBoardTest {};

TEST_F(ZoomIniTest, ZoomingAndFullScreenLeaveTheSettingsFileAsItWas)
{
    // A settings file with every kind of value and the board away from the
    // top-left corner, as a save writes it.
    IniValues v = decodeIni(readFile(goldenPath("settings_japanese.bin"))).values;
    // 1500 and 750 are 100 and 50 pixels at 15 units each, the place asserted after the restart.
    v.boardLeft = 1500;
    v.boardTop = 750;
    // Encoded by the program's own writer, so that a later save of the same values can match it
    // byte for byte.
    const QByteArray golden = encodeIni(v).bytes;
    writeFile(file(), golden);
    restart();
    const QPoint place = board().pos();
    ASSERT_EQ(place, QPoint(100, 50));
    for (int f : {4, 2})
        board().setZoom(f);
    board().setFullScreenShown(true);
    board().setFullScreenShown(false);
    EXPECT_EQ(board().pos(), place);
    app->shutdown();
    EXPECT_EQ(readFile(file()), golden);

    // Full screen at the quit: the place before it is saved.
    restart();
    // This run ends without leaving full screen. Saving the window's current place would store the
    // screen's corner instead of (100, 50).
    board().setZoom(3);
    board().setFullScreenShown(true);
    app->shutdown();
    EXPECT_EQ(readFile(file()), golden);
}

TEST_F(ZoomIniTest, PlaceOfABoardMovedWhileZoomedIsItsTopLeftCorner)
{
    board().setZoom(2);
    board().move(123, 45);
    app->shutdown();
    const IniValues values = decodeIni(readFile(file())).values;
    // The corner is saved as it stands on the screen, not divided by the zoom: 123 gives 1845 and
    // 45 gives 675.
    EXPECT_EQ(values.boardLeft, 123 * 15);
    EXPECT_EQ(values.boardTop, 45 * 15);

    // Next run, at 1x, the board stands with that corner there.
    restart();
    EXPECT_EQ(board().size(), QSize(579, 284));
    EXPECT_EQ(board().pos(), QPoint(123, 45));
}

} // namespace
} // namespace yorne::test
