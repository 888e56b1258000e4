/*
 * Turns the bytes of a ticket plug-in into a checked Plugin, and works out from it what a ticket
 * prints and what drawing it costs. parsePlugin reads the header, then info, then the company
 * names, then the items; info must come before the items because boxes and line ends are checked
 * against its width and height. The readers share a Fields object that keeps the first failure, so
 * they ask for a run of values and test once at the end. The cost check comes last and uses
 * expandFields itself to measure texts, so the limit and the printed text follow the same rules.
 */
#include "companion/Kz4Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace yorne::kz4 {
namespace {

constexpr auto kFormatName = "ticket-plugin";
constexpr int kFormatVersion = 1;
constexpr int kMaxFontNameLength = 64;

// Reads fields of one JSON object, remembering the first failure so that a
// reader can ask for every field and check once.
class Fields {
public:
    Fields(const QJsonObject& object, QString where) : object_(object), where_(std::move(where)) {}

    bool ok() const { return ok_; }
    void fail(const QString& why)
    {
        if (ok_) firstFailure_ = where_ + QStringLiteral(": ") + why;
        ok_ = false;
    }
    // The first failure; only when !ok().
    Failure failure() const { return Failure{firstFailure_}; }

    // An integer in [min, max]; a missing field takes fallback when one is
    // given, else fails.
    int32_t integer(const char* key, int64_t min, int64_t max, std::optional<int32_t> fallback = std::nullopt)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        // A JSON null is not undefined, so it gets no fallback and fails the type check below.
        if (v.isUndefined() && fallback) return *fallback;
        if (!v.isDouble()) {
            fail(QStringLiteral("\"%1\" is missing or not a number").arg(QLatin1String(key)));
            return 0;
        }
        const double d = v.toDouble();
        // The checks come before the cast because converting a double outside int32_t is undefined
        // behaviour. 12.0 passes, 12.5 fails on trunc. The caller's min and max must themselves
        // lie within int32_t.
        if (!std::isfinite(d) || d != std::trunc(d) || d < double(min) || d > double(max)) {
            fail(QStringLiteral("\"%1\" is out of range").arg(QLatin1String(key)));
            return 0;
        }
        return int32_t(d);
    }

    QString text(const char* key, int maxLength, std::optional<QString> fallback = std::nullopt)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined() && fallback) return *fallback;
        if (!v.isString()) {
            fail(QStringLiteral("\"%1\" is missing or not a text").arg(QLatin1String(key)));
            return {};
        }
        QString s = v.toString();
        // The length counts UTF-16 units, so a character outside the basic plane counts as two. A
        // long text is refused here, not cut.
        if (s.size() > maxLength) {
            fail(QStringLiteral("\"%1\" is too long").arg(QLatin1String(key)));
            return {};
        }
        return s;
    }

    bool flag(const char* key, bool fallback)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined()) return fallback;
        if (!v.isBool()) {
            fail(QStringLiteral("\"%1\" is not true or false").arg(QLatin1String(key)));
            return fallback;
        }
        return v.toBool();
    }

    // One of the words; a missing field gives the first.
    int choice(const char* key, std::initializer_list<const char*> words)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        // Absence and failure both give 0, so the result is a valid index into words in every
        // case. Callers that need to tell a missing field from the first word must look in the
        // object themselves.
        if (v.isUndefined()) return 0;
        int index = 0;
        // The result is the position in the list. Callers cast it to an enum or index a table with
        // it, so the order of their words is part of their meaning.
        for (const char* word : words) {
            if (v.isString() && v.toString() == QLatin1String(word)) return index;
            ++index;
        }
        fail(QStringLiteral("\"%1\" has no known value").arg(QLatin1String(key)));
        return 0;
    }

    uint32_t colour(const char* key)
    {
        const QJsonValue v = object_.value(QLatin1String(key));
        if (v.isUndefined()) return 0xFF000000u;
        const QString s = v.toString();
        // The length is tested before s[0] is read, so an empty text is refused without touching
        // it.
        bool hex = v.isString() && s.size() == 7 && s[0] == QLatin1Char('#');
        // Every character is checked because toUInt alone would let through forms such as a sign
        // or a 0x prefix. The test below 128 keeps full-width digits out and keeps isxdigit within
        // the values it is defined for.
        for (qsizetype i = 1; hex && i < s.size(); ++i)
            hex = s[i].unicode() < 128 && std::isxdigit(s[i].unicode());
        const uint rgb = hex ? s.mid(1).toUInt(nullptr, 16) : 0;
        if (!hex) {
            fail(QStringLiteral("\"%1\" is not a colour #rrggbb").arg(QLatin1String(key)));
            return 0xFF000000u;
        }
        // The top byte is set to make the colour opaque: "#ff8000" gives 0xFFFF8000.
        return 0xFF000000u | rgb;
    }

private:
    // Held by reference, so the JSON object must outlive this reader.
    const QJsonObject& object_;
    QString where_;
    QString firstFailure_;
    bool ok_ = true;
};

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// No field has a fallback, so all fourteen must be present. The Can... fields accept the whole
// 32-bit range, since the code that uses them asks whether the value is exactly 1 and treats the
// rest as off.
Result<PlgInfo> readInfo(const QJsonObject& object)
{
    PlgInfo info;
    Fields f(object, QStringLiteral("info"));
    info.Spare = f.integer("Spare", kInt32Min, kInt32Max);
    info.PrevWidth = f.integer("PrevWidth", 1, kMaxSide);
    info.PrevHeight = f.integer("PrevHeight", 1, kMaxSide);
    info.CanDate = f.integer("CanDate", kInt32Min, kInt32Max);
    info.CanTime = f.integer("CanTime", kInt32Min, kInt32Max);
    info.CanRouteNo = f.integer("CanRouteNo", kInt32Min, kInt32Max);
    info.CanStopName = f.integer("CanStopName", kInt32Min, kInt32Max);
    info.CanBarcode = f.integer("CanBarcode", kInt32Min, kInt32Max);
    info.BarcodeCount = f.integer("BarcodeCount", 0, kMaxBarcodes);
    info.MaxRouteNo = f.integer("MaxRouteNo", 0, kMaxRouteNo);
    info.BarcodeScheme = f.integer("BarcodeScheme", kInt32Min, kInt32Max);
    info.StopRangeFrom = f.integer("StopRangeFrom", 0, kMaxStopNo);
    info.StopRangeTo = f.integer("StopRangeTo", 0, kMaxStopNo);
    info.CorpCount = f.integer("CorpCount", 0, kMaxCompanies);
    if (f.ok() && info.StopRangeFrom > info.StopRangeTo)
        f.fail(QStringLiteral("StopRangeFrom is above StopRangeTo"));
    if (!f.ok()) return f.failure();
    return info;
}

// A box inside the ticket: x, y, w, h with w and h at least 1.
void readBox(Fields& f, const PlgInfo& info, Item& item)
{
    // Each value is at most kMaxSide, so the sums below cannot overflow. In a ticket 300 wide, x
    // 280 with w 20 just fits and w 21 is refused.
    item.x = f.integer("x", 0, kMaxSide);
    item.y = f.integer("y", 0, kMaxSide);
    item.w = f.integer("w", 1, kMaxSide);
    item.h = f.integer("h", 1, kMaxSide);
    if (f.ok() && (item.x + item.w > info.PrevWidth || item.y + item.h > info.PrevHeight))
        f.fail(QStringLiteral("lies outside the ticket"));
}

void readLettering(Fields& f, const QJsonObject& object, Item& item, int defaultWeight, Align defaultAlign)
{
    item.font = f.text("font", kMaxFontNameLength, QStringLiteral("ＭＳ ゴシック"));
    item.pixelSize = f.integer("size", 1, kMaxFontPixels, 12);
    item.weight = f.integer("weight", 100, 900, defaultWeight);
    // choice would give "left" for a missing field, but a number is centred by default, so
    // presence is tested first.
    item.align = object.contains(QLatin1String("align"))
                     ? Align(f.choice("align", {"left", "center", "right"}))
                     : defaultAlign;
    // The words start with "center" to make it the default, while VAlign starts with Top, so the
    // index goes through this table and not through a cast.
    static constexpr VAlign kVAligns[] = {VAlign::Center, VAlign::Top, VAlign::Bottom};
    item.valign = kVAligns[f.choice("valign", {"center", "top", "bottom"})];
    item.inverse = f.flag("inverse", false);
    item.argb = f.colour("color");
}

Result<Item> readItem(const QJsonValue& value, int index, const PlgInfo& info)
{
    // Items are counted from 1 in messages, from 0 in the list.
    const QString where = QStringLiteral("item %1").arg(index + 1);
    if (!value.isObject()) return Failure{where + QStringLiteral(": not an object")};
    const QJsonObject object = value.toObject();
    Item item;
    Fields f(object, where);
    const int kind = f.choice("type", {"text", "number", "line", "rect", "barcode"});
    // choice takes a missing type for "text", so absence has to be caught here, before the kind
    // decides which fields are read.
    if (!object.contains(QLatin1String("type"))) f.fail(QStringLiteral("\"type\" is missing"));
    if (!f.ok()) return f.failure();
    // The words given to choice stand in the order of Item::Kind; a new kind must be added at the
    // same place in both.
    item.kind = Item::Kind(kind);
    switch (item.kind) {
    case Item::Kind::Text:
        readBox(f, info, item);
        item.text = f.text("text", kMaxTextLength);
        readLettering(f, object, item, 400, Align::Left);
        break;
    case Item::Kind::Number: {
        readBox(f, info, item);
        item.digits = f.integer("digits", 0, 5, 0);
        readLettering(f, object, item, 700, Align::Center);
        break;
    }
    case Item::Kind::Line: {
        // Ends may lie on the right and bottom edges, so the range includes PrevWidth and
        // PrevHeight.
        const int x1 = f.integer("x1", 0, info.PrevWidth);
        const int y1 = f.integer("y1", 0, info.PrevHeight);
        const int x2 = f.integer("x2", 0, info.PrevWidth);
        const int y2 = f.integer("y2", 0, info.PrevHeight);
        item.x = x1;
        item.y = y1;
        // Stored as a signed offset: x1 50 and x2 20 give w -30. Code that handles lines must take
        // the absolute value before using it as a length.
        item.w = x2 - x1;
        item.h = y2 - y1;
        item.lineWidth = f.integer("width", 1, kMaxLineWidth, 1);
        item.argb = f.colour("color");
        break;
    }
    case Item::Kind::Rect:
        readBox(f, info, item);
        item.lineWidth = f.integer("width", 1, kMaxLineWidth, 1);
        item.fill = f.flag("fill", false);
        item.argb = f.colour("color");
        break;
    case Item::Kind::Barcode: {
        readBox(f, info, item);
        item.symbology = Symbology(f.choice("symbology", {"codabar", "code128"}));
        const int startStop = f.choice("startStop", {"A", "B", "C", "D"});
        // The index 0 to 3 becomes the letter, so 2 gives 'C'. It is read and checked for code128
        // too.
        item.startStop = char('A' + startStop);
        item.trip = f.integer("trip", 0, 1, 0);
        break;
    }
    }
    if (!f.ok()) return f.failure();
    return item;
}

} // namespace

Result<Plugin> parsePlugin(const QByteArray& bytes)
{
    auto refuse = [](const QString& why) { return Failure{why}; };
    // Tested before parsing, so the work on a huge input stays bounded. readPluginFile reads one
    // byte more than the limit so that an oversized file still fails here.
    if (bytes.size() > kMaxFileBytes) return refuse(QStringLiteral("the file is too large"));
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) return refuse(parseError.errorString());
    if (!doc.isObject()) return refuse(QStringLiteral("the document is not an object"));
    const QJsonObject root = doc.object();

    Plugin plugin;
    Fields f(root, QStringLiteral("plug-in"));
    if (f.text("format", 64) != QLatin1String(kFormatName) && f.ok())
        f.fail(QStringLiteral("not a ticket plug-in"));
    // Equal bounds admit one version. A failed read gives 0, which differs from it, so the
    // function leaves at once, reporting the format failure if that came first.
    if (f.integer("version", kFormatVersion, kFormatVersion) != kFormatVersion) return f.failure();
    plugin.remarks = f.text("remarks", kMaxRemarksLength, QString());
    if (!f.ok()) return f.failure();

    const QJsonValue info = root.value(QLatin1String("info"));
    if (!info.isObject()) return refuse(QStringLiteral("\"info\" is missing or not an object"));
    const Result<PlgInfo> infoRead = readInfo(info.toObject());
    if (!infoRead) return failureOf(infoRead);
    plugin.info = *infoRead;

    const QJsonValue companies = root.value(QLatin1String("companies"));
    if (!companies.isUndefined()) {
        if (!companies.isArray()) return refuse(QStringLiteral("\"companies\" is not a list"));
        const QJsonArray names = companies.toArray();
        if (names.size() > kMaxCompanies) return refuse(QStringLiteral("too many companies"));
        for (const QJsonValue& name : names) {
            if (!name.isString() || name.toString().isEmpty() || name.toString().size() > kMaxNameLength)
                return refuse(QStringLiteral("a company name is not a short text"));
            plugin.companies.append(name.toString());
        }
    }
    // Callers index companies with numbers below CorpCount, so this keeps them inside the list.
    // Names beyond CorpCount are allowed.
    if (plugin.info.CorpCount > plugin.companies.size())
        return refuse(QStringLiteral("CorpCount is above the number of company names"));

    const QJsonValue items = root.value(QLatin1String("items"));
    if (!items.isArray()) return refuse(QStringLiteral("\"items\" is missing or not a list"));
    const QJsonArray list = items.toArray();
    if (list.size() > kMaxItems) return refuse(QStringLiteral("too many items"));
    plugin.items.reserve(size_t(list.size()));
    int barcodes = 0;
    for (int i = 0; i < list.size(); ++i) {
        Result<Item> read = readItem(list.at(i), i, plugin.info);
        if (!read) return failureOf(read);
        Item& item = *read;
        // The counter moves for barcodes alone, since && skips it for other kinds; the seventeenth
        // is refused.
        if (item.kind == Item::Kind::Barcode && ++barcodes > kMaxBarcodes)
            return refuse(QStringLiteral("too many barcodes"));
        plugin.items.push_back(std::move(item));
    }
    const int64_t cost = drawingCost(plugin);
    if (cost > kMaxDrawingCost)
        return refuse(QStringLiteral("the drawing costs %1, more than %2").arg(cost).arg(kMaxDrawingCost));
    return plugin;
}

QString barcodeContent(const PlgInfo& info, const Item& barcode, int32_t routeNo, int16_t ticketNo,
                       int16_t row)
{
    if (info.CanBarcode != 1) return {};
    // Both ends of the stop range belong to it.
    if (row < info.StopRangeFrom || row > info.StopRangeTo) return {};
    const QChar zero = QLatin1Char('0');
    if (info.BarcodeScheme == 1) {
        // A minus sign would spoil the four digits. Row 7 gives "0007".
        if (row < 0) return {};
        return QStringLiteral("%1").arg(int(row), 4, 10, zero);
    }
    // These limits keep the parts at their fixed widths, given a MaxRouteNo within kMaxRouteNo.
    // Route 42, trip 1 and ticket 7 give "000421007".
    if (routeNo < 1 || routeNo > info.MaxRouteNo || ticketNo < 0 || ticketNo > 999) return {};
    return QStringLiteral("%1%2%3")
        .arg(routeNo, 5, 10, zero)
        .arg(barcode.trip)
        .arg(int(ticketNo), 3, 10, zero);
}

namespace {

// A field's value cut to kMaxFieldLength characters, never between the two
// halves of a surrogate pair.
QStringView capped(const QString& value)
{
    // The result is a view into value, which must live until the view has been used.
    if (value.size() <= kMaxFieldLength) return value;
    qsizetype n = kMaxFieldLength;
    // If the last unit kept is the first half of a pair, the cut moves back by one, leaving 63
    // units.
    if (value.at(n - 1).isHighSurrogate()) --n;
    return QStringView(value).left(n);
}

} // namespace

// Scans the template once and appends to out. Inserted values are not scanned again, so a stop
// name containing "{time}" prints as it stands, and the length of the result depends on the
// values' lengths alone.
QString expandFields(const QString& text, const PlgInfo& info, const TicketFields& fields)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), i);
        if (open < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            out += QStringView(text).mid(open);
            break;
        }
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        // The route number below is a temporary, and the view returned here points into it. It is
        // appended within the same statement, before the temporary dies; keeping the view in a
        // variable would leave it dangling.
        auto carried = [](int32_t capability, const QString& value) {
            return capability == 1 ? capped(value) : QStringView();
        };
        if (name == u"stop")
            out += carried(info.CanStopName, fields.stopName);
        else if (name == u"date")
            out += carried(info.CanDate, fields.date);
        else if (name == u"time")
            out += carried(info.CanTime, fields.time);
        else if (name == u"route")
            out += carried(info.CanRouteNo, QString::number(fields.routeNo));
        else if (name == u"ticket")
            out += QString::number(fields.ticketNo);
        else if (name == u"row")
            out += QString::number(fields.row);
        else if (name == u"company")
            out += info.CorpCount > 0 ? capped(fields.company) : QStringView();
        else {
            // Not a field: the braces are ordinary text.
            out += QLatin1Char('{');
            // Resumes just after the brace, not after the closing one, so a field further in is
            // still found: "{x{stop}" with the stop "A" gives "{xA".
            i = open + 1;
            continue;
        }
        i = close + 1;
    }
    return out;
}

qsizetype longestText(const QString& text, const PlgInfo& info)
{
    // Every field at its longest: the texts at the cut, the numbers with
    // the most digits and a minus sign.
    const QString longest(kMaxFieldLength, QLatin1Char('W'));
    // The numbers come to 11 characters for the route and 6 for ticket and row. With CanStopName
    // 1, "{stop}:{ticket}" gives 64 + 1 + 6 = 71.
    TicketFields fields;
    fields.stopName = fields.date = fields.time = fields.company = longest;
    fields.routeNo = std::numeric_limits<int32_t>::min();
    fields.ticketNo = std::numeric_limits<int16_t>::min();
    fields.row = std::numeric_limits<int16_t>::min();
    return expandFields(text, info, fields).size();
}

int64_t itemCost(const PlgInfo& info, const Item& item)
{
    // Ink by area, rounded up, so that no inked item is free.
    auto ink = [](int64_t pixels) { return (pixels + kPixelsPerCost - 1) / kPixelsPerCost; };
    // Widened before multiplying; for a line this product may be negative and is not used.
    const int64_t area = int64_t(item.w) * item.h;
    // Twenty characters at 12 pixels count as size 16 and cost 5120. At 64 pixels they cost 81920,
    // and at 65 they count as 142 and cost 403280, above the whole drawing's limit.
    auto lettering = [&](qsizetype characters) {
        const int64_t size =
            std::max(item.pixelSize, item.pixelSize > kOutlineSize ? kMinOutlineCostSize : kMinCostSize);
        return int64_t(characters) * size * size + (item.inverse ? ink(area) : 0);
    };
    switch (item.kind) {
    case Item::Kind::Text:
        return lettering(longestText(item.text, info));
    case Item::Kind::Number:
        // "-32768" has six characters, more than the five that zero filling can reach, so digits
        // does not matter here.
        return lettering(QString::number(std::numeric_limits<int16_t>::min()).size());
    case Item::Kind::Line:
        // Width plus height is never less than the line's true length, and the 1 keeps a line of
        // no length from being free. Offsets 30 and 40 at width 2 give 142 pixels, which cost 9.
        return ink((int64_t(std::abs(item.w)) + std::abs(item.h) + 1) * item.lineWidth);
    case Item::Kind::Rect:
        // The same test as in drawFrame, where such a frame is painted as a full box; the two must
        // change together. A box 100 by 50 with width 3 stays a frame: 900 pixels, cost 57.
        if (item.fill || 2 * item.lineWidth >= std::min(item.w, item.h)) return ink(area);
        return ink(2 * (int64_t(item.w) + item.h) * item.lineWidth);
    case Item::Kind::Barcode:
        return ink(area);
    }
    return ink(area);
}

// The sum needs 64 bits: 42 {stop} fields in one text can print 2688 characters, which at size 400
// cost 430 million, and five such items would pass the 32-bit range.
int64_t drawingCost(const Plugin& plugin)
{
    int64_t cost = 0;
    for (const Item& item : plugin.items)
        cost += itemCost(plugin.info, item);
    return cost;
}

} // namespace yorne::kz4
