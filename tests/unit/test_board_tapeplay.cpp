// The announcement module: stepping through the entries, what the engine is
// asked to say, and the chimes before an entry.

#include "tests/unit/tape_fixture.h"

using namespace yorne;
using namespace yorne::test;

TEST_F(TapeTest, SteppingStaysWithinTheTableAndSpeaksEachEntryOnce)
{
    writeTape("3tp.csv", "一番,0,0\n二番,0,0\n三番,1,0\n");
    init();
    tape.LoadTape(folder, "3");

    // "戻し" straight after a load goes to the first entry silently.
    tape.TapeBack();
    EXPECT_EQ(tape.GetTapePos(), 1);
    EXPECT_TRUE(log.calls.isEmpty());
    tape.TapeNext();
    EXPECT_EQ(log.calls, spoken("二番"));

    tape.LoadTape(folder, "3");
    log.calls.clear();
    for (int i = 0; i < 4; ++i)
        tape.TapeNext();
    EXPECT_EQ(log.calls, spoken("一番") + spoken("二番") + spoken("三番"));
    EXPECT_EQ(tape.GetTapePos(), 3);
    EXPECT_EQ(tape.GetTapeLink(tape.GetTapePos()), 1); // the linked last entry answers every press

    log.calls.clear();
    for (int i = 0; i < 3; ++i)
        tape.TapeBack();
    EXPECT_EQ(log.calls, spoken("二番") + spoken("一番"));
    EXPECT_EQ(tape.GetTapePos(), 1);
}

TEST_F(TapeTest, TheEnginesAnswersShapeTheAnnouncement)
{
    writeTape("1tp.csv", "一番,0,0\n二番,0,0\n");
    struct Case {
        const char* name;
        int32_t stopStatus, speakStatus, state;
        QStringList calls;
    };
    const Case cases[] = {
        {"state -1 stops again", 0, 0, -1, spoken("一番") + QStringList{"stop"}},
        {"other states let it speak", 0, 0, 1, spoken("一番")},
        {"a failed stop ends it", 1, 0, 0, {"stop"}},
        {"a failed speak ends it", 0, 1, -1, {"stop", "speak 一番"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        init();
        tape.LoadTape(folder, "1");
        log.stopStatus = c.stopStatus;
        log.speakStatus = c.speakStatus;
        log.state = c.state;
        tape.TapeNext();
        EXPECT_EQ(log.calls, c.calls);
        EXPECT_EQ(tape.GetTapePos(), 1); // the position moved stays moved
    }
}

TEST_F(TapeTest, StopAndTheSettingsDialogGoToTheEngine)
{
    init();
    log.stopStatus = 5; // a failure status is ignored
    tape.TapeStop();
    tape.TapeSetDlg();
    EXPECT_EQ(log.calls, (QStringList{"stop", "dialog 音声の調節"}));
    EXPECT_EQ(log.dialogOwner, &owner);

    tape.ReleaseTape();
    EXPECT_EQ(log.alive, 0);
    log.calls.clear();
    writeTape("1tp.csv", "一番,0,0\n");
    tape.LoadTape(folder, "1");
    tape.TapeNext();
    tape.TapeStop();
    tape.TapeSetDlg();
    EXPECT_TRUE(log.calls.isEmpty()); // nothing left to speak with, and no crash
}

// The chimes: a real player whose sounds are told apart by their level.
class TapeChimeTest : public TapeTest {
protected:
    void SetUp() override
    {
        options.alwaysFile = level("always.wav", 0.1f);
        options.flagFiles = {level("flag1.wav", 0.2f), level("flag2.wav", 0.3f), level("flag3.wav", 0.4f)};
        options.syncValue = -1;
        // Flags 0, 1, 2, 3, 9 on entries 1..5, and a sixth entry to step back from.
        writeTape("1tp.csv", "e1,0,0\ne2,0,1\ne3,0,2\ne4,0,3\ne5,0,9\ne6,0,0\n");
        init();
        log.onSpeak = [this] {
            speakAtMs = pause.elapsedMs;
            s3AtSpeak = mixer.state(snd.alias("S3"));
        };
    }

    QString level(const QString& name, float value)
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(writeWav(p, kMixRate * kChimeMs / 1000, constantSignal(value)));
        return p;
    }

    // The level of the first sound heard since the last clear, 0 for none.
    float heardLevel() const
    {
        return sink.samples().empty() ? 0.0f : std::round(sink.samples()[0] / 3276.8f) / 10.0f;
    }

    void clearChannels()
    {
        snd.CloseAllSnd();
        sink.clear();
        pause.elapsedMs = 0;
    }

    static constexpr int kChimeMs = 300;
    int64_t speakAtMs = -1;
    Mixer::State s3AtSpeak = Mixer::State::Closed;
};

TEST_F(TapeChimeTest, ForwardUsesTheAlwaysSoundOrTheFlagAndBackOnlyTheFlag)
{
    struct Case {
        bool alwaysSound;
        bool forward;
        int entry;
        float level; // 0: no chime
    };
    const Case cases[] = {
        {false, true, 1, 0.0f}, {false, true, 2, 0.2f},  {false, true, 3, 0.3f},
        {false, true, 4, 0.4f}, {false, true, 5, 0.0f},  {true, true, 1, 0.1f},
        {true, true, 3, 0.1f},  {false, false, 3, 0.3f}, {true, false, 3, 0.3f}, // back never plays "always"
        {true, false, 1, 0.0f}, {false, false, 5, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.alwaysSound ? "always " : "by flag ")
                                        << (c.forward ? "forward onto " : "back onto ") << c.entry);
        options.alwaysSound = c.alwaysSound;
        tape.LoadTape(folder, "1");
        const int before = c.forward ? c.entry - 1 : c.entry + 1;
        for (int i = 0; i < before; ++i)
            tape.TapeNext();
        clearChannels();
        log.calls.clear();

        c.forward ? tape.TapeNext() : tape.TapeBack();
        EXPECT_EQ(tape.GetTapePos(), c.entry);
        EXPECT_FLOAT_EQ(heardLevel(), c.level);
        const QString used = c.forward ? "S3" : "S2";
        const QString other = c.forward ? "S2" : "S3";
        EXPECT_EQ(mixer.state(snd.alias(used)), c.level > 0 ? Mixer::State::Ended : Mixer::State::Closed);
        EXPECT_EQ(mixer.state(snd.alias(other)), Mixer::State::Closed);
        EXPECT_EQ(log.calls,
                  spoken(("e" + std::to_string(c.entry)).c_str())); // spoken with or without a chime
    }
}

TEST_F(TapeChimeTest, ASynchronousChimeEndsBeforeTheSpeechAndAnAsynchronousOnePlaysAlong)
{
    options.alwaysSound = true;
    tape.LoadTape(folder, "1");

    options.syncValue = -1;
    tape.TapeNext();
    EXPECT_GE(speakAtMs, kChimeMs);
    EXPECT_EQ(s3AtSpeak, Mixer::State::Ended);

    clearChannels();
    options.syncValue = 0;
    tape.TapeNext();
    EXPECT_EQ(speakAtMs, 0);
    EXPECT_EQ(s3AtSpeak, Mixer::State::Playing);

    // "■" stops the speech only: the chime plays on.
    log.calls.clear();
    tape.TapeStop();
    EXPECT_EQ(log.calls, QStringList{"stop"});
    EXPECT_EQ(mixer.state(snd.alias("S3")), Mixer::State::Playing);
}

TEST_F(TapeChimeTest, AMissingChimeFileStillLetsTheEntryBeSpoken)
{
    options.flagFiles[1] = dir.filePath("nothing-here.wav");
    options.flagFiles[0].clear();
    tape.LoadTape(folder, "1");
    tape.TapeNext();
    clearChannels();
    log.calls.clear();
    tape.TapeNext(); // flag 1, empty file name
    tape.TapeNext(); // flag 2, a file that is not there
    EXPECT_TRUE(sink.samples().empty());
    EXPECT_EQ(log.calls, spoken("e2") + spoken("e3"));
}
