// Copying the options to and from the settings variables.

#include "settings/frmOption.h"

#include "controls/M_Degit.h"
#include "settings/IniValues.h"
#include "settings/OptionModel.h"
#include "settings/OptionValues.h"
#include "settings/mdlIniIo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace yorne {

void frmOption::GetOptionInfo(IniValues& v) const
{
    static_cast<Options&>(v) = model_->values();
}

bool frmOption::SetOptionInfo(const IniValues& v, QString* error, int* errorNumber)
{
    // A value the control refuses stops here; the controls set before keep
    // their new values.
    auto refused = [&] {
        if (error) *error = iniErrorDescription(kIniBadValue);
        if (errorNumber) *errorNumber = kIniBadValue;
        return false;
    };

    // Folders, ticket numbers, panels.
    Text2[0]->setText(v.fareFolder);
    Text2[1]->setText(v.broadcastFolder);
    if (!setCheckValue(Check1, v.autoTicketNumbers)) return refused();
    for (size_t i = 0; i < 3; ++i)
        Command5[i]->setColour(uint32_t(v.ticketColours[i]));
    if (!setListIndex(Combo2, v.ticketStyle)) return refused();
    if (!setCheckValue(Check2, v.leadingZero)) return refused();
    setOptionValue(Option3[0], v.panelsBuiltIn);
    setOptionValue(Option3[1], v.panelsPerState);
    setOptionValue(Option3[7], v.offBuiltIn);
    setOptionValue(Option3[6], v.offUserPanel);
    setOptionValue(Option3[3], v.on1BuiltIn);
    setOptionValue(Option3[2], v.on1UserPanel);
    setOptionValue(Option3[4], v.on2BuiltIn);
    setOptionValue(Option3[5], v.on2UserPanel);
    for (size_t i = 0; i < 3; ++i)
        txtSelectPanel[i]->setText(v.userPanels[i]);

    // The board's panel picture follows the restored panel choices.
    if (board_) board_->Option4_Click(board_->currentBacklightState());

    // Digit colours and info digits.
    for (size_t i = 0; i < 3; ++i)
        Command8[i]->setColour(uint32_t(v.digitColours[i]));
    if (!setCheckValue(Check3[0], v.showStopOrder)) return refused();
    if (!setListIndex(Combo4[0], v.stopOrderCell)) return refused();
    if (!setCheckValue(Check3[4], v.stopOrderFromZero)) return refused();
    if (!setCheckValue(Check3[1], v.showTicketNumber)) return refused();
    if (!setListIndex(Combo4[1], v.ticketNumberCell)) return refused();
    if (!setCheckValue(Check3[2], v.showRouteNumber)) return refused();
    if (!setListIndex(Combo4[2], v.routeNumberCell)) return refused();
    if (!setCheckValue(Check3[3], v.showDataColumn)) return refused();
    if (!setListIndex(Combo4[4], v.dataColumn)) return refused();
    if (!setListIndex(Combo4[3], v.dataColumnCell)) return refused();
    M_Degit1->setColours(Command8[0]->colour(), Command8[1]->colour(), Command8[2]->colour());

    // Stop-name display.
    for (size_t i = 0; i < 2; ++i)
        Command9[i]->setColour(uint32_t(v.chimeiColours[i]));
    if (!setListIndex(Combo3, v.chimeiFont)) return refused();
    if (!setCheckValue(Check4, v.chimeiBold)) return refused();

    // Sounds.
    txtSelectSound[0]->setText(v.routeSound);
    txtSelectSound[1]->setText(v.resetSound);
    setOptionValue(Option2[0], v.stepSoundAlways);
    setOptionValue(Option2[1], v.stepSoundByColumn);
    setOptionValue(Option6[0], v.stepSoundSync);
    setOptionValue(Option6[1], v.stepSoundAsync);
    txtSelectSound[7]->setText(v.stepSound);
    if (!setListIndex(Combo1, v.stepSoundColumn)) return refused();
    for (size_t i = 0; i < 3; ++i)
        txtSelectSound[8 + i]->setText(v.stepSounds[i]);
    setOptionValue(Option2[2], v.preSoundAlways);
    setOptionValue(Option2[3], v.preSoundByFlag);
    setOptionValue(Option7[0], v.preSoundSync);
    setOptionValue(Option7[1], v.preSoundAsync);
    txtSelectSound[3]->setText(v.preSound);
    for (size_t i = 0; i < 3; ++i)
        txtSelectSound[4 + i]->setText(v.preSounds[i]);

    // Ticket preview.
    if (!setCheckValue(chkUseSeiriPrev, v.useTicketPreview)) return refused();
    txtSeiriPlgDir->setText(v.ticketPlugin);
    for (size_t i = 0; i < 3; ++i)
        setOptionValue(Option4[i], v.ticketDateMode[i]);
    model_->set(model_->values().fixedDate, v.fixedDate);

    // A missing or broken plug-in leaves its information empty, silently.
    SetPlgin(txtSeiriPlgDir->text());
    return true;
}

} // namespace yorne
