/*
 * Captions the ticket-number labels: SeirikenNumSet looks the style up, sets label 1 apart by font
 * and height, and numbers the labels through fullWidthNumber.
 */
#include "board/mdlSeiriken.h"

#include "companion/JapaneseFonts.h"
#include "settings/TicketStyles.h"

#include <QLabel>

namespace yorne {

QString fullWidthNumber(int n, int16_t zero)
{
    QString text = QString::number(n);
    // Only 0 to 9 are padded: 7 becomes 07, while 12 and -3 stay as they are.
    if (zero != 0 && n >= 0 && n < 10) text.prepend(QLatin1Char('0'));
    QString out;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out.append(QChar(char16_t(0xFF10 + (c.unicode() - '0'))));
        else if (c == QLatin1Char('-'))
            out.append(QChar(char16_t(0xFF0D)));
        else
            out.append(c);
    }
    return out;
}

void SeirikenNumSet(std::array<QLabel*, 13>& labels, int16_t style, int16_t zero)
{
    const TicketStyle* chosen = ticketStyle(style);

    QLabel* first = labels[1];
    QFont font(kPGothic);
    if (style < 2) {
        font.setPointSize(17);
        first->setFont(font);
        first->move(first->x(), 18);
    } else {
        // A style of 2 or more without a table entry empties label 1.
        first->setText(chosen ? QString::fromUtf8(chosen->word) : QString());
        font.setPointSize(13);
        first->setFont(font);
        first->move(first->x(), 20);
    }

    if (!chosen) return; // nothing chosen: no caption changes
    // Label and number rise together: starting at label 2 with number 1, label 12 gets 11.
    for (int label = chosen->firstLabel, n = chosen->firstNumber; label <= 12; ++label, ++n)
        labels[size_t(label)]->setText(fullWidthNumber(n, zero));
}

} // namespace yorne
