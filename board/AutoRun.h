#pragma once
// The automatic run: the board driven along a trip's timetable, as a driver
// would press the console's buttons. After each departure the next stop's
// announcement (放送 送り) comes a set number of seconds later, and at the
// arrival the data steps on (データ送り). Time runs at a chosen speed from a
// chosen trip time; a route without times runs at a fixed interval. The run
// holds no window and no real timer: it reaches the console through
// AutoRunBoard and time through AutoRunTimer.

#include "gtfs/RouteTimes.h"

#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace yorne {

// The console as the run presses it.
class AutoRunBoard {
public:
    virtual ~AutoRunBoard() = default;
    virtual int shownRow() const = 0; // 1-based
    virtual int rowCount() const = 0;
    virtual void announceNext() = 0; // the announcement's 送り button
    virtual void stepForward() = 0;  // the データ送り button
};

// Monotonic time and one pending wake-up.
class AutoRunTimer {
public:
    virtual ~AutoRunTimer() = default;
    virtual qint64 elapsedMs() const = 0;
    // Calls timeout once after ms, in place of any wake-up asked earlier.
    virtual void wakeAfter(int ms) = 0;
    virtual void cancel() = 0;
    std::function<void()> timeout;
};

class AutoRun {
public:
    enum class State { Idle, Running, Paused, Finished };
    static constexpr std::array<int, 5> kSpeeds{1, 2, 5, 10, 60};
    static constexpr int kDefaultIntervalSeconds = 60;
    static constexpr int kDefaultAnnounceDelaySeconds = 10;
    // The longest the run sleeps, so that the remaining time shown moves on.
    static constexpr int kRefreshMs = 250;

    AutoRun(AutoRunBoard& board, AutoRunTimer& timer);
    ~AutoRun();
    AutoRun(const AutoRun&) = delete;
    AutoRun& operator=(const AutoRun&) = delete;

    // The trip's times; they count only when there is one per row of the
    // route and at least one is known. Otherwise the stops follow each other
    // at the fixed interval. Taken at the next start.
    void setTimes(const RouteTimes& times) { times_ = times; }
    void setFixedInterval(int seconds) { interval_ = qBound(1, seconds, 24 * 3600); }
    void setAnnounceDelay(int seconds) { announceDelay_ = qBound(0, seconds, 3600); }
    // Any factor of kSpeeds; takes effect at once, also while running.
    void setSpeed(int factor);
    int speed() const { return speed_; }

    // Whether the times given are used for a route of rowCount rows.
    bool usesTimes(int rowCount) const;
    // The arrival and departure of each row (1-based; index 0 unused) as
    // the run takes them: a missing time is the other one of the stop,
    // stops without either are spread evenly between their neighbours.
    struct Schedule {
        std::vector<int> arrival, departure;
    };
    Schedule schedule(int rowCount) const;

    // Starts from the board's current stop: at startTime, or at the stop's
    // departure when none is given. Stops that the bus has reached by
    // startTime are stepped to at once, without their announcements. False
    // when the board has no next stop.
    bool start(std::optional<int> startTime = std::nullopt);
    void pause();
    void resume();
    void stop();

    State state() const { return state_; }
    // The trip's time now, in seconds.
    int tripTime() const;
    // The row the bus runs to next, 0 when none.
    int nextStop() const;
    // Trip seconds until the next stop's arrival, none when there is none.
    std::optional<int> secondsToNextStop() const;
    // Runs whenever the run has acted or its state changed.
    std::function<void()> changed;

private:
    struct Event {
        enum class Kind { Announce, Arrive } kind;
        int row;
        qint64 tripMs;
    };
    qint64 tripMsNow() const;
    void rebase();
    void onTimeout();
    void runDueEvents();
    void scheduleWake();
    void finish(State state);
    void notify();

    AutoRunBoard& board_;
    AutoRunTimer& timer_;
    RouteTimes times_;
    int interval_ = kDefaultIntervalSeconds;
    int announceDelay_ = kDefaultAnnounceDelaySeconds;
    int speed_ = 1;

    State state_ = State::Idle;
    std::vector<Event> events_;
    size_t nextEvent_ = 0;
    int rowCount_ = 0;
    std::vector<int> arrivals_;
    // Trip time = baseTripMs_ + (elapsed - baseElapsedMs_) x speed while running.
    qint64 baseTripMs_ = 0;
    qint64 baseElapsedMs_ = 0;
    bool firing_ = false;
};

} // namespace yorne
