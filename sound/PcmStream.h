#pragma once
// A sound in the mixer's format that is produced while it plays: a producer
// (a decoder or the voice, on a thread of its own) writes blocks, the mixer
// reads them. The producer is held a bounded stretch ahead of what has been
// read, so that a long sound never lies in memory whole.

#include "sound/Pcm.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace yorne {

class PcmStream {
public:
    // What the mixer hears when it reads faster than the producer writes.
    enum class Underrun {
        // The read waits for the producer (a decoder, far faster than the
        // sound card), so that nothing is ever skipped; at most
        // kProducerWaitMs a read, then silence.
        WaitForProducer,
        // The read plays silence and the sound resumes where it was (the
        // voice, whose first words take a moment).
        PlaySilence,
    };

    static constexpr int kProducerWaitMs = 2000;

    // aheadFrames: how far the producer may run ahead of the reader.
    // expectedFrames: what the sound is thought to last, reported as its
    // remaining length until the producer has ended.
    PcmStream(int64_t aheadFrames, Underrun underrun, int64_t expectedFrames);
    // Stops the producer and waits for its thread.
    ~PcmStream();
    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;

    // --- producer side ---
    // Runs produce on a thread of its own; the stream ends when it returns.
    // At most once.
    void startProducer(std::function<void(PcmStream&)> produce);
    // Appends interleaved frames, first waiting while the producer is
    // aheadFrames ahead. False once the stream is cancelled: the producer
    // should return.
    bool write(const int16_t* samples, int64_t frames);
    // Nothing more follows (called for the thread when produce returns).
    void finish();
    bool isCancelled() const;
    void setExpectedFrames(int64_t frames);

    // --- reader side ---
    // Adds up to frames frames into acc (interleaved, 32-bit) and moves on;
    // returns the frames taken.
    int64_t mixInto(int32_t* acc, int64_t frames);
    // True while frames are still to come. For a stream that waits for its
    // producer, an empty buffer is answered once the producer has written
    // or ended.
    bool hasMore();
    // Frames still to play: exact once the producer has ended, else at least
    // what is buffered and what the expected length leaves.
    int64_t remainingFrames() const;
    // Frames buffered and not yet read.
    int64_t bufferedFrames() const;
    // Ends the producer's work; what is buffered is dropped.
    void cancel();
    // Holds the caller until the producer has ended (for whole decodes).
    void waitUntilProduced();

private:
    const int64_t ahead_;
    const Underrun underrun_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int16_t> buffer_;
    int64_t expected_;
    int64_t read_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::thread producer_;
};

using PcmStreamPtr = std::shared_ptr<PcmStream>;

} // namespace yorne
