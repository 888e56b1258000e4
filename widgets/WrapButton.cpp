/*
 * Paints a push button in two passes: the style draws it without text, then the caption is drawn
 * over it with wrapping.
 */
#include "widgets/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace yorne {

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Emptied after the copy is taken; otherwise the style would also draw the caption, on one
    // line.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Japanese captions have no spaces: wrap anywhere.
    p.drawItemText(area, Qt::AlignCenter | Qt::TextWrapAnywhere, option.palette, isEnabled(), caption,
                   QPalette::ButtonText);
}

} // namespace yorne
