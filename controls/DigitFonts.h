#pragma once
// The three seven-segment digit fonts that ship embedded in the program.

#include <QString>
#include <cstdint>

namespace yorne {

// Registers the embedded fonts with the application's font database the
// first time it is called; later calls do nothing. Needs a QGuiApplication.
// True when all three families are available.
bool registerDigitFonts();

// The font family of a digit style: 1 "M_DegitB", 2 "M_DegitC", any other
// value "M_DegitA".
QString digitFontFamily(int16_t degitStyle);

} // namespace yorne
