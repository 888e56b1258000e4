/*
 * Loads the digit fonts from the program's resources once per process and maps a cell's style
 * number to the family name to ask for.
 */
#include "controls/DigitFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace yorne {

namespace {

bool registerOnce()
{
    bool all = true;
    for (const char* family : {"M_DegitA", "M_DegitB", "M_DegitC"}) {
        const QString name = QString::fromLatin1(family);
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(name));
        // A loaded file is not enough: it must offer the very name digitFontFamily hands out. One
        // failure does not stop the remaining fonts from loading.
        all = all && id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(name);
    }
    return all;
}

} // namespace

bool registerDigitFonts()
{
    // The font database is process-wide, so registering once serves every cell.
    static const bool registered = registerOnce();
    return registered;
}

QString digitFontFamily(int16_t degitStyle)
{
    switch (degitStyle) {
    case 1:
        return QStringLiteral("M_DegitB");
    case 2:
        return QStringLiteral("M_DegitC");
    default:
        return QStringLiteral("M_DegitA");
    }
}

} // namespace yorne
