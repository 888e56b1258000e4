#pragma once
// The sound card as the mixer's sink, opened when the program first wants it:
// once both of its windows have drawn their first picture (the program asks
// then), or at the first sound if that comes sooner. Until then, and for good
// when there is no output device or the audio-device module cannot be
// loaded, it plays silently and keeps time as the null sink does, so that
// the program behaves the same.

#include "audio/AudioSink.h"
#include "core/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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
    void afterStart() override;

private:
    const AudioDeviceFunctions* device_ = nullptr;
    // Set once, on the sink's thread; sounds may start on other threads.
    std::atomic<YorneAudioOutput*> output_{nullptr};
    bool tried_ = false;
};

// Where the audio-device module may lie for a program in programDir, in the
// order it is looked for: beside the program's folder, as the build and an
// install both put it, then where an install or the package put it.
QStringList audioDeviceModuleCandidates(const QString& programDir);

// The first of candidates that is a regular file; empty when none is.
QString findAudioDeviceModule(const QStringList& candidates);

// The module's file for this program (a candidate of its folder), or, when
// none is there, empty: the carried copy serves (see AudioModuleFile).
QString audioDeviceModulePath();

// The copy of the audio-device module built into the program, so that a copy
// of the program in any folder plays sound; empty if it carries none. Read
// only when the sound card is first opened.
QByteArray carriedAudioDeviceModule();

// A file that the dynamic loader opens: an installed module as it is, or
// bytes (the carried module) in an anonymous in-memory file, else, where
// those cannot be opened by path (or inMemory is false), in a private
// temporary file under tempDir. The in-memory file or the temporary file
// goes with this object; a library loaded from it stays loaded.
class AudioModuleFile {
public:
    static AudioModuleFile installed(const QString& path);
    // Fails, saying why, when the bytes could not be stored.
    static Result<AudioModuleFile> fromBytes(const QByteArray& bytes, const QString& tempDir,
                                             bool inMemory = true);
    AudioModuleFile(AudioModuleFile&& other) noexcept;
    AudioModuleFile& operator=(AudioModuleFile&&) = delete;
    ~AudioModuleFile();

    // The path to hand to the loader.
    const QString& path() const { return path_; }
    bool carried() const { return carried_; }

private:
    AudioModuleFile() = default;
    QString path_;
    bool carried_ = false;
    int fd_ = -1;      // the in-memory file
    QString tempFile_; // the temporary file, removed with this object
};

// The module this program opens: the installed one when there is one, else
// its carried copy.
Result<AudioModuleFile> audioDeviceModuleFile();

// The program's sink: the sound card once opened (see OutputSink).
std::unique_ptr<OutputSink> makeDefaultAudioSink(Mixer& mixer);

} // namespace yorne
