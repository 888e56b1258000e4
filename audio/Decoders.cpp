/*
 * Turns sampled sound into the mixer's 16-bit format and picks the decoder for a file by its type.
 * MixFormatConverter keeps its place in input and output frames between calls: push() gives the
 * frames whose neighbours are both known, finish() the remainder, and toMixFormat() is one push()
 * followed by finish(). SoundDecoder::decode() has no path of its own: it drains the stream that
 * stream() opens until nothing is left.
 */
#include "audio/Decoders.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace yorne {

namespace {

constexpr int64_t kCopyFrames = 4096;

int16_t toSample(float x)
{
    // Full scale 1.0 gives 32768, one more than the type holds, so it is clamped to 32767.
    return static_cast<int16_t>(std::clamp<long>(std::lrint(x * 32768.0f), -32768, 32767));
}

} // namespace

std::optional<SoundType> soundTypeOf(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == QLatin1Char(' '))
        --end;
    if (end < 3) return std::nullopt;
    // No dot is looked for: "a.mid " gives MID, while "a.midi" ends in IDI and has no type.
    const QString tail = path.mid(end - 3, 3).toUpper();
    if (tail == QLatin1String("WAV")) return SoundType::Wav;
    if (tail == QLatin1String("MP3")) return SoundType::Mp3;
    if (tail == QLatin1String("MID")) return SoundType::Midi;
    return std::nullopt;
}

// Both values are raised to at least 1, as convertUpTo() divides by the rate and push() by the
// channels.
MixFormatConverter::MixFormatConverter(int channels, int rate)
    : channels_(std::max(channels, 1)), rate_(std::max(rate, 1)), step_(static_cast<double>(rate_) / kMixRate)
{
}

void MixFormatConverter::convertUpTo(const std::vector<float>& window, int64_t windowStart,
                                     int64_t inputFrames, bool clampToEnd, std::vector<int16_t>& out)
{
    const int right = channels_ == 1 ? 0 : 1;
    auto at = [&](int64_t f, int c) {
        return window[static_cast<size_t>((f - windowStart) * channels_ + (c == 0 ? 0 : right))];
    };
    // At half the mixer's rate, two input frames make four: push() gives positions 0 and 0.5, then
    // finish() gives 1 and 1.5, both from the last frame.
    const int64_t total =
        clampToEnd ? std::max(outNext_, (inputFrames * kMixRate + rate_ / 2) / rate_) : INT64_MAX;
    for (; outNext_ < total; ++outNext_) {
        const double pos = static_cast<double>(outNext_) * step_;
        const int64_t whole = static_cast<int64_t>(pos);
        // Until the input has ended, a frame waits for both its neighbours.
        if (!clampToEnd && whole + 1 >= inputFrames) break;
        const int64_t i0 = std::min(whole, inputFrames - 1);
        const int64_t i1 = std::min(i0 + 1, inputFrames - 1);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < kMixChannels; ++c)
            out.push_back(toSample(at(i0, c) + (at(i1, c) - at(i0, c)) * frac));
    }
}

void MixFormatConverter::push(const float* samples, int64_t frames, std::vector<int16_t>& out)
{
    if (!samples || frames <= 0) return;
    // The window: the last frame of the previous block, then this block.
    std::vector<float> window(last_);
    window.insert(window.end(), samples, samples + frames * channels_);
    // Input number of the window's first frame: one before this block, or 0 on the first push,
    // when last_ is still empty.
    const int64_t windowStart = inFrames_ - static_cast<int64_t>(last_.size()) / channels_;
    inFrames_ += frames;
    convertUpTo(window, windowStart, inFrames_, false, out);
    last_.assign(samples + (frames - 1) * channels_, samples + frames * channels_);
}

void MixFormatConverter::finish(std::vector<int16_t>& out)
{
    if (inFrames_ == 0) return;
    // One frame is enough here: push() stopped at a position whose right neighbour was missing, so
    // every position left falls on or after the last frame.
    convertUpTo(last_, inFrames_ - 1, inFrames_, true, out);
}

PcmPtr toMixFormat(const float* samples, int64_t frames, int channels, int rate)
{
    auto pcm = std::make_shared<Pcm>();
    // Unusable input gives an empty sound, not a null pointer.
    if (!samples || frames <= 0 || channels <= 0 || rate <= 0) return pcm;
    pcm->samples.reserve(static_cast<size_t>((frames * kMixRate + rate / 2) / rate) * kMixChannels);
    MixFormatConverter converter(channels, rate);
    converter.push(samples, frames, pcm->samples);
    converter.finish(pcm->samples);
    return pcm;
}

SoundDecoder::~SoundDecoder() = default;

PcmStreamPtr SoundDecoder::stream(const QString& path, SoundType type)
{
    return type == SoundType::Midi ? streamMidi(path) : streamSampled(path, type);
}

PcmPtr SoundDecoder::decode(const QString& path, SoundType type)
{
    PcmStreamPtr s = stream(path, type);
    if (!s) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    std::vector<int32_t> acc(static_cast<size_t>(kCopyFrames) * kMixChannels);
    while (s->hasMore()) {
        // A whole decode waits for its producer, however slow.
        if (!s->waitForFrames(kCopyFrames, PcmStream::kProducerWaitMs)) continue;
        std::fill(acc.begin(), acc.end(), 0);
        const int64_t n = s->mixInto(acc.data(), kCopyFrames);
        // Only the n frames delivered are kept, as a block may come up short.
        pcm->samples.insert(pcm->samples.end(), acc.begin(), acc.begin() + n * kMixChannels);
    }
    // Asked only after draining, since a song's tracks may prove unreadable on the producer's
    // thread; whatever was gathered is then dropped.
    if (s->failed()) return nullptr;
    return pcm;
}

} // namespace yorne
