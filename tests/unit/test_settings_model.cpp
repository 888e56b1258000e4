/*
 * Exercises the option model first alone, then joined to the options dialog. An option is
 * addressed by its number in the settings file or by the field itself inside values(), whose
 * address gives the number; a write that changes something emits valueChanged with that number. In
 * the joined tests a control's edit lands in the model, and a write to the model moves the
 * control, runs its handler and may come back altered when the control cannot hold the value.
 */
#include "settings/OptionModel.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"
#include "tests/unit/options_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace yorne;
using yorne::test::controls;
using yorne::test::FakeClock;
using yorne::test::FakePrompter;

namespace {

// ---- The model on its own ----------------------------------------------------

TEST(OptionModelTest, WritesByNumberOrByNameAndNotifiesOnlyAChange)
{
    OptionModel model;
    QSignalSpy spy(&model, &OptionModel::valueChanged);

    EXPECT_TRUE(model.setText(2, QStringLiteral("/data/tp")));
    EXPECT_EQ(model.values().broadcastFolder, QStringLiteral("/data/tp"));
    EXPECT_EQ(model.text(2), QStringLiteral("/data/tp"));
    EXPECT_FALSE(model.setText(2, QStringLiteral("/data/tp")));

    // The field has to be named through values() itself: its address identifies the option, so a
    // field of a copied struct would not lead to number 44.
    EXPECT_TRUE(model.set(model.values().stepSoundColumn, 12));
    EXPECT_EQ(model.number(44), 12);
    EXPECT_TRUE(model.set(model.values().ticketColours[2], 0x0080C0FF));
    EXPECT_EQ(model.values().ticketColours[2], 0x0080C0FF);
    EXPECT_FALSE(model.set(model.values().ticketColours[2], 0x0080C0FF));

    // Five writes, three notices: the repeats of option 2 and of ticketColours[2] change nothing.
    // The ticket colours are numbers 4 to 6, so index 2 reports 6.
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 44);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 6);
}

TEST(OptionModelTest, ANumberThatIsNoOptionOfThatKindChangesNothing)
{
    OptionModel model;
    QSignalSpy spy(&model, &OptionModel::valueChanged);
    EXPECT_FALSE(model.setNumber(1, 5));                 // a text
    EXPECT_FALSE(model.setText(3, QStringLiteral("1"))); // a check box
    EXPECT_FALSE(model.setNumber(62, 1));                // the console's, not an option
    // Numbering starts at 1, which leaves 0 free as the answer of numberOf for an address that is
    // no option.
    EXPECT_FALSE(model.setNumber(0, 1));
    EXPECT_EQ(model.numberOf(&spy), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(model.values(), Options{});
}

TEST(OptionModelTest, NumbersFollowTheSettingsFile)
{
    OptionModel model;
    const Options& v = model.values();
    EXPECT_EQ(model.numberOf(&v.fareFolder), 1);
    EXPECT_EQ(model.numberOf(&v.offBuiltIn), 11);
    EXPECT_EQ(model.numberOf(&v.offUserPanel), 12);
    EXPECT_EQ(model.numberOf(&v.dataColumn), 31);
    EXPECT_EQ(model.numberOf(&v.dataColumnCell), 32);
    // Arrays are numbered element by element: stepSounds starts at 45, so index 2 is 47.
    EXPECT_EQ(model.numberOf(&v.stepSounds[2]), 47);
    EXPECT_EQ(model.numberOf(&v.fixedDate), 61);
}

TEST(OptionModelTest, AnInt16OptionKeepsItsOwnWidth)
{
    OptionModel model;
    // 0x10005 needs 17 bits; the option stores the low 16, which are 5.
    model.setNumber(7, 0x10005);
    EXPECT_EQ(model.values().ticketStyle, 5);
}

struct LookCase {
    const char* name;
    // 0 is OFF, 1 is ON1, 2 is ON2; also the index into the colours and the panel paths.
    int16_t state;
    bool perState;
    int userPanelNumber; // the state's user-panel choice, or 0 for none chosen
    bool userPanel;
};

class BacklightLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(BacklightLookTest, UserPanelOnlyInThePerStateModeAndForItsOwnState)
{
    const LookCase& c = GetParam();
    OptionModel model;
    const Options& v = model.values();
    // Each state gets its own colour and path, so that a look taken from the wrong state shows.
    model.set(v.ticketColours[0], 0xFFFFFF);
    model.set(v.ticketColours[1], 0xC0FFC0);
    model.set(v.ticketColours[2], 0x80C0FF);
    for (int s = 0; s < 3; ++s)
        model.set(v.userPanels[size_t(s)], QStringLiteral("/p/%1.bmp").arg(s));
    // An option button is stored as -1 when chosen and 0 when not. Both modes are written here
    // because no dialog is attached whose button group would clear the other.
    model.set(v.panelsPerState, c.perState ? -1 : 0);
    model.set(v.panelsBuiltIn, c.perState ? 0 : -1);
    if (c.userPanelNumber != 0) model.setNumber(c.userPanelNumber, -1);

    const BacklightLook look = model.backlightLook(c.state);
    const std::array<uint32_t, 3> colours{0xFFFFFF, 0xC0FFC0, 0x80C0FF};
    EXPECT_EQ(look.labelColour, colours[size_t(c.state)]);
    EXPECT_EQ(look.userPanel, c.userPanel);
    EXPECT_EQ(look.panelPath, QStringLiteral("/p/%1.bmp").arg(c.state));
}

// The user-panel options are 12, 14 and 16 for states 0, 1 and 2. on1_other_state_chosen sets 16
// but asks for state 1, so option 14 stays 0 and the flag must be false.
INSTANTIATE_TEST_SUITE_P(States, BacklightLookTest,
                         ::testing::Values(LookCase{"off_user", 0, true, 12, true},
                                           LookCase{"on1_user", 1, true, 14, true},
                                           LookCase{"on2_user", 2, true, 16, true},
                                           LookCase{"off_builtin_mode", 0, false, 12, false},
                                           LookCase{"on1_other_state_chosen", 1, true, 16, false},
                                           LookCase{"on2_none_chosen", 2, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The dialog's controls as its editors --------------------------------------

class BoundDialogTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    OptionModel model;
    // Last member, so it is destroyed before the model it is bound to; built in SetUp because its
    // default date comes from the clock, which must be set first.
    std::unique_ptr<frmOption> dlg;

    void SetUp() override
    {
        clock.current = QDateTime(QDate(2009, 3, 7), QTime(8, 0));
        dlg = std::make_unique<frmOption>(prompter, clock, model);
    }
    const Options& v() const { return model.values(); }
};

TEST_F(BoundDialogTest, TheModelStartsWithTheDialogsDefaults)
{
    EXPECT_EQ(v().digitColours, (std::array<int32_t, 3>{0x808080, 0x969696, 0x72D2F8}));
    EXPECT_EQ(v().chimeiColours, (std::array<int32_t, 2>{0x808080, 0x00FFFF}));
    EXPECT_EQ(v().chimeiFont, -1);
    EXPECT_EQ(v().panelsBuiltIn, -1);
    EXPECT_EQ(v().panelsPerState, 0);
    EXPECT_EQ(v().offBuiltIn, -1);
    EXPECT_EQ(v().stepSoundAsync, -1);
    EXPECT_EQ(v().stepSoundSync, 0);
    EXPECT_EQ(v().preSoundSync, -1);
    EXPECT_EQ(v().ticketDateMode, (std::array<int16_t, 3>{-1, 0, 0}));
    EXPECT_EQ(v().stepSoundColumn, 0);
    EXPECT_EQ(v().dataColumn, 0);
    // The clock's day, in the format the label shows. The fixture writes nothing to the model, so
    // building the dialog put it there.
    EXPECT_EQ(v().fixedDate, QStringLiteral("2009/03/07"));
    EXPECT_EQ(controls(*dlg).Label10()->text(), QStringLiteral("2009/03/07"));
}

struct EditCase {
    const char* name;
    std::function<void(frmOption&)> edit;
    // Reads by field name, so a case shows which option the control is tied to, independently of
    // its number.
    std::function<QVariant(const Options&)> read;
    QVariant expected;
};

TEST_F(BoundDialogTest, EveryKindOfControlWritesItsOptionByName)
{
    // The cases run in order on one dialog. option_left checks a button that the case before
    // already checked, so it reads what that choice did to the group's other option.
    const EditCase cases[] = {
        {"text", [](frmOption& d) { controls(d).Text2(1)->setText(QStringLiteral("/tp")); },
         [](const Options& o) { return QVariant(o.broadcastFolder); }, QStringLiteral("/tp")},
        {"sound", [](frmOption& d) { controls(d).txtSelectSound(9)->setText(QStringLiteral("two.wav")); },
         [](const Options& o) { return QVariant(o.stepSounds[1]); }, QStringLiteral("two.wav")},
        {"check", [](frmOption& d) { controls(d).Check3(4)->setChecked(true); },
         [](const Options& o) { return QVariant(o.stopOrderFromZero); }, 1},
        {"option", [](frmOption& d) { controls(d).Option3(5)->setChecked(true); },
         [](const Options& o) { return QVariant(o.on2UserPanel); }, -1},
        {"option_left", [](frmOption& d) { controls(d).Option3(5)->setChecked(true); },
         [](const Options& o) { return QVariant(o.on2BuiltIn); }, 0},
        {"list", [](frmOption& d) { controls(d).Combo4(3)->setCurrentIndex(9); },
         [](const Options& o) { return QVariant(o.dataColumnCell); }, 9},
        {"column_list", [](frmOption& d) { controls(d).Combo4(4)->setCurrentIndex(140); },
         [](const Options& o) { return QVariant(o.dataColumn); }, 140},
        {"colour", [](frmOption& d) { controls(d).Command9(1)->setColour(0x123456); },
         [](const Options& o) { return QVariant(o.chimeiColours[1]); }, 0x123456},
        {"date_choice", [](frmOption& d) { controls(d).Option4(2)->setChecked(true); },
         [](const Options& o) { return QVariant(o.ticketDateMode[0]); }, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit(*dlg);
        // Both comparisons are needed: toInt() gives 0 for a text that is no number, so for the
        // text cases only the string comparison tells values apart.
        EXPECT_EQ(c.read(v()).toInt(), c.expected.toInt());
        EXPECT_EQ(c.read(v()).toString(), c.expected.toString());
    }
}

TEST_F(BoundDialogTest, AValueSetByProgramShowsInItsControlAndRunsItsHandler)
{
    ASSERT_FALSE(controls(*dlg).Frame3()->isEnabled());
    model.set(v().autoTicketNumbers, 1);
    EXPECT_TRUE(controls(*dlg).Check1()->isChecked());
    EXPECT_TRUE(controls(*dlg).Frame3()->isEnabled()); // the check box's own handler ran

    // isHidden() rather than isVisible(): the dialog is not shown here, so isVisible() would be
    // false for the frame whatever the rule did.
    ASSERT_TRUE(controls(*dlg).Frame6(0)->isHidden());
    // Checking Option3(1) unchecks Option3(0) in its group, and that second change is written back
    // as panelsBuiltIn 0 before set returns.
    model.set(v().panelsPerState, -1);
    EXPECT_TRUE(controls(*dlg).Option3(1)->isChecked());
    EXPECT_FALSE(controls(*dlg).Option3(0)->isChecked());
    EXPECT_EQ(v().panelsBuiltIn, 0); // the group's other button followed
    EXPECT_FALSE(controls(*dlg).Frame6(0)->isHidden());

    model.set(v().stopOrderCell, 11);
    EXPECT_EQ(controls(*dlg).Combo4(0)->currentIndex(), 11);
    model.set(v().userPanels[1], QStringLiteral("/p/on1.bmp"));
    EXPECT_EQ(controls(*dlg).txtSelectPanel(1)->text(), QStringLiteral("/p/on1.bmp"));
    model.set(v().digitColours[2], 0x00FF00);
    EXPECT_EQ(controls(*dlg).Command8(2)->colour(), 0x00FF00u);
    model.set(v().fixedDate, QStringLiteral("2020/01/02"));
    EXPECT_EQ(controls(*dlg).Label10()->text(), QStringLiteral("2020/01/02"));
}

TEST_F(BoundDialogTest, AnUnchangedValueRunsNoHandler)
{
    model.set(v().autoTicketNumbers, 1);
    ASSERT_TRUE(controls(*dlg).Frame3()->isEnabled());
    // Were the handler run again, it would enable the frame.
    controls(*dlg).Frame3()->setEnabled(false);
    QSignalSpy spy(&model, &OptionModel::valueChanged);
    EXPECT_FALSE(model.set(v().autoTicketNumbers, 1));
    EXPECT_FALSE(controls(*dlg).Frame3()->isEnabled());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(BoundDialogTest, AValueItsControlRefusesIsTakenBack)
{
    // A good non-zero value comes first, so that falling back to it can be told from a reset to 0.
    // The valid indexes are 0 to 11.
    model.set(v().ticketStyle, 3);
    model.set(v().ticketStyle, 12); // the style list holds 12 entries
    EXPECT_EQ(v().ticketStyle, 3);
    EXPECT_EQ(controls(*dlg).Combo2()->currentIndex(), 3);
    model.set(v().leadingZero, 2); // a check box holds 0 or 1
    EXPECT_EQ(v().leadingZero, 0);
    EXPECT_FALSE(controls(*dlg).Check2()->isChecked());
    // Here the value is trimmed rather than undone: 0x7F123456 loses its top byte and 0x123456 is
    // stored.
    model.set(v().ticketColours[0], int32_t(0x7F123456)); // only 24 bits are a colour
    EXPECT_EQ(v().ticketColours[0], 0x123456);
    model.set(v().stepSoundByColumn, 5); // any non-zero chooses the button
    EXPECT_EQ(v().stepSoundByColumn, -1);
    EXPECT_EQ(v().stepSoundAlways, 0);
}

TEST_F(BoundDialogTest, TheSettingsCopyIsTheModel)
{
    controls(*dlg).Text2(0)->setText(QStringLiteral("/fares"));
    model.set(v().chimeiBold, 1);
    IniValues values;
    // Set before the call to show that GetOptionInfo fills only the Options part of the struct and
    // leaves the rest as it was.
    values.rearEntryFrame = 1;
    dlg->GetOptionInfo(values);
    EXPECT_EQ(static_cast<const Options&>(values), v());
    EXPECT_EQ(values.fareFolder, QStringLiteral("/fares"));
    EXPECT_EQ(values.chimeiBold, 1);
    EXPECT_EQ(values.rearEntryFrame, 1); // the console's values are not the dialog's
}

} // namespace
