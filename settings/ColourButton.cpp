/*
 * A push button whose face shows the 24-bit colour it holds: setColour stores a new one, schedules
 * a repaint and announces it, and paintEvent fills the face with it.
 */
#include "settings/ColourButton.h"

#include "companion/Units.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace yorne {

ColourButton::ColourButton(uint32_t colour, QWidget* parent) : QPushButton(parent), colour_(colour & 0xFFFFFF)
{
    setAutoDefault(false);
}

void ColourButton::setColour(uint32_t colour)
{
    // Masked before the comparison, so 0xFF123456 equals a held 0x123456 and neither repaints nor
    // emits.
    colour &= 0xFFFFFF;
    if (colour == colour_) return;
    colour_ = colour;
    update();
    emit colourChanged(colour_);
}

QSize ColourButton::sizeHint() const
{
    return QSize(twipsToPx(495), twipsToPx(330));
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Bevel from the style, face in the button's colour, caption on top.
    p.drawPrimitive(QStyle::PE_PanelButtonCommand, opt);
    const QRect face = rect().adjusted(3, 3, -3, -3);
    p.fillRect(face, fromBgr(colour_));
    if (!opt.text.isEmpty()) p.drawControl(QStyle::CE_PushButtonLabel, opt);
}

} // namespace yorne
