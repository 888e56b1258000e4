#include "board/ViewSettings.h"

#include "board/BoardZoom.h"
#include "companion/ConfigStore.h"

namespace yorne {

QString ViewSettings::defaultFile()
{
    return ConfigStore::filePath(QStringLiteral("view.ini"));
}

ViewSettings ViewSettings::fromText(const QByteArray& text)
{
    ViewSettings v;
    // "key=value" lines; blank lines, comments and section headers are passed over.
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        const int equals = line.indexOf('=');
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "zoom") {
            bool ok = false;
            const int zoom = value.toInt(&ok);
            if (ok && zoom >= kMinZoom && zoom <= kMaxZoom) v.zoom = zoom;
        } else if (key == "fullScreen") {
            if (value == "true" || value == "1")
                v.fullScreen = true;
            else if (value == "false" || value == "0")
                v.fullScreen = false;
        }
    }
    return v;
}

QByteArray ViewSettings::toText() const
{
    return QByteArray("[view]\nzoom=") + QByteArray::number(zoom) + QByteArray("\nfullScreen=") +
           (fullScreen ? "true" : "false") + '\n';
}

ViewSettings ViewSettings::load(const QString& file)
{
    // Only a regular file is read, and only its first few kilobytes: a
    // longer one holds the entries in its start.
    const ConfigStore::Read read = ConfigStore::read(file, kMaxFileBytes);
    const bool readable = read.ok() || read.status == ConfigStore::Read::Status::TooLong;
    return readable ? fromText(read.bytes) : ViewSettings{};
}

bool ViewSettings::save(const QString& file) const
{
    return ConfigStore::write(file, toText()).ok();
}

} // namespace yorne
