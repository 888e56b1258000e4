#pragma once
// The speech of a long text, piece by piece: each piece is read and
// synthesised on its own, a few seconds ahead of what is heard, into a
// bounded stream that the mixer plays. The reading and the voice are handed
// in, so this runs as well with a stand-in voice.

#include "audio/Decoders.h"
#include "audio/Pcm.h"
#include "audio/PcmStream.h"
#include "speech/SpeechVoiceSettings.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace yorne {

// How a long text is spoken: in pieces of at most chunkChars characters,
// each read and synthesised on its own, a few seconds ahead of what is
// heard; no more than maxFrames of sound (the longest sound the player
// plays), and nothing past the first maxChars characters.
struct SpeechLimits {
    qsizetype chunkChars = 200;
    int64_t maxFrames = kMaxSoundFrames;
    qsizetype maxChars = 200000;
};
inline constexpr int64_t kSpeechAheadFrames = 6 * kMixRate;

// The reading of one piece of text (empty: nothing to say).
using SpeechReadingFn = std::function<QString(const QString& piece)>;
// Synthesises a reading, handing mono samples at the voice's rate to write
// as they come (write answers false to end it early); false on a failure.
using SpeechSynthFn =
    std::function<bool(const QString& reading, const std::function<bool(const int16_t*, int64_t)>& write)>;

// Speaks text into out piece by piece, in the mixer's format, within the
// limits; onFirstSamples runs once the first samples are written. Returns
// false when a synthesis failed. The stream is not finished here.
//
// Each clause of a reading (up to and with its 、 or 。) is synthesised on
// its own, its leading and trailing silence cut off, and the pause after it
// is written as silence of exactly its length: the voice's own pauses at
// the marks, and the silence of a closure at a clause's edge, would
// otherwise add to it. A line end of the text (CR LF, LF, a lone CR) makes
// the pause before the next line the line pause. Nothing is added before
// the first sound or after the last.
//
// With synthesiseEnglish (a voice of the same rate), the English runs of a
// line (speechRuns) are handed to it as they are written, not read; their
// clauses end at , ; : (the comma pause) and . ! ? (the sentence pause)
// before a blank or the run's end. Without it every run is read.
bool speakInChunks(const QString& text, int voiceRate, const SpeechReadingFn& reading,
                   const SpeechSynthFn& synthesise, PcmStream& out,
                   const std::function<void()>& onFirstSamples, const SpeechLimits& limits = {},
                   const SpeechPauses& pauses = {}, const SpeechSynthFn& synthesiseEnglish = {});

// A sample at most this far from zero is silence at the edges of a clause.
inline constexpr int kSpeechSilenceLevel = 8;

} // namespace yorne
