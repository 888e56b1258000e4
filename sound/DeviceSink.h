#pragma once
// Pushes the mixed stream to the default audio output through QAudioSink.

#include "sound/AudioSink.h"

#include <QTimer>
#include <memory>

class QAudioSink;
class QIODevice;

namespace yorne {

class DeviceSink : public AudioSink {
public:
    // nullptr when there is no output device or it refuses to start.
    static std::unique_ptr<DeviceSink> open(Mixer& mixer);
    ~DeviceSink() override;

    Kind kind() const override { return Kind::Device; }
    void pump() override;
    int queuedMs() const override;

protected:
    void beforeStart() override;

private:
    DeviceSink(Mixer& mixer, std::unique_ptr<QAudioSink> sink, QIODevice* io);

    std::unique_ptr<QAudioSink> sink_;
    QIODevice* io_; // owned by sink_
    std::vector<int16_t> block_;
    QTimer ticker_;
};

} // namespace yorne
