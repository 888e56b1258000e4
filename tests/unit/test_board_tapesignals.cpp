// The announcement module on its own, with no console: what it signals about
// its group and buttons as it starts, reads files and steps to either end.

#include "tests/unit/tape_fixture.h"

using namespace yorne;
using namespace yorne::test;

namespace {

class TapeSignalsTest : public ::testing::Test, protected TapeRig {
protected:
    TapeSignalsTest()
    {
        QObject::connect(&tape, &mdlM_Tape::groupCaptionChanged, [this](const QString& caption) {
            signalled << QStringLiteral("caption ") + caption;
        });
        QObject::connect(&tape, &mdlM_Tape::groupEnabledChanged, [this](bool on) {
            signalled << (on ? QStringLiteral("group on") : QStringLiteral("group off"));
        });
        QObject::connect(&tape, &mdlM_Tape::buttonsEnabledChanged, [this](bool on) {
            signalled << (on ? QStringLiteral("buttons on") : QStringLiteral("buttons off"));
        });
    }

    // The list goes before the module does: nothing it says on its way out is kept.
    ~TapeSignalsTest() override { QObject::disconnect(&tape, nullptr, nullptr, nullptr); }

    // What was signalled since the last call.
    QStringList take() { return std::exchange(signalled, {}); }

    QStringList signalled;
};

} // namespace

TEST_F(TapeSignalsTest, StartingSaysWhetherTheGroupIsUsableAndKeepsTheButtonsOff)
{
    struct Case {
        const char* osName;
        bool canCreate;
        QStringList expected;
    };
    const Case cases[] = {
        {"Linux",
         true,
         {"buttons off", "caption 音合使用不可", "group off", "caption 音合使用可", "group on"}},
        {"Linux",
         false,
         {"buttons off", "caption 音合使用不可", "group off", "caption 音合使用不可", "group off"}},
        // Never started: no "not usable yet" first.
        {"Windows Vista", true, {"buttons off", "caption 音合使用不可", "group off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osName + std::string(c.canCreate ? " engine" : " no engine"));
        os.name = QString::fromUtf8(c.osName);
        factory.canCreate = c.canCreate;
        take();
        tape.InitTape(nullptr);
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(TapeSignalsTest, SteppingPastEitherEndChangesNoButtonAndSpeaksNothing)
{
    writeTape("7tp.csv", "一番,0,0\r\n二番,0,0\r\n");
    tape.InitTape(nullptr);
    take();
    tape.LoadTape(folder, "7");
    EXPECT_EQ(take(), (QStringList{"group on", "buttons on"}));

    struct Step {
        const char* name;
        void (mdlM_Tape::*op)();
        int32_t pos;
        QStringList speech;
    };
    const Step steps[] = {
        {"back before the first", &mdlM_Tape::TapeBack, 1, {}},
        {"next", &mdlM_Tape::TapeNext, 2, spoken("二番")},
        {"next at the end", &mdlM_Tape::TapeNext, 2, {}},
        {"next again at the end", &mdlM_Tape::TapeNext, 2, {}},
        {"stop", &mdlM_Tape::TapeStop, 2, {"stop"}},
        {"back", &mdlM_Tape::TapeBack, 1, spoken("一番")},
        {"back at the start", &mdlM_Tape::TapeBack, 1, {}},
        {"stop at the start", &mdlM_Tape::TapeStop, 1, {"stop"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        log.calls.clear();
        (tape.*s.op)();
        EXPECT_EQ(tape.GetTapePos(), s.pos);
        EXPECT_EQ(log.calls, s.speech);
        EXPECT_TRUE(take().isEmpty()); // the buttons stay as the file left them
    }
}

TEST_F(TapeSignalsTest, AFileThatFailsOrComesWithoutAnEngineEnablesNothing)
{
    writeTape("1tp.csv", "一,0,0\r\n");
    writeTape("3tp.csv", "");
    tape.InitTape(nullptr);
    take();
    // A failed read disables the group only; the buttons stay as they were.
    for (const char* route : {"3", "9"}) {
        SCOPED_TRACE(route);
        tape.LoadTape(folder, QString::fromLatin1(route));
        EXPECT_EQ(take(), QStringList{"group off"});
    }
    tape.LoadTape(folder, "1");
    EXPECT_EQ(take(), (QStringList{"group on", "buttons on"}));

    factory.canCreate = false;
    tape.InitTape(nullptr);
    take();
    tape.LoadTape(folder, "1");
    EXPECT_TRUE(take().isEmpty());
    tape.TapeNext(); // without an engine it steps silently
    EXPECT_EQ(tape.GetTapePos(), 1);
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(TapeSignalsTest, AnEngineThatComesLateEnablesTheButtonsForTheFileReadMeanwhile)
{
    // An engine that starts on its own thread: held until released.
    struct LateFactory : SpeechEngineFactory {
        explicit LateFactory(SpeechLog& log) : log_(log) {}
        std::unique_ptr<SpeechEngine> create() override { return std::make_unique<RecordingEngine>(log_); }
        void createThen(QObject*, Created done) override { pending = std::move(done); }
        Created pending;
        SpeechLog& log_;
    } late{log};
    mdlM_Tape lateTape{snd, os, late, [this] { return options; }};
    QStringList seen;
    QObject::connect(&lateTape, &mdlM_Tape::buttonsEnabledChanged, [&seen](bool on) {
        seen << (on ? QStringLiteral("buttons on") : QStringLiteral("buttons off"));
    });
    QObject::connect(&lateTape, &mdlM_Tape::groupEnabledChanged, [&seen](bool on) {
        seen << (on ? QStringLiteral("group on") : QStringLiteral("group off"));
    });

    writeTape("1tp.csv", "一,0,0\r\n");
    lateTape.InitTape(nullptr);
    lateTape.LoadTape(folder, "1");
    EXPECT_EQ(seen, (QStringList{"buttons off", "group off"})); // not yet: no engine
    seen.clear();
    ASSERT_TRUE(late.pending);
    late.pending(late.create());
    EXPECT_EQ(seen, (QStringList{"group on", "buttons on"}));
}
