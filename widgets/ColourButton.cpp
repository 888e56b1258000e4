#include "widgets/ColourButton.h"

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
    // Disabled, the face is the platform's disabled one and the colour only
    // a faded swatch on it, so that the button reads as greyed.
    p.drawPrimitive(QStyle::PE_PanelButtonCommand, opt);
    const QRect face = rect().adjusted(3, 3, -3, -3);
    if (isEnabled()) {
        p.fillRect(face, fromBgr(colour_));
    } else {
        const QColor greyed = palette().color(QPalette::Disabled, QPalette::ButtonText);
        const QColor colour = fromBgr(colour_);
        const QColor faded((colour.red() + greyed.red()) / 2, (colour.green() + greyed.green()) / 2,
                           (colour.blue() + greyed.blue()) / 2);
        p.fillRect(face, palette().color(QPalette::Disabled, QPalette::Button));
        const QRect swatch =
            face.adjusted(face.width() / 4, face.height() / 4, -face.width() / 4, -face.height() / 4);
        p.fillRect(swatch, faded);
        p.setPen(greyed);
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    if (!opt.text.isEmpty()) p.drawControl(QStyle::CE_PushButtonLabel, opt);
}

} // namespace yorne
