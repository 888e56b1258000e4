#include "core/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne {

int FileSystemCalls::open(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileSystemCalls::write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileSystemCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystemCalls::close(int fd)
{
    return ::close(fd);
}

int FileSystemCalls::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

FileSystemCalls& FileSystemCalls::system()
{
    static FileSystemCalls calls;
    return calls;
}

namespace {

constexpr int kMaxLinks = 40; // as the kernel's own limit on a path

// The path with its chain of symbolic links followed to the file they name
// (which need not exist yet). False with errno set for a loop or an
// unreadable link.
bool followLinks(QString& path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno == ENOENT;
        if (!S_ISLNK(st.st_mode)) return true;
        const QByteArray link = QFile::encodeName(path);
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
        if (n < 0) return false;
        if (n >= target.size()) { // the link grew meanwhile
            errno = ENAMETOOLONG;
            return false;
        }
        target.truncate(n);
        const QString next = QFile::decodeName(target);
        path = QDir::isAbsolutePath(next) ? next : QFileInfo(path).absoluteDir().filePath(next);
    }
    errno = ELOOP;
    return false;
}

QString temporaryName(const QString& target)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return name;
}

} // namespace

FileKind fileKindOfMode(mode_t mode)
{
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISCHR(mode)) return FileKind::CharDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

FileKind fileKind(const QString& path)
{
    struct stat st {};
    if (path.isEmpty()) return FileKind::Missing;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ELOOP ? FileKind::LinkLoop : FileKind::Missing;
    return fileKindOfMode(st.st_mode);
}

QString fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
        return QCoreApplication::translate("yorne::SafeSave", "存在しないファイル");
    case FileKind::Regular:
        return QCoreApplication::translate("yorne::SafeSave", "ファイル");
    case FileKind::Directory:
        return QCoreApplication::translate("yorne::SafeSave", "フォルダー");
    case FileKind::Fifo:
        return QCoreApplication::translate("yorne::SafeSave", "名前付きパイプ（FIFO）");
    case FileKind::CharDevice:
    case FileKind::BlockDevice:
        return QCoreApplication::translate("yorne::SafeSave", "デバイス");
    case FileKind::Socket:
        return QCoreApplication::translate("yorne::SafeSave", "ソケット");
    case FileKind::LinkLoop:
        return QCoreApplication::translate("yorne::SafeSave", "循環するシンボリックリンク");
    case FileKind::Other:
        break;
    }
    return QCoreApplication::translate("yorne::SafeSave", "通常のファイルではないもの");
}

SafeSaveResult saveFileSafely(const QString& path, const QByteArray& bytes, FileSystemCalls& calls)
{
    SafeSaveResult result;
    auto fail = [&result](SafeSaveResult::Step step, int error) {
        result.failedStep = step;
        result.osError = error;
        return result;
    };

    QString target = path;
    if (!followLinks(target)) return fail(SafeSaveResult::Step::Resolve, errno);
    result.target = target;

    // Only a regular file may be replaced: a rename over a device node or a
    // pipe would destroy it, and a write into one sends the data elsewhere.
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(SafeSaveResult::Step::Resolve, errno);
    if (exists && !S_ISREG(old.st_mode)) {
        result.kind = fileKindOfMode(old.st_mode);
        return fail(SafeSaveResult::Step::NotRegular, 0);
    }
    result.kind = exists ? FileKind::Regular : FileKind::Missing;

    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(temporaryName(target));
        fd = calls.open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(SafeSaveResult::Step::Create, errno);
    // Held until the file is renamed or removed: the temporary is not stale
    // while its save lives.
    (void)::flock(fd, LOCK_EX | LOCK_NB);

    auto discard = [&](SafeSaveResult::Step step, int error, bool open) {
        if (open) calls.close(fd);
        ::unlink(tempName.constData());
        return fail(step, error);
    };

    // The new file keeps the old one's permissions (new files get the umask's).
    if (exists) (void)::fchmod(fd, old.st_mode & 07777);

    const char* data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = calls.write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return discard(SafeSaveResult::Step::Write, errno, true);
        }
        if (n == 0) return discard(SafeSaveResult::Step::Write, ENOSPC, true);
        data += n;
        left -= size_t(n);
    }
    // A write into the page cache can succeed on a full disk; the space is
    // only claimed here, so a failure here is as final as a failed write.
    // A file system without syncing says so with EINVAL or ENOTSUP; its
    // close still reports a lost write.
    if (calls.fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        return discard(SafeSaveResult::Step::Sync, errno, true);
    if (calls.close(fd) != 0) return discard(SafeSaveResult::Step::Close, errno, false);
    if (calls.rename(tempName.constData(), targetName.constData()) != 0)
        return discard(SafeSaveResult::Step::Replace, errno, false);

    // The rename itself reaches the disk with the folder; the file is in
    // place already, so a failure here changes nothing that can be undone.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    result.kind = FileKind::Regular;
    return result;
}

bool isTemporaryNameOf(const QString& fileName, const QString& candidate)
{
    if (candidate.size() != fileName.size() + 7 || !candidate.startsWith(fileName) ||
        candidate[fileName.size()] != QLatin1Char('.'))
        return false;
    for (qsizetype i = fileName.size() + 1; i < candidate.size(); ++i) {
        const char16_t c = candidate[i].unicode();
        const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!alnum) return false;
    }
    return true;
}

int removeStaleTemporaries(const QString& path, qint64 minAgeSeconds, qint64 nowSeconds)
{
    if (nowSeconds < 0) nowSeconds = qint64(std::time(nullptr));
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QDir folder = info.absoluteDir();
    int removed = 0;
    // QDir::System lists broken links and special files too: each is judged
    // by lstat below, which never follows a link.
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isTemporaryNameOf(name, entry)) continue;
        const QByteArray full = QFile::encodeName(folder.filePath(entry));
        struct stat st {};
        if (::lstat(full.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (minAgeSeconds > 0 && qint64(st.st_mtime) > nowSeconds - minAgeSeconds) continue;
        const int fd = ::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        // Still the file judged above, and no save holds it.
        const bool same = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_ino == st.st_ino &&
                          held.st_dev == st.st_dev;
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(full.constData()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

QString elideMiddle(const QString& text, int maxChars)
{
    if (text.size() <= maxChars || maxChars < 3) return text;
    const qsizetype keep = maxChars - 1; // the ellipsis takes one place
    qsizetype head = (keep + 1) / 2;
    qsizetype tail = keep - head;
    // Never cut a surrogate pair in two.
    if (head > 0 && text[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

} // namespace yorne
