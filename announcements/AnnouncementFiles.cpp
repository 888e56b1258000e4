#include "announcements/AnnouncementFiles.h"

#include "core/ReadCapped.h"
#include "core/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne::announcement_files {

QString osReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Got readSmallFile(const QString& path, qint64 maxBytes, const QString& what, QByteArray* bytes,
                  QString* error)
{
    const QString shown =
        QCoreApplication::translate("yorne::Announcements", "%1「%2」").arg(what, elideMiddle(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT) return Got::Missing;
        const FileKind kind = fileKind(path);
        *error = kind != FileKind::Regular && kind != FileKind::Missing
                     ? QCoreApplication::translate("yorne::Announcements", "%1は%2です。読みませんでした。")
                           .arg(shown, fileKindName(kind))
                     : QCoreApplication::translate("yorne::Announcements", "%1を開けません（%2）。")
                           .arg(shown, osReason(why));
        return Got::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = QCoreApplication::translate("yorne::Announcements", "%1は%2です。読みませんでした。")
                     .arg(shown, fileKindName(fileKindOfMode(st.st_mode)));
        ::close(fd);
        return Got::Failed;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = QCoreApplication::translate("yorne::Announcements", "%1を開けません（%2）。")
                     .arg(shown, file.errorString());
        return Got::Failed;
    }
    *bytes = readAtMost(file, maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QCoreApplication::translate("yorne::Announcements", "%1を読めません（%2）。")
                     .arg(shown, file.errorString());
        return Got::Failed;
    }
    if (bytes->size() > maxBytes) {
        *error =
            QCoreApplication::translate("yorne::Announcements", "%1は %2 KiB を超えます。読みませんでした。")
                .arg(shown)
                .arg(maxBytes / 1024);
        return Got::Failed;
    }
    return Got::Ok;
}

bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QByteArrayView v(bytes);
    if (v.startsWith("\xEF\xBB\xBF")) v = v.sliced(3);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decoder.decode(v);
    return !decoder.hasError();
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

} // namespace

QString trimmedBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b).toString();
}

} // namespace yorne::announcement_files
