/*
 * Reads a file whole within a size limit, decodes it as UTF-8 and trims blanks. Callers use the
 * steps in that order: readSmallFile tells a missing file (an empty optional) from a failure,
 * decodeUtf8 turns down broken bytes, and trimmedBlanks then works on single lines or parts of
 * them. The functions share no state.
 */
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

Result<std::optional<QByteArray>> readSmallFile(const QString& path, qint64 maxBytes, const QString& what)
{
    const QString shown =
        QCoreApplication::translate("yorne::Announcements", "%1「%2」").arg(what, elideMiddle(path));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, since the calls below may change errno before the message is made.
        const int why = errno;
        if (why == ENOENT) return std::optional<QByteArray>();
        const FileKind kind = fileKind(path);
        return Failure{
            kind != FileKind::Regular && kind != FileKind::Missing
                ? QCoreApplication::translate("yorne::Announcements", "%1は%2です。読みませんでした。")
                      .arg(shown, fileKindName(kind))
                : QCoreApplication::translate("yorne::Announcements", "%1を開けません（%2）。")
                      .arg(shown, osReason(why))};
    }
    struct stat st {};
    // A directory or a FIFO can be opened for reading without an error, so the kind is checked
    // here. Asking the descriptor and not the path means the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{QCoreApplication::translate("yorne::Announcements", "%1は%2です。読みませんでした。")
                           .arg(shown, fileKindName(fileKindOfMode(st.st_mode)))};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure{QCoreApplication::translate("yorne::Announcements", "%1を開けません（%2）。")
                           .arg(shown, file.errorString())};
    }
    // The extra byte shows a file that is too large: with a limit of 65536, a result of 65537
    // bytes is refused below.
    const QByteArray bytes = readAtMost(file, maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failure{QCoreApplication::translate("yorne::Announcements", "%1を読めません（%2）。")
                           .arg(shown, file.errorString())};
    if (bytes.size() > maxBytes)
        return Failure{
            QCoreApplication::translate("yorne::Announcements", "%1は %2 KiB を超えます。読みませんでした。")
                .arg(shown)
                .arg(maxBytes / 1024)};
    return std::optional<QByteArray>(bytes);
}

bool decodeUtf8(const QByteArray& bytes, QString* text)
{
    QByteArrayView v(bytes);
    if (v.startsWith("\xEF\xBB\xBF")) v = v.sliced(3);
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call. *text is set in either case, so callers check the result first.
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
