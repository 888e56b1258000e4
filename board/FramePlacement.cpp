/*
 * Moves the window at once, then polls until its frame size differs from its client size and
 * places it once more. Only one request is pending, so a newer move replaces an older one. The
 * timer is made on first need and reused.
 */
#include "board/FramePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace yorne {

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

void FramePlacement::moveFrameTo(const QPoint& place, bool bottomRight)
{
    window_.move(place);
    pending_.reset();
    if (!window_.isVisible() || window_.frameGeometry().size() != window_.size()) return;
    pending_ = Pending{place, bottomRight};
    polls_ = 0;
    if (!watch_) {
        watch_ = new QTimer(this);
        watch_->setInterval(20);
        connect(watch_, &QTimer::timeout, this, &FramePlacement::applyPending);
    }
    watch_->start();
}

void FramePlacement::applyPending()
{
    // At 20 ms a poll, a window that never gains a frame is given up after about two seconds.
    if (!pending_ || ++polls_ > 100) {
        watch_->stop();
        pending_.reset();
        return;
    }
    if (window_.frameGeometry().size() == window_.size()) return; // not framed yet
    watch_->stop();
    const Pending pending = *pending_;
    pending_.reset();
    // The corner depends on the outer size, which the frame has changed.
    if (pending.bottomRight)
        placeAtBottomRight();
    else
        window_.move(pending.place);
}

} // namespace yorne
