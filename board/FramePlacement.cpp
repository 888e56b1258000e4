/*
 * Fits a window's outer frame onto the screens and corrects the place once the real frame is
 * known. A request goes through moveFrameTo, which moves the window at once with the margins known
 * now. If a visible window has no margins yet, the request is kept in pending_ and a timer polls
 * applyPending, which places the window again when the frame has grown beyond the client size or
 * gives up.
 */
#include "board/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace yorne {

namespace {

// How far a point lies outside a rectangle (0 inside), squared.
qint64 distanceSquared(const QRect& area, const QPoint& p)
{
    const qint64 dx = p.x() < area.left()    ? area.left() - p.x()
                      : p.x() > area.right() ? p.x() - area.right()
                                             : 0;
    const qint64 dy = p.y() < area.top()      ? area.top() - p.y()
                      : p.y() > area.bottom() ? p.y() - area.bottom()
                                              : 0;
    return dx * dx + dy * dy;
}

// The frame's place moved into area by as little as it takes.
QPoint clampedInto(const QRect& frame, const QRect& area)
{
    // The outer max wins, so a frame wider than the area keeps its left edge visible. With an area
    // from 0 to 1920 wide, an 800 wide frame at 1900 goes to 1120.
    const int x = std::max(area.left(), std::min(frame.left(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.top() + area.height() - frame.height()));
    return {x, y};
}

} // namespace

QPoint placeWithinScreens(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty() || frame.isEmpty()) return frame.topLeft();
    // A window smaller than the reachable size has to be seen whole.
    const int needW = std::min(frame.width(), kReachableWidth);
    const int needH = std::min(frame.height(), kReachableHeight);
    for (const QRect& area : areas) {
        const QRect seen = frame & area;
        if (seen.width() >= needW && seen.height() >= needH) return frame.topLeft();
    }
    const QRect* nearest = &areas.first();
    qint64 best = distanceSquared(*nearest, frame.center());
    for (const QRect& area : areas) {
        const qint64 d = distanceSquared(area, frame.center());
        // Strictly less, so on equal distance the earlier area stays chosen; the overload below
        // therefore lists the primary screen first.
        if (d < best) {
            best = d;
            nearest = &area;
        }
    }
    return clampedInto(frame, *nearest);
}

QPoint placeWithinScreens(const QRect& frame)
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
    return placeWithinScreens(frame, areas);
}

FramePlacement::FramePlacement(QWidget& window) : QObject(&window), window_(window) {}

void FramePlacement::placeAtBottomRight()
{
    QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QRect outer = window_.frameGeometry();
    moveFrameTo(QPoint(area.x() + area.width() - outer.width(), area.y() + area.height() - outer.height()),
                true);
}

void FramePlacement::moveFrameTo(const QPoint& requested, bool bottomRight)
{
    // The frame as it will be: its margins are those known now (none before
    // the window system has framed the window, which then places it again).
    const QRect outer = window_.frameGeometry();
    const QPoint place = placeWithinScreens(QRect(requested, outer.size()));
    window_.move(place);
    pending_.reset();
    // Equal sizes mean no margins yet. A hidden window is not watched, and one already framed
    // needs no second pass, which also ends the round trip from applyPending.
    if (!window_.isVisible() || window_.frameGeometry().size() != window_.size()) return;
    // Once framed, the place asked for is fitted again with the real frame.
    pending_ = Pending{requested, bottomRight};
    // A newer request replaces the pending one and gets the full wait again.
    polls_ = 0;
    if (!watch_) {
        watch_ = new QTimer(this);
        watch_->setInterval(20);
        connect(watch_, &QTimer::timeout, this, &FramePlacement::applyPending);
    }
    watch_->start();
}

void FramePlacement::bringToFront()
{
    window_.raise();
    window_.activateWindow();
    QTimer::singleShot(kFrontAgainMs, this, [this] {
        window_.raise();
        window_.activateWindow();
    });
}

void FramePlacement::applyPending()
{
    // At 20 ms a tick this gives up after about two seconds, so a window that never gets a frame
    // is not polled forever.
    if (!pending_ || ++polls_ > 100) {
        watch_->stop();
        pending_.reset();
        return;
    }
    if (window_.frameGeometry().size() == window_.size()) return; // not framed yet
    watch_->stop();
    // Copied out first, because placeAtBottomRight comes back through moveFrameTo, which resets
    // pending_. The corner is worked out anew there since the outer size now includes the margins.
    const Pending pending = *pending_;
    pending_.reset();
    if (pending.bottomRight)
        placeAtBottomRight();
    else
        window_.move(placeWithinScreens(QRect(pending.place, window_.frameGeometry().size())));
}

} // namespace yorne
