// The ticket plug-in bridge: what a drawing may cost, how long a field may
// print, and reading a changed file again.

#include "tests/unit/kz4_fixture.h"

namespace yorne {
namespace {

// ---- what a drawing may cost ---------------------------------------------

// A plug-in of the largest ticket holding the given items, every field carried.
QJsonObject largestTicket(const QJsonArray& items)
{
    // Starting from the small plug-in keeps the other fields valid, so only the size, the carried
    // fields and the items matter.
    QJsonObject doc = smallPlugin();
    QJsonObject info = doc.value("info").toObject();
    // The fields have to be carried, because one that is not costs nothing and would make a ticket
    // full of stop names look cheap.
    for (const char* key : {"CanDate", "CanTime", "CanRouteNo", "CanStopName"})
        info.insert(QLatin1String(key), 1);
    // 2000 is the largest width accepted; 2001 is refused.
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
    // A filled area costs one unit for every 16 pixels: 2000 times 2000 is 4,000,000 pixels, or
    // 250,000 units, which is exactly the limit and still accepted.
    const QJsonObject wholeTicket{{"type", "rect"}, {"x", 0},    {"y", 0},
                                  {"w", 2000},      {"h", 2000}, {"fill", true}};
    // A sixteenth of a unit is rounded up to a whole one, so this single pixel takes the total to
    // 250,001.
    const QJsonObject onePixel{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}, {"fill", true}};
    struct Case {
        const char* what;
        QJsonArray items;
        const char* error; // empty: accepted
    };
    // Lettering costs characters times the square of the size. The first row is 200 items of 40
    // stop names of 64 characters, 512,000 characters at 160,000 each, or 81,920,000,000. That is
    // far beyond 32 bits, so the sum needs a 64-bit type. Two 400-pixel letters make 320,000, and
    // a ticket number counts as six characters, so 960,000.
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
        // Parsed directly first, because only this way gives the message; the bridge call below
        // answers with 1 or 0.
        const Result<kz4::Plugin> plugin = kz4::parsePlugin(QJsonDocument(largestTicket(c.items)).toJson());
        const bool accepted = plugin.ok();
        EXPECT_EQ(accepted, *c.error == 0);
        EXPECT_EQ(plugin.message(), QLatin1String(c.error));
        PlgInfo info{};
        // The same document through a file: a ticket that is too costly is already refused when
        // its info is asked for, before anything is drawn.
        EXPECT_EQ(KZ4_GetPlgInfo(write(largestTicket(c.items)), info), accepted ? 1 : 0);
    }
}

TEST_F(Kz4Test, EachItemCostsWhatItCanInkAtItsWorst)
{
    // Only the stop name and the route are carried, so {date}, {time} and {company} must cost
    // nothing in the table below.
    PlgInfo info{};
    info.CanStopName = 1;
    info.CanRouteNo = 1;
    // The 30 by 17 box counts only for inverse text, whose background is inked as well: 510 pixels
    // divided by 16 is 31.875, rounded up to 32.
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
    // Shapes cost their inked pixels divided by 16. A filled 40 by 20 rect has 800, so 50. An
    // outline counts its four sides at full length, 2 * (40 + 20) * 2 = 240, so 15. At width 10
    // the sides would come to 1200, which is held to the 800 of the whole box. A barcode counts as
    // if its box were all ink: 200 * 18 / 16 = 225.
    auto shape = [](kz4::Item::Kind kind, int w, int h, int width, bool fill = false) {
        kz4::Item item;
        item.kind = kind;
        item.w = w;
        item.h = h;
        item.lineWidth = width;
        item.fill = fill;
        return item;
    };
    // The text stays empty because a number item does not use it: its cost is always that of six
    // characters, here 6 * 54 * 54.
    kz4::Item number = text("", 54);
    number.kind = kz4::Item::Kind::Number;
    struct Case {
        const char* what;
        kz4::Item item;
        int64_t cost;
    };
    // Fields are counted at their longest, whatever a real ticket prints. A route takes 11
    // characters, as many as -2147483648 has, so 系統{route} is 2 + 11 = 13. The outer braces of
    // {{stop}} add two to its 64. Letters of 9 pixels count as 16 by 16, or 256 each.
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
        // Read and parsed here and not through the bridge, because drawingCost needs the parsed
        // plug-in.
        QFile f(shippedPath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Result<kz4::Plugin> plugin = kz4::parsePlugin(f.readAll());
        ASSERT_TRUE(plugin) << name;
        // Less than half the limit, that is below 125,000.
        EXPECT_LT(kz4::drawingCost(*plugin), kz4::kMaxDrawingCost / 2) << name;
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
    // The characters run from U+4E00 to U+9DFF and then start over. Each is a single UTF-16 unit
    // and differs from its neighbours, so a cut at the wrong place would show. At two bytes each,
    // 32,767 of them take 65,534 bytes.
    for (int i = 0; i < 32767; ++i)
        longest += QChar(0x4E00 + i % 0x5000);
    kz4::TicketFields fields;
    fields.stopName = longest;
    fields.date = QString(100, QLatin1Char('9'));
    // 63 letters and a surrogate pair make 65 units. A plain cut at 64 would leave half the pair,
    // so the whole character is dropped and 63 letters remain.
    fields.company = QString(63, QLatin1Char('a')) + QString::fromUtf8("𠮷"); // a pair cut in half
    // The limit applies to the field and not to the finished text: the brackets come on top, 66
    // characters in all.
    EXPECT_EQ(kz4::expandFields(QStringLiteral("[{stop}]"), info, fields),
              QStringLiteral("[") + longest.left(64) + QStringLiteral("]"));
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{date}"), info, fields), QString(64, QLatin1Char('9')));
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{company}"), info, fields), QString(63, QLatin1Char('a')));
    // With 62 letters the pair ends exactly at 64, so it fits and is kept whole.
    fields.company = QString(62, QLatin1Char('a')) + QString::fromUtf8("𠮷");
    EXPECT_EQ(kz4::expandFields(QStringLiteral("{company}"), info, fields), fields.company);

    // The ticket shows the name's first 64 characters, as if it had no more.
    const QString path = write(smallPlugin());
    // Equal pictures show that the drawing applies the same limit: without it, the long name would
    // be condensed far more than its first 64 characters.
    QImage whole = blank(100, 40), cut = blank(100, 40);
    ASSERT_EQ(KZ4_DrawSeiriken(path, whole, longest, {}, {}, 1, 7, 1, -1), 1);
    ASSERT_EQ(KZ4_DrawSeiriken(path, cut, longest.left(64), {}, {}, 1, 7, 1, -1), 1);
    EXPECT_EQ(whole, cut);
}

TEST_F(Kz4Test, AChangedFileIsReadAgain)
{
    const QString path = write(smallPlugin());
    PlgInfo info{};
    // The file is read once before it changes, so that a result kept from this reading would be
    // found out below.
    ASSERT_EQ(KZ4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.PrevWidth, 100);

    QJsonObject doc = smallPlugin();
    QJsonObject i = doc.value("info").toObject();
    i.insert("PrevWidth", 1234);
    doc.insert("info", i);
    {
        // The inner braces close the file before it is read again; until then, written data may
        // still sit in QFile's buffer.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(doc).toJson(QJsonDocument::Compact));
    }
    ASSERT_EQ(KZ4_GetPlgInfo(path, info), 1);
    EXPECT_EQ(info.PrevWidth, 1234);

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Valid JSON but no plug-in. The good contents read earlier must not be used in its place.
        f.write("{}");
    }
    EXPECT_EQ(KZ4_GetPlgInfo(path, info), 0);
}

} // namespace
} // namespace yorne
