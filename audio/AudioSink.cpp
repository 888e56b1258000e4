#include "audio/AudioSink.h"

#include "companion/Services.h"

#include <QThread>
#include <algorithm>

namespace yorne {

namespace {
// How much longer than the sound a wait may last before it gives up on a
// sink that has stopped taking samples.
constexpr int64_t kStallMarginMs = 2000;
constexpr int64_t kBlockFrames = 4096;
constexpr int kTickMs = 20;
} // namespace

AudioSink::AudioSink(Mixer& mixer) : mixer_(mixer)
{
    mixer_.setStartHook([this] { beforeStart(); });
    mixer_.setStartedHook([this] { afterStart(); });
}

AudioSink::~AudioSink()
{
    mixer_.setStartHook({});
    mixer_.setStartedHook({});
}

void AudioSink::waitUntilEnded(const QString& channel, Pause& pause)
{
    pump();
    const uint64_t serial = mixer_.serialOf(channel);
    if (serial == 0) return;
    const int64_t limitMs = mixer_.remainingFrames(channel) * 1000 / kMixRate + queuedMs() + kStallMarginMs;
    int64_t heldMs = 0;
    while (mixer_.isPlaying(channel, serial)) {
        // The program is ending: nothing waits for the sound any more.
        if (heldMs >= limitMs || pause.waitsEnded()) return;
        // While the sound's samples are still being produced it has not
        // moved on: that time is not held against it.
        const bool producing = mixer_.bufferedFrames(channel) == 0;
        pause.holdInput(kWaitSliceMs);
        if (!producing) heldMs += kWaitSliceMs;
        pump();
    }
    // The last samples are mixed; let them be heard before the caller goes on.
    if (const int tail = queuedMs(); tail > 0) pause.holdInput(tail);
}

NullSink::NullSink(Mixer& mixer, TimeSource now) : AudioSink(mixer), now_(std::move(now))
{
    if (!now_) {
        monotonic_.start();
        now_ = [this] { return static_cast<int64_t>(monotonic_.elapsed()); };
    }
    block_.resize(static_cast<size_t>(kBlockFrames) * kMixChannels);
    ticker_.setInterval(kTickMs);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        pump();
        if (!mixer_.anyPlaying()) ticker_.stop();
    });
    restartClock(now_());
}

NullSink::~NullSink() = default;

void NullSink::restartClock(int64_t now)
{
    baseMs_ = now;
    consumedFrames_ = 0;
}

void NullSink::pump()
{
    const int64_t now = now_();
    // Idle time is not owed to the next sound.
    if (!mixer_.anyPlaying()) {
        restartClock(now);
        return;
    }
    int64_t due = (now - baseMs_) * kMixRate / 1000 - consumedFrames_;
    while (due > 0) {
        const int64_t n = std::min(due, kBlockFrames);
        beforeMix(n);
        mixer_.mix(block_.data(), n);
        consume(block_.data(), n);
        consumedFrames_ += n;
        due -= n;
        if (!mixer_.anyPlaying()) {
            restartClock(now);
            break;
        }
    }
}

void NullSink::beforeStart()
{
    // Sounds already playing have used up the time until now; the new one
    // starts from here.
    pump();
    if (QThread::currentThread() == ticker_.thread() && !ticker_.isActive()) ticker_.start();
}

void NullSink::consume(const int16_t*, int64_t) {}

CaptureSink::CaptureSink(Mixer& mixer, TimeSource now) : NullSink(mixer, std::move(now)) {}

void CaptureSink::afterStart()
{
    mixer_.waitForDecoders(kBlockFrames, PcmStream::kProducerWaitMs);
}

void CaptureSink::beforeMix(int64_t frames)
{
    // One frame past the block: once it is mixed, a sound either has more
    // or its decoder has said it is done.
    mixer_.waitForDecoders(frames + 1, PcmStream::kProducerWaitMs);
}

void CaptureSink::consume(const int16_t* samples, int64_t frames)
{
    recorded_.insert(recorded_.end(), samples, samples + frames * kMixChannels);
}

} // namespace yorne
