/*
 * Cuts a long text into pieces, passes each through the handed-in reading and synthesis, and
 * writes the converted sound to a stream. The synthesiser pushes its samples through the write
 * lambda, which converts them into block; flush then hands block to the stream and empties it.
 * Both share the stopped flag, which also ends the loop over the pieces.
 */
#include "sound/SpeechChunks.h"

#include "sound/SpeechTextRules.h"

#include <algorithm>
#include <vector>

namespace yorne {

bool speakInChunks(const QString& text, int voiceRate, const SpeechReadingFn& reading,
                   const SpeechSynthFn& synthesise, PcmStream& out,
                   const std::function<void()>& onFirstSamples, const SpeechLimits& limits)
{
    // One converter serves the whole text, so it is finished once, after the last piece, and not
    // between pieces.
    MixFormatConverter converter(1, voiceRate);
    int64_t written = 0;
    bool stopped = false; // the cap was reached or the stream refused
    bool any = false;
    std::vector<float> floats;
    std::vector<int16_t> block;
    // Writes what the converter gave, as far as the cap allows.
    auto flush = [&] {
        int64_t frames = static_cast<int64_t>(block.size()) / kMixChannels;
        // With maxFrames 1000 and 900 already written, a block of 150 frames is trimmed to 100 and
        // the speech stops; a block that fits exactly stops it too.
        if (written + frames >= limits.maxFrames) {
            frames = std::max<int64_t>(limits.maxFrames - written, 0);
            stopped = true;
        }
        if (frames > 0) {
            if (!out.write(block.data(), frames)) stopped = true;
            written += frames;
            if (!any) {
                any = true;
                if (onFirstSamples) onFirstSamples();
            }
        }
        block.clear();
        return !stopped;
    };
    auto write = [&](const int16_t* samples, int64_t frames) {
        if (stopped) return false;
        floats.resize(static_cast<size_t>(frames));
        for (int64_t i = 0; i < frames; ++i)
            floats[static_cast<size_t>(i)] = samples[i] / 32768.0f;
        converter.push(floats.data(), frames, block);
        return flush();
    };

    const qsizetype end = std::min<qsizetype>(text.size(), limits.maxChars);
    const QString spoken = end < text.size() ? text.left(end) : text;
    bool ok = true;
    for (qsizetype from = 0; from < end && !stopped && !out.isCancelled();) {
        const qsizetype to = nextSpeechChunk(spoken, from, limits.chunkChars);
        const QString said = reading(spoken.mid(from, to - from));
        from = to;
        if (said.isEmpty()) continue;
        // Once stopped is set, a false answer can simply mean that write ended the synthesis
        // early, so it is not counted as a failure.
        if (!synthesise(said, write) && !stopped) {
            ok = false;
            break;
        }
    }
    if (!stopped && !out.isCancelled()) {
        converter.finish(block);
        flush();
    }
    return ok;
}

} // namespace yorne
