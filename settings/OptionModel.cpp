/*
 * Reads and writes options by number through one walk over the fields, which runs a lambda on the
 * field that matches. Each lambda tests the field's type at compile time, so a number of the other
 * kind leaves the result at its starting value. The setters store first and emit after the walk,
 * so a slot that reads the model sees the new value.
 */
#include "settings/OptionModel.h"

#include <type_traits>

namespace yorne {

namespace {

// Calls f(field) on the field of option `number`, if there is one.
template <typename Values, typename F> void withOption(Values& values, int number, F&& f)
{
    forEachOptionValue(values, [&](int n, auto& field) {
        if (n == number) f(field);
    });
}

template <typename Field> constexpr bool isNumberField()
{
    return std::is_same_v<std::remove_const_t<Field>, int16_t> ||
           std::is_same_v<std::remove_const_t<Field>, int32_t>;
}

} // namespace

int32_t OptionModel::number(int number) const
{
    int32_t result = 0;
    withOption(values_, number, [&](const auto& field) {
        if constexpr (isNumberField<std::remove_reference_t<decltype(field)>>()) result = int32_t(field);
    });
    return result;
}

QString OptionModel::text(int number) const
{
    QString result;
    withOption(values_, number, [&](const auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, QString>) result = field;
    });
    return result;
}

int OptionModel::numberOf(const void* option) const
{
    int result = 0;
    forEachOptionValue(values_, [&](int n, const auto& field) {
        // Matches by address, so the argument must be a field of this very model; a copy holding
        // the same value gives 0.
        if (static_cast<const void*>(&field) == option) result = n;
    });
    return result;
}

bool OptionModel::setNumber(int number, int32_t value)
{
    bool changed = false;
    withOption(values_, number, [&](auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (isNumberField<Field>()) {
            // Compared after narrowing: 65535 written to a 16-bit field becomes -1, so over a
            // stored -1 it counts as no change.
            const auto narrowed = Field(value);
            changed = field != narrowed;
            field = narrowed;
        }
    });
    if (changed) emit valueChanged(number);
    return changed;
}

bool OptionModel::setText(int number, const QString& value)
{
    bool changed = false;
    withOption(values_, number, [&](auto& field) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, QString>) {
            changed = field != value;
            field = value;
        }
    });
    if (changed) emit valueChanged(number);
    return changed;
}

BacklightLook OptionModel::backlightLook(int16_t state) const
{
    const Options& v = values_;
    // state must be 0, 1 or 2, because it is used as an array index as it stands.
    const auto s = size_t(state);
    // The user-panel choice of each state's frame: OFF, ON1, ON2.
    const std::array<int16_t, 3> userPanel{v.offUserPanel, v.on1UserPanel, v.on2UserPanel};
    BacklightLook look;
    look.labelColour = uint32_t(v.ticketColours[s]);
    // Both must be chosen: with panelsPerState at 0, an on1UserPanel of -1 still gives false. The
    // path is filled in either way.
    look.userPanel = chosen(v.panelsPerState) && chosen(userPanel[s]);
    look.panelPath = v.userPanels[s];
    return look;
}

} // namespace yorne
