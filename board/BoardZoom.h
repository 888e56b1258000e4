#pragma once
// Showing the board larger: the board's own picture at 1x scaled up as
// pixels (every pixel becomes a square of factor x factor identical pixels,
// nothing blended), its shape scaled alike, and the fitting of the board
// onto a whole screen.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <functional>

namespace yorne {

// The zoom factors the board's menu offers.
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

// The image with each pixel repeated factor times across and down (factor
// >= 1). The device-pixel ratio is kept.
QImage scaleByPixels(const QImage& image, int factor);

// Scales only the pixels of rect of source (32-bit pixels) into target,
// which is source scaled by factor.
void scaleRectInto(const QImage& source, const QRect& rect, int factor, QImage& target);

// The smallest rectangle holding every pixel where two images of the same
// size and format differ; empty when they are the same.
QRect differingRect(const QImage& a, const QImage& b);

// The region with each of its pixels grown into a factor x factor square.
QRegion scaleRegion(const QRegion& region, int factor);

// The largest whole factor at which board fits into area, at least 1.
int largestFactorThatFits(const QSize& area, const QSize& board);
// The zoom factors (kMinZoom..kMaxZoom) at which board fits into area; ×1
// is always among them, and an empty area (no screen known) takes every one.
QList<int> zoomFactorsThatFit(const QSize& area, const QSize& board);

// The board as shown when it is larger than its own 1x layout: covers the
// whole board window and paints the picture it is given at its place over
// black. Mouse presses, moves, releases and double-clicks are handed to the
// 1x control under them, in the control's own 1x coordinates; a left press
// where there is no control goes to backgroundPress (the board's dragging).
// Context-menu requests pass on to the board.
class ZoomSurface : public QWidget {
    Q_OBJECT
public:
    ZoomSurface(QWidget& board, std::function<void(QMouseEvent*)> backgroundPress);

    // The scaled picture, its top-left within the surface, its factor and
    // its shape (in the picture's own coordinates): outside the shape the
    // surface is black.
    void present(const QImage& scaled, const QPoint& offset, int factor, const QRegion& shape);
    void setPicture(const QImage& scaled);
    // Only the part of the 1x picture within rect (in its pixels) changed.
    void updatePicture(const QImage& oneX, const QRect& rect);

    // The 1x board point under a point of the surface, or (-1,-1) outside
    // the picture.
    QPoint toBoard(const QPoint& shown) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The 1x control of the board under a surface point, or null.
    QWidget* controlAt(const QPoint& shown, QPoint& local) const;
    // Hands the event to the control under it; false when there is none.
    bool forward(QMouseEvent* event);

    QWidget& board_;
    std::function<void(QMouseEvent*)> backgroundPress_;
    QImage scaled_;
    QPoint offset_;
    int factor_ = 1;
    QRegion shape_;
    QPointer<QWidget> pressed_; // the control that received the press
};

} // namespace yorne
