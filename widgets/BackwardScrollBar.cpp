/*
 * Turns a horizontal scroll bar round by drawing it inverted and swapping its steps. Keys become
 * slider actions in keyPressEvent(); triggerAction() then emits actionTriggered, whose handler
 * mirror() replaces the position Qt had chosen before Qt commits it as the value. Arrow and trough
 * clicks take the same path through mirror().
 */
#include "widgets/BackwardScrollBar.h"

#include <QKeyEvent>

namespace yorne {

BackwardScrollBar::BackwardScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setInvertedAppearance(true);
    // The wheel follows the drawing by itself: up moves the thumb left.
    setInvertedControls(false);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { mirror(action); });
}

void BackwardScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Keys by where they point: left and up towards the left end.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    // Goes through mirror() like a click: with value 10 and single step 1, Left asks for a
    // subtraction, mirror() sets 11, and the thumb moves left.
    triggerAction(action);
    event->accept();
}

void BackwardScrollBar::mirror(int action)
{
    switch (action) {
    case SliderSingleStepAdd:
        // Starts from value(), as the slider position already holds Qt's own step;
        // setSliderPosition() keeps the result within the range.
        setSliderPosition(value() - singleStep());
        break;
    case SliderSingleStepSub:
        setSliderPosition(value() + singleStep());
        break;
    case SliderPageStepAdd:
        setSliderPosition(value() - pageStep());
        break;
    case SliderPageStepSub:
        setSliderPosition(value() + pageStep());
        break;
    case SliderToMinimum:
        setSliderPosition(maximum());
        break;
    case SliderToMaximum:
        setSliderPosition(minimum());
        break;
    // Other actions, such as dragging the thumb, keep the position Qt has set.
    default:
        break;
    }
}

} // namespace yorne
