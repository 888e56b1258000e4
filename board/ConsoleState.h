#pragma once
// What the driver has set on the console, apart from the route itself:
// where keypad digits go, the display clear, the late-night fares, the
// backlight switch, the entry frame sent to the back and the two scroll
// values. It holds no widget: the console draws it and writes the driver's
// changes into it, and the route, the route editor and the settings file
// read it here. Each setter signals only a real change.

#include <QObject>
#include <cstdint>

namespace yorne {

class ConsoleState : public QObject {
    Q_OBJECT
public:
    explicit ConsoleState(QObject* parent = nullptr);

    // Where the keypad's digits go.
    enum class EntryTarget { Route, Section };
    EntryTarget entryMode() const { return entryMode_; }
    void setEntryMode(EntryTarget target);

    // "表示消去" latched.
    bool displayCleared() const { return displayCleared_; }
    void setDisplayCleared(bool cleared);

    // "深夜料金": fares shown doubled.
    bool lateNight() const { return lateNight_; }
    void setLateNight(bool on);

    // The backlight button that is down: 0 OFF, 1 ON1, 2 ON2; -1 while none
    // is (others are taken as -1).
    int backlight() const { return backlight_; }
    void setBacklight(int state);

    // The entry frame last sent behind the other: 0 or 1 (others are refused).
    int16_t rearEntryFrame() const { return rearEntryFrame_; }
    bool setRearEntryFrame(int16_t frame);

    // The stop-name display's scroll speed and the wait before it scrolls,
    // each kept within its range.
    static constexpr int kSpeedMin = 1;
    static constexpr int kSpeedMax = 2000;
    static constexpr int kIntervalMin = 0;
    static constexpr int kIntervalMax = 3000;
    // Scroll value 0 is the speed, 1 the interval.
    int scroll(int index) const { return index == 0 ? scrollSpeed_ : scrollInterval_; }
    static int scrollMin(int index) { return index == 0 ? kSpeedMin : kIntervalMin; }
    static int scrollMax(int index) { return index == 0 ? kSpeedMax : kIntervalMax; }
    static bool scrollInRange(int index, int64_t value)
    {
        return value >= scrollMin(index) && value <= scrollMax(index);
    }
    void setScroll(int index, int value);

signals:
    void entryModeChanged(EntryTarget target);
    void displayClearedChanged(bool cleared);
    void lateNightChanged(bool on);
    void backlightChanged(int state);
    void rearEntryFrameChanged(int16_t frame);
    void scrollChanged(int index, int value);

private:
    EntryTarget entryMode_ = EntryTarget::Section;
    bool displayCleared_ = false;
    bool lateNight_ = false;
    int backlight_ = -1;
    int16_t rearEntryFrame_ = 0;
    int scrollSpeed_ = kSpeedMin;
    int scrollInterval_ = kIntervalMin;
};

} // namespace yorne
