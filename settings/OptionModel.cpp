/*
 * Reads and writes the options by number. fieldOf finds the option's row in kOptionTable and
 * yields a typed pointer into values_, or nullptr when the kind differs; the number and text
 * accessors go through it. numberOf works the other way, from a field's address to its number.
 */
#include "settings/OptionModel.h"

#include <type_traits>
#include <variant>

namespace yorne {

namespace {

// The field of option `number` when it holds a `Field`, else nullptr.
template <typename Field> Field* fieldOf(Options& values, int number)
{
    const OptionRow* row = optionRow(number);
    if (!row) return nullptr;
    const OptionField field = row->field(values);
    Field* const* typed = std::get_if<Field*>(&field);
    return typed ? *typed : nullptr;
}

template <typename Field> const Field* fieldOf(const Options& values, int number)
{
    // Only read through the const pointer handed back.
    return fieldOf<Field>(const_cast<Options&>(values), number);
}

} // namespace

int32_t OptionModel::number(int number) const
{
    if (const auto* field = fieldOf<int16_t>(values_, number)) return *field;
    if (const auto* field = fieldOf<int32_t>(values_, number)) return *field;
    return 0;
}

QString OptionModel::text(int number) const
{
    const auto* field = fieldOf<QString>(values_, number);
    return field ? *field : QString();
}

int OptionModel::numberOf(const void* option) const
{
    Options& values = const_cast<Options&>(values_);
    for (const OptionRow& row : kOptionTable) {
        // Matched by address, not value: a copy of a field gives 0, and set() then writes nothing.
        const void* field = std::visit([](auto* f) -> const void* { return f; }, row.field(values));
        if (field == option) return row.number;
    }
    return 0;
}

bool OptionModel::setNumber(int number, int32_t value)
{
    bool changed = false;
    auto write = [&](auto* field) {
        // Narrowed before comparing: for a 16-bit option 65535 becomes -1, so writing it over -1
        // changes nothing.
        const auto narrowed = std::remove_reference_t<decltype(*field)>(value);
        changed = *field != narrowed;
        *field = narrowed;
    };
    if (auto* field = fieldOf<int16_t>(values_, number))
        write(field);
    else if (auto* field32 = fieldOf<int32_t>(values_, number))
        write(field32);
    // Emitted after the store, so a directly connected slot already reads the new value.
    if (changed) emit valueChanged(number);
    return changed;
}

bool OptionModel::setText(int number, const QString& value)
{
    QString* field = fieldOf<QString>(values_, number);
    if (!field || *field == value) return false;
    *field = value;
    emit valueChanged(number);
    return true;
}

BacklightLook OptionModel::backlightLook(int16_t state) const
{
    const Options& v = values_;
    // state must be 0, 1 or 2, as it indexes three-element arrays directly.
    const auto s = size_t(state);
    // The user-panel choice of each state's frame: OFF, ON1, ON2.
    const std::array<int16_t, 3> userPanel{v.offUserPanel, v.on1UserPanel, v.on2UserPanel};
    BacklightLook look;
    look.labelColour = uint32_t(v.ticketColours[s]);
    // Both the per-state mode and this state's own choice are needed; panelPath is filled either
    // way, so userPanel decides whether it counts.
    look.userPanel = chosen(v.panelsPerState) && chosen(userPanel[s]);
    look.panelPath = v.userPanels[s];
    return look;
}

} // namespace yorne
