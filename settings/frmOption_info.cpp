// Copying the options to and from the settings variables.

#include "settings/frmOption.h"

#include "controls/M_Degit.h"
#include "settings/IniValues.h"
#include "settings/OptionModel.h"
#include "settings/mdlIniIo.h"

#include <QLineEdit>
#include <type_traits>

namespace yorne {

void frmOption::GetOptionInfo(IniValues& v) const
{
    static_cast<Options&>(v) = model_->values();
}

Result<> frmOption::SetOptionInfo(const IniValues& v)
{
    // Each value goes to the model in file order, so that its control shows
    // it and runs its own handling. A value the control refuses stops here;
    // the values set before keep their new values.
    bool refused = false;
    forEachOptionValue(v, [&](int number, const auto& value) {
        if (refused) return;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, QString>) {
            model_->setText(number, value);
        } else {
            model_->setNumber(number, value);
            refused = optionRow(number)->mayRefuse() && model_->number(number) != value;
        }
        if (refused) return;
        switch (optionRow(number)->followUp) {
        case OptionFollowUp::BoardPanel:
            if (board_) board_->Option4_Click(board_->currentBacklightState());
            break;
        case OptionFollowUp::SampleDigit:
            M_Degit1->setColours(Command8[0]->colour(), Command8[1]->colour(), Command8[2]->colour());
            break;
        case OptionFollowUp::None:
            break;
        }
    });
    if (refused) return Failure{iniErrorDescription(kIniBadValue), kIniBadValue};

    // A missing or broken plug-in leaves its information empty, silently.
    SetPlgin(txtSeiriPlgDir->text());
    return {};
}

} // namespace yorne
