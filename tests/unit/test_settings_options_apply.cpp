// The options dialog: applying the options to the board.

#include "tests/unit/options_fixture.h"

using namespace yorne;
using namespace yorne::test;

namespace {

// ---- Applying the options ----------------------------------------------------

class SetPropTest : public OptionsTest {
protected:
    FakeBoard board;
    void SetUp() override
    {
        // The base fixture's set-up has to come first, as the next line already uses the dialog.
        OptionsTest::SetUp();
        dlg->setBoardFace(&board);
    }
};

TEST_F(SetPropTest, RunsItsStepsInOrder)
{
    dlg->SetProp();
    // The whole log is compared, so a swapped, missing or repeated step fails. Visibility comes
    // before SeirikenNumSet because that step works with the visibility already in force, as the
    // next test checks.
    const QStringList expected = {"labelsVisible", "SeirikenNumSet", "labelColour",  "digitColours",
                                  "chimeiColours", "chimeiFont",     "Option4_Click"};
    EXPECT_EQ(board.log, expected); // each once
}

TEST_F(SetPropTest, LabelsAreVisibleExactlyWhenTheAutomaticDisplayIsOn)
{
    // Going back to 0 at the end shows that the labels are hidden again, not just left as they
    // were at first.
    for (int on : {0, 1, 0}) {
        setCheckValue(ui().Check1(), on);
        dlg->SetProp();
        EXPECT_EQ(board.labelsVisible, std::optional<bool>(on == 1));
        ASSERT_FALSE(board.captions.isEmpty());
        // A caption record keeps the visibility at the time of the call, so this fails if the
        // captions are set before the labels are switched.
        EXPECT_EQ(board.captions.back().labelsVisible, on == 1);
    }
}

TEST_F(SetPropTest, StyleAndLeadingZeroReachTheCaptionsEvenWhenHidden)
{
    // Check1 is left at its default of 0, so the labels stay hidden throughout this test.
    setListIndex(ui().Combo2(), 5);
    setCheckValue(ui().Check2(), 1);
    dlg->SetProp();
    ASSERT_EQ(board.captions.size(), 1);
    EXPECT_EQ(board.captions[0].style, 5);
    EXPECT_EQ(board.captions[0].zero, 1);
    setListIndex(ui().Combo2(), -1);
    dlg->SetProp();
    // The records pile up, so index 1 is the second SetProp. An empty selection is passed on as -1
    // and is not replaced by a default style.
    EXPECT_EQ(board.captions[1].style, -1);
    EXPECT_EQ(board.captions[1].zero, 1);
}

TEST_F(SetPropTest, LabelColourAndSwitchFollowTheBacklightButtonThatIsDown)
{
    struct Case {
        int down;
        uint32_t colour;
        int16_t switched;
    };
    // With no button down (-1) the label colour falls back to 0, yet the board is still switched,
    // to state 2.
    const Case cases[] = {{0, 0x0000FF, 0}, {1, 0x00FF00, 1}, {2, 0xFF0000, 2}, {-1, 0x000000, 2}};
    ui().Command5(0)->setColour(0x0000FF);
    ui().Command5(1)->setColour(0x00FF00);
    ui().Command5(2)->setColour(0xFF0000);
    for (const Case& c : cases) {
        board.down = c.down;
        // The switch list grows with every call and must be emptied for each case, whereas
        // labelColour is simply overwritten.
        board.switched.clear();
        dlg->SetProp();
        EXPECT_EQ(board.labelColour, std::optional<uint32_t>(c.colour)) << c.down;
        EXPECT_EQ(board.switched, QList<int16_t>{c.switched}) << c.down;
    }
}

TEST_F(SetPropTest, DigitColoursReachFareAndClockCellsOnly)
{
    ui().Command8(0)->setColour(0x111111);
    ui().Command8(1)->setColour(0x222222);
    ui().Command8(2)->setColour(0x333333);
    dlg->SetProp();
    ASSERT_TRUE(board.digitColours.has_value());
    EXPECT_EQ(board.digitColours->back, 0x111111u);
    EXPECT_EQ(board.digitColours->unlit, 0x222222u);
    EXPECT_EQ(board.digitColours->lit, 0x333333u);
    // The dialog's own sample cell is no cell of the board.
    EXPECT_EQ(ui().M_Degit1()->BackColor(), 0x808080u);
    EXPECT_EQ(ui().M_Degit1()->BaseForeColor(), 0x969696u);
    EXPECT_EQ(ui().M_Degit1()->DegitForeColor(), 0x72D2F8u);
}

TEST_F(SetPropTest, StopNameDisplayGetsItsColoursAndFont)
{
    dlg->SetProp();
    EXPECT_EQ(board.chimeiBack, 0x808080u);
    EXPECT_EQ(board.chimeiFore, 0x00FFFFu);
    // The font mode is the bare list index, so it is -1 as long as no font is chosen.
    EXPECT_EQ(board.chimeiMode, -1);
    EXPECT_FALSE(board.chimeiBold);

    ui().Command9(0)->setColour(0x010203);
    ui().Command9(1)->setColour(0x040506);
    setListIndex(ui().Combo3(), 4);
    setCheckValue(ui().Check4(), 1);
    dlg->SetProp();
    EXPECT_EQ(board.chimeiBack, 0x010203u);
    EXPECT_EQ(board.chimeiFore, 0x040506u);
    EXPECT_EQ(board.chimeiMode, 4);
    EXPECT_TRUE(board.chimeiBold);
}

TEST_F(SetPropTest, NothingHappensWithoutABoard)
{
    // Without a board SetProp must return without following the pointer, and the earlier board
    // must not be touched either.
    dlg->setBoardFace(nullptr);
    dlg->SetProp();
    EXPECT_TRUE(board.log.isEmpty());
}

} // namespace
