/*
 * Passes samples from a producer's thread to a reader through a bounded queue. write waits while
 * the queue is full, mixInto takes frames from its front, and each wakes the other through the one
 * condition variable. The stream ends by finish, which leaves the queued frames to be played, or
 * by cancel, which drops them; both flags stay set for good.
 */
#include "sound/PcmStream.h"

#include <algorithm>
#include <chrono>

namespace yorne {

// At least one frame ahead: with 0, write would wait for a queue shorter than empty.
PcmStream::PcmStream(int64_t aheadFrames, Underrun underrun, int64_t expectedFrames)
    : ahead_(std::max<int64_t>(aheadFrames, 1)), underrun_(underrun), expected_(expectedFrames)
{
}

PcmStream::~PcmStream()
{
    // Must come before the join, since a producer waiting in write for room would otherwise never
    // return.
    cancel();
    if (producer_.joinable()) producer_.join();
}

void PcmStream::startProducer(std::function<void(PcmStream&)> produce)
{
    producer_ = std::thread([this, produce = std::move(produce)] {
        produce(*this);
        finish();
    });
}

bool PcmStream::write(const int16_t* samples, int64_t frames)
{
    std::unique_lock lock(mutex_);
    // Room is checked before the block is added, not for the block itself: with 1000 frames
    // allowed and 900 queued, a block of 500 goes in whole and makes 1400.
    changed_.wait(
        lock, [this] { return cancelled_ || static_cast<int64_t>(buffer_.size()) / kMixChannels < ahead_; });
    if (cancelled_ || done_) return false;
    if (frames > 0) buffer_.insert(buffer_.end(), samples, samples + frames * kMixChannels);
    changed_.notify_all();
    return true;
}

void PcmStream::finish()
{
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
}

bool PcmStream::isCancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

void PcmStream::setExpectedFrames(int64_t frames)
{
    std::lock_guard lock(mutex_);
    expected_ = frames;
}

int64_t PcmStream::mixInto(int32_t* acc, int64_t frames)
{
    if (frames <= 0) return 0;
    std::unique_lock lock(mutex_);
    if (underrun_ == Underrun::WaitForProducer) {
        // The producer may stop at ahead_ frames, so waiting for more than that could only run
        // into the timeout.
        const int64_t want = std::min(frames, ahead_);
        changed_.wait_for(lock, std::chrono::milliseconds(kProducerWaitMs), [&] {
            return done_ || cancelled_ || static_cast<int64_t>(buffer_.size()) / kMixChannels >= want;
        });
    }
    const int64_t take = std::min(frames, static_cast<int64_t>(buffer_.size()) / kMixChannels);
    const size_t count = static_cast<size_t>(take) * kMixChannels;
    auto it = buffer_.begin();
    for (size_t i = 0; i < count; ++i, ++it)
        acc[i] += *it;
    buffer_.erase(buffer_.begin(), it);
    read_ += take;
    if (take > 0) changed_.notify_all();
    return take;
}

bool PcmStream::hasMore()
{
    std::unique_lock lock(mutex_);
    if (underrun_ == Underrun::WaitForProducer)
        changed_.wait_for(lock, std::chrono::milliseconds(kProducerWaitMs),
                          [this] { return done_ || cancelled_ || !buffer_.empty(); });
    return !buffer_.empty() || (!done_ && !cancelled_);
}

int64_t PcmStream::remainingFrames() const
{
    std::lock_guard lock(mutex_);
    const int64_t buffered = static_cast<int64_t>(buffer_.size()) / kMixChannels;
    if (done_ || cancelled_) return buffered;
    // With 1000 expected and 950 read, 200 queued frames give 200, not 50, so a length guessed too
    // short never hides frames already there.
    return std::max(buffered, expected_ - read_);
}

int64_t PcmStream::bufferedFrames() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int64_t>(buffer_.size()) / kMixChannels;
}

void PcmStream::cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    buffer_.clear();
    buffer_.shrink_to_fit();
    changed_.notify_all();
}

// Nothing is read here, so unless another thread reads, ahead_ must be large enough for the whole
// sound or write holds the producer.
void PcmStream::waitUntilProduced()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_ || cancelled_; });
}

} // namespace yorne
