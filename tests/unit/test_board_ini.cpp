// The settings file through a real board: what is written, what a start
// restores, and what a bad or missing file does.

#include "board/BoardOfWindows.h"
#include "companion/Units.h"
#include "settings/OptionModel.h"
#include "settings/mdlIniIo.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/file_faults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace yorne::test {
namespace {

QString goldenPath(const char* name)
{
    return QStringLiteral(YORNE_SOURCE_DIR "/tests/unit/golden/") + QLatin1String(name);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Compares with a golden file; YORNE_WRITE_GOLDEN=1 writes it instead.
void expectGolden(const QByteArray& bytes, const char* name)
{
    if (qEnvironmentVariableIntValue("YORNE_WRITE_GOLDEN") == 1) writeFile(goldenPath(name), bytes);
    const QByteArray golden = readFile(goldenPath(name));
    ASSERT_FALSE(golden.isEmpty()) << name;
    EXPECT_EQ(bytes.toHex(' ').toStdString(), golden.toHex(' ').toStdString()) << name;
}

const QString kLoadError = QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");

class IniBoardTest : public BoardTest {
protected:
    QTemporaryDir configDir;
    std::unique_ptr<BoardOfWindows> host;
    std::unique_ptr<mdlIniIo> ini;

    void SetUp() override
    {
        BoardTest::SetUp();
        makeIni(dir.path());
    }
    void TearDown() override
    {
        ini.reset();
        host.reset();
        BoardTest::TearDown();
    }
    void makeIni(const QString& programDir)
    {
        host = std::make_unique<BoardOfWindows>(*app);
        ini =
            std::make_unique<mdlIniIo>(*host, prompter, programDir, QStringLiteral("TST"), configDir.path());
    }
    // A fresh board over the same folders, as at the next start.
    void restart(const QString& programDir = QString())
    {
        ini.reset();
        host.reset();
        start(QStringLiteral("TST"));
        makeIni(programDir.isEmpty() ? dir.path() : programDir);
        prompter.shown.clear();
    }
    QString file() const { return dir.filePath(QStringLiteral("TST.in4")); }
    // What a save of the board as it is would write.
    IniValues saved()
    {
        ini->SaveIni();
        return decodeIni(readFile(file())).values;
    }
    bool setPropRan() const { return app->form1().lblSeiriNum[1]->isVisibleTo(&app->form1()); }
};

// The bytes of each value on its own.
std::map<int, QByteArray> bytesByValue(const IniValues& v)
{
    std::map<int, QByteArray> out;
    forEachIniValue(v, [&out](int number, const auto& field) {
        ini_detail::Writer w;
        w(number, field);
        out[number] += w.out.bytes;
    });
    return out;
}

// Every control away from its default.
void setEveryControl(const QDir& folder, frmOption& o, frmCtl& c, Form1& b)
{
    o.Text2[0]->setText(QStringLiteral("/data/fares"));
    o.Text2[1]->setText(QStringLiteral("/data/tape"));
    o.Check1->setChecked(true);
    o.Command5[0]->setColour(0x010203);
    o.Command5[1]->setColour(0x040506);
    o.Command5[2]->setColour(0x070809);
    o.Combo2->setCurrentIndex(5);
    o.Check2->setChecked(true);
    o.Option3[1]->setChecked(true);
    o.Option3[6]->setChecked(true);
    o.Option3[2]->setChecked(true);
    o.Option3[5]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        o.txtSelectPanel[i]->setText(folder.filePath(QStringLiteral("panel%1.bmp").arg(i)));
    o.Command8[0]->setColour(0x102030);
    o.Command8[1]->setColour(0x405060);
    o.Command8[2]->setColour(0x708090);
    for (QCheckBox* box : o.Check3)
        box->setChecked(true);
    for (int i = 0; i < 5; ++i)
        o.Combo4[i]->setCurrentIndex(i + 3);
    o.Command9[0]->setColour(0x0A0B0C);
    o.Command9[1]->setColour(0x0D0E0F);
    o.Combo3->setCurrentIndex(2);
    o.Check4->setChecked(true);
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        o.txtSelectSound[i]->setText(QStringLiteral("/snd/%1.wav").arg(i));
    o.Option2[1]->setChecked(true);
    o.Option6[0]->setChecked(true);
    o.Combo1->setCurrentIndex(77);
    o.Option2[3]->setChecked(true);
    o.Option7[1]->setChecked(true);
    o.chkUseSeiriPrev->setChecked(true);
    o.txtSeiriPlgDir->setText(QStringLiteral("/plugins/none.4SP"));
    o.Option4[2]->setChecked(true);
    o.model().set(o.model().values().fixedDate, QStringLiteral("2023/12/31"));
    for (int i = 0; i < 17; ++i)
        o.customColours()[size_t(i)] = 0x10101 * (i + 1);

    c.Frame1_DblClick(1);
    ConsoleControls{c}.HScroll1(0)->setValue(500);
    ConsoleControls{c}.HScroll1(1)->setValue(1200);
    ConsoleControls{c}.Check2()->setChecked(true);
    ConsoleControls{c}.Check4()->setChecked(true);
    c.move(100, 50);
    b.move(30, 40);
    for (int i = 1; i <= 12; ++i) {
        b.Degit[size_t(i)]->setShift(int16_t(i % 3));
        b.Degit[size_t(i)]->setZeroMode(int16_t(i % 4));
        b.Degit[size_t(i)]->setFillZero(int16_t((i + 1) % 4));
    }
}

// ---- What is written ----------------------------------------------------------

TEST_F(IniBoardTest, DefaultFileIsTheEmptyLayoutAndTheFixedDate)
{
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    const QByteArray bytes = readFile(file());
    ASSERT_EQ(bytes.size(), 310 + 10); // Label10 holds "2024/03/07"
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0a00") + "2024/03/07"));
    expectGolden(bytes, "settings_default.bin");
}

TEST_F(IniBoardTest, JapanesePathsAreWrittenInCodePage932WithTheirByteCounts)
{
    opt().Text2[0]->setText(QStringLiteral("C:\\バス\\運賃データ")); // 10 characters, 18 bytes
    opt().Text2[1]->setText(QStringLiteral("D:\\放送"));
    opt().txtSelectSound[0]->setText(QStringLiteral("音/系統①.wav"));
    opt().txtSeiriPlgDir->setText(QStringLiteral("ﾌﾟﾗｸﾞｲﾝ/整理券.4SP"));
    ini->SaveIni();
    const QByteArray bytes = readFile(file());
    EXPECT_EQ(uint8_t(bytes[0]) | (uint8_t(bytes[1]) << 8), 18);
    EXPECT_EQ(bytes.mid(2, 18), QByteArray("C:\\\x83\x6F\x83\x58\\\x89\x5E\x92\xC0\x83\x66\x81\x5B\x83\x5E"));
    expectGolden(bytes, "settings_japanese.bin");
}

TEST_F(IniBoardTest, AnotherRecordCountReadsTheSame)
{
    QByteArray bytes = readFile(goldenPath("settings_japanese.bin"));
    ASSERT_FALSE(bytes.isEmpty());
    const qsizetype countAt = bytes.size() - 12 * 6 - 2;
    ASSERT_EQ(bytes[countAt], 12);
    bytes[countAt] = 7;
    writeFile(file(), bytes);
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(opt().Text2[1]->text(), QStringLiteral("D:\\放送"));
    ini->SaveIni();
    EXPECT_EQ(readFile(file()), readFile(goldenPath("settings_japanese.bin")));
}

TEST_F(IniBoardTest, TextsWithoutACodePage932FormAreSavedEmptyWithOneWarning)
{
    const QByteArray previous = readFile(goldenPath("settings_default.bin"));
    writeFile(file(), previous);
    opt().Text2[0]->setText(QStringLiteral("/fares/kept"));
    opt().txtSelectPanel[1]->setText(QStringLiteral("/pics/朝〜夜.bmp")); // U+301C has no code
    opt().txtSelectSound[0]->setText(QStringLiteral("/home/한국/a.wav")); // nor has Hangul
    opt().txtSelectSound[9]->setText(QStringLiteral("/home/José/b.wav")); // nor é
    ini->SaveIni();

    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(
        prompter.shown[0].text,
        QStringLiteral("エラー Code:5\r\n内容:設定ファイルに保存できない文字を含むため、次の項目を空にして"
                       "保存しました：\r\n"
                       "ON1のユーザーパネル「/pics/朝〜夜.bmp」\r\n"
                       "系統設定時のサウンド「/home/한국/a.wav」\r\n"
                       "送り・戻し時のサウンド（「2」の場合）「/home/José/b.wav」\r\n"
                       "前の設定ファイルは「TST.in4.bak」として残しています。"));
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("TST"));
    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), previous);

    // Every other setting reached the file; the three texts are empty there.
    const IniValues written = decodeIni(readFile(file())).values;
    EXPECT_EQ(written.fareFolder, QStringLiteral("/fares/kept"));
    EXPECT_EQ(written.userPanels[1], QString());
    EXPECT_EQ(written.routeSound, QString());
    EXPECT_EQ(written.stepSounds[1], QString());
    EXPECT_EQ(written.fixedDate, QStringLiteral("2024/03/07"));
}

TEST_F(IniBoardTest, DamagedFileIsSavedOverAndKeptAsBackup)
{
    // A fare folder of 5000 bytes with no code page 932 meaning, and a fixed
    // date with one such byte, in an otherwise good file.
    IniValues v = saved();
    v.broadcastFolder = QStringLiteral("/tape");
    v.ticketStyle = 3;
    v.fixedDate = QStringLiteral("2020/01/02");
    QByteArray damaged = encodeIni(v).bytes;
    damaged[damaged.indexOf("2020/01/02") + 5] = char(0xFF);
    damaged.replace(0, 2, QByteArray("\x88\x13", 2) + QByteArray(5000, char(0xFF))); // 5000 bytes
    writeFile(file(), damaged);
    ini->LoadIni();
    ASSERT_FALSE(ini->loadFailed());
    ASSERT_EQ(opt().Text2[1]->text(), QStringLiteral("/tape"));
    ASSERT_TRUE(opt().Text2[0]->text().contains(QChar(QChar::ReplacementCharacter)));

    opt().Check1->setChecked(true); // a change of this run
    ini->SaveIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    const QString& text = prompter.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("エラー Code:5\r\n内容:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n運賃データのフォルダー「"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026)));
    EXPECT_LT(text.size(), 300); // not the 5000 characters of the damage
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n固定の日付「2020/\uFFFD1/02」"))) << text.toStdString();
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).size(), 5);

    EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), damaged);
    const IniValues written = decodeIni(readFile(file())).values;
    EXPECT_EQ(written.fareFolder, QString());
    EXPECT_EQ(written.broadcastFolder, QStringLiteral("/tape"));
    EXPECT_EQ(written.ticketStyle, 3);
    EXPECT_EQ(written.autoTicketNumbers, 1);
    EXPECT_EQ(written.fixedDate, QString());

    // The next run reads the mended file without a word and saves it whole.
    restart();
    ini->LoadIni();
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(decodeIni(readFile(file())).values.autoTicketNumbers, 1);
}

// ---- What a start restores ------------------------------------------------------

TEST_F(IniBoardTest, EveryValueSurvivesSaveAndLoad)
{
    const std::map<int, QByteArray> defaults = bytesByValue(saved());
    setEveryControl(QDir(dir.path()), opt(), ctl(), board());
    const IniValues before = saved();
    const QByteArray bytes = readFile(file());
    // Nothing is left at its default, so a value that is not restored shows.
    // Value 59 is the middle one of three option buttons, 0 either way.
    const std::map<int, QByteArray> changed = bytesByValue(before);
    for (int n = 1; n <= kIniValueCount; ++n)
        if (n != 59 && n != 72) {
            EXPECT_NE(changed.at(n), defaults.at(n)) << "value " << n;
        }

    restart();
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(ini->loadEndedInValue(), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(readFile(file()), bytes);
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".bak"))); // a good file needs no copy

    // The controls' own handling ran with the restored values.
    EXPECT_EQ(ctl().pos(), QPoint(100, 50));
    EXPECT_EQ(board().pos(), QPoint(30, 40));
    EXPECT_EQ(ui().Label1(0)->text(), QStringLiteral("500"));
    EXPECT_EQ(board().ChimeiCtl->Speed(), 500);
    EXPECT_EQ(board().ChimeiCtl->ScrollStartWait(), 1200);
    EXPECT_EQ(ctl().rearEntryFrame(), 1);
    EXPECT_TRUE(opt().Frame3->isEnabled());    // Check1's handling
    EXPECT_TRUE(opt().Combo4[3]->isEnabled()); // Check3(3)'s handling
    EXPECT_EQ(opt().M_Degit1->BackColor(), 0x102030u);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(board().Degit[size_t(i)]->Value().toString(), QStringLiteral(" ")) << i;
        EXPECT_EQ(board().Degit[size_t(i)]->DegitForeColor(), 0x708090u) << i;
    }
    EXPECT_EQ(board().TimeDegit[1]->BaseForeColor(), 0x405060u);
    EXPECT_EQ(board().ChimeiCtl->BackColor(), 0x0A0B0Cu);
    EXPECT_TRUE(setPropRan()); // Check1 on shows the labels
}

TEST_F(IniBoardTest, RestoredPreviewWidensTheConsole)
{
    const int narrow = ctl().width();
    IniValues v = saved();
    v.previewShown = 1;
    writeFile(file(), encodeIni(v).bytes);
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(narrow, twipsToPx(5385 - 90));
    EXPECT_EQ(ctl().width(), twipsToPx(9000 - 90));
    EXPECT_EQ(ui().Check4()->text(), QStringLiteral("<<"));
}

TEST_F(IniBoardTest, MissingFileStartsSilentlyFromTheDefaults)
{
    ASSERT_FALSE(QFile::exists(file()));
    const QPoint consolePlace = ctl().pos();
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(ini->loadFailed());
    EXPECT_EQ(opt().Combo3->currentIndex(), -1);
    EXPECT_EQ(opt().Label10->text(), QStringLiteral("2024/03/07"));
    EXPECT_EQ(ctl().pos(), consolePlace);
    EXPECT_EQ(board().Degit[1]->Value().toString(), QString()); // not touched
    ini->SaveIni();
    EXPECT_EQ(readFile(file()).size(), 320);
}

// ---- What a bad file does -------------------------------------------------------

TEST_F(IniBoardTest, TicketStyleBeyondTheListStopsAfterTheFirstValues)
{
    IniValues v = saved();
    v.fareFolder = QStringLiteral("/f");
    v.broadcastFolder = QStringLiteral("/b");
    v.autoTicketNumbers = 1;
    v.ticketColours = {0x111111, 0x222222, 0x333333};
    v.ticketStyle = 20; // the list holds 12 styles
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
    ASSERT_EQ(prompter.shown.size(), 1);
    const Prompt& p = prompter.shown[0];
    EXPECT_EQ(p.text, QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。") + kLoadError);
    EXPECT_EQ(p.icon, MsgIcon::None);
    EXPECT_EQ(p.buttons, MsgButtons::Ok);

    // Applied: the cells, the folders and the first ticket-number values.
    EXPECT_EQ(board().Degit[1]->BackColor(), 0x445566u);
    EXPECT_EQ(opt().Text2[0]->text(), QStringLiteral("/f"));
    EXPECT_EQ(opt().Text2[1]->text(), QStringLiteral("/b"));
    EXPECT_TRUE(opt().Check1->isChecked());
    EXPECT_EQ(opt().Command5[2]->colour(), 0x333333u);
    // Not applied: the style itself and everything after it.
    EXPECT_EQ(opt().Combo2->currentIndex(), 0);
    EXPECT_FALSE(opt().Check2->isChecked());
    EXPECT_TRUE(opt().Option3[0]->isChecked());
    EXPECT_EQ(opt().Command8[0]->colour(), 0x808080u);
    EXPECT_EQ(opt().Combo3->currentIndex(), -1);
    EXPECT_EQ(ctl().width(), narrow);
    EXPECT_EQ(board().pos(), QPoint(0, 0));
    EXPECT_FALSE(setPropRan());

    // The file that could not be applied is kept before a new one is written.
    ini->SaveIni();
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
        EXPECT_TRUE(opt().Check1->isChecked());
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
    for (const Case& c : {Case{170, 63, true}, Case{162, 65, false}}) {
        SCOPED_TRACE(c.endedIn);
        QFile::remove(file());
        restart();
        ctl().move(200, 100);
        const QByteArray shortFile = whole.left(whole.size() - c.cut);
        writeFile(file(), shortFile);
        ini->LoadIni();
        EXPECT_EQ(ini->loadEndedInValue(), c.endedIn);
        EXPECT_EQ(opt().Label10->text(), QStringLiteral("2020/01/02"));
        EXPECT_EQ(ctl().pos(), QPoint(0, 0)); // the console's place comes first
        EXPECT_EQ(prompter.shown.size(), c.stops ? 1 : 0);
        EXPECT_EQ(setPropRan(), !c.stops);
        EXPECT_EQ(ui().HScroll1(0)->value(), c.stops ? 1 : 700);
        EXPECT_EQ(ctl().rearEntryFrame(), c.stops ? 0 : 1);
        if (!c.stops) {
            EXPECT_EQ(board().Degit[1]->Shift(), 0);
        }

        ini->SaveIni();
        EXPECT_EQ(readFile(file() + QStringLiteral(".bak")), shortFile);
        QFile::remove(file() + QStringLiteral(".bak"));
    }
}

TEST_F(IniBoardTest, FolderUnderTheFileNameCountsAsMissing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TST.in4")));
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_FALSE(ini->loadFailed());
}

// ---- Saving safely -------------------------------------------------------------

TEST_F(IniBoardTest, FailedSaveKeepsThePreviousFile)
{
    using At = FailingFileCalls::At;
    struct Case {
        const char* what;
        At at;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {"disk full midway", At::Write, ENOSPC,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"write error", At::Write, EIO, "エラー Code:57\r\n内容:デバイス I/O エラーです。"},
        // The writes went into the cache; the disk turns out full only here.
        {"full when flushed", At::Fsync, ENOSPC,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"quota when closed", At::Close, EDQUOT,
         "エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"},
        {"lost on close", At::Close, EIO, "エラー Code:57\r\n内容:デバイス I/O エラーです。"},
        {"cannot create", At::Open, EACCES, "エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。"},
        {"cannot replace", At::Rename, EBUSY, "エラー Code:75\r\n内容:パス/ファイル アクセス エラーです。"},
    };
    const QByteArray previous = readFile(goldenPath("settings_japanese.bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        writeFile(file(), previous);
        opt().Text2[0]->setText(QStringLiteral("/changed"));
        FailingFileCalls calls;
        calls.at = c.at;
        calls.error = c.error;
        ini->setFileSystemCalls(calls);
        ini->SaveIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(readFile(file()), previous);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("TST.in4")});
        ini->setFileSystemCalls(FileSystemCalls::system());
    }
}

TEST_F(IniBoardTest, FullDiskKeepsThePreviousFile)
{
    FullDisk disk;
    if (!disk.ok()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    makeIni(disk.path(QString()));
    const QString onDisk = disk.path(QStringLiteral("TST.in4"));
    const QByteArray previous = readFile(goldenPath("settings_japanese.bin"));
    writeFile(onDisk, previous);
    disk.fill();

    opt().Text2[0]->setText(QStringLiteral("/changed"));
    ini->SaveIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"));
    EXPECT_EQ(readFile(onDisk), previous);
    EXPECT_EQ(QDir(disk.path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("filler"), QStringLiteral("TST.in4")}));
}

TEST_F(IniBoardTest, WhatIsNoRegularFileIsNeverReplaced)
{
    // FIFOs made here stand for every special file: a device must never be
    // a write target of a test.
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"named pipe",
         [](const QString& at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); },
         "名前付きパイプ（FIFO）"},
        {"link to a named pipe", [&fifo](const QString& at) { ASSERT_TRUE(QFile::link(fifo, at)); },
         "名前付きパイプ（FIFO）"},
        {"folder", [](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }, "フォルダー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        c.make(file());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &before), 0);

        ini->LoadIni(); // nothing to read there: silently the defaults
        EXPECT_TRUE(prompter.shown.isEmpty());
        ini->SaveIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("エラー Code:75\r\n内容:設定ファイル「") + file() +
                                              QStringLiteral("」は通常のファイルではなく") +
                                              QString::fromUtf8(c.kind) +
                                              QStringLiteral("のため、保存しませんでした。"));
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(fileKind(fifo), FileKind::Fifo);
        if (S_ISDIR(after.st_mode))
            QDir().rmdir(file());
        else
            QFile::remove(file());
    }
}

TEST_F(IniBoardTest, LinkToARegularFileIsWrittenThroughAndKept)
{
    const QString elsewhere = path(QStringLiteral("mine/real.in4"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("mine"))));
    writeFile(elsewhere, readFile(goldenPath("settings_default.bin")));
    ASSERT_TRUE(QFile::link(QStringLiteral("mine/real.in4"), file())); // a relative link
    ::chmod(QFile::encodeName(elsewhere).constData(), 0640);

    opt().Text2[1]->setText(QStringLiteral("/through/the/link"));
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(file()).isSymLink());
    EXPECT_EQ(decodeIni(readFile(elsewhere)).values.broadcastFolder, QStringLiteral("/through/the/link"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the user's permissions stay

    restart();
    ini->LoadIni();
    EXPECT_EQ(opt().Text2[1]->text(), QStringLiteral("/through/the/link"));
    EXPECT_EQ(QDir(path(QStringLiteral("mine"))).entryList(QDir::Files),
              QStringList{QStringLiteral("real.in4")});
}

TEST_F(IniBoardTest, StartRemovesOnlyTheTemporariesOfItsOwnFile)
{
    const QString outside = path(QStringLiteral("keep/target"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("keep"))));
    writeText(outside);
    const QStringList stale = {QStringLiteral("TST.in4.a1B2c3"), QStringLiteral("TST.in4.ZZZZZZ"),
                               QStringLiteral("TST.in4.000000"), QStringLiteral("TST.in4.bak.x9Y8z7")};
    const QStringList kept = {
        QStringLiteral("TST.in4"),          QStringLiteral("TST.in4.bak"),
        QStringLiteral("TST.in4.a1B2c"),    QStringLiteral("TST.in4.a1B2c3d"),
        QStringLiteral("TST.in4.a1-2c3"),   QStringLiteral("TST.in4.a1B2c3.bak"),
        QStringLiteral("OTHER.in4.a1B2c3"), QStringLiteral("TST.in4a1B2c3"),
        QStringLiteral("XTST.in4.a1B2c3"),
    };
    for (const QString& name : stale + kept)
        writeText(path(name));
    writeFile(file(), readFile(goldenPath("settings_default.bin")));
    // Look-alikes that are no regular files stay, and so does what a link names.
    ASSERT_TRUE(QFile::link(outside, path(QStringLiteral("TST.in4.link00"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("TST.in4.fifo00"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("TST.in4.fold00"))));
    // The configuration folder is the program's too.
    writeText(QDir(configDir.path()).filePath(QStringLiteral("TST.in4.cfg123")));

    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    for (const QString& name : stale)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("TST.in4.link00"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(fileKind(path(QStringLiteral("TST.in4.fifo00"))), FileKind::Fifo);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("TST.in4.fold00"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(configDir.path()).filePath(QStringLiteral("TST.in4.cfg123"))));
}

TEST_F(IniBoardTest, UnwritableProgramFolderKeepsTheFileInTheConfigFolder)
{
    // Permissions do not stop root, so the program's "folder" is a file:
    // nothing can ever be created inside it.
    const QString programDir = path(QStringLiteral("installed"));
    writeText(programDir);
    makeIni(programDir);
    EXPECT_EQ(ini->savePath(), QDir(configDir.path()).filePath(QStringLiteral("TST.in4")));

    opt().Text2[0]->setText(QStringLiteral("/kept"));
    ini->SaveIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(ini->configFileName()).isFile());
    EXPECT_FALSE(QFileInfo::exists(ini->fileName()));

    restart(programDir);
    EXPECT_EQ(ini->loadPath(), ini->configFileName());
    ini->LoadIni();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(opt().Text2[0]->text(), QStringLiteral("/kept"));
}

TEST_F(IniBoardTest, FileInTheOtherPlaceIsReadWhenNoneIsAtHome)
{
    opt().Text2[1]->setText(QStringLiteral("/from-config"));
    ini->SaveIni();
    ASSERT_TRUE(QFile::rename(file(), ini->configFileName()));

    restart();
    EXPECT_EQ(ini->loadPath(), ini->configFileName());
    ini->LoadIni();
    EXPECT_EQ(opt().Text2[1]->text(), QStringLiteral("/from-config"));
    ini->SaveIni(); // back at home beside the executable
    EXPECT_EQ(ini->loadPath(), file());
}

} // namespace
} // namespace yorne::test
