#pragma once
// The board's side of the settings file: the windows as mdlIniIo reaches them.

#include "settings/mdlIniIo.h"

namespace yorne {

class BoardApp;

class IniHostOfWindows : public IniHost {
public:
    explicit IniHostOfWindows(BoardApp& app) : app_(app) {}

    frmOption& option() override;
    M_Degit* Degit(int i) override;
    M_Degit* TimeDegit(int i) override;
    void setChimeiColours(uint32_t back, uint32_t fore) override;
    void GetCtrlDataInfo(IniValues& values) override;
    bool SetCtrlDataInfo(const IniValues& values, QString* error, int* errorNumber) override;
    void GetFormInfo(int32_t& left, int32_t& top) override;
    void SetFormInfo(int32_t left, int32_t top) override;
    QWidget* messageOwner() override;

private:
    BoardApp& app_;
};

} // namespace yorne
