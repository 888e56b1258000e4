#pragma once
// Where the mixer's samples go. The device sink feeds the sound card; the
// null sink plays silently but keeps time, so that a machine without sound
// behaves the same; the capture sink keeps the samples for tests and runs on
// a virtual clock, on which decoding takes no time.

#include "audio/Mixer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace yorne {

class Pause;

class AudioSink {
public:
    enum class Kind { Device, Null, Capture };

    explicit AudioSink(Mixer& mixer);
    virtual ~AudioSink();
    AudioSink(const AudioSink&) = delete;
    AudioSink& operator=(const AudioSink&) = delete;

    virtual Kind kind() const = 0;
    // Moves the mixer on by what the sink has taken since the last call.
    virtual void pump() = 0;
    // Milliseconds of mixed sound handed on but not yet heard.
    virtual int queuedMs() const { return 0; }

    // Holds the caller until the channel's current sound has ended (or was
    // replaced or closed meanwhile), then until it has been heard. The wait
    // goes in short holds of the pause, so windows keep repainting and input
    // waits; a sink that stops taking samples cannot hold it for longer than
    // the sound's length and a margin.
    void waitUntilEnded(const QString& channel, Pause& pause);

    Mixer& mixer() { return mixer_; }

    static constexpr int kWaitSliceMs = 10;

protected:
    // Called just before a sound enters the mixer, and just after.
    virtual void beforeStart() {}
    virtual void afterStart() {}

    Mixer& mixer_;
};

// Takes samples at the real-time rate of its clock and drops them. The clock
// (milliseconds, never going back) is a monotonic timer unless one is given.
class NullSink : public AudioSink {
public:
    using TimeSource = std::function<int64_t()>;

    explicit NullSink(Mixer& mixer, TimeSource now = {});
    ~NullSink() override;

    Kind kind() const override { return Kind::Null; }
    void pump() override;

protected:
    void beforeStart() override;
    // Called before the next frames are mixed.
    virtual void beforeMix(int64_t /*frames*/) {}
    virtual void consume(const int16_t* samples, int64_t frames);

    // A block of mixed samples, and the timer that pumps (pump(), as
    // overridden) while sounds play and the event loop runs.
    std::vector<int16_t> block_;
    QTimer ticker_;

private:
    void restartClock(int64_t now);

    TimeSource now_;
    QElapsedTimer monotonic_;
    int64_t baseMs_ = 0;         // clock reading when the current run of sound began
    int64_t consumedFrames_ = 0; // frames taken since then
};

// A null sink that records what it takes. Nothing is recorded while the mixer
// is idle: the record is the mixed sound of each run of playing, back to back.
// Its clock is virtual: before it takes samples it lets the decoders produce
// them, as they always would in time on a real clock.
class CaptureSink : public NullSink {
public:
    CaptureSink(Mixer& mixer, TimeSource now);

    Kind kind() const override { return Kind::Capture; }

    const std::vector<int16_t>& samples() const { return recorded_; }
    int64_t frames() const { return static_cast<int64_t>(recorded_.size()) / kMixChannels; }
    void clear() { recorded_.clear(); }

protected:
    void afterStart() override;
    void beforeMix(int64_t frames) override;
    void consume(const int16_t* samples, int64_t frames) override;

private:
    std::vector<int16_t> recorded_;
};

} // namespace yorne
