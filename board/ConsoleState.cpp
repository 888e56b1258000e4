/*
 * Stores the console's settings as plain values and announces changes. Setters with a limited
 * range check or correct the value first, then compare it with the stored one, and emit last, so a
 * slot reading back sees the new value.
 */
#include "board/ConsoleState.h"

#include <algorithm>

namespace yorne {

ConsoleState::ConsoleState(QObject* parent) : QObject(parent) {}

void ConsoleState::setEntryMode(EntryTarget target)
{
    if (target == entryMode_) return;
    entryMode_ = target;
    emit entryModeChanged(target);
}

void ConsoleState::setDisplayCleared(bool cleared)
{
    if (cleared == displayCleared_) return;
    displayCleared_ = cleared;
    emit displayClearedChanged(cleared);
}

void ConsoleState::setLateNight(bool on)
{
    if (on == lateNight_) return;
    lateNight_ = on;
    emit lateNightChanged(on);
}

void ConsoleState::setBacklight(int state)
{
    // Corrected before the comparison: 7 while none is down emits nothing.
    if (state < 0 || state > 2) state = -1;
    if (state == backlight_) return;
    backlight_ = state;
    emit backlightChanged(state);
}

bool ConsoleState::setRearEntryFrame(int16_t frame)
{
    // False means refused; an unchanged valid frame still returns true.
    if (frame != 0 && frame != 1) return false;
    if (frame != rearEntryFrame_) {
        rearEntryFrame_ = frame;
        emit rearEntryFrameChanged(frame);
    }
    return true;
}

void ConsoleState::setScroll(int index, int value)
{
    if (index != 0 && index != 1) return;
    // A speed of 2500 becomes 2000, silently if already there.
    value = std::clamp(value, scrollMin(index), scrollMax(index));
    int& kept = index == 0 ? scrollSpeed_ : scrollInterval_;
    if (value == kept) return;
    kept = value;
    emit scrollChanged(index, value);
}

} // namespace yorne
