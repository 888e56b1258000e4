#include "companion/Units.h"
#include "controls/DigitFonts.h"
#include "controls/M_Degit.h"
#include "tests/support/Fakes.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace yorne {
namespace {

constexpr uint32_t kUnlit = 0x969696;
constexpr uint32_t kLit = 0x72D2F8;
constexpr uint32_t kBack = 0x808080;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

// Per-position pixel sizes of the four size classes.
struct SizeCase {
    int16_t size;
    int width, height;
};
constexpr SizeCase kSizes[] = {{0, 13, 20}, {1, 17, 26}, {2, 19, 29}, {3, 11, 15}};

class DegitTest : public ::testing::Test {
protected:
    test::FakePrompter prompter;

    std::unique_ptr<M_Degit> makeCell(int16_t keta, int16_t size = 0, int16_t style = 0)
    {
        auto cell = std::make_unique<M_Degit>(nullptr, &prompter);
        cell->setKeta(keta);
        cell->setDegitSize(size);
        cell->setDegitStyle(style);
        return cell;
    }

    // How a cell of the same shape looks when it shows exactly `text`: the
    // "any other" zero rule and no fill leave a text as it is.
    QImage showing(const M_Degit& like, const QString& text)
    {
        M_Degit ref;
        ref.setKeta(like.Keta());
        ref.setDegitSize(like.DegitSize());
        ref.setDegitStyle(like.DegitStyle());
        ref.setZeroMode(-1);
        ref.setValue(text);
        return ref.backBuffer();
    }
};

bool allPixelsAre(const QImage& image, uint32_t bgr)
{
    const QRgb want = fromBgr(bgr).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != want) return false;
    return true;
}

int countPixels(const QImage& image, uint32_t bgr)
{
    const QRgb want = fromBgr(bgr).rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == want;
    return n;
}

// The columns (as a half-open x range) where two images differ; empty when
// they are equal.
struct XRange {
    int first = -1, last = -1; // inclusive bounds
    bool empty() const { return first < 0; }
};
XRange differingColumns(const QImage& a, const QImage& b)
{
    XRange r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (r.first < 0 || x < r.first) r.first = x;
                if (x > r.last) r.last = x;
            }
    return r;
}

// ---- The embedded fonts --------------------------------------------------

TEST(DigitFonts, AreEmbeddedAndRegisterUnderTheirFamilyNames)
{
    for (const char* family : {"M_DegitA", "M_DegitB", "M_DegitC"}) {
        SCOPED_TRACE(family);
        EXPECT_TRUE(QFile(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(family))).exists());
    }
    ASSERT_TRUE(registerDigitFonts());
    EXPECT_TRUE(registerDigitFonts()); // a second call is harmless
    const QStringList families = QFontDatabase::families();
    for (const char* family : {"M_DegitA", "M_DegitB", "M_DegitC"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

TEST(DigitFonts, StyleChoosesTheFamily)
{
    const struct {
        int16_t style;
        const char* family;
    } cases[] = {{0, "M_DegitA"}, {1, "M_DegitB"}, {2, "M_DegitC"}, {3, "M_DegitA"}, {-1, "M_DegitA"}};
    for (const auto& c : cases)
        EXPECT_EQ(digitFontFamily(c.style), QLatin1String(c.family)) << c.style;
}

// The drawing relies on these: one advance for digits, space and minus, and
// an "8" that covers every segment of every other digit.
TEST(DigitFonts, DigitsShareOneAdvanceAndEightCoversEveryDigit)
{
    ASSERT_TRUE(registerDigitFonts());
    for (int16_t style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        QFont font(digitFontFamily(style));
        font.setPixelSize(96);
        font.setBold(true);
        font.setStyleStrategy(QFont::NoAntialias);
        ASSERT_EQ(QFontInfo(font).family(), digitFontFamily(style));
        const QFontMetrics fm(font);
        const int advance = fm.horizontalAdvance(QLatin1Char('8'));
        for (QChar ch : QStringLiteral("0123456789 -.:"))
            EXPECT_EQ(fm.horizontalAdvance(ch), advance) << ch.toLatin1();

        auto glyph = [&](QChar ch) {
            QImage img(advance, fm.height(), QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(0, fm.ascent(), QString(ch));
            return img;
        };
        const QImage eight = glyph(QLatin1Char('8'));
        for (QChar ch : QStringLiteral("0123456789-")) {
            const QImage digit = glyph(ch);
            int inked = 0, outside = 0;
            for (int y = 0; y < digit.height(); ++y)
                for (int x = 0; x < digit.width(); ++x)
                    if (digit.pixel(x, y) != QColor(Qt::black).rgb()) {
                        ++inked;
                        outside += eight.pixel(x, y) == QColor(Qt::black).rgb();
                    }
            EXPECT_GT(inked, 0) << ch.toLatin1();
            EXPECT_EQ(outside, 0) << ch.toLatin1();
        }
    }
}

// ---- Creation ------------------------------------------------------------

TEST_F(DegitTest, StartsWithDefaultsAndDrawsNothing)
{
    M_Degit cell(nullptr, &prompter);
    EXPECT_EQ(cell.size(), QSize(52, 20));
    EXPECT_EQ(cell.backBuffer().size(), QSize(52, 20));
    EXPECT_TRUE(allPixelsAre(cell.backBuffer(), kBack));
    EXPECT_EQ(cell.BaseForeColor(), kUnlit);
    EXPECT_EQ(cell.DegitForeColor(), kLit);
    EXPECT_EQ(cell.BackColor(), kBack);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.FillZero(), 0);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.Shift(), 0);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.DegitStyle(), 0);
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.Value(), QVariant::fromValue<int16_t>(0));
}

// ---- Zero rules, zero fill, shift and cut-off ------------------------------

struct ShowCase {
    QVariant value;
    int16_t zeroMode;
    int16_t fillZero;
    int16_t keta;
    QString shown;
};

TEST_F(DegitTest, ZeroRulesFillAndCutDecideWhatIsShown)
{
    const QString blank;
    const ShowCase cases[] = {
        // ZeroMode 0: blank for the empty text and 0, -1 unchanged.
        {0, 0, 0, 3, blank},
        {QString("0"), 0, 0, 3, blank},
        {QString(" 0 "), 0, 0, 3, blank},
        {QString(""), 0, 0, 3, blank},
        {-1, 0, 0, 3, "-1"},
        {5, 0, 0, 3, "5"},
        // ZeroMode 1: the empty text and 0 become 0, -1 unchanged.
        {0, 1, 0, 3, "0"},
        {QString(""), 1, 0, 3, "0"},
        {QString("0"), 1, 0, 3, "0"},
        {-1, 1, 0, 3, "-1"},
        // ZeroMode 2: the empty text stays blank, 0 blank, -1 becomes 0.
        {QString(""), 2, 0, 3, blank},
        {0, 2, 0, 3, blank},
        {-1, 2, 0, 3, "0"},
        {QString("-1"), 2, 0, 3, "0"},
        // ZeroMode 3: all three become 0.
        {QString(""), 3, 0, 3, "0"},
        {0, 3, 0, 3, "0"},
        {-1, 3, 0, 3, "0"},
        // Any other rule leaves the value as it is.
        {0, -1, 0, 3, "0"},
        {QString(""), -1, 0, 3, blank},
        // Zero fill widens numbers, also the 0 a rule produced.
        {0, 1, 3, 3, "000"},
        {QString(""), 3, 2, 3, "00"},
        {5, 0, 3, 3, "005"},
        {QString("7"), 0, 3, 3, "007"},
        {-1, 0, 3, 4, "-001"},
        {-1, 0, 3, 3, "001"},
        {12, 0, 2, 3, "12"},
        // A text that is not a number passes untouched by rule and fill.
        {QString(" "), 1, 3, 3, " "},
        {QString(" "), 3, 3, 3, " "},
        // Only the last Keta characters show.
        {1234, 0, 0, 3, "234"},
        {1234, 0, 3, 3, "234"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("value '%1' ZeroMode %2 FillZero %3 Keta %4")
                         .arg(c.value.toString())
                         .arg(c.zeroMode)
                         .arg(c.fillZero)
                         .arg(c.keta)
                         .toStdString());
        auto cell = makeCell(c.keta);
        cell->setZeroMode(c.zeroMode);
        cell->setFillZero(c.fillZero);
        cell->setValue(c.value);
        EXPECT_TRUE(cell->backBuffer() == showing(*cell, c.shown))
            << "expected '" << c.shown.toStdString() << "'";
        EXPECT_EQ(cell->Value(), c.value); // read back as written
    }
}

TEST_F(DegitTest, NegativeFillZeroIsKeptAndFillsNothing)
{
    auto cell = makeCell(3);
    cell->setFillZero(-2);
    EXPECT_EQ(cell->FillZero(), -2);
    cell->setValue(5);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "5"));
}

TEST_F(DegitTest, ShiftMovesTheValueLeftByWholePositions)
{
    auto cell = makeCell(3);
    cell->ResetDegit(false);
    const QImage blank = cell->backBuffer();
    const int w = cell->width() / 3;
    for (int16_t shift : {0, 1, 2}) {
        SCOPED_TRACE(shift);
        cell->setShift(shift);
        cell->setValue(5);
        const XRange lit = differingColumns(cell->backBuffer(), blank);
        ASSERT_FALSE(lit.empty());
        const int position = 2 - shift;
        EXPECT_GE(lit.first, position * w);
        EXPECT_LT(lit.last, (position + 1) * w);
    }
}

TEST_F(DegitTest, CharactersTheDigitFontLacksStillTakeTheirPosition)
{
    auto cell = makeCell(3, 2, 1);
    cell->ResetDegit(false);
    const QImage blank = cell->backBuffer();
    const int w = cell->width() / 3;
    cell->setShift(1);
    cell->setValue(QStringLiteral("A"));
    // A letter comes from a fallback font of its own width: centred on the
    // middle position.
    const XRange lit = differingColumns(cell->backBuffer(), blank);
    ASSERT_FALSE(lit.empty());
    EXPECT_NEAR((lit.first + lit.last + 1) / 2.0, 1.5 * w, 1.5);
}

// ---- Pixels: lit characters fall on the unlit "8"s --------------------------

TEST_F(DegitTest, LitCharactersFallExactlyOnTheUnlitEightsInEverySizeAndFont)
{
    for (const SizeCase& sc : kSizes) {
        for (int16_t style : {0, 1, 2}) {
            SCOPED_TRACE(QStringLiteral("size %1 style %2").arg(sc.size).arg(style).toStdString());
            auto cell = makeCell(3, sc.size, style);
            ASSERT_EQ(cell->backBuffer().size(), QSize(sc.width * 3, sc.height));
            const QRgb black = fromBgr(kBlack).rgb();
            // Full-contrast colours, so that even the faintest edge pixel of
            // a glyph differs from the background.
            cell->setBackColor(kBlack);
            cell->setBaseForeColor(kRed);
            cell->setDegitForeColor(kGreen);

            cell->ResetDegit(false);
            const QImage unlitRow = cell->backBuffer();
            cell->ResetDegit(true);
            const QImage allLit = cell->backBuffer();

            // Every unlit pixel is covered by a lit one, and nothing is lit
            // beside the unlit row.
            EXPECT_EQ(countPixels(allLit, kRed), 0);
            EXPECT_GT(countPixels(allLit, kGreen), 0);
            for (int y = 0; y < sc.height; ++y)
                for (int x = 0; x < sc.width * 3; ++x)
                    ASSERT_EQ(unlitRow.pixel(x, y) == black, allLit.pixel(x, y) == black) << x << "," << y;

            // The digits fit their cell: nothing on the top and bottom rows,
            // nothing on the edges of a position, so no "8" touches another.
            for (int x = 0; x < sc.width * 3; ++x) {
                EXPECT_EQ(unlitRow.pixel(x, 0), black) << x;
                EXPECT_EQ(unlitRow.pixel(x, sc.height - 1), black) << x;
            }
            for (int p = 0; p < 3; ++p)
                for (int y = 0; y < sc.height; ++y) {
                    EXPECT_EQ(unlitRow.pixel(p * sc.width, y), black) << p << "," << y;
                    EXPECT_EQ(unlitRow.pixel(p * sc.width + sc.width - 1, y), black) << p << "," << y;
                }

            // A single "1" lights pixels of the right position only, and only
            // where its "8" is.
            cell->setValue(1);
            const QImage one = cell->backBuffer();
            const XRange lit = differingColumns(one, unlitRow);
            ASSERT_FALSE(lit.empty());
            EXPECT_GE(lit.first, 2 * sc.width);
            EXPECT_LT(lit.last, 3 * sc.width);
            for (int y = 0; y < sc.height; ++y)
                for (int x = 0; x < sc.width * 3; ++x)
                    if (one.pixel(x, y) != unlitRow.pixel(x, y)) {
                        ASSERT_NE(unlitRow.pixel(x, y), black) << x << "," << y;
                    }
        }
    }
}

TEST_F(DegitTest, ColoursAreUsedForTheirParts)
{
    auto cell = makeCell(3);
    cell->setBackColor(0x000000);
    cell->setBaseForeColor(0x0000FF);
    cell->setDegitForeColor(0x00FF00);
    cell->ResetDegit(false);
    EXPECT_GT(countPixels(cell->backBuffer(), 0x0000FF), 0);
    EXPECT_EQ(countPixels(cell->backBuffer(), 0x00FF00), 0);
    cell->ResetDegit(true);
    EXPECT_EQ(countPixels(cell->backBuffer(), 0x0000FF), 0);
    EXPECT_GT(countPixels(cell->backBuffer(), 0x00FF00), 0);
    EXPECT_GT(countPixels(cell->backBuffer(), 0x000000), 0);
}

TEST_F(DegitTest, SetColoursWritesTheThreeColoursAndDrawsAsTheSingleWritesDo)
{
    auto one = makeCell(3);
    auto single = makeCell(3);
    one->setValue(47);
    single->setValue(47);
    QStringList names;
    QObject::connect(one.get(), &M_Degit::propertyChanged, [&](const QString& n) { names << n; });
    one->setColours(0x000000, 0x0000FF, 0x00FF00);
    single->setBackColor(0x000000);
    single->setBaseForeColor(0x0000FF);
    single->setDegitForeColor(0x00FF00);
    EXPECT_EQ(names, (QStringList{"BackColor", "BaseForeColor", "DegitForeColor"}));
    EXPECT_EQ(one->BackColor(), 0x000000u);
    EXPECT_EQ(one->BaseForeColor(), 0x0000FFu);
    EXPECT_EQ(one->DegitForeColor(), 0x00FF00u);
    EXPECT_TRUE(one->backBuffer() == single->backBuffer());
    EXPECT_GT(countPixels(one->backBuffer(), 0x00FF00), 0);
}

TEST_F(DegitTest, PaintShowsTheBackBuffer)
{
    auto cell = makeCell(3, 2, 1);
    cell->setValue(210);
    EXPECT_TRUE(cell->grab().toImage().convertToFormat(QImage::Format_RGB32) == cell->backBuffer());
}

// ---- Clamps and sizes ------------------------------------------------------

TEST_F(DegitTest, WritesAreCorrectedIntoTheirRanges)
{
    const struct {
        const char* what;
        std::function<void(M_Degit&)> write;
        std::function<int(const M_Degit&)> read;
        int stored;
    } cases[] = {
        {"Shift 5", [](M_Degit& c) { c.setShift(5); }, [](const M_Degit& c) { return c.Shift(); }, 2},
        {"Shift -3", [](M_Degit& c) { c.setShift(-3); }, [](const M_Degit& c) { return c.Shift(); }, 0},
        {"Shift 1", [](M_Degit& c) { c.setShift(1); }, [](const M_Degit& c) { return c.Shift(); }, 1},
        {"FillZero 9", [](M_Degit& c) { c.setFillZero(9); }, [](const M_Degit& c) { return c.FillZero(); },
         3},
        {"FillZero 3", [](M_Degit& c) { c.setFillZero(3); }, [](const M_Degit& c) { return c.FillZero(); },
         3},
        {"ZeroMode 7", [](M_Degit& c) { c.setZeroMode(7); }, [](const M_Degit& c) { return c.ZeroMode(); },
         0},
        {"ZeroMode 4", [](M_Degit& c) { c.setZeroMode(4); }, [](const M_Degit& c) { return c.ZeroMode(); },
         0},
        {"ZeroMode 3", [](M_Degit& c) { c.setZeroMode(3); }, [](const M_Degit& c) { return c.ZeroMode(); },
         3},
        {"ZeroMode -2", [](M_Degit& c) { c.setZeroMode(-2); }, [](const M_Degit& c) { return c.ZeroMode(); },
         -2},
        {"DegitStyle 7", [](M_Degit& c) { c.setDegitStyle(7); },
         [](const M_Degit& c) { return c.DegitStyle(); }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cell = makeCell(3);
        c.write(*cell);
        EXPECT_EQ(c.read(*cell), c.stored);
    }
}

TEST_F(DegitTest, KetaAndDegitSizeResizeTheCell)
{
    const struct {
        int16_t keta, size;
        int16_t storedKeta, storedSize;
        int widthTwips, heightTwips;
    } cases[] = {
        {0, 0, 4, 0, 4 * 195, 300},    {16, 0, 4, 0, 4 * 195, 300}, {-1, 0, 4, 0, 4 * 195, 300},
        {15, 0, 15, 0, 15 * 195, 300}, {1, 0, 1, 0, 195, 300},      {3, 9, 3, 0, 3 * 195, 300},
        {3, -1, 3, 0, 3 * 195, 300},   {3, 1, 3, 1, 3 * 255, 390},  {3, 2, 3, 2, 3 * 285, 435},
        {3, 3, 3, 3, 3 * 165, 225},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("Keta %1 DegitSize %2").arg(c.keta).arg(c.size).toStdString());
        M_Degit cell;
        cell.setDegitSize(c.size);
        cell.setKeta(c.keta);
        EXPECT_EQ(cell.Keta(), c.storedKeta);
        EXPECT_EQ(cell.DegitSize(), c.storedSize);
        const QSize px(twipsToPx(c.widthTwips), twipsToPx(c.heightTwips));
        EXPECT_EQ(cell.size(), px);
        EXPECT_EQ(cell.backBuffer().size(), px);
    }
}

TEST_F(DegitTest, UnknownStyleDrawsInTheFirstFont)
{
    auto styled = makeCell(3, 2, 7);
    auto first = makeCell(3, 2, 0);
    auto upright = makeCell(3, 2, 1);
    styled->setValue(123);
    first->setValue(123);
    upright->setValue(123);
    EXPECT_TRUE(styled->backBuffer() == first->backBuffer());
    EXPECT_FALSE(upright->backBuffer() == first->backBuffer());
}

// ---- Notifications and which writes redraw ---------------------------------

TEST_F(DegitTest, EveryWriteNotifiesByNameAndOnlySomeRedraw)
{
    const struct {
        const char* name;
        std::function<void(M_Degit&)> write;
        bool redraws;
    } cases[] = {
        {"BaseForeColor", [](M_Degit& c) { c.setBaseForeColor(kUnlit); }, true},
        {"DegitForeColor", [](M_Degit& c) { c.setDegitForeColor(kLit); }, true},
        {"DegitStyle", [](M_Degit& c) { c.setDegitStyle(0); }, true},
        {"Value", [](M_Degit& c) { c.setValue(5); }, true},
        {"BackColor", [](M_Degit& c) { c.setBackColor(kBack); }, true},
        {"Keta", [](M_Degit& c) { c.setKeta(3); }, true},
        {"DegitSize", [](M_Degit& c) { c.setDegitSize(0); }, true},
        {"FillZero", [](M_Degit& c) { c.setFillZero(0); }, false},
        {"ZeroMode", [](M_Degit& c) { c.setZeroMode(0); }, false},
        {"Shift", [](M_Degit& c) { c.setShift(0); }, false},
        {"UserSet", [](M_Degit& c) { c.setUserSet(true); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = makeCell(3);
        // Loading clears the surface to its background without drawing, so
        // any digits seen afterwards come from the write under test.
        cell->loadProperties({{"Keta", 3}, {"Value", 5}});
        ASSERT_TRUE(allPixelsAre(cell->backBuffer(), kBack));
        QStringList names;
        QObject::connect(cell.get(), &M_Degit::propertyChanged, [&](const QString& n) { names << n; });
        c.write(*cell);
        EXPECT_EQ(names, QStringList{QLatin1String(c.name)});
        EXPECT_EQ(!allPixelsAre(cell->backBuffer(), kBack), c.redraws);
    }
}

TEST_F(DegitTest, ZeroModeShowsOnlyAtTheNextRedraw)
{
    auto cell = makeCell(3);
    cell->setZeroMode(1);
    cell->setValue(0);
    const QImage zero = cell->backBuffer();
    ASSERT_TRUE(zero == showing(*cell, "0"));
    cell->setZeroMode(0);
    EXPECT_TRUE(cell->backBuffer() == zero);
    cell->setDegitForeColor(kLit);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
}

// ---- Lamp test and blanking --------------------------------------------------

TEST_F(DegitTest, ResetDegitLightsEverythingOrBlanksAndKeepsTheRules)
{
    auto cell = makeCell(3);
    cell->setZeroMode(3);
    cell->setShift(1);
    cell->setFillZero(2);
    cell->ResetDegit(true);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "888"));
    EXPECT_EQ(countPixels(cell->backBuffer(), kUnlit), 0);
    EXPECT_EQ(cell->Value(), QVariant(QStringLiteral("888")));
    EXPECT_EQ(cell->FillZero(), 2);
    EXPECT_EQ(cell->Shift(), 1);
    EXPECT_EQ(cell->ZeroMode(), 3);

    cell->ResetDegit(false);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
    EXPECT_EQ(cell->Value(), QVariant(QString()));
    // The restored rules apply at the next redraw: the empty text is 0 under
    // ZeroMode 3, filled to 00 and shifted one position left.
    cell->setBaseForeColor(kUnlit);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "00 "));
}

// ---- Set-up dialog -----------------------------------------------------------

TEST_F(DegitTest, ShowSetDlgTakesTheAnswersAsTheyComeAndRedraws)
{
    auto cell = makeCell(3);
    cell->setZeroMode(1);
    cell->setShift(0);
    cell->setFillZero(0);
    cell->loadProperties({{"Keta", 3}, {"Value", 5}, {"ZeroMode", 1}});
    prompter.cellAnswers.push_back({1, 2, 9, 7});
    QSignalSpy changes(cell.get(), &M_Degit::propertyChanged);

    EXPECT_EQ(cell->ShowSetDlg(), 1);
    ASSERT_EQ(prompter.count(test::Prompt::Kind::CellSetup), 1);
    EXPECT_EQ(prompter.shown.last().keta, 3);
    EXPECT_EQ(prompter.shown.last().owner, cell.get());
    EXPECT_EQ(cell->ZeroMode(), 2);
    EXPECT_EQ(cell->Shift(), 9);
    EXPECT_EQ(cell->FillZero(), 7);
    EXPECT_EQ(changes.count(), 0);
    // Redrawn: Shift 9 pushes the value out of the three positions.
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, ""));
}

TEST_F(DegitTest, CancelledSetDlgKeepsTheRulesAndStillRedraws)
{
    auto cell = makeCell(3);
    cell->setShift(1);
    cell->loadProperties({{"Keta", 3}, {"Value", 5}, {"Shift", 1}});
    prompter.cellAnswers.push_back({0, 3, 0, 3});
    EXPECT_EQ(cell->ShowSetDlg(), 0);
    EXPECT_EQ(cell->ZeroMode(), 0);
    EXPECT_EQ(cell->Shift(), 1);
    EXPECT_EQ(cell->FillZero(), 0);
    EXPECT_TRUE(cell->backBuffer() == showing(*cell, "5 "));
}

TEST_F(DegitTest, DoubleClickRaisesDblClick)
{
    auto cell = makeCell(3);
    cell->show();
    QSignalSpy clicks(cell.get(), &M_Degit::DblClick);
    QTest::mouseDClick(cell.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(prompter.count(test::Prompt::Kind::CellSetup), 0); // the host decides
}

// ---- Saved form ---------------------------------------------------------------

TEST_F(DegitTest, SavedFormHoldsOnlyValuesThatDifferFromTheDefaults)
{
    M_Degit cell;
    EXPECT_TRUE(cell.saveProperties().isEmpty());

    cell.setKeta(3);
    cell.setDegitSize(2);
    cell.setDegitStyle(1);
    cell.setUserSet(false);
    cell.setValue(210);
    cell.setBaseForeColor(0x123456);
    cell.setBaseForeColor(kUnlit); // back to the default: not written
    const QVariantMap saved = cell.saveProperties();
    EXPECT_EQ(saved.keys(), (QStringList{"DegitSize", "DegitStyle", "Keta", "UserSet", "Value"}));
    EXPECT_EQ(saved.value("Keta").toInt(), 3);
    EXPECT_EQ(saved.value("Value").toInt(), 210);
    EXPECT_FALSE(saved.value("UserSet").toBool());

    // A text "0" differs from the numeric default; a real 0 does not.
    cell.setValue(QStringLiteral("0"));
    EXPECT_TRUE(cell.saveProperties().contains("Value"));
    cell.setValue(0.0);
    EXPECT_FALSE(cell.saveProperties().contains("Value"));
}

TEST_F(DegitTest, LoadingAppliesTheBackgroundWithoutResizingOrDrawing)
{
    auto cell = makeCell(3, 2, 1);
    cell->setValue(210);
    const QSize before = cell->size();
    cell->loadProperties({{"Keta", 5},
                          {"DegitSize", 1},
                          {"BackColor", 0x0000FF},
                          {"DegitForeColor", 0x00FF00},
                          {"FillZero", 4},
                          {"UserSet", false},
                          {"Value", 42}});
    EXPECT_EQ(cell->size(), before);
    EXPECT_TRUE(allPixelsAre(cell->backBuffer(), 0x0000FF));
    EXPECT_EQ(cell->Keta(), 5);
    EXPECT_EQ(cell->DegitSize(), 1);
    EXPECT_EQ(cell->BackColor(), 0x0000FFu);
    EXPECT_EQ(cell->DegitForeColor(), 0x00FF00u);
    EXPECT_EQ(cell->FillZero(), 4);
    EXPECT_FALSE(cell->UserSet());
    EXPECT_EQ(cell->Value().toInt(), 42);
    // Entries left out take their defaults.
    EXPECT_EQ(cell->DegitStyle(), 0);
    EXPECT_EQ(cell->BaseForeColor(), kUnlit);

    // A digit count or size class the drawing cannot use is corrected.
    M_Degit odd;
    odd.loadProperties({{"Keta", 0}, {"DegitSize", 9}, {"Shift", 3}});
    EXPECT_EQ(odd.Keta(), 4);
    EXPECT_EQ(odd.DegitSize(), 0);
    odd.setValue(12);
    EXPECT_TRUE(odd.backBuffer() == showing(odd, "12   "));

    // A round trip through the saved form gives the same cell.
    M_Degit copy;
    copy.loadProperties(cell->saveProperties());
    EXPECT_EQ(copy.saveProperties(), cell->saveProperties());
}

} // namespace
} // namespace yorne
