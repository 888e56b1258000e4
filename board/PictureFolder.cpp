/*
 * Chooses the path a save dialog starts with, trying the working folder, then the pictures folder,
 * then home, and testing only the first two for being writable.
 */
#include "board/PictureFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace yorne {

namespace {

bool writableFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

QString suggestedPicturePath(const QString& name, const QString& working, const QString& pictures,
                             const QString& home)
{
    if (writableFolder(working)) return name;
    // Home is the last resort and is taken unchecked, so a path always comes back.
    const QString folder = writableFolder(pictures) ? pictures : home;
    return QDir(folder).filePath(name);
}

QString suggestedPicturePath(const QString& name)
{
    return suggestedPicturePath(name, QDir::currentPath(),
                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                QDir::homePath());
}

} // namespace yorne
