#pragma once
// The real services handed to the program at start-up: the system clock,
// the blocking waits on the user-interface thread and the operating
// system's name.

#include "companion/Services.h"

namespace yorne {

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

// Both waits run a local event loop, so windows keep repainting and timers
// keep firing; they differ in what happens to user input meanwhile.
class RealPause : public Pause {
public:
    // Input that arrives during the hold is kept aside and re-posted, in
    // its order, when the hold ends.
    void holdInput(int ms) override;
    void waitEvents(int ms) override;
};

class SystemOsInfo : public OsInfo {
public:
    // "Windows Vista" on Windows 6.0, otherwise the system's readable name.
    QString osName() const override;
};

} // namespace yorne
