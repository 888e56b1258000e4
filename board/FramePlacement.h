#pragma once
// Placing a window by its outer frame. On X11 the frame is known only some
// time after the window manager has framed the window, and until then a
// place is taken as the client's: the placement watches for the frame and
// places the window again then.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <optional>

class QTimer;
class QWidget;

namespace yorne {

// The smallest part of a window that must lie on one screen for the window
// to count as reachable: enough to grab it and drag it further in.
constexpr int kReachableWidth = 64;
constexpr int kReachableHeight = 32;

// Where a window of frame (its outer frame) goes so that a user can reach
// it on one of the screens' available areas: where it is when enough of it
// lies on one of them; otherwise moved into the area nearest to it
// (primary, the first area, when none is nearer), as far as it must and
// no further, its top-left kept within the area when it is larger.
QPoint placeWithinScreens(const QRect& frame, const QList<QRect>& areas);
// The same for the screens the program sees now.
QPoint placeWithinScreens(const QRect& frame);

class FramePlacement : public QObject {
    Q_OBJECT
public:
    explicit FramePlacement(QWidget& window);

    // The outer frame at the bottom-right corner of the window's screen.
    void placeAtBottomRight();
    // The outer frame's top-left at place (pixels), also when the frame is
    // not known yet; a place that leaves the window off every screen (kept
    // from another set of screens) is brought onto the nearest one.
    void moveFrameTo(const QPoint& place, bool bottomRight = false);

    // Raises and activates the window now and once more when the window
    // system has shown what it was busy with (a window that went full
    // screen is put on top when it appears).
    void bringToFront();
    static constexpr int kFrontAgainMs = 250;

private:
    void applyPending();

    QWidget& window_;
    struct Pending {
        QPoint place;
        bool bottomRight;
    };
    std::optional<Pending> pending_;
    QTimer* watch_ = nullptr;
    int polls_ = 0;
};

} // namespace yorne
