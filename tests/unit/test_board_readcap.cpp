// Reading a small fare file costs about its size, not the size of the
// largest file the reader would take: with the address space limited to a
// margin well under that largest size, the file is still read. It runs in a
// child process of its own, where the limit cannot harm the other tests.
// (Not on a shown board: Qt's painting then starts threads of its own,
// which such a limit keeps from starting, and waits for them.)

#include "board/DataIo.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/fare_file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace yorne::test {
namespace {

// The address space in use now, from /proc/self/status, in bytes.
qint64 addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:")) return line.mid(7).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

// Some room for what the work allocates, but less than the reader would set
// aside for the largest fare file.
constexpr qint64 kMargin = 16 * 1024 * 1024;
static_assert(kMargin < kMaxUsefulFareFileBytes);

// Limits the address space of this process; exits with 3 if it cannot.
void limitAddressSpace()
{
    const qint64 inUse = addressSpaceInUse();
    if (inUse <= 0) _exit(3);
    const rlimit limit{rlim_t(inUse + kMargin), rlim_t(inUse + kMargin)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
}

void skipWhereLimitsDoNotWork()
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit allows";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

class ReadCapTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(ReadCapTest, SmallFareFileIsReadUnderATightAddressSpace)
{
    skipWhereLimitsDoNotWork();
    if (IsSkipped()) return;
    const QByteArray bytes = serializeFareFile(makeRoute(40)).value();
    ASSERT_LT(bytes.size(), 16 * 1024);
    const QString file = path(QStringLiteral("7.hy3"));
    ASSERT_TRUE(writeBytes(file, bytes));
    EXPECT_EXIT(
        {
            DataIo io(prompter, QStringLiteral("TST"));
            limitAddressSpace();
            const FareLoadResult loaded = io.LoadFareFile(file, 1);
            _exit(loaded.status == FareLoadResult::Status::Loaded && loaded.rowCount == 40 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace yorne::test
