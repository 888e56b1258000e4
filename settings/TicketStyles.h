#pragma once
// The twelve display styles of the ticket-number labels, by their index in
// the options dialog's style list (TicketStyle): the list entry's text and
// what labels 1 to 12 show. The labels from firstLabel on show the numbers
// firstNumber, firstNumber + 1, ... up to label 12; with firstLabel 2,
// label 1 shows the word instead (possibly empty).

#include <array>

namespace yorne {

struct TicketStyle {
    const char* entry; // the list entry's base text
    const char* word;  // label 1's text when it holds no number
    int firstLabel;
    int firstNumber;

    // The highest number shown, written after the entry's base text.
    constexpr int lastNumber() const { return firstNumber + 12 - firstLabel; }
};

inline constexpr std::array<TicketStyle, 12> kTicketStyles{{
    {"1,2,3...", "", 1, 1},
    {"0,1,2...", "", 1, 0},
    {"「なし」、1,2...", "な し", 2, 1},
    {"「なし」、2,3...", "な し", 2, 2},
    {"「無券」、1,2...", "無 券", 2, 1},
    {"「無券」、2,3...", "無 券", 2, 2},
    {"「券なし」、1,2...", "券なし", 2, 1},
    {"「券なし」、2,3...", "券なし", 2, 2},
    {"「券無し」、1,2...", "券無し", 2, 1},
    {"「券無し」、2,3...", "券無し", 2, 2},
    {"(無地)、1,2...", "", 2, 1},
    {"(無地)、2,3...", "", 2, 2},
}};

// The style of a TicketStyle index; nullptr for -1 (nothing chosen) and
// any index without a style.
constexpr const TicketStyle* ticketStyle(int index)
{
    return index >= 0 && index < int(kTicketStyles.size()) ? &kTicketStyles[size_t(index)] : nullptr;
}

} // namespace yorne
