#pragma once
// Turns WAV, MP3 and MIDI files into the mixer's sample format.

#include "audio/Pcm.h"
#include "audio/PcmStream.h"
#include "core/LazyLibraries.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace yorne {

enum class SoundType { Wav, Mp3, Midi };

// The type of a sound file by the last three characters of its path,
// trailing blanks ignored, in any case: "WAV", "MP3" or "MID"; none else.
std::optional<SoundType> soundTypeOf(const QString& path);

// Interleaved float samples (-1..1) of any rate and channel count, as the
// mixer's format: mono is doubled, channels past the second are dropped, the
// rate is converted by linear interpolation.
PcmPtr toMixFormat(const float* samples, int64_t frames, int channels, int rate);

// Whether the bytes are a standard MIDI file by their chunks: a header chunk
// of at least six bytes naming one track or more, then chunks that each fit
// in the file, at least one of them a track.
bool isStandardMidiFile(const QByteArray& data);

// The same conversion block by block, for a sound whose end is not known
// yet: the blocks together give exactly what toMixFormat gives for the whole.
class MixFormatConverter {
public:
    MixFormatConverter(int channels, int rate);
    // Appends to out the mixer frames that the input so far settles.
    void push(const float* samples, int64_t frames, std::vector<int16_t>& out);
    // Appends the last frames once the input has ended.
    void finish(std::vector<int16_t>& out);

private:
    void convertUpTo(const std::vector<float>& window, int64_t windowStart, int64_t inputFrames,
                     bool clampToEnd, std::vector<int16_t>& out);

    int channels_;
    int rate_;
    double step_;
    int64_t inFrames_ = 0;    // input frames pushed
    int64_t outNext_ = 0;     // next output frame
    std::vector<float> last_; // the last input frame pushed (stereo)
};

inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Longest sound kept; the rest of a longer file is not played.
inline constexpr int64_t kMaxSoundMs = 10 * 60 * 1000;
inline constexpr int64_t kMaxSoundFrames = kMaxSoundMs * kMixRate / 1000;
// Sample rates a sampled sound may have; a file that declares another is
// refused as unreadable (no real file has one, and converting from it would
// multiply its frames many thousand times).
inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 384000;
// How far a decoder runs ahead of what has been played.
inline constexpr int64_t kDecodeAheadFrames = 4 * kMixRate;

class SoundDecoder {
public:
    explicit SoundDecoder(QString soundFont = QString::fromLatin1(kGeneralMidiSoundFont));
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // The sound decoded while it plays, or nullptr when the file cannot be
    // read as the type. The first song loads the soundfont in the
    // background; a song asked for meanwhile starts once it is there. Here
    // the file is only opened and checked (and a sampled sound's first block
    // read); it is converted or rendered on a thread of the stream's own, a
    // few seconds ahead of what has been played, and that thread ends with
    // the stream. A song whose tracks turn out unreadable there ends as a
    // failed stream.
    PcmStreamPtr stream(const QString& path, SoundType type);
    // The whole sound, or nullptr when the file cannot be read as the type.
    PcmPtr decode(const QString& path, SoundType type);

    // Synthesizers with the soundfont loaded, one for each song playing at
    // once; shared with the streams, which may outlive the decoder.
    struct SynthPool;

private:
    PcmStreamPtr streamSampled(const QString& path, SoundType type);
    PcmStreamPtr streamMidi(const QString& path);

    std::shared_ptr<SynthPool> synths_;
};

} // namespace yorne
