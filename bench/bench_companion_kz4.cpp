// Drawing one ticket, as every stop does when the preview is in use: the
// shipped barcode plug-in (well under 5 ms a ticket), and the costliest
// plug-ins that are still accepted, with the longest stop names a fare file
// can hold (every accepted plug-in must stay under 20 ms a ticket). Also
// reading a plug-in file from scratch.

#include "companion/JapaneseFonts.h"
#include "companion/Kz4Plugin.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using yorne::kz4::kMaxDrawingCost;
using yorne::kz4::kMaxItems;
using yorne::kz4::kMaxSide;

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

// ---- the costliest accepted plug-ins -------------------------------------

QJsonObject fullInfo()
{
    return QJsonObject{{"Spare", 0},          {"PrevWidth", kMaxSide}, {"PrevHeight", kMaxSide},
                       {"CanDate", 1},        {"CanTime", 1},          {"CanRouteNo", 1},
                       {"CanStopName", 1},    {"CanBarcode", 1},       {"BarcodeCount", 16},
                       {"MaxRouteNo", 99999}, {"BarcodeScheme", 0},    {"StopRangeFrom", 0},
                       {"StopRangeTo", 301},  {"CorpCount", 1}};
}

QJsonObject document(const QJsonArray& items)
{
    return QJsonObject{{"format", "ticket-plugin"},
                       {"version", 1},
                       {"companies", QJsonArray{QString(64, QChar(0x793E))}},
                       {"info", fullInfo()},
                       {"items", items}};
}

// Copies of one item, spread over the ticket, as many as the drawing's cost
// allows (and the items' limit).
QJsonArray asManyAsAccepted(QJsonObject item)
{
    QJsonArray items;
    const bool boxed = item.contains("w");
    for (int i = 0; i < kMaxItems; ++i) {
        if (boxed) {
            item.insert("x", (i * 37) % (kMaxSide - item.value("w").toInt() + 1));
            item.insert("y", (i * 53) % (kMaxSide - item.value("h").toInt() + 1));
        }
        QJsonArray more = items;
        more.append(item);
        if (!yorne::kz4::parsePlugin(QJsonDocument(document(more)).toJson())) break;
        items = more;
    }
    return items;
}

// Text items of `size` pixels printing `text` in boxes of w x h.
QJsonArray lettering(int size, const QString& text, int w, int h, bool inverse = false)
{
    return asManyAsAccepted(QJsonObject{
        {"type", "text"}, {"w", w}, {"h", h}, {"text", text}, {"size", size}, {"inverse", inverse}});
}

QJsonArray barcodes()
{
    QJsonArray items;
    const int h = int(kMaxDrawingCost * yorne::kz4::kPixelsPerCost / yorne::kz4::kMaxBarcodes / kMaxSide);
    for (int i = 0; i < yorne::kz4::kMaxBarcodes; ++i)
        items.append(QJsonObject{{"type", "barcode"},
                                 {"x", 0},
                                 {"y", (i * h) % (kMaxSide - h)},
                                 {"w", kMaxSide},
                                 {"h", h},
                                 {"symbology", i % 2 ? "code128" : "codabar"}});
    return items;
}

// Stop names of 65,535 bytes (32,767 double-byte characters), each
// beginning with characters the others do not have, so that a new stop
// finds none of its letters in the glyph cache.
QStringList longStopNames()
{
    QStringList names;
    for (int n = 0; n < 128; ++n) {
        QString name;
        name.reserve(32767);
        for (int i = 0; i < 32767; ++i)
            name += QChar(0x4E00 + (n * yorne::kz4::kMaxFieldLength + i) % 0x5000);
        names << name;
    }
    return names;
}

void drawCostliest(benchmark::State& state, const std::function<QJsonArray()>& makeItems)
{
    const QByteArray bytes = QJsonDocument(document(makeItems())).toJson();
    const yorne::Result<yorne::kz4::Plugin> parsed = yorne::kz4::parsePlugin(bytes);
    if (!parsed) {
        state.SkipWithError(parsed.message().toStdString().c_str());
        return;
    }
    const yorne::kz4::Plugin& plugin = *parsed;
    const QStringList names = longStopNames();
    QImage image(plugin.info.PrevWidth, plugin.info.PrevHeight, QImage::Format_RGB32);
    int stop = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        yorne::kz4::TicketFields fields{names[stop % names.size()],
                                        names[(stop + 1) % names.size()],
                                        QStringLiteral("10:20:30"),
                                        -2147483647 - 1,
                                        -32768,
                                        int16_t(stop % 302),
                                        plugin.companies.value(0)};
        QPainter painter(&image);
        yorne::kz4::drawTicket(painter, plugin, fields, fields.routeNo, fields.ticketNo, fields.row);
        painter.end();
        ++stop;
    }
    state.counters["items"] = double(plugin.items.size());
    state.counters["cost"] = double(yorne::kz4::drawingCost(plugin));
}

const QString kStop = QStringLiteral("{stop}");
// Characters of many strokes, the slowest kind of outline to fill.
QString strokes(int n)
{
    static const QChar kinds[] = {QChar(0x9B31), QChar(0x9E1E), QChar(0x9EA4), QChar(0x9A6A)};
    QString out;
    for (int i = 0; i < n; ++i)
        out += kinds[i % 4];
    return out;
}

// Letters above 64 pixels are filled as outlines: the costliest per
// character, as many as the limit allows of each size.
BENCHMARK_CAPTURE(drawCostliest, outline_65px, [] {
    return lettering(65, strokes(1), 100, 65);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_65px_one_line, [] {
    return lettering(65, strokes(12), 2000, 65);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_142px, [] {
    return lettering(142, strokes(1), 200, 142);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_142px_one_line, [] {
    return lettering(142, strokes(12), 2000, 142);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_200px, [] {
    return lettering(200, strokes(1), 200, 200);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_200px_one_line, [] {
    return lettering(200, strokes(6), 2000, 200);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, outline_400px, [] {
    return lettering(400, strokes(1), 400, 400);
})->Unit(benchmark::kMillisecond);
// The stop name, cut to its longest, in the largest letters drawn from the
// glyph cache, and in small ones, condensed into its box or not.
BENCHMARK_CAPTURE(drawCostliest, stop_62px, [] {
    return lettering(62, kStop, 2000, 62);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, stop_16px, [] {
    return lettering(16, kStop, 1100, 16);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, stop_16px_condensed, [] {
    return lettering(16, kStop, 60, 16);
})->Unit(benchmark::kMillisecond);
// Many tiny items: what every item costs whatever it prints.
BENCHMARK_CAPTURE(drawCostliest, tiny_items, [] {
    return lettering(1, QStringLiteral("{row}"), 10, 2);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, inverse_boxes, [] {
    return lettering(16, QStringLiteral("整"), 1000, 1000, true);
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, filled_rects, [] {
    return asManyAsAccepted(QJsonObject{{"type", "rect"}, {"w", 2000}, {"h", 2000}, {"fill", true}});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, small_rects, [] {
    return asManyAsAccepted(QJsonObject{{"type", "rect"}, {"w", 125}, {"h", 125}, {"fill", true}});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, thick_lines, [] {
    return asManyAsAccepted(
        QJsonObject{{"type", "line"}, {"x1", 0}, {"y1", 0}, {"x2", 2000}, {"y2", 2000}, {"width", 50}});
})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawCostliest, barcodes, barcodes)->Unit(benchmark::kMillisecond);

// ---- reading -------------------------------------------------------------

void BM_ParseBarcodePlugin(benchmark::State& state)
{
    QFile f(kBarcodePlugin);
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("barcode plug-in not readable");
        return;
    }
    const QByteArray bytes = f.readAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(yorne::kz4::parsePlugin(bytes));
    }
}
BENCHMARK(BM_ParseBarcodePlugin)->Unit(benchmark::kMicrosecond);

} // namespace
