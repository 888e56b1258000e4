#include "audio/AudioDevice.h"
#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "audio/OutputSink.h"
#include "core/LazyLibrary.h"
#include "tests/support/Fakes.h"

#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace yorne;
using namespace yorne::test;

namespace {

// frames of a constant level on both channels
PcmPtr level(int16_t value, int64_t frames)
{
    auto pcm = std::make_shared<Pcm>();
    pcm->samples.assign(static_cast<size_t>(frames) * kMixChannels, value);
    return pcm;
}

std::vector<int16_t> mixFrames(Mixer& mixer, int64_t frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * kMixChannels, -1);
    mixer.mix(out.data(), frames);
    return out;
}

// A sink that never takes a sample, as a stuck sound card would.
class StalledSink : public AudioSink {
public:
    using AudioSink::AudioSink;
    Kind kind() const override { return Kind::Device; }
    void pump() override {}
};

// Holds a producer until the test lets it go.
class Latch {
public:
    void release()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // A producer that was never let go goes on after a while, so that a
    // reader that waits for it hears it early instead of hanging.
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// A decoder's sound whose producer writes frames of a constant level once
// the latch lets it go.
// The whole sound is written at once when the latch opens; finished, when
// given, is set once the stream knows that nothing more follows.
PcmStreamPtr latchedSound(Latch& latch, int16_t value, int64_t frames, std::atomic<bool>* finished = nullptr)
{
    auto stream = std::make_shared<PcmStream>(kMixRate, PcmStream::Underrun::WaitForProducer, frames);
    stream->startProducer([&latch, value, frames, finished](PcmStream& s) {
        latch.wait();
        const std::vector<int16_t> block(static_cast<size_t>(frames) * kMixChannels, value);
        s.write(block.data(), frames);
        s.finish();
        if (finished) finished->store(true);
    });
    return stream;
}

// A null sink that keeps what it takes: what a sound card would play.
class RecordingNullSink : public NullSink {
public:
    using NullSink::NullSink;
    std::vector<int16_t> taken;
    int64_t frames() const { return static_cast<int64_t>(taken.size()) / kMixChannels; }
    int16_t at(int64_t frame) const { return taken.at(static_cast<size_t>(frame) * kMixChannels); }

protected:
    void consume(const int16_t* samples, int64_t frames) override
    {
        taken.insert(taken.end(), samples, samples + frames * kMixChannels);
    }
};

} // namespace

TEST(Mixer, ChannelsOverlapAndAStartCutsOffTheChannelsSound)
{
    Mixer mixer;
    EXPECT_EQ(mixer.state("A"), Mixer::State::Closed);
    mixer.start("A", level(1000, 100));
    mixer.start("B", level(300, 50));
    EXPECT_EQ(mixFrames(mixer, 10), std::vector<int16_t>(20, 1300));

    // The new sound on A replaces the old one from its first frame; B goes on.
    mixer.start("A", level(-2000, 100));
    std::vector<int16_t> out = mixFrames(mixer, 50);
    EXPECT_EQ(out[0], -1700);
    EXPECT_EQ(out[39 * 2], -1700); // B's last frame
    EXPECT_EQ(out[40 * 2], -2000); // B has ended
    EXPECT_EQ(mixer.state("B"), Mixer::State::Ended);
    EXPECT_EQ(mixer.state("A"), Mixer::State::Playing);
    EXPECT_EQ(mixer.remainingFrames("A"), 50);

    mixer.close("A");
    EXPECT_EQ(mixer.state("A"), Mixer::State::Closed);
    EXPECT_EQ(mixFrames(mixer, 5), std::vector<int16_t>(10, 0));
    EXPECT_FALSE(mixer.anyPlaying());
    EXPECT_EQ(mixer.openChannels(), QStringList{"B"});
    mixer.close("never opened"); // harmless
}

TEST(Mixer, SumsClipToSixteenBits)
{
    Mixer mixer;
    mixer.start("A", level(30000, 4));
    mixer.start("B", level(30000, 2));
    mixer.start("C", level(-32768, 4));
    mixer.start("D", level(-32768, 4));
    std::vector<int16_t> out = mixFrames(mixer, 4);
    EXPECT_EQ(out[0], -5536);  // 30000 + 30000 - 65536
    EXPECT_EQ(out[4], -32768); // 30000 - 65536 clips
    mixer.close("C");
    mixer.close("D");
    mixer.start("A", level(30000, 4));
    EXPECT_EQ(mixFrames(mixer, 1)[0], 30000);
    mixer.start("B", level(10000, 4));
    EXPECT_EQ(mixFrames(mixer, 1)[0], 32767);
}

TEST(Mixer, SerialTellsAPlayFromItsSuccessor)
{
    Mixer mixer;
    const uint64_t first = mixer.start("A", level(1, 10));
    EXPECT_TRUE(mixer.isPlaying("A", first));
    const uint64_t second = mixer.start("A", level(1, 10));
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.isPlaying("A", first));
    EXPECT_TRUE(mixer.isPlaying("A", second));
    EXPECT_EQ(mixer.serialOf("A"), second);
    EXPECT_EQ(mixer.serialOf("Z"), 0u);

    // An empty sound has ended as soon as it starts.
    mixer.start("E", std::make_shared<Pcm>());
    EXPECT_EQ(mixer.state("E"), Mixer::State::Ended);
    mixer.start("N", nullptr);
    EXPECT_EQ(mixer.state("N"), Mixer::State::Ended);
}

class NullSinkTest : public ::testing::Test {
protected:
    int64_t nowMs = 100000;
    Mixer mixer;
    CaptureSink sink{mixer, [this] { return nowMs; }};
};

TEST(NullSink, TakesSamplesAtTheRealTimeRateOfItsClock)
{
    int64_t nowMs = 7;
    Mixer mixer;
    NullSink silent(mixer, [&nowMs] { return nowMs; });
    mixer.start("A", level(500, kMixRate)); // one second
    nowMs += 400;
    silent.pump();
    EXPECT_EQ(mixer.remainingFrames("A"), kMixRate * 6 / 10);
    silent.pump(); // no time has passed: nothing more is taken
    EXPECT_EQ(mixer.remainingFrames("A"), kMixRate * 6 / 10);
    nowMs += 599;
    silent.pump();
    EXPECT_EQ(mixer.state("A"), Mixer::State::Playing);
    nowMs += 1;
    silent.pump();
    EXPECT_EQ(mixer.state("A"), Mixer::State::Ended);
}

TEST_F(NullSinkTest, IdleTimeIsNotOwedToTheNextSound)
{
    nowMs += 5000; // nothing plays meanwhile
    sink.pump();
    mixer.start("A", level(700, kMixRate));
    nowMs += 100;
    sink.pump();
    EXPECT_EQ(mixer.remainingFrames("A"), kMixRate * 9 / 10);
    EXPECT_EQ(sink.frames(), kMixRate / 10);

    // A sound started while another plays does not take the time before its start.
    mixer.start("B", level(10, kMixRate));
    nowMs += 100;
    sink.pump();
    EXPECT_EQ(mixer.remainingFrames("A"), kMixRate * 8 / 10);
    EXPECT_EQ(mixer.remainingFrames("B"), kMixRate * 9 / 10);
    ASSERT_EQ(sink.frames(), kMixRate / 5);
    EXPECT_EQ(sink.samples()[0], 700);
    EXPECT_EQ(sink.samples()[kMixRate / 10 * 2], 710);
}

TEST_F(NullSinkTest, WaitLastsAsLongAsTheSoundInShortHolds)
{
    FakePause pause;
    pause.onHold = [this](int ms) { nowMs += ms; };
    mixer.start("A", level(100, kMixRate / 2));
    mixer.start("B", level(100, kMixRate * 3)); // plays on after A
    sink.waitUntilEnded("A", pause);
    EXPECT_EQ(pause.elapsedMs, 500);
    EXPECT_EQ(pause.holds.size(), 500 / AudioSink::kWaitSliceMs);
    EXPECT_EQ(mixer.state("A"), Mixer::State::Ended);
    EXPECT_EQ(mixer.state("B"), Mixer::State::Playing);

    // Nothing to wait for on a closed or ended channel.
    sink.waitUntilEnded("A", pause);
    sink.waitUntilEnded("closed", pause);
    EXPECT_EQ(pause.elapsedMs, 500);
}

TEST_F(NullSinkTest, WaitEndsWhenTheSoundIsReplacedOrClosedMeanwhile)
{
    FakePause pause;
    pause.onHold = [this, &pause](int ms) {
        nowMs += ms;
        if (pause.elapsedMs == 100) mixer.start("A", level(1, kMixRate * 10));
    };
    mixer.start("A", level(100, kMixRate));
    sink.waitUntilEnded("A", pause);
    EXPECT_EQ(pause.elapsedMs, 100);

    pause.elapsedMs = 0;
    pause.onHold = [this, &pause](int ms) {
        nowMs += ms;
        if (pause.elapsedMs == 50) mixer.close("A");
    };
    mixer.start("A", level(100, kMixRate));
    sink.waitUntilEnded("A", pause);
    EXPECT_EQ(pause.elapsedMs, 50);
}

// The sink's timer and the user-interface thread never wait for a decoder:
// what it has not produced yet is silence, and the sound goes on from its
// first frame once its samples come.
TEST(NullSink, ASoundNotYetProducedIsSilentAndGoesOnWhenItsSamplesCome)
{
    int64_t nowMs = 0;
    Mixer mixer;
    RecordingNullSink sink(mixer, [&nowMs] { return nowMs; });
    mixer.start("B", level(10, kMixRate)); // a whole sound plays alongside
    Latch latch;
    PcmStreamPtr stream = latchedSound(latch, 1000, kMixRate / 10);
    mixer.startStream("A", stream);

    nowMs += 100;
    sink.pump();
    ASSERT_EQ(sink.frames(), kMixRate / 10);
    for (int f : {0, kMixRate / 20, kMixRate / 10 - 1})
        EXPECT_EQ(sink.at(f), 10) << f; // B alone
    EXPECT_EQ(mixer.state("A"), Mixer::State::Playing);
    EXPECT_TRUE(mixer.anyPlaying());
    EXPECT_EQ(mixer.remainingFrames("A"), kMixRate / 10); // nothing of it was skipped
    EXPECT_EQ(mixFrames(mixer, 4), std::vector<int16_t>(8, 10));

    latch.release();
    ASSERT_TRUE(stream->waitForFrames(kMixRate, 10000)); // the producer has ended
    nowMs += 200;
    sink.pump();
    ASSERT_EQ(sink.frames(), kMixRate * 3 / 10);
    EXPECT_EQ(sink.at(kMixRate / 10), 1010);
    EXPECT_EQ(sink.at(kMixRate / 5 - 1), 1010);
    EXPECT_EQ(sink.at(kMixRate / 5), 10); // A has ended after its 0.1 s
    EXPECT_EQ(mixer.state("A"), Mixer::State::Ended);
}

// A synchronous sound is waited for until its real end, however long its
// samples take to come: time spent waiting for them is not held against it.
TEST(NullSink, ASynchronousWaitLastsUntilTheEndOfASoundWhoseSamplesComeLate)
{
    int64_t nowMs = 0;
    Mixer mixer;
    RecordingNullSink sink(mixer, [&nowMs] { return nowMs; });
    Latch latch;
    std::atomic<bool> finished{false};
    PcmStreamPtr stream = latchedSound(latch, 1000, kMixRate, &finished); // one second
    FakePause pause;
    int holds = 0;
    pause.onHold = [&](int ms) {
        nowMs += ms;
        // Four seconds in, the samples come: past the second the sound
        // lasts and the wait's margin. The fake time runs far faster than
        // the producer's thread: the wait goes on once the stream is whole.
        if (++holds == 400) {
            latch.release();
            for (int i = 0; i < 10000 && !finished.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    mixer.startStream("A", stream);
    sink.waitUntilEnded("A", pause);
    // The slice in which the samples came is the first one heard.
    const int64_t slice = kMixRate * AudioSink::kWaitSliceMs / 1000;
    EXPECT_EQ(pause.elapsedMs, 3990 + 1000);
    EXPECT_EQ(mixer.state("A"), Mixer::State::Ended);
    ASSERT_EQ(sink.frames(), 499 * slice);
    EXPECT_EQ(sink.at(399 * slice - 1), 0);
    EXPECT_EQ(sink.at(399 * slice), 1000);
    EXPECT_EQ(sink.at(499 * slice - 1), 1000);
}

TEST(AudioSinkWait, AStalledSinkCannotHoldTheCallerForever)
{
    Mixer mixer;
    StalledSink sink(mixer);
    FakePause pause;
    mixer.start("A", level(1, kMixRate)); // one second
    sink.waitUntilEnded("A", pause);
    EXPECT_GE(pause.elapsedMs, 1000);
    EXPECT_LE(pause.elapsedMs, 1000 + 2000 + AudioSink::kWaitSliceMs);
}

TEST(OutputSink, IsSilentAndKeepsTimeUntilItsDeviceOpensThenOpensOnce)
{
    Mixer mixer;
    std::unique_ptr<OutputSink> sink = makeDefaultAudioSink(mixer);
    ASSERT_TRUE(sink);
    // Nothing of the sound card is loaded before it is asked for.
    EXPECT_EQ(sink->kind(), AudioSink::Kind::Null);
    EXPECT_EQ(sink->queuedMs(), 0);

    // The module lies where the program looks for it and has every function.
    ASSERT_TRUE(QFileInfo(audioDeviceModulePath()).isFile()) << audioDeviceModulePath().toStdString();
    LazyLibrary module(audioDeviceModulePath());
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    for (const char* name : {"yorne_audio_open", "yorne_audio_bytes_free", "yorne_audio_buffer_size",
                             "yorne_audio_write", "yorne_audio_failed", "yorne_audio_close"})
        EXPECT_NE(module.symbol(name), nullptr) << name;

    // Opened with a device it is the device; on a machine without one it
    // stays silent. It is tried once.
    const bool open = sink->openDevice();
    EXPECT_EQ(sink->kind(), open ? AudioSink::Kind::Device : AudioSink::Kind::Null);
    EXPECT_EQ(sink->openDevice(), open);
    // Either way a sound started on it is taken in.
    mixer.start("A", level(1, 10));
    sink->pump();
    EXPECT_NE(mixer.state("A"), Mixer::State::Closed);
}

TEST(OutputSink, WithoutItsModuleASoundStillStartsAndPlaysSilently)
{
    const LazyLibrary::Missing noModule(audioDeviceModulePath());
    Mixer mixer;
    std::unique_ptr<OutputSink> sink = makeDefaultAudioSink(mixer);
    // The first sound asks for the device; without the module the sink
    // goes on as the null sink.
    mixer.start("A", level(1, 10));
    EXPECT_FALSE(sink->openDevice());
    EXPECT_EQ(sink->kind(), AudioSink::Kind::Null);
    sink->pump();
    EXPECT_NE(mixer.state("A"), Mixer::State::Closed);
}
