/*
 * Holds one voice per channel name and adds the voices up into one output stream. start() puts a
 * sound on a channel, mix() moves each voice's position forward, and the queries compare that
 * position with the sound's length. A finished voice stays in the map as Ended until close() or a
 * new start(). The voices are shared between callers under mutex_.
 */
#include "sound/Mixer.h"

#include <algorithm>

namespace yorne {

uint64_t Mixer::start(const QString& channel, PcmPtr sound)
{
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        hook = startHook_;
    }
    // The hook runs with mutex_ released, so it may call the mixer's own methods, which take that
    // lock. The new sound is not yet registered at this point.
    if (hook) hook();

    std::lock_guard lock(mutex_);
    Voice& v = voices_[channel];
    // An empty sound stands in for null, so the other methods can dereference it unchecked; the
    // channel then reads Ended at once.
    v.sound = sound ? std::move(sound) : std::make_shared<const Pcm>();
    v.pos = 0;
    v.serial = nextSerial_++;
    return v.serial;
}

void Mixer::close(const QString& channel)
{
    std::lock_guard lock(mutex_);
    voices_.erase(channel);
}

Mixer::State Mixer::state(const QString& channel) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    if (it == voices_.end()) return State::Closed;
    return it->second.pos < it->second.sound->frames() ? State::Playing : State::Ended;
}

// The serial tells a sound from its successor on the channel: if 7 is replaced by 8, asking for 7
// gives false.
bool Mixer::isPlaying(const QString& channel, uint64_t serial) const
{
    std::lock_guard lock(mutex_);
    auto it = voices_.find(channel);
    return it != voices_.end() && it->second.serial == serial && it->second.pos < it->second.sound->frames();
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
    return it == voices_.end() ? 0 : it->second.sound->frames() - it->second.pos;
}

bool Mixer::anyPlaying() const
{
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [](const auto& kv) { return kv.second.pos < kv.second.sound->frames(); });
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
        // With 100 frames left of 512 wanted, 100 are added and the rest keeps the zeros from
        // assign().
        const int64_t take = std::min(frames, v.sound->frames() - v.pos);
        if (take <= 0) continue;
        const int16_t* src = v.sound->samples.data() + v.pos * kMixChannels;
        const size_t count = static_cast<size_t>(take) * kMixChannels;
        for (size_t i = 0; i < count; ++i)
            acc_[i] += src[i];
        v.pos += take;
    }
    // Clamping comes after the whole sum: 30000 + 10000 gives 32767 instead of wrapping round.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(acc_[i], -32768, 32767));
}

void Mixer::setStartHook(std::function<void()> hook)
{
    std::lock_guard lock(mutex_);
    startHook_ = std::move(hook);
}

} // namespace yorne
