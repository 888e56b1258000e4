// The options dialog's controls look disabled when their rule disables them.

#include "settings/OptionValues.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/support/PixelDiff.h"
#include "tests/unit/options_controls.h"
#include "widgets/ColourButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace yorne;
using yorne::test::controls;
using yorne::test::FakeClock;
using yorne::test::FakePrompter;
using yorne::test::visiblyDifferentShare;

namespace {

class OptionsLookTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    // Declared after the fakes it is built from: members are initialised in order and destroyed in
    // reverse, so both exist for the dialog's whole life.
    std::unique_ptr<frmOption> dlg = std::make_unique<frmOption>(prompter, clock);
};

TEST_F(OptionsLookTest, ControlsDisabledByTheirRuleLookDisabled)
{
    frmOption& o = *dlg;
    controls(o).Command5(0)->setColour(0xFFFFFF);
    controls(o).Command5(1)->setColour(0xC0FFC0);
    controls(o).Command5(2)->setColour(0x80C0FF);
    struct Case {
        const char* name;
        QCheckBox* governing;
        QWidget* seen;
    };
    const Case cases[] = {
        {"OFF colour (white)", controls(o).Check1(), controls(o).Command5(0)},
        {"ON1 colour", controls(o).Check1(), controls(o).Command5(1)},
        {"ON2 colour", controls(o).Check1(), controls(o).Command5(2)},
        {"style list", controls(o).Check1(), controls(o).Combo2()},
        {"info cell list", controls(o).Check3(0), controls(o).Combo4(0)},
    };
    // The cases share one dialog, and four of them Check1, so each turns its box on before the
    // first picture instead of relying on the state the case before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCheckValue(c.governing, 1);
        ASSERT_TRUE(c.seen->isEnabled());
        const QImage enabled = c.seen->grab().toImage();
        // Only the governing box is touched, not the control itself, so the dialog's own rule has
        // to do the disabling.
        setCheckValue(c.governing, 0);
        ASSERT_FALSE(c.seen->isEnabled());
        const QImage disabled = c.seen->grab().toImage();
        EXPECT_GT(visiblyDifferentShare(enabled, disabled), 0.03);
    }
}

TEST_F(OptionsLookTest, AColourButtonShowsItsColourOnlyWhileEnabled)
{
    // Colours keep red in the low byte: 0x0000FF is QColor(255, 0, 0).
    ColourButton button(0x0000FF); // red
    button.resize(33, 22);
    const QImage enabled = button.grab().toImage();
    // The button is 33 by 22, so (16, 11) is its middle pixel, inside the swatch; (5, 5) further
    // down lies outside it.
    EXPECT_EQ(enabled.pixelColor(16, 11), QColor(255, 0, 0));
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    const QColor centre = disabled.pixelColor(16, 11);
    EXPECT_NE(centre, QColor(255, 0, 0));
    // Pure red has no green, so a value above 60 shows the fade, while red staying above green
    // shows that the hue is kept.
    EXPECT_GT(centre.green(), 60); // faded towards grey, still reddish
    EXPECT_GT(centre.red(), centre.green());
    // Away from the swatch the face is the platform's disabled one.
    EXPECT_EQ(disabled.pixelColor(5, 5), button.palette().color(QPalette::Disabled, QPalette::Button));
    // The colour is the option value either way.
    EXPECT_EQ(button.colour(), 0x0000FFu);
}

} // namespace
