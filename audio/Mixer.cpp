/*
 * Keeps a map of named voices, each either a whole sound with a read position or a stream that
 * tracks its own, and sums them into 16-bit blocks. A start swaps a voice into the map under a new
 * serial, cancels the stream it displaced, and runs one hook before and one after. mix() moves the
 * voices on, and the queries read the same map. One mutex guards the map, serial counter, hooks
 * and accumulator. Stream locks are taken inside it, so stream code must not call the mixer while
 * holding its own.
 */
#include "audio/Mixer.h"

#include <algorithm>

namespace yorne {

bool Mixer::Voice::hasMore() const
{
    return stream ? stream->hasMore() : pos < sound->frames();
}

int64_t Mixer::Voice::remaining() const
{
    return stream ? stream->remainingFrames() : sound->frames() - pos;
}

uint64_t Mixer::start(const QString& channel, PcmPtr sound)
{
    Voice v;
    // A null sound becomes one of zero frames, so the channel is held and reports Ended, not
    // Closed, and hasMore() can dereference sound.
    v.sound = sound ? std::move(sound) : std::make_shared<const Pcm>();
    return startVoice(channel, std::move(v));
}

uint64_t Mixer::startStream(const QString& channel, PcmStreamPtr stream)
{
    if (!stream) return start(channel, PcmPtr());
    Voice v;
    v.stream = std::move(stream);
    return startVoice(channel, std::move(v));
}

uint64_t Mixer::startVoice(const QString& channel, Voice voice)
{
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        hook = startHook_;
    }
    // Called on a copy with the mutex released: a hook that calls anyPlaying() or mix() would
    // otherwise lock the non-recursive mutex twice.
    if (hook) hook();

    Voice old;
    uint64_t serial = 0;
    {
        std::lock_guard lock(mutex_);
        // A new channel gets an empty voice here, filled before the lock is released, so no other
        // thread sees one with neither sound nor stream.
        Voice& v = voices_[channel];
        old = std::move(v);
        v = std::move(voice);
        v.serial = serial = nextSerial_++;
    }
    // The sound cut off goes outside the lock: its producer is stopped and
    // waited for.
    if (old.stream) old.stream->cancel();
    {
        std::lock_guard lock(mutex_);
        hook = startedHook_;
    }
    if (hook) hook();
    return serial;
}

void Mixer::close(const QString& channel)
{
    Voice old;
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(channel);
        if (it == voices_.end()) return;
        old = std::move(it->second);
        voices_.erase(it);
    }
    // Cancelling, and any join when old releases the last reference, happen after the unlock, so
    // mix() is not held up.
    if (old.stream) old.stream->cancel();
}

Mixer::State Mixer::state(const QString& channel) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    if (it == voices_.end() || (it->second.stream && it->second.stream->failed())) return State::Closed;
    return it->second.hasMore() ? State::Playing : State::Ended;
}

bool Mixer::isPlaying(const QString& channel, uint64_t serial) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    // The serial check makes a replaced play report false even while its successor plays on the
    // same channel.
    return it != voices_.end() && it->second.serial == serial && it->second.hasMore();
}

uint64_t Mixer::serialOf(const QString& channel) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    return it == voices_.end() ? 0 : it->second.serial;
}

int64_t Mixer::remainingFrames(const QString& channel) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    return it == voices_.end() ? 0 : it->second.remaining();
}

int64_t Mixer::bufferedFrames(const QString& channel) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    if (it == voices_.end()) return 0;
    const Voice& v = it->second;
    return v.stream ? v.stream->bufferedFrames() : v.sound->frames() - v.pos;
}

bool Mixer::anyPlaying() const
{
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& kv) { return kv.second.hasMore(); });
}

QStringList Mixer::openChannels() const
{
    std::lock_guard lock(mutex_);
    QStringList names;
    for (const auto& kv : voices_)
        names.append(kv.first);
    return names;
}

void Mixer::mix(int16_t* out, int64_t frames)
{
    if (frames <= 0) return;
    const size_t n = static_cast<size_t>(frames) * kMixChannels;
    std::lock_guard lock(mutex_);
    acc_.assign(n, 0);
    for (auto& kv : voices_) {
        Voice& v = kv.second;
        if (v.stream) {
            v.stream->mixInto(acc_.data(), frames);
            // The stream adds what it has buffered and keeps its own position, so pos stays unused
            // here.
            continue;
        }
        // With 1000 frames in the sound, pos 900 and 256 asked for, take is 100; the other 156
        // frames keep the sum of the other voices.
        const int64_t take = std::min(frames, v.sound->frames() - v.pos);
        if (take <= 0) continue;
        const int16_t* src = v.sound->samples.data() + v.pos * kMixChannels;
        const size_t count = static_cast<size_t>(take) * kMixChannels;
        for (size_t i = 0; i < count; ++i)
            acc_[i] += src[i];
        v.pos += take;
    }
    // Clipping waits until all voices are summed: 30000 + 10000 - 15000 gives 25000, where
    // clipping after each addition would give 17767.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(acc_[i], -32768, 32767));
}

void Mixer::waitForDecoders(int64_t frames, int maxWaitMs) const
{
    // The copied pointers keep the streams alive if their channels are closed during the wait.
    std::vector<PcmStreamPtr> decoders;
    {
        std::lock_guard lock(mutex_);
        for (const auto& kv : voices_)
            if (kv.second.stream && kv.second.stream->underrun() == PcmStream::Underrun::WaitForProducer)
                decoders.push_back(kv.second.stream);
    }
    // Outside the lock: the channels stay free for others meanwhile.
    for (const PcmStreamPtr& s : decoders)
        s->waitForFrames(frames, maxWaitMs);
}

void Mixer::setStartHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    startHook_ = std::move(hook);
}

void Mixer::setStartedHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    startedHook_ = std::move(hook);
}

} // namespace yorne
