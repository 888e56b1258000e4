#pragma once
// Turns WAV, MP3 and MIDI files into the mixer's sample format.

#include "sound/Pcm.h"

#include <QString>
#include <memory>
#include <optional>

namespace yorne {

enum class SoundType { Wav, Mp3, Midi };

// The type of a sound file by the last three characters of its path,
// trailing blanks ignored, in any case: "WAV", "MP3" or "MID"; none else.
std::optional<SoundType> soundTypeOf(const QString& path);

// Interleaved float samples (-1..1) of any rate and channel count, as the
// mixer's format: mono is doubled, channels past the second are dropped, the
// rate is converted by linear interpolation.
PcmPtr toMixFormat(const float* samples, int64_t frames, int channels, int rate);

inline constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Longest sound kept; the rest of a longer file is not played.
inline constexpr int64_t kMaxSoundMs = 10 * 60 * 1000;

class SoundDecoder {
public:
    explicit SoundDecoder(QString soundFont = QString::fromLatin1(kGeneralMidiSoundFont));
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // The whole sound, or nullptr when the file cannot be read as the type.
    PcmPtr decode(const QString& path, SoundType type);

private:
    PcmPtr decodeSampled(const QString& path, SoundType type);
    PcmPtr decodeMidi(const QString& path);

    // The synthesizer with its soundfont loaded, made at the first MIDI file.
    struct Synth;
    QString soundFont_;
    std::unique_ptr<Synth> synth_;
};

} // namespace yorne
