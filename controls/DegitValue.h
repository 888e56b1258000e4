#pragma once
// The rules by which a digit cell turns its value into the text it shows:
// what counts as a number, the four zero rules, the zero fill. Plain
// functions of the value, so that they are read and tested in one place.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace yorne {

// A number type (any integer or floating-point QVariant), not a text.
bool isNumberType(const QVariant& v);

// The value as a number when it is one or is a text that, blanks trimmed,
// reads as one as a whole. The empty text and " " are not numbers.
std::optional<double> asNumber(const QVariant& v);

// The empty text, or no value at all.
bool isEmptyText(const QVariant& v);

// Whether the value reads as the number n.
bool equalsNumber(const QVariant& v, double n);

// The value after zero rule zeroMode (0..3) has dealt with the empty text,
// 0 and -1; any other mode leaves it unchanged.
QVariant applyZeroRule(const QVariant& value, int16_t zeroMode);

// A number as an integer of at least `digits` digits with leading zeros:
// 5 -> "005", -1 -> "-001". Halves round away from zero.
QString zeroFilled(double number, int digits);

// The text form of a value that is shown as it is.
QString textForm(const QVariant& v);

// The characters a cell of keta positions shows for a value, one a
// position from the right, after the zero rule, the zero fill and the
// shift; a space is an unlit position.
QString shownCharacters(const QVariant& value, int16_t zeroMode, int16_t fillZero, int16_t shift,
                        int16_t keta);

} // namespace yorne
