#pragma once
// What applying the options needs of the board: its ticket-number labels,
// its digit cells, the stop-name display and the console's backlight switch,
// ticket preview and company list. Only values cross it; the board window
// applies them to its widgets, and tests pass a recording fake.

#include <QString>
#include <cstdint>

namespace yorne {

// What the backlight switch shows for one state: the ticket-number labels'
// colour, and a user panel file when one is chosen for the state (in the
// per-state mode) or the built-in panel otherwise.
struct BacklightLook {
    uint32_t labelColour = 0;
    bool userPanel = false;
    QString panelPath;
};

class BoardFace {
public:
    virtual ~BoardFace() = default;

    // The ticket-number labels lblSeiriNum(1..12): shown or hidden, and
    // their text colour (0x00BBGGRR).
    virtual void setTicketLabelsVisible(bool visible) = 0;
    virtual void setTicketLabelColour(uint32_t colour) = 0;
    // The fare cells Degit(1..12) and the clock cells TimeDegit(0..1):
    // background, unlit and lit segment colours (0x00BBGGRR).
    virtual void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) = 0;
    // Stop-name display: BackColor and ForeColor (0x00BBGGRR).
    virtual void setChimeiColours(uint32_t back, uint32_t fore) = 0;
    // Stop-name display: FontMode (-1 = none chosen) and FontBold.
    virtual void setChimeiFont(int16_t fontMode, bool bold) = 0;
    // Writes the label captions for a ticket-number style.
    virtual void SeirikenNumSet(int16_t style, int16_t zero) = 0;
    // Which of the console's backlight buttons OFF/ON1/ON2 is down: 0, 1, 2;
    // -1 when none is.
    virtual int backlightButtonDown() const = 0;
    // The console's backlight switch.
    virtual void Option4_Click(int16_t index) = 0;
    // The state the switch is run with to redraw the board without changing
    // it: that of the button that is down, ON2 when none is.
    int16_t currentBacklightState() const
    {
        const int down = backlightButtonDown();
        return int16_t(down == 0 || down == 1 ? down : 2);
    }
    // The console's ticket preview: the size of its area and image in
    // pixels.
    virtual void setPreviewSize(int width, int height)
    {
        (void)width;
        (void)height;
    }
    // The console's company list under the preview: the plug-in's company
    // names appended (the list keeps its selection), or all names removed.
    virtual void addCompanies(const QString& pluginPath) { (void)pluginPath; }
    virtual void clearCompanies() {}
};

} // namespace yorne
