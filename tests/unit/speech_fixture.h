#pragma once
// A factory of the real built-in voice that keeps a pointer to the engine it
// made, so a test can look inside the engine the program holds; and the
// announcement module started on such a factory.

#include "audio/mdlSndAPI.h"
#include "board/mdlM_Tape.h"
#include "speech/SpeechBuiltIn.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"
#include "tests/unit/tape_controls.h"

#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>

namespace yorne {

class KeepingFactory : public SpeechEngineFactory {
public:
    KeepingFactory(Mixer& m, QString file) : inner_(makeBuiltInSpeechFactory(m, file)) {}
    std::unique_ptr<SpeechEngine> create() override
    {
        auto e = inner_->create();
        made = dynamic_cast<SpeechBuiltIn*>(e.get());
        return e;
    }
    SpeechBuiltIn* made = nullptr;

private:
    std::unique_ptr<SpeechEngineFactory> inner_;
};

// The announcement module of model "ABC" on the given voice factory, its
// console group and buttons on a widget of its own, initialised.
struct TapeOnFactory {
    TapeOnFactory(Mixer& mixer, AudioSink& sink, Pause& pause, SpeechEngineFactory& factory)
        : snd(QStringLiteral("ABC"), mixer, sink, pause),
          tape(snd, os, factory, [] { return TapeSoundOptions{}; })
    {
        group = new QGroupBox(&owner);
        wiring.start(tape, {group, new QPushButton(group), new QPushButton(group), new QPushButton(group),
                            new QPushButton(group), &owner});
    }

    test::FakeOsInfo os;
    mdlSndAPI snd;
    mdlM_Tape tape;
    QWidget owner;
    QGroupBox* group = nullptr;
    test::TapeWiring wiring;
};

} // namespace yorne
