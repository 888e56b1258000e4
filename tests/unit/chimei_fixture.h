#pragma once
// A stop-name display on its own, and helpers that read the dots of its
// pictures.

#include "controls/ChimeiCtl_B.h"

#include "companion/JapaneseFonts.h"
#include "companion/Units.h"
#include "tests/support/Fakes.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace yorne::test {

constexpr uint32_t kFore = 0x00BEFF;
constexpr uint32_t kBack = 0x808080;
const QString kSevenChars = QStringLiteral("中央三丁目東口"); // 14 bytes, scrolls

using Dots = std::set<std::pair<int, int>>;

// Pixels of the image in the colour 0x00BBGGRR.
inline Dots dotsIn(const QImage& img, uint32_t colour)
{
    Dots dots;
    const QRgb want = fromBgr(colour).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == want) dots.insert({x, y});
    return dots;
}

inline Dots shifted(const Dots& dots, int dx, int dy)
{
    Dots out;
    for (auto [x, y] : dots)
        out.insert({x + dx, y + dy});
    return out;
}

// An independent rendering of one cell: the glyph in the given font, black on
// white at 16 px without smoothing, each black pixel a dot on the 2-pixel grid
// of a cell whose top-left is (2, 0).
inline Dots referenceCell(const QString& text, const QString& family, bool bold = false, int dx = 0,
                          int dy = 0, bool turned = false)
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QFont font(family);
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(bold);
    {
        QPainter p(&glyph);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(dx, dy + QFontMetrics(font).ascent()), text);
    }
    Dots dots;
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 16; ++gx)
            if ((glyph.pixel(gx, gy) & 0xFFFFFF) == 0)
                dots.insert(turned ? std::pair{2 + 2 * gy, 2 * gx} : std::pair{2 + 2 * gx, 2 * gy});
    return dots;
}

// The dots one cell leaves on a fresh display.
inline Dots cellDots(const QString& text, int16_t fontMode = 0, bool bold = false)
{
    FakePause pause;
    ChimeiCtl_B c(nullptr, pause);
    c.setFontMode(fontMode);
    c.setFontBold(bold);
    QString piece = text;
    c.DrawDot16(2, 0, piece);
    return dotsIn(c.stripImage(), kFore);
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

inline Box boundsOf(const Dots& dots)
{
    Box b;
    for (auto [x, y] : dots) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
    }
    return b;
}

// A display that runs in virtual time: its scroll steps follow the fake
// pause's clock.
struct Display {
    FakePause pause;
    ChimeiCtl_B c{nullptr, pause};
    Display()
    {
        c.setStepClock([this] { return pause.elapsedMs; });
    }
};

// What the window shows: the window's background with the strip at its top.
inline void expectWindowShowsStrip(ChimeiCtl_B& c)
{
    const QImage shot = c.grab().toImage();
    const QImage& strip = c.stripImage();
    const int top = int(std::floor(c.stripTop()));
    const QRgb back = fromBgr(c.BackColor()).rgb();
    int mismatches = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const int sy = y - top;
            const QRgb want = (sy >= 0 && sy < strip.height()) ? strip.pixel(x, sy) : back;
            if (shot.pixel(x, y) != want) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0) << "strip top " << c.stripTop();
}

} // namespace yorne::test
