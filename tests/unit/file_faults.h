#pragma once
// Broken disks for the tests of the file writers: system calls that fail at
// one chosen step, and a real, full file system of 64 KiB mounted inside a
// test's own temporary folder.

#include "faredata/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace yorne::test {

class FailingFileCalls : public FileSystemCalls {
public:
    enum class At { Nothing, Open, Write, Fsync, Close, Rename };
    At at = At::Nothing;
    int error = ENOSPC;
    qint64 writeRoom = 100; // At::Write: the bytes that are written before it fails

    int open(const char* path, int flags, mode_t mode) override
    {
        return at == At::Open ? fail() : FileSystemCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        if (at != At::Write) return FileSystemCalls::write(fd, data, size);
        if (writeRoom <= 0) return fail();
        const ssize_t n = FileSystemCalls::write(fd, data, std::min(size, size_t(writeRoom)));
        if (n > 0) writeRoom -= n;
        return n;
    }
    int fsync(int fd) override { return at == At::Fsync ? fail() : FileSystemCalls::fsync(fd); }
    int close(int fd) override
    {
        // The descriptor is gone either way, as with a real failing close.
        const int r = FileSystemCalls::close(fd);
        return at == At::Close ? fail() : r;
    }
    int rename(const char* from, const char* to) override
    {
        return at == At::Rename ? fail() : FileSystemCalls::rename(from, to);
    }

private:
    int fail()
    {
        errno = error;
        return -1;
    }
};

// A 64 KiB tmpfs in a temporary folder, filled up by fill(). Needs root;
// ok() is false where it cannot be mounted, and the test is then skipped.
class FullDisk {
public:
    FullDisk()
    {
        if (::geteuid() != 0 || !dir_.isValid()) return;
        mount_ = dir_.filePath(QStringLiteral("disk"));
        if (!QDir().mkpath(mount_)) return;
        mounted_ = ::mount("tmpfs", QFile::encodeName(mount_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k") == 0;
    }
    ~FullDisk()
    {
        if (mounted_) ::umount2(QFile::encodeName(mount_).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ok() const { return mounted_; }
    QString path(const QString& name) const { return QDir(mount_).filePath(name); }

    // Takes every free byte.
    void fill()
    {
        const QByteArray name = QFile::encodeName(path(QStringLiteral("filler")));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ::fsync(fd);
        ::close(fd);
    }

private:
    QTemporaryDir dir_;
    QString mount_;
    bool mounted_ = false;
};

} // namespace yorne::test
