// Replacing a file whole: what a failing disk leaves, what is never written,
// links, leftovers of interrupted saves, and the shortening of long texts.

#include "core/SafeSave.h"
#include "tests/unit/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

using namespace yorne;
using yorne::test::FailingFileCalls;
using yorne::test::FullDisk;
using yorne::test::readFile;
using yorne::test::writeFile;

namespace {

// Lists by name everything in the folder. Hidden and System matter: without them dot files, pipes,
// sockets and dangling links would be left out, and a leftover or a lost entry could go unnoticed.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A failed ASSERT returns from this helper only; the calling test is marked as failed but runs on.
void makeFifo(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

class SafeSaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(SafeSaveTest, WritesANewFileAndReplacesAnOldOne)
{
    const QString target = path(QStringLiteral("a.bin"));
    SafeSaveResult r = saveFileSafely(target, "first");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.target, target);
    EXPECT_EQ(readFile(target), QByteArray("first"));

    ::chmod(QFile::encodeName(target).constData(), 0640);
    // Replacing with no bytes at all must give an empty file, not a refusal, and must carry over
    // the mode 0640 set just before.
    r = saveFileSafely(target, QByteArray());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(QFileInfo(target).size(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("a.bin")});
}

TEST_F(SafeSaveTest, EveryFailingStepLeavesTheOldFileAndNoTemporary)
{
    using At = FailingFileCalls::At;
    using Step = SafeSaveResult::Step;
    // One row for each step at which a save can fail, with the errno to inject and the step the
    // result must name. Write comes twice, once with no room at all and once with room for a part.
    const struct {
        const char* what;
        At at;
        int error;
        qint64 room;
        Step step;
    } cases[] = {
        {"cannot create", At::Open, EACCES, 0, Step::Create},
        {"disk full at once", At::Write, ENOSPC, 0, Step::Write},
        {"disk full midway", At::Write, ENOSPC, 3000, Step::Write},
        {"flush finds the disk full", At::Fsync, ENOSPC, 0, Step::Sync},
        {"close reports a lost write", At::Close, EIO, 0, Step::Close},
        {"rename refused", At::Rename, EXDEV, 0, Step::Replace},
    };
    // Larger than the 3000 bytes of room in the midway case, so that failure comes when part of
    // the contents is already written.
    const QByteArray big(10000, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without an old file a failed save must leave the folder empty; with one, the old
        // contents must be the only thing there.
        for (const bool existing : {true, false}) {
            const QString target = path(QStringLiteral("t.bin"));
            QFile::remove(target);
            if (existing) writeFile(target, "old contents");
            FailingFileCalls calls;
            calls.at = c.at;
            calls.error = c.error;
            calls.writeRoom = c.room;
            const SafeSaveResult r = saveFileSafely(target, big, calls);
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.failedStep, c.step);
            EXPECT_EQ(r.osError, c.error);
            if (existing) {
                EXPECT_EQ(readFile(target), QByteArray("old contents"));
                EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("t.bin")});
            } else {
                EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(' ').toStdString();
            }
        }
    }
}

TEST_F(SafeSaveTest, FileSystemWithoutSyncStillSaves)
{
    FailingFileCalls calls;
    calls.at = FailingFileCalls::At::Fsync;
    // EINVAL is what fsync gives where syncing is not supported, so the save goes on. ENOSPC from
    // the same call is a real failure, as the table in the test before this one expects.
    calls.error = EINVAL;
    ASSERT_TRUE(saveFileSafely(path(QStringLiteral("t")), "synced or not", calls).ok());
    EXPECT_EQ(readFile(path(QStringLiteral("t"))), QByteArray("synced or not"));
}

TEST_F(SafeSaveTest, ShortWritesAreContinued)
{
    // A write that takes a few bytes at a time is no failure.
    struct Trickle : FileSystemCalls {
        // Passes on at most 7 bytes a call and returns the short count, as write() is allowed to
        // do. The 1000 bytes below then take 143 calls, the last with 6 bytes, and each must start
        // where the one before stopped.
        ssize_t write(int fd, const void* data, size_t size) override
        {
            return FileSystemCalls::write(fd, data, std::min<size_t>(size, 7));
        }
    } calls;
    const QByteArray bytes(1000, 'q');
    ASSERT_TRUE(saveFileSafely(path(QStringLiteral("t")), bytes, calls).ok());
    EXPECT_EQ(readFile(path(QStringLiteral("t"))), bytes);
}

TEST_F(SafeSaveTest, WhatIsNoRegularFileIsRefusedAndLeftAlone)
{
    // FIFOs and a socket made here stand for every special file; a device
    // is never a write target of a test.
    makeFifo(path(QStringLiteral("pipe")));
    const QString socketPath = path(QStringLiteral("sock"));
    // A named object, so that the socket stays bound until the end of the test.
    const yorne::test::BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    ASSERT_TRUE(QFile::link(path(QStringLiteral("pipe")), path(QStringLiteral("link-to-pipe"))));
    // A relative target is looked up from the link's own folder, so this leads to the pipe through
    // two links.
    ASSERT_TRUE(QFile::link(QStringLiteral("link-to-pipe"), path(QStringLiteral("link-to-link"))));
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("folder"))));

    // The rows for links expect the kind of what the chain ends in, not that of a link.
    const struct {
        const char* name;
        FileKind kind;
        const char* words;
    } cases[] = {
        {"pipe", FileKind::Fifo, "名前付きパイプ（FIFO）"},
        {"link-to-pipe", FileKind::Fifo, "名前付きパイプ（FIFO）"},
        {"link-to-link", FileKind::Fifo, "名前付きパイプ（FIFO）"},
        {"sock", FileKind::Socket, "ソケット"},
        {"folder", FileKind::Directory, "フォルダー"},
    };
    // Taken when everything has been set up, so the comparison after the loop shows both added and
    // removed entries.
    const QStringList before = entries(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString at = path(QString::fromUtf8(c.name));
        struct stat st {};
        // lstat looks at the entry itself, so for a link the inode and mode compared below are the
        // link's own. A save that put a new file under this name would change them.
        ASSERT_EQ(::lstat(QFile::encodeName(at).constData(), &st), 0);
        EXPECT_EQ(fileKind(at), c.kind);
        EXPECT_EQ(fileKindName(c.kind), QString::fromUtf8(c.words));

        const SafeSaveResult r = saveFileSafely(at, "must not arrive");
        EXPECT_EQ(r.failedStep, SafeSaveResult::Step::NotRegular);
        EXPECT_EQ(r.kind, c.kind);
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(at).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, st.st_ino);
        EXPECT_EQ(after.st_mode, st.st_mode);
    }
    EXPECT_EQ(entries(dir.path()), before);
}

TEST_F(SafeSaveTest, ALoopOfLinksIsNamedAsOneAndNeverWritten)
{
    // The first link is made while its target does not exist yet, which symbolic links allow; the
    // second one closes the loop.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), path(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), path(QStringLiteral("loop-b"))));
    EXPECT_EQ(fileKind(path(QStringLiteral("loop-a"))), FileKind::LinkLoop);
    EXPECT_EQ(fileKindName(FileKind::LinkLoop), QStringLiteral("循環するシンボリックリンク"));
    // A path with nothing there is told apart from a loop, although neither leads to a file.
    EXPECT_EQ(fileKind(path(QStringLiteral("absent"))), FileKind::Missing);
    EXPECT_FALSE(saveFileSafely(path(QStringLiteral("loop-a")), "must not arrive").ok());
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("loop-a"), QStringLiteral("loop-b")}));
}

TEST_F(SafeSaveTest, LinksToRegularFilesStayLinks)
{
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("real"))));
    writeFile(path(QStringLiteral("real/file")), "old");
    ASSERT_TRUE(QFile::link(QStringLiteral("real/file"), path(QStringLiteral("relative"))));
    // The chain is chain, then relative, then real/file. One link holds an absolute path and the
    // other a relative one, so both ways of resolving a target are used.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("relative")), path(QStringLiteral("chain"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("real/new"), path(QStringLiteral("dangling"))));

    SafeSaveResult r = saveFileSafely(path(QStringLiteral("chain")), "through two links");
    ASSERT_TRUE(r.ok());
    // Both sides are made canonical because the same file can be spelled in different ways, for
    // one if the temporary folder itself lies behind a link.
    EXPECT_EQ(QFileInfo(r.target).canonicalFilePath(),
              QFileInfo(path(QStringLiteral("real/file"))).canonicalFilePath());
    EXPECT_EQ(readFile(path(QStringLiteral("real/file"))), QByteArray("through two links"));
    // Renaming the new contents onto the name that was given would have replaced the link by a
    // regular file and left real/file with its old text.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("chain"))).isSymLink());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("relative"))).isSymLink());

    // A link to a file not there yet makes that file.
    r = saveFileSafely(path(QStringLiteral("dangling")), "made");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("dangling"))).isSymLink());
    EXPECT_EQ(readFile(path(QStringLiteral("real/new"))), QByteArray("made"));
    // The new file was made in the folder the link points to, and no temporary was left beside it.
    EXPECT_EQ(entries(path(QStringLiteral("real"))),
              (QStringList{QStringLiteral("file"), QStringLiteral("new")}));

    // A loop is refused.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), path(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), path(QStringLiteral("loop-b"))));
    r = saveFileSafely(path(QStringLiteral("loop-a")), "x");
    // A loop fails while the links are being followed, before a kind could be judged, so the step
    // is Resolve and not NotRegular.
    EXPECT_EQ(r.failedStep, SafeSaveResult::Step::Resolve);
    EXPECT_EQ(r.osError, ELOOP);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("loop-a"))).isSymLink());
}

TEST_F(SafeSaveTest, RealFullDiskLeavesTheOldFile)
{
    FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QString target = disk.path(QStringLiteral("data.bin"));
    // Written while there is still room; fill() then leaves none for the 20000 new bytes.
    writeFile(target, "the previous contents");
    disk.fill();
    const SafeSaveResult r = saveFileSafely(target, QByteArray(20000, 'z'));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.osError, ENOSPC);
    EXPECT_EQ(readFile(target), QByteArray("the previous contents"));
    // The filler belongs to the test. Any third name would be a temporary that the failed save did
    // not remove.
    EXPECT_EQ(entries(disk.path(QString())),
              (QStringList{QStringLiteral("data.bin"), QStringLiteral("filler")}));
}

// A temporary is stale only when no save holds it and, where asked, when it
// has not changed for a while.
TEST_F(SafeSaveTest, ATemporaryStillHeldOrRecentlyChangedStays)
{
    const QString file = path(QStringLiteral("12.hy3"));
    writeFile(file, "route");
    // Makes a leftover with a chosen age. The time is set after the write, since writing would
    // move it to the present.
    auto make = [&](const char* name, time_t mtime) {
        const QString p = path(QString::fromLatin1(name));
        writeFile(p, "part of a save");
        const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), times, 0), 0);
        return p;
    };
    // A fixed time is handed to the sweep in place of the clock, so the ages are exactly 3600 and
    // 10 seconds however slowly the test runs.
    const time_t now = 2000000000;
    make("12.hy3.old000", now - 3600);
    make("12.hy3.new000", now - 10);
    const QString held = make("12.hy3.held00", now - 3600);
    // flock works on a descriptor opened for reading only. Its lock belongs to this one opening of
    // the file, so another opening conflicts with it even within the same process.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0); // as a save in another process holds it

    // With a least age of 60 seconds only old000 goes: new000 is 10 seconds old, and held00 is old
    // enough but locked.
    EXPECT_EQ(removeStaleTemporaries(file, 60, now), 1);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("12.hy3"), QStringLiteral("12.hy3.held00"),
                                                QStringLiteral("12.hy3.new000")}));
    ::close(fd);
    // Closing the descriptor released the lock, so held00 goes now, while new000 is still too
    // young.
    EXPECT_EQ(removeStaleTemporaries(file, 60, now), 1);
    EXPECT_EQ(removeStaleTemporaries(file, 0, now), 1); // no age asked: what no save holds
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("12.hy3")});

    // The writer holds its own temporary while it writes.
    struct Probe : FailingFileCalls {
        QString file;
        // Starts at -1 so that a save which never called fsync is not mistaken for a sweep that
        // removed nothing.
        int removedMeanwhile = -1;
        // At this point the new contents are in the temporary and not yet renamed, so a sweep run
        // from here meets the temporary of a save in progress. It must find nothing to remove, or
        // the rename after it would have no file to move.
        int fsync(int fd) override
        {
            removedMeanwhile = removeStaleTemporaries(file);
            return FailingFileCalls::fsync(fd);
        }
    } probe;
    probe.file = file;
    EXPECT_TRUE(saveFileSafely(file, "new route", probe).ok());
    EXPECT_EQ(probe.removedMeanwhile, 0);
    EXPECT_EQ(readFile(file), QByteArray("new route"));
}

TEST_F(SafeSaveTest, StaleTemporariesAreTheFilesNameDotAndSixLettersOrDigits)
{
    // The suffix must be a dot and exactly six ASCII letters or digits, and the name before it
    // must match in case too. The full-width letters in the last row are letters to Unicode but do
    // not count.
    const struct {
        const char* candidate;
        bool matches;
    } names[] = {
        {"A.in4.abcXYZ", true},   {"A.in4.000000", true},  {"A.in4.abcXY", false},
        {"A.in4.abcXYZ0", false}, {"A.in4.abc-YZ", false}, {"A.in4.abc.YZ", false},
        {"A.in4abcXYZ", false},   {"B.in4.abcXYZ", false}, {"a.in4.abcXYZ", false},
        {"A.in4.bak", false},     {"A.in4", false},        {"A.in4.ａｂｃＸＹＺ", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(isTemporaryNameOf(QStringLiteral("A.in4"), QString::fromUtf8(n.candidate)), n.matches)
            << n.candidate;

    const QString file = path(QStringLiteral("A.in4"));
    writeFile(file, "settings");
    writeFile(path(QStringLiteral("A.in4.abcXYZ")), "left by a killed save");
    writeFile(path(QStringLiteral("outside")), "named by a link");
    // This and the next three entries have names that match, with link00, dead00, fifo00 and
    // fold00 as suffixes, but they are no regular files and so must survive the sweep.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("A.in4.link00"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("A.in4.dead00"))));
    makeFifo(path(QStringLiteral("A.in4.fifo00")));
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("A.in4.fold00"))));

    // Of the five entries with a matching name only the regular file A.in4.abcXYZ is removed.
    EXPECT_EQ(removeStaleTemporaries(file), 1);
    EXPECT_EQ(entries(dir.path()),
              (QStringList{QStringLiteral("A.in4"), QStringLiteral("A.in4.dead00"),
                           QStringLiteral("A.in4.fifo00"), QStringLiteral("A.in4.fold00"),
                           QStringLiteral("A.in4.link00"), QStringLiteral("outside")}));
    // The sweep must not reach through the link to the file it names either.
    EXPECT_EQ(readFile(path(QStringLiteral("outside"))), QByteArray("named by a link"));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(removeStaleTemporaries(path(QStringLiteral("no-such-folder/A.in4"))), 0);
}

TEST(ElideMiddle, KeepsBothEndsOfALongText)
{
    EXPECT_EQ(elideMiddle(QStringLiteral("short"), 10), QStringLiteral("short"));
    EXPECT_EQ(elideMiddle(QStringLiteral("0123456789"), 10), QStringLiteral("0123456789"));
    // Of the 10 places one goes to the ellipsis, and the other 9 are split 5 in front and 4
    // behind, the front getting the odd one.
    EXPECT_EQ(elideMiddle(QStringLiteral("0123456789A"), 10), QStringLiteral("01234…789A"));
    EXPECT_EQ(elideMiddle(QString(5000, QChar(0xFFFD)), 60).size(), 60);
    // With 21 places, 10 characters stay on each side of the ellipsis.
    EXPECT_EQ(elideMiddle(QStringLiteral("/home/user/very/long/path/to/the/sound/file.wav"), 21),
              QStringLiteral("/home/user…d/file.wav"));
    // A character outside the basic plane is never cut in two.
    const QString emoji = QStringLiteral("\U0001F68C\U0001F68C\U0001F68C\U0001F68C\U0001F68C\U0001F68C");
    // Each of the six characters takes two UTF-16 units. A plain split of the 5 units beside the
    // ellipsis into 3 and 2 would end the front part in the middle of the second character.
    const QString cut = elideMiddle(emoji, 6);
    EXPECT_FALSE(cut.front().isLowSurrogate());
    EXPECT_FALSE(cut.back().isHighSurrogate());
    // The units on both sides of the ellipsis are checked, as that is where a pair could be torn.
    EXPECT_FALSE(cut.at(cut.indexOf(QChar(0x2026)) - 1).isHighSurrogate());
    EXPECT_FALSE(cut.at(cut.indexOf(QChar(0x2026)) + 1).isLowSurrogate());
}

} // namespace
