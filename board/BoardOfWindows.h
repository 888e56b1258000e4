#pragma once
// The board as the options, the settings file and the route reach it: the
// board window's labels, cells, clock and stop-name display, the console's
// backlight switch, panel parts and ticket preview, the announcements, and
// the copying of both windows' values.

#include "board/Route.h"
#include "settings/BoardFace.h"
#include "settings/mdlIniIo.h"

namespace yorne {

class BoardApp;

class BoardOfWindows : public BoardFace, public IniHost, public RouteBoard {
public:
    explicit BoardOfWindows(BoardApp& app) : app_(app) {}

    // Both sides.
    void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) override;
    void setChimeiColours(uint32_t back, uint32_t fore) override;
    QWidget* messageOwner() override;

    // What applying the options needs.
    void setTicketLabelsVisible(bool visible) override;
    void setTicketLabelColour(uint32_t colour) override;
    void setChimeiFont(int16_t fontMode, bool bold) override;
    void SeirikenNumSet(int16_t style, int16_t zero) override;
    int backlightButtonDown() const override;
    void Option4_Click(int16_t index) override;
    void setPreviewSize(int width, int height) override;
    void addCompanies(const QString& pluginPath) override;
    void clearCompanies() override;

    // What the settings file needs.
    frmOption& option() override;
    DegitSet cellSettings(int i) override;
    void setCellSettings(int i, const DegitSet& settings) override;
    void GetCtrlDataInfo(IniValues& values) override;
    Result<> SetCtrlDataInfo(const IniValues& values) override;
    void GetFormInfo(int32_t& left, int32_t& top) override;
    void SetFormInfo(int32_t left, int32_t top) override;

    // What the route needs.
    void SetChimei(const QString& text) override;
    void ResetDegit(int cell, bool allLit) override;
    void setDegitValue(int cell, const QVariant& value) override; // also the settings file's
    void setClockRunning(bool running) override;
    bool clockShown() const override;
    void blankClock() override;
    void setPartEnabled(Part part, bool enabled) override;
    void showTicket(const FareRow& row, const QString& date, int16_t rowNumber) override;
    void loadAnnouncements(const QString& folder, const QString& routeNumber) override;
    bool speechUsable() const override;

private:
    BoardApp& app_;
};

} // namespace yorne
