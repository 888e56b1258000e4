/*
 * Builds a BoardApp for each test from fakes, a mixer and a temporary folder that the fixture
 * owns. SetUp starts the app and TearDown destroys it; a test can call start again for another
 * model. Speech requests become text entries in a log that tests can read, and the capture sink
 * takes its time from the fake pause.
 */
#pragma once
// A fresh board with fake services for every test.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "audio/mdlSndAPI.h"
#include "board/BoardApp.h"
#include "board/Form1.h"
#include "board/Route.h"
#include "board/frmCtl.h"
#include "board/mdlM_Tape.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/OptionModel.h"
#include "settings/frmOption.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"
#include "tests/unit/board_controls.h"
#include "tests/unit/console_controls.h"
#include "tests/unit/options_controls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace yorne::test {

// A speech engine that only records what it was asked to do.
struct SpeechLog {
    QStringList calls; // "speak:<text>", "stop", "dialog:<caption>"
};

class RecordingSpeech : public SpeechEngine {
public:
    explicit RecordingSpeech(SpeechLog& log) : log_(log) {}
    int32_t speak(const QString& text) override
    {
        log_.calls << QStringLiteral("speak:") + text;
        return 0;
    }
    int32_t stop() override
    {
        log_.calls << QStringLiteral("stop");
        return 0;
    }
    int32_t stateValue() override { return 0; }
    int32_t settingsDialog(QWidget*, const QString& caption) override
    {
        log_.calls << QStringLiteral("dialog:") + caption;
        return 0;
    }

private:
    SpeechLog& log_;
};

class RecordingSpeechFactory : public SpeechEngineFactory {
public:
    // Engines hold a reference to this log, so the factory must outlive them. Entries of
    // successive engines pile up here in call order.
    SpeechLog log;
    bool available = true;
    std::unique_ptr<SpeechEngine> create() override
    {
        if (!available) return nullptr;
        return std::make_unique<RecordingSpeech>(log);
    }
};

class BoardTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    FakePause pause;
    FakeOsInfo os;
    Mixer mixer;
    // Reads the fake pause on each call, so sound time moves when elapsedMs does, without real
    // waiting. It must stay declared after mixer, which it is built on.
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    RecordingSpeechFactory speech;
    QTemporaryDir dir;
    // Declared last, so that it is destroyed before the services and the folder it was given.
    std::unique_ptr<BoardApp> app;

    void SetUp() override { start(QStringLiteral("TST")); }
    void TearDown() override { app.reset(); }

    void start(const QString& model)
    {
        // The old app must go first: make_unique alone would build the new one while the old one
        // still existed on the same services and folder. Files in dir and log entries survive the
        // restart.
        app.reset();
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink, speech}, model,
                                         dir.path());
        app->start();
    }

    Form1& board() { return app->form1(); }
    // The board's controls, by their designed names.
    BoardControls boardUi() { return BoardControls{app->form1()}; }
    frmCtl& ctl() { return app->ctl(); }
    // The console's controls, by their designed names.
    ConsoleControls ui() { return ConsoleControls{app->ctl()}; }
    frmOption& opt() { return app->option(); }
    Route& route() { return app->route(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Replaces the contents of an existing file, since WriteOnly alone truncates.
    void writeText(const QString& file, const QByteArray& text = "not a picture\n") const
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }
};

} // namespace yorne::test
