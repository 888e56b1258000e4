#pragma once
// The ticket-number labels over the board's columns: their captions by
// display style.

#include <QString>
#include <array>
#include <cstdint>

class QLabel;

namespace yorne {

// n in full-width digits; two digits with a leading zero below 10 when
// zero is non-zero.
QString fullWidthNumber(int n, int16_t zero);

// Writes the captions of labels 1..12 for a style and sets label 1's font
// and top edge; label 0 is never touched.
void SeirikenNumSet(std::array<QLabel*, 13>& labels, int16_t style, int16_t zero);

} // namespace yorne
