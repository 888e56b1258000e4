// Drawing one ticket with the barcode plug-in, as every stop does when the
// preview is in use (target: well under 5 ms a ticket), and reading a
// plug-in file from scratch.

#include "companion/JapaneseFonts.h"
#include "companion/Kz4Plugin.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const QString kBarcodePlugin = QStringLiteral(YORNE_SOURCE_DIR "/assets/plugins/barcode_ticket.4SP");

void BM_DrawBarcodeTicket(benchmark::State& state)
{
    yorne::PlgInfo info{};
    if (yorne::KZ4_GetPlgInfo(kBarcodePlugin, info) == 0) {
        state.SkipWithError("barcode plug-in not readable");
        return;
    }
    QImage image(info.PrevWidth, info.PrevHeight, QImage::Format_RGB32);
    int16_t row = 1;
    for (auto _ : state) {
        image.fill(Qt::white);
        const int32_t drawn = yorne::KZ4_DrawSeiriken(kBarcodePlugin, image, QStringLiteral("県立中央病院前"),
                                                      QStringLiteral("03-07-2024"),
                                                      QStringLiteral("10:20:30"), 12, row, row, 1);
        benchmark::DoNotOptimize(drawn);
        row = int16_t(row % 99 + 1);
    }
}
BENCHMARK(BM_DrawBarcodeTicket)->Unit(benchmark::kMicrosecond);

void BM_ParseBarcodePlugin(benchmark::State& state)
{
    QFile f(kBarcodePlugin);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("barcode plug-in not readable");
        return;
    }
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        yorne::kz4::Plugin plugin;
        benchmark::DoNotOptimize(yorne::kz4::parsePlugin(bytes, plugin));
    }
}
BENCHMARK(BM_ParseBarcodePlugin)->Unit(benchmark::kMicrosecond);

} // namespace
