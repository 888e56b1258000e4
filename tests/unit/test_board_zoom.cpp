// The board zoomed: its size and shape, its picture scaled as pixels, the
// mouse at the larger size, its context menu and the picture of the board.

#include "board/BoardZoom.h"
#include "tests/unit/zoom_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <sys/stat.h>

namespace yorne::test {
namespace {

TEST(PixelScaling, EveryPixelBecomesASquareOfItself)
{
    // ARGB32 is not premultiplied, so a half-clear colour such as 0x80FFFFFF is kept exactly and
    // can be compared by value.
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb colours[6] = {0xFF102030, 0x80FFFFFF, 0xFF000000, 0x00000000, 0xFFFF0000, 0xFF00FF00};
    // Row by row: colour 4 lands at (4 % 3, 4 / 3) = (1, 1).
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    // Factor 1 is in the list because it must give the picture back unchanged.
    for (int f : {1, 2, 3, 4}) {
        const QImage scaled = scaleByPixels(image, f);
        EXPECT_EQ(scaled.size(), QSize(3 * f, 2 * f));
        EXPECT_EQ(pixelsNotScaled(image, scaled, f).count, 0) << f;
    }
    // A part scaled again over an older picture: only its squares change.
    QImage newer = image;
    // Two pixels that touch at a corner are changed. The differing rectangle spans columns 1 to 2
    // and rows 0 to 1, so it also takes in the unchanged (2,0) and (1,1).
    newer.setPixel(1, 0, 0xFF0000FF);
    newer.setPixel(2, 1, 0xFFFFFF00);
    QImage target = scaleByPixels(image, 3);
    const QRect changed = differingRect(newer, image);
    EXPECT_EQ(changed, QRect(1, 0, 2, 2));
    // The target still holds the older picture at 3x. Rewriting the 2 x 2 part touches the 6 x 6
    // pixels from (3,0) on; the check over the whole picture then shows that the rest was still
    // valid.
    scaleRectInto(newer, changed, 3, target);
    EXPECT_EQ(pixelsNotScaled(newer, target, 3).count, 0);
    EXPECT_TRUE(differingRect(image, image).isEmpty());
    // A third change in column 0 pulls the left edge out, so the rectangle becomes the whole 3 x 2
    // picture. The arguments are given the other way round this time.
    newer.setPixel(0, 1, 0xFF123456);
    EXPECT_EQ(differingRect(image, newer), QRect(0, 0, 3, 2));

    // Other formats come out as 32-bit pixels of the same colours.
    const QImage indexed = image.convertToFormat(QImage::Format_RGB16);
    // Compared with the converted picture, not the first one: RGB16 has already lost colour bits,
    // and that loss is not the scaler's.
    EXPECT_EQ(pixelsNotScaled(indexed, scaleByPixels(indexed, 2), 2).count, 0);
}

TEST(PixelScaling, RegionsGrowByWholeSquaresAndFactorsFitTheScreen)
{
    const QRegion shape = roundRectRegion(0, 0, 5, 4);
    const QRegion big = scaleRegion(shape, 3);
    // Walks the 15 x 12 pixels of the grown region. Dividing by 3 leads back to the source pixel,
    // so (14,11) must agree with (4,3).
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(big.contains(QPoint(x, y)), shape.contains(QPoint(x / 3, y / 3))) << x << "," << y;

    struct Case {
        QSize area;
        int factor;
    };
    // The narrower side decides: 1920 / 579 gives 3 and 1080 / 284 gives 3, while 1280 / 579 gives
    // 2 although the height would allow 3. 2316 x 1136 is exactly four times the board, and one
    // pixel less in width drops to 3. Areas smaller than the board, even an empty one, still give
    // 1. Nothing caps the result at 4, the largest factor setZoom() accepts: 3840 x 2160 gives 6.
    for (const Case& c :
         {Case{{800, 600}, 1}, Case{{1920, 1080}, 3}, Case{{1280, 1024}, 2}, Case{{3840, 2160}, 6},
          Case{{2316, 1136}, 4}, Case{{2315, 1136}, 3}, Case{{400, 300}, 1}, Case{{0, 0}, 1}})
        EXPECT_EQ(largestFactorThatFits(c.area, QSize(579, 284)), c.factor) << c.area.width();
}

// A control that records the mouse as it receives it.
class MouseLog : public QWidget {
public:
    using QWidget::QWidget;
    // One entry for each event in order of arrival, as "kind x,y". Tests clear it between steps.
    QStringList seen;

protected:
    void mousePressEvent(QMouseEvent* e) override { log("press", e); }
    void mouseMoveEvent(QMouseEvent* e) override { log("move", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { log("release", e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { log("double", e); }

private:
    void log(const char* what, QMouseEvent* e)
    {
        // position() is relative to the receiving widget, so the log shows the point the surface
        // worked out, not the one the test sent.
        const QPoint p = e->position().toPoint();
        seen << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(p.x()).arg(p.y());
    }
};

TEST(ZoomSurfaceMouse, ThePressedControlGetsTheMouseAtItsOneXPointsUntilTheRelease)
{
    QWidget board;
    // First the 1x size, for the layout of the control; the board grows to its zoomed size once
    // the surface exists.
    board.resize(300, 200);
    auto* control = new MouseLog(&board);
    control->setGeometry(40, 30, 20, 10);
    int backgroundPresses = 0;
    // The callback stands for the bare board: it counts the presses that no control took.
    auto* surface = new ZoomSurface(board, [&](QMouseEvent*) { ++backgroundPresses; });
    // A picture of 100 x 80 at 3x is 300 x 240. The extra 20 leave a margin of 10 on each side, so
    // the surface has to subtract an offset before it divides by the factor.
    board.resize(100 * 3 + 20, 80 * 3 + 20);
    QImage picture(300, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::gray);
    surface->present(picture, QPoint(10, 10), 3, QRegion(0, 0, 300, 240));
    // Sends straight to the surface and returns after the event is handled, so the log can be read
    // at once. The surface is the receiver even for points outside the picture.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &e);
    };
    // (10,10) + 3 * (45,33): the control's point (5,3).
    send(QEvent::MouseButtonPress, {145, 109}, Qt::LeftButton, Qt::LeftButton);
    // Out of the control and out of the picture, left and above.
    send(QEvent::MouseMove, {5, 4}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {5, 4}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {146, 111}, Qt::LeftButton, Qt::LeftButton);
    // The point (5,4) lies before the picture's origin: (5 - 10) / 3 rounds down to -2 and (4 -
    // 10) / 3 is -2; less the control's corner (40,30) that is (-42,-32). Rounding towards zero
    // would give -41. The double click at (146,111) falls into the same 3 x 3 square as the press
    // at (145,109), hence 5,3 again.
    EXPECT_EQ(control->seen, (QStringList{QStringLiteral("press 5,3"), QStringLiteral("move -42,-32"),
                                          QStringLiteral("release -42,-32"), QStringLiteral("double 5,3")}));
    EXPECT_EQ(backgroundPresses, 0);

    // Where there is no control the press goes to the board; a move after
    // the release goes to nobody.
    control->seen.clear();
    // Ends the hold that the double click began; the log was cleared before, so this release is
    // its first entry.
    send(QEvent::MouseButtonRelease, {146, 111}, Qt::LeftButton, Qt::NoButton);
    // (20,20) is the 1x point (3,3), where no control lies.
    send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    // This move is right over the control with the button down, yet the control must not see it,
    // because the press did not start there.
    send(QEvent::MouseMove, {145, 109}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(backgroundPresses, 1);
    EXPECT_EQ(control->seen, QStringList{QStringLiteral("release 5,3")});
    // A hidden control takes nothing.
    control->hide();
    // The same point as the very first press; with the control hidden it counts as bare board.
    send(QEvent::MouseButtonPress, {145, 109}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(backgroundPresses, 2);
}

TEST_F(ZoomTest, EachFactorScalesTheWindowAndItsShapeButNotTheLayout)
{
    const QRect cell = boardUi().Degit(7)->geometry();
    // Taken before the first zoom, as the reference for the return to 1x.
    const QImage before = board().grab().toImage();
    // The 1 comes last so that the checks after the loop see a board that has been zoomed and
    // brought back.
    for (int f : {2, 3, 4, 1}) {
        board().setZoom(f);
        EXPECT_EQ(board().size(), QSize(579 * f, 284 * f)) << f;
        EXPECT_EQ(board().shownFactor(), f);
        EXPECT_EQ(board().pos(), QPoint(0, 0)) << "the top-left corner stays";
        const QRegion mask = board().mask();
        const int w = 579 * f, h = 284 * f;
        // Each corner pixel of the 1x shape is a whole f x f square out.
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                              QPoint(f - 1, f - 1), QPoint(w - f, h - f)})
            EXPECT_FALSE(mask.contains(corner)) << f << ": " << corner.x() << "," << corner.y();
        // The pixels just beside the cut squares. At 2x the board is 1158 x 568 and the bottom
        // right cut begins at x = 1156, so (1155,567) must still belong to the shape.
        for (QPoint inside : {QPoint(f, 0), QPoint(0, f), QPoint(w - f - 1, h - 1), QPoint(w / 2, h / 2)})
            EXPECT_TRUE(mask.contains(inside)) << f << ": " << inside.x() << "," << inside.y();
        // The cut corners must not shrink the outline: the edges between them reach the full width
        // and height.
        EXPECT_EQ(mask.boundingRect(), QRect(0, 0, w, h));
        // The controls keep their 1x places.
        EXPECT_EQ(boardUi().Degit(7)->geometry(), cell);
    }
    // Back at 1x the controls show themselves again, as at the start.
    EXPECT_EQ(board().childAt(cell.center()), boardUi().Degit(7));
    // Pixel for pixel the same as before any zoom, so nothing of the larger picture is left over.
    EXPECT_EQ(board().grab().toImage(), before);
    // Out of range asks are clamped.
    board().setZoom(9);
    // 9 is taken as 4, and 4 * 579 x 4 * 284 is 2316 x 1136; 0 below is taken as 1.
    EXPECT_EQ(board().size(), QSize(2316, 1136));
    board().setZoom(0);
    EXPECT_EQ(board().size(), QSize(579, 284));
}

TEST_F(ZoomTest, ShownPictureIsTheOneXPictureScaledAsPixels)
{
    fillBoard();
    // Must be grabbed before setZoom(): afterwards a grab of the board gives the larger picture.
    const QImage oneX = board().grab().toImage();
    ASSERT_EQ(oneX.size(), QSize(579, 284));
    for (int f : {2, 3}) {
        board().setZoom(f);
        const ScaleMismatch m = pixelsNotScaled(oneX, board().grab().toImage(), f);
        EXPECT_EQ(m.count, 0) << f << ": " << m.first.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(ZoomTest, ShownPictureFollowsTheControlsByItself)
{
    board().setZoom(2);
    // Lets the zoomed picture come to rest first, so that what changes later comes from the
    // controls.
    settle();
    // A lit cell, a new panel picture: the controls ask to be repainted and
    // the shown picture follows without being told.
    boardUi().Degit(3)->setValue(888);
    ui().Option4(1)->click();
    // Nothing between the changes and the grab tells the board to refresh; the event loop alone
    // has to bring the new picture.
    settle();
    const QImage shown = board().grab().toImage();
    // The control itself still draws at 1x. Its place is therefore doubled in position and size to
    // cut the matching part out of the shown picture.
    const QImage cell = boardUi().Degit(3)->grab().toImage();
    const QRect place = boardUi().Degit(3)->geometry();
    const ScaleMismatch m =
        pixelsNotScaled(cell, shown.copy(QRect(place.topLeft() * 2, place.size() * 2)), 2);
    EXPECT_EQ(m.count, 0) << m.first.join(QLatin1Char(' ')).toStdString();
    const QPoint bare(60, 250); // no control there: the panel picture
    // The 1x pixel (60,250) covers (120,500) to (121,501) at 2x. The first and the last pixel of
    // that square are checked.
    EXPECT_EQ(shown.pixel(bare * 2), board().picture().pixel(bare));
    EXPECT_EQ(shown.pixel(bare * 2 + QPoint(1, 1)), board().picture().pixel(bare));
    // And the whole board still is its 1x picture scaled (the corners, clear
    // in the picture of the board, aside).
    QImage whole = board().boardPicture(1).convertToFormat(QImage::Format_RGB32);
    // boardPicture() leaves these four pixels clear and the grab does not. Taking the shown colour
    // for them keeps the difference out of the comparison.
    for (QPoint corner : {QPoint(0, 0), QPoint(578, 0), QPoint(0, 283), QPoint(578, 283)})
        whole.setPixel(corner, shown.pixel(corner * 2));
    const ScaleMismatch all = pixelsNotScaled(whole, shown, 2);
    EXPECT_EQ(all.count, 0) << all.first.join(QLatin1Char(' ')).toStdString();

    // The stop-name display too (it is hidden on this board: shown here only
    // to see its dots scroll at 2x).
    boardUi().ChimeiCtl()->show();
    boardUi().ChimeiCtl()->SetChimei(QStringLiteral("市役所前"));
    settle();
    // Both grabs follow the same settle() with no event loop between them, so the scrolling dots
    // cannot move on from one to the other.
    const QImage names = boardUi().ChimeiCtl()->grab().toImage();
    const QRect at = boardUi().ChimeiCtl()->geometry();
    const ScaleMismatch n =
        pixelsNotScaled(names, board().grab().toImage().copy(QRect(at.topLeft() * 2, at.size() * 2)), 2);
    EXPECT_EQ(n.count, 0) << n.first.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ZoomTest, DoubleClickAtTheLargerSizeReachesTheCellUnderIt)
{
    board().setZoom(3);
    // The answer has to be queued before the double click, since the dialog is answered while the
    // click is being handled.
    prompter.cellAnswers.push_back({1, /*zeroMode*/ 1, /*shift*/ 0, /*fillZero*/ 2});
    const QRect cell = boardUi().Degit(9)->geometry();
    // Sent to the window rather than to a widget, so the click takes the whole way through the
    // surface. Window coordinates are the 1x ones times 3.
    QTest::mouseDClick(board().windowHandle(), Qt::LeftButton, {}, cell.center() * 3);
    ASSERT_EQ(prompter.count(Prompt::Kind::CellSetup), 1);
    EXPECT_EQ(boardUi().Degit(1)->FillZero(), 2) << "the dialog's choice reached every cell";

    // Where the 1x layout has no cell, nothing opens.
    QTest::mouseDClick(board().windowHandle(), Qt::LeftButton, {}, QPoint(30, 780));
    // (30,780) at 3x is (10,260) at 1x. The count stays at the one dialog from before.
    EXPECT_EQ(prompter.count(Prompt::Kind::CellSetup), 1);
}

TEST_F(ZoomTest, KeysTypedIntoTheZoomedBoardReachTheConsole)
{
    for (bool fullScreen : {false, true}) {
        // Set anew in each round, so that the full screen round does not depend on what the one
        // before left behind.
        board().setZoom(3);
        board().setFullScreenShown(fullScreen);
        settle();
        // A different key in each round: F3 must bring panel 2 in the window, F2 panel 1 in full
        // screen.
        QTest::keyClick(board().windowHandle(), fullScreen ? Qt::Key_F2 : Qt::Key_F3); // ON1 / ON2
        settle();
        // Equal cache keys mean that both share the same image data, so this tells the panels
        // apart without comparing pixels.
        EXPECT_EQ(board().picture().cacheKey(), board().builtInPanel(fullScreen ? 1 : 2).cacheKey())
            << fullScreen;
        // The panel's number 1, lit on ON1 and ON2, as the zoomed board shows it.
        const QPoint number(205, 53);
        // Read back instead of assuming 3, because full screen may show another factor.
        const int f = board().shownFactor();
        // In full screen the picture is centred: what the factor leaves over is split in half on
        // both axes. In a window it starts at the corner.
        const QPoint offset = fullScreen
                                  ? QPoint((board().width() - 579 * f) / 2, (board().height() - 284 * f) / 2)
                                  : QPoint(0, 0);
        // Looks at the last pixel of the f x f square, which a wrong offset or factor would miss
        // more easily than the first.
        EXPECT_EQ(board().grab().toImage().pixel(offset + number * f + QPoint(f - 1, f - 1)),
                  board().picture().pixel(number))
            << fullScreen;
        // Guards the check above: if the number looked the same on the OFF panel, a picture that
        // never changed would pass too.
        ASSERT_NE(board().picture().pixel(number), board().builtInPanel(0).pixel(number));
        QTest::keyClick(board().windowHandle(), Qt::Key_F1); // OFF
        settle();
        EXPECT_EQ(board().picture().cacheKey(), board().builtInPanel(0).cacheKey()) << fullScreen;
        board().setFullScreenShown(false);
    }
}

TEST_F(ZoomTest, DragAtTwoTimesMovesByTheMouseTravel)
{
    board().setZoom(2);
    board().move(100, 50);
    QWindow* w = board().windowHandle();
    const QPoint grip(40, 500); // bare board at 2x (20, 250 at 1x)
    ASSERT_EQ(boardUi().ChimeiCtl()->geometry().contains(grip / 2), false);
    // Fixed once at the press. The later global points are counted from here, because the board
    // moves under the mouse and mapToGlobal() would move with it.
    const QPoint pressedAt = board().mapToGlobal(grip);
    sendMouse(board().childAt(grip), QEvent::MouseButtonPress, grip, pressedAt, Qt::LeftButton,
              Qt::LeftButton);
    // Kept for the rest of the drag, so that moves and release go to one and the same widget.
    QWidget* surface = board().childAt(grip);
    sendMouse(surface, QEvent::MouseMove, grip + QPoint(30, 12), pressedAt + QPoint(30, 12), Qt::NoButton,
              Qt::LeftButton);
    // (100,50) plus the travel (30,12). The travel is in screen pixels and is neither multiplied
    // nor divided by the factor.
    EXPECT_EQ(board().pos(), QPoint(130, 62));
    sendMouse(surface, QEvent::MouseMove, grip, pressedAt + QPoint(-45, 7), Qt::NoButton, Qt::LeftButton);
    // Travel counts from the press, not from the last move: (100 - 45, 50 + 7) is (55,57). The
    // local point is the grip again, so the global one must be what decides.
    EXPECT_EQ(board().pos(), QPoint(55, 57));
    sendMouse(surface, QEvent::MouseButtonRelease, grip, pressedAt + QPoint(-45, 7), Qt::LeftButton,
              Qt::NoButton);
    sendMouse(surface, QEvent::MouseMove, grip, pressedAt + QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(board().pos(), QPoint(55, 57)) << "released: the board stays";
    EXPECT_EQ(board().size(), QSize(1158, 568));
    (void)w;
}

TEST_F(ZoomTest, MenuOffersTheFactorsFullScreenAndThePicture)
{
    QMenu* menu = board().contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    // Visibility is not asked here, so all six entries are listed, including the two that the end
    // of this test finds hidden at 1x.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("表示倍率"), QStringLiteral("全画面表示"),
                                  QStringLiteral("画像をコピー"), QStringLiteral("画像をコピー（×1）"),
                                  QStringLiteral("画像を保存..."), QStringLiteral("画像を保存（×1）...")}));
    QMenu* factors = menu->actions().first()->menu();
    ASSERT_NE(factors, nullptr);
    QStringList captions;
    for (QAction* a : factors->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("×1"), QStringLiteral("×2"), QStringLiteral("×3"),
                                     QStringLiteral("×4")}));
    EXPECT_TRUE(factors->actions()[0]->isChecked());

    // Index 2 is the ×3 entry: 3 * 579 x 3 * 284 is 1737 x 852.
    factors->actions()[2]->trigger();
    EXPECT_EQ(board().size(), QSize(1737, 852));
    EXPECT_TRUE(factors->actions()[2]->isChecked());
    EXPECT_FALSE(factors->actions()[0]->isChecked());

    // At 3x the picture entries name the factor; the 1x ones show beside them.
    emit menu->aboutToShow();
    // The signal is emitted by hand: the entries are brought up to date for the factor without a
    // menu opening on the screen.
    texts.clear();
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) texts << a->text();
    // mid(2) skips the factor submenu and the full screen entry, whose texts do not depend on the
    // factor.
    EXPECT_EQ(texts.mid(2),
              (QStringList{QStringLiteral("画像をコピー（×3）"), QStringLiteral("画像をコピー（×1）"),
                           QStringLiteral("画像を保存（×3）..."), QStringLiteral("画像を保存（×1）...")}));
    // Pairs the signal above, as a real menu does when it closes, before the next showing.
    emit menu->aboutToHide();
    board().setZoom(1);
    emit menu->aboutToShow();
    // Each visible entry adds 1: the factors, full screen, one copy and one save make 4.
    int shown = 0;
    for (QAction* a : menu->actions())
        shown += !a->isSeparator() && a->isVisible();
    EXPECT_EQ(shown, 4) << "at 1x one copy and one save";
}

TEST_F(ZoomTest, WholeMenuIsTheBoardsEntriesThenTheAddedOnes)
{
    board().setZoom(2);
    QMenu menu;
    board().fillContextMenu(menu);
    QStringList texts;
    // Separators are written as "-" so that the grouping is checked along with the texts.
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The part after the tab in the last entry is what Qt menus show in the shortcut column.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("表示倍率"), QStringLiteral("全画面表示"), QStringLiteral("-"),
                           QStringLiteral("画像をコピー（×2）"), QStringLiteral("画像をコピー（×1）"),
                           QStringLiteral("画像を保存（×2）..."), QStringLiteral("画像を保存（×1）..."),
                           QStringLiteral("-"), QStringLiteral("最近使った路線"),
                           QStringLiteral("路線データの編集..."), QStringLiteral("自動運行...\tF9")}));
    // The board's entries act from the whole menu too.
    menu.actions()[0]->menu()->actions()[3]->trigger();
    EXPECT_EQ(board().size(), QSize(2316, 1136));
}

TEST_F(ZoomTest, PictureOfTheBoardAtOneXAndAtTheFactor)
{
    fillBoard();
    const QImage oneX = board().boardPicture(1);
    ASSERT_EQ(oneX.size(), QSize(579, 284));
    // Brought to the format of the expected values, so that pixel() can be compared with alpha and
    // all.
    const QImage seen = board().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The board as it looks, with clear corners where its shape leaves them out.
    for (QPoint corner : {QPoint(0, 0), QPoint(578, 0), QPoint(0, 283), QPoint(578, 283)})
        EXPECT_EQ(qAlpha(oneX.pixel(corner)), 0);
    // (1,0) and (577,283) lie right beside cut corners: they must be drawn, not cleared with them.
    for (QPoint p : {QPoint(1, 0), QPoint(300, 150), QPoint(200, 80), QPoint(577, 283)})
        EXPECT_EQ(oneX.pixel(p), seen.pixel(p)) << p.x() << "," << p.y();

    // From here on the board is shown at 4x while pictures are asked for at 1, 4 and 2: the size
    // must follow the argument, not the zoom.
    board().setZoom(4);
    struct Case {
        int factor;
        QSize size;
    };
    for (const Case& c : {Case{1, {579, 284}}, Case{4, {2316, 1136}}, Case{2, {1158, 568}}}) {
        const QImage picture = board().boardPicture(c.factor);
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(pixelsNotScaled(oneX, picture, c.factor).count, 0) << c.factor;
    }

    board().copyPicture(board().shownFactor());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2316, 1136));
    board().copyPicture(1);
    // Equal to the picture taken before zooming. The conversion is needed because the clipboard
    // may hand the image back in another format.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32), oneX);
}

TEST_F(ZoomTest, SavedPictureIsAPngOfTheChosenSize)
{
    board().setZoom(2);
    const QString file = path(QStringLiteral("board.png"));
    prompter.saveAnswers.push_back(file);
    ASSERT_TRUE(board().savePicture(board().shownFactor()));
    ASSERT_EQ(prompter.count(Prompt::Kind::SavePicker), 1);
    EXPECT_EQ(prompter.shown.last().title, QStringLiteral("画像を保存"));
    // The suggested name carries the factor.
    EXPECT_EQ(prompter.shown.last().text, QStringLiteral("board_x2.png"));
    ASSERT_EQ(prompter.shown.last().filters.size(), 1);
    EXPECT_EQ(prompter.shown.last().filters[0].pattern, QStringLiteral("*.png"));
    // Looks at the PNG signature in the file itself, since a name ending in .png proves nothing
    // about the contents.
    EXPECT_TRUE(readFile(file).startsWith("\x89PNG"));
    QImage read(file);
    EXPECT_EQ(read.size(), QSize(1158, 568));
    // PNG loses nothing, so the file read back must equal the picture exactly.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), board().boardPicture(2));

    // At 1x over the same file: replaced whole, no temporary file left.
    prompter.saveAnswers.push_back(file);
    ASSERT_TRUE(board().savePicture(1));
    EXPECT_EQ(QImage(file).size(), QSize(579, 284));
    // filter() matches any name that contains "board.png", so a temporary file named after the
    // target would be counted as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("board.png")).size(), 1);

    // Cancelled: nothing asked, nothing written.
    const int before = int(prompter.shown.size());
    // No answer is queued, which stands for a cancelled picker. The one prompt added is the picker
    // itself; a message box would make it two.
    EXPECT_FALSE(board().savePicture(2));
    EXPECT_EQ(prompter.shown.size(), before + 1);
    EXPECT_EQ(QImage(file).size(), QSize(579, 284));
}

TEST_F(ZoomTest, PictureIsNeverWrittenIntoWhatIsNoRegularFile)
{
    const QString fifo = path(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    prompter.saveAnswers.push_back(fifo);
    // The pipe has no reader, so a save that opened it for writing could wait without end instead
    // of returning false.
    EXPECT_FALSE(board().savePicture(1));
    ASSERT_EQ(prompter.count(Prompt::Kind::MessageBox), 1);
    EXPECT_EQ(
        prompter.messages().last(),
        QStringLiteral("「") + fifo +
            QStringLiteral("」は通常のファイルではなく名前付きパイプ（FIFO）のため、保存しませんでした。"));
    // Still a pipe: it was not replaced by a new file either.
    EXPECT_EQ(fileKind(fifo), FileKind::Fifo);

    // A folder that cannot be written: the reason is shown.
    const QString locked = path(QStringLiteral("missing/board.png"));
    // The folder "missing" was never made, and saving a picture must not make it.
    prompter.saveAnswers.push_back(locked);
    EXPECT_FALSE(board().savePicture(1));
    // Only the beginning is compared; the reason follows on the next line of the message.
    EXPECT_TRUE(prompter.messages().last().startsWith(QStringLiteral("「") + locked +
                                                      QStringLiteral("」に保存できませんでした。\r\n")));
    EXPECT_FALSE(QFileInfo::exists(locked));
}

} // namespace
} // namespace yorne::test
