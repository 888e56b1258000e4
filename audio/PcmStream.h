#pragma once
// A sound in the mixer's format that is produced while it plays: a producer
// (a decoder or the voice, on a thread of its own) writes blocks, the mixer
// reads them. The producer is held a bounded stretch ahead of what has been
// read, so that a long sound never lies in memory whole. The mixer never
// waits for the producer: what is not produced yet is silence in that
// block, and the sound goes on from there once its samples come.

#include "audio/Pcm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace yorne {

class PcmStream {
public:
    // Who the producer is, for a reader that may wait for it.
    enum class Underrun {
        // A decoder, far faster than the sound card: a reader that is not
        // the user-interface thread (a whole decode, a sink on a virtual
        // clock) may wait for it, at most kProducerWaitMs a read.
        WaitForProducer,
        // The voice, whose first words take a moment: nobody waits for it.
        PlaySilence,
    };

    static constexpr int kProducerWaitMs = 2000;

    // aheadFrames: how far the producer may run ahead of the reader.
    // expectedFrames: what the sound is thought to last, reported as its
    // remaining length until the producer has ended.
    PcmStream(int64_t aheadFrames, Underrun underrun, int64_t expectedFrames);
    // Stops the producer. Its thread is joined here once it has ended; one
    // still inside a long step is left to end by itself (and is joined when
    // the program ends), so that dropping a sound never waits for it.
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
    // The sound turned out unreadable: nothing of it plays, and the stream
    // ends.
    void fail();
    bool isCancelled() const;

    // --- reader side (never waits) ---
    // Adds up to frames buffered frames into acc (interleaved, 32-bit) and
    // moves on; returns the frames taken, fewer while the producer lags.
    int64_t mixInto(int32_t* acc, int64_t frames);
    // True while frames are still to come: buffered, or not yet produced.
    bool hasMore() const;
    // Frames still to play: exact once the producer has ended, else at least
    // what is buffered and what the expected length leaves.
    int64_t remainingFrames() const;
    // Frames buffered and not yet read.
    int64_t bufferedFrames() const;
    // The producer found the sound unreadable.
    bool failed() const;
    Underrun underrun() const { return underrun_; }
    // Ends the producer's work; what is buffered is dropped.
    void cancel();

    // --- for readers other than the user-interface thread ---
    // Holds the caller until frames frames (at most the stretch ahead) are
    // buffered or the producer has ended, for at most maxWaitMs; true when
    // they are there.
    bool waitForFrames(int64_t frames, int maxWaitMs);

private:
    struct State;
    // The producer's own handle on the same sound, which may outlive this one.
    explicit PcmStream(std::shared_ptr<State> state);

    const int64_t ahead_;
    const Underrun underrun_;
    std::shared_ptr<State> state_;
    std::thread producer_;
};

using PcmStreamPtr = std::shared_ptr<PcmStream>;

} // namespace yorne
