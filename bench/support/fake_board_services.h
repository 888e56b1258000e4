#pragma once
// The fake services a benchmark gives the board: nothing is asked, timed on
// the wall clock, played or spoken.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "board/BoardApp.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"

#include <memory>

namespace yorne::bench {

class NoSpeechFactory : public SpeechEngineFactory {
public:
    std::unique_ptr<SpeechEngine> create() override { return nullptr; }
};

struct FakeBoardServices {
    test::FakePrompter prompter;
    test::FakeClock clock;
    test::FakePause pause;
    test::FakeOsInfo os;
    Mixer mixer;
    NullSink sink{mixer};
    NoSpeechFactory speech;

    Services services() { return Services{prompter, clock, pause, os, mixer, sink, speech}; }
};

} // namespace yorne::bench
