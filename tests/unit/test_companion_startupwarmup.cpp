// The start-up warm-up reads the font configuration on its own thread while
// the user-interface thread goes on using fonts: both finish, and the fonts
// the windows use are there.

#include "companion/JapaneseFonts.h"
#include "companion/StartupWarmUp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace yorne {
namespace {

TEST(StartupWarmUp, RunsBesideTheUserInterfaceThreadsFontsAndCanBeWaitedForTwice)
{
    StartupWarmUp warmUp;
    // Meanwhile, what a window does first with fonts.
    const QFontMetrics metrics{QFont(kPGothic, 9)};
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("集中操作盤")), 0);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("IPAPGothic")));
    const bool warmed = warmUp.wait();
#if defined(Q_OS_LINUX)
    EXPECT_TRUE(warmed);
#else
    EXPECT_FALSE(warmed);
#endif
    // A second wait (and the destructor's) finds the thread ended and
    // gives the same answer.
    EXPECT_EQ(warmUp.wait(), warmed);
    EXPECT_EQ(warmUp.wait(), warmed);
    EXPECT_EQ(QFontInfo(QFont(kGothic, 9)).family(), QStringLiteral("IPAGothic"));
}

// Destroyed without a wait, it waits for its thread itself (a thread still
// joinable when destroyed would end the program).
TEST(StartupWarmUp, DestroyedUnwaitedWaitsForItsThread)
{
    for (int i = 0; i < 3; ++i)
        StartupWarmUp unwaited;
}

} // namespace
} // namespace yorne
