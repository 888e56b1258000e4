// Copying the console's settings to and from the settings variables.

#include "board/frmCtl.h"

#include "board/BoardApp.h"
#include "board/ConsoleState.h"

#include "companion/Units.h"
#include "settings/IniValues.h"
#include "settings/mdlIniIo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace yorne {

namespace {

// Twips to pixels for any saved value; a place far beyond every screen
// stays far away instead of wrapping round.
int placeToPx(int32_t twips)
{
    constexpr int32_t kLimit = 1 << 29;
    return twipsToPx(std::clamp(twips, -kLimit, kLimit));
}

} // namespace

void frmCtl::GetCtrlDataInfo(IniValues& v) const
{
    const ConsoleState& state = app_.consoleState();
    v.rearEntryFrame = state.rearEntryFrame();
    v.scrollSpeed = state.scroll(0);
    v.scrollInterval = state.scroll(1);
    v.lateNight = state.lateNight() ? 1 : 0;
    v.previewShown = Check4->isChecked() ? 1 : 0;
    // The window's place is that of its outer frame.
    const QPoint place = frameGeometry().topLeft();
    v.consoleLeft = pxToTwips(place.x());
    v.consoleTop = pxToTwips(place.y());
}

Result<> frmCtl::SetCtrlDataInfo(const IniValues& v)
{
    auto fail = [](int number) { return Failure{iniErrorDescription(number), number}; };

    // The restored place replaces the bottom-right corner of the start-up,
    // also once the window system has framed the window.
    moveFrameTo(QPoint(placeToPx(v.consoleLeft), placeToPx(v.consoleTop)));

    ConsoleState& state = app_.consoleState();
    for (int k = 0; k < 2; ++k) {
        const int32_t saved = k == 0 ? v.scrollSpeed : v.scrollInterval;
        if (saved < std::numeric_limits<int16_t>::min() || saved > std::numeric_limits<int16_t>::max())
            return fail(kIniOverflow);
        if (!ConsoleState::scrollInRange(k, saved)) return fail(kIniBadValue);
        state.setScroll(k, saved);
    }
    if (v.previewShown != 0 && v.previewShown != 1) return fail(kIniBadValue);
    Check4->setChecked(v.previewShown == 1);
    if (v.lateNight != 0 && v.lateNight != 1) return fail(kIniBadValue);
    state.setLateNight(v.lateNight == 1);
    // The entry-frame switch keeps the rear frame itself.
    if (v.rearEntryFrame != 0 && v.rearEntryFrame != 1) return fail(kIniNoSuchElement);
    Frame1_DblClick(v.rearEntryFrame);
    return {};
}

} // namespace yorne
