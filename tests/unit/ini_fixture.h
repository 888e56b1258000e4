/*
 * Gives tests a board whose settings are saved to a file in a temporary folder, read back, and
 * compared. SetUp builds the host window and then the settings object that refers to it; TearDown
 * and restart() drop the two in the opposite order. setEveryControl() loads the dialog, console
 * and board with values, saved() writes them out and decodes the file, and bytesByValue() splits
 * decoded values into bytes per value number. expectGolden() compares bytes with a stored file.
 */
#pragma once
// A real board whose settings file a test writes, reads and compares with
// the golden files.

#include "board/BoardOfWindows.h"
#include "companion/Units.h"
#include "settings/OptionModel.h"
#include "settings/mdlIniIo.h"
#include "tests/unit/board_fixture.h"
#include "tests/unit/file_faults.h"
#include "tests/unit/options_controls.h"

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

inline QString goldenPath(const char* name)
{
    return QStringLiteral(YORNE_SOURCE_DIR "/tests/unit/golden/") + QLatin1String(name);
}

// Compares with a golden file; YORNE_WRITE_GOLDEN=1 writes it instead.
inline void expectGolden(const QByteArray& bytes, const char* name)
{
    // The write comes before the read, so a writing run then compares the bytes with the file it
    // has just stored. A setting that is not a number reads as 0 and writes nothing.
    if (qEnvironmentVariableIntValue("YORNE_WRITE_GOLDEN") == 1) writeFile(goldenPath(name), bytes);
    const QByteArray golden = readFile(goldenPath(name));
    // The assertion leaves only this helper, so the calling test goes on.
    ASSERT_FALSE(golden.isEmpty()) << name;
    EXPECT_EQ(bytes.toHex(' ').toStdString(), golden.toHex(' ').toStdString()) << name;
}

const QString kLoadError = QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");

class IniBoardTest : public BoardTest {
protected:
    QTemporaryDir configDir;
    std::unique_ptr<BoardOfWindows> host;
    // Holds a reference to host, so it is declared after it and destroyed before it.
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
        // Assigning host destroys an earlier window, so ini must be reset before a second call, as
        // restart() does.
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
        // An empty programDir means the test's own folder; configDir stays the same either way.
        makeIni(programDir.isEmpty() ? dir.path() : programDir);
        prompter.shown.clear();
    }
    QString file() const { return dir.filePath(QStringLiteral("TST.in4")); }
    // What a save of the board as it is would write.
    IniValues saved()
    {
        // Asking for the values rewrites the file on disk.
        ini->SaveIni();
        return decodeIni(readFile(file())).values;
    }
    // isVisibleTo() tells whether the label would show if the form did, so the form need not be on
    // screen.
    bool setPropRan() const { return BoardControls{app->form1()}.lblSeiriNum(1)->isVisibleTo(&app->form1()); }
};

// The bytes of each value on its own.
inline std::map<int, QByteArray> bytesByValue(const IniValues& v)
{
    std::map<int, QByteArray> out;
    forEachIniValue(v, [&out](int number, const auto& field) {
        // A new writer for each field keeps its bytes apart; fields that share a number are joined
        // by the += below.
        ini_detail::Writer w;
        w(number, field);
        out[number] += w.out.bytes;
    });
    return out;
}

// Every control away from its default.
inline void setEveryControl(const QDir& folder, frmOption& o, frmCtl& c, Form1& b)
{
    controls(o).Text2(0)->setText(QStringLiteral("/data/fares"));
    controls(o).Text2(1)->setText(QStringLiteral("/data/tape"));
    controls(o).Check1()->setChecked(true);
    controls(o).Command5(0)->setColour(0x010203);
    controls(o).Command5(1)->setColour(0x040506);
    controls(o).Command5(2)->setColour(0x070809);
    controls(o).Combo2()->setCurrentIndex(5);
    controls(o).Check2()->setChecked(true);
    // Radio buttons with the same parent exclude each other by default, so within one group the
    // last one checked here stays on.
    controls(o).Option3(1)->setChecked(true);
    controls(o).Option3(6)->setChecked(true);
    controls(o).Option3(2)->setChecked(true);
    controls(o).Option3(5)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        controls(o).txtSelectPanel(i)->setText(folder.filePath(QStringLiteral("panel%1.bmp").arg(i)));
    controls(o).Command8(0)->setColour(0x102030);
    controls(o).Command8(1)->setColour(0x405060);
    controls(o).Command8(2)->setColour(0x708090);
    for (QCheckBox* box : controls(o).Check3())
        box->setChecked(true);
    for (int i = 0; i < 5; ++i)
        controls(o).Combo4(i)->setCurrentIndex(i + 3);
    controls(o).Command9(0)->setColour(0x0A0B0C);
    controls(o).Command9(1)->setColour(0x0D0E0F);
    controls(o).Combo3()->setCurrentIndex(2);
    controls(o).Check4()->setChecked(true);
    // Index 2 is left out because the sound arrays have no control there and the accessor gives
    // null.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        controls(o).txtSelectSound(i)->setText(QStringLiteral("/snd/%1.wav").arg(i));
    controls(o).Option2(1)->setChecked(true);
    controls(o).Option6(0)->setChecked(true);
    controls(o).Combo1()->setCurrentIndex(77);
    controls(o).Option2(3)->setChecked(true);
    controls(o).Option7(1)->setChecked(true);
    controls(o).chkUseSeiriPrev()->setChecked(true);
    controls(o).txtSeiriPlgDir()->setText(QStringLiteral("/plugins/none.4SP"));
    controls(o).Option4(2)->setChecked(true);
    o.model().set(o.model().values().fixedDate, QStringLiteral("2023/12/31"));
    // Gives 0x010101 for i = 0 up to 0x111111 for i = 16.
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
        // Digit 5, for example, gets shift 2, zero mode 1 and fill 2. The fill value differs from
        // the zero mode for every digit.
        BoardControls{b}.Degit(i)->setShift(int16_t(i % 3));
        BoardControls{b}.Degit(i)->setZeroMode(int16_t(i % 4));
        BoardControls{b}.Degit(i)->setFillZero(int16_t((i + 1) % 4));
    }
}

} // namespace yorne::test
