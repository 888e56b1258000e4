/*
 * Enlarges a picture of the board by whole factors and runs the widget that shows it over the real
 * controls. The free functions repeat pixels, find what changed between two pictures and work out
 * which factors fit. ZoomSurface keeps the scaled picture, its offset, factor and shape; present()
 * sets them all, and later calls replace the picture or refresh part of it. Mouse events take the
 * opposite path, from surface point back to 1x board point and on to the control there.
 */
#include "board/BoardZoom.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace yorne {

namespace {

// Division rounding down, also left of and above the picture.
int floorDiv(int a, int b)
{
    // Plain division truncates towards zero, which would put -1 in cell 0. With b = 4, -1 gives
    // -((1 + 3) / 4) = -1, and -5 gives -(8 / 4) = -2.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

QImage scaleByPixels(const QImage& image, int factor)
{
    if (image.isNull() || factor <= 1) return image;
    // 32-bit pixels throughout, so that a row is copied pixel by pixel.
    const QImage source = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    // The new image starts uninitialised; scaling the full source rect writes every pixel of it.
    QImage scaled(source.width() * factor, source.height() * factor, source.format());
    scaled.setDevicePixelRatio(source.devicePixelRatio());
    scaleRectInto(source, source.rect(), factor, scaled);
    return scaled;
}

void scaleRectInto(const QImage& source, const QRect& rect, int factor, QImage& target)
{
    const QRect r = rect & source.rect();
    // A target of the wrong size or depth is left untouched, as the row arithmetic below would run
    // outside its buffer.
    if (r.isEmpty() || factor < 1 || source.depth() != 32 || target.depth() != 32 ||
        target.size() != source.size() * factor)
        return;
    const size_t from = size_t(r.left()) * size_t(factor);
    const size_t rowBytes = size_t(r.width()) * size_t(factor) * sizeof(quint32);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        // The first scanLine call detaches a target that shares its pixels, so the later calls for
        // the same image leave this pointer valid. With factor 3, source row 4 fills target rows
        // 12 to 14: the first is built pixel by pixel, the others are copied from it.
        quint32* first = reinterpret_cast<quint32*>(target.scanLine(y * factor)) + from;
        quint32* out = first;
        for (int x = r.left(); x <= r.right(); ++x, out += factor)
            std::fill_n(out, factor, in[x]);
        for (int k = 1; k < factor; ++k)
            std::memcpy(reinterpret_cast<quint32*>(target.scanLine(y * factor + k)) + from, first, rowBytes);
    }
}

QRect differingRect(const QImage& a, const QImage& b)
{
    // Images that can't be compared pixel by pixel count as wholly changed.
    if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32) return a.rect() | b.rect();
    const size_t rowBytes = size_t(a.width()) * sizeof(quint32);
    int top = -1, bottom = -1, left = a.width(), right = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(b.constScanLine(y));
        if (std::memcmp(p, q, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x = 0;
        // Each scan stops at the bound already found, since only a pixel further out can widen the
        // rectangle. If one row differs at columns 5 to 9 and the next at 3 to 7, left goes from 5
        // to 3 and right stays 9.
        while (x < left && p[x] == q[x])
            ++x;
        left = std::min(left, x);
        int z = a.width() - 1;
        while (z > right && p[z] == q[z])
            --z;
        right = std::max(right, z);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRegion scaleRegion(const QRegion& region, int factor)
{
    if (factor <= 1) return region;
    QRegion scaled;
    for (const QRect& r : region)
        scaled += QRect(r.x() * factor, r.y() * factor, r.width() * factor, r.height() * factor);
    return scaled;
}

int largestFactorThatFits(const QSize& area, const QSize& board)
{
    if (board.width() <= 0 || board.height() <= 0) return 1;
    // Whole division drops the remainder: a 400 x 300 board in 1920 x 1080 gives min(4, 3) = 3.
    // kMaxZoom is not applied here.
    return std::max(1, std::min(area.width() / board.width(), area.height() / board.height()));
}

QList<int> zoomFactorsThatFit(const QSize& area, const QSize& board)
{
    QList<int> factors;
    for (int f = kMinZoom; f <= kMaxZoom; ++f)
        if (f == kMinZoom || area.isEmpty() ||
            (board.width() * f <= area.width() && board.height() * f <= area.height()))
            factors.append(f);
    return factors;
}

ZoomSurface::ZoomSurface(QWidget& board, std::function<void(QMouseEvent*)> backgroundPress)
    : QWidget(&board), board_(board), backgroundPress_(std::move(backgroundPress))
{
    // Qt then doesn't clear the background first, so paintEvent has to fill every pixel it is
    // asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A picture of the board: a screen reader reads the board's own displays.
    setAccessibleName(tr("拡大した運賃表示器の画像"));
    hide();
}

void ZoomSurface::present(const QImage& scaled, const QPoint& offset, int factor, const QRegion& shape)
{
    offset_ = offset;
    factor_ = std::max(1, factor);
    // Kept in surface coordinates, which is what paintEvent compares with the dirty region.
    shape_ = shape.translated(offset);
    setGeometry(board_.rect());
    raise();
    QWidget::show();
    setPicture(scaled);
}

void ZoomSurface::setPicture(const QImage& scaled)
{
    scaled_ = scaled;
    update();
}

void ZoomSurface::updatePicture(const QImage& oneX, const QRect& rect)
{
    // Copies nothing unless scaled_ is exactly factor_ times the size of oneX and both have 32-bit
    // pixels.
    scaleRectInto(oneX, rect, factor_, scaled_);
    // The part in this widget's own (device-independent) pixels, rounded out.
    const qreal ratio = scaled_.devicePixelRatio();
    // With factor 3 and ratio 1.5, a part at (10,4) sized 5 x 3 becomes (20,8) sized 10 x 6.
    // toAlignedRect rounds fractions outwards so no edge is left stale.
    const QRectF part(QPointF(rect.topLeft()) * factor_ / ratio, QSizeF(rect.size()) * factor_ / ratio);
    update(part.toAlignedRect().translated(offset_));
}

QPoint ZoomSurface::toBoard(const QPoint& shown) const
{
    const QPoint p = shown - offset_;
    const QSize size = scaled_.deviceIndependentSize().toSize();
    // Negative points are turned away before the division, which would otherwise round them into
    // cell 0. With offset (100,50) and factor 3, (107,58) becomes (7,8) and then (2,2).
    if (p.x() < 0 || p.y() < 0 || p.x() >= size.width() || p.y() >= size.height()) return {-1, -1};
    return {p.x() / factor_, p.y() / factor_};
}

void ZoomSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Black around the board and in the corners its shape leaves out; the
    // picture itself at one device pixel per pixel, so it is never resampled.
    const QRegion dirty(event->rect());
    for (const QRect& r : dirty - shape_)
        p.fillRect(r, Qt::black);
    p.setClipRegion(dirty & shape_);
    p.drawImage(offset_, scaled_);
}

QWidget* ZoomSurface::controlAt(const QPoint& shown, QPoint& local) const
{
    const QPoint at = toBoard(shown);
    if (at.x() < 0) return nullptr;
    // The topmost visible control of the 1x layout under the point, this
    // surface left out.
    const QObjectList& children = board_.children();
    // Later siblings are stacked above earlier ones, so the list is walked from its end. local is
    // written only when a control is found.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child == this || child->isWindow() || !child->isVisibleTo(&board_)) continue;
        if (!child->geometry().contains(at)) continue;
        QWidget* deepest = child;
        const QPoint inChild = child->mapFromParent(at);
        if (QWidget* inner = child->childAt(inChild)) deepest = inner;
        local = deepest->mapFrom(&board_, at);
        return deepest;
    }
    return nullptr;
}

bool ZoomSurface::forward(QMouseEvent* event)
{
    QPoint local;
    QWidget* target = nullptr;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        target = controlAt(event->position().toPoint(), local);
        // A press on the background stores null here, so the moves and release after it are not
        // forwarded either.
        pressed_ = target;
    } else if (pressed_) {
        // Like the window system's own grab: moves and the release go to the
        // control that received the press, wherever the mouse now is.
        target = pressed_;
        // toBoard can't serve here because it gives (-1,-1) for everything outside the picture,
        // while a drag needs the real position, negative or beyond the edge.
        const QPoint p = event->position().toPoint() - offset_;
        local = target->mapFrom(&board_, QPoint(floorDiv(p.x(), factor_), floorDiv(p.y(), factor_)));
        // While another button is still down the control keeps receiving the events. target
        // already holds it, so this release is still delivered.
        if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
            pressed_ = nullptr;
    }
    if (!target) return false;
    // Only the local position is recalculated; the global one stays where the mouse really is on
    // the screen.
    QMouseEvent handed(event->type(), QPointF(local), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    QApplication::sendEvent(target, &handed);
    event->accept();
    return true;
}

void ZoomSurface::mousePressEvent(QMouseEvent* event)
{
    if (forward(event)) return;
    if (event->button() == Qt::LeftButton && backgroundPress_) {
        backgroundPress_(event);
        event->accept();
        return;
    }
    // An ignored event goes on to the parent, the board window.
    event->ignore();
}

void ZoomSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (!forward(event)) event->ignore();
}

void ZoomSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (!forward(event)) event->ignore();
}

void ZoomSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!forward(event)) event->ignore();
}

} // namespace yorne
