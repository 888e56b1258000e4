#include "board/AppIcon.h"

#include <QDir>
#include <QFileInfo>

namespace yorne {

QString installedIconTheme(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(YORNE_ICON_THEME_FROM_BIN)));
}

QIcon appIcon(const QString& programDir, const QString& appId)
{
    // Window managers and task bars show window icons at these sizes; the
    // larger ones of the theme serve menus and docks through the desktop
    // entry.
    static constexpr int kInstalledSizes[] = {YORNE_ICON_SIZE_LIST};
    const QDir theme(installedIconTheme(programDir));
    QIcon icon;
    for (int size : kInstalledSizes) {
        if (size > 64) continue;
        const QString file = theme.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(appId));
        if (QFileInfo(file).isFile()) icon.addFile(file, QSize(size, size));
    }
    return icon.isNull() ? QIcon::fromTheme(appId) : icon;
}

} // namespace yorne
