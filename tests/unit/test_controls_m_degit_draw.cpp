// The digit cell's drawing: lit characters on the unlit eights, its colours,
// its paint, and the clamps and sizes of its properties.

#include "tests/unit/degit_fixture.h"

#include <vector>

namespace yorne {
namespace {

// ---- Pixels: lit characters fall on the unlit "8"s --------------------------

TEST_F(DegitTest, LitCharactersFallExactlyOnTheUnlitEightsInEverySizeAndFont)
{
    // Each size and font pair gets a cell of its own, so no colour or value carries over. A
    // failing ASSERT leaves the whole test, so the pairs after it are then not checked.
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

            // Both pictures are kept as copies. QImage shares its data only until one side is
            // written to, so drawing the cell again leaves unlitRow as it was.
            cell->ResetDegit(false);
            const QImage unlitRow = cell->backBuffer();
            cell->ResetDegit(true);
            const QImage allLit = cell->backBuffer();

            // Every unlit pixel is covered by a lit one, and nothing is lit
            // beside the unlit row.
            EXPECT_EQ(countPixels(allLit, kRed), 0);
            // An entirely black picture would hold no red either, so green has to be found too.
            EXPECT_GT(countPixels(allLit, kGreen), 0);
            // Comparing blackness for equality checks both directions: a pixel of an eight that
            // turns black when lit fails, and so does one lit beside the eights.
            for (int y = 0; y < sc.height; ++y)
                for (int x = 0; x < sc.width * 3; ++x)
                    ASSERT_EQ(unlitRow.pixel(x, y) == black, allLit.pixel(x, y) == black) << x << "," << y;

            // The digits fit their cell: nothing on the top and bottom rows,
            // nothing on the edges of a position, so no "8" touches another.
            for (int x = 0; x < sc.width * 3; ++x) {
                EXPECT_EQ(unlitRow.pixel(x, 0), black) << x;
                EXPECT_EQ(unlitRow.pixel(x, sc.height - 1), black) << x;
            }
            // Position p owns the columns p * width to p * width + width - 1: with a width of 13,
            // position 1 has columns 13 to 25. Both edge columns must be black.
            for (int p = 0; p < 3; ++p)
                for (int y = 0; y < sc.height; ++y) {
                    EXPECT_EQ(unlitRow.pixel(p * sc.width, y), black) << p << "," << y;
                    EXPECT_EQ(unlitRow.pixel(p * sc.width + sc.width - 1, y), black) << p << "," << y;
                }

            // A single "1" lights pixels of the right position only, and only
            // where its "8" is.
            cell->setValue(1);
            const QImage one = cell->backBuffer();
            // The comparison is with the unlit row, not with black, so the eights that stay unlit
            // in the two left positions do not count as lit.
            const XRange lit = differingColumns(one, unlitRow);
            ASSERT_FALSE(lit.empty());
            EXPECT_GE(lit.first, 2 * sc.width);
            EXPECT_LT(lit.last, 3 * sc.width);
            for (int y = 0; y < sc.height; ++y)
                for (int x = 0; x < sc.width * 3; ++x)
                    if (one.pixel(x, y) != unlitRow.pixel(x, y)) {
                        // A changed pixel must have belonged to the unlit eight; one that was
                        // background before would mean that the "1" sticks out of it.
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
    // The lit eights cover the unlit ones to the last pixel, so the unlit colour has to vanish
    // altogether, while the background stays visible around the segments.
    EXPECT_EQ(countPixels(cell->backBuffer(), 0x0000FF), 0);
    EXPECT_GT(countPixels(cell->backBuffer(), 0x00FF00), 0);
    EXPECT_GT(countPixels(cell->backBuffer(), 0x000000), 0);
}

TEST_F(DegitTest, SetColoursWritesTheThreeColoursAndDrawsAsTheSingleWritesDo)
{
    auto one = makeCell(3);
    auto single = makeCell(3);
    // The value goes in before the colours and is not written again, so the pictures compared
    // below depend on the colour writes redrawing it. In three positions, 47 leaves the first one
    // unlit.
    one->setValue(47);
    single->setValue(47);
    QStringList names;
    // Connected after the value is set, and to this cell alone, so the list holds just what
    // setColours announces: one name per colour, in the order of its arguments.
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
    // Two pictures without lit digits could be equal as well, so the lit colour is looked for
    // separately.
    EXPECT_GT(countPixels(one->backBuffer(), 0x00FF00), 0);
}

TEST_F(DegitTest, PaintShowsTheBackBuffer)
{
    auto cell = makeCell(3, 2, 1);
    cell->setValue(210);
    // QImage's comparison takes the pixel format into account, so the grab is converted first.
    EXPECT_TRUE(cell->grab().toImage().convertToFormat(QImage::Format_RGB32) == cell->backBuffer());
}

// ---- Clamps and sizes ------------------------------------------------------

TEST_F(DegitTest, WritesAreCorrectedIntoTheirRanges)
{
    // The upper limits of Shift and FillZero follow Keta, here 3: Shift stops at 2, the last
    // position to the left, and FillZero at 3. A ZeroMode above 3 becomes 0 while a negative one
    // is kept, and DegitStyle is stored as written.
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
    // Keta outside 1 to 15 becomes 4, and DegitSize outside 0 to 3 becomes 0. The width is Keta
    // times the width of one position: four positions of 195 twips make 780, which is 52 pixels at
    // 15 twips each.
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
        // The size is written while Keta still has its default of 4, so setKeta has to work out
        // the width again from the stored size.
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
    // Style 7 is stored unchanged and falls back to the first font only when drawing.
    auto styled = makeCell(3, 2, 7);
    auto first = makeCell(3, 2, 0);
    auto upright = makeCell(3, 2, 1);
    styled->setValue(123);
    first->setValue(123);
    upright->setValue(123);
    EXPECT_TRUE(styled->backBuffer() == first->backBuffer());
    // Shows that the fonts can be told apart at this size, without which the equality above would
    // prove little.
    EXPECT_FALSE(upright->backBuffer() == first->backBuffer());
}

// Cells share their fonts: a cell that has drawn in every other style and
// size draws a style and size exactly as a cell that went there at once,
// and every style and size still draws apart from the others.
TEST_F(DegitTest, EveryStyleAndSizeDrawsItsOwnFaceWhateverOtherCellsDrew)
{
    std::vector<QImage> seen;
    for (int16_t style : {0, 1, 2}) {
        for (const SizeCase& c : kSizes) {
            SCOPED_TRACE(testing::Message() << "style " << style << " size " << c.size);
            auto direct = makeCell(3, c.size, style);
            direct->setValue(QStringLiteral("1-7"));
            // Starts one size and one style further on, wrapping round, and passes through the
            // third style before arriving. For style 2 and size 3 the route is style 0 size 0,
            // style 1 size 0, style 1 size 3, style 2 size 3.
            auto wandering = makeCell(3, int16_t((c.size + 1) % 4), int16_t((style + 1) % 3));
            wandering->setValue(QStringLiteral("1-7"));
            wandering->setDegitStyle(int16_t((style + 2) % 3));
            wandering->setDegitSize(c.size);
            wandering->setDegitStyle(style);
            EXPECT_TRUE(wandering->backBuffer() == direct->backBuffer());
            for (const QImage& other : seen) {
                // Pictures of different sizes are unequal anyway, so only those of the same size
                // say something about the fonts.
                if (other.size() == direct->backBuffer().size()) {
                    EXPECT_FALSE(other == direct->backBuffer());
                }
            }
            // Added after the comparison, or the picture would be compared with itself and fail.
            seen.push_back(direct->backBuffer());
        }
    }
}

} // namespace
} // namespace yorne
