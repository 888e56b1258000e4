/*
 * Draws two kinds of button whose captions wrap. For the option button, one helper builds the
 * style option with line breaks put into its text, and both the height calculation and the
 * painting go through it, so the room asked for and the lines drawn follow the same rule. The
 * latching button has the style draw an empty bevel and then writes the wrapped caption over it.
 */
#include "settings/OptionButtons.h"

#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

namespace yorne {

namespace {

// Breaks a caption into the lines that fit `width` pixels in `font`.
QString wrapLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A very narrow button can make the width zero or negative; with at least one pixel each
        // line still takes a character, so the loop ends.
        line.setLineWidth(std::max(width, 1));
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

WrapRadioButton::WrapRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapRadioButton::heightForWidth(int w) const
{
    QStyleOptionButton opt = optionFor(w);
    // Two line breaks mean three lines: with a line spacing of 12 and an indicator of 13 the
    // height is max(13, 36) + 4 = 40.
    const int lines = int(opt.text.count(QLatin1Char('\n'))) + 1;
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &opt, this);
    return std::max(indicator, lines * fontMetrics().lineSpacing()) + 4;
}

void WrapRadioButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt = optionFor(width());
    p.drawControl(QStyle::CE_RadioButton, opt);
}

QStyleOptionButton WrapRadioButton::optionFor(int w) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, w, std::max(height(), 1));
    const QRect textRect = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
    opt.text = wrapLines(text(), font(), textRect.width() - 2);
    return opt;
}

LatchButton::LatchButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCheckable(true);
    // Push buttons in a dialog are auto-default, so Enter on a focused latch button would press it
    // instead of the dialog's default button.
    setAutoDefault(false);
}

void LatchButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace yorne
