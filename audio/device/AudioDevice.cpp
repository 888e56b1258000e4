// The audio-device module: the default audio output through Qt Multimedia's
// QAudioSink, behind the C functions of audio/AudioDevice.h. Loaded into the
// program on the user-interface thread, where the output lives.

#include "audio/AudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <memory>

// One open output, handed to the caller as an opaque handle: yorne_audio_open creates it,
// yorne_audio_close deletes it. The sink runs in push mode, so samples go in by writing to io,
// which is usable only while the sink is started.
struct YorneAudioOutput {
    std::unique_ptr<QAudioSink> sink;
    QIODevice* io = nullptr; // owned by sink
};

#define YORNE_AUDIO_EXPORT extern "C" __attribute__((visibility("default")))

YORNE_AUDIO_EXPORT YorneAudioOutput* yorne_audio_open(int rate, int channels, int bufferBytes)
{
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    if (outputs.isEmpty()) return nullptr;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) device = outputs.first();

    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;

    auto output = std::make_unique<YorneAudioOutput>();
    output->sink = std::make_unique<QAudioSink>(device, format);
    // The size has to be set before start(), which allocates the buffer; the size really granted
    // is read back with yorne_audio_buffer_size.
    output->sink->setBufferSize(bufferBytes);
    output->io = output->sink->start();
    // Returning here destroys the sink along with output, so a failed open leaves nothing to
    // close.
    if (!output->io || output->sink->error() != QAudio::NoError) return nullptr;
    return output.release();
}

YORNE_AUDIO_EXPORT int64_t yorne_audio_bytes_free(const YorneAudioOutput* output)
{
    return output->sink->bytesFree();
}

YORNE_AUDIO_EXPORT int64_t yorne_audio_buffer_size(const YorneAudioOutput* output)
{
    return output->sink->bufferSize();
}

YORNE_AUDIO_EXPORT int64_t yorne_audio_write(YorneAudioOutput* output, const char* data, int64_t bytes)
{
    return output->io->write(data, bytes);
}

YORNE_AUDIO_EXPORT int yorne_audio_failed(const YorneAudioOutput* output)
{
    // An underrun is not counted as failure: the sink can go on once more samples are written.
    const QAudio::Error e = output->sink->error();
    return e == QAudio::FatalError || e == QAudio::OpenError ? 1 : 0;
}

YORNE_AUDIO_EXPORT void yorne_audio_close(YorneAudioOutput* output)
{
    // Null is accepted, so the result of a failed open may be passed in.
    if (!output) return;
    output->sink->stop();
    delete output;
}
