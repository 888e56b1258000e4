#pragma once
// Small sound files written by the tests themselves, and measurements of
// recorded samples. Header-only; it writes with libsndfile, which the test
// support library links (the program itself opens it on first use).

#include "audio/Pcm.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace yorne::test {

// Japanese text in the tests' own (UTF-8) source.
inline QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The value of channel c at frame f, in -1..1.
using SignalFn = std::function<float(int64_t f, int c)>;

inline SignalFn constantSignal(float value)
{
    return [value](int64_t, int) { return value; };
}

inline SignalFn sineSignal(double hz, int rate, float amplitude = 0.5f)
{
    return [=](int64_t f, int) {
        return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * f / rate));
    };
}

// Writes a sound file through libsndfile; false when the format cannot be written.
inline bool writeSampled(const QString& path, int format, int rate, int channels, int64_t frames,
                         const SignalFn& signal)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * channels + c] = signal(f, c);
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return written == frames;
}

inline bool writeWav(const QString& path, int64_t frames, const SignalFn& signal, int rate = kMixRate,
                     int channels = kMixChannels)
{
    return writeSampled(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, frames, signal);
}

inline bool writeMp3(const QString& path, int64_t frames, const SignalFn& signal, int rate = kMixRate,
                     int channels = kMixChannels)
{
    return writeSampled(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, rate, channels, frames, signal);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Bytes of a fixed pseudo-random sequence: a "damaged" file.
inline QByteArray noiseBytes(int size, uint32_t seed = 12345)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out[i] = static_cast<char>(seed >> 24);
    }
    return out;
}

// A Standard MIDI File of one track at 120 beats a minute (480 ticks a
// beat): an acoustic piano plays middle C and the E above it together for
// the given number of beats.
inline QByteArray midiSong(int beats = 1)
{
    auto be32 = [](QByteArray& b, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.append(static_cast<char>((v >> s) & 0xFF));
    };
    auto varLen = [](QByteArray& b, uint32_t v) {
        QByteArray bytes;
        bytes.prepend(static_cast<char>(v & 0x7F));
        while ((v >>= 7) != 0)
            bytes.prepend(static_cast<char>(0x80 | (v & 0x7F)));
        b.append(bytes);
    };
    QByteArray track;
    track.append("\x00\xFF\x51\x03\x07\xA1\x20", 7); // tempo 500000 us a beat
    track.append("\x00\xC0\x00", 3);                 // program: piano
    track.append("\x00\x90\x3C\x64", 4);             // note on C4
    track.append("\x00\x90\x40\x64", 4);             // note on E4
    varLen(track, static_cast<uint32_t>(beats) * 480);
    track.append("\x80\x3C\x40", 3);         // note off C4
    track.append("\x00\x80\x40\x40", 4);     // note off E4
    track.append("\x83\x60\xFF\x2F\x00", 5); // end of track a beat later

    QByteArray file("MThd");
    be32(file, 6);
    file.append("\x00\x00\x00\x01\x01\xE0", 6); // format 0, one track, 480 ticks a beat
    file.append("MTrk");
    be32(file, static_cast<uint32_t>(track.size()));
    file.append(track);
    return file;
}

// A Standard MIDI File of one track at 120 beats a minute: an acoustic
// piano plays one note a beat, rising and falling through an octave, for
// the given number of beats (600 beats: five minutes).
inline QByteArray midiMelody(int beats)
{
    auto be32 = [](QByteArray& b, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.append(static_cast<char>((v >> s) & 0xFF));
    };
    QByteArray track;
    track.append("\x00\xFF\x51\x03\x07\xA1\x20", 7); // tempo 500000 us a beat
    track.append("\x00\xC0\x00", 3);                 // program: piano
    const char scale[] = {60, 62, 64, 65, 67, 69, 71, 72, 71, 69, 67, 65, 64, 62};
    for (int i = 0; i < beats; ++i) {
        const char note = scale[i % static_cast<int>(sizeof scale)];
        track.append('\x00');
        track.append('\x90');
        track.append(note);
        track.append('\x64');
        track.append("\x83\x60", 2); // 480 ticks later
        track.append('\x80');
        track.append(note);
        track.append('\x40');
    }
    track.append("\x83\x60\xFF\x2F\x00", 5); // end of track a beat later

    QByteArray file("MThd");
    be32(file, 6);
    file.append("\x00\x00\x00\x01\x01\xE0", 6); // format 0, one track, 480 ticks a beat
    file.append("MTrk");
    be32(file, static_cast<uint32_t>(track.size()));
    file.append(track);
    return file;
}

// A Standard MIDI File of one track, a beat long, in which the piano
// strikes middle C notes times at the very start, each note on with its note
// off, all at delta 0 in running status: a few bytes a note, and a
// synthesizer that takes a long while before its first block.
inline QByteArray midiNoteFlood(int notes)
{
    auto be32 = [](QByteArray& b, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.append(static_cast<char>((v >> s) & 0xFF));
    };
    QByteArray track;
    track.reserve(notes * 6 + 16);
    track.append("\x00\x90\x3C\x64", 4); // note on C4, then running status
    for (int i = 0; i < notes; ++i) {
        if (i > 0) track.append("\x00\x3C\x64", 3);
        track.append("\x00\x3C\x00", 3); // note on at velocity 0: the note off
    }
    track.append("\x83\x60\xFF\x2F\x00", 5); // end of track a beat later

    QByteArray file("MThd");
    be32(file, 6);
    file.append("\x00\x00\x00\x01\x01\xE0", 6);
    file.append("MTrk");
    be32(file, static_cast<uint32_t>(track.size()));
    file.append(track);
    return file;
}

// Root mean square of frames [from, to) of interleaved stereo samples, in -1..1 units.
inline double rms(const std::vector<int16_t>& samples, int64_t from, int64_t to)
{
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, static_cast<int64_t>(samples.size()) / kMixChannels);
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (int64_t i = from * kMixChannels; i < to * kMixChannels; ++i) {
        const double x = samples[i] / 32768.0;
        sum += x * x;
    }
    return std::sqrt(sum / static_cast<double>((to - from) * kMixChannels));
}

// Index of the last frame with a sample louder than level, -1 when none.
inline int64_t lastAudibleFrame(const std::vector<int16_t>& samples, int level = 64)
{
    for (int64_t i = static_cast<int64_t>(samples.size()) - 1; i >= 0; --i)
        if (std::abs(samples[i]) > level) return i / kMixChannels;
    return -1;
}

} // namespace yorne::test
