// Songs: standard MIDI files rendered by FluidSynth.
#include "audio/Decoders.h"

#include "core/LazyLibrary.h"
#include "core/ReadCapped.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fluidsynth.h>
#include <mutex>
#include <thread>
#include <vector>

namespace yorne {

namespace {

constexpr int64_t kMaxFrames = kMaxSoundFrames;
// A song file is a few kilobytes; a file far longer is not read.
constexpr qint64 kMaxMidiFileBytes = 16 * 1024 * 1024;
// Blocks rendered before the player's first answer tells a song from a
// file whose tracks cannot be read.
constexpr int64_t kFirstSongFrames = 16 * 512;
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

// FluidSynth's functions, looked up when the first song is asked for: the
// library and what it pulls in (audio servers, SDL) stay out of a run that
// plays no MIDI.
// clang-format off
#define YORNE_FLUIDSYNTH_FUNCTIONS(X) \
    X(fluid_set_log_function) \
    X(new_fluid_settings) \
    X(delete_fluid_settings) \
    X(fluid_settings_setnum) \
    X(fluid_settings_setstr) \
    X(fluid_settings_setint) \
    X(new_fluid_synth) \
    X(delete_fluid_synth) \
    X(fluid_synth_sfload) \
    X(fluid_synth_system_reset) \
    X(fluid_synth_write_s16) \
    X(new_fluid_player) \
    X(delete_fluid_player) \
    X(fluid_player_add_mem) \
    X(fluid_player_play) \
    X(fluid_player_stop) \
    X(fluid_player_get_status) \
    X(fluid_player_get_total_ticks) \
    X(fluid_player_get_current_tick)
// clang-format on

YORNE_FUNCTION_TABLE(FluidSynth, bindFluidSynth, YORNE_FLUIDSYNTH_FUNCTIONS)

// The functions, or nullptr when the library cannot be loaded.
const FluidSynth* fluidSynth()
{
    return lazyFunctions<FluidSynth>(kFluidSynthLibrary, bindFluidSynth);
}

struct Synth {
    const FluidSynth& fs;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;

    explicit Synth(const FluidSynth& functions) : fs(functions) {}
    ~Synth()
    {
        if (synth) fs.delete_fluid_synth(synth);
        if (settings) fs.delete_fluid_settings(settings);
    }

    static std::unique_ptr<Synth> make(const QString& soundFont)
    {
        if (!QFileInfo(soundFont).isFile()) return nullptr;
        const FluidSynth* fs = fluidSynth();
        if (!fs) return nullptr;
        // Sound failures are silent: keep the synthesizer's messages off the console.
        static std::once_flag quiet;
        std::call_once(quiet, [fs] {
            for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
                fs->fluid_set_log_function(level, nullptr, nullptr);
        });

        auto s = std::make_unique<Synth>(*fs);
        s->settings = fs->new_fluid_settings();
        if (!s->settings) return nullptr;
        fs->fluid_settings_setnum(s->settings, "synth.sample-rate", kMixRate);
        fs->fluid_settings_setnum(s->settings, "synth.gain", kSynthGain);
        // The song is rendered ahead of time, so the player must follow the
        // samples written, not the wall clock.
        fs->fluid_settings_setstr(s->settings, "player.timing-source", "sample");
        fs->fluid_settings_setint(s->settings, "synth.lock-memory", 0);
        s->synth = fs->new_fluid_synth(s->settings);
        if (!s->synth) return nullptr;
        if (fs->fluid_synth_sfload(s->synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED)
            return nullptr;
        return s;
    }
};

} // namespace

struct SoundDecoder::SynthPool {
    static constexpr size_t kMaxIdle = 4;

    QString soundFont;
    std::mutex mutex;
    std::vector<std::unique_ptr<Synth>> idle;
    int out = 0; // synthesizers playing songs, under mutex
    std::condition_variable returned;
    static constexpr std::chrono::milliseconds kReturnWait{100};
    // Loads the first synthesizer in the background when the first song is
    // asked for: the soundfont takes longer than a sound may keep the user
    // waiting, and a run that plays no song never holds it.
    std::thread warmUp;
    std::mutex warmUpMutex; // held while the warm-up is started or waited for
    // Read without the lock: a song's thread holds it while it waits for
    // the soundfont, and the next song's start must not wait with it.
    std::atomic<bool> warmUpStarted{false};

    ~SynthPool()
    {
        std::lock_guard lock(warmUpMutex);
        if (warmUp.joinable()) warmUp.join();
    }

    void startWarmUp()
    {
        if (warmUpStarted) return;
        std::lock_guard lock(warmUpMutex);
        if (warmUpStarted) return;
        warmUpStarted = true;
        warmUp = std::thread([this] {
            if (std::unique_ptr<Synth> s = Synth::make(soundFont)) {
                std::lock_guard lock(mutex);
                idle.push_back(std::move(s));
            }
        });
    }

    std::unique_ptr<Synth> take()
    {
        {
            std::lock_guard lock(warmUpMutex);
            if (warmUp.joinable()) warmUp.join();
        }
        {
            std::unique_lock lock(mutex);
            // A song just cut off gives its synthesizer back a moment after
            // the next one starts: that one is worth the short wait, a
            // soundfont loaded afresh is not.
            if (idle.empty() && out > 0)
                returned.wait_for(lock, kReturnWait, [this] { return !idle.empty(); });
            if (!idle.empty()) {
                std::unique_ptr<Synth> s = std::move(idle.back());
                idle.pop_back();
                ++out;
                return s;
            }
        }
        std::unique_ptr<Synth> s = Synth::make(soundFont);
        if (s) {
            std::lock_guard lock(mutex);
            ++out;
        }
        return s;
    }

    void give(std::unique_ptr<Synth> s)
    {
        s->fs.fluid_synth_system_reset(s->synth);
        std::lock_guard lock(mutex);
        --out;
        if (idle.size() < kMaxIdle) idle.push_back(std::move(s));
        returned.notify_all();
    }
};

namespace {

// A song rendered block by block into a stream. The player idles on after
// the song until the synthesizer falls quiet; the sound ends once it is
// inaudible, and its inaudible end is not played.
class SongRender {
public:
    SongRender(std::shared_ptr<SoundDecoder::SynthPool> pool, std::unique_ptr<Synth> synth,
               fluid_player_t* player)
        : pool_(std::move(pool)), synth_(std::move(synth)), fs_(synth_->fs), player_(player),
          block_(static_cast<size_t>(kSynthFrames) * kMixChannels)
    {
    }

    ~SongRender()
    {
        if (fs_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) fs_.fluid_player_stop(player_);
        fs_.delete_fluid_player(player_);
        pool_->give(std::move(synth_));
    }

    // Renders until the player has read the song's length (or given up).
    // False when the file's tracks could not be read.
    bool start(PcmStream& out)
    {
        while (totalTicks_ <= 0 && frames_ < kFirstSongFrames && songStep(out)) {
        }
        return totalTicks_ > 0;
    }

    // The rest of the song and its ring-out.
    void finish(PcmStream& out)
    {
        while (songStep(out)) {
        }
        if (refused_) return;
        if (fs_.fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) fs_.fluid_player_stop(player_);
        if (songEnd_ < 0) songEnd_ = frames_;
        // Let the last notes ring out, as far as they are audible.
        const int64_t playerEnd = frames_;
        while (totalTicks_ > 0 && frames_ - playerEnd < kMaxTailFrames && frames_ < kMaxFrames &&
               !blockSilent()) {
            render();
            if (!writeBlock(out)) return;
        }
    }

private:
    bool blockSilent() const { return std::all_of(block_.begin(), block_.end(), isSilent); }

    void render()
    {
        fs_.fluid_synth_write_s16(synth_->synth, kSynthFrames, block_.data(), 0, kMixChannels, block_.data(),
                                  1, kMixChannels);
        frames_ += kSynthFrames;
    }

    // One block of the song; false once the song is over.
    bool songStep(PcmStream& out)
    {
        if (songOver_) return false;
        if (fs_.fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING || frames_ >= kMaxFrames) {
            songOver_ = true;
            return false;
        }
        render();
        totalTicks_ = std::max(totalTicks_, fs_.fluid_player_get_total_ticks(player_));
        if (songEnd_ < 0 && totalTicks_ > 0 && fs_.fluid_player_get_current_tick(player_) >= totalTicks_)
            songEnd_ = frames_;
        if (!writeBlock(out) || (songEnd_ >= 0 && blockSilent())) {
            songOver_ = true;
            return false;
        }
        return true;
    }

    // Writes the block; after the song's end, silent frames are held back
    // until something audible follows them.
    bool writeBlock(PcmStream& out)
    {
        const int64_t blockStart = frames_ - kSynthFrames;
        int64_t keep = kSynthFrames;
        if (songEnd_ >= 0 && blockStart >= songEnd_) {
            while (keep > 0 && isSilent(block_[static_cast<size_t>(keep) * 2 - 1]) &&
                   isSilent(block_[static_cast<size_t>(keep) * 2 - 2]))
                --keep;
            if (keep == 0) {
                held_.insert(held_.end(), block_.begin(), block_.end());
                return true;
            }
        }
        bool ok = true;
        if (!held_.empty()) {
            ok = out.write(held_.data(), static_cast<int64_t>(held_.size()) / kMixChannels);
            held_.clear();
        }
        ok = ok && out.write(block_.data(), keep);
        held_.assign(block_.begin() + keep * kMixChannels, block_.end());
        if (!ok) refused_ = true;
        return ok;
    }

    std::shared_ptr<SoundDecoder::SynthPool> pool_;
    std::unique_ptr<Synth> synth_;
    const FluidSynth& fs_;
    fluid_player_t* player_;
    std::vector<int16_t> block_;
    std::vector<int16_t> held_;
    int64_t frames_ = 0;
    int totalTicks_ = 0;
    int64_t songEnd_ = -1;
    bool songOver_ = false;
    bool refused_ = false; // the stream was closed
};

// A synthesizer from the pool playing the song, rendered until its length is
// known; null when the song's tracks could not be read.
std::shared_ptr<SongRender> startSong(const std::shared_ptr<SoundDecoder::SynthPool>& pool,
                                      const QByteArray& data, PcmStream& out)
{
    std::unique_ptr<Synth> synth = pool->take();
    if (!synth) return nullptr;
    const FluidSynth& fs = synth->fs;
    fluid_player_t* player = fs.new_fluid_player(synth->synth);
    if (!player) {
        pool->give(std::move(synth));
        return nullptr;
    }
    const bool playing =
        fs.fluid_player_add_mem(player, data.constData(), static_cast<size_t>(data.size())) == FLUID_OK &&
        fs.fluid_player_play(player) == FLUID_OK;
    auto song = std::make_shared<SongRender>(pool, std::move(synth), player);
    if (!playing || !song->start(out)) return nullptr;
    return song;
}

} // namespace

bool isStandardMidiFile(const QByteArray& data)
{
    auto be32 = [&data](qsizetype at) {
        return (uint32_t(uint8_t(data[at])) << 24) | (uint32_t(uint8_t(data[at + 1])) << 16) |
               (uint32_t(uint8_t(data[at + 2])) << 8) | uint32_t(uint8_t(data[at + 3]));
    };
    if (data.size() < 14 || !data.startsWith("MThd")) return false;
    const uint32_t headerLength = be32(4);
    if (headerLength < 6 || headerLength > uint32_t(data.size() - 8)) return false;
    const int tracks = (uint8_t(data[10]) << 8) | uint8_t(data[11]);
    if (tracks == 0) return false;
    bool anyTrack = false;
    for (qsizetype at = 8 + qsizetype(headerLength); at + 8 <= data.size();) {
        const uint32_t length = be32(at + 4);
        if (length > uint32_t(data.size() - at - 8)) return false;
        anyTrack = anyTrack || data.mid(at, 4) == "MTrk";
        at += 8 + qsizetype(length);
    }
    return anyTrack;
}

SoundDecoder::SoundDecoder(QString soundFont) : synths_(std::make_shared<SynthPool>())
{
    synths_->soundFont = std::move(soundFont);
}

PcmStreamPtr SoundDecoder::streamMidi(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMidiFileBytes) return nullptr;
    const QByteArray data = readAtMost(file, kMaxMidiFileBytes + 1);
    file.close();
    if (data.size() < 14 || data.size() > kMaxMidiFileBytes || !data.startsWith("MThd")) return nullptr;
    // Without the synthesizer's library or the soundfont no song plays. The
    // library is opened with the first song, and the soundfont starts
    // loading then.
    if (!fluidSynth() || !QFileInfo(synths_->soundFont).isFile()) return nullptr;
    // A file that is no song is refused now, by its chunks; whether the
    // synthesizer can read its tracks is known only once it plays.
    if (!isStandardMidiFile(data)) return nullptr;
    synths_->startWarmUp();

    // The song is read and rendered on the stream's thread alone: a huge
    // one takes the synthesizer seconds before its first block, and the
    // caller never waits for that (nor for the soundfont). How long a song
    // lasts is known only once it has been rendered.
    auto stream = std::make_shared<PcmStream>(kDecodeAheadFrames, PcmStream::Underrun::WaitForProducer,
                                              kMaxSoundFrames);
    stream->startProducer([pool = synths_, data](PcmStream& s) {
        std::shared_ptr<SongRender> song = startSong(pool, data, s);
        // A file whose tracks could not be read plays nothing at all.
        if (!song) {
            s.fail();
            return;
        }
        song->finish(s);
        song.reset(); // the synthesizer goes back before the stream ends
    });
    return stream;
}

} // namespace yorne
