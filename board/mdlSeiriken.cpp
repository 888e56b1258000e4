/*
 * Turns a display style into the captions of the ticket-number labels. SeirikenNumSet first
 * settles label 1, which holds either a number or a word for riders without a ticket, then numbers
 * the labels through fullWidthNumber. From style 2 on, the even styles number from 1 and the odd
 * ones from 2.
 */
#include "board/mdlSeiriken.h"

#include "companion/JapaneseFonts.h"

#include <QLabel>

namespace yorne {

QString fullWidthNumber(int n, int16_t zero)
{
    QString text = QString::number(n);
    // With zero set, 5 becomes 05, while 12 and negative numbers stay as they are.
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
    QString word;
    switch (style) {
    case 2:
    case 3:
        word = QStringLiteral("な し");
        break;
    case 4:
    case 5:
        word = QStringLiteral("無 券");
        break;
    case 6:
    case 7:
        word = QStringLiteral("券なし");
        break;
    case 8:
    case 9:
        word = QStringLiteral("券無し");
        break;
    default:
        break;
    }

    // Styles 10 and 11 have no word, so their label 1 is emptied.
    QLabel* first = labels[1];
    QFont font(kPGothic);
    if (style < 2) {
        font.setPointSize(17);
        first->setFont(font);
        first->move(first->x(), 18);
    } else {
        first->setText(word);
        font.setPointSize(13);
        first->setFont(font);
        first->move(first->x(), 20);
    }

    auto write = [&](int label, int n) { labels[size_t(label)]->setText(fullWidthNumber(n, zero)); };
    switch (style) {
    case 0:
        for (int n = 1; n <= 12; ++n)
            write(n, n);
        break;
    case 1:
        for (int n = 0; n <= 11; ++n)
            write(n + 1, n);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
        // Label 1 keeps its word, so the count begins one label later: label 2 shows 1 and label
        // 12 shows 11.
        for (int n = 1; n <= 11; ++n)
            write(n + 1, n);
        break;
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
        // Here number and label agree: label 2 shows 2 and label 12 shows 12.
        for (int n = 1; n <= 11; ++n)
            write(n + 1, n + 1);
        break;
    default:
        break; // nothing chosen: no caption changes
    }
}

} // namespace yorne
