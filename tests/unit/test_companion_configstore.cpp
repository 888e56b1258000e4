// The store of the small settings files: what it reads and refuses, what it
// writes, and the move of an earlier version's files into its folder.

#include "companion/ConfigStore.h"
#include "tests/unit/file_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace yorne::test {
namespace {

using Status = ConfigStore::Read::Status;
using Outcome = ConfigStore::Move::Outcome;

void makeFifo(const QString& path)
{
    // An ASSERT leaves this helper only, not the test that called it; the test is marked as failed
    // but runs on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Sets the file's modification time, seconds since the epoch.
void setModified(const QString& path, qint64 seconds)
{
    // utimes() takes the access time first and the modification time second. Both get whole
    // seconds, so two files given the same number are exactly equally old.
    const timeval times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), times), 0);
}

TEST(ConfigStoreFolder, OneFolderInTheUsersConfigFolder)
{
    // The settings file's folder of an installed board, and the folder
    // earlier versions kept the other files in.
    EXPECT_TRUE(ConfigStore::folder().endsWith(QStringLiteral("/YorneBoard")));
    // filePath() is nothing more than the folder, a slash and the name.
    EXPECT_EQ(ConfigStore::filePath(QStringLiteral("view.ini")),
              ConfigStore::folder() + QStringLiteral("/view.ini"));
    // Both folders hang under the same parent, the older one a level deeper. Building the expected
    // path from folder() keeps the test free of the user's real paths.
    EXPECT_EQ(QFileInfo(ConfigStore::folder()).absolutePath() + QStringLiteral("/Yorne/YorneBoard"),
              ConfigStore::oldFolder());
}

TEST(ConfigStoreRead, OnlyARegularFileWithinTheBound)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("view.ini"));
    writeFile(regular, "zoom=2\n");
    const QString longer = dir.filePath(QStringLiteral("long.ini"));
    // 104 bytes against a bound of 100: the first 100 are expected back, and "tail" must not show
    // up.
    writeFile(longer, QByteArray(100, 'x') + "tail");
    const QString fifo = dir.filePath(QStringLiteral("pipe.ini"));
    makeFifo(fifo);
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString toRegular = dir.filePath(QStringLiteral("link.ini"));
    // Links are followed when reading, so this one counts as the regular file it points to, and
    // the next as a pipe.
    ASSERT_TRUE(QFile::link(regular, toRegular));
    const QString toFifo = dir.filePath(QStringLiteral("link-to-pipe.ini"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));

    // What one read must give. Bytes can be filled even when the status is not Read: a file that
    // is too long returns its beginning.
    struct Case {
        QString path;
        Status status;
        QByteArray bytes;
        FileKind kind;
    };
    const Case cases[] = {
        {regular, Status::Read, "zoom=2\n", FileKind::Regular},
        {dir.filePath(QStringLiteral("missing.ini")), Status::Missing, {}, FileKind::Missing},
        {dir.filePath(QStringLiteral("missing/view.ini")), Status::Missing, {}, FileKind::Missing},
        {longer, Status::TooLong, QByteArray(100, 'x'), FileKind::Regular},
        {fifo, Status::NotRegular, {}, FileKind::Fifo}, // returns at once, no writer awaited
        {folder, Status::NotRegular, {}, FileKind::Directory},
        {toRegular, Status::Read, "zoom=2\n", FileKind::Regular},
        {toFifo, Status::NotRegular, {}, FileKind::Fifo},
    };
    for (const Case& c : cases) {
        // The pipe cases also test that this call returns at all: opening a pipe to read normally
        // waits for a writer.
        const ConfigStore::Read r = ConfigStore::read(c.path, 100);
        EXPECT_EQ(r.status, c.status) << c.path.toStdString();
        EXPECT_EQ(r.bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(r.kind, c.kind) << c.path.toStdString();
    }
    // Exactly at the bound is still the whole file.
    EXPECT_EQ(ConfigStore::read(regular, 7).status, Status::Read);
    // "zoom=2\n" has 7 bytes, so a bound of 7 takes the whole file and 6 is one too few.
    EXPECT_EQ(ConfigStore::read(regular, 6).status, Status::TooLong);
}

TEST(ConfigStoreWrite, MakesTheFolderAndNeverWritesIntoWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    // Two levels are missing here, so write() has to make the whole path and not just the last
    // folder.
    const QString fresh = dir.filePath(QStringLiteral("new/folder/speech.ini"));
    ASSERT_TRUE(ConfigStore::write(fresh, "[voice]\n").ok());
    EXPECT_EQ(readFile(fresh), QByteArray("[voice]\n"));
    // The second write must replace the text; appending would leave the [voice] line twice.
    ASSERT_TRUE(ConfigStore::write(fresh, "[voice]\nrate=3\n").ok());
    EXPECT_EQ(readFile(fresh), QByteArray("[voice]\nrate=3\n"));

    const QString fifo = dir.filePath(QStringLiteral("pipe.ini"));
    makeFifo(fifo);
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        // Both kinds must be refused with the step NotRegular, before anything is put in place.
        const SafeSaveResult r = ConfigStore::write(path, "x");
        EXPECT_EQ(r.failedStep, SafeSaveResult::Step::NotRegular) << path.toStdString();
    }
    EXPECT_EQ(fileKind(fifo), FileKind::Fifo);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // No temporary file may be left inside the folder that stood at the target's name.
    EXPECT_TRUE(QDir(folder).isEmpty());

    // A folder that cannot be made (a file stands in its way).
    writeFile(dir.filePath(QStringLiteral("plain")), "file");
    // "plain" is a file, so no folder of that name can be made for view.ini.
    EXPECT_FALSE(ConfigStore::write(dir.filePath(QStringLiteral("plain/view.ini")), "x").ok());
}

// A pair of old and new folders inside a temporary folder, laid out like the real ones: the old
// one is a level deeper. googletest makes a new fixture for each test, so no files carry over, and
// the user's own settings are not touched.
class ConfigMoveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString oldDir() const { return dir.filePath(QStringLiteral("config/Yorne/YorneBoard")); }
    QString newDir() const { return dir.filePath(QStringLiteral("config/YorneBoard")); }
    QString oldFile(const QString& name) const { return oldDir() + QLatin1Char('/') + name; }
    QString newFile(const QString& name) const { return newDir() + QLatin1Char('/') + name; }
    void SetUp() override
    {
        // Both folders exist before each test; one that needs a folder missing has to remove it
        // itself.
        ASSERT_TRUE(QDir().mkpath(oldDir()));
        ASSERT_TRUE(QDir().mkpath(newDir()));
    }
    // Passes no names, so the default list of moveOldFiles() is used. A test that wants its own
    // names calls that function directly.
    QList<ConfigStore::Move> move() { return ConfigStore::moveOldFiles(oldDir(), newDir()); }
};

TEST_F(ConfigMoveTest, AFileOnlyInTheOldFolderMovesAndTheEmptiedFolderGoes)
{
    writeFile(oldFile(QStringLiteral("view.ini")), "[view]\nzoom=3\n");
    writeFile(oldFile(QStringLiteral("speech.ini")), "[voice]\nrate=4\n");
    writeFile(oldFile(QStringLiteral("yomi.txt")), "新田\tにった\n");

    const QList<ConfigStore::Move> moves = move();
    // One entry for each file found in the old folder; the names written above are all in the
    // default list.
    ASSERT_EQ(moves.size(), 3);
    for (const ConfigStore::Move& m : moves)
        EXPECT_EQ(m.outcome, Outcome::Moved) << m.name.toStdString();
    EXPECT_EQ(readFile(newFile(QStringLiteral("view.ini"))), QByteArray("[view]\nzoom=3\n"));
    EXPECT_EQ(readFile(newFile(QStringLiteral("speech.ini"))), QByteArray("[voice]\nrate=4\n"));
    EXPECT_EQ(readFile(newFile(QStringLiteral("yomi.txt"))), QByteArray("新田\tにった\n"));
    // With its last file gone the old folder is removed, which is also why the second call below
    // has nothing to report.
    EXPECT_FALSE(QFileInfo::exists(oldDir()));
    // Only once: a second start finds nothing to move.
    EXPECT_TRUE(move().isEmpty());
}

TEST_F(ConfigMoveTest, TheNewerFileWinsAndNothingIsLost)
{
    // One file name with its state before and after. The times are used only for a place where the
    // file is written.
    struct Case {
        const char* name;
        bool inOld, inNew;
        qint64 oldTime, newTime;
        std::optional<Outcome> outcome; // nothing: no file to move
        QByteArray newAfter;            // empty: none
        bool oldStays;
    };
    // Old 1000 against new 2000 keeps the new file, and so does a tie at 2000. Only 3000 against
    // 2000 moves the old file over the new one. A losing old file is not deleted, so its contents
    // can still be found.
    const Case cases[] = {
        {"view.ini", false, true, 0, 2000, std::nullopt, "new", false},
        {"speech.ini", true, true, 1000, 2000, Outcome::KeptNewer, "new", true},
        {"yomi.txt", true, true, 2000, 2000, Outcome::KeptNewer, "new", true},
        {"extra.ini", true, true, 3000, 2000, Outcome::Moved, "old", false},
    };
    QStringList names;
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        names << name;
        if (c.inOld) {
            writeFile(oldFile(name), "old");
            // Set after writing, because writing the file would set the time to now.
            setModified(oldFile(name), c.oldTime);
        }
        if (c.inNew) {
            writeFile(newFile(name), "new");
            setModified(newFile(name), c.newTime);
        }
    }
    // One call for all the rows, with the names from the table, so the files also must not disturb
    // each other.
    const QList<ConfigStore::Move> moves = ConfigStore::moveOldFiles(oldDir(), newDir(), names);
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // Stays empty if the result has no entry for the name, which is what view.ini expects: it
        // is not in the old folder.
        std::optional<Outcome> outcome;
        for (const ConfigStore::Move& m : moves)
            if (m.name == name) outcome = m.outcome;
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(readFile(newFile(name)), c.newAfter) << c.name;
        // False for view.ini because it was never there, and for extra.ini because it was moved
        // away.
        EXPECT_EQ(QFileInfo::exists(oldFile(name)), c.oldStays) << c.name;
        if (c.oldStays) {
            EXPECT_EQ(readFile(oldFile(name)), QByteArray("old")) << c.name;
        }
    }
    // Files are left in the old folder: it stays.
    EXPECT_TRUE(QFileInfo(oldDir()).isDir());
}

TEST_F(ConfigMoveTest, APipeOrALinkAtEitherPlaceIsLeftAlone)
{
    // A pipe at the old place: not opened (no writer is waited for).
    makeFifo(oldFile(QStringLiteral("speech.ini")));
    // A link at the old place, to a file elsewhere: neither it nor its target moves.
    const QString elsewhere = dir.filePath(QStringLiteral("dotfiles/view.ini"));
    // The target lies outside both folders, so a change to it could only come through the link.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    writeFile(elsewhere, "[view]\nzoom=2\n");
    ASSERT_TRUE(QFile::link(elsewhere, oldFile(QStringLiteral("view.ini"))));
    // A pipe at the new place: the old file is not written into it.
    writeFile(oldFile(QStringLiteral("yomi.txt")), "語\tご\n");
    makeFifo(newFile(QStringLiteral("yomi.txt")));

    const QList<ConfigStore::Move> moves = move();
    ASSERT_EQ(moves.size(), 3);
    // The same outcome whether the odd file is at the old place (speech.ini, view.ini) or at the
    // new one (yomi.txt).
    for (const ConfigStore::Move& m : moves)
        EXPECT_EQ(m.outcome, Outcome::NotRegular) << m.name.toStdString();
    EXPECT_EQ(fileKind(oldFile(QStringLiteral("speech.ini"))), FileKind::Fifo);
    EXPECT_FALSE(QFileInfo::exists(newFile(QStringLiteral("speech.ini"))));
    // Asks about the link itself. The next line checks its target, which must neither move nor
    // change.
    EXPECT_TRUE(QFileInfo(oldFile(QStringLiteral("view.ini"))).isSymLink());
    EXPECT_EQ(readFile(elsewhere), QByteArray("[view]\nzoom=2\n"));
    EXPECT_FALSE(QFileInfo::exists(newFile(QStringLiteral("view.ini"))));
    // The regular old file keeps its text when the new place refuses it, so the user's words are
    // not lost.
    EXPECT_EQ(readFile(oldFile(QStringLiteral("yomi.txt"))), QByteArray("語\tご\n"));
    EXPECT_EQ(fileKind(newFile(QStringLiteral("yomi.txt"))), FileKind::Fifo);
}

TEST_F(ConfigMoveTest, AFileThatCannotBeWrittenStaysInTheOldFolder)
{
    writeFile(oldFile(QStringLiteral("view.ini")), "[view]\nzoom=4\n");
    // The new folder cannot be made: a file stands at its place.
    ASSERT_TRUE(QDir(newDir()).removeRecursively());
    // Written at the folder's own path, which is free only after the removal above.
    writeFile(newDir(), "in the way");
    const QList<ConfigStore::Move> moves = move();
    ASSERT_EQ(moves.size(), 1);
    // Reported as Failed and not as NotRegular: the old file is fine, but there is no folder to
    // put it in.
    EXPECT_EQ(moves[0].outcome, Outcome::Failed);
    // The old file may go only after the new one is written, so here it must still be complete.
    EXPECT_EQ(readFile(oldFile(QStringLiteral("view.ini"))), QByteArray("[view]\nzoom=4\n"));
}

} // namespace
} // namespace yorne::test
