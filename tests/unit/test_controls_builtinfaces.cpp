// The built-in panel faces as the board reads them at start: the pixels of
// the drawn pictures, shared with the resources; anything else is no face.

#include "controls/BuiltInFaces.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

TEST(BuiltInFaces, EachFaceIsItsPictureWithoutDecoding)
{
    for (const char* name : {"off", "on1"}) {
        SCOPED_TRACE(name);
        const QImage face = builtInFace(QStringLiteral(":/panels/%1.face").arg(QLatin1String(name)));
        const QImage picture(QStringLiteral(":/panels/%1.png").arg(QLatin1String(name)));
        ASSERT_FALSE(face.isNull());
        EXPECT_EQ(face.size(), QSize(579, 284));
        EXPECT_EQ(face.format(), QImage::Format_RGB32);
        EXPECT_EQ(face, picture.convertToFormat(QImage::Format_RGB32));
        // A change is made to a copy; the face stays as stored.
        QImage changed = face;
        changed.setPixel(0, 0, qRgb(1, 2, 3));
        EXPECT_EQ(builtInFace(QStringLiteral(":/panels/%1.face").arg(QLatin1String(name))), face);
    }
}

TEST(BuiltInFaces, WhatIsNoFaceGivesANullImage)
{
    for (const char* path : {":/panels/none.face", ":/panels/off.png", ":/fonts/M_DegitA.ttf", ""}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(builtInFace(QString::fromLatin1(path)).isNull());
    }
}

} // namespace
} // namespace yorne
