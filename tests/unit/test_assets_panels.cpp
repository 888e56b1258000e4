// The built-in panel pictures: their size, the printed grid, the numbers and
// how the board's fare cells and ticket-number labels sit on the columns.

#include "companion/Units.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int kWidth = 579;
constexpr int kHeight = 284;
constexpr int kFaceLeft = 17, kFaceTop = 17, kFaceRight = 561, kFaceBottom = 266;
// Pixels of the face's rounded corners that the bezel may cover.
constexpr int kCornerAllowance = 6;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF00FFCE; // RGB(0, 255, 206)

// Column bounds: the white rules, and for column 6 the face's right edge.
constexpr std::array<int, 6> kColumnLeft = {172, 238, 303, 368, 432, 497};
constexpr std::array<int, 6> kColumnRight = {238, 303, 367, 432, 497, kFaceRight + 1};
// Row bounds: the rules above and below each row.
constexpr std::array<int, 2> kRowTop = {43, 96};
constexpr std::array<int, 2> kRowBottom = {96, 153};

// Places of the fare cells Degit(1..12) and labels lblSeiriNum(1..12), twips.
constexpr std::array<int, 6> kCellLeft = {2655, 3630, 4605, 5580, 6555, 7530};
constexpr std::array<int, 2> kCellTop = {975, 1830};
constexpr std::array<int, 6> kLabelLeft = {2677, 3652, 4627, 5602, 6577, 7552};
constexpr std::array<int, 2> kLabelTop = {630, 1470};

QRect cellRect(int n)
{
    return yorne::twipsRect(kCellLeft[(n - 1) % 6], kCellTop[(n - 1) / 6], 855, 435);
}
QRect labelRect(int n)
{
    return yorne::twipsRect(kLabelLeft[(n - 1) % 6], kLabelTop[(n - 1) / 6], 810, 315);
}

// Where number n is printed: inside its column, from the rule above its row
// down to the top of its fare cell.
QRect numberArea(int n)
{
    const int col = (n - 1) % 6, row = (n - 1) / 6;
    return QRect(QPoint(kColumnLeft[col] + 1, kRowTop[row] + 1),
                 QPoint(kColumnRight[col] - 1, cellRect(n).top() - 1));
}

bool isLightGrey(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return std::min({r, g, b}) >= 128 && std::max({r, g, b}) - std::min({r, g, b}) <= 12;
}

bool isBound(QRgb c)
{
    return c == kWhite || isLightGrey(c);
}

std::string describe(QPoint p, QRgb c)
{
    return QStringLiteral("(%1, %2) = #%3")
        .arg(p.x())
        .arg(p.y())
        .arg(c & 0xFFFFFF, 6, 16, QChar('0'))
        .toStdString();
}

// The bounding box of everything printed (brighter than dim grey) in an area.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) > 64) box |= QRect(x, y, 1, 1);
    return box;
}

QImage loadPanel(const char* resource)
{
    return QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_RGB32);
}

struct PanelCase {
    const char* resource;
    QRgb numbers;
    QRgb otherNumbers;
};

// Names the case in test listings by its resource, so the names stay stable.
void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.resource;
}

class PanelPicture : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override
    {
        image = loadPanel(GetParam().resource);
        ASSERT_FALSE(image.isNull()) << GetParam().resource;
        ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    }
    QImage image;
};

TEST_P(PanelPicture, FrameIsLightGreyAllRoundWithABevel)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inFrame = x < kFaceLeft || x > kFaceRight || y < kFaceTop || y > kFaceBottom;
            if (inFrame) {
                ASSERT_TRUE(isLightGrey(image.pixel(x, y))) << describe({x, y}, image.pixel(x, y));
            }
        }
    // Lit from the top left: the outer edge is brighter there than at the bottom right.
    EXPECT_GT(qGray(image.pixel(100, 0)), qGray(image.pixel(100, kHeight - 1)));
    EXPECT_GT(qGray(image.pixel(0, 100)), qGray(image.pixel(kWidth - 1, 100)));
}

TEST_P(PanelPicture, RulesAreThinWhiteLines)
{
    struct Rule {
        int x0, x1, y0, y1;
    };
    const Rule rules[] = {
        {kFaceLeft, kFaceRight, 42, 43}, // across the whole face
        {kFaceLeft, kFaceRight, 153, 153},
        {172, kFaceRight, 96, 96}, // across the six columns
        {kFaceLeft, 172, 66, 66},  // under the left heading
        {172, 172, 42, 153},
        {238, 238, 42, 153},
        {303, 303, 42, 153},
        {367, 368, 42, 153},
        {432, 432, 42, 153},
        {497, 497, 42, 153},
    };
    for (const Rule& r : rules)
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                ASSERT_EQ(image.pixel(x, y), kWhite) << describe({x, y}, image.pixel(x, y));

    // Beside each rule, in a spot clear of any printing, the face is black.
    const QPoint besides[] = {{174, 41},  {174, 44},  {174, 95},  {174, 97},  {174, 152},
                              {174, 154}, {20, 65},   {20, 67},   {171, 100}, {173, 100},
                              {237, 100}, {239, 100}, {302, 100}, {304, 100}, {366, 100},
                              {369, 100}, {431, 100}, {433, 100}, {496, 100}, {498, 100}};
    for (QPoint p : besides)
        EXPECT_EQ(image.pixel(p), kBlack) << describe(p, image.pixel(p));
}

TEST_P(PanelPicture, FaceBelowTheGridIsPlainBlack)
{
    for (int y = 154; y <= kFaceBottom; ++y)
        for (int x = kFaceLeft; x <= kFaceRight; ++x) {
            const bool inCorner = y > kFaceBottom - kCornerAllowance &&
                                  (x < kFaceLeft + kCornerAllowance || x > kFaceRight - kCornerAllowance);
            if (!inCorner) {
                ASSERT_EQ(image.pixel(x, y), kBlack) << describe({x, y}, image.pixel(x, y));
            }
        }
}

TEST_P(PanelPicture, EachColumnCarriesItsNumberInTheBacklightColour)
{
    std::array<int, 13> inkWidth{};
    for (int n = 1; n <= 12; ++n) {
        const QRect area = numberArea(n);
        int inNumberColour = 0, inOtherColour = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                inNumberColour += image.pixel(x, y) == GetParam().numbers;
                inOtherColour += image.pixel(x, y) == GetParam().otherNumbers;
            }
        EXPECT_GE(inNumberColour, 10) << "number " << n;
        EXPECT_EQ(inOtherColour, 0) << "number " << n;

        // The printed number lies under its label, so a label shown over it covers it.
        const QRect ink = inkBox(image, area);
        EXPECT_TRUE(labelRect(n).contains(ink)) << "number " << n;
        inkWidth[n] = ink.width();
    }
    // The two-digit numbers 10, 11 and 12 are printed where the board expects them.
    const int widestSingle = *std::max_element(inkWidth.begin() + 1, inkWidth.begin() + 10);
    for (int n = 10; n <= 12; ++n)
        EXPECT_GT(inkWidth[n], widestSingle) << "number " << n;
}

TEST_P(PanelPicture, FareCellsAndLabelsSitInsideTheirColumns)
{
    QRgb window = 0;
    for (int n = 1; n <= 12; ++n) {
        const QRect cell = cellRect(n);
        const QPoint c = cell.center();
        // Find the column and row bounds by walking out from the cell: sideways
        // from its centre, up and down beside the printed number.
        const int side = cell.left() + 1;
        int left = c.x(), right = c.x(), top = c.y(), bottom = c.y();
        while (left > 0 && !isBound(image.pixel(left, c.y())))
            --left;
        while (right < kWidth - 1 && !isBound(image.pixel(right, c.y())))
            ++right;
        while (top > 0 && !isBound(image.pixel(side, top)))
            --top;
        while (bottom < kHeight - 1 && !isBound(image.pixel(side, bottom)))
            ++bottom;
        const int col = (n - 1) % 6, row = (n - 1) / 6;
        EXPECT_EQ(left, kColumnLeft[col]) << "cell " << n;
        EXPECT_EQ(right, kColumnRight[col]) << "cell " << n;
        EXPECT_EQ(top, kRowTop[row]) << "cell " << n;
        EXPECT_EQ(bottom, kRowBottom[row]) << "cell " << n;

        EXPECT_TRUE(left < cell.left() && cell.right() < right && top < cell.top() && cell.bottom() < bottom)
            << "cell " << n;
        const QRect label = labelRect(n);
        EXPECT_TRUE(left < label.left() && label.right() < right) << "label " << n;

        // Under the cell lies one plain dark window, set off from the face black.
        if (n == 1) window = image.pixel(cell.topLeft());
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ASSERT_EQ(image.pixel(x, y), window)
                    << "cell " << n << " " << describe({x, y}, image.pixel(x, y));
        EXPECT_EQ(image.pixel(cell.left() - 1, c.y()), kBlack) << "cell " << n;
        EXPECT_EQ(image.pixel(cell.right() + 1, c.y()), kBlack) << "cell " << n;
        EXPECT_EQ(image.pixel(c.x(), cell.bottom() + 1), kBlack) << "cell " << n;
    }
    EXPECT_NE(window, kBlack);
    EXPECT_LT(qGray(window), 48) << "the unlit window must stay dark";
}

INSTANTIATE_TEST_SUITE_P(AssetsPanels, PanelPicture,
                         ::testing::Values(PanelCase{":/panels/off.png", kWhite, kGreen},
                                           PanelCase{":/panels/on1.png", kGreen, kWhite}),
                         [](const auto& info) { return info.index == 0 ? "Off" : "On1"; });

TEST(AssetsPanels, BacklightChangesOnlyTheNumbers)
{
    const QImage off = loadPanel(":/panels/off.png");
    const QImage on1 = loadPanel(":/panels/on1.png");
    ASSERT_EQ(off.size(), on1.size());
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x) {
            if (off.pixel(x, y) == on1.pixel(x, y)) continue;
            bool inNumber = false;
            for (int n = 1; n <= 12 && !inNumber; ++n)
                inNumber = numberArea(n).contains(x, y);
            ASSERT_TRUE(inNumber) << describe({x, y}, off.pixel(x, y)) << " differs outside the numbers";
        }
}

} // namespace
