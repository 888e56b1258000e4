// The console's ticket preview: what each stop hands the plug-in, the
// clearing and the switch, and the copy to the clipboard.

#include "companion/Kz4Plugin.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/board_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <functional>

namespace yorne::test {
namespace {

class PreviewTest : public BoardTest {
protected:
    QString plugin;

    void SetUp() override
    {
        BoardTest::SetUp();
        plugin = writePlugin();
        // Route 12 from section 13: no fare cell changes; the preview is
        // what is looked at.
        std::vector<FareRow> rows(14);
        for (int r = 1; r <= 14; ++r) {
            rows[size_t(r - 1)].StopName = QStringLiteral("停留所%1").arg(r);
            rows[size_t(r - 1)].TicketNo = int16_t(20 + r);
        }
        const Result<QByteArray> file = serializeFareFile(rows);
        ASSERT_TRUE(file) << file.message().toStdString();
        const QByteArray& bytes = *file;
        ASSERT_TRUE(writeBytes(path(QStringLiteral("12.hy3")), bytes));
        controls(opt()).Text2(0)->setText(dir.path());
        setRoute();
        controls(opt()).chkUseSeiriPrev()->setChecked(true);
        controls(opt()).txtSeiriPlgDir()->setText(plugin);
    }

    void setRoute()
    {
        route().SetRoute(QStringLiteral("00012"), QStringLiteral("13"));
        ASSERT_EQ(route().RowCount(), 14);
        ASSERT_EQ(route().StartSection(), 13);
    }

    // A plug-in of the preview's design size that prints every argument of
    // the draw in a box of its own, so that any wrong argument shows.
    QString writePlugin()
    {
        QJsonObject info{{"Spare", 0},         {"PrevWidth", 220},   {"PrevHeight", 93},
                         {"CanDate", 1},       {"CanTime", 1},       {"CanRouteNo", 1},
                         {"CanStopName", 1},   {"CanBarcode", 0},    {"BarcodeCount", 0},
                         {"MaxRouteNo", 999},  {"BarcodeScheme", 0}, {"StopRangeFrom", 1},
                         {"StopRangeTo", 301}, {"CorpCount", 2}};
        QJsonArray items;
        const char* fields[] = {"{stop}", "{date}", "{time}", "{route}", "{ticket}", "{row}", "{company}"};
        int y = 1;
        for (const char* field : fields) {
            items.append(QJsonObject{{"type", "text"},
                                     {"x", 2},
                                     {"y", y},
                                     {"w", 216},
                                     {"h", 12},
                                     {"text", QLatin1String(field)},
                                     {"size", 11}});
            y += 13;
        }
        const QJsonObject doc{{"format", "ticket-plugin"},
                              {"version", 1},
                              {"info", info},
                              {"companies", QJsonArray{"甲交通", "乙バス"}},
                              {"items", items}};
        const QString p = path(QStringLiteral("fields.4SP"));
        writeText(p, QJsonDocument(doc).toJson());
        return p;
    }

    QImage expected(const QString& date, int16_t row, int16_t company,
                    const QString& time = QStringLiteral("10:20:30"))
    {
        QImage image(220, 93, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_EQ(KZ4_DrawSeiriken(plugin, image, QStringLiteral("停留所%1").arg(row), date, time, 12,
                                   int16_t(20 + row), row, company),
                  1);
        return image;
    }
    QImage shown()
    {
        return ui().picSeirikenPrev()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static bool blank(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    }
};

TEST_F(PreviewTest, EachStopDrawsItsOwnTicketWithTheChosenCompany)
{
    ui().Combo1()->addItems({QStringLiteral("甲交通"), QStringLiteral("乙バス")});
    ui().Combo1()->setCurrentIndex(1);
    ASSERT_TRUE(ctl().DispData(5));
    EXPECT_EQ(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 5, 1));
    EXPECT_NE(ctl().previewImage(),
              expected(QStringLiteral("03-07-2024"), 5, 0)); // the comparison sees the company
    EXPECT_EQ(shown(), ctl().previewImage());

    // The next stop replaces the ticket: nothing of the previous one is left;
    // the time is taken at the drawing.
    clock.current = clock.current.addSecs(75);
    ASSERT_TRUE(ctl().DispData(6));
    EXPECT_EQ(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 6, 1, QStringLiteral("10:21:45")));
    EXPECT_EQ(shown(), ctl().previewImage());
}

TEST_F(PreviewTest, AnEmptyCompanyListPassesNoCompany)
{
    ASSERT_EQ(ui().Combo1()->count(), 0);
    ASSERT_TRUE(ctl().DispData(3));
    EXPECT_EQ(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 3, -1));
    EXPECT_NE(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 3, 0));
}

TEST_F(PreviewTest, NoCompanyIsChosenUntilTheDriverPicksOne)
{
    // The list is filled by choosing the plug-in in the options, or at start
    // from the saved path; neither chooses a company for the driver.
    const std::function<void()> fills[] = {
        [this] {
            prompter.fileAnswers = {plugin};
            opt().Command1_Click();
        },
        [this] { ASSERT_NE(opt().SetPlgin(plugin), 0); },
    };
    for (const auto& fill : fills) {
        ui().Combo1()->clear();
        fill();
        ASSERT_EQ(ui().Combo1()->count(), 2);
        EXPECT_EQ(ui().Combo1()->currentIndex(), -1);
        EXPECT_EQ(ui().Combo1()->currentText(), QString());
        ASSERT_TRUE(ctl().DispData(1));
        EXPECT_EQ(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 1, -1));

        ui().Combo1()->setCurrentIndex(0);
        ASSERT_TRUE(ctl().DispData(2));
        EXPECT_EQ(ctl().previewImage(), expected(QStringLiteral("03-07-2024"), 2, 0));
    }
    EXPECT_EQ(prompter.count(Prompt::Kind::MessageBox), 0);
}

TEST_F(PreviewTest, TheTicketDateFollowsTheDateChoice)
{
    // The fixed date comes from the date picker as yyyy/mm/dd; the system
    // date modes pass mm-dd-yyyy, today's or the one kept at route setting.
    prompter.dateAnswers = {QDate(2024, 12, 25)};
    opt().Command7_Click();
    ASSERT_EQ(controls(opt()).Label10()->text(), QStringLiteral("2024/12/25"));
    // The route set the day before keeps that day's date.
    clock.current = QDateTime(QDate(2024, 3, 6), QTime(9, 0));
    setRoute();
    ASSERT_EQ(route().TicketDate(), QStringLiteral("03-06-2024"));
    clock.current = QDateTime(QDate(2024, 3, 7), QTime(10, 20, 30));
    struct Case {
        int option;
        const char* date;
    };
    const Case cases[] = {{0, "03-07-2024"}, {1, "03-06-2024"}, {2, "2024/12/25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        controls(opt()).Option4(size_t(c.option))->setChecked(true);
        ASSERT_TRUE(ctl().DispData(2));
        EXPECT_EQ(ctl().previewImage(), expected(QLatin1String(c.date), 2, -1));
    }
}

TEST_F(PreviewTest, ThePreviewIsClearedOnEveryStopAndDrawnOnlyWhenInUse)
{
    ASSERT_TRUE(ctl().DispData(4));
    ASSERT_FALSE(blank(ctl().previewImage()));

    controls(opt()).chkUseSeiriPrev()->setChecked(false);
    ASSERT_TRUE(ctl().DispData(5));
    EXPECT_TRUE(blank(ctl().previewImage()));
    EXPECT_TRUE(blank(shown()));

    // In use without a plug-in: the stop still clears the picture, and the
    // draw with the empty path leaves it white.
    controls(opt()).chkUseSeiriPrev()->setChecked(true);
    ASSERT_TRUE(ctl().DispData(4));
    controls(opt()).txtSeiriPlgDir()->clear();
    ASSERT_TRUE(ctl().DispData(5));
    EXPECT_TRUE(blank(ctl().previewImage()));
}

TEST_F(PreviewTest, RightClickOffersTheCopyThatPutsThePictureOnTheClipboard)
{
    ASSERT_TRUE(ctl().DispData(7));
    ctl().show();
    ctl().picSeirikenPrev_MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    EXPECT_FALSE(ui().MnuHide()->isVisible());
    ctl().picSeirikenPrev_MouseDown(Qt::RightButton, Qt::NoModifier, 10, 10);
    EXPECT_TRUE(ui().MnuHide()->isVisible());
    ASSERT_EQ(ui().MnuHide()->actions().size(), 1);
    EXPECT_EQ(ui().MnuHide()->actions().first()->text(), QStringLiteral("コピー(&C)"));
    ui().MnuHide()->hide();

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("前のテキスト"));
    ctl().MnuHideCopy_Click();
    EXPECT_TRUE(clipboard->text().isEmpty()); // cleared before the picture goes on
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), ctl().previewImage());
    EXPECT_FALSE(blank(clipboard->image()));
}

} // namespace
} // namespace yorne::test
