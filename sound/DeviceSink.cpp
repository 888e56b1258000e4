/*
 * Plays what the mixer produces on the default audio output. open() settles on a device and format
 * and starts a QAudioSink that is written to by hand; from then on pump() fills whatever room its
 * buffer has. A timer calls pump() while something is playing: beforeStart() sets it going, and it
 * stops itself once the mixer falls silent.
 */
#include "sound/DeviceSink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>

namespace yorne {

namespace {
constexpr int kBytesPerFrame = kMixChannels * static_cast<int>(sizeof(int16_t));
// Short enough that a new sound starts without a noticeable delay, long
// enough to ride over a busy user-interface thread.
constexpr int kBufferMs = 100;
constexpr int kTickMs = 10;
constexpr int64_t kBlockFrames = 4096;
} // namespace

std::unique_ptr<DeviceSink> DeviceSink::open(Mixer& mixer)
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty()) return nullptr;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) device = outputs.first();

    QAudioFormat format;
    format.setSampleRate(kMixRate);
    format.setChannelCount(kMixChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;

    auto sink = std::make_unique<QAudioSink>(device, format);
    // The size has to be set before start() to take effect. Rate times bytes per frame is bytes
    // per second, so this is a tenth of a second of sound.
    sink->setBufferSize(kMixRate * kBytesPerFrame * kBufferMs / 1000);
    QIODevice* io = sink->start();
    if (!io || sink->error() != QAudio::NoError) return nullptr;
    return std::unique_ptr<DeviceSink>(new DeviceSink(mixer, std::move(sink), io));
}

DeviceSink::DeviceSink(Mixer& mixer, std::unique_ptr<QAudioSink> sink, QIODevice* io)
    : AudioSink(mixer), sink_(std::move(sink)), io_(io)
{
    block_.resize(static_cast<size_t>(kBlockFrames) * kMixChannels);
    ticker_.setInterval(kTickMs);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        pump();
        if (!mixer_.anyPlaying()) ticker_.stop();
    });
}

DeviceSink::~DeviceSink()
{
    ticker_.stop();
    sink_->stop();
}

void DeviceSink::pump()
{
    if (sink_->error() == QAudio::FatalError || sink_->error() == QAudio::OpenError) return;
    int64_t frames = sink_->bytesFree() / kBytesPerFrame;
    // Goes in blocks that fit block_: 10000 free frames are written as 4096, 4096 and 1808.
    while (frames > 0) {
        const int64_t n = std::min(frames, kBlockFrames);
        mixer_.mix(block_.data(), n);
        io_->write(reinterpret_cast<const char*>(block_.data()), n * kBytesPerFrame);
        frames -= n;
    }
}

int DeviceSink::queuedMs() const
{
    // Clamped so that more free bytes than the buffer size never give a negative delay; a
    // half-full 100 ms buffer gives 50.
    const qint64 queued = std::max<qint64>(0, sink_->bufferSize() - sink_->bytesFree());
    return static_cast<int>(queued * 1000 / (kMixRate * kBytesPerFrame));
}

void DeviceSink::beforeStart()
{
    // A QTimer can only be started from the thread it lives in, and starting a running one would
    // restart its interval.
    if (QThread::currentThread() == ticker_.thread() && !ticker_.isActive()) ticker_.start();
}

std::unique_ptr<AudioSink> makeDefaultAudioSink(Mixer& mixer)
{
    if (auto device = DeviceSink::open(mixer)) return device;
    return std::make_unique<NullSink>(mixer);
}

} // namespace yorne
