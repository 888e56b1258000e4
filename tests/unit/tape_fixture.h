#pragma once
// The announcement module with a console group, a real player on a capture
// sink and a recording speech engine.

#include "audio/AudioSink.h"
#include "audio/mdlSndAPI.h"
#include "board/mdlM_Tape.h"
#include "core/Cp932.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/tape_controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace yorne::test {

// What the announcements asked of the engine, in order.
struct SpeechLog {
    QStringList calls;
    int32_t speakStatus = 0;
    int32_t stopStatus = 0;
    int32_t state = 0;
    QWidget* dialogOwner = nullptr;
    int alive = 0;
    std::function<void()> onSpeak; // runs as the engine is asked to speak
};

class RecordingEngine : public SpeechEngine {
public:
    explicit RecordingEngine(SpeechLog& log) : log_(log) { ++log_.alive; }
    ~RecordingEngine() override { --log_.alive; }
    int32_t speak(const QString& text) override
    {
        log_.calls << QStringLiteral("speak ") + text;
        if (log_.onSpeak) log_.onSpeak();
        return log_.speakStatus;
    }
    int32_t stop() override
    {
        log_.calls << QStringLiteral("stop");
        return log_.stopStatus;
    }
    int32_t stateValue() override
    {
        log_.calls << QStringLiteral("state");
        return log_.state;
    }
    int32_t settingsDialog(QWidget* owner, const QString& caption) override
    {
        log_.calls << QStringLiteral("dialog ") + caption;
        log_.dialogOwner = owner;
        return 0;
    }

private:
    SpeechLog& log_;
};

class RecordingFactory : public SpeechEngineFactory {
public:
    explicit RecordingFactory(SpeechLog& log) : log_(log) {}
    bool canCreate = true;
    int created = 0;
    std::unique_ptr<SpeechEngine> create() override
    {
        ++created;
        return canCreate ? std::make_unique<RecordingEngine>(log_) : nullptr;
    }

private:
    SpeechLog& log_;
};

// The speech calls of one announced entry.
inline QStringList spoken(const char* text)
{
    return {QStringLiteral("stop"), QStringLiteral("speak ") + QString::fromUtf8(text),
            QStringLiteral("state")};
}
// The module with a real player on a capture sink and a recording engine,
// in a folder of its own, with no window.
struct TapeRig {
    TapeRig() : folder(dir.path() + QLatin1Char('/')) {}

    // Writes an announcement file: UTF-8 here, code page 932 on disk.
    void writeTape(const QString& name, const char* utf8)
    {
        bool ok = false;
        ASSERT_TRUE(writeBytes(dir.filePath(name), cp932::encode(QString::fromUtf8(utf8), &ok)));
        ASSERT_TRUE(ok);
    }

    QTemporaryDir dir;
    QString folder;
    FakePause pause;
    FakeOsInfo os;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    mdlSndAPI snd{QStringLiteral("ABC"), mixer, sink, pause};
    SpeechLog log;
    RecordingFactory factory{log};
    TapeSoundOptions options;
    mdlM_Tape tape{snd, os, factory, [this] { return options; }};
};

// The console's announcement group; made before the module, so that it
// outlives it.
struct TapeGroup {
    QWidget owner;
    QGroupBox* group = nullptr;
    TapeControls controls;
    TapeWiring wiring;
};

// The module with a console group, a real player on a capture sink and a
// recording engine.
class TapeTest : public ::testing::Test, protected TapeGroup, protected TapeRig {
protected:
    TapeTest()
    {
        group = new QGroupBox(QStringLiteral("音合使用不可"), &owner);
        controls = {group,
                    new QPushButton(QStringLiteral("戻し"), group),
                    new QPushButton(QStringLiteral("送り"), group),
                    new QPushButton(QStringLiteral("■"), group),
                    new QPushButton(QStringLiteral("調整"), group),
                    &owner};
    }

    void init()
    {
        wiring.start(tape, controls);
        log.calls.clear();
    }

    // The buttons' own enabled state (a disabled group makes them unusable as well).
    std::vector<bool> buttonsEnabled() const
    {
        std::vector<bool> on;
        for (QPushButton* b :
             {controls.cmdTapeBack, controls.cmdTapeNext, controls.cmdTapeStop, controls.cmdTapeSet})
            on.push_back(b->isEnabledTo(group));
        return on;
    }
    static std::vector<bool> all(bool on) { return std::vector<bool>(4, on); }
};

} // namespace yorne::test
