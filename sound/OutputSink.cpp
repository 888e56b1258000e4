#include "sound/OutputSink.h"

#include "faredata/LazyLibrary.h"
#include "sound/AudioDevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace yorne {

namespace {
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(int16_t));
// Short enough that a new sound starts without a noticeable delay, long
// enough to ride over a busy user-interface thread.
constexpr int kBufferMs = 100;
constexpr int kTickMs = 10;
} // namespace

// clang-format off
#define YORNE_AUDIO_DEVICE_FUNCTIONS(X) \
    X(yorne_audio_open) \
    X(yorne_audio_bytes_free) \
    X(yorne_audio_buffer_size) \
    X(yorne_audio_write) \
    X(yorne_audio_failed) \
    X(yorne_audio_close)
// clang-format on

YORNE_FUNCTION_TABLE(AudioDeviceFunctions, bindAudioDevice, YORNE_AUDIO_DEVICE_FUNCTIONS)

namespace {

LibraryFunctions<AudioDeviceFunctions>& audioDevice()
{
    static LibraryFunctions<AudioDeviceFunctions> functions(audioDeviceModulePath(), bindAudioDevice);
    return functions;
}

} // namespace

QString audioDeviceModulePath()
{
    // Beside the program's folder; a copy of the program made elsewhere (a
    // board of another model number is a copy under another name) uses the
    // installed module.
    const QString beside = QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(YORNE_AUDIO_MODULE_FROM_BIN)));
    for (const QString& path :
         {beside, QStringLiteral(YORNE_AUDIO_MODULE_INSTALLED), QStringLiteral(YORNE_AUDIO_MODULE_PACKAGED)})
        if (QFileInfo(path).isFile()) return path;
    return beside;
}

OutputSink::OutputSink(Mixer& mixer) : NullSink(mixer) {}

OutputSink::~OutputSink()
{
    ticker_.stop();
    if (output_) device_->yorne_audio_close(output_);
}

bool OutputSink::openDevice()
{
    if (tried_ || QThread::currentThread() != ticker_.thread()) return output_ != nullptr;
    tried_ = true;
    device_ = audioDevice().get();
    if (!device_) {
        qWarning("The sound card cannot be used: %s", qPrintable(audioDevice().library().errorString()));
        return false;
    }
    output_ = device_->yorne_audio_open(kMixRate, kMixChannels, kMixRate * kBytesPerFrame * kBufferMs / 1000);
    if (!output_) return false;
    // The device's buffer is short: it is topped up more often. Sounds that
    // were playing silently go on from where they are.
    ticker_.setInterval(kTickMs);
    if (mixer_.anyPlaying()) ticker_.start();
    return true;
}

void OutputSink::pump()
{
    if (!output_) {
        NullSink::pump();
        return;
    }
    if (device_->yorne_audio_failed(output_)) return;
    int64_t frames = device_->yorne_audio_bytes_free(output_) / kBytesPerFrame;
    while (frames > 0) {
        const int64_t n = std::min(frames, int64_t(block_.size()) / kMixChannels);
        mixer_.mix(block_.data(), n);
        device_->yorne_audio_write(output_, reinterpret_cast<const char*>(block_.data()), n * kBytesPerFrame);
        frames -= n;
    }
}

int OutputSink::queuedMs() const
{
    if (!output_) return 0;
    const int64_t queued = std::max<int64_t>(0, device_->yorne_audio_buffer_size(output_) -
                                                    device_->yorne_audio_bytes_free(output_));
    return static_cast<int>(queued * 1000 / (kMixRate * kBytesPerFrame));
}

void OutputSink::beforeStart()
{
    openDevice();
    if (!output_) {
        NullSink::beforeStart();
        return;
    }
    if (QThread::currentThread() == ticker_.thread() && !ticker_.isActive()) ticker_.start();
}

std::unique_ptr<OutputSink> makeDefaultAudioSink(Mixer& mixer)
{
    return std::make_unique<OutputSink>(mixer);
}

} // namespace yorne
