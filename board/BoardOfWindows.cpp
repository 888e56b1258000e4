/*
 * Carries calls from the route, the settings file and the options dialog to the windows that
 * BoardApp owns, so that those callers hold no window themselves. It keeps no copy of what it
 * passes on: each call asks BoardApp for the window afresh. BoardApp builds this object in its
 * constructor but makes the windows in start(), first the board, then the console, then the
 * options dialog, so a call that needs a window must wait until that one exists.
 */
#include "board/BoardOfWindows.h"

#include "board/BoardApp.h"
#include "board/Form1.h"
#include "board/frmCtl.h"
#include "board/mdlSeiriken.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/frmOption.h"

#include <QTimer>
#include <algorithm>

namespace yorne {

void BoardOfWindows::setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit)
{
    app_.form1().setDigitColours(back, unlit, lit);
}

void BoardOfWindows::setChimeiColours(uint32_t back, uint32_t fore)
{
    app_.form1().chimei()->setBackColor(back);
    app_.form1().chimei()->setForeColor(fore);
}

void BoardOfWindows::setTicketLabelsVisible(bool visible)
{
    app_.form1().setTicketLabelsVisible(visible);
}

void BoardOfWindows::setTicketLabelColour(uint32_t colour)
{
    app_.form1().setTicketLabelColour(colour);
}

void BoardOfWindows::setChimeiFont(int16_t fontMode, bool bold)
{
    app_.form1().chimei()->setFontMode(fontMode);
    app_.form1().chimei()->setFontBold(bold);
}

void BoardOfWindows::SeirikenNumSet(int16_t style, int16_t zero)
{
    // The yorne:: is needed: inside this class the plain name finds this two-argument method,
    // which hides the free function that does the work.
    yorne::SeirikenNumSet(app_.form1().seiriNumLabels(), style, zero);
}

int BoardOfWindows::backlightButtonDown() const
{
    return app_.ctl().backlightButtonDown();
}

void BoardOfWindows::Option4_Click(int16_t index)
{
    app_.ctl().Option4_Click(index);
}

void BoardOfWindows::setPreviewSize(int width, int height)
{
    app_.ctl().setPreviewSize(width, height);
}

void BoardOfWindows::addCompanies(const QString& pluginPath)
{
    app_.ctl().addCompanies(pluginPath);
}

void BoardOfWindows::clearCompanies()
{
    app_.ctl().clearCompanies();
}

frmOption& BoardOfWindows::option()
{
    return app_.option();
}

// Copies the three display rules of fare cell i, counted from 1 to 12; the value on show is not
// part of them.
DegitSet BoardOfWindows::cellSettings(int i)
{
    const M_Degit* cell = app_.form1().degit(i);
    DegitSet settings;
    settings.ZeroMode = cell->ZeroMode();
    settings.Shift = cell->Shift();
    settings.FillZero = cell->FillZero();
    return settings;
}

void BoardOfWindows::setCellSettings(int i, const DegitSet& settings)
{
    M_Degit* cell = app_.form1().degit(i);
    cell->setZeroMode(settings.ZeroMode);
    cell->setShift(settings.Shift);
    cell->setFillZero(settings.FillZero);
}

void BoardOfWindows::GetCtrlDataInfo(IniValues& values)
{
    app_.ctl().GetCtrlDataInfo(values);
}

Result<> BoardOfWindows::SetCtrlDataInfo(const IniValues& values)
{
    return app_.ctl().SetCtrlDataInfo(values);
}

void BoardOfWindows::GetFormInfo(int32_t& left, int32_t& top)
{
    app_.form1().GetFormInfo(left, top);
}

void BoardOfWindows::SetFormInfo(int32_t left, int32_t top)
{
    // Any saved place converts without wrapping round.
    constexpr int32_t kLimit = 1 << 29;
    // A saved left of 2000000000 arrives as 536870912, while -20 passes unchanged. Such a place
    // can still be off every screen; BoardApp::start() moves the board back within them after the
    // settings are loaded.
    app_.form1().SetFormInfo(std::clamp(left, -kLimit, kLimit), std::clamp(top, -kLimit, kLimit));
}

QWidget* BoardOfWindows::messageOwner()
{
    return &app_.ctl();
}

void BoardOfWindows::SetChimei(const QString& text)
{
    app_.form1().chimei()->SetChimei(text);
}

void BoardOfWindows::ResetDegit(int cell, bool allLit)
{
    app_.form1().degit(cell)->ResetDegit(allLit);
}

void BoardOfWindows::setDegitValue(int cell, const QVariant& value)
{
    app_.form1().degit(cell)->setValue(value);
}

void BoardOfWindows::setClockRunning(bool running)
{
    // Starting a timer that already runs begins its interval again, so a repeated call with true
    // puts off the next tick.
    if (running)
        app_.form1().clockTimer()->start();
    else
        app_.form1().clockTimer()->stop();
}

bool BoardOfWindows::clockShown() const
{
    // Asks for the hour cell's own hidden flag, so the answer can be yes before the board window
    // is shown; isVisible() would say no until then.
    return !app_.form1().timeDegit(0)->isHidden();
}

// Empties the hour and minute cells but leaves the clock's timer as it is.
void BoardOfWindows::blankClock()
{
    app_.form1().timeDegit(0)->setValue(QString());
    app_.form1().timeDegit(1)->setValue(QString());
}

void BoardOfWindows::setPartEnabled(Part part, bool enabled)
{
    app_.ctl().setPartEnabled(part, enabled);
}

void BoardOfWindows::showTicket(const FareRow& row, const QString& date, int16_t rowNumber)
{
    app_.ctl().showTicket(row, date, rowNumber);
}

void BoardOfWindows::loadAnnouncements(const QString& folder, const QString& routeNumber)
{
    app_.loadAnnouncements(folder, routeNumber);
}

// Like loadAnnouncements, this needs no window: it reaches the announcement module, which exists
// from BoardApp's constructor on.
bool BoardOfWindows::speechUsable() const
{
    return app_.tapeUsable();
}

} // namespace yorne
