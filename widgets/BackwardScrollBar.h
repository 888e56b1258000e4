#pragma once
// A horizontal scroll bar that runs backwards.

#include <QScrollBar>

class QKeyEvent;

namespace yorne {

// A scroll bar that runs backwards: its left end is the larger value. The
// thumb is drawn mirrored, and so is every step, page and end action, so
// that the arrows, the trough, the wheel and the keys all move the thumb
// the way they point and the value with it.
class BackwardScrollBar : public QScrollBar {
public:
    explicit BackwardScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The actions come named as on a bar that grows to the right (the
    // right arrow and the trough right of the thumb add, "left edge" is the
    // minimum); this one grows to the left, so each is taken the other way.
    // The value is still the one before the action here.
    void mirror(int action);
};

} // namespace yorne
