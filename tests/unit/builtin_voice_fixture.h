#pragma once
// The real built-in voice on a capture sink, heard on the fake pause's
// clock.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "speech/SpeechBuiltIn.h"
#include "tests/support/Fakes.h"
#include "tests/support/SoundFixtures.h"

#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace yorne::test {

// The built-in voice on a capture sink that runs on the fake pause's clock.
class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = SpeechBuiltIn::create(mixer, {dir.filePath("speech.ini"), {}});
        if (!engine) GTEST_SKIP() << "MeCab with a UTF-8 dictionary or espeak-ng's Japanese voice is missing";
    }

    // Plays what is on the speech channel to its end; returns the frames heard.
    int64_t playOut() { return playOut(*engine); }
    int64_t playOut(SpeechBuiltIn& speaker)
    {
        speaker.waitUntilSynthesised();
        int64_t heard = 0;
        while (mixer.state(SpeechBuiltIn::channelName()) == Mixer::State::Playing && heard < 60 * kMixRate) {
            pause.elapsedMs += 100;
            sink.pump();
            heard = sink.frames();
        }
        return heard;
    }

    QTemporaryDir dir;
    FakePause pause;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return pause.elapsedMs; }};
    std::unique_ptr<SpeechBuiltIn> engine;
};

} // namespace yorne::test
