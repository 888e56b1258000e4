// Writing and reading the settings file with a real options dialog, real
// digit cells and a real stop-name display.

#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "settings/frmOption.h"
#include "settings/mdlIniIo.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace yorne;

// The windows as the settings file sees them: the dialog, the cells and the
// stop-name display are the program's own; the console is the few widgets
// whose values it keeps.
class BenchHost : public IniHost {
public:
    // The prompter and clock stand before the dialog because members are built in declaration
    // order and the dialog's constructor takes both by name. Moving the dialog above them would
    // hand it objects not yet built.
    test::FakePrompter prompter;
    test::FakeClock clock;
    test::FakePause pause;
    frmOption dialog{prompter, clock};
    // Parent of the digit cells and the stop-name display, so it deletes them and the raw pointers
    // below own nothing. It is declared after the pause given to the display, so on destruction
    // the children go first and the pause outlives them.
    QWidget board;
    QWidget console;
    // Slots 0 to 12, indexed directly by the cell number the settings code passes.
    std::array<M_Degit*, 13> cells{};
    std::array<M_Degit*, 2> clockCells{};
    ChimeiCtl_B* chimei = nullptr;
    std::array<QScrollBar*, 2> bars{};
    QCheckBox* lateNight = nullptr;
    QCheckBox* preview = nullptr;
    int16_t rearFrame = 0;

    BenchHost()
    {
        for (auto& c : cells) {
            c = new M_Degit(&board);
            c->setKeta(3);
            c->setDegitSize(2);
            c->setDegitStyle(1);
        }
        for (auto& c : clockCells) {
            c = new M_Degit(&board);
            c->setKeta(2);
        }
        chimei = new ChimeiCtl_B(&board, pause);
        // The ranges must be set before any value: a new scroll bar runs from 0 to 99, so the 120
        // and 800 that fill() writes would both be clamped to 99.
        bars[0] = new QScrollBar(Qt::Horizontal, &console);
        bars[0]->setRange(1, 2000);
        bars[1] = new QScrollBar(Qt::Horizontal, &console);
        bars[1]->setRange(0, 3000);
        lateNight = new QCheckBox(&console);
        preview = new QCheckBox(&console);
    }

    frmOption& option() override { return dialog; }
    // Copies three properties out of the live cell, the same three that setCellSettings writes
    // back. The index is not checked, so it must be 0 to 12; a negative one would turn into a huge
    // size_t.
    DegitSet cellSettings(int i) override
    {
        const M_Degit* cell = cells[size_t(i)];
        DegitSet settings;
        settings.ZeroMode = cell->ZeroMode();
        settings.Shift = cell->Shift();
        settings.FillZero = cell->FillZero();
        return settings;
    }
    void setCellSettings(int i, const DegitSet& settings) override
    {
        M_Degit* cell = cells[size_t(i)];
        cell->setZeroMode(settings.ZeroMode);
        cell->setShift(settings.Shift);
        cell->setFillZero(settings.FillZero);
    }
    void setDegitValue(int i, const QVariant& value) override { cells[size_t(i)]->setValue(value); }
    void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) override
    {
        // Starts at 1, so cell 0 keeps the colours it was made with, while both clock cells follow
        // the board.
        for (size_t i = 1; i <= 12; ++i)
            cells[i]->setColours(back, unlit, lit);
        for (M_Degit* c : clockCells)
            c->setColours(back, unlit, lit);
    }
    void setChimeiColours(uint32_t back, uint32_t fore) override
    {
        chimei->setBackColor(back);
        chimei->setForeColor(fore);
    }
    // Positions are held as pixels times 15: a console at x = 40 is stored as 600. The check boxes
    // become 1 or 0.
    void GetCtrlDataInfo(IniValues& v) override
    {
        v.rearEntryFrame = rearFrame;
        v.scrollSpeed = bars[0]->value();
        v.scrollInterval = bars[1]->value();
        v.lateNight = lateNight->isChecked() ? 1 : 0;
        v.previewShown = preview->isChecked() ? 1 : 0;
        v.consoleLeft = console.x() * 15;
        v.consoleTop = console.y() * 15;
    }
    // Reverses GetCtrlDataInfo. The division drops any remainder, so 600 and 607 both place the
    // console at 40. The bars clamp what they are given, a speed of 0 becoming 1, and a box is
    // ticked for exactly 1, with any other number clearing it. The result is success whatever the
    // values.
    Result<> SetCtrlDataInfo(const IniValues& v) override
    {
        console.move(v.consoleLeft / 15, v.consoleTop / 15);
        bars[0]->setValue(v.scrollSpeed);
        bars[1]->setValue(v.scrollInterval);
        preview->setChecked(v.previewShown == 1);
        lateNight->setChecked(v.lateNight == 1);
        rearFrame = v.rearEntryFrame;
        return {};
    }
    // Same factor of 15 as for the console, applied to the board's position.
    void GetFormInfo(int32_t& left, int32_t& top) override
    {
        left = board.x() * 15;
        top = board.y() * 15;
    }
    void SetFormInfo(int32_t left, int32_t top) override { board.move(left / 15, top / 15); }
    QWidget* messageOwner() override { return &console; }

    // Settings a user keeps: folders, sounds, a plug-in path, shown preview.
    void fill()
    {
        // The widgets are looked up by object name and used at once. findChild returns null for an
        // unknown name, so these strings must match the names the dialog gives its fields.
        dialog.findChild<QLineEdit*>(QStringLiteral("Text2(0)"))
            ->setText(QStringLiteral("C:\\バス\\運賃データ"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Text2(1)"))
            ->setText(QStringLiteral("C:\\バス\\放送データ"));
        // Index 2 is left out, so that sound field keeps the dialog's own text. For i = 3 the path
        // ends in チャイム3.wav.
        for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
            dialog.findChild<QLineEdit*>(QStringLiteral("txtSelectSound(%1)").arg(i))
                ->setText(QStringLiteral("C:\\バス\\音\\チャイム%1.wav").arg(i));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtSeiriPlgDir"))
            ->setText(QStringLiteral("C:\\バス\\整理券.4SP"));
        dialog.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
        bars[0]->setValue(120);
        bars[1]->setValue(800);
        preview->setChecked(true);
    }
};

// Times repeated saves of the same filled settings into a temporary folder, which is removed when
// the function ends.
void BM_SaveIni(benchmark::State& state)
{
    BenchHost host;
    host.fill();
    QTemporaryDir dir;
    mdlIniIo ini(host, host.prompter, dir.path(), QStringLiteral("BENCH"), dir.path());
    for (auto _ : state)
        ini.SaveIni();
    // Looked at once after the loop, which keeps the check out of the timing; a message left by
    // any of the rounds still marks the run as failed.
    if (!host.prompter.shown.isEmpty()) state.SkipWithError("the save reported an error");
}
BENCHMARK(BM_SaveIni)->Unit(benchmark::kMicrosecond);

void BM_LoadIni(benchmark::State& state)
{
    BenchHost host;
    host.fill();
    QTemporaryDir dir;
    mdlIniIo ini(host, host.prompter, dir.path(), QStringLiteral("BENCH"), dir.path());
    // One save outside the timing gives the loads a settings file holding the filled values,
    // rather than an empty folder.
    ini.SaveIni();
    for (auto _ : state)
        ini.LoadIni();
    // The prompter is shared with the save above, so a message from that step fails this run too.
    if (!host.prompter.shown.isEmpty()) state.SkipWithError("the load reported an error");
}
BENCHMARK(BM_LoadIni)->Unit(benchmark::kMicrosecond);

} // namespace
