#pragma once
// Placing a window by its outer frame. On X11 the frame is known only some
// time after the window manager has framed the window, and until then a
// place is taken as the client's: the placement watches for the frame and
// places the window again then.

#include <QObject>
#include <QPoint>
#include <optional>

class QTimer;
class QWidget;

namespace yorne {

class FramePlacement : public QObject {
    Q_OBJECT
public:
    explicit FramePlacement(QWidget& window);

    // The outer frame at the bottom-right corner of the window's screen.
    void placeAtBottomRight();
    // The outer frame's top-left at place (pixels), also when the frame is
    // not known yet.
    void moveFrameTo(const QPoint& place, bool bottomRight = false);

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
