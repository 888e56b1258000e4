// The ticket plug-in bridge: reading plug-in files, refusing broken and
// hostile ones, the fields and barcodes of a ticket, and where the ink goes.

#include "companion/Kz4Plugin.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace yorne {
namespace {

QString shippedPath(const char* name)
{
    return QStringLiteral(YORNE_SOURCE_DIR "/assets/plugins/%1.4SP").arg(QLatin1String(name));
}

// A small plug-in of 100 x 40 pixels: the stop name in the box (4, 4, 60, 16)
// and the ticket number in the box (70, 4, 26, 32), nothing else.
QJsonObject smallPlugin()
{
    QJsonObject info;
    for (const char* key :
         {"Spare", "CanTime", "CanRouteNo", "CanBarcode", "BarcodeCount", "BarcodeScheme", "CorpCount"})
        info.insert(QLatin1String(key), 0);
    info.insert(QStringLiteral("PrevWidth"), 100);
    info.insert(QStringLiteral("PrevHeight"), 40);
    info.insert(QStringLiteral("CanDate"), 1);
    info.insert(QStringLiteral("CanStopName"), 1);
    info.insert(QStringLiteral("MaxRouteNo"), 999);
    info.insert(QStringLiteral("StopRangeFrom"), 1);
    info.insert(QStringLiteral("StopRangeTo"), 50);
    QJsonArray items;
    items.append(QJsonObject{
        {"type", "text"}, {"x", 4}, {"y", 4}, {"w", 60}, {"h", 16}, {"text", "{stop}"}, {"size", 14}});
    items.append(QJsonObject{{"type", "number"}, {"x", 70}, {"y", 4}, {"w", 26}, {"h", 32}, {"size", 28}});
    return QJsonObject{{"format", "ticket-plugin"},
                       {"version", 1},
                       {"remarks", "小さな整理券"},
                       {"info", info},
                       {"items", items}};
}

class Kz4Test : public ::testing::Test {
protected:
    QTemporaryDir dir;
    int serial = 0;

    // Each write goes to a new file, so no test sees another's cached plug-in.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("p%1.4SP").arg(++serial));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString write(const QJsonObject& doc) { return write(QJsonDocument(doc).toJson()); }

    static QImage blank(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    // Pixels that are not white, inside and outside a rectangle.
    static int inkIn(const QImage& image, const QRect& box)
    {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
        return n;
    }
    static int inkOutside(const QImage& image, const QList<QRect>& boxes)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                bool inside = false;
                for (const QRect& b : boxes)
                    inside = inside || b.contains(x, y);
                if (!inside && image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
            }
        return n;
    }
};

TEST_F(Kz4Test, ShippedPluginsReportTheirCapabilitiesRemarksAndCompanies)
{
    struct Case {
        const char* name;
        PlgInfo expected;
        QStringList companies;
    };
    const Case cases[] = {
        {"plain_ticket", {0, 220, 93, 1, 0, 1, 1, 0, 0, 99999, 0, 1, 301, 0}, {}},
        {"barcode_ticket",
         {0, 220, 112, 1, 1, 1, 1, 1, 1, 9999, 0, 1, 99, 2},
         {QStringLiteral("みなと交通"), QStringLiteral("やまなみバス")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlgInfo info{};
        ASSERT_EQ(KZ4_GetPlgInfo(shippedPath(c.name), info), 1);
        EXPECT_EQ(std::memcmp(&info, &c.expected, sizeof info), 0);

        QComboBox list;
        list.addItem(QStringLiteral("前からの項目"));
        KZ4_SetCorpAddList(shippedPath(c.name), &list);
        QStringList names;
        for (int i = 1; i < list.count(); ++i)
            names << list.itemText(i);
        EXPECT_EQ(list.itemText(0), QStringLiteral("前からの項目")); // appended, not replaced
        EXPECT_EQ(names, c.companies);
        EXPECT_EQ(list.currentIndex(), 0); // the selection it had
        QComboBox empty;
        KZ4_SetCorpAddList(shippedPath(c.name), &empty);
        EXPECT_EQ(empty.count(), c.companies.size());
        EXPECT_EQ(empty.currentIndex(), -1); // none chosen for the driver

        QPlainTextEdit box;
        KZ4_SetPlgComment(shippedPath(c.name), &box);
        EXPECT_EQ(
            box.toPlainText().section(QLatin1Char('\n'), 0, 0),
            QString::fromUtf8(c.companies.isEmpty() ? "標準の整理券です。" : "バーコード付きの整理券です。"));

        // The whole ticket is drawn within its preview size.
        QImage image = blank(400, 200);
        EXPECT_EQ(KZ4_DrawSeiriken(shippedPath(c.name), image, QStringLiteral("市役所前"),
                                   QStringLiteral("03-07-2024"), QStringLiteral("10:20:30"), 12, 5, 5, 0),
                  1);
        EXPECT_GT(inkIn(image, QRect(0, 0, info.PrevWidth, info.PrevHeight)), 500);
        EXPECT_EQ(inkOutside(image, {QRect(0, 0, info.PrevWidth, info.PrevHeight)}), 0);
    }
}

TEST_F(Kz4Test, BrokenAndHostileFilesAreNoPlugin)
{
    using Edit = std::function<QByteArray(QJsonObject)>;
    auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    auto info = [json](const char* key, QJsonValue value) {
        return Edit([=](QJsonObject o) {
            QJsonObject i = o.value("info").toObject();
            if (value.isUndefined())
                i.remove(QLatin1String(key));
            else
                i.insert(QLatin1String(key), value);
            o.insert("info", i);
            return json(o);
        });
    };
    auto item = [json](QJsonObject extra) {
        return Edit([=](QJsonObject o) {
            QJsonArray items = o.value("items").toArray();
            items.append(extra);
            o.insert("items", items);
            return json(o);
        });
    };
    struct Case {
        const char* what;
        Edit edit;
        bool accepted;
    };
    const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    const Case cases[] = {
        {"the small plug-in as it is", [json](QJsonObject o) { return json(o); }, true},
        {"not JSON", [](QJsonObject) { return QByteArray("整理券 5\r\n"); }, false},
        {"empty file", [](QJsonObject) { return QByteArray(); }, false},
        {"a JSON list", [](QJsonObject) { return QByteArray("[1, 2, 3]"); }, false},
        {"deep nesting", [deep](QJsonObject) { return deep; }, false},
        {"another format",
         [json](QJsonObject o) {
             o.insert("format", "hy3");
             return json(o);
         },
         false},
        {"a later version",
         [json](QJsonObject o) {
             o.insert("version", 2);
             return json(o);
         },
         false},
        {"info missing",
         [json](QJsonObject o) {
             o.remove("info");
             return json(o);
         },
         false},
        {"a field missing", info("CanTime", QJsonValue::Undefined), false},
        {"a field of text", info("PrevWidth", "220"), false},
        {"a fraction", info("CanDate", 1.5), false},
        {"a huge number", info("Spare", 1e300), false},
        {"just above 32 bits", info("BarcodeScheme", 2147483648.0), false},
        {"the lowest 32-bit value", info("BarcodeScheme", -2147483648.0), true},
        {"a capability of 2", info("CanTime", 2), true},
        {"zero width", info("PrevWidth", 0), false},
        {"width 2001", info("PrevWidth", 2001), false},
        {"negative company count", info("CorpCount", -1), false},
        {"more companies than names", info("CorpCount", 1), false},
        {"a route range of six digits", info("MaxRouteNo", 100000), false},
        {"stop range backwards", info("StopRangeFrom", 51), false},
        {"an item of unknown type", item({{"type", "script"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}),
         false},
        {"an item without type", item({{"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}}), false},
        {"an item that is no object",
         [json](QJsonObject o) {
             QJsonArray items = o.value("items").toArray();
             items.append(7);
             o.insert("items", items);
             return json(o);
         },
         false},
        {"a box reaching the edge", item({{"type", "rect"}, {"x", 90}, {"y", 30}, {"w", 10}, {"h", 10}}),
         true},
        {"a box past the right edge", item({{"type", "rect"}, {"x", 91}, {"y", 30}, {"w", 10}, {"h", 10}}),
         false},
        {"a box above the top", item({{"type", "rect"}, {"x", 0}, {"y", -1}, {"w", 10}, {"h", 10}}), false},
        {"a line past the bottom", item({{"type", "line"}, {"x1", 0}, {"y1", 0}, {"x2", 10}, {"y2", 41}}),
         false},
        {"a bad colour",
         item({{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 5}, {"h", 5}, {"color", "#12345g"}}), false},
        {"an unknown alignment",
         item(
             {{"type", "text"}, {"x", 0}, {"y", 0}, {"w", 5}, {"h", 5}, {"text", "a"}, {"align", "justify"}}),
         false},
        {"an enormous text",
         item({{"type", "text"},
               {"x", 0},
               {"y", 0},
               {"w", 5},
               {"h", 5},
               {"text", QString(300, QLatin1Char('x'))}}),
         false},
        {"thousands of items",
         [json](QJsonObject o) {
             QJsonArray items;
             for (int i = 0; i < 5000; ++i)
                 items.append(QJsonObject{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}});
             o.insert("items", items);
             return json(o);
         },
         false},
        {"a file over a megabyte",
         [json](QJsonObject o) {
             // Valid JSON all the same: only its size refuses it.
             return json(o) + QByteArray(kz4::kMaxFileBytes, ' ');
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(c.edit(smallPlugin()));
        PlgInfo info{};
        EXPECT_EQ(KZ4_GetPlgInfo(path, info), c.accepted ? 1 : 0);
        if (c.accepted) continue;
        const PlgInfo zero{};
        EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
        QPlainTextEdit box;
        box.setPlainText(QStringLiteral("前の特記事項"));
        KZ4_SetPlgComment(path, &box);
        EXPECT_EQ(box.toPlainText(), QStringLiteral("前の特記事項"));
        QImage image = blank(100, 40);
        EXPECT_EQ(KZ4_DrawSeiriken(path, image, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
        EXPECT_EQ(inkOutside(image, {}), 0);
    }
}

TEST_F(Kz4Test, MissingEmptyAndFolderPathsAreNoPlugin)
{
    for (const QString& path : {QString(), dir.filePath(QStringLiteral("none.4SP")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        PlgInfo info{};
        EXPECT_EQ(KZ4_GetPlgInfo(path, info), 0);
        QImage image = blank(100, 40);
        EXPECT_EQ(KZ4_DrawSeiriken(path, image, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
        EXPECT_EQ(inkOutside(image, {}), 0);
    }
    QImage null;
    EXPECT_EQ(KZ4_DrawSeiriken(write(smallPlugin()), null, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
}

TEST_F(Kz4Test, StopNameAndTicketNumberInkStaysInTheirBoxes)
{
    const QString path = write(smallPlugin());
    const QRect stopBox(4, 4, 60, 16), numberBox(70, 4, 26, 32);
    // A long name is condensed into its box rather than running past it.
    for (const QString& stop : {QStringLiteral("駅前"), QStringLiteral("県立中央病院前東口バスターミナル")}) {
        SCOPED_TRACE(stop.toStdString());
        QImage image = blank(160, 80);
        ASSERT_EQ(KZ4_DrawSeiriken(path, image, stop, {}, {}, 1, 7, 1, -1), 1);
        EXPECT_GT(inkIn(image, stopBox), 20);
        EXPECT_GT(inkIn(image, numberBox), 40);
        EXPECT_EQ(inkOutside(image, {stopBox, numberBox}), 0);
        if (stop.size() > 10) {
            EXPECT_GT(inkIn(image, QRect(stopBox.right() - 8, 4, 8, 16)), 0); // reaches the end of its box
        }
    }
    // The ticket number is what is drawn in its box.
    QImage seven = blank(100, 40), eight = blank(100, 40);
    KZ4_DrawSeiriken(path, seven, QStringLiteral("駅前"), {}, {}, 1, 7, 1, -1);
    KZ4_DrawSeiriken(path, eight, QStringLiteral("駅前"), {}, {}, 1, 8, 1, -1);
    EXPECT_EQ(seven.copy(stopBox), eight.copy(stopBox));
    EXPECT_NE(seven.copy(numberBox), eight.copy(numberBox));
}

TEST_F(Kz4Test, FieldsAreFilledOnlyWhereThePluginCarriesThem)
{
    PlgInfo info{};
    info.CanDate = 1;
    info.CanTime = 2;
    info.CanRouteNo = 1;
    info.CanStopName = 0;
    info.CorpCount = 1;
    kz4::TicketFields fields{
        QStringLiteral("駅前"),      QStringLiteral("2024/03/07"), QStringLiteral("10:20:30"), 12, 5, 3,
        QStringLiteral("みなと交通")};
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{date}", "2024/03/07"},
        {"{time}", ""},
        {"{stop}", ""},
        {"系統{route}", "系統12"},
        {"{ticket}-{row}", "5-3"},
        {"{company}", "みなと交通"},
        {"{unknown} {", "{unknown} {"},
        {"{{date}}", "{2024/03/07}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kz4::expandFields(QString::fromUtf8(c.text), info, fields), QString::fromUtf8(c.expected))
            << c.text;
    info.CorpCount = 0;
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{company}"), info, fields), QString());
}

TEST_F(Kz4Test, BarcodeContentFollowsTheScheme)
{
    PlgInfo info{};
    info.CanBarcode = 1;
    info.MaxRouteNo = 9999;
    info.StopRangeFrom = 1;
    info.StopRangeTo = 99;
    kz4::Item outbound, inbound;
    inbound.trip = 1;
    struct Case {
        int32_t canBarcode, scheme, route;
        int16_t ticket, row;
        const kz4::Item* item;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, 12, 5, 7, &outbound, "0007"},      // serial: the row
        {1, 0, 12, 5, 7, &outbound, "000120005"}, // route, flag, ticket
        {1, 2, 9999, 999, 7, &inbound, "099991999"},
        {1, 0, 10000, 5, 7, &outbound, ""}, // route above MaxRouteNo
        {1, 0, 0, 5, 7, &outbound, ""},     // no route
        {1, 0, 12, -1, 7, &outbound, ""},   // a ticket number that has no three digits
        {1, 1, 12, 5, 100, &outbound, ""},  // stop outside the recognised range
        {1, 1, 12, 5, 0, &outbound, ""},
        {2, 1, 12, 5, 7, &outbound, ""}, // only 1 means a barcode
    };
    for (const Case& c : cases) {
        info.CanBarcode = c.canBarcode;
        info.BarcodeScheme = c.scheme;
        EXPECT_EQ(kz4::barcodeContent(info, *c.item, c.route, c.ticket, c.row), QLatin1String(c.expected))
            << c.scheme << " " << c.route << " " << c.row;
    }
}

TEST_F(Kz4Test, BarcodesAreDrawnInTheirBoxForTheTicketsTheyEncode)
{
    QJsonObject doc = smallPlugin();
    QJsonObject info = doc.value("info").toObject();
    info.insert("CanBarcode", 1);
    info.insert("BarcodeCount", 1);
    info.insert("BarcodeScheme", 1);
    doc.insert("info", info);
    QJsonArray items;
    items.append(QJsonObject{{"type", "barcode"}, {"x", 2}, {"y", 20}, {"w", 96}, {"h", 18}});
    doc.insert("items", items);
    const QRect box(2, 20, 96, 18);
    for (const char* symbology : {"codabar", "code128"}) {
        SCOPED_TRACE(symbology);
        QJsonObject barcode = items.at(0).toObject();
        barcode.insert("symbology", QLatin1String(symbology));
        doc.insert("items", QJsonArray{barcode});
        const QString path = write(doc);
        QImage row7 = blank(100, 40), row8 = blank(100, 40), row60 = blank(100, 40);
        KZ4_DrawSeiriken(path, row7, {}, {}, {}, 1, 1, 7, -1);
        KZ4_DrawSeiriken(path, row8, {}, {}, {}, 1, 1, 8, -1);
        KZ4_DrawSeiriken(path, row60, {}, {}, {}, 1, 1, 60, -1);
        EXPECT_GT(inkIn(row7, box), 300);
        EXPECT_EQ(inkOutside(row7, {box}), 0);
        EXPECT_NE(row7, row8);               // the content is the row
        EXPECT_EQ(inkOutside(row60, {}), 0); // outside the stop range: no barcode
        // Bars run the full height of the box: every column is either all
        // ink or all paper.
        int mixed = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            const int ink = inkIn(row7, QRect(x, box.top(), 1, box.height()));
            if (ink != 0 && ink != box.height()) ++mixed;
        }
        EXPECT_EQ(mixed, 0);
    }
}

// ---- what a drawing may cost ---------------------------------------------

// A plug-in of the largest ticket holding the given items, every field carried.
QJsonObject largestTicket(const QJsonArray& items)
{
    QJsonObject doc = smallPlugin();
    QJsonObject info = doc.value("info").toObject();
    for (const char* key : {"CanDate", "CanTime", "CanRouteNo", "CanStopName"})
        info.insert(QLatin1String(key), 1);
    info.insert("PrevWidth", 2000);
    info.insert("PrevHeight", 2000);
    doc.insert("info", info);
    doc.insert("items", items);
    return doc;
}

TEST_F(Kz4Test, ADrawingCostlierThanTheLimitIsNoPlugin)
{
    auto repeated = [](const QJsonObject& item, int count) {
        QJsonArray items;
        for (int i = 0; i < count; ++i)
            items.append(item);
        return items;
    };
    const QJsonObject wholeTicket{{"type", "rect"}, {"x", 0},    {"y", 0},
                                  {"w", 2000},      {"h", 2000}, {"fill", true}};
    const QJsonObject onePixel{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}, {"fill", true}};
    struct Case {
        const char* what;
        QJsonArray items;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        // Two hundred stop names forty times over in 400-pixel letters: within
        // every other limit of the file, but far too slow to draw at every stop.
        {"the stop name 8000 times in 400-pixel letters",
         repeated(QJsonObject{{"type", "text"},
                              {"x", 0},
                              {"y", 0},
                              {"w", 2000},
                              {"h", 2000},
                              {"text", QString("{stop}").repeated(40)},
                              {"size", 400}},
                  200),
         "the drawing costs 81920000000, more than 250000"},
        {"the whole ticket filled: the limit itself", repeated(wholeTicket, 1), ""},
        {"one pixel more", QJsonArray{wholeTicket, onePixel}, "the drawing costs 250001, more than 250000"},
        {"one 400-pixel letter",
         repeated(
             QJsonObject{
                 {"type", "text"}, {"x", 0}, {"y", 0}, {"w", 400}, {"h", 400}, {"text", "駅"}, {"size", 400}},
             1),
         ""},
        {"two 400-pixel letters",
         repeated(QJsonObject{{"type", "text"},
                              {"x", 0},
                              {"y", 0},
                              {"w", 800},
                              {"h", 400},
                              {"text", "駅前"},
                              {"size", 400}},
                  1),
         "the drawing costs 320000, more than 250000"},
        {"a 400-pixel ticket number",
         repeated(QJsonObject{{"type", "number"}, {"x", 0}, {"y", 0}, {"w", 400}, {"h", 400}, {"size", 400}},
                  1),
         "the drawing costs 960000, more than 250000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kz4::Plugin plugin;
        QString error;
        const bool accepted =
            kz4::parsePlugin(QJsonDocument(largestTicket(c.items)).toJson(), plugin, &error);
        EXPECT_EQ(accepted, *c.error == 0);
        EXPECT_EQ(error, QLatin1String(c.error));
        PlgInfo info{};
        EXPECT_EQ(KZ4_GetPlgInfo(write(largestTicket(c.items)), info), accepted ? 1 : 0);
    }
}

TEST_F(Kz4Test, EachItemCostsWhatItCanInkAtItsWorst)
{
    PlgInfo info{};
    info.CanStopName = 1;
    info.CanRouteNo = 1;
    auto text = [](const char* t, int size, bool inverse = false) {
        kz4::Item item;
        item.kind = kz4::Item::Kind::Text;
        item.text = QString::fromUtf8(t);
        item.pixelSize = size;
        item.w = 30;
        item.h = 17;
        item.inverse = inverse;
        return item;
    };
    auto shape = [](kz4::Item::Kind kind, int w, int h, int width, bool fill = false) {
        kz4::Item item;
        item.kind = kind;
        item.w = w;
        item.h = h;
        item.lineWidth = width;
        item.fill = fill;
        return item;
    };
    kz4::Item number = text("", 54);
    number.kind = kz4::Item::Kind::Number;
    struct Case {
        const char* what;
        kz4::Item item;
        int64_t cost;
    };
    const Case cases[] = {
        {"a stop name prints at most 64 characters", text("{stop}", 20), 64 * 400},
        {"a field the plug-in does not carry prints nothing", text("{date}{time}{company}", 20), 0},
        {"a route number has at most 11 characters", text("系統{route}", 20), 13 * 400},
        {"braces around a field are printed", text("{{stop}}", 20), 66 * 400},
        {"small letters count as 16 pixels", text("整理券", 9), 3 * 256},
        {"64 pixels are still drawn from the glyph cache", text("整", 64), 64 * 64},
        {"65 pixels are outlines, counted as 142", text("整", 65), 142 * 142},
        {"400-pixel outlines count by their size", text("整", 400), 400 * 400},
        {"an inverse box adds its area, rounded up", text("整", 16, true), 256 + 32},
        {"a ticket number has at most 6 characters", number, 6 * 54 * 54},
        {"a filled rect", shape(kz4::Item::Kind::Rect, 40, 20, 1, true), 50},
        {"an outline", shape(kz4::Item::Kind::Rect, 40, 20, 2), 15},
        {"an outline thick enough to be all ink", shape(kz4::Item::Kind::Rect, 40, 20, 10), 50},
        {"a line up and to the right", shape(kz4::Item::Kind::Line, 10, -5, 2), 2},
        {"a barcode", shape(kz4::Item::Kind::Barcode, 200, 18, 1), 225},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kz4::itemCost(info, c.item), c.cost) << c.what;
}

TEST_F(Kz4Test, ShippedPluginsStayWellWithinTheLimit)
{
    for (const char* name : {"plain_ticket", "barcode_ticket"}) {
        QFile f(shippedPath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        kz4::Plugin plugin;
        ASSERT_TRUE(kz4::parsePlugin(f.readAll(), plugin)) << name;
        EXPECT_LT(kz4::drawingCost(plugin), kz4::kMaxDrawingCost / 2) << name;
    }
}

TEST_F(Kz4Test, AFieldPrintsAtMost64Characters)
{
    PlgInfo info{};
    info.CanStopName = 1;
    info.CanDate = 1;
    info.CorpCount = 1;
    // The longest stop name a fare file can hold: 65,535 bytes.
    QString longest;
    for (int i = 0; i < 32767; ++i)
        longest += QChar(0x4E00 + i % 0x5000);
    kz4::TicketFields fields;
    fields.stopName = longest;
    fields.date = QString(100, QLatin1Char('9'));
    fields.company = QString(63, QLatin1Char('a')) + QString::fromUtf8("𠮷"); // a pair cut in half
    EXPECT_EQ(kz4::expandFields(QStringLiteral("[{stop}]"), info, fields),
              QStringLiteral("[") + longest.left(64) + QStringLiteral("]"));
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{date}"), info, fields), QString(64, QLatin1Char('9')));
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{company}"), info, fields), QString(63, QLatin1Char('a')));
    fields.company = QString(62, QLatin1Char('a')) + QString::fromUtf8("𠮷");
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{company}"), info, fields), fields.company);

    // The ticket shows the name's first 64 characters, as if it had no more.
    const QString path = write(smallPlugin());
    QImage whole = blank(100, 40), cut = blank(100, 40);
    ASSERT_EQ(KZ4_DrawSeiriken(path, whole, longest, {}, {}, 1, 7, 1, -1), 1);
    ASSERT_EQ(KZ4_DrawSeiriken(path, cut, longest.left(64), {}, {}, 1, 7, 1, -1), 1);
    EXPECT_EQ(whole, cut);
}

TEST_F(Kz4Test, AChangedFileIsReadAgain)
{
    const QString path = write(smallPlugin());
    PlgInfo info{};
    ASSERT_EQ(KZ4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.PrevWidth, 100);

    QJsonObject doc = smallPlugin();
    QJsonObject i = doc.value("info").toObject();
    i.insert("PrevWidth", 1234);
    doc.insert("info", i);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(doc).toJson(QJsonDocument::Compact));
    }
    ASSERT_EQ(KZ4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.PrevWidth, 1234);

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{}");
    }
    EXPECT_EQ(KZ4_GetPlgInfo(path, info), 0);
}

} // namespace
} // namespace yorne
