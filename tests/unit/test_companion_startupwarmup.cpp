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
#if defined(Q_OS_LINUX)
    EXPECT_TRUE(warmUp.wait());
#else
    EXPECT_FALSE(warmUp.wait());
#endif
    // A second wait (and the destructor's) returns at once.
    EXPECT_EQ(warmUp.wait(), warmUp.wait());
    EXPECT_EQ(QFontInfo(QFont(kGothic, 9)).family(), QStringLiteral("IPAGothic"));
}

} // namespace
} // namespace yorne
