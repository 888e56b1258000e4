// The board on a screen of two device pixels per pixel (run by its own test
// with QT_SCALE_FACTOR=2; at a ratio of 1 these cases are skipped): every
// picture stays crisp, drawn at whole device pixels with nothing blended.

#include "tests/unit/zoom_fixture.h"

namespace yorne::test {
namespace {

class HiDpiTest : public ZoomTest {
protected:
    void SetUp() override
    {
        ZoomTest::SetUp();
        if (board().devicePixelRatioF() != 2.0) GTEST_SKIP() << "needs a device-pixel ratio of 2";
    }
    // Whether a visible control lies over the 1x point.
    bool underControl(QPoint p)
    {
        for (QObject* o : board().children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isVisible() && w->geometry().adjusted(-1, -1, 1, 1).contains(p)) return true;
        }
        return false;
    }
};

TEST_F(HiDpiTest, PanelPictureIsDrawnInWholeSquaresOfItsPixels)
{
    fillBoard();
    const QImage picture = board().picture().convertToFormat(QImage::Format_ARGB32);
    const QImage shot = board().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shot.size(), QSize(1158, 568));
    int compared = 0, blurred = 0;
    QStringList first;
    for (int y = 0; y < 284; ++y)
        for (int x = 0; x < 579; ++x) {
            if (underControl(QPoint(x, y))) continue;
            ++compared;
            const QRgb want = picture.pixel(x, y) | 0xFF000000u;
            for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
                if (shot.pixel(2 * x + d.x(), 2 * y + d.y()) != want) {
                    if (++blurred <= 5) first << QStringLiteral("%1,%2").arg(x).arg(y);
                    break;
                }
        }
    EXPECT_GT(compared, 579 * 284 / 3);
    EXPECT_EQ(blurred, 0) << first.join(QLatin1Char(' ')).toStdString();
}

TEST_F(HiDpiTest, ZoomedBoardScalesTheDevicePixelsAsPixels)
{
    fillBoard();
    const QImage oneX = board().grab().toImage();
    ASSERT_EQ(oneX.size(), QSize(1158, 568));
    board().setZoom(2);
    const QImage shot = board().grab().toImage();
    const ScaleMismatch m = pixelsNotScaled(oneX, shot, 2);
    EXPECT_EQ(m.count, 0) << m.first.join(QLatin1Char(' ')).toStdString();
    // The picture of the board keeps the board's own pixels.
    EXPECT_EQ(board().boardPicture(2).size(), QSize(1158, 568));
}

} // namespace
} // namespace yorne::test
