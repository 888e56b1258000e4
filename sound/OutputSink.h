#pragma once
// The sound card as the mixer's sink, opened when the program first wants it:
// once its windows are up (the program asks then), or at the first sound if
// that comes sooner. Until then, and for good when there is no output device
// or the audio-device module cannot be loaded, it plays silently and keeps
// time as the null sink does, so that the program behaves the same.

#include "sound/AudioSink.h"

#include <QString>
#include <atomic>
#include <memory>

struct YorneAudioOutput;

namespace yorne {

struct AudioDeviceFunctions;

class OutputSink : public NullSink {
public:
    explicit OutputSink(Mixer& mixer);
    ~OutputSink() override;

    Kind kind() const override { return output_.load() ? Kind::Device : Kind::Null; }
    void pump() override;
    int queuedMs() const override;

    // Loads the audio-device module and opens the default output, on the
    // first call only (on the sink's thread); true while the output is open.
    bool openDevice();

protected:
    void beforeStart() override;

private:
    const AudioDeviceFunctions* device_ = nullptr;
    // Set once, on the sink's thread; sounds may start on other threads.
    std::atomic<YorneAudioOutput*> output_{nullptr};
    bool tried_ = false;
};

// Where the audio-device module is: beside the program's folder, as the
// build and an install both put it, else where an install or the package
// put it.
QString audioDeviceModulePath();

// The program's sink: the sound card once opened (see OutputSink).
std::unique_ptr<OutputSink> makeDefaultAudioSink(Mixer& mixer);

} // namespace yorne
