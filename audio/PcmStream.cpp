/*
 * Passes decoded samples from a producer thread to the mixer through a bounded queue. Both sides
 * hold handles to one shared State, whose mutex guards the queue and flags and whose single
 * condition variable wakes writers waiting for room and readers waiting for samples. write()
 * blocks while the queue is full, mixInto() drains it without waiting for samples, and finish(),
 * fail() or cancel() ends the exchange. Dropping the owning handle cancels the stream; a thread
 * still busy then is parked in a process-wide list to be joined later, so the dropping thread need
 * not wait for it.
 */
#include "audio/PcmStream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace yorne {

struct PcmStream::State {
    State(int64_t aheadFrames, Underrun how, int64_t expectedFrames)
        : ahead(aheadFrames), underrun(how), expected(expectedFrames)
    {
    }

    const int64_t ahead;
    const Underrun underrun;
    const int64_t expected;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int16_t> buffer;
    // Frames mixInto() has taken so far; remainingFrames() subtracts them from expected.
    int64_t read = 0;
    bool done = false;
    bool cancelled = false;
    bool failed = false;
    std::atomic<bool> producerEnded{false}; // its thread has nothing left to do

    int64_t buffered() const { return static_cast<int64_t>(buffer.size()) / kMixChannels; }
};

namespace {

// Producer threads whose streams were dropped while they were still inside
// a long step (a synthesizer's first block of a huge song). Each ends by
// itself at its next write; the ended ones are joined as others come, and
// the rest when the program ends.
class LeftProducers {
public:
    ~LeftProducers()
    {
        // Joining blocks program exit until the last parked producer returns.
        std::lock_guard lock(mutex_);
        for (auto& left : threads_)
            left.first.join();
    }

    void adopt(std::thread thread, std::shared_ptr<const std::atomic<bool>> ended)
    {
        std::vector<std::thread> finished;
        {
            std::lock_guard lock(mutex_);
            for (auto it = threads_.begin(); it != threads_.end();) {
                // The flag is set as the thread's last step, so joining a thread that shows it is
                // brief.
                if (*it->second) {
                    finished.push_back(std::move(it->first));
                    it = threads_.erase(it);
                } else {
                    ++it;
                }
            }
            threads_.emplace_back(std::move(thread), std::move(ended));
        }
        // Joined after the unlock, so other threads dropping streams are not kept waiting.
        for (std::thread& t : finished)
            t.join();
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::thread, std::shared_ptr<const std::atomic<bool>>>> threads_;
};

LeftProducers& leftProducers()
{
    static LeftProducers left;
    return left;
}

} // namespace

// At least one frame ahead: with a limit of 0, write() would wait for buffered() < 0 and never go
// on until cancelled.
PcmStream::PcmStream(int64_t aheadFrames, Underrun underrun, int64_t expectedFrames)
    : ahead_(std::max<int64_t>(aheadFrames, 1)), underrun_(underrun),
      state_(std::make_shared<State>(ahead_, underrun, expectedFrames))
{
}

PcmStream::PcmStream(std::shared_ptr<State> state)
    : ahead_(state->ahead), underrun_(state->underrun), state_(std::move(state))
{
}

PcmStream::~PcmStream()
{
    // The producer's own handle, made from the shared state, has no thread and leaves here, so its
    // end does not cancel the stream.
    if (!producer_.joinable()) return;
    cancel();
    if (state_->producerEnded) {
        producer_.join();
        return;
    }
    // The flag is shared through the state, which the thread holds.
    leftProducers().adopt(std::move(producer_),
                          std::shared_ptr<const std::atomic<bool>>(state_, &state_->producerEnded));
}

void PcmStream::startProducer(std::function<void(PcmStream&)> produce)
{
    // Captures the state and not this, because the thread may outlive the handle that started it.
    producer_ = std::thread([state = state_, produce = std::move(produce)]() mutable {
        {
            PcmStream own(state);
            produce(own);
            // Marks the end even if produce returned early; after fail() or cancel() it changes
            // nothing that matters, as those flags stay set.
            own.finish();
            produce = nullptr; // what the producer held goes before its stream is told
        }
        state->producerEnded = true;
    });
}

bool PcmStream::write(const int16_t* samples, int64_t frames)
{
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    // The limit is checked before the block goes in, not after: with ahead 1000 and 990 buffered,
    // a block of 500 is accepted whole, and the next write waits until fewer than 1000 remain.
    s.changed.wait(lock, [&s] { return s.cancelled || s.buffered() < s.ahead; });
    if (s.cancelled || s.done) return false;
    if (frames > 0) s.buffer.insert(s.buffer.end(), samples, samples + frames * kMixChannels);
    s.changed.notify_all();
    return true;
}

void PcmStream::finish()
{
    std::lock_guard lock(state_->mutex);
    state_->done = true;
    state_->changed.notify_all();
}

void PcmStream::fail()
{
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    s.failed = true;
    s.done = true;
    // Samples not yet played are dropped, so hasMore() turns false at once, and an empty queue
    // also lets a blocked write() wake and return false.
    s.buffer.clear();
    s.buffer.shrink_to_fit();
    s.changed.notify_all();
}

bool PcmStream::failed() const
{
    std::lock_guard lock(state_->mutex);
    return state_->failed;
}

bool PcmStream::isCancelled() const
{
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

int64_t PcmStream::mixInto(int32_t* acc, int64_t frames)
{
    if (frames <= 0) return 0;
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    // Takes only what is there: 300 buffered of 512 wanted gives 300, and the rest of acc is left
    // untouched.
    const int64_t take = std::min(frames, s.buffered());
    const size_t count = static_cast<size_t>(take) * kMixChannels;
    auto it = s.buffer.begin();
    for (size_t i = 0; i < count; ++i, ++it)
        acc[i] += *it;
    s.buffer.erase(s.buffer.begin(), it);
    s.read += take;
    if (take > 0) s.changed.notify_all();
    return take;
}

bool PcmStream::hasMore() const
{
    const State& s = *state_;
    std::lock_guard lock(state_->mutex);
    // An empty queue still counts as more while the producer runs, so a stream that falls behind
    // is not taken for ended.
    return !s.buffer.empty() || (!s.done && !s.cancelled);
}

int64_t PcmStream::remainingFrames() const
{
    const State& s = *state_;
    std::lock_guard lock(state_->mutex);
    if (s.done || s.cancelled) return s.buffered();
    // expected is only an estimate. With expected 1000, read 300 and 200 buffered the answer is
    // 700; once read passes expected, the buffered count takes over, so it never goes negative.
    return std::max(s.buffered(), s.expected - s.read);
}

int64_t PcmStream::bufferedFrames() const
{
    std::lock_guard lock(state_->mutex);
    return state_->buffered();
}

void PcmStream::cancel()
{
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    s.cancelled = true;
    s.buffer.clear();
    s.buffer.shrink_to_fit();
    s.changed.notify_all();
}

bool PcmStream::waitForFrames(int64_t frames, int maxWaitMs)
{
    State& s = *state_;
    // Capped at ahead, since a producer writing small blocks stops there: a request for 4096 with
    // ahead 1000 could otherwise run to its timeout.
    const int64_t want = std::min(frames, s.ahead);
    std::unique_lock lock(s.mutex);
    // True also when the stream ended or was cancelled with fewer frames than wanted; false means
    // the time ran out.
    return s.changed.wait_for(lock, std::chrono::milliseconds(std::max(maxWaitMs, 0)),
                              [&] { return s.done || s.cancelled || s.buffered() >= want; });
}

} // namespace yorne
