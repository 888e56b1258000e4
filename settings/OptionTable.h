#pragma once
// Every user option declared once: its field under a name, and one row of
// kOptionTable giving its number in the settings file, the kind of control
// that edits it, its value before any settings file is read and the designed
// name of that control. The option model, the dialog's binding and defaults,
// the settings file's order and the copy into the dialog all read the table.

#include <QString>
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace yorne {

// Every user option under its name: values 1 to 61 of the settings file.
struct Options {
    // Folders, ticket numbers and panels.
    QString fareFolder;
    QString broadcastFolder;
    int16_t autoTicketNumbers = 0;
    std::array<int32_t, 3> ticketColours{}; // label colour with the backlight OFF, ON1, ON2
    int16_t ticketStyle = 0;
    int16_t leadingZero = 0;
    int16_t panelsBuiltIn = 0;
    int16_t panelsPerState = 0;
    int16_t offBuiltIn = 0;
    int16_t offUserPanel = 0;
    int16_t on1BuiltIn = 0;
    int16_t on1UserPanel = 0;
    int16_t on2BuiltIn = 0;
    int16_t on2UserPanel = 0;
    std::array<QString, 3> userPanels; // picture files for OFF, ON1, ON2

    // Digit cells and info digits.
    std::array<int32_t, 3> digitColours{}; // back, unlit, lit
    int16_t showStopOrder = 0;
    int16_t stopOrderCell = 0;
    int16_t stopOrderFromZero = 0;
    int16_t showTicketNumber = 0;
    int16_t ticketNumberCell = 0;
    int16_t showRouteNumber = 0;
    int16_t routeNumberCell = 0;
    int16_t showDataColumn = 0;
    int16_t dataColumn = 0;
    int16_t dataColumnCell = 0;

    // Stop-name display.
    std::array<int32_t, 2> chimeiColours{}; // back, text
    int16_t chimeiFont = 0;
    int16_t chimeiBold = 0;

    // Sounds.
    QString routeSound;
    QString resetSound;
    int16_t stepSoundAlways = 0;
    int16_t stepSoundByColumn = 0;
    int16_t stepSoundSync = 0;
    int16_t stepSoundAsync = 0;
    QString stepSound;
    int16_t stepSoundColumn = 0;
    std::array<QString, 3> stepSounds; // for the column values 1, 2, 3
    int16_t preSoundAlways = 0;
    int16_t preSoundByFlag = 0;
    int16_t preSoundSync = 0;
    int16_t preSoundAsync = 0;
    QString preSound;
    std::array<QString, 3> preSounds; // for the flags 1, 2, 3

    // Ticket preview.
    int16_t useTicketPreview = 0;
    QString ticketPlugin;
    std::array<int16_t, 3> ticketDateMode{}; // the dialog's Option4(0..2)
    QString fixedDate;

    bool operator==(const Options&) const = default;
};

// The control that edits an option, which fixes the option's encoding:
// a text box or a label holds a text; a check box 0 or 1; an option button
// -1 (chosen) or 0; a list its index, -1 for nothing chosen; a colour button
// its face colour 0x00BBGGRR.
enum class OptionKind { Text, Label, Check, Choice, List, Colour };

// Where an option lives in Options.
using OptionField = std::variant<QString*, int16_t*, int32_t*>;

// What the restore from the settings file does once an option is set, on
// the last option of a group whose values it uses.
enum class OptionFollowUp {
    None,
    BoardPanel,  // the board's panel picture follows the restored panel choices
    SampleDigit, // the dialog's sample digit takes the restored digit colours
};

struct OptionRow {
    int number;                     // place in the settings file, 1..kOptionValueCount
    OptionField (*field)(Options&); // the option's field
    OptionKind kind;
    int32_t initial;     // a number's value before a settings file is read; texts start empty
    const char* control; // the designed object name of its control in the options dialog
    // A text's name in messages about it (nullptr for a number).
    const char* title = nullptr;
    OptionFollowUp followUp = OptionFollowUp::None;

    // A check box or a list refuses a value it cannot hold; the other
    // controls take any value of their kind.
    constexpr bool mayRefuse() const { return kind == OptionKind::Check || kind == OptionKind::List; }
    constexpr bool isText() const { return kind == OptionKind::Text || kind == OptionKind::Label; }
};

#define YORNE_OPTION(member) [](Options& o) -> OptionField { return &o.member; }

// In settings file order. The panel choices follow the Option3 order
// (whole panel, then the built-in / user pair of OFF, ON1 and ON2).
inline constexpr std::array<OptionRow, 61> kOptionTable{{
    {1, YORNE_OPTION(fareFolder), OptionKind::Text, 0, "Text2(0)", "運賃データのフォルダー"},
    {2, YORNE_OPTION(broadcastFolder), OptionKind::Text, 0, "Text2(1)", "放送用データのフォルダー"},
    {3, YORNE_OPTION(autoTicketNumbers), OptionKind::Check, 0, "Check1"},
    {4, YORNE_OPTION(ticketColours[0]), OptionKind::Colour, 0xFFFFFF, "Command5(0)"},
    {5, YORNE_OPTION(ticketColours[1]), OptionKind::Colour, 0xC0FFC0, "Command5(1)"},
    {6, YORNE_OPTION(ticketColours[2]), OptionKind::Colour, 0x80C0FF, "Command5(2)"},
    {7, YORNE_OPTION(ticketStyle), OptionKind::List, 0, "Combo2"},
    {8, YORNE_OPTION(leadingZero), OptionKind::Check, 0, "Check2"},
    {9, YORNE_OPTION(panelsBuiltIn), OptionKind::Choice, -1, "Option3(0)"},
    {10, YORNE_OPTION(panelsPerState), OptionKind::Choice, 0, "Option3(1)"},
    {11, YORNE_OPTION(offBuiltIn), OptionKind::Choice, -1, "Option3(7)"},
    {12, YORNE_OPTION(offUserPanel), OptionKind::Choice, 0, "Option3(6)"},
    {13, YORNE_OPTION(on1BuiltIn), OptionKind::Choice, -1, "Option3(3)"},
    {14, YORNE_OPTION(on1UserPanel), OptionKind::Choice, 0, "Option3(2)"},
    {15, YORNE_OPTION(on2BuiltIn), OptionKind::Choice, -1, "Option3(4)"},
    {16, YORNE_OPTION(on2UserPanel), OptionKind::Choice, 0, "Option3(5)"},
    {17, YORNE_OPTION(userPanels[0]), OptionKind::Text, 0, "txtSelectPanel(0)",
     "バックライトOFF時のユーザーパネル"},
    {18, YORNE_OPTION(userPanels[1]), OptionKind::Text, 0, "txtSelectPanel(1)", "ON1のユーザーパネル"},
    {19, YORNE_OPTION(userPanels[2]), OptionKind::Text, 0, "txtSelectPanel(2)", "ON2のユーザーパネル",
     OptionFollowUp::BoardPanel},

    {20, YORNE_OPTION(digitColours[0]), OptionKind::Colour, 0x808080, "Command8(0)"},
    {21, YORNE_OPTION(digitColours[1]), OptionKind::Colour, 0x969696, "Command8(1)"},
    {22, YORNE_OPTION(digitColours[2]), OptionKind::Colour, 0x72D2F8, "Command8(2)"},
    {23, YORNE_OPTION(showStopOrder), OptionKind::Check, 0, "Check3(0)"},
    {24, YORNE_OPTION(stopOrderCell), OptionKind::List, 0, "Combo4(0)"},
    {25, YORNE_OPTION(stopOrderFromZero), OptionKind::Check, 0, "Check3(4)"},
    {26, YORNE_OPTION(showTicketNumber), OptionKind::Check, 0, "Check3(1)"},
    {27, YORNE_OPTION(ticketNumberCell), OptionKind::List, 0, "Combo4(1)"},
    {28, YORNE_OPTION(showRouteNumber), OptionKind::Check, 0, "Check3(2)"},
    {29, YORNE_OPTION(routeNumberCell), OptionKind::List, 0, "Combo4(2)"},
    {30, YORNE_OPTION(showDataColumn), OptionKind::Check, 0, "Check3(3)"},
    {31, YORNE_OPTION(dataColumn), OptionKind::List, 0, "Combo4(4)"},
    {32, YORNE_OPTION(dataColumnCell), OptionKind::List, 0, "Combo4(3)", nullptr,
     OptionFollowUp::SampleDigit},

    {33, YORNE_OPTION(chimeiColours[0]), OptionKind::Colour, 0x808080, "Command9(0)"},
    {34, YORNE_OPTION(chimeiColours[1]), OptionKind::Colour, 0x00FFFF, "Command9(1)"},
    {35, YORNE_OPTION(chimeiFont), OptionKind::List, -1, "Combo3"},
    {36, YORNE_OPTION(chimeiBold), OptionKind::Check, 0, "Check4"},

    {37, YORNE_OPTION(routeSound), OptionKind::Text, 0, "txtSelectSound(0)", "系統設定時のサウンド"},
    {38, YORNE_OPTION(resetSound), OptionKind::Text, 0, "txtSelectSound(1)", "リセット時のサウンド"},
    {39, YORNE_OPTION(stepSoundAlways), OptionKind::Choice, -1, "Option2(0)"},
    {40, YORNE_OPTION(stepSoundByColumn), OptionKind::Choice, 0, "Option2(1)"},
    {41, YORNE_OPTION(stepSoundSync), OptionKind::Choice, 0, "Option6(0)"},
    {42, YORNE_OPTION(stepSoundAsync), OptionKind::Choice, -1, "Option6(1)"},
    {43, YORNE_OPTION(stepSound), OptionKind::Text, 0, "txtSelectSound(7)",
     "送り・戻し時のサウンド（常に鳴らす）"},
    {44, YORNE_OPTION(stepSoundColumn), OptionKind::List, 0, "Combo1"},
    {45, YORNE_OPTION(stepSounds[0]), OptionKind::Text, 0, "txtSelectSound(8)",
     "送り・戻し時のサウンド（「1」の場合）"},
    {46, YORNE_OPTION(stepSounds[1]), OptionKind::Text, 0, "txtSelectSound(9)",
     "送り・戻し時のサウンド（「2」の場合）"},
    {47, YORNE_OPTION(stepSounds[2]), OptionKind::Text, 0, "txtSelectSound(10)",
     "送り・戻し時のサウンド（「3」の場合）"},
    {48, YORNE_OPTION(preSoundAlways), OptionKind::Choice, -1, "Option2(2)"},
    {49, YORNE_OPTION(preSoundByFlag), OptionKind::Choice, 0, "Option2(3)"},
    {50, YORNE_OPTION(preSoundSync), OptionKind::Choice, -1, "Option7(0)"},
    {51, YORNE_OPTION(preSoundAsync), OptionKind::Choice, 0, "Option7(1)"},
    {52, YORNE_OPTION(preSound), OptionKind::Text, 0, "txtSelectSound(3)", "放送前のサウンド（常に鳴らす）"},
    {53, YORNE_OPTION(preSounds[0]), OptionKind::Text, 0, "txtSelectSound(4)",
     "放送前のサウンド（「1」の場合）"},
    {54, YORNE_OPTION(preSounds[1]), OptionKind::Text, 0, "txtSelectSound(5)",
     "放送前のサウンド（「2」の場合）"},
    {55, YORNE_OPTION(preSounds[2]), OptionKind::Text, 0, "txtSelectSound(6)",
     "放送前のサウンド（「3」の場合）"},

    {56, YORNE_OPTION(useTicketPreview), OptionKind::Check, 0, "chkUseSeiriPrev"},
    {57, YORNE_OPTION(ticketPlugin), OptionKind::Text, 0, "txtSeiriPlgDir", "整理券プラグイン"},
    {58, YORNE_OPTION(ticketDateMode[0]), OptionKind::Choice, -1, "Option4(0)"},
    {59, YORNE_OPTION(ticketDateMode[1]), OptionKind::Choice, 0, "Option4(1)"},
    {60, YORNE_OPTION(ticketDateMode[2]), OptionKind::Choice, 0, "Option4(2)"},
    // Today's date, written by the dialog's load.
    {61, YORNE_OPTION(fixedDate), OptionKind::Label, 0, "Label10", "固定の日付"},
}};

#undef YORNE_OPTION

// Number of the options, values 1 to kOptionValueCount of the settings file.
inline constexpr int kOptionValueCount = int(kOptionTable.size());

namespace option_detail {
constexpr bool numberedInOrder()
{
    for (size_t i = 0; i < kOptionTable.size(); ++i)
        if (kOptionTable[i].number != int(i) + 1) return false;
    return true;
}
constexpr int rowsFollowedBy(OptionFollowUp followUp)
{
    int rows = 0;
    for (const OptionRow& row : kOptionTable)
        rows += row.followUp == followUp ? 1 : 0;
    return rows;
}
} // namespace option_detail
static_assert(option_detail::numberedInOrder(), "kOptionTable lists the options 1, 2, 3 ... in file order");
static_assert(option_detail::rowsFollowedBy(OptionFollowUp::BoardPanel) == 1 &&
                  option_detail::rowsFollowedBy(OptionFollowUp::SampleDigit) == 1,
              "each follow-up of the restore runs after exactly one option");

// The row of option `number`, or nullptr for a number that is no option.
constexpr const OptionRow* optionRow(int number)
{
    return number >= 1 && number <= kOptionValueCount ? &kOptionTable[size_t(number - 1)] : nullptr;
}

// Calls f(number, field) for every option in file order. The field is a
// QString&, an int16_t& or an int32_t&, const when `v` is.
template <typename Values, typename F> void forEachOptionValue(Values& v, F&& f)
{
    // The rows reach a field through a mutable Options; a const `v` is
    // only ever handed on as const.
    auto& options = const_cast<Options&>(static_cast<const Options&>(v));
    for (const OptionRow& row : kOptionTable)
        std::visit(
            [&](auto* field) {
                if constexpr (std::is_const_v<Values>)
                    f(row.number, std::as_const(*field));
                else
                    f(row.number, *field);
            },
            row.field(options));
}

} // namespace yorne
