#include "board/ApiLib.h"

#include <QDir>
#include <QFileInfo>

namespace yorne {

bool FileExists(const QString& path)
{
    if (path.isEmpty()) return false;
    QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        // A directory listing of the pattern for ordinary files.
        QDir dir = info.dir();
        return !dir.entryList(QStringList{name}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    }
    return info.isFile();
}

} // namespace yorne
