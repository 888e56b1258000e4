#pragma once
// The one sample format that every decoded sound and every mixed block uses:
// 44100 frames a second, two channels, interleaved signed 16-bit samples.

#include <cstdint>
#include <memory>
#include <vector>

namespace yorne {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

struct Pcm {
    std::vector<int16_t> samples; // L, R, L, R, ...

    int64_t frames() const { return static_cast<int64_t>(samples.size()) / kMixChannels; }
};

// Decoded sounds are shared read-only between the player and the mixer.
using PcmPtr = std::shared_ptr<const Pcm>;

} // namespace yorne
