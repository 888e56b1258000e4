/*
 * Locates the user's configuration folder, reads and replaces small files there, and brings files
 * over from an older folder. Reads report a status beside the bytes, so a caller can tell a
 * missing file from an unreadable or overlong one. The move is built on the same read and write:
 * it compares the two files' times, copies the content and only then removes the old file. No
 * state is kept between calls.
 */
#include "companion/ConfigStore.h"

#include "core/ReadCapped.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne {

namespace {

QString userConfigFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Falls back to .config in the home folder when Qt names no location.
    return config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : config;
}

} // namespace

QString ConfigStore::folder()
{
    return userConfigFolder() + QStringLiteral("/YorneBoard");
}

QString ConfigStore::filePath(const QString& name)
{
    return folder() + QLatin1Char('/') + name;
}

QString ConfigStore::oldFolder()
{
    return userConfigFolder() + QStringLiteral("/Yorne/YorneBoard");
}

ConfigStore::Read ConfigStore::read(const QString& path, qint64 maxBytes)
{
    using Status = Read::Status;
    Read r;
    // Opened without waiting (a named pipe would hold the open until a
    // writer comes) and examined on the open file, so that what was checked
    // is what is read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, because the calls inside fileKind may overwrite errno.
        const int why = errno;
        r.kind = fileKind(path); // a socket cannot be opened at all
        // ENOTDIR means that a parent in the path is no folder, so the file counts as missing too;
        // the status is still its initial Missing.
        if (r.kind == FileKind::Missing && (why == ENOENT || why == ENOTDIR)) return r;
        r.status = r.kind == FileKind::Regular ? Status::Failed : Status::NotRegular;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        r.kind = FileKind::Other;
        r.status = Status::Failed;
        return r;
    }
    r.kind = fileKindOfMode(st.st_mode);
    if (r.kind != FileKind::Regular) {
        ::close(fd);
        r.status = Status::NotRegular;
        return r;
    }
    QFile file;
    // AutoCloseHandle hands the descriptor to the QFile, which closes it on every later return;
    // until this succeeds it has to be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.status = Status::Failed;
        return r;
    }
    r.bytes = readAtMost(file, maxBytes + 1); // one byte past the bound tells a longer file
    if (file.error() != QFileDevice::NoError) {
        // Bytes read before the error are dropped, so a partial file is not taken for content.
        r.bytes.clear();
        r.status = Status::Failed;
    } else if (r.bytes.size() > maxBytes) {
        // With a bound of 10, a 12-byte file gives 11 bytes here, is cut to 10 and reported as
        // TooLong.
        r.bytes.truncate(maxBytes);
        r.status = Status::TooLong;
    } else {
        r.status = Status::Read;
    }
    return r;
}

SafeSaveResult ConfigStore::write(const QString& path, const QByteArray& bytes)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) {
        SafeSaveResult failed;
        failed.failedStep = SafeSaveResult::Step::Create;
        // Keeps the error non-zero even if errno was left at 0.
        failed.osError = errno ? errno : EACCES;
        return failed;
    }
    return saveFileSafely(path, bytes);
}

const QStringList& ConfigStore::movedNames()
{
    static const QStringList names{QStringLiteral("view.ini"), QStringLiteral("speech.ini"),
                                   QStringLiteral("yomi.txt")};
    return names;
}

QList<ConfigStore::Move> ConfigStore::moveOldFiles(const QString& oldDir, const QString& newDir,
                                                   const QStringList& names)
{
    using Outcome = Move::Outcome;
    QList<Move> moves;
    if (QDir::cleanPath(QFileInfo(oldDir).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(newDir).absoluteFilePath()))
        return moves;
    for (const QString& name : names) {
        const QString from = QDir(oldDir).filePath(name);
        const QString to = QDir(newDir).filePath(name);
        struct stat old {};
        // lstat examines a link itself, whereas the stat on the new file below follows one to its
        // target.
        if (::lstat(QFile::encodeName(from).constData(), &old) != 0) continue; // nothing there
        // Only a plain file moves: a link or a pipe is the user's own doing.
        if (!S_ISREG(old.st_mode)) {
            moves.append({name, Outcome::NotRegular});
            continue;
        }
        struct stat now {};
        if (::stat(QFile::encodeName(to).constData(), &now) == 0) {
            if (!S_ISREG(now.st_mode)) {
                moves.append({name, Outcome::NotRegular});
                continue;
            }
            // Nanoseconds decide only when the seconds match. Equal times do not count as newer,
            // so the new folder's file then stays.
            const bool oldIsNewer =
                old.st_mtim.tv_sec > now.st_mtim.tv_sec ||
                (old.st_mtim.tv_sec == now.st_mtim.tv_sec && old.st_mtim.tv_nsec > now.st_mtim.tv_nsec);
            if (!oldIsNewer) {
                moves.append({name, Outcome::KeptNewer});
                continue;
            }
        }
        const Read content = read(from, kMaxMovedBytes);
        // A file over the bound is not ok() either, so a shortened copy is never written. On a
        // failure of either step the old file is left in place.
        if (!content.ok() || !write(to, content.bytes).ok()) {
            moves.append({name, Outcome::Failed});
            continue;
        }
        QFile::remove(from);
        moves.append({name, Outcome::Moved});
    }
    // The emptied old folder goes (rmdir leaves one that still holds
    // anything), and the maker's folder above it once that is empty too.
    const QString oldPath = QDir::cleanPath(QFileInfo(oldDir).absoluteFilePath());
    // The parent is tried only for the default old folder; a caller's own oldDir never costs it
    // the folder above.
    if (QDir().rmdir(oldPath) && oldPath == QDir::cleanPath(oldFolder()))
        QDir().rmdir(QFileInfo(oldPath).absolutePath());
    return moves;
}

} // namespace yorne
