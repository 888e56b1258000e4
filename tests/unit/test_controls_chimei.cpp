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

using namespace yorne;
using yorne::test::FakePause;

namespace {

constexpr uint32_t kFore = 0x00BEFF;
constexpr uint32_t kBack = 0x808080;
const QString kSevenChars = QStringLiteral("中央三丁目東口"); // 14 bytes, scrolls

using Dots = std::set<std::pair<int, int>>;

// Pixels of the image in the colour 0x00BBGGRR.
Dots dotsIn(const QImage& img, uint32_t colour)
{
    Dots dots;
    const QRgb want = fromBgr(colour).rgb();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == want) dots.insert({x, y});
    return dots;
}

Dots shifted(const Dots& dots, int dx, int dy)
{
    Dots out;
    for (auto [x, y] : dots)
        out.insert({x + dx, y + dy});
    return out;
}

// An independent rendering of one cell: the glyph in the given font, black on
// white at 16 px without smoothing, each black pixel a dot on the 2-pixel grid
// of a cell whose top-left is (2, 0).
Dots referenceCell(const QString& text, const QString& family, bool bold = false, int dx = 0, int dy = 0,
                   bool turned = false)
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
Dots cellDots(const QString& text, int16_t fontMode = 0, bool bold = false)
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

Box boundsOf(const Dots& dots)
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
void expectWindowShowsStrip(ChimeiCtl_B& c)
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

} // namespace

// ---- layout of names that stand still ----------------------------------------

struct LayoutCase {
    const char* text;
    int16_t mode;
    std::vector<std::pair<const char*, int>> cells; // piece drawn, its top
};

class ChimeiLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChimeiLayout, CellsStandAtTheirTops)
{
    const LayoutCase& lc = GetParam();
    Display d;
    d.c.setMode(lc.mode);
    d.c.SetChimei(QString::fromUtf8(lc.text));

    Dots expected;
    for (auto [piece, top] : lc.cells) {
        const Dots cell = shifted(cellDots(QString::fromUtf8(piece)), 0, top);
        expected.insert(cell.begin(), cell.end());
    }
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), expected);
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(d.c.stripHeight(), 192);
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_TRUE(d.pause.waits.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ByCellCount, ChimeiLayout,
    ::testing::Values(
        LayoutCase{"駅", 2, {{"駅", 80}}}, LayoutCase{"本町", 2, {{"本", 48}, {"町", 112}}},
        LayoutCase{"本町", 0, {{"本", 32}, {"町", 128}}},
        LayoutCase{"市役所", 2, {{"市", 16}, {"役", 80}, {"所", 144}}},
        LayoutCase{"市役所前", 2, {{"市", 8}, {"役", 56}, {"所", 104}, {"前", 152}}},
        LayoutCase{"系統選別中", 2, {{"系", 4}, {"統", 42}, {"選", 80}, {"別", 118}, {"中", 156}}},
        LayoutCase{
            "市役所前駅東", 2, {{"市", 0}, {"役", 32}, {"所", 64}, {"前", 96}, {"駅", 128}, {"東", 160}}},
        // Half-width characters: two share a cell; one alone stands at the top.
        LayoutCase{"AB", 2, {{"AB", 80}}}, LayoutCase{"A", 2, {{"A", 0}}},
        // Three bytes make one cell of pitch 0: the half-width one lands on it.
        LayoutCase{"駅A", 2, {{"駅", 80}, {"A", 80}}}));

TEST(ChimeiDisplay, EmptyNameClearsTheStrip)
{
    Display d;
    d.c.SetChimei(QStringLiteral("系統選別中"));
    d.c.SetChimei(QString());
    EXPECT_TRUE(dotsIn(d.c.stripImage(), kFore).empty());
    EXPECT_EQ(d.c.stripTop(), 0);
}

TEST(ChimeiDisplay, WindowPaintsTheStripOnItsBackground)
{
    Display d;
    d.c.setBackColor(0x203040);
    d.c.SetChimei(QStringLiteral("本町"));
    const QImage shot = d.c.grab().toImage();
    EXPECT_EQ(shot.pixel(0, 0), fromBgr(0x203040).rgb());
    EXPECT_FALSE(dotsIn(shot, kFore).empty());
    expectWindowShowsStrip(d.c);
}

// A call overtaken by a newer name while it lets events run leaves the
// display to the newer name.
TEST(ChimeiDisplay, NameSetWhileAnEarlierCallYieldsWins)
{
    Display d;
    QMetaObject::invokeMethod(
        &d.c, [&] { d.c.SetChimei(QStringLiteral("新駅")); }, Qt::QueuedConnection);
    d.c.SetChimei(QStringLiteral("旧駅名"));

    Dots expected = shifted(cellDots(QStringLiteral("新")), 0, 48);
    const Dots second = shifted(cellDots(QStringLiteral("駅")), 0, 112);
    expected.insert(second.begin(), second.end());
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), expected);
}

// ---- drawing of single cells ---------------------------------------------------

TEST(ChimeiGlyphs, ArrowIsTurnedToPointDown)
{
    const Dots dots = cellDots(QStringLiteral("→"));
    const Box b = boundsOf(dots);
    ASSERT_GT(b.height(), b.width());
    // The head is the widest row, in the lower half.
    int widestRow = -1, widest = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
        int lo = 1 << 20, hi = -1;
        for (auto [x, yy] : dots)
            if (yy == y) lo = std::min(lo, x), hi = std::max(hi, x);
        if (hi - lo > widest) widest = hi - lo, widestRow = y;
    }
    EXPECT_GT(widestRow, (b.top + b.bottom) / 2);
    EXPECT_EQ(dots, referenceCell(QStringLiteral("→"), kGothic, false, 0, 0, true));
}

TEST(ChimeiGlyphs, LongVowelMarkBecomesAVerticalStroke)
{
    FakePause pause;
    ChimeiCtl_B c(nullptr, pause);
    QString text = QStringLiteral("ー");
    c.DrawDot16(2, 0, text);
    EXPECT_EQ(text, QStringLiteral("丨"));
    const Box b = boundsOf(dotsIn(c.stripImage(), kFore));
    EXPECT_GE(b.height(), 20);
    EXPECT_LE(b.width(), 3);
}

TEST(ChimeiGlyphs, FullStopSitsInTheUpperRight)
{
    for (const QString& mark : {QStringLiteral("。"), QStringLiteral("、")}) {
        const Dots dots = cellDots(mark);
        ASSERT_FALSE(dots.empty());
        const Box b = boundsOf(dots);
        EXPECT_GE(b.left, 2 + 16) << mark.toStdString();
        EXPECT_LT(b.bottom, 16) << mark.toStdString();
    }
}

TEST(ChimeiGlyphs, OpeningBracketOpensDownwards)
{
    const Dots dots = cellDots(QStringLiteral("（"));
    const Box b = boundsOf(dots);
    ASSERT_GT(b.width(), b.height());
    auto topInColumn = [&](int x) {
        int top = 1 << 20;
        for (auto [xx, y] : dots)
            if (xx == x) top = std::min(top, y);
        return top;
    };
    // An arch: its ends hang lower than its middle (dots lie on even columns).
    const int middle = topInColumn((b.left + b.right) / 4 * 2);
    EXPECT_LT(middle, topInColumn(b.left));
    EXPECT_LT(middle, topInColumn(b.right));
}

TEST(ChimeiGlyphs, EveryBracketAndArrowIsTurned)
{
    const char* turned[] = {"（", "）", "『", "』", "〔", "〕", "「", "」", "［", "］", "＜", "＞", "｛",
                            "｝", "〈", "〉", "《", "》", "【", "】", "～", "＝", "→",  "←",  "⇒",  "⇔"};
    for (const char* t : turned) {
        const QString s = QString::fromUtf8(t);
        EXPECT_EQ(cellDots(s), referenceCell(s, kGothic, false, 0, 0, true)) << t;
    }
    // An ordinary character is not turned.
    EXPECT_EQ(cellDots(QStringLiteral("駅")), referenceCell(QStringLiteral("駅"), kGothic));
}

TEST(ChimeiGlyphs, MountainAndMonkeySignShiftRightInGothicModes)
{
    struct Case {
        const char* text;
        int16_t fontMode;
        QString family;
        int dx;
    } cases[] = {
        {"山", 0, kGothic, 1}, {"申", 2, kGothic, 1}, {"山", 1, kMincho, 0},
        {"申", 3, kMincho, 0}, {"山", 4, kMincho, 0},
    };
    for (const Case& k : cases) {
        const QString s = QString::fromUtf8(k.text);
        const Dots dots = cellDots(s, k.fontMode);
        EXPECT_EQ(dots, referenceCell(s, k.family, false, k.dx)) << k.text << " mode " << k.fontMode;
        EXPECT_NE(dots, referenceCell(s, k.family, false, 1 - k.dx)) << k.text << " mode " << k.fontMode;
    }
}

struct FontCase {
    int16_t fontMode;
    const char* text;
    bool gothic;
};

class ChimeiFontMode : public ::testing::TestWithParam<FontCase> {};

TEST_P(ChimeiFontMode, ChoosesTheFontByCharacterCode)
{
    const FontCase& fc = GetParam();
    const QString s = QString::fromUtf8(fc.text);
    const Dots gothic = referenceCell(s, kGothic);
    const Dots mincho = referenceCell(s, kMincho);
    ASSERT_NE(gothic, mincho) << "the two fonts must differ on " << fc.text;
    EXPECT_EQ(cellDots(s, fc.fontMode), fc.gothic ? gothic : mincho);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChimeiFontMode,
                         ::testing::Values(FontCase{0, "駅", true}, FontCase{0, "あ", true},
                                           FontCase{1, "駅", false}, FontCase{1, "Ａ", false},
                                           // kanji gothic, the rest mincho
                                           FontCase{2, "駅", true}, FontCase{2, "あ", false},
                                           FontCase{2, "Ａ", false}, FontCase{2, "A", true},
                                           FontCase{3, "駅", false}, FontCase{3, "あ", true},
                                           FontCase{3, "A", false},
                                           // full-width letters and digits gothic, the rest mincho
                                           FontCase{4, "Ａ", true}, FontCase{4, "０", true},
                                           FontCase{4, "ｚ", true}, FontCase{4, "駅", false},
                                           FontCase{4, "あ", false}, FontCase{4, "A", false},
                                           // unlisted modes draw gothic
                                           FontCase{7, "駅", true}, FontCase{-1, "あ", true}));

TEST(ChimeiGlyphs, BoldDrawsTheBoldFace)
{
    const QString s = QStringLiteral("駅");
    const Dots bold = cellDots(s, 0, true);
    ASSERT_NE(bold, referenceCell(s, kGothic));
    EXPECT_EQ(bold, referenceCell(s, kGothic, true));
}

TEST(ChimeiGlyphs, DotsKeepTheirColourUntilTheNameIsSetAgain)
{
    Display d;
    d.c.SetChimei(QStringLiteral("本町"));
    const Dots before = dotsIn(d.c.stripImage(), kFore);
    ASSERT_FALSE(before.empty());

    d.c.setForeColor(0x0000FF);
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), before);
    EXPECT_TRUE(dotsIn(d.c.stripImage(), 0x0000FF).empty());

    d.c.SetChimei(QStringLiteral("本町"));
    EXPECT_EQ(dotsIn(d.c.stripImage(), 0x0000FF), before);
    EXPECT_TRUE(dotsIn(d.c.stripImage(), kFore).empty());
}

// ---- scrolling -------------------------------------------------------------------

// A seven-character name: a 224-pixel strip that rises from below the window,
// leaves it at the top, travels one window height further and starts again
// after the pause, 384 + 32 x 7 pixels a pass.
TEST(ChimeiScroll, LongNamePassesThroughTheWindowAndPausesBlank)
{
    Display d;
    d.c.setSpeed(200); // one pixel a step
    struct Seen {
        int ms;
        double top;
    };
    std::vector<Seen> seen;
    int startPauses = 0;
    QImage longStrip;
    d.pause.onWait = [&](int ms) {
        seen.push_back({ms, d.c.stripTop()});
        if (seen.size() == 1) longStrip = d.c.stripImage();
        if (ms == d.c.ScrollStartWait()) {
            ++startPauses;
            EXPECT_TRUE(dotsIn(d.c.grab().toImage(), kFore).empty()) << "the window is blank while paused";
        }
        if (seen.size() == 12) {
            EXPECT_FALSE(dotsIn(d.c.grab().toImage(), kFore).empty());
            expectWindowShowsStrip(d.c);
        }
        // Stops after the second pause, or in any case before long.
        if ((startPauses == 2 && ms == ChimeiCtl_B::kFrameMs) || seen.size() == 100)
            d.c.SetChimei(QStringLiteral("駅前"));
    };
    d.c.SetChimei(kSevenChars);

    ASSERT_EQ(longStrip.height(), 224);
    Dots cells;
    for (int i = 0; i < 7; ++i) {
        const Dots cell = shifted(cellDots(kSevenChars.mid(i, 1)), 0, 32 * i);
        cells.insert(cell.begin(), cell.end());
    }
    EXPECT_EQ(dotsIn(longStrip, kFore), cells);

    ASSERT_GE(seen.size(), 41u);
    EXPECT_EQ(seen[0].ms, 1500);
    EXPECT_EQ(seen[0].top, 192); // below the window during the first pause
    // Frames of 16 ms, 16 steps each: 608 steps make 38 frames to the next pause.
    for (int f = 0; f < 38; ++f) {
        EXPECT_EQ(seen[1 + f].ms, ChimeiCtl_B::kFrameMs) << f;
        EXPECT_DOUBLE_EQ(seen[1 + f].top, 192 - 16 * f) << f;
    }
    EXPECT_EQ(seen[39].ms, 1500);
    EXPECT_EQ(seen[39].top, 192);
    EXPECT_EQ(seen[40].ms, ChimeiCtl_B::kFrameMs);

    // The short name stopped the scroll and stands at rest.
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(d.c.stripHeight(), 192);
    Dots expected = shifted(cellDots(QStringLiteral("駅")), 0, 48);
    const Dots mae = shifted(cellDots(QStringLiteral("前")), 0, 112);
    expected.insert(mae.begin(), mae.end());
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), expected);
}

// A long name set during a scroll is taken over by the running scroll: the
// call returns at once, the new name starts its own pass after the start
// wait, and a short name then ends the scroll with the strip at rest.
TEST(ChimeiScroll, ShortNameEndsAScrollThatALongerNameTookOver)
{
    Display d;
    d.c.setSpeed(200);
    const QString second = QStringLiteral("県立総合運動公園前"); // nine cells
    int frames = 0;
    bool secondSet = false, shortSet = false;
    int waitsAfterShort = 0;
    int secondStripHeight = 0;
    std::vector<std::pair<int, double>> afterSecond; // waits after the second name, with the strip's top
    d.pause.onWait = [&](int ms) {
        if (shortSet) {
            ++waitsAfterShort;
            return;
        }
        if (secondSet && afterSecond.size() < 3) afterSecond.emplace_back(ms, d.c.stripTop());
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        if (frames == 3 && !secondSet) {
            secondSet = true;
            d.c.SetChimei(second); // handed to the running scroll
            EXPECT_FALSE(d.c.ScrollStop());
            EXPECT_EQ(d.c.stripTop(), 192);
        } else if (frames == 6 && secondSet) {
            secondStripHeight = d.c.stripHeight();
            EXPECT_FALSE(d.c.ScrollStop());
            shortSet = true;
            d.c.SetChimei(QStringLiteral("駅前"));
        }
    };
    d.c.SetChimei(kSevenChars);

    EXPECT_EQ(secondStripHeight, 32 * 9);
    // The second name waits below the window, then rises from there.
    ASSERT_EQ(afterSecond.size(), 3u);
    EXPECT_EQ(afterSecond[0], (std::pair<int, double>{1500, 192}));
    EXPECT_EQ(afterSecond[1], (std::pair<int, double>{ChimeiCtl_B::kFrameMs, 192}));
    EXPECT_EQ(afterSecond[2], (std::pair<int, double>{ChimeiCtl_B::kFrameMs, 192 - 16}));
    EXPECT_EQ(waitsAfterShort, 0) << "no loop waits on once the short name is set";
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(d.c.stripHeight(), 192);
    Dots expected = shifted(cellDots(QStringLiteral("駅")), 0, 48);
    const Dots mae = shifted(cellDots(QStringLiteral("前")), 0, 112);
    expected.insert(mae.begin(), mae.end());
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), expected);
}

// A long name taken over during the start wait of the one before waits only
// what is left of its own start wait, counted from when it was set.
TEST(ChimeiScroll, TakenOverNameWaitsItsStartWaitFromWhenItWasSet)
{
    Display d;
    std::vector<int> waits;
    bool secondSet = false;
    d.pause.onWait = [&](int ms) {
        waits.push_back(ms);
        if (!secondSet && ms == 1500) {
            // Set 400 ms before this wait ended.
            secondSet = true;
            d.pause.elapsedMs -= 400;
            d.c.SetChimei(QStringLiteral("県立総合運動公園前"));
            d.pause.elapsedMs += 400;
        } else if (waits.size() == 4) {
            d.c.SetChimei(QStringLiteral("駅"));
        }
    };
    d.c.SetChimei(kSevenChars);
    EXPECT_EQ(waits, (std::vector<int>{1500, 1100, ChimeiCtl_B::kFrameMs, ChimeiCtl_B::kFrameMs}));
}

// Stepping between two long names, each set from inside the scroll of the
// one before (as a click handled during a frame's wait does), keeps the
// stack where it was: the running scroll takes each name over.
TEST(ChimeiScroll, AlternatingLongNamesKeepTheStackFlat)
{
    Display d;
    const QString names[2] = {kSevenChars, QStringLiteral("県立総合運動公園前")};
    constexpr int kSteps = 5000;
    int steps = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    bool shortSet = false;
    int waitsAfterShort = 0;
    int notTakenOver = 0;
    d.pause.onWait = [&](int ms) {
        if (shortSet) {
            ++waitsAfterShort;
            return;
        }
        if (ms != ChimeiCtl_B::kFrameMs) return;
        volatile char here = 0;
        const auto at = reinterpret_cast<std::uintptr_t>(&here);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        // Give up early, and unwind, once the stack has grown by a lot.
        if (steps == kSteps || highest - lowest > 512 * 1024) {
            shortSet = true;
            d.c.SetChimei(QStringLiteral("駅"));
            return;
        }
        d.c.SetChimei(names[++steps % 2]);
        // The newest name is on the strip, and scrolls.
        if (d.c.stripHeight() != 32 * (steps % 2 ? 9 : 7) || d.c.ScrollStop()) ++notTakenOver;
    };
    d.c.SetChimei(names[0]);

    EXPECT_EQ(steps, kSteps);
    EXPECT_EQ(notTakenOver, 0);
    EXPECT_EQ(highest - lowest, 0u) << "the stack grew by " << (highest - lowest) << " bytes";
    EXPECT_EQ(waitsAfterShort, 0);
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
}

// The waits ending (the program quitting) ends a running scroll, and a long
// name set afterwards does not start one.
TEST(ChimeiScroll, EndOfTheWaitsEndsTheScroll)
{
    Display d;
    int frames = 0;
    int waitsAfterEnd = 0;
    // A scroll that kept running would spin on the clock: stop it by a
    // short name after many readings, and count that as a failure.
    int readingsAfterEnd = 0;
    bool spun = false;
    d.c.setStepClock([&] {
        if (d.pause.ended && ++readingsAfterEnd == 100000) {
            spun = true;
            d.c.SetChimei(QStringLiteral("駅"));
        }
        return d.pause.elapsedMs;
    });
    d.pause.onWait = [&](int ms) {
        if (d.pause.ended) ++waitsAfterEnd;
        if (ms == ChimeiCtl_B::kFrameMs && ++frames == 3) d.pause.endWaits();
    };
    d.c.SetChimei(kSevenChars);
    EXPECT_FALSE(spun) << "the scroll went on after the waits ended";
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(d.c.stripTop(), 0);

    const QList<int> waitsBefore = d.pause.waits;
    d.c.SetChimei(QStringLiteral("県立総合運動公園前"));
    EXPECT_EQ(d.pause.waits, waitsBefore);
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(d.c.stripHeight(), 32 * 9);
    EXPECT_EQ(waitsAfterEnd, 0);
}

// An empty name blanks the strip and puts it at the top, but the running
// scroll goes on moving the blank strip until a name arrives.
TEST(ChimeiScroll, EmptyNameLeavesTheScrollRunningOverABlankStrip)
{
    Display d;
    d.c.setSpeed(200);
    int frames = 0;
    std::vector<double> tops;
    d.pause.onWait = [&](int ms) {
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        if (frames == 3) {
            d.c.SetChimei(QString());
            EXPECT_EQ(d.c.stripTop(), 0);
            EXPECT_FALSE(d.c.ScrollStop());
        } else if (frames > 3 && frames <= 5) {
            tops.push_back(d.c.stripTop());
            EXPECT_TRUE(dotsIn(d.c.stripImage(), kFore).empty());
        } else if (frames == 6) {
            d.c.SetChimei(QStringLiteral("駅"));
        }
    };
    d.c.SetChimei(kSevenChars);

    // The loop moves on from its own place: 192 - 16 x (frame - 1).
    EXPECT_EQ(tops, (std::vector<double>{192 - 16 * 3, 192 - 16 * 4}));
    EXPECT_TRUE(d.c.ScrollStop());
    EXPECT_EQ(d.c.stripTop(), 0);
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), shifted(cellDots(QStringLiteral("駅")), 0, 80));
}

// Each step moves Speed / 200 pixels, Speed read at every step; the steps a
// frame covers follow the time that passed, 1000 a second, and a long stall
// is not made up all at once.
TEST(ChimeiScroll, StepsFollowSpeedAndTheTimeThatPassed)
{
    Display d;
    d.c.setSpeed(0);
    QSignalSpy changed(&d.c, &ChimeiCtl_B::propertyChanged);
    int frames = 0;
    std::vector<double> tops;
    int16_t speedAtFirstFrame = -1;
    d.pause.onWait = [&](int ms) {
        if (ms != ChimeiCtl_B::kFrameMs) return;
        ++frames;
        tops.push_back(d.c.stripTop());
        if (frames == 1) {
            speedAtFirstFrame = d.c.Speed();
            EXPECT_EQ(changed.count(), 1);
        }
        if (frames == 3) d.c.setSpeed(200);
        if (frames == 4) d.pause.elapsedMs += 24; // this frame took 40 ms
        if (frames == 5) d.pause.elapsedMs += 60000;
        if (frames == 6) d.c.SetChimei(QStringLiteral("駅"));
    };
    d.c.SetChimei(kSevenChars);

    EXPECT_EQ(speedAtFirstFrame, 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Speed"));
    ASSERT_EQ(tops.size(), 6u);
    const double step1 = 1.0 / 200;
    EXPECT_DOUBLE_EQ(tops[0], 192);
    EXPECT_NEAR(tops[1], 192 - 16 * step1, 1e-9);
    EXPECT_NEAR(tops[2], 192 - 32 * step1, 1e-9);
    EXPECT_NEAR(tops[3], tops[2] - 16, 1e-9);
    EXPECT_NEAR(tops[4], tops[3] - 40, 1e-9);
    // After a stall of a minute the strip moves on by a quarter second's steps.
    EXPECT_NEAR(tops[5], tops[4] - 250, 1e-9);
}

// ---- long names ------------------------------------------------------------------

namespace {

constexpr int kLongestCells = 32767; // 65,534 bytes, the most a fare file's name field holds
constexpr int kDeepCell = 30000;

// A name of full-width characters, the word below over and over, with the
// seven characters of kSevenChars from cell `at` on.
QString longName(int cells, int at)
{
    const QString word = QStringLiteral("西が丘ニュータウン");
    QString name;
    name.reserve(cells);
    for (int k = 0; k < cells; ++k)
        name += word.at(k % word.size());
    name.replace(at, kSevenChars.size(), kSevenChars);
    return name;
}

// The dots the 35 x 192 window shows of a scrolling name with the strip's
// top at `top`: every character's cell in its own place, cut at the window.
// The cells drawn once are kept in `cells`.
Dots windowDots(const QString& name, int top, std::map<QChar, Dots>& cells)
{
    Dots out;
    const int first = std::max(0, (-top - 31) / 32);
    for (int k = first; k < name.size() && top + 32 * k < 192; ++k) {
        auto cell = cells.find(name.at(k));
        if (cell == cells.end()) cell = cells.emplace(name.at(k), cellDots(name.mid(k, 1))).first;
        for (auto [x, y] : cell->second)
            if (top + 32 * k + y >= 0 && top + 32 * k + y < 192) out.insert({x, top + 32 * k + y});
    }
    return out;
}

Dots windowDots(const QString& name, int top)
{
    std::map<QChar, Dots> cells;
    return windowDots(name, top, cells);
}

// Runs a scroll of the name in virtual time through the given strip tops,
// each above the one before, calling atTop(i) at the frame that shows
// tops[i], then ends it with a short name. The scroll moves 32 pixels a
// step, then one pixel a step over the last stretch to each top, the frames
// taking as many milliseconds as there are steps to make (250 at most).
// firstFrame runs at the first frame, everyFrame at each.
void scrollThrough(Display& d, const QString& name, const std::vector<int>& tops,
                   const std::function<void(size_t)>& atTop, const std::function<void()>& firstFrame = {},
                   const std::function<void()>& everyFrame = {})
{
    size_t next = 0;
    int frames = 0;
    bool done = false;
    d.pause.onWait = [&](int ms) {
        if (done || ms != ChimeiCtl_B::kFrameMs) return;
        if (++frames == 1 && firstFrame) firstFrame();
        if (everyFrame) everyFrame();
        const int top = int(d.c.stripTop());
        while (next < tops.size() && top == tops[next])
            atTop(next++);
        if (next == tops.size() || top < tops[next] || frames == 100000) {
            EXPECT_EQ(next, tops.size()) << "the strip passed " << tops[next] << " at " << top;
            done = true;
            d.c.SetChimei(QStringLiteral("駅"));
            return;
        }
        const int remaining = top - tops[next];
        d.c.setSpeed(remaining >= 32 ? 6400 : 200);
        const int steps = remaining >= 32 ? std::min(250, remaining / 32) : remaining;
        d.pause.elapsedMs += steps - ms;
    };
    d.c.SetChimei(name);
    EXPECT_TRUE(done);
    EXPECT_EQ(next, tops.size());
}

} // namespace

// However long the name, the display holds a picture of only a few windows'
// worth of its strip, from the first frame to the last.
TEST(ChimeiLongName, LongestNameHoldsASmallPictureAllTheWay)
{
    Display d;
    const QString name = longName(kLongestCells, kDeepCell);
    qsizetype mostHeld = 0;
    int wrongHeight = 0;
    const auto measure = [&] {
        mostHeld = std::max(mostHeld, d.c.stripImage().sizeInBytes());
        if (d.c.stripHeight() != 32 * kLongestCells) ++wrongHeight;
    };
    d.pause.ended = true;
    d.c.SetChimei(name); // drawn, not scrolled
    measure();
    d.pause.ended = false;
    scrollThrough(
        d, name, {-32 * 1000, -32 * kDeepCell - 7, -(32 * kLongestCells - 100)}, [&](size_t) { measure(); },
        {}, measure);
    EXPECT_LE(mostHeld, 128 * 1024) << "bytes held for a strip of " << 32 * kLongestCells << " rows";
    EXPECT_EQ(wrongHeight, 0);
}

struct DeepFrameCase {
    const char* where;
    int top; // of the strip, in the window
};

class ChimeiLongNameFrame : public ::testing::TestWithParam<DeepFrameCase> {};

// Each frame shows the characters that stand at its place of the strip,
// wherever in a longest name that is.
TEST_P(ChimeiLongNameFrame, ShowsTheCharactersAtItsPlace)
{
    const DeepFrameCase& fc = GetParam();
    Display d;
    const QString name = longName(kLongestCells, kDeepCell);
    Dots shown;
    int otherColours = -1;
    scrollThrough(d, name, {fc.top}, [&](size_t) {
        const QImage shot = d.c.grab().toImage();
        shown = dotsIn(shot, kFore);
        otherColours = int(shot.width() * shot.height() - shown.size() - dotsIn(shot, kBack).size());
    });
    EXPECT_EQ(shown, windowDots(name, fc.top));
    EXPECT_EQ(otherColours, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ChimeiLongNameFrame,
    ::testing::Values(DeepFrameCase{"FirstCellsRising", 100}, DeepFrameCase{"FirstWindowFull", 0},
                      // rows 509 to 520 of the strip in view: more than the first 16 cells
                      DeepFrameCase{"PastTheSixteenthCell", -(512 - 192 + 9)},
                      DeepFrameCase{"DeepOnACellBoundary", -32 * kDeepCell},
                      DeepFrameCase{"DeepMidCell", -(32 * kDeepCell + 13)},
                      DeepFrameCase{"LastCellsLeaving", -(32 * kLongestCells - 100)},
                      DeepFrameCase{"PastTheEnd", -(32 * kLongestCells + 50)}),
    [](const auto& info) { return std::string(info.param.where); });

// Frame by frame, a few pixels at a time, over the first 1,300 rows of the
// strip: every frame shows what stands at its place, and the rows held as a
// picture always take in all the rows of the strip in the window.
TEST(ChimeiLongName, EveryFrameOverTheFirstRowsShowsItsCharacters)
{
    Display d;
    const QString name = longName(kLongestCells, kDeepCell);
    std::vector<int> tops;
    for (int top = 189; top >= -1100; top -= 3)
        tops.push_back(top);
    std::map<QChar, Dots> cells;
    std::vector<int> wrongFrames, uncovered;
    scrollThrough(d, name, tops, [&](size_t i) {
        const int top = tops[i];
        if (dotsIn(d.c.grab().toImage(), kFore) != windowDots(name, top, cells)) wrongFrames.push_back(top);
        const int first = std::max(0, -top);
        const int end = std::min(d.c.stripHeight(), -top + d.c.windowSize().height());
        if (first < end &&
            (first < d.c.stripImageTop() || end > d.c.stripImageTop() + d.c.stripImage().height()))
            uncovered.push_back(top);
    });
    EXPECT_EQ(wrongFrames, std::vector<int>{});
    EXPECT_EQ(uncovered, std::vector<int>{});
}

// Deep in a longest name, the window shows its seven characters exactly as
// a display shows the seven-character name itself at rest.
TEST(ChimeiLongName, DeepFrameLooksLikeTheShortNameOfTheSameCharacters)
{
    Display shortName;
    shortName.pause.ended = true; // at rest at the top
    shortName.c.SetChimei(kSevenChars);
    const QImage expected = shortName.c.grab().toImage();
    ASSERT_FALSE(dotsIn(expected, kFore).empty());

    Display d;
    QImage shown;
    scrollThrough(d, longName(kLongestCells, kDeepCell), {-32 * kDeepCell},
                  [&](size_t) { shown = d.c.grab().toImage(); });
    EXPECT_EQ(shown, expected);
}

struct ChangeCase {
    const char* what;
    std::function<void(ChimeiCtl_B&)> change;
    bool erases; // the name, cells not yet in view included
    uint32_t back;
};

class ChimeiLongNameChange : public ::testing::TestWithParam<ChangeCase> {};

// A change made while a long name scrolls shows on the cells that come into
// view later exactly as on those already drawn: the name keeps the colour
// and font it was set in, and an erased strip stays blank.
TEST_P(ChimeiLongNameChange, ReachesLaterCellsAsItReachesTheFirst)
{
    const ChangeCase& cc = GetParam();
    Display d;
    const QString name = longName(200, 150);
    const int deep = -(32 * 150 + 5);
    Dots shown;
    int otherColours = -1;
    scrollThrough(
        d, name, {deep},
        [&](size_t) {
            const QImage shot = d.c.grab().toImage();
            shown = dotsIn(shot, kFore);
            otherColours = int(shot.width() * shot.height() - shown.size() - dotsIn(shot, cc.back).size());
        },
        [&] { cc.change(d.c); });
    EXPECT_EQ(shown, cc.erases ? Dots{} : windowDots(name, deep));
    EXPECT_EQ(otherColours, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChimeiLongNameChange,
    ::testing::Values(ChangeCase{"ForeColor", [](ChimeiCtl_B& c) { c.setForeColor(0x0000FF); }, false, kBack},
                      ChangeCase{"FontMode", [](ChimeiCtl_B& c) { c.setFontMode(1); }, false, kBack},
                      ChangeCase{"FontBold", [](ChimeiCtl_B& c) { c.setFontBold(true); }, false, kBack},
                      ChangeCase{"BackColor", [](ChimeiCtl_B& c) { c.setBackColor(0x112233); }, true,
                                 0x112233},
                      ChangeCase{"Appearance", [](ChimeiCtl_B& c) { c.setAppearance(1); }, true, kBack},
                      ChangeCase{"EmptyName", [](ChimeiCtl_B& c) { c.SetChimei(QString()); }, true, kBack}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- properties --------------------------------------------------------------------

TEST(ChimeiProperties, WritesNotifyByName)
{
    FakePause pause;
    ChimeiCtl_B c(nullptr, pause);
    QSignalSpy changed(&c, &ChimeiCtl_B::propertyChanged);
    c.setBackColor(1);
    c.setForeColor(2);
    c.setSpeed(3);
    c.setScrollStartWait(4);
    c.setMode(5);
    c.setAppearance(0);
    c.setFontMode(6);
    c.setFontBold(true);
    QStringList names;
    for (const auto& args : changed)
        names << args.at(0).toString();
    EXPECT_EQ(names, (QStringList{"BackColor", "ForeColor", "Speed", "ScrollStartWait", "Mode", "Appearance",
                                  "FontMode", "FontBold"}));
}

TEST(ChimeiProperties, SavedFormHoldsOnlyValuesThatDifferFromTheDefaults)
{
    FakePause pause;
    ChimeiCtl_B c(nullptr, pause);
    EXPECT_TRUE(c.saveProperties().isEmpty());

    // The board's own instance: orange dots, flat look.
    c.setForeColor(0x80C0FF);
    c.setAppearance(0);
    c.setSpeed(7);
    c.setSpeed(5); // back to the default: not written
    const QVariantMap bag = c.saveProperties();
    EXPECT_EQ(bag.keys(), (QStringList{"Appearance", "ForeColor"}));
    EXPECT_EQ(bag.value("ForeColor").toUInt(), 0x80C0FFu);
    EXPECT_EQ(bag.value("Appearance").toInt(), 0);

    c.setBackColor(0x101010);
    c.setScrollStartWait(800);
    c.setMode(0);
    c.setFontMode(4);
    c.setFontBold(true);
    c.setSpeed(12);
    ChimeiCtl_B loaded(nullptr, pause);
    QSignalSpy changed(&loaded, &ChimeiCtl_B::propertyChanged);
    loaded.loadProperties(c.saveProperties());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(loaded.saveProperties(), c.saveProperties());
    EXPECT_EQ(loaded.BackColor(), 0x101010u);
    EXPECT_EQ(loaded.ForeColor(), 0x80C0FFu);
    EXPECT_EQ(loaded.Speed(), 12);
    EXPECT_EQ(loaded.ScrollStartWait(), 800);
    EXPECT_EQ(loaded.Mode(), 0);
    EXPECT_EQ(loaded.Appearance(), 0);
    EXPECT_EQ(loaded.FontMode(), 4);
    EXPECT_TRUE(loaded.FontBold());
    // Loading the look does not resize the window; writing it does.
    EXPECT_EQ(loaded.windowSize(), QSize(36, 192));
    EXPECT_EQ(c.windowSize(), QSize(35, 185));
    c.setAppearance(1);
    EXPECT_EQ(c.windowSize(), QSize(37, 195));

    // Missing entries load as the defaults.
    loaded.loadProperties({});
    EXPECT_TRUE(loaded.saveProperties().isEmpty());
}

TEST(ChimeiProperties, NewBackColorClearsTheStrip)
{
    Display d;
    d.c.SetChimei(QStringLiteral("本町"));
    d.c.setBackColor(0x112233);
    const QImage& strip = d.c.stripImage();
    EXPECT_EQ(dotsIn(strip, 0x112233).size(), size_t(strip.width() * strip.height()));
}
