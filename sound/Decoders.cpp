#include "sound/Decoders.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <fluidsynth.h>
#include <sndfile.h>
#include <vector>

namespace yorne {

namespace {

constexpr int64_t kMaxFrames = kMaxSoundMs * kMixRate / 1000;
constexpr sf_count_t kReadFrames = 4096;
constexpr int kSynthFrames = 512;
// FluidSynth's default gain of 0.2 leaves the General MIDI set far quieter
// than the sampled sounds.
constexpr double kSynthGain = 0.8;
// Notes still sounding when the song ends are let ring out for at most this long.
constexpr int64_t kMaxTailFrames = 3 * kMixRate;
constexpr int kSilenceLevel = 4;

bool isSilent(int16_t s)
{
    return std::abs(s) <= kSilenceLevel;
}

int16_t toSample(float x)
{
    return static_cast<int16_t>(std::clamp<long>(std::lrint(x * 32768.0f), -32768, 32767));
}

bool acceptsFormat(SoundType type, int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const bool riff = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
    // The MPEG player also plays wave files; the wave player only RIFF files.
    if (type == SoundType::Wav) return riff;
    return riff || major == SF_FORMAT_MPEG;
}

} // namespace

std::optional<SoundType> soundTypeOf(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && path.at(end - 1) == QLatin1Char(' '))
        --end;
    if (end < 3) return std::nullopt;
    const QString tail = path.mid(end - 3, 3).toUpper();
    if (tail == QLatin1String("WAV")) return SoundType::Wav;
    if (tail == QLatin1String("MP3")) return SoundType::Mp3;
    if (tail == QLatin1String("MID")) return SoundType::Midi;
    return std::nullopt;
}

PcmPtr toMixFormat(const float* samples, int64_t frames, int channels, int rate)
{
    auto pcm = std::make_shared<Pcm>();
    if (!samples || frames <= 0 || channels <= 0 || rate <= 0) return pcm;
    const int right = channels == 1 ? 0 : 1;
    auto at = [&](int64_t f, int c) { return samples[f * channels + (c == 0 ? 0 : right)]; };

    if (rate == kMixRate) {
        pcm->samples.resize(static_cast<size_t>(frames) * kMixChannels);
        for (int64_t f = 0; f < frames; ++f)
            for (int c = 0; c < kMixChannels; ++c)
                pcm->samples[f * kMixChannels + c] = toSample(at(f, c));
        return pcm;
    }

    const int64_t outFrames = (frames * kMixRate + rate / 2) / rate;
    pcm->samples.resize(static_cast<size_t>(outFrames) * kMixChannels);
    const double step = static_cast<double>(rate) / kMixRate;
    for (int64_t f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        const int64_t i0 = std::min(static_cast<int64_t>(pos), frames - 1);
        const int64_t i1 = std::min(i0 + 1, frames - 1);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < kMixChannels; ++c)
            pcm->samples[f * kMixChannels + c] = toSample(at(i0, c) + (at(i1, c) - at(i0, c)) * frac);
    }
    return pcm;
}

struct SoundDecoder::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    ~Synth()
    {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }

    static std::unique_ptr<Synth> make(const QString& soundFont)
    {
        if (!QFileInfo(soundFont).isFile()) return nullptr;
        // Sound failures are silent: keep the synthesizer's messages off the console.
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);

        auto s = std::make_unique<Synth>();
        s->settings = new_fluid_settings();
        if (!s->settings) return nullptr;
        fluid_settings_setnum(s->settings, "synth.sample-rate", kMixRate);
        fluid_settings_setnum(s->settings, "synth.gain", kSynthGain);
        // The song is rendered ahead of time, so the player must follow the
        // samples written, not the wall clock.
        fluid_settings_setstr(s->settings, "player.timing-source", "sample");
        fluid_settings_setint(s->settings, "synth.lock-memory", 0);
        s->synth = new_fluid_synth(s->settings);
        if (!s->synth) return nullptr;
        if (fluid_synth_sfload(s->synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED)
            return nullptr;
        return s;
    }
};

SoundDecoder::SoundDecoder(QString soundFont) : soundFont_(std::move(soundFont)) {}

SoundDecoder::~SoundDecoder() = default;

PcmPtr SoundDecoder::decode(const QString& path, SoundType type)
{
    return type == SoundType::Midi ? decodeMidi(path) : decodeSampled(path, type);
}

PcmPtr SoundDecoder::decodeSampled(const QString& path, SoundType type)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return nullptr;
    if (!acceptsFormat(type, info.format) || info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return nullptr;
    }

    // The header's frame count is not trusted (it is wrong for some MP3
    // files): read until the decoder runs dry.
    const int64_t maxFrames = kMaxSoundMs * info.samplerate / 1000;
    std::vector<float> samples;
    int64_t frames = 0;
    while (frames < maxFrames) {
        const sf_count_t want = std::min<sf_count_t>(kReadFrames, maxFrames - frames);
        samples.resize(static_cast<size_t>(frames + want) * info.channels);
        const sf_count_t got = sf_readf_float(file, samples.data() + frames * info.channels, want);
        if (got <= 0) break;
        frames += got;
    }
    sf_close(file);
    samples.resize(static_cast<size_t>(frames) * info.channels);

    // An MPEG stream in which not one frame decodes is not a sound.
    if (frames == 0 && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) return nullptr;
    return toMixFormat(samples.data(), frames, info.channels, info.samplerate);
}

PcmPtr SoundDecoder::decodeMidi(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray data = file.readAll();
    file.close();
    if (data.size() < 14 || !data.startsWith("MThd")) return nullptr;

    if (!synth_) synth_ = Synth::make(soundFont_);
    if (!synth_) return nullptr;
    fluid_synth_t* synth = synth_->synth;

    fluid_player_t* player = new_fluid_player(synth);
    if (!player) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    int64_t frames = 0;
    int totalTicks = 0;
    int64_t songEnd = -1;
    std::vector<int16_t> block(static_cast<size_t>(kSynthFrames) * kMixChannels);
    auto render = [&] {
        fluid_synth_write_s16(synth, kSynthFrames, block.data(), 0, kMixChannels, block.data(), 1,
                              kMixChannels);
        pcm->samples.insert(pcm->samples.end(), block.begin(), block.end());
        frames += kSynthFrames;
    };

    if (fluid_player_add_mem(player, data.constData(), static_cast<size_t>(data.size())) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < kMaxFrames) {
            render();
            totalTicks = std::max(totalTicks, fluid_player_get_total_ticks(player));
            if (songEnd < 0 && totalTicks > 0 && fluid_player_get_current_tick(player) >= totalTicks)
                songEnd = frames;
            // The player idles on after the song until the synthesizer falls
            // quiet; the sound ends once it is inaudible.
            if (songEnd >= 0 && std::all_of(block.begin(), block.end(), isSilent)) break;
        }
        if (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) fluid_player_stop(player);
        if (songEnd < 0) songEnd = frames;
        // Let the last notes ring out, as far as they are audible.
        const int64_t playerEnd = frames;
        while (totalTicks > 0 && frames - playerEnd < kMaxTailFrames && frames < kMaxFrames &&
               !std::all_of(block.begin(), block.end(), isSilent)) {
            render();
        }
    }
    delete_fluid_player(player);
    fluid_synth_system_reset(synth);

    // A file whose tracks could not be read plays nothing at all.
    if (totalTicks <= 0) return nullptr;
    // Nor is the inaudible end of the last block.
    int64_t end = frames;
    while (end > songEnd && isSilent(pcm->samples[end * kMixChannels - 1]) &&
           isSilent(pcm->samples[end * kMixChannels - 2]))
        --end;
    pcm->samples.resize(static_cast<size_t>(end) * kMixChannels);
    return pcm;
}

} // namespace yorne
