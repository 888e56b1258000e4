// The settings file through a real board: what is written, what a start
// restores, and what a bad or missing file does.

#include "board/IniHostOfWindows.h"
#include "companion/Units.h"
#include "settings/mdlIniIo.h"
#include "tests/unit/board_fixture.h"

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
#include <map>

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
    std::unique_ptr<IniHostOfWindows> host;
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
        host = std::make_unique<IniHostOfWindows>(*app);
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
    o.Label10->setText(QStringLiteral("2023/12/31"));
    for (int i = 0; i < 17; ++i)
        o.customColours()[size_t(i)] = 0x10101 * (i + 1);

    c.Frame1_DblClick(1);
    c.HScroll1[0]->setValue(500);
    c.HScroll1[1]->setValue(1200);
    c.Check2->setChecked(true);
    c.Check4->setChecked(true);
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

TEST_F(IniBoardTest, PathWithoutACodePage932FormIsNotSavedAndTheOldFileStays)
{
    writeFile(file(), readFile(goldenPath("settings_default.bin")));
    opt().txtSelectPanel[1]->setText(QStringLiteral("/pics/朝〜夜.bmp")); // U+301C has no code
    ini->SaveIni();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("エラー Code:5\r\n内容:")));
    EXPECT_TRUE(prompter.shown[0].text.endsWith(QStringLiteral("/pics/朝〜夜.bmp")));
    EXPECT_FALSE(prompter.shown[0].text.contains(QStringLiteral("モジュール")));
    EXPECT_EQ(readFile(file()), readFile(goldenPath("settings_default.bin")));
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
    EXPECT_EQ(ctl().Label1[0]->text(), QStringLiteral("500"));
    EXPECT_EQ(board().ChimeiCtl->Speed(), 500);
    EXPECT_EQ(board().ChimeiCtl->ScrollStartWait(), 1200);
    EXPECT_EQ(ctl().RearEntryFrame, 1);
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
    EXPECT_EQ(ctl().Check4->text(), QStringLiteral("<<"));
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
        EXPECT_EQ(ctl().HScroll1[0]->value(), c.stops ? 1 : 700);
        EXPECT_EQ(ctl().RearEntryFrame, c.stops ? 0 : 1);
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

// Writes the first `keep` bytes, then fails as a full disk does.
class BreakingSaveFile : public QSaveFile {
public:
    BreakingSaveFile(const QString& path, qint64 keep, bool refuseOpen)
        : QSaveFile(path), keep_(keep), refuseOpen_(refuseOpen)
    {
    }
    bool open(OpenMode mode) override { return !refuseOpen_ && QSaveFile::open(mode); }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 room = keep_ - written_;
        if (room <= 0) return -1;
        const qint64 n = QSaveFile::writeData(data, std::min(room, len));
        written_ += n;
        return n < len ? -1 : n;
    }

private:
    qint64 keep_;
    bool refuseOpen_;
    qint64 written_ = 0;
};

TEST_F(IniBoardTest, FailedSaveKeepsThePreviousFile)
{
    struct Case {
        const char* what;
        bool refuseOpen;
        int code;
        const char* description;
    };
    const Case cases[] = {
        {"disk full midway", false, 57, "デバイス I/O エラーです。"},
        {"cannot open", true, 75, "パス/ファイル アクセス エラーです。"},
    };
    const QByteArray previous = readFile(goldenPath("settings_japanese.bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        writeFile(file(), previous);
        opt().Text2[0]->setText(QStringLiteral("/changed"));
        ini->setSaveFileFactory([&c](const QString& path) {
            return std::make_unique<BreakingSaveFile>(path, 100, c.refuseOpen);
        });
        ini->SaveIni();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text,
                  QStringLiteral("エラー Code:%1\r\n内容:").arg(c.code) + QString::fromUtf8(c.description));
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(readFile(file()), previous);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TST.in4")});
    }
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
