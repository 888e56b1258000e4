// Reading up to a limit: what QIODevice::read(limit) gives, from files of
// every size around the limit, from a file that grows after its size was
// taken and from a device that has its data in pieces, with room made only
// for what was read.

#include "core/ReadCapped.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace yorne {
namespace {

// Fills the array with letters whose order depends on the position, so that a lost, repeated or
// misplaced piece shows. The step of 7 alone would repeat every 26 bytes; i / 251 shifts the
// pattern as it goes, so byte 251 is (1757 + 1) % 26 = 16, 'q', where it would have been 'p'. A
// shorter result is always the beginning of a longer one.
QByteArray bytesOf(qint64 size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char('a' + (i * 7 + i / 251) % 26);
    return b;
}

class ReadCappedTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Uses one path for every call and truncates it, so a second call replaces the first contents.
    // The local QFile is closed on return, which puts the bytes in the file before the caller
    // opens it. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("data.bin"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
};

TEST_F(ReadCappedTest, ReadsAFileUpToTheLimitWithRoomForWhatItHolds)
{
    constexpr qint64 limit = 300000; // past the first few pieces
    // An empty file, small ones, and sizes one below, at and one above the limit. For limit +
    // 70000 the result must hold 300000 bytes with a capacity of at most 300001.
    for (qint64 size : {qint64(0), qint64(1), qint64(12288), limit - 1, limit, limit + 1, limit + 70000}) {
        SCOPED_TRACE(size);
        const QByteArray content = bytesOf(size);
        QFile file(write(content));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray got = readAtMost(file, limit);
        EXPECT_EQ(file.error(), QFileDevice::NoError);
        // Compared inside EXPECT_TRUE so that a failure prints the size and not hundreds of
        // thousands of bytes.
        EXPECT_TRUE(got == content.left(limit)) << got.size();
        // One byte more than the file, to tell whether it grew.
        EXPECT_LE(got.capacity(), std::min(size, limit) + 1);
    }
}

TEST_F(ReadCappedTest, ReadsOnFromWhereTheDeviceStands)
{
    const QByteArray content = bytesOf(5000);
    QFile file(write(content));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Leaves 3800 of the 5000 bytes to read. That read ends at the end of the file, so the next
    // one has to seek back first.
    ASSERT_TRUE(file.seek(1200));
    EXPECT_TRUE(readAtMost(file, 10000) == content.mid(1200));
    ASSERT_TRUE(file.seek(4999));
    EXPECT_TRUE(readAtMost(file, 10000) == content.right(1));
    EXPECT_TRUE(readAtMost(file, 10000).isEmpty()); // at the end
}

TEST_F(ReadCappedTest, FileThatGrewAfterItsSizeWasTakenIsReadToTheLimit)
{
    const QByteArray first = bytesOf(4000);
    const QString path = write(first);
    for (qint64 grownBy : {qint64(1), qint64(150000), qint64(900000)}) {
        SCOPED_TRACE(grownBy);
        // Puts the file back to 4000 bytes, since the round before has appended to it.
        write(first);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Takes the size before the file grows, which is the situation under test, so it must stay
        // ahead of the append.
        ASSERT_EQ(file.size(), 4000);
        QFile more(path);
        ASSERT_TRUE(more.open(QIODevice::Append));
        const QByteArray added = bytesOf(grownBy);
        ASSERT_EQ(more.write(added), grownBy);
        // Closing flushes what the second QFile still buffers; without it the reader could miss
        // the tail.
        more.close();

        constexpr qint64 limit = 500001; // a limit of 500000 bytes, plus one
        // The three rounds make files of 4001, 154000 and 904000 bytes. The first two are read
        // whole and the last is cut at 500001.
        const QByteArray got = readAtMost(file, limit);
        EXPECT_TRUE(got == (first + added).left(limit)) << got.size();
    }
}

// Hands out its data a piece at a time, as a pipe or a socket does.
class PieceDevice : public QIODevice {
public:
    PieceDevice(QByteArray data, qint64 piece) : data_(std::move(data)), piece_(piece) {}
    // A sequential device cannot seek or tell its full length ahead, so the reader has to go on
    // until the data or the limit ends.
    bool isSequential() const override { return true; }
    int reads = 0;
    bool failAfterFirst = false;

protected:
    // Gives the least of what was asked for, one piece and what is left, and so 0 once the data is
    // used up. With failAfterFirst the first call still delivers and the later ones return -1,
    // because reads is counted after the check.
    qint64 readData(char* to, qint64 max) override
    {
        if (failAfterFirst && reads > 0) return -1;
        ++reads;
        const qint64 n = std::min({max, piece_, qint64(data_.size()) - at_});
        std::copy_n(data_.constData() + at_, n, to);
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 piece_;
    qint64 at_ = 0;
};

TEST(ReadAtMost, ReadsASequentialDeviceInPiecesUpToTheLimit)
{
    struct Case {
        qint64 size;
        qint64 piece;
        qint64 limit;
    };
    // In turn: no data, less than one piece, a single piece larger than the limit, several pieces
    // (three of 65536 and one of 3392), and data that ends exactly at the limit.
    for (const Case& c : {Case{0, 4096, 1000}, Case{300, 4096, 1000}, Case{200000, 200000, 150001},
                          Case{200000, 65536, 300000}, Case{1000, 1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.size << " in pieces of " << c.piece << ", limit " << c.limit);
        const QByteArray content = bytesOf(c.size);
        PieceDevice device(content, c.piece);
        // Unbuffered keeps QIODevice from reading ahead into a buffer of its own between
        // readAtMost and readData.
        ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        const QByteArray got = readAtMost(device, c.limit);
        EXPECT_TRUE(got == content.left(c.limit)) << got.size();
    }
}

TEST(ReadAtMost, AFailedReadGivesNothing)
{
    PieceDevice failing(bytesOf(200000), 65536);
    failing.failAfterFirst = true;
    ASSERT_TRUE(failing.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // The first 65536 bytes did arrive, but a failure after them must give an empty result and not
    // a part that looks complete.
    EXPECT_TRUE(readAtMost(failing, 300000).isEmpty());

    QBuffer closed;
    EXPECT_TRUE(readAtMost(closed, 100).isEmpty());
    QByteArray data = bytesOf(10);
    QBuffer open(&data);
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    EXPECT_TRUE(readAtMost(open, 0).isEmpty());
    EXPECT_TRUE(readAtMost(open, -5).isEmpty());
    // Getting the first four bytes here also shows that the calls with limits 0 and -5 took
    // nothing from the device.
    EXPECT_TRUE(readAtMost(open, 4) == data.left(4));
}

} // namespace
} // namespace yorne
