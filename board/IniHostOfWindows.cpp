/*
 * Hands the settings code's requests on to the window or control that holds the value, looked up
 * through the application object at each call. Only a reference to that object is kept, so it must
 * outlive this one. Window places are limited on the way in.
 */
#include "board/IniHostOfWindows.h"

#include "board/BoardApp.h"
#include "board/Form1.h"
#include "board/frmCtl.h"
#include "controls/ChimeiCtl_B.h"
#include "settings/frmOption.h"

#include <algorithm>

namespace yorne {

frmOption& IniHostOfWindows::option()
{
    return app_.option();
}

// i must be 0..12, as the array access does not check it.
M_Degit* IniHostOfWindows::Degit(int i)
{
    return app_.form1().Degit[size_t(i)];
}

M_Degit* IniHostOfWindows::TimeDegit(int i)
{
    return app_.form1().TimeDegit[size_t(i)];
}

void IniHostOfWindows::setChimeiColours(uint32_t back, uint32_t fore)
{
    app_.form1().ChimeiCtl->setBackColor(back);
    app_.form1().ChimeiCtl->setForeColor(fore);
}

void IniHostOfWindows::GetCtrlDataInfo(IniValues& values)
{
    app_.ctl().GetCtrlDataInfo(values);
}

bool IniHostOfWindows::SetCtrlDataInfo(const IniValues& values, QString* error, int* errorNumber)
{
    return app_.ctl().SetCtrlDataInfo(values, error, errorNumber);
}

void IniHostOfWindows::GetFormInfo(int32_t& left, int32_t& top)
{
    app_.form1().GetFormInfo(left, top);
}

void IniHostOfWindows::SetFormInfo(int32_t left, int32_t top)
{
    // Any saved place converts without wrapping round.
    constexpr int32_t kLimit = 1 << 29;
    // A left of 2000000000 becomes 536870912, while -300 passes unchanged.
    app_.form1().SetFormInfo(std::clamp(left, -kLimit, kLimit), std::clamp(top, -kLimit, kLimit));
}

QWidget* IniHostOfWindows::messageOwner()
{
    return &app_.ctl();
}

} // namespace yorne
