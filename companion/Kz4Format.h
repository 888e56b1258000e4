#pragma once
// The ticket plug-in file (".4SP"): a declarative UTF-8 JSON document that
// describes the plug-in's capabilities, its remarks, its company names and
// how one ticket is drawn. A plug-in is data only; nothing in it runs.
// The reader is pure (bytes in, description out) so that it can be fed
// hostile files without a window system.

#include "core/Result.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace yorne {

// The plug-in's capability record: fourteen signed 32-bit fields in this
// order, 56 bytes.
struct PlgInfo {
    int32_t Spare = 0;
    int32_t PrevWidth = 0;
    int32_t PrevHeight = 0;
    int32_t CanDate = 0;
    int32_t CanTime = 0;
    int32_t CanRouteNo = 0;
    int32_t CanStopName = 0;
    int32_t CanBarcode = 0;
    int32_t BarcodeCount = 0;
    int32_t MaxRouteNo = 0;
    int32_t BarcodeScheme = 0;
    int32_t StopRangeFrom = 0;
    int32_t StopRangeTo = 0;
    int32_t CorpCount = 0;
};
static_assert(sizeof(PlgInfo) == 56, "PlgInfo is fourteen 32-bit fields");
static_assert(offsetof(PlgInfo, PrevWidth) == 4 && offsetof(PlgInfo, CanBarcode) == 28 &&
                  offsetof(PlgInfo, CorpCount) == 52,
              "PlgInfo keeps the designed field order");

namespace kz4 {

// Limits of what a plug-in file may hold; anything beyond is refused.
inline constexpr qsizetype kMaxFileBytes = 1024 * 1024;
inline constexpr int kMaxSide = 2000;      // PrevWidth, PrevHeight: 1..kMaxSide
inline constexpr int kMaxItems = 256;      // drawing items
inline constexpr int kMaxBarcodes = 16;    // BarcodeCount and barcode items
inline constexpr int kMaxCompanies = 16;   // company names
inline constexpr int kMaxNameLength = 64;  // characters of a company name
inline constexpr int kMaxTextLength = 256; // characters of an item's text
inline constexpr int kMaxRemarksLength = 4096;
inline constexpr int kMaxRouteNo = 99999; // a route number has at most five digits
inline constexpr int kMaxStopNo = 301;    // the rows of a fare table
inline constexpr int kMaxFontPixels = 400;
inline constexpr int kMaxLineWidth = 50;

// A ticket is drawn at every stop, so a plug-in's drawing must stay quick
// whatever the stop. A field prints at most kMaxFieldLength characters
// (a longer stop name is cut), and the drawing's cost, summed over its
// items, may not exceed kMaxDrawingCost:
//   text, number: the most characters it can print x s x s, where s is the
//                 size, but at least kMinCostSize, and above kOutlineSize at
//                 least kMinOutlineCostSize; when inverse, plus the box's
//                 area / kPixelsPerCost
//   rect:         its inked area / kPixelsPerCost: w x h when filled (or all
//                 ink), else 2 (w + h) x width
//   line:         (|x2 - x1| + |y2 - y1| + 1) x width / kPixelsPerCost
//   barcode:      w x h / kPixelsPerCost
// Letters above kOutlineSize pixels are filled as outlines, each far slower
// than plain ink or a smaller letter; the limit keeps the costliest accepted
// drawing within about ten milliseconds.
inline constexpr int kMaxFieldLength = 64;
inline constexpr int kMinCostSize = 16;
inline constexpr int kOutlineSize = 64;
inline constexpr int kMinOutlineCostSize = 142;
inline constexpr int kPixelsPerCost = 16;
inline constexpr int64_t kMaxDrawingCost = 250'000;

enum class Align { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class Symbology { Codabar, Code128 };

// One thing drawn on the ticket. Places are pixels from the ticket's
// top-left corner.
struct Item {
    enum class Kind { Text, Number, Line, Rect, Barcode };
    Kind kind = Kind::Text;
    int x = 0, y = 0, w = 0, h = 0; // Line: from (x, y) to (x + w, y + h); w, h may be negative
    uint32_t argb = 0xFF000000;     // opaque black unless the item says
    // Text and Number.
    QString text; // Text: with the fields {stop} {date} {time} {route} {ticket} {row} {company}
    QString font;
    int pixelSize = 12;
    int weight = 400;
    Align align = Align::Left;
    VAlign valign = VAlign::Center;
    bool inverse = false; // white text on a filled box
    int digits = 0;       // Number: zero-filled to this many digits (0: as it is)
    // Line and Rect.
    int lineWidth = 1;
    bool fill = false;
    // Barcode.
    Symbology symbology = Symbology::Codabar;
    char startStop = 'A'; // Codabar's start and stop character, A..D
    int trip = 0;         // the round-trip flag the route scheme encodes: 0 outbound, 1 return
};

// A plug-in as read from its file.
struct Plugin {
    PlgInfo info;
    QString remarks;
    QStringList companies;
    std::vector<Item> items;
};

// Reads a plug-in from the bytes of its file. Fails (saying why in a few
// words) when the bytes are no plug-in: not such
// a document, a field missing, of the wrong type or out of range, an item
// outside the ticket, too much of anything, or a drawing that costs more
// than kMaxDrawingCost.
Result<Plugin> parsePlugin(const QByteArray& bytes);

// The barcode's content for a ticket, or the empty text when this ticket
// carries none (the stop or route outside what the plug-in recognises).
// Serial scheme (BarcodeScheme 1): the row as four digits. Route scheme
// (any other value): the route number as five digits, the round-trip flag,
// the ticket number as three digits.
QString barcodeContent(const PlgInfo& info, const Item& barcode, int32_t routeNo, int16_t ticketNo,
                       int16_t row);

// The text of a text item with its fields replaced by the ticket's values,
// each cut to kMaxFieldLength characters. A field the plug-in does not
// carry (its capability is not 1) stays empty.
struct TicketFields {
    QString stopName, date, time;
    int32_t routeNo = 0;
    int16_t ticketNo = 0;
    int16_t row = 0;
    QString company; // empty when no company is chosen
};
QString expandFields(const QString& text, const PlgInfo& info, const TicketFields& fields);

// The most characters a text item can print, whatever the ticket's values.
qsizetype longestText(const QString& text, const PlgInfo& info);

// What drawing the item, and the whole ticket, costs (see kMaxDrawingCost).
int64_t itemCost(const PlgInfo& info, const Item& item);
int64_t drawingCost(const Plugin& plugin);

} // namespace kz4
} // namespace yorne
