// Sampled sounds: WAV and MP3 files read by libsndfile.
#include "audio/Decoders.h"

#include "core/LazyLibrary.h"

#include <QFile>
#include <algorithm>
#include <sndfile.h>
#include <vector>

namespace yorne {

namespace {

constexpr sf_count_t kReadFrames = 4096;

bool acceptsFormat(SoundType type, int format)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const bool riff = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
    // The MPEG player also plays wave files; the wave player only RIFF files.
    if (type == SoundType::Wav) return riff;
    return riff || major == SF_FORMAT_MPEG;
}

// libsndfile's functions, looked up when the first sampled sound is decoded:
// the library and its codecs stay out of the program's start.
// clang-format off
#define YORNE_SNDFILE_FUNCTIONS(X) \
    X(sf_open) \
    X(sf_close) \
    X(sf_readf_float)
// clang-format on

YORNE_FUNCTION_TABLE(SndFile, bindSndFile, YORNE_SNDFILE_FUNCTIONS)

// The functions, or nullptr when the library cannot be loaded.
const SndFile* sndFile()
{
    return lazyFunctions<SndFile>(kSndFileLibrary, bindSndFile);
}

} // namespace

PcmStreamPtr SoundDecoder::streamSampled(const QString& path, SoundType type)
{
    // Without the library no sampled sound can be read: as for a file that
    // is no sound, there is none.
    const SndFile* sf = sndFile();
    if (!sf) return nullptr;
    SF_INFO info{};
    SNDFILE* raw = sf->sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!raw) return nullptr;
    std::shared_ptr<SNDFILE> file(raw, sf->sf_close);
    if (!acceptsFormat(type, info.format) || info.channels <= 0 || info.samplerate < kMinSampleRate ||
        info.samplerate > kMaxSampleRate)
        return nullptr;
    const bool mpeg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;

    // The header's frame count is not trusted for reading (it is wrong for
    // some MP3 files): the file is read until the decoder runs dry.
    const int64_t maxFrames = kMaxSoundMs * info.samplerate / 1000;
    auto samples = std::make_shared<std::vector<float>>(static_cast<size_t>(kReadFrames) * info.channels);
    const sf_count_t first =
        sf->sf_readf_float(file.get(), samples->data(), std::min<sf_count_t>(kReadFrames, maxFrames));
    // An MPEG stream in which not one frame decodes is not a sound.
    if (first <= 0 && mpeg) return nullptr;

    // A wave file's length is known from its header; an MP3's only once read.
    int64_t expected = kMaxSoundFrames;
    if (!mpeg && info.frames >= 0) {
        const int64_t in = std::min<int64_t>(info.frames, maxFrames);
        expected = (in * kMixRate + info.samplerate / 2) / info.samplerate;
    }
    auto stream =
        std::make_shared<PcmStream>(kDecodeAheadFrames, PcmStream::Underrun::WaitForProducer, expected);
    if (first <= 0) {
        stream->finish();
        return stream;
    }
    // Even the first block is converted on the stream's thread: at another
    // rate it may become many times as many frames.
    stream->startProducer([sf, file, samples, maxFrames, channels = info.channels, rate = info.samplerate,
                           frames = int64_t(first)](PcmStream& s) mutable {
        MixFormatConverter converter(channels, rate);
        std::vector<int16_t> block;
        sf_count_t got = static_cast<sf_count_t>(frames);
        for (;;) {
            block.clear();
            converter.push(samples->data(), got, block);
            if (!s.write(block.data(), static_cast<int64_t>(block.size()) / kMixChannels)) return;
            if (frames >= maxFrames || s.isCancelled()) break;
            const sf_count_t want = std::min<sf_count_t>(kReadFrames, maxFrames - frames);
            got = sf->sf_readf_float(file.get(), samples->data(), want);
            if (got <= 0) break;
            frames += got;
        }
        block.clear();
        converter.finish(block);
        s.write(block.data(), static_cast<int64_t>(block.size()) / kMixChannels);
    });
    return stream;
}

} // namespace yorne
