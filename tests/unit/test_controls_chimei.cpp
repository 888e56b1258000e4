// The stop-name display: where the cells of a name that stands still are
// placed, what the window paints, and its properties.

#include "tests/unit/chimei_fixture.h"

using namespace yorne;
using namespace yorne::test;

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
