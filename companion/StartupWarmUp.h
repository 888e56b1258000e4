#pragma once
// Start-up work that the first window would otherwise wait for on the
// user-interface thread, begun on a thread of its own before the
// application object is made, so that the two overlap.

#include <thread>

namespace yorne {

// Reads the system's font configuration (on Linux fontconfig parses a few
// dozen XML files and maps its caches: several milliseconds), which the
// first text measured by a window then finds loaded. It only warms what is
// loaded anyway on first use: nothing depends on it having finished.
// Destroying the object waits for the thread.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Waits for the work to end; true once it has run (false where there
    // is nothing to warm on this platform).
    bool wait();

private:
    std::thread thread_;
    bool ran_ = false;
};

} // namespace yorne
