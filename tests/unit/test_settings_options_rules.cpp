// The options dialog: its pages, which controls enable which, and the values
// its controls hold.

#include "tests/unit/options_fixture.h"

using namespace yorne;
using namespace yorne::test;

namespace {

// ---- Pages ---------------------------------------------------------------

TEST_F(OptionsTest, PageButtonsBringTheirFrameToTheFront)
{
    EXPECT_TRUE(inside(frontAt(dlg.get(), ui().Frame1(0)), ui().Frame1(0)));
    // Page 3 is left out because its button is disabled. The round ends on page 0, which is why
    // the click on button 3 further down must still find page 0 in front.
    for (int i : {2, 5, 1, 4, 0}) {
        QTest::mouseClick(ui().Option1(i), Qt::LeftButton);
        EXPECT_TRUE(ui().Option1(i)->isChecked());
        EXPECT_TRUE(inside(frontAt(dlg.get(), ui().Frame1(i)), ui().Frame1(i))) << i;
        for (int k = 0; k < 6; ++k)
            if (k != i) {
                EXPECT_FALSE(ui().Option1(k)->isChecked());
            }
    }
    // The stop-name page cannot be reached.
    QTest::mouseClick(ui().Option1(3), Qt::LeftButton);
    EXPECT_FALSE(ui().Option1(3)->isChecked());
    EXPECT_TRUE(inside(frontAt(dlg.get(), ui().Frame1(0)), ui().Frame1(0)));
}

TEST_F(OptionsTest, SoundSubPageButtonsBringTheirFrameToTheFront)
{
    showDialog();
    // The two sound frames lie on top of each other in this common parent, so the question of
    // which is in front is put to it and not to the whole dialog.
    QWidget* holder = ui().Frame2(0)->parentWidget();
    // Frame 1 is in front before any click, matching Option5(1), which starts pressed.
    EXPECT_TRUE(inside(frontAt(holder, ui().Frame2(1)), ui().Frame2(1)));
    QTest::mouseClick(ui().Option5(0), Qt::LeftButton);
    EXPECT_TRUE(inside(frontAt(holder, ui().Frame2(0)), ui().Frame2(0)));
    EXPECT_FALSE(ui().Option5(1)->isChecked());
    QTest::mouseClick(ui().Option5(1), Qt::LeftButton);
    EXPECT_TRUE(inside(frontAt(holder, ui().Frame2(1)), ui().Frame2(1)));
}

// ---- Enabling rules --------------------------------------------------------

TEST_F(OptionsTest, CheckBoxesGovernTheirControls)
{
    frmOption& d = *dlg;
    struct Rule {
        const char* name;
        QCheckBox* box;
        QList<QWidget*> governed;
        bool hides; // governed controls are also shown and hidden
    };
    // No control appears under two boxes, so exactly one rule at a time can account for an enabled
    // control. Check3(0) also governs another check box, and Check3(3) governs two lists.
    const Rule rules[] = {
        {"Check1", controls(d).Check1(), {controls(d).Frame3()}, false},
        {"Check3(0)", controls(d).Check3(0), {controls(d).Combo4(0), controls(d).Check3(4)}, false},
        {"Check3(1)", controls(d).Check3(1), {controls(d).Combo4(1)}, false},
        {"Check3(2)", controls(d).Check3(2), {controls(d).Combo4(2)}, false},
        {"Check3(3)", controls(d).Check3(3), {controls(d).Combo4(3), controls(d).Combo4(4)}, false},
        {"chkUseSeiriPrev",
         controls(d).chkUseSeiriPrev(),
         {controls(d).Frame10(), controls(d).Frame7()},
         true},
    };
    QList<QWidget*> all;
    for (const Rule& r : rules)
        all += r.governed;
    // Checks all rules at once: the controls of the given rule must be on and those of the others
    // off, and null expects everything off. Rules are told apart by address, so the loop has to
    // take them by reference.
    auto expectOnly = [&](const Rule* on, const char* how) {
        for (const Rule& r : rules)
            for (QWidget* w : r.governed) {
                const bool expected = &r == on;
                EXPECT_EQ(w->isEnabled(), expected) << r.name << " " << how;
                if (r.hides) {
                    // isHidden is used because isVisible would also be false whenever the dialog
                    // itself is not on screen.
                    EXPECT_EQ(!w->isHidden(), expected) << r.name << " " << how;
                }
            }
    };
    expectOnly(nullptr, "at start");
    for (const Rule& r : rules) {
        controls(d).Frame1(1)->raise(); // whichever page holds it, the rule holds
        // A check box reacts only on its indicator and text. The default click in the middle could
        // miss both in a wide box, so the click goes 6 pixels from the left edge.
        QTest::mouseClick(r.box, Qt::LeftButton, {}, QPoint(6, r.box->height() / 2));
        ASSERT_TRUE(r.box->isChecked()) << r.name;
        expectOnly(&r, "clicked on");
        // Set by program and not by click: the rule has to follow the state of the box, since
        // loading settings changes it without any mouse event.
        r.box->setChecked(false);
        expectOnly(nullptr, "set off by program");
        ASSERT_TRUE(setCheckValue(r.box, 1));
        expectOnly(&r, "set on by program");
        setCheckValue(r.box, 0);
    }
}

TEST_F(OptionsTest, CountFromZeroChangesNoOtherControl)
{
    // Check3(4) is itself governed by Check3(0), so it is made available before the first snapshot
    // is taken.
    setCheckValue(ui().Check3(0), 1);
    // Notes two flags for every widget in the dialog. No widgets are added in between, so the two
    // lists have the same order and can be compared directly.
    auto enabledStates = [&] {
        QList<bool> s;
        for (QWidget* w : dlg->findChildren<QWidget*>())
            s << w->isEnabled() << w->isHidden();
        return s;
    };
    const QList<bool> before = enabledStates();
    setCheckValue(ui().Check3(4), 1);
    EXPECT_EQ(enabledStates(), before);
}

TEST_F(OptionsTest, PerStateFramesFollowTheWholePanelChoice)
{
    frmOption& d = *dlg;
    auto expectFrames = [&](bool shown, const char* how) {
        for (QGroupBox* f : controls(d).Frame6()) {
            EXPECT_EQ(f->isEnabled(), shown) << how;
            EXPECT_EQ(!f->isHidden(), shown) << how;
        }
    };
    expectFrames(false, "at start");
    QTest::mouseClick(controls(d).Option3(1), Qt::LeftButton, {},
                      QPoint(6, controls(d).Option3(1)->height() / 2));
    ASSERT_TRUE(controls(d).Option3(1)->isChecked());
    EXPECT_FALSE(controls(d).Option3(0)->isChecked());
    expectFrames(true, "individually");

    // Choices and paths inside survive hiding.
    setOptionValue(controls(d).Option3(6), -1);
    controls(d).txtSelectPanel(0)->setText(QStringLiteral("/panels/off.bmp"));
    setOptionValue(controls(d).Option3(0), -1);
    expectFrames(false, "back to built-in");
    // Option3(7) was the default of this pair, so 6 at -1 and 7 at 0 show that the choice was kept
    // and not reset when the frames were hidden.
    EXPECT_EQ(optionValue(controls(d).Option3(6)), -1);
    EXPECT_EQ(optionValue(controls(d).Option3(7)), 0);
    EXPECT_EQ(controls(d).txtSelectPanel(0)->text(), QStringLiteral("/panels/off.bmp"));

    // The four groups are independent of each other.
    setOptionValue(controls(d).Option3(2), -1);
    setOptionValue(controls(d).Option3(5), -1);
    // Choosing 2 turns off 3 and choosing 5 turns off 4, while the choices made earlier in the
    // pairs 0/1 and 6/7 stay as they were.
    EXPECT_EQ(optionValue(controls(d).Option3(0)), -1);
    EXPECT_EQ(optionValue(controls(d).Option3(6)), -1);
    EXPECT_EQ(optionValue(controls(d).Option3(3)), 0);
    EXPECT_EQ(optionValue(controls(d).Option3(4)), 0);

    // A loader clearing both buttons leaves Option3(0) unselected.
    setOptionValue(controls(d).Option3(0), 0);
    setOptionValue(controls(d).Option3(1), 0);
    // Clicking can't empty a group, but setting both values to 0 can. The frames then show, as
    // they do whenever Option3(0) is not chosen.
    EXPECT_EQ(optionValue(controls(d).Option3(0)), 0);
    expectFrames(true, "nothing chosen");
}

TEST_F(OptionsTest, OptionGroupsKeepOneChoiceEach)
{
    frmOption& d = *dlg;
    // Option2 holds two separate pairs under one name. If its four buttons shared a parent without
    // being grouped, they would act as one group and a pair could end up with no choice.
    const std::vector<std::vector<QAbstractButton*>> groups = {
        {controls(d).Option2(0), controls(d).Option2(1)},
        {controls(d).Option2(2), controls(d).Option2(3)},
        {controls(d).Option6(0), controls(d).Option6(1)},
        {controls(d).Option7(0), controls(d).Option7(1)},
        {controls(d).Option4(0), controls(d).Option4(1), controls(d).Option4(2)}};
    for (size_t g = 0; g < groups.size(); ++g)
        for (QAbstractButton* pick : groups[g]) {
            setOptionValue(pick, -1);
            // All groups are counted after every pick, not just the one picked from, so a pick
            // that cleared a button in another group would leave a count of 0 there.
            for (size_t h = 0; h < groups.size(); ++h) {
                int chosen = 0;
                for (QAbstractButton* b : groups[h])
                    chosen += b->isChecked();
                EXPECT_EQ(chosen, 1) << g << " " << h;
            }
            EXPECT_EQ(optionValue(pick), -1);
        }
}

// ---- Encoded values --------------------------------------------------------

TEST_F(OptionsTest, ListsRefuseAnIndexTheyDoNotHave)
{
    struct Case {
        int index;
        bool accepted;
        int after;
    };
    // Combo2 has 12 entries, so 11 is the last valid index and 12 the first one refused. -1 is
    // accepted and means no selection, while -2 is refused.
    const Case cases[] = {{20, false, 4}, {12, false, 4}, {-2, false, 4},
                          {11, true, 11}, {-1, true, -1}, {0, true, 0}};
    for (const Case& c : cases) {
        // Starts each case at 4, which is not among the tried indices, so finding 4 afterwards
        // proves that a refused index changed nothing.
        ui().Combo2()->setCurrentIndex(4);
        EXPECT_EQ(setListIndex(ui().Combo2(), c.index), c.accepted) << c.index;
        EXPECT_EQ(listIndex(ui().Combo2()), c.after) << c.index;
    }
}

TEST(OptionValues, CheckBoxesHoldOnlyZeroOrOne)
{
    QCheckBox box;
    int toggles = 0;
    QObject::connect(&box, &QCheckBox::toggled, [&] { ++toggles; });
    EXPECT_TRUE(setCheckValue(&box, 1));
    EXPECT_EQ(checkValue(&box), 1);
    EXPECT_TRUE(setCheckValue(&box, 1)); // unchanged: no handler run
    // Setting the value it already has still returns true, but toggled is emitted only on a
    // change, so the two calls give one signal.
    EXPECT_EQ(toggles, 1);
    // Values other than 0 and 1 are refused with false, and the box keeps its state.
    EXPECT_FALSE(setCheckValue(&box, 2));
    EXPECT_FALSE(setCheckValue(&box, -1));
    EXPECT_EQ(checkValue(&box), 1);
    EXPECT_TRUE(setCheckValue(&box, 0));
    EXPECT_EQ(checkValue(&box), 0);
}

TEST(ColourButtonFace, ShowsItsColour)
{
    ColourButton button(0x80C0FF);
    // The size is fixed so that pixel (20, 12) is the middle of the face, away from the border.
    // grab() renders the button without showing it.
    button.resize(40, 24);
    const QImage face = button.grab().toImage();
    EXPECT_EQ(toBgr(face.pixelColor(20, 12)), 0x80C0FFu);
    // The top byte is dropped when a colour is set: 0xFF00FF00 is stored and painted as 0x00FF00.
    button.setColour(0xFF00FF00);
    EXPECT_EQ(button.colour(), 0x00FF00u);
    EXPECT_EQ(toBgr(button.grab().toImage().pixelColor(20, 12)), 0x00FF00u);
}

} // namespace
