// The board shown larger: twelve fare cells changed, up to the zoomed board
// repainted (the 1x picture grabbed, scaled as pixels and painted), at each
// factor; the scaling alone; and the picture of the board for the clipboard.
// A step of the route should stay well under a frame (16 ms) at 4x.
//
// Headless by default; with QT_QPA_PLATFORM=xcb and a DISPLAY the repaints
// go to a real X server.

#include "audio/AudioSink.h"
#include "audio/Mixer.h"
#include "bench/support/fake_board_services.h"
#include "board/BoardApp.h"
#include "board/BoardZoom.h"
#include "board/Form1.h"
#include "controls/M_Degit.h"
#include "speech/SpeechEngine.h"
#include "tests/support/Fakes.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace yorne;

class ShownBoard : public bench::FakeBoardServices {
public:
    explicit ShownBoard(int factor)
    {
        app_ = std::make_unique<BoardApp>(services(), QStringLiteral("BENCH"), dir_.path());
        app_->start();
        board().setZoom(factor);
        QCoreApplication::processEvents();
    }
    Form1& board() const { return app_->form1(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<BoardApp> app_;
};

void BM_ZoomedCellsToRepaint(benchmark::State& state)
{
    const int factor = int(state.range(0));
    ShownBoard b(factor);
    int value = 100;
    for (auto _ : state) {
        value = value % 900 + 10;
        for (int i = 1; i <= 12; ++i)
            b.board().degit(i)->setValue(value + i);
        // The repaint request runs: the zoomed picture is drawn afresh and shown.
        QCoreApplication::processEvents();
    }
    if (b.board().size() != QSize(Form1::kWidth, Form1::kHeight) * factor) state.SkipWithError("not zoomed");
}
BENCHMARK(BM_ZoomedCellsToRepaint)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_ScaleByPixels(benchmark::State& state)
{
    const int factor = int(state.range(0));
    QImage image(Form1::kWidth, Form1::kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkGray);
    for (auto _ : state)
        benchmark::DoNotOptimize(scaleByPixels(image, factor).constBits());
}
BENCHMARK(BM_ScaleByPixels)->DenseRange(2, 4)->Unit(benchmark::kMicrosecond);

void BM_BoardPicture(benchmark::State& state)
{
    const int factor = int(state.range(0));
    ShownBoard b(factor);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.board().boardPicture(factor).constBits());
}
BENCHMARK(BM_BoardPicture)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace
