#pragma once
// The board as the options and the settings file reach it: the board
// window's labels, cells and stop-name display, the console's backlight
// switch and ticket preview, and the copying of both windows' values.

#include "settings/BoardFace.h"
#include "settings/mdlIniIo.h"

namespace yorne {

class BoardApp;

class BoardOfWindows : public BoardFace, public IniHost {
public:
    explicit BoardOfWindows(BoardApp& app) : app_(app) {}

    // Both sides.
    M_Degit* Degit(int i) override;     // 0..12
    M_Degit* TimeDegit(int i) override; // 0..1
    void setChimeiColours(uint32_t back, uint32_t fore) override;

    // What applying the options needs.
    QLabel* lblSeiriNum(int i) override;
    void setChimeiFont(int16_t fontMode, bool bold) override;
    void SeirikenNumSet(int16_t style, int16_t zero) override;
    int backlightButtonDown() const override;
    void Option4_Click(int16_t index) override;
    void setPreviewSize(int width, int height) override;
    QComboBox* companyList() override;

    // What the settings file needs.
    frmOption& option() override;
    void GetCtrlDataInfo(IniValues& values) override;
    bool SetCtrlDataInfo(const IniValues& values, QString* error, int* errorNumber) override;
    void GetFormInfo(int32_t& left, int32_t& top) override;
    void SetFormInfo(int32_t left, int32_t top) override;
    QWidget* messageOwner() override;

private:
    BoardApp& app_;
};

} // namespace yorne
