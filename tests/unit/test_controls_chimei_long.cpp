// The stop-name display: the longest names a fare file holds, frame by frame.

#include "tests/unit/chimei_fixture.h"

using namespace yorne;
using namespace yorne::test;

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
