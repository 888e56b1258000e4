// hy3conv as a program: its exit status, its message line, and what it
// leaves on disk when a conversion cannot be done.

#include "tests/support/ToolRun.h"
#include "tests/unit/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using yorne::FileKind;
using yorne::test::readFile;
using yorne::test::writeFile;

using Outcome = yorne::test::ToolRun;

// The conversion's messages are checked in English.
Outcome hy3conv(const QStringList& args)
{
    return yorne::test::runTool(QStringLiteral("hy3conv"), args, 20000, yorne::test::kEnglishLocale);
}

class Hy3convTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString sample() const { return QStringLiteral(YORNE_SOURCE_DIR "/samples/12.csv"); }
    void SetUp() override
    {
        // Every test begins with a real conversion, and a failed assertion here keeps the test
        // body from running without a good file.
        ASSERT_EQ(hy3conv({QStringLiteral("to-hy3"), sample(), path(QStringLiteral("good.hy3"))}).exitCode,
                  0);
        good = readFile(path(QStringLiteral("good.hy3")));
        ASSERT_GT(good.size(), 2);
    }
    // The bytes of good.hy3 as first converted, which later tests compare with the file to show
    // that a refused conversion left it alone.
    QByteArray good;
};

TEST_F(Hy3convTest, EmptyCsvIsRefusedAndTheOldRouteStays)
{
    const QString csv = path(QStringLiteral("empty.csv"));
    writeFile(csv, QByteArray());
    // The output names the route made in SetUp, so a tool that opened or truncated its target
    // before checking the input would be caught by the comparison below.
    const Outcome r = hy3conv({QStringLiteral("to-hy3"), csv, path(QStringLiteral("good.hy3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("hy3conv: ") + csv +
                         QStringLiteral(": no stops; a fare data file needs at least one row\n"));
    EXPECT_EQ(readFile(path(QStringLiteral("good.hy3"))), good);
}

TEST_F(Hy3convTest, ACsvLargerThanAnyFareFilesIsRefusedUnread)
{
    const QString csv = path(QStringLiteral("huge.csv"));
    QFile huge(csv);
    // One short row is written and the file is then extended to 3 * 2^30 = 3221225472 bytes, the
    // size named in the expected message. The cast to qint64 comes before the shift because the
    // result does not fit in a 32-bit int.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write("A,1\n") > 0 && huge.resize(qint64(3) << 30));
    huge.close();
    const Outcome r = hy3conv({QStringLiteral("to-hy3"), csv, path(QStringLiteral("good.hy3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QStringLiteral("hy3conv: %1: 3221225472 bytes; a CSV of a fare file is at most 59497469 "
                                    "bytes (301 stops, each with the longest name)\n")
                         .arg(csv));
    EXPECT_EQ(readFile(path(QStringLiteral("good.hy3"))), good);
}

TEST_F(Hy3convTest, PipesAreNeitherReadNorWritten)
{
    // Named pipes made here stand for devices as well.
    const QString pipe = path(QStringLiteral("pipe"));
    // Opening a FIFO normally blocks until the other end is opened too, so a tool that opened one
    // of these before checking its kind could hang instead of giving its message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = path(QStringLiteral("link.hy3"));
    ASSERT_TRUE(QFile::link(pipe, link));
    // Each message names the path as it was given: for a link that is the link's own path, though
    // the kind reported is that of the pipe behind it. Input and output differ in wording, and
    // only the output message says that nothing was written.
    const struct {
        const char* what;
        QStringList args;
        QString err;
    } cases[] = {
        {"pipe as input of to-hy3",
         {QStringLiteral("to-hy3"), pipe, path(QStringLiteral("out.hy3"))},
         QStringLiteral("hy3conv: ") + pipe +
             QStringLiteral(": is a named pipe (FIFO), not a file to read\n")},
        {"link to a pipe as input of to-csv",
         {QStringLiteral("to-csv"), link, path(QStringLiteral("out.csv"))},
         QStringLiteral("hy3conv: ") + link +
             QStringLiteral(": is a named pipe (FIFO), not a file to read\n")},
        {"pipe as output of to-hy3",
         {QStringLiteral("to-hy3"), sample(), pipe},
         QStringLiteral("hy3conv: ") + pipe +
             QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written\n")},
        {"link to a pipe as output of to-hy3",
         {QStringLiteral("to-hy3"), sample(), link},
         QStringLiteral("hy3conv: ") + link +
             QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written\n")},
        {"pipe as output of to-csv",
         {QStringLiteral("to-csv"), path(QStringLiteral("good.hy3")), pipe},
         QStringLiteral("hy3conv: ") + pipe +
             QStringLiteral(": is a named pipe (FIFO), not a regular file; nothing was written\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = hy3conv(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
        // A save that renamed a new file over its target would turn the pipe or the link into a
        // regular file, so both are checked after each case.
        EXPECT_EQ(yorne::fileKind(pipe), FileKind::Fifo);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    // QDir::System is needed for the listing to show the pipe. One check after the loop covers all
    // the cases: neither out.hy3, out.csv nor a temporary file may have appeared.
    EXPECT_EQ(
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{QStringLiteral("good.hy3"), QStringLiteral("link.hy3"), QStringLiteral("pipe")}));
}

TEST_F(Hy3convTest, FullDiskFailsAndTheOldRouteStays)
{
    yorne::test::FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    const QString out = disk.path(QStringLiteral("12.hy3"));
    // The old route has to be in place before fill() takes the remaining room.
    writeFile(out, good);
    disk.fill();
    const QString bigger = QStringLiteral(YORNE_SOURCE_DIR "/samples/300.csv");
    const Outcome r = hy3conv({QStringLiteral("to-hy3"), bigger, out});
    EXPECT_EQ(r.exitCode, 1);
    // Only the start and the end of the message are compared, which leaves the reason between them
    // free.
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("hy3conv: ") + out + QStringLiteral(": cannot write: ")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("; the previous file is unchanged\n"))) << r.err.toStdString();
    EXPECT_EQ(readFile(out), good);
    // Besides the old route only the file that filled the disk may remain, so a partly written
    // temporary would show up here, hidden or not.
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("12.hy3"), QStringLiteral("filler")}));
}

} // namespace
