// The window icon: the installed theme's PNGs of window sizes, read from
// beside the program's folder; else the desktop theme's (none here).

#include "board/AppIcon.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorne {
namespace {

const QString kId = QStringLiteral("io.github.yorneboard.IconTest");

TEST(AppIcon, TakesTheInstalledWindowSizesOnly)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString theme = installedIconTheme(bin);
    EXPECT_TRUE(theme.startsWith(QDir::cleanPath(prefix.path()) + QLatin1Char('/'))) << theme.toStdString();
    for (int size : {16, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        ASSERT_TRUE(QDir().mkpath(dir));
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QStringLiteral("%1/%2.png").arg(dir, kId)));
    }
    // Another program's icon and a folder named like a PNG are not taken.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("%1/32x32/apps/%2.png").arg(theme, kId)));

    const QIcon icon = appIcon(bin, kId);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}, {64, 64}}));
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_TRUE(appIcon(bin, QStringLiteral("io.github.yorneboard.Other")).isNull());
}

TEST(AppIcon, NothingInstalledGivesWhatTheThemeHasUnderTheName)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // No theme here knows this name: the program's windows keep the
    // window manager's stand-in.
    EXPECT_TRUE(appIcon(prefix.filePath(QStringLiteral("bin")), kId).isNull());
}

} // namespace
} // namespace yorne
