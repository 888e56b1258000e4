#pragma once
// Units of the board's design: places in twips (15 a pixel), colours packed
// as 0x00BBGGRR.

#include <QColor>
#include <QRect>
#include <cmath>
#include <cstdint>

namespace yorne {

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPx(int twips)
{
    // Round half away from zero, as a design tool places controls.
    return twips >= 0 ? (twips * 2 + kTwipsPerPixel) / (kTwipsPerPixel * 2)
                      : -((-twips * 2 + kTwipsPerPixel) / (kTwipsPerPixel * 2));
}

constexpr int pxToTwips(int px)
{
    return px * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

inline QColor fromBgr(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline uint32_t toBgr(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

} // namespace yorne
