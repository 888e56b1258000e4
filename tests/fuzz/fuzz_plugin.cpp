// Feeds arbitrary bytes to the ticket plug-in reader. Whatever it accepts
// must describe a ticket that can be drawn safely and quickly: every item
// inside the ticket, every count within its limit, the drawing within its
// cost whatever the stop name.

#include "companion/Kz4Format.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace yorne;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const Result<kz4::Plugin> parsed = kz4::parsePlugin(bytes);
    if (!parsed) {
        check(!parsed.message().isEmpty());
        return 0;
    }
    const kz4::Plugin& plugin = *parsed;
    const PlgInfo& info = plugin.info;
    check(info.PrevWidth >= 1 && info.PrevWidth <= kz4::kMaxSide);
    check(info.PrevHeight >= 1 && info.PrevHeight <= kz4::kMaxSide);
    check(info.CorpCount >= 0 && info.CorpCount <= plugin.companies.size());
    check(plugin.companies.size() <= kz4::kMaxCompanies);
    check(info.StopRangeFrom <= info.StopRangeTo);
    check(plugin.items.size() <= size_t(kz4::kMaxItems));
    check(plugin.remarks.size() <= kz4::kMaxRemarksLength);
    check(kz4::drawingCost(plugin) <= kz4::kMaxDrawingCost);

    // A stop name longer than any field prints.
    const QString stop = QString(2 * kz4::kMaxFieldLength + int(size % 7), QChar(0x99C5));
    kz4::TicketFields fields{stop,
                             QStringLiteral("03-07-2024"),
                             QStringLiteral("10:20:30"),
                             int32_t(size),
                             int16_t(size % 1000),
                             int16_t(size % 302),
                             QStringLiteral("社")};
    for (const kz4::Item& item : plugin.items) {
        if (item.kind == kz4::Item::Kind::Line) {
            check(item.x >= 0 && item.x <= info.PrevWidth && item.y >= 0 && item.y <= info.PrevHeight);
            check(item.x + item.w >= 0 && item.x + item.w <= info.PrevWidth);
            check(item.y + item.h >= 0 && item.y + item.h <= info.PrevHeight);
        } else {
            check(item.x >= 0 && item.y >= 0 && item.w >= 1 && item.h >= 1);
            check(item.x + item.w <= info.PrevWidth && item.y + item.h <= info.PrevHeight);
        }
        check(item.text.size() <= kz4::kMaxTextLength);
        const QString text = kz4::expandFields(item.text, info, fields);
        // Fields are cut: never more than the cost reckons with.
        check(text.size() <= kz4::longestText(item.text, info));
        check(kz4::itemCost(info, item) >= 0);
        if (item.kind == kz4::Item::Kind::Barcode) {
            const QString content =
                kz4::barcodeContent(info, item, fields.routeNo, fields.ticketNo, fields.row);
            check(content.isEmpty() || content.size() == 4 || content.size() == 9);
        }
    }
    return 0;
}
