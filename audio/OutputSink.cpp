#include "audio/OutputSink.h"

#include "audio/AudioDevice.h"
#include "core/LazyLibrary.h"
#include "core/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace yorne {

namespace {
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(int16_t));
// A sound that starts while another plays (the announcement after its
// chime) is heard only after what is queued before it, and the sound server
// starts a stream again only once its whole buffer is filled: short, to be
// heard at once, but four ticks long to ride over a busy user-interface
// thread.
constexpr int kBufferMs = 40;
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

// The module's functions once loaded, or why they cannot be used.
const Result<const AudioDeviceFunctions*>& audioDevice()
{
    static const Result<const AudioDeviceFunctions*> loaded = []() -> Result<const AudioDeviceFunctions*> {
        const Result<AudioModuleFile> module = audioDeviceModuleFile();
        if (!module) return failureOf(module);
        // Loaded while the file exists: a carried copy goes when module
        // does, the library stays to the end of the process.
        static LibraryFunctions<AudioDeviceFunctions> library(module->path(), bindAudioDevice);
        if (const AudioDeviceFunctions* functions = library.get()) return functions;
        const QString why = library.library().errorString();
        if (!why.isEmpty()) return Failure{why};
        return Failure{QStringLiteral("%1 lacks a function of the sound card").arg(module->path())};
    }();
    return loaded;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

} // namespace

QStringList audioDeviceModuleCandidates(const QString& programDir)
{
    return {QDir::cleanPath(QDir(programDir).filePath(QStringLiteral(YORNE_AUDIO_MODULE_FROM_BIN))),
            QStringLiteral(YORNE_AUDIO_MODULE_INSTALLED), QStringLiteral(YORNE_AUDIO_MODULE_PACKAGED)};
}

QString findAudioDeviceModule(const QStringList& candidates)
{
    for (const QString& path : candidates)
        if (fileKind(path) == FileKind::Regular) return path;
    return {};
}

QString audioDeviceModulePath()
{
    return findAudioDeviceModule(audioDeviceModuleCandidates(QCoreApplication::applicationDirPath()));
}

QByteArray carriedAudioDeviceModule()
{
    QFile resource(QStringLiteral(YORNE_AUDIO_MODULE_RESOURCE));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

AudioModuleFile AudioModuleFile::installed(const QString& path)
{
    AudioModuleFile file;
    file.path_ = path;
    return file;
}

Result<AudioModuleFile> AudioModuleFile::fromBytes(const QByteArray& bytes, const QString& tempDir,
                                                   [[maybe_unused]] bool inMemory)
{
    AudioModuleFile file;
    file.carried_ = true;
    if (bytes.isEmpty()) return Failure{QStringLiteral("the program carries no audio-device module")};
#ifdef __linux__
    // In memory: nothing to clean up, nothing left behind by a crash. The
    // loader reads it through the process's own descriptor link, which a
    // system without /proc lacks.
    unsigned int flags = MFD_CLOEXEC;
#ifdef MFD_EXEC
    flags |= MFD_EXEC;
#endif
    const int fd = inMemory ? ::memfd_create("yorne-audio-device", flags) : -1;
    if (fd >= 0) {
        const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        if (writeAll(fd, bytes) && fileKind(path) == FileKind::Regular) {
            file.fd_ = fd;
            file.path_ = path;
            return file;
        }
        ::close(fd);
    }
#endif
    // Readable by this user only, removed once the library is loaded.
    QTemporaryFile temp(QDir(tempDir).filePath(QStringLiteral("yorne-audio-device-XXXXXX.so")));
    temp.setAutoRemove(false);
    if (!temp.open()) return Failure{QStringLiteral("%1: %2").arg(temp.fileTemplate(), temp.errorString())};
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    temp.close();
    if (!written) {
        const Failure failure{QStringLiteral("%1: %2").arg(temp.fileName(), temp.errorString())};
        QFile::remove(temp.fileName());
        return failure;
    }
    file.tempFile_ = temp.fileName();
    file.path_ = file.tempFile_;
    return file;
}

AudioModuleFile::AudioModuleFile(AudioModuleFile&& other) noexcept
    : path_(std::move(other.path_)), carried_(other.carried_), fd_(std::exchange(other.fd_, -1)),
      tempFile_(std::move(other.tempFile_))
{
    other.tempFile_.clear();
}

AudioModuleFile::~AudioModuleFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!tempFile_.isEmpty()) QFile::remove(tempFile_);
}

Result<AudioModuleFile> audioDeviceModuleFile()
{
    const QString found = audioDeviceModulePath();
    if (!found.isEmpty()) return AudioModuleFile::installed(found);
    return AudioModuleFile::fromBytes(carriedAudioDeviceModule(), QDir::tempPath());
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
    const Result<const AudioDeviceFunctions*>& module = audioDevice();
    if (!module) {
        qWarning("The sound card cannot be used: %s", qPrintable(module.message()));
        return false;
    }
    device_ = *module;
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

void OutputSink::afterStart()
{
    // The new sound's first block goes to the device now, not at the next tick.
    if (output_ && QThread::currentThread() == ticker_.thread()) pump();
}

std::unique_ptr<OutputSink> makeDefaultAudioSink(Mixer& mixer)
{
    return std::make_unique<OutputSink>(mixer);
}

} // namespace yorne
