#pragma once
// The board shown larger: a board whose view is kept in a file of the test's
// own folder, and the check that one picture is another scaled as pixels.

#include "board/ViewSettings.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/file_faults.h"

#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTest>

namespace yorne::test {

// The pixels of big that are not the pixel of small at (x / factor,
// y / factor), as "x,y" texts (the first few) and their count.
struct ScaleMismatch {
    int count = 0;
    QStringList first;
};
inline ScaleMismatch pixelsNotScaled(const QImage& smallImage, const QImage& bigImage, int factor)
{
    ScaleMismatch m;
    const QImage small = smallImage.convertToFormat(QImage::Format_ARGB32);
    const QImage big = bigImage.convertToFormat(QImage::Format_ARGB32);
    if (big.width() != small.width() * factor || big.height() != small.height() * factor) {
        m.count = -1;
        m.first << QStringLiteral("size %1x%2").arg(big.width()).arg(big.height());
        return m;
    }
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (big.pixel(x, y) != small.pixel(x / factor, y / factor)) {
                if (++m.count <= 5) m.first << QStringLiteral("%1,%2").arg(x).arg(y);
            }
    return m;
}

// The 1x board as shown over black: its four corner pixels, which its shape
// leaves out, black.
inline QImage withBlackCorners(const QImage& oneX)
{
    QImage image = oneX.convertToFormat(QImage::Format_RGB32);
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                          QPoint(image.width() - 1, image.height() - 1)})
        image.setPixel(corner, qRgb(0, 0, 0));
    return image;
}

class ZoomTest : public BoardTest {
protected:
    QString viewFile() const { return dir.filePath(QStringLiteral("config/view.ini")); }

    // A fresh board that keeps its view in viewFile().
    void startWithViewFile()
    {
        app.reset();
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink, speech},
                                         QStringLiteral("TST"), dir.path());
        app->setViewSettingsFile(viewFile());
        app->start();
    }

    // Content in every kind of drawing: lit digits in both rows, numbered
    // labels over the lit backlight picture.
    void fillBoard()
    {
        ui().Option4(1)->click();
        for (int i = 1; i <= 12; ++i)
            boardUi().Degit(i)->setValue(i * 37);
    }

    // Lets the window system's events (the board's window being shown) and
    // the posted repaint requests run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }

    // A mouse event as the window system would send it, at a point of the
    // widget and a point of the screen.
    static void sendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                          Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        QApplication::sendEvent(w, &e);
    }
};

} // namespace yorne::test
