// The stop-name display: how single cells are drawn, turned and shifted, and
// which font draws them.

#include "tests/unit/chimei_fixture.h"

using namespace yorne;
using namespace yorne::test;

// ---- drawing of single cells ---------------------------------------------------

TEST(ChimeiGlyphs, ArrowIsTurnedToPointDown)
{
    const Dots dots = cellDots(QStringLiteral("→"));
    const Box b = boundsOf(dots);
    ASSERT_GT(b.height(), b.width());
    // The head is the widest row, in the lower half.
    int widestRow = -1, widest = 0;
    for (int y = b.top; y <= b.bottom; ++y) {
        // A row without dots leaves lo above hi, so its width is negative and cannot win. On a tie
        // the upper row stays.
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
    // DrawDot16() takes the text by reference and writes the character it drew back into it, so
    // the call needs a named string.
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
        // The left edge and the lowest row are tested, so they bound the whole mark: nothing left
        // of x 18, nothing below row 15.
        EXPECT_GE(b.left, 2 + 16) << mark.toStdString();
        EXPECT_LT(b.bottom, 16) << mark.toStdString();
    }
}

TEST(ChimeiGlyphs, OpeningBracketOpensDownwards)
{
    const Dots dots = cellDots(QStringLiteral("（"));
    const Box b = boundsOf(dots);
    ASSERT_GT(b.width(), b.height());
    // Gives the highest dot of a column, or 1 << 20 for a column without dots. That is why the
    // middle is rounded to an even column: with edges 4 and 30 the plain mean is 17, where no dot
    // lies, while 34 / 4 * 2 gives 16.
    auto topInColumn = [&](int x) {
        int top = 1 << 20;
        for (auto [xx, y] : dots)
            if (xx == x) top = std::min(top, y);
        return top;
    };
    // An arch: its ends hang lower than its middle (dots lie on even columns).
    const int middle = topInColumn((b.left + b.right) / 4 * 2);
    // Rows count downwards, so the smaller number is the higher dot.
    EXPECT_LT(middle, topInColumn(b.left));
    EXPECT_LT(middle, topInColumn(b.right));
}

TEST(ChimeiGlyphs, EveryBracketAndArrowIsTurned)
{
    // Besides brackets and arrows, ～ and ＝ belong to the turned characters too.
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
    // The shift goes with the font: modes 0 and 2 draw these two kanji gothic, with dx 1, and
    // modes 1, 3 and 4 draw them mincho, with dx 0.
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
        // 1 - dx is the other shift, so a cell that is moved where it should stay, or stays where
        // it should move, fails here.
        EXPECT_NE(dots, referenceCell(s, k.family, false, 1 - k.dx)) << k.text << " mode " << k.fontMode;
    }
}

struct FontCase {
    int16_t fontMode;
    const char* text;
    bool gothic;
};

// The references are neither shifted nor turned, so characters that get either, such as 山 or a
// bracket, cannot serve as cases here.
class ChimeiFontMode : public ::testing::TestWithParam<FontCase> {};

TEST_P(ChimeiFontMode, ChoosesTheFontByCharacterCode)
{
    const FontCase& fc = GetParam();
    const QString s = QString::fromUtf8(fc.text);
    const Dots gothic = referenceCell(s, kGothic);
    const Dots mincho = referenceCell(s, kMincho);
    // Without this a character that looks alike in both fonts would pass whichever was chosen.
    ASSERT_NE(gothic, mincho) << "the two fonts must differ on " << fc.text;
    EXPECT_EQ(cellDots(s, fc.fontMode), fc.gothic ? gothic : mincho);
}

// Modes 2 and 3 mirror each other. A half-width A goes with the kanji in both, and not with its
// full-width form: mode 2 draws A gothic and Ａ mincho.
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
    // Shows first that bold differs from regular, or the next check would prove nothing about the
    // face.
    ASSERT_NE(bold, referenceCell(s, kGothic));
    EXPECT_EQ(bold, referenceCell(s, kGothic, true));
}

TEST(ChimeiGlyphs, DotsKeepTheirColourUntilTheNameIsSetAgain)
{
    Display d;
    d.c.SetChimei(QStringLiteral("本町"));
    const Dots before = dotsIn(d.c.stripImage(), kFore);
    ASSERT_FALSE(before.empty());

    // setForeColor() leaves the strip as drawn; the colour is taken up by the next SetChimei(),
    // which puts the same dots in 0x0000FF.
    d.c.setForeColor(0x0000FF);
    EXPECT_EQ(dotsIn(d.c.stripImage(), kFore), before);
    EXPECT_TRUE(dotsIn(d.c.stripImage(), 0x0000FF).empty());

    d.c.SetChimei(QStringLiteral("本町"));
    EXPECT_EQ(dotsIn(d.c.stripImage(), 0x0000FF), before);
    EXPECT_TRUE(dotsIn(d.c.stripImage(), kFore).empty());
}
