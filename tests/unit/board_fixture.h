#pragma once
// A fresh board with fake services for every test.

#include "board/BoardApp.h"
#include "board/Form1.h"
#include "board/frmCtl.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/frmOption.h"
#include "sound/AudioSink.h"
#include "sound/Mixer.h"
#include "sound/mdlSndAPI.h"
#include "tests/support/Fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace yorne::test {

class BoardTest : public ::testing::Test {
protected:
    FakePrompter prompter;
    FakeClock clock;
    FakePause pause;
    FakeOsInfo os;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    QTemporaryDir dir;
    std::unique_ptr<BoardApp> app;

    void SetUp() override { start(QStringLiteral("TST")); }
    void TearDown() override { app.reset(); }

    void start(const QString& model)
    {
        app.reset();
        app = std::make_unique<BoardApp>(Services{prompter, clock, pause, os, mixer, sink}, model, dir.path());
        app->start();
    }

    Form1& board() { return app->form1(); }
    frmCtl& ctl() { return app->ctl(); }
    frmOption& opt() { return app->option(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void writeText(const QString& file, const QByteArray& text = "not a picture\n") const
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly)) f.write(text);
    }
};

} // namespace yorne::test
