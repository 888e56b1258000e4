// Applying every option to a board of real digit cells and labels.

#include "companion/Units.h"
#include "controls/M_Degit.h"
#include "settings/BoardFace.h"
#include "settings/frmOption.h"
#include "tests/support/Fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <array>
#include <benchmark/benchmark.h>

namespace {

using namespace yorne;

class BenchBoard : public BoardFace {
public:
    // Owns the labels and cells made with it as parent; the arrays merely point at them.
    QWidget host;
    std::array<QLabel*, 13> labels{};
    std::array<M_Degit*, 13> cells{};
    std::array<M_Degit*, 2> clock{};
    int switches = 0;

    BenchBoard()
    {
        // Slot 0 is filled as well, though the setters below run from 1 to 12, so that array
        // indexes equal position numbers and label 0 and cell 0 stay as made.
        for (int i = 0; i <= 12; ++i) {
            labels[i] = new QLabel(QStringLiteral("10"), &host);
            cells[i] = new M_Degit(&host);
            cells[i]->setKeta(3);
            cells[i]->setDegitSize(2);
            cells[i]->setDegitStyle(1);
            // Gives each cell digits to draw, so a colour change has lit segments to repaint.
            cells[i]->setValue(QVariant::fromValue<int16_t>(230));
        }
        for (auto& c : clock) {
            c = new M_Degit(&host);
            c->setKeta(2);
        }
    }
    // The values land on real widgets, as on the board window.
    void setTicketLabelsVisible(bool visible) override
    {
        for (int i = 1; i <= 12; ++i)
            labels[i]->setVisible(visible);
    }
    void setTicketLabelColour(uint32_t colour) override
    {
        for (int i = 1; i <= 12; ++i) {
            // Works on a copy of the label's palette and sets it back, so just the text colour
            // changes and the other roles stay.
            QPalette pal = labels[i]->palette();
            pal.setColor(QPalette::WindowText, fromBgr(colour));
            labels[i]->setPalette(pal);
        }
    }
    void setDigitColours(uint32_t back, uint32_t unlit, uint32_t lit) override
    {
        for (int i = 1; i <= 12; ++i)
            cells[i]->setColours(back, unlit, lit);
        for (M_Degit* c : clock)
            c->setColours(back, unlit, lit);
    }
    // These three do nothing, so the measured time holds no stop-name or ticket-number drawing.
    void setChimeiColours(uint32_t, uint32_t) override {}
    void setChimeiFont(int16_t, bool) override {}
    void SeirikenNumSet(int16_t, int16_t) override {}
    // A fixed answer, so each round of SetProp sees the same button down; the click handler below
    // merely counts its calls.
    int backlightButtonDown() const override { return 1; }
    void Option4_Click(int16_t) override { ++switches; }
};

void BM_SetProp(benchmark::State& state)
{
    test::FakePrompter prompter;
    test::FakeClock clock;
    frmOption dlg(prompter, clock);
    BenchBoard board;
    // The board has to be attached before the loop, since SetProp is given no board of its own.
    dlg.setBoardFace(&board);
    dlg.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    // Grows by one in each colour byte per round: 0x010101, 0x020202, up to 0xFFFFFF after 255
    // rounds. The mask then drops the carry, giving 0x010100, so neighbouring rounds always
    // differ.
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
