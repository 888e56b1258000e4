#pragma once
// Broken disks for the tests of the file writers: system calls that fail at
// one chosen step, and a real, full file system of 64 KiB mounted inside a
// test's own temporary folder.

#include "core/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// The whole file, or "<unreadable>".
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A Unix socket bound at a path inside a test's own folder, closed with the
// object: a special file that is neither a folder nor a device.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || size_t(name.size()) >= sizeof addr.sun_path) return;
        std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~BoundSocket()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

} // namespace yorne::test
