// Applying every option to a board of real digit cells and labels.

#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace yorne;

class BenchBoard : public BoardFace {
public:
    QWidget host;
    std::array<QLabel*, 13> labels{};
    std::array<M_Degit*, 13> cells{};
    std::array<M_Degit*, 2> clock{};
    int switches = 0;

    BenchBoard()
    {
        for (int i = 0; i <= 12; ++i) {
            labels[i] = new QLabel(QStringLiteral("10"), &host);
            cells[i] = new M_Degit(&host);
            cells[i]->setKeta(3);
            cells[i]->setDegitSize(2);
            cells[i]->setDegitStyle(1);
            cells[i]->setValue(QVariant::fromValue<int16_t>(230));
        }
        for (auto& c : clock) {
            c = new M_Degit(&host);
            c->setKeta(2);
        }
    }
    QLabel* lblSeiriNum(int i) override { return labels[i]; }
    M_Degit* Degit(int i) override { return cells[i]; }
    M_Degit* TimeDegit(int i) override { return clock[i]; }
    void setChimeiColours(uint32_t, uint32_t) override {}
    void setChimeiFont(int16_t, bool) override {}
    void SeirikenNumSet(int16_t, int16_t) override {}
    int backlightButtonDown() const override { return 1; }
    void Option4_Click(int16_t) override { ++switches; }
};

void BM_SetProp(benchmark::State& state)
{
    test::FakePrompter prompter;
    test::FakeClock clock;
    frmOption dlg(prompter, clock);
    BenchBoard board;
    dlg.setBoardFace(&board);
    dlg.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    uint32_t shade = 0;
    for (auto _ : state) {
        // A fresh colour each round, so every cell really redraws.
        shade = (shade + 0x010101) & 0xFFFFFF;
        dlg.findChild<ColourButton*>(QStringLiteral("Command8(2)"))->setColour(shade);
        dlg.SetProp();
    }
    benchmark::DoNotOptimize(board.switches);
}
BENCHMARK(BM_SetProp)->Unit(benchmark::kMicrosecond);

} // namespace
