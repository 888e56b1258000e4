/*
 * Turns a route's times into a row-ordered list of announcements and arrivals, and presses the
 * board's buttons as a trip clock passes them. start() builds the list, runDueEvents() works off
 * what is due, and scheduleWake() asks the timer for the next look. The clock is a base pair plus
 * the elapsed time multiplied by the speed, so rebase() has to come before a change of speed or a
 * pause.
 */
#include "board/AutoRun.h"

#include <algorithm>

namespace yorne {

AutoRun::AutoRun(AutoRunBoard& board, AutoRunTimer& timer) : board_(board), timer_(timer)
{
    timer_.timeout = [this] { onTimeout(); };
}

AutoRun::~AutoRun()
{
    // The timer is held by reference and may outlive the run, so its callback into this object is
    // removed.
    timer_.cancel();
    timer_.timeout = nullptr;
}

void AutoRun::setSpeed(int factor)
{
    if (std::find(kSpeeds.begin(), kSpeeds.end(), factor) == kSpeeds.end()) return;
    // Fixes the trip time reached at the old speed; otherwise going from ×1 to ×60 after 10 s
    // would jump to 600 s. While firing_ is set, runDueEvents() asks for the wake-up itself when
    // its loop ends.
    if (state_ == State::Running) rebase();
    speed_ = factor;
    if (state_ == State::Running && !firing_) scheduleWake();
    notify();
}

bool AutoRun::usesTimes(int rowCount) const
{
    if (rowCount <= 0 || times_.stops.size() != size_t(rowCount)) return false;
    return std::any_of(times_.stops.begin(), times_.stops.end(),
                       [](const StopTimes& s) { return s.arrival || s.departure; });
}

AutoRun::Schedule AutoRun::schedule(int rowCount) const
{
    Schedule s;
    const size_t n = size_t(std::max(rowCount, 0));
    s.arrival.assign(n + 1, 0);
    s.departure.assign(n + 1, 0);
    if (!usesTimes(rowCount)) {
        for (size_t r = 1; r <= n; ++r)
            s.arrival[r] = s.departure[r] = int(r - 1) * interval_;
        return s;
    }
    // usesTimes() has made sure of at least one known row, so front() and back() below exist.
    std::vector<size_t> known;
    for (size_t r = 1; r <= n; ++r) {
        const StopTimes& t = times_.stops[r - 1];
        if (!t.arrival && !t.departure) continue;
        s.arrival[r] = t.arrival ? *t.arrival : *t.departure;
        s.departure[r] = t.departure ? *t.departure : *t.arrival;
        known.push_back(r);
    }
    // Before the first known stop and after the last: the fixed interval.
    for (size_t r = known.front(); r-- > 1;)
        s.arrival[r] = s.departure[r] = std::max(0, s.arrival[r + 1] - interval_);
    for (size_t r = known.back() + 1; r <= n; ++r)
        s.arrival[r] = s.departure[r] = s.departure[r - 1] + interval_;
    // Between two known stops: evenly spread.
    for (size_t k = 1; k < known.size(); ++k) {
        // With a departure at 100 from row 2 and an arrival at 400 at row 5, rows 3 and 4 get 200
        // and 300.
        const size_t p = known[k - 1], q = known[k];
        const qint64 from = s.departure[p], to = s.arrival[q];
        for (size_t r = p + 1; r < q; ++r)
            s.arrival[r] = s.departure[r] = int(from + (to - from) * qint64(r - p) / qint64(q - p));
    }
    return s;
}

bool AutoRun::start(std::optional<int> startTime)
{
    stop();
    const int rows = board_.rowCount();
    const int current = board_.shownRow();
    if (rows <= 0 || current < 1 || current >= rows) return false;
    const Schedule s = schedule(rows);
    rowCount_ = rows;
    arrivals_ = s.arrival;
    const int begin = startTime ? *startTime : s.departure[size_t(current)];
    events_.clear();
    for (int r = current + 1; r <= rows; ++r) {
        const int arrival = s.arrival[size_t(r)];
        // Said before the stop is reached, never after; not at all for a
        // stop already passed at the start.
        const int announce = std::min(s.departure[size_t(r - 1)] + announceDelay_, arrival);
        if (arrival > begin) events_.push_back({Event::Kind::Announce, r, qint64(announce) * 1000});
        // Arrivals up to begin enter the list too: they are due at once, so the first
        // runDueEvents() steps the board to them.
        events_.push_back({Event::Kind::Arrive, r, qint64(arrival) * 1000});
    }
    nextEvent_ = 0;
    baseTripMs_ = qint64(begin) * 1000;
    baseElapsedMs_ = timer_.elapsedMs();
    state_ = State::Running;
    notify();
    runDueEvents();
    return true;
}

void AutoRun::pause()
{
    if (state_ != State::Running) return;
    // Has to come while the state is still Running, since tripMsNow() returns the bare base in the
    // other states.
    rebase();
    state_ = State::Paused;
    timer_.cancel();
    notify();
}

void AutoRun::resume()
{
    if (state_ != State::Paused) return;
    // Only the real-time base moves, so the time spent paused is not counted.
    baseElapsedMs_ = timer_.elapsedMs();
    state_ = State::Running;
    notify();
    runDueEvents();
}

void AutoRun::stop()
{
    if (state_ == State::Idle) return;
    if (state_ == State::Running) rebase();
    finish(State::Idle);
}

qint64 AutoRun::tripMsNow() const
{
    if (state_ != State::Running) return baseTripMs_;
    return baseTripMs_ + (timer_.elapsedMs() - baseElapsedMs_) * speed_;
}

int AutoRun::tripTime() const
{
    return int(tripMsNow() / 1000);
}

void AutoRun::rebase()
{
    // Uses the old baseElapsedMs_, so it must come before the next line.
    baseTripMs_ = tripMsNow();
    baseElapsedMs_ = timer_.elapsedMs();
}

int AutoRun::nextStop() const
{
    if (state_ != State::Running && state_ != State::Paused) return 0;
    return nextEvent_ < events_.size() ? events_[nextEvent_].row : 0;
}

std::optional<int> AutoRun::secondsToNextStop() const
{
    const int row = nextStop();
    if (row <= 0 || size_t(row) >= arrivals_.size()) return std::nullopt;
    const qint64 left = qint64(arrivals_[size_t(row)]) * 1000 - tripMsNow();
    // Rounded up: 1500 ms left gives 2 s, and 0 comes only once the arrival is due.
    return int(std::max<qint64>(0, (left + 999) / 1000));
}

void AutoRun::onTimeout()
{
    if (state_ == State::Running) runDueEvents();
}

void AutoRun::runDueEvents()
{
    // A button's handler may let events run (a long stop name scrolls, the
    // lamp test holds): a wake-up meanwhile must not press again.
    if (firing_) return;
    firing_ = true;
    while (state_ == State::Running && nextEvent_ < events_.size() &&
           events_[nextEvent_].tripMs <= tripMsNow()) {
        if (board_.rowCount() != rowCount_) {
            // Another route was set meanwhile: its stops are not this trip's.
            firing_ = false;
            finish(State::Idle);
            return;
        }
        // Copied and counted off before the press, because a handler that lets events run may call
        // start() and replace events_.
        const Event event = events_[nextEvent_++];
        // A stop the driver has already stepped to is neither said nor stepped again.
        if (board_.shownRow() < event.row) {
            if (event.kind == Event::Kind::Announce)
                board_.announceNext();
            else
                board_.stepForward();
        }
        notify();
    }
    firing_ = false;
    if (state_ != State::Running) return;
    if (nextEvent_ >= events_.size()) {
        rebase();
        finish(State::Finished);
        return;
    }
    scheduleWake();
}

void AutoRun::scheduleWake()
{
    const qint64 left = events_[nextEvent_].tripMs - tripMsNow();
    // Rounded up so that the wake-up does not come before the event: 1001 ms at ×10 waits 101 ms.
    // An event must be left at nextEvent_.
    const qint64 realMs = (std::max<qint64>(left, 0) + speed_ - 1) / speed_;
    timer_.wakeAfter(int(std::clamp<qint64>(realMs, 1, kRefreshMs)));
    notify();
}

void AutoRun::finish(State state)
{
    timer_.cancel();
    state_ = state;
    notify();
}

void AutoRun::notify()
{
    if (changed) changed();
}

} // namespace yorne
