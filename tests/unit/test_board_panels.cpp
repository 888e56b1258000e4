// User panel pictures on their own: reading, keeping the last one of each
// backlight state, and the error messages.

#include "board/PanelPictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorne {
namespace {

// Writes small pictures and broken files into a temporary directory and checks what loading them
// gives back: a picture with error number 0, or an error number. Loading by path alone is tested
// first, then loading through a holder that keeps a picture per backlight state and notices when
// the file under the same path changes. The last test needs no files: it compares the complete
// message text for a list of error numbers.
class PanelPicturesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString picture(const QString& name, QColor colour, QSize size = QSize(8, 6))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // A failed save is recorded but the path is still returned, since the fatal ASSERT form
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
};

TEST_F(PanelPicturesTest, ReadsAPictureAndNamesWhyAFileIsNone)
{
    const PanelLoad red = loadPanelPicture(picture(QStringLiteral("red.bmp"), Qt::red));
    EXPECT_EQ(red.errorNumber, 0);
    EXPECT_EQ(red.picture.size(), QSize(8, 6));
    EXPECT_EQ(red.picture.pixelColor(0, 0), QColor(Qt::red));

    EXPECT_EQ(loadPanelPicture(dir.filePath(QStringLiteral("missing.bmp"))).errorNumber, 53);
    QFile text(dir.filePath(QStringLiteral("text.bmp")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The name ends in .bmp, so 481 here comes from the content; a file that does not exist gives
    // 53 instead.
    text.write("not a picture\n");
    text.close();
    const PanelLoad bad = loadPanelPicture(text.fileName());
    EXPECT_EQ(bad.errorNumber, 481);
    EXPECT_TRUE(bad.picture.isNull());
}

TEST_F(PanelPicturesTest, EachStateKeepsItsPictureUntilTheFileChanges)
{
    PanelPictures panels;
    const QString path = picture(QStringLiteral("p.bmp"), Qt::red);
    EXPECT_EQ(panels.load(1, path).picture.pixelColor(0, 0), QColor(Qt::red));
    // Another size is another file: read again.
    picture(QStringLiteral("p.bmp"), Qt::blue, QSize(9, 6));
    // The rows grow from 8 to 9 pixels, so the rewritten file differs in length even if both were
    // saved within the same clock tick.
    EXPECT_EQ(panels.load(1, path).picture.pixelColor(0, 0), QColor(Qt::blue));
    // A file that became unreadable as a picture is reported, not kept.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("broken");
    f.close();
    EXPECT_EQ(panels.load(1, path).errorNumber, 481);
    // The other states have their own pictures.
    const QString green = picture(QStringLiteral("g.bmp"), Qt::green);
    EXPECT_EQ(panels.load(2, green).picture.pixelColor(0, 0), QColor(Qt::green));
}

TEST(PanelErrorMessage, CarriesTheNumberAndItsDetail)
{
    const struct {
        int number;
        const char16_t* text;
    } cases[] = {
        {53,
         u"エラーです。\r\n\r\nエラーコード：53　画像ファイルが見つからないか、指定している場所が不正です。"},
        {57, u"エラーです。\r\n\r\nエラーコード：57　デバイスエラーもしくは準備が出来ていません。"},
        {481,
         u"エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"},
        {7, u"エラーです。\r\n\r\nエラーコード：7　内部的なエラーです。ほしなみ堂へ報告してください。エラー場"
            u"所："
            u"frmCtl.Option4_Click()"},
        {999, u"エラーです。\r\n\r\nエラーコード：999"},
    };
    // 999 has no detail of its own, so its message ends after the number.
    for (const auto& c : cases)
        EXPECT_EQ(panelErrorMessage(c.number), QString::fromUtf16(c.text)) << c.number;
}

} // namespace
} // namespace yorne
