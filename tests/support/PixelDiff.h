#pragma once
// Comparing two grabs of a widget as a person would see the difference.

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace yorne::test {

// Share of the pixels whose colour differs by more than `levels` in a
// channel: 40 is plain at a glance, 16 is the step from a raised face to
// the platform's pressed one.
inline double visiblyDifferentShare(const QImage& a, const QImage& b, int levels = 40)
{
    if (a.size() != b.size() || a.isNull()) return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int d = std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                    std::abs(p.blue() - q.blue())});
            if (d > levels) ++differing;
        }
    return double(differing) / double(a.width() * a.height());
}

} // namespace yorne::test
