#pragma once
// The ticket-number labels over the board's columns: their captions by
// display style.

#include <QString>
#include <array>
#include <cstdint>

class QLabel;

namespace yorne {

// The base text and count of each style's list entry.
struct TicketStyleEntry {
    const char16_t* base;
    int count;
};
inline constexpr std::array<TicketStyleEntry, 12> kTicketStyles{{
    {u"1,2,3...", 12},
    {u"0,1,2...", 11},
    {u"「なし」、1,2...", 11},
    {u"「なし」、2,3...", 12},
    {u"「無券」、1,2...", 11},
    {u"「無券」、2,3...", 12},
    {u"「券なし」、1,2...", 11},
    {u"「券なし」、2,3...", 12},
    {u"「券無し」、1,2...", 11},
    {u"「券無し」、2,3...", 12},
    {u"(無地)、1,2...", 11},
    {u"(無地)、2,3...", 12},
}};

// n in full-width digits; two digits with a leading zero below 10 when
// zero is non-zero.
QString fullWidthNumber(int n, int16_t zero);

// Writes the captions of labels 1..12 for a style and sets label 1's font
// and top edge; label 0 is never touched.
void SeirikenNumSet(std::array<QLabel*, 13>& labels, int16_t style, int16_t zero);

} // namespace yorne
