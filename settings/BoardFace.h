#pragma once
// What applying the options needs of the board: its ticket-number labels,
// its digit cells, the stop-name display and the console's backlight switch.
// The board window implements it; tests pass a recording fake.

#include "companion/Units.h"

#include <QLabel>
#include <QPalette>
#include <QString>
#include <cstdint>

class QComboBox;

namespace yorne {

class M_Degit;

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

    virtual QLabel* lblSeiriNum(int i) = 0; // 0..12
    virtual M_Degit* Degit(int i) = 0;      // 0..12
    virtual M_Degit* TimeDegit(int i) = 0;  // 0..1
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
    // pixels, and the company list under it (nullptr when there is none).
    virtual void setPreviewSize(int width, int height)
    {
        (void)width;
        (void)height;
    }
    virtual QComboBox* companyList() { return nullptr; }
};

// The one way a ticket-number label's text colour is written and read, so
// that the options and the backlight switch agree.
inline void setLabelTextColour(QLabel* label, uint32_t bgr)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, fromBgr(bgr));
    label->setPalette(pal);
}

inline uint32_t labelTextColour(const QLabel* label)
{
    return toBgr(label->palette().color(QPalette::WindowText));
}

} // namespace yorne
