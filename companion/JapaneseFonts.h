#pragma once
// The Japanese system fonts the board is designed with, mapped once onto
// the Japanese fonts installed with the program's packages.

#include <QString>

namespace yorne {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// Installs the substitutions; safe to call more than once.
void installJapaneseFontSubstitutions();

} // namespace yorne
