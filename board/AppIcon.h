#pragma once
// The program's window icon.

#include <QIcon>
#include <QString>

namespace yorne {

// The icon's PNGs of window-icon sizes (16 to 64 pixels) as an install puts
// them in the hicolor icon theme, found from the program's folder
// (<prefix>/bin -> <prefix>/share/icons/hicolor/<n>x<n>/apps/<appId>.png)
// and read straight from there, else what the desktop's icon theme has under
// that name (none when the program runs from its build folder). The theme's
// lookup parses its whole index: it is only the fallback.
QIcon appIcon(const QString& programDir, const QString& appId);

// The installed hicolor theme's folder as seen from the program's folder.
QString installedIconTheme(const QString& programDir);

} // namespace yorne
