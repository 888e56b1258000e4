// The sound parts that open their libraries only when first needed: without
// FluidSynth songs are refused and other sounds play on (and the other way
// round without libsndfile), without MeCab or
// espeak-ng there is no voice; the built-in voice starts off the
// user-interface thread and comes back through its event loop, and the
// announcement group says "音合使用不可" until the engine is known.

#include "audio/Decoders.h"
#include "audio/Mixer.h"
#include "core/LazyLibrary.h"
#include "speech/EspeakVoice.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechBuiltIn.h"
#include "tests/unit/tape_fixture.h"

#include <QTest>
#include <QThread>
#include <thread>

namespace yorne {
namespace {

using namespace yorne::test;

TEST(MissingLibraries, WithoutOneDecodingLibraryItsSoundsAreRefusedAndTheOthersPlay)
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.mid"));
    const QString wave = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(writeBytes(song, midiSong()));
    ASSERT_TRUE(writeWav(wave, kMixRate / 10, sineSignal(440, kMixRate)));
    struct Case {
        const char* library;
        QString refused;
        SoundType refusedType;
        QString plays;
        SoundType playsType;
    };
    const Case cases[] = {
        {kFluidSynthLibrary, song, SoundType::Midi, wave, SoundType::Wav},
        {kSndFileLibrary, wave, SoundType::Wav, song, SoundType::Midi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        {
            LazyLibrary::Missing missing(QString::fromLatin1(c.library));
            SoundDecoder decoder;
            EXPECT_EQ(decoder.stream(c.refused, c.refusedType), nullptr);
            EXPECT_EQ(decoder.decode(c.refused, c.refusedType), nullptr);
            PcmPtr other = decoder.decode(c.plays, c.playsType);
            ASSERT_TRUE(other);
            EXPECT_GT(rms(other->samples, 0, other->frames()), 0.01);
            if (c.playsType == SoundType::Wav) {
                EXPECT_EQ(other->frames(), kMixRate / 10);
            }
        }
        SoundDecoder decoder; // the library is there again
        PcmPtr pcm = decoder.decode(c.refused, c.refusedType);
        ASSERT_TRUE(pcm);
        EXPECT_GT(rms(pcm->samples, 0, pcm->frames()), 0.01);
        if (c.refusedType == SoundType::Wav) {
            EXPECT_EQ(pcm->frames(), kMixRate / 10);
        }
    }
}

TEST(MissingLibraries, WithoutMeCabOrEspeakThereIsNoVoice)
{
    QTemporaryDir dir;
    Mixer mixer;
    if (!SpeechBuiltIn::create(mixer, {dir.filePath(QStringLiteral("s.ini")), {}}))
        GTEST_SKIP() << "the built-in voice is not installed";
    struct Case {
        const char* library;
        bool reader; // MeCab's reader opens
        bool voice;  // espeak-ng's voice opens
    };
    const Case cases[] = {{kMeCabLibrary, false, true}, {kEspeakLibrary, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        LazyLibrary::Missing missing(QString::fromLatin1(c.library));
        EXPECT_EQ(MeCabReader::open(MeCabReader::defaultDictionaryDirs()) != nullptr, c.reader);
        EXPECT_EQ(EspeakVoice::open() != nullptr, c.voice);
        EXPECT_EQ(SpeechBuiltIn::create(mixer, {dir.filePath(QStringLiteral("s.ini")), {}}), nullptr);
        EXPECT_EQ(makeBuiltInSpeechFactory(mixer, dir.filePath(QStringLiteral("s.ini")))->create(), nullptr);
    }
    EXPECT_NE(SpeechBuiltIn::create(mixer, {dir.filePath(QStringLiteral("s.ini")), {}}), nullptr);
}

// The built-in factory's start off the user-interface thread.
class BuiltInStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!factory->create()) GTEST_SKIP() << "the built-in voice is not installed";
    }

    void start(QObject* context)
    {
        factory->createThen(context, [this](std::unique_ptr<SpeechEngine> e) {
            ++calls;
            calledOn = QThread::currentThread();
            engine = std::move(e);
        });
    }
    bool waitForCall()
    {
        return QTest::qWaitFor([this] { return calls > 0; }, 30000);
    }

    QTemporaryDir dir;
    Mixer mixer;
    std::unique_ptr<SpeechEngineFactory> factory =
        makeBuiltInSpeechFactory(mixer, dir.filePath(QStringLiteral("speech.ini")));
    int calls = 0;
    QThread* calledOn = nullptr;
    std::unique_ptr<SpeechEngine> engine;
};

TEST_F(BuiltInStartTest, TheEngineComesBackOnTheUserInterfaceThreadAndSpeaks)
{
    QObject context;
    start(&context);
    EXPECT_EQ(calls, 0); // nothing at once: the start waits for the event loop
    ASSERT_TRUE(waitForCall());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, QThread::currentThread());
    ASSERT_NE(engine, nullptr);
    auto* voice = dynamic_cast<SpeechBuiltIn*>(engine.get());
    ASSERT_NE(voice, nullptr);
    // Its speech comes back through this thread's events as well.
    EXPECT_EQ(voice->thread(), QThread::currentThread());
    ASSERT_EQ(voice->speak(QStringLiteral("駅前")), 0);
    voice->waitUntilSynthesised();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mixer.state(SpeechBuiltIn::channelName()) == Mixer::State::Playing; }, 10000));
}

TEST_F(BuiltInStartTest, AMissingLibraryGivesNoEngineThroughTheEventLoop)
{
    LazyLibrary::Missing noMeCab(QString::fromLatin1(kMeCabLibrary));
    QObject context;
    start(&context);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(waitForCall());
    EXPECT_EQ(calledOn, QThread::currentThread());
    EXPECT_EQ(engine, nullptr);
}

TEST_F(BuiltInStartTest, AContextGoneBeforeTheEngineComesHearsNothing)
{
    for (int passesBeforeGone : {0, 1}) {
        SCOPED_TRACE(passesBeforeGone);
        int goneCalls = 0;
        auto gone = std::make_unique<QObject>();
        factory->createThen(gone.get(), [&](std::unique_ptr<SpeechEngine>) { ++goneCalls; });
        for (int i = 0; i < passesBeforeGone; ++i)
            QCoreApplication::processEvents(); // the start begins
        gone.reset();
        // A later start begins once the earlier one has ended, so when its
        // engine is here the earlier one's has come and been dropped.
        calls = 0;
        QObject context;
        start(&context);
        ASSERT_TRUE(waitForCall());
        EXPECT_EQ(goneCalls, 0);
        EXPECT_NE(engine, nullptr);
        engine.reset();
    }
    // A factory that goes while a start runs waits for it; nothing is called.
    calls = 0;
    QObject context;
    start(&context);
    QCoreApplication::processEvents();
    factory = makeBuiltInSpeechFactory(mixer, dir.filePath(QStringLiteral("speech.ini")));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

// A factory whose engines come later, made on a thread of their own and
// handed over through the context's event loop.
class LateFactory : public SpeechEngineFactory {
public:
    explicit LateFactory(SpeechLog& log) : log_(log) {}
    std::unique_ptr<SpeechEngine> create() override { return std::make_unique<RecordingEngine>(log_); }
    void createThen(QObject* context, Created done) override
    {
        context_ = context;
        pending_.push_back(std::move(done));
    }
    // Hands over an engine (or none) to the request made n-th (0 the first,
    // -1 the last) and lets the events run.
    void finish(bool withEngine, int n = -1)
    {
        Created done = pending_.at(n < 0 ? pending_.size() - 1 : size_t(n));
        std::thread([&] {
            auto made = std::make_shared<std::unique_ptr<SpeechEngine>>(withEngine ? create() : nullptr);
            QMetaObject::invokeMethod(
                context_, [done, made] { done(std::move(*made)); }, Qt::QueuedConnection);
        }).join();
        QCoreApplication::processEvents();
    }
    bool asked() const { return context_ != nullptr; }

private:
    SpeechLog& log_;
    QObject* context_ = nullptr;
    std::vector<Created> pending_;
};

class LateEngineTest : public TapeTest {
protected:
    SpeechLog lateLog;
    LateFactory late{lateLog};
    std::unique_ptr<mdlM_Tape> lateTape =
        std::make_unique<mdlM_Tape>(snd, os, late, [this] { return options; });
};

TEST_F(LateEngineTest, TheGroupIsUnusableUntilTheEngineComesThenAsAFileReadMeanwhileAllows)
{
    writeTape("12tp.csv", "次は、駅前です。,0,0\r\n終点です。,0,0");
    enum class Meanwhile { Nothing, GoodFile, FailedFile };
    struct Case {
        const char* what;
        Meanwhile meanwhile;
        bool engine;
        bool groupEnabled;
        bool buttonsEnabled;
    };
    const Case cases[] = {
        {"no file read yet", Meanwhile::Nothing, true, true, false},
        {"a file read meanwhile", Meanwhile::GoodFile, true, true, true},
        {"a file that could not be read meanwhile", Meanwhile::FailedFile, true, false, false},
        {"no engine", Meanwhile::GoodFile, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lateTape = std::make_unique<mdlM_Tape>(snd, os, late, [this] { return options; });
        group->setTitle(QStringLiteral("前の表題"));
        group->setEnabled(true);
        wiring.start(*lateTape, controls);
        ASSERT_TRUE(late.asked());
        EXPECT_EQ(group->title(), QStringLiteral("音合使用不可"));
        EXPECT_FALSE(group->isEnabled());
        EXPECT_FALSE(lateTape->TapeUsable());
        if (c.meanwhile == Meanwhile::GoodFile) lateTape->LoadTape(folder, QStringLiteral("12"));
        if (c.meanwhile == Meanwhile::FailedFile) lateTape->LoadTape(folder, QStringLiteral("99"));
        EXPECT_FALSE(group->isEnabled());
        EXPECT_EQ(buttonsEnabled(), all(false));

        late.finish(c.engine);
        EXPECT_EQ(lateTape->TapeUsable(), c.engine);
        EXPECT_EQ(group->title(), c.engine ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        EXPECT_EQ(group->isEnabled(), c.groupEnabled);
        EXPECT_EQ(buttonsEnabled(), all(c.buttonsEnabled));
        if (c.buttonsEnabled) {
            lateLog.calls.clear();
            lateTape->TapeNext();
            EXPECT_EQ(lateLog.calls, spoken("次は、駅前です。"));
        }
    }
}

TEST_F(LateEngineTest, AnEngineComingAfterTheReleaseOrALaterStartIsDropped)
{
    wiring.start(*lateTape, controls);
    lateTape->ReleaseTape(); // the program is ending
    late.finish(true);
    EXPECT_EQ(lateLog.alive, 0);
    EXPECT_EQ(group->title(), QStringLiteral("音合使用不可"));
    EXPECT_FALSE(lateTape->TapeUsable());

    wiring.start(*lateTape, controls);
    wiring.start(*lateTape, controls); // a second start replaces the first
    late.finish(true, 1);              // the first one's engine comes last
    late.finish(false, 2);
    EXPECT_EQ(lateLog.alive, 0);
    EXPECT_EQ(group->title(), QStringLiteral("音合使用不可"));
    late.finish(true, 2);
    EXPECT_EQ(lateLog.alive, 1);
    EXPECT_TRUE(lateTape->TapeUsable());
    EXPECT_EQ(group->title(), QStringLiteral("音合使用可"));
}

} // namespace
} // namespace yorne
