// The settings file through a real board: what a bad, short or misplaced file
// does at the start.

#include "tests/unit/ini_fixture.h"

namespace yorne::test {
namespace {

// ---- What a bad file does -------------------------------------------------------

TEST_F(IniBoardTest, TicketStyleBeyondTheListStopsAfterTheFirstValues)
{
    IniValues v = saved();
    v.fareFolder = QStringLiteral("/f");
    v.broadcastFolder = QStringLiteral("/b");
    v.autoTicketNumbers = 1;
    v.ticketColours = {0x111111, 0x222222, 0x333333};
    v.ticketStyle = 20; // the list holds 12 styles
    // The style is refused before this is applied, so Check2 stays unchecked below although the
    // file says 1. The font, the preview and the board's place are checked the same way.
    v.leadingZero = 1;
    v.digitColours = {0x445566, 0x445566, 0x445566};
    v.panelsPerState = -1;
    v.chimeiFont = 3;
    v.previewShown = 1;
    v.boardLeft = 1500;
    const QByteArray bytes = encodeIni(v).bytes;
    writeFile(file(), bytes);
    const int narrow = ctl().width();

    ini->LoadIni();
    // Asserted because the next line indexes shown[0]. One message also means that the load ended
    // at the refused value instead of going on to report others.
    ASSERT_EQ(prompter.shown.size(), 1);
    const Prompt& p = prompter.shown[0];
    EXPECT_EQ(p.text, QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。") + kLoadError);
    EXPECT_EQ(p.icon, MsgIcon::None);
    EXPECT_EQ(p.buttons, MsgButtons::Ok);

    // Applied: the cells, the folders and the first ticket-number values.
    EXPECT_EQ(boardUi().Degit(1)->BackColor(), 0x445566u);
    EXPECT_EQ(controls(opt()).Text2(0)->text(), QStringLiteral("/f"));
    EXPECT_EQ(controls(opt()).Text2(1)->text(), QStringLiteral("/b"));
    EXPECT_TRUE(controls(opt()).Check1()->isChecked());
    EXPECT_EQ(controls(opt()).Command5(2)->colour(), 0x333333u);
    // Not applied: the style itself and everything after it.
    EXPECT_EQ(controls(opt()).Combo2()->currentIndex(), 0);
    EXPECT_FALSE(controls(opt()).Check2()->isChecked());
    EXPECT_TRUE(controls(opt()).Option3(0)->isChecked());
    EXPECT_EQ(controls(opt()).Command8(0)->colour(), 0x808080u);
    EXPECT_EQ(controls(opt()).Combo3()->currentIndex(), -1);
    EXPECT_EQ(ctl().width(), narrow);
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    EXPECT_FALSE(setPropRan());

    // The file that could not be applied is kept before a new one is written.
    ini->SaveIni();
    // The backup must equal the loaded bytes, style 20 included. The new file is written from
    // controls that never took the refused value, so the backup is what keeps it.
    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), bytes);
    EXPECT_NE(readFile(file()), bytes);
}

TEST_F(IniBoardTest, RestoredPanelsReachTheBoardBeforeTheLaterValues)
{
    QImage panel(40, 30, QImage::Format_RGB32);
    panel.fill(QColor(12, 34, 56));
    ASSERT_TRUE(panel.save(path(QStringLiteral("off.png"))));
    IniValues v = saved();
    v.panelsBuiltIn = 0;
    v.panelsPerState = -1;
    v.offBuiltIn = 0;
    v.offUserPanel = -1;
    v.userPanels[0] = path(QStringLiteral("off.png"));
    v.stopOrderCell = 12; // refused after the panel values
    writeFile(file(), encodeIni(v).bytes);
    ini->LoadIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    // With SetProp not run, the picture checked next must have come from applying the panel values
    // themselves.
    EXPECT_FALSE(setPropRan());
    EXPECT_EQ(board().picture().size(), QSize(40, 30));
    EXPECT_EQ(board().picture().pixelColor(5, 5), QColor(12, 34, 56));
}

TEST_F(IniBoardTest, RefusedValuesStopLoadingBeforeSetProp)
{
    struct Case {
        const char* what;
        void (*spoil)(IniValues&);
        int code;
        const char* description;
    };
    // The code depends on how a value is refused, not on the field: a scroll speed of 0 gives 380,
    // while 70000 in the same field gives the overflow, 6. An entry frame of 2 names a missing
    // element of a control array and gives 340.
    const Case cases[] = {
        {"check box 2", [](IniValues& v) { v.showTicketNumber = 2; }, 380, "プロパティの値が不正です。"},
        {"font list 5", [](IniValues& v) { v.chimeiFont = 5; }, 380, "プロパティの値が不正です。"},
        {"data column -2", [](IniValues& v) { v.dataColumn = -2; }, 380, "プロパティの値が不正です。"},
        {"scroll speed 0", [](IniValues& v) { v.scrollSpeed = 0; }, 380, "プロパティの値が不正です。"},
        {"scroll interval 3001", [](IniValues& v) { v.scrollInterval = 3001; }, 380,
         "プロパティの値が不正です。"},
        {"scroll speed 70000", [](IniValues& v) { v.scrollSpeed = 70000; }, 6, "オーバーフローしました。"},
        {"preview 2", [](IniValues& v) { v.previewShown = 2; }, 380, "プロパティの値が不正です。"},
        {"late-night -1", [](IniValues& v) { v.lateNight = -1; }, 380, "プロパティの値が不正です。"},
        {"entry frame 2", [](IniValues& v) { v.rearEntryFrame = 2; }, 340,
         "コントロール配列の要素が存在しません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a board untouched by the one before, because a refused load leaves the
        // earlier values applied. The file goes first, so that the restart finds none.
        QFile::remove(file());
        restart();
        IniValues v = saved();
        v.autoTicketNumbers = 1; // SetProp would show the labels
        v.boardLeft = 1500;
        c.spoil(v);
        writeFile(file(), encodeIni(v).bytes);
        ini->LoadIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("エラー Code:%1\r\n内容:").arg(c.code) +
                                              QString::fromUtf8(c.description) + kLoadError);
        EXPECT_TRUE(ini->loadFailed());
        // autoTicketNumbers comes before every value spoiled here, so it is applied in each case,
        // while the board's place is not.
        EXPECT_TRUE(controls(opt()).Check1()->isChecked());
        EXPECT_EQ(board().pos(), QPoint(0, 0));
        EXPECT_FALSE(setPropRan());
    }
}

TEST_F(IniBoardTest, ShortFileAppliesZerosBeyondItsEnd)
{
    IniValues v = saved();
    v.fixedDate = QStringLiteral("2020/01/02");
    v.rearEntryFrame = 1;
    v.scrollSpeed = 700;
    v.autoTicketNumbers = 1;
    const QByteArray whole = encodeIni(v).bytes;
    // Values 63 on take 170 bytes, 65 on take 162.
    struct Case {
        qsizetype cut;
        int endedIn;
        bool stops; // a zero scroll speed is refused; zero places are not
    };
    // The cuts differ by 8 bytes, the size of values 63 and 64 together. With 170 bytes gone the
    // scroll speed reads as 0 and is refused; with 162 gone its 700 is still there, and only
    // values from 65 on are lost.
    for (const Case& c : {Case{170, 63, true}, Case{162, 65, false}}) {
        SCOPED_TRACE(c.endedIn);
        QFile::remove(file());
        restart();
        // Moved away from the corner first; otherwise (0, 0) after the load would not show that a
        // zero place had been applied.
        ctl().move(200, 100);
        const QByteArray shortFile = whole.left(whole.size() - c.cut);
        writeFile(file(), shortFile);
        ini->LoadIni();
        EXPECT_EQ(ini->loadEndedInValue(), c.endedIn);
        EXPECT_EQ(controls(opt()).Label10()->text(), QStringLiteral("2020/01/02"));
        EXPECT_EQ(ctl().pos(), QPoint(0, 0)); // the console's place comes first
        EXPECT_EQ(prompter.shown.size(), c.stops ? 1 : 0);
        EXPECT_EQ(setPropRan(), !c.stops);
        // After the refusal the scroll bar keeps 1, not the 0 that was read.
        EXPECT_EQ(ui().HScroll1(0)->value(), c.stops ? 1 : 700);
        EXPECT_EQ(ctl().rearEntryFrame(), c.stops ? 0 : 1);
        if (!c.stops) {
            EXPECT_EQ(boardUi().Degit(1)->Shift(), 0);
        }

        ini->SaveIni();
        // The second load raised no message, yet its file is backed up too: running out of bytes
        // is reason enough.
        EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), shortFile);
        QFile::remove(file() + QStringLiteral(".bak"));
    }
}

TEST_F(IniBoardTest, FolderUnderTheFileNameCountsAsMissing)
{
    // A folder in the settings file's place cannot be read as a file, yet the load stays quiet and
    // does not count as failed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TST.in4")));
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(ini->loadFailed());
}

} // namespace
} // namespace yorne::test
