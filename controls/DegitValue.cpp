/*
 * Turns a cell's value into the characters it draws, through functions that keep no state.
 * shownCharacters runs the chain: the zero rule comes first, its result is read as a number to
 * decide on zero fill, then the shift adds spaces and the cut to keta comes last. The order
 * matters, because a value the rule has blanked is no longer a number and so gets no fill.
 */
#include "controls/DegitValue.h"

#include <QLocale>
#include <cmath>
#include <iterator>

namespace yorne {

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

std::optional<double> asNumber(const QVariant& v)
{
    if (isNumberType(v)) return v.toDouble();
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(text, &ok);
    // "inf" and "nan" parse successfully, so the finite check is what turns such texts away.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

bool isEmptyText(const QVariant& v)
{
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

bool equalsNumber(const QVariant& v, double n)
{
    const std::optional<double> d = asNumber(v);
    return d && *d == n;
}

namespace {

// What a zero rule does to the empty text, to 0 and to -1.
enum class ZeroOutcome { Unchanged, Blank, Zero };
struct ZeroRule {
    ZeroOutcome emptyText, zero, minusOne;
};
// The row index is the zeroMode, so the order of rows is fixed. Row 2 blanks 0, turns -1 into 0
// and keeps the empty text.
constexpr ZeroRule kZeroRules[] = {
    {ZeroOutcome::Blank, ZeroOutcome::Blank, ZeroOutcome::Unchanged},
    {ZeroOutcome::Zero, ZeroOutcome::Zero, ZeroOutcome::Unchanged},
    {ZeroOutcome::Unchanged, ZeroOutcome::Blank, ZeroOutcome::Zero},
    {ZeroOutcome::Zero, ZeroOutcome::Zero, ZeroOutcome::Zero},
};

} // namespace

QVariant applyZeroRule(const QVariant& value, int16_t zeroMode)
{
    if (zeroMode < 0 || zeroMode >= int16_t(std::size(kZeroRules))) return value;
    const ZeroRule& rule = kZeroRules[zeroMode];
    ZeroOutcome outcome = ZeroOutcome::Unchanged;
    // At most one column applies: under mode 2 a -1 becomes 0 and is not then blanked as a 0.
    if (isEmptyText(value))
        outcome = rule.emptyText;
    else if (equalsNumber(value, 0))
        outcome = rule.zero;
    else if (equalsNumber(value, -1))
        outcome = rule.minusOne;
    switch (outcome) {
    case ZeroOutcome::Blank:
        return QVariant(QString());
    case ZeroOutcome::Zero:
        return QVariant(0);
    case ZeroOutcome::Unchanged:
        break;
    }
    return value;
}

QString zeroFilled(double number, int digits)
{
    // Rounding precedes the sign test, so -0.4 gives "000" for three digits, without a minus.
    const double rounded = std::round(number);
    QString text = QString::number(std::fabs(rounded), 'f', 0).rightJustified(digits, QLatin1Char('0'));
    // The sign comes on top of the digits: -12 with four digits gives "-0012".
    if (rounded < 0) text.prepend(QLatin1Char('-'));
    return text;
}

QString textForm(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return v.toString();
    }
}

QString shownCharacters(const QVariant& value, int16_t zeroMode, int16_t fillZero, int16_t shift,
                        int16_t keta)
{
    const QVariant t = applyZeroRule(value, zeroMode);
    QString text;
    const std::optional<double> number = asNumber(t);
    // Number texts are filled too: "5" with fillZero 3 becomes "005".
    if (number && fillZero > 0)
        text = zeroFilled(*number, fillZero);
    else
        text = textForm(t);
    // Trailing spaces push the value left by whole positions.
    if (shift >= 1) text += QString(shift, QLatin1Char(' '));
    // The shift's spaces count as positions: "1234" with shift 1 and keta 4 leaves "234 ".
    return text.right(keta);
}

} // namespace yorne
