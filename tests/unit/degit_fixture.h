#pragma once
// A digit cell on its own, the colours it draws with, and helpers that read
// its pictures.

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

inline bool allPixelsAre(const QImage& image, uint32_t bgr)
{
    const QRgb want = fromBgr(bgr).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != want) return false;
    return true;
}

inline int countPixels(const QImage& image, uint32_t bgr)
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
inline XRange differingColumns(const QImage& a, const QImage& b)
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

} // namespace yorne
