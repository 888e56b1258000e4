#include "companion/JapaneseFonts.h"

#include <QFont>

namespace yorne {

void installJapaneseFontSubstitutions()
{
    // fontconfig alone would fall back on DejaVu metrics for these names.
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
}

} // namespace yorne
