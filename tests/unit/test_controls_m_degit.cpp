// The digit cell: its embedded fonts, its defaults, and what its zero rules,
// zero fill, shift and cut-off show.

#include "tests/unit/degit_fixture.h"

namespace yorne {
namespace {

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

} // namespace
} // namespace yorne
