#pragma once
// The real services handed to the program at start-up: the system clock,
// the blocking waits on the user-interface thread and the operating
// system's name.

#include "companion/Services.h"

#include <memory>
#include <vector>

class QEventLoop;

namespace yorne {

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

// Both waits run a local event loop, so windows keep repainting and timers
// keep firing; they differ in what happens to user input meanwhile.
class RealPause : public Pause {
public:
    RealPause();
    ~RealPause() override;
    RealPause(const RealPause&) = delete;
    RealPause& operator=(const RealPause&) = delete;

    // Input that arrives during the hold is kept aside and handed back, in
    // its order and once each, when the caller of the hold has returned to
    // an event loop that waits for input.
    void holdInput(int ms) override;
    void waitEvents(int ms) override;
    // Quits the local loops of every hold and wait now running.
    void endWaits() override;
    bool waitsEnded() const override { return ended_; }

private:
    class HeldInput;

    // Runs a local loop for ms milliseconds unless the waits have ended;
    // atDeadline runs when the time is up.
    template <typename AtDeadline> void runLocalLoop(int ms, AtDeadline atDeadline);

    bool ended_ = false;
    std::vector<QEventLoop*> running_; // innermost last
    std::unique_ptr<HeldInput> held_;
};

class SystemOsInfo : public OsInfo {
public:
    // "Windows Vista" on Windows 6.0, otherwise the system's readable name.
    QString osName() const override;
};

} // namespace yorne
