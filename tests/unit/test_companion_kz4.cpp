// The ticket plug-in bridge: reading plug-in files, refusing broken and
// hostile ones, the fields and barcodes of a ticket, and where the ink goes.

#include "core/LazyLibrary.h"
#include "tests/unit/kz4_fixture.h"

namespace yorne {
namespace {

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
        // An assertion, because the preview size read here is used for the ink checks further
        // down.
        ASSERT_EQ(KZ4_GetPlgInfo(shippedPath(c.name), info), 1);
        // The records are compared byte by byte, so each field counts without being named. A field
        // added to PlgInfo needs its value in the table above, or it is expected to be zero.
        EXPECT_EQ(std::memcmp(&info, &c.expected, sizeof info), 0);

        // The list starts with an entry of its own, so that replacing the contents or moving the
        // selection would show. The names are therefore collected from index 1.
        QComboBox list;
        list.addItem(QStringLiteral("前からの項目"));
        KZ4_SetCorpAddList(shippedPath(c.name), &list);
        QStringList names;
        for (int i = 1; i < list.count(); ++i)
            names << list.itemText(i);
        EXPECT_EQ(list.itemText(0), QStringLiteral("前からの項目")); // appended, not replaced
        EXPECT_EQ(names, c.companies);
        EXPECT_EQ(list.currentIndex(), 0); // the selection it had
        // A QComboBox that is empty selects the first item added to it by itself. The index must
        // be put back to -1, or the first company would appear chosen.
        QComboBox empty;
        KZ4_SetCorpAddList(shippedPath(c.name), &empty);
        EXPECT_EQ(empty.count(), c.companies.size());
        EXPECT_EQ(empty.currentIndex(), -1); // none chosen for the driver

        QPlainTextEdit box;
        KZ4_SetPlgComment(shippedPath(c.name), &box);
        // Only the first line of the remarks is compared; section 0 to 0 cuts off whatever follows
        // the first line break.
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
    // Each edit receives the small plug-in by value and returns the bytes to write, so it can
    // change its copy freely and no case affects the next.
    auto json = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    // Builds an edit that touches one field of the info block: an undefined value removes the key,
    // any other value replaces it. All else stays valid, so a refusal can only come from that
    // field.
    auto info = [json](const char* key, QJsonValue value) {
        return Edit([=](QJsonObject o) {
            QJsonObject i = o.value("info").toObject();
            if (value.isUndefined())
                i.remove(QLatin1String(key));
            else
                i.insert(QLatin1String(key), value);
            // value() returned a copy, so the changed block has to be put back or the edit would
            // have no effect.
            o.insert("info", i);
            return json(o);
        });
    };
    // Builds an edit that appends one item to those the small plug-in already has, so the added
    // item decides the outcome.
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
    // Balanced brackets, 5000 lists one inside another. Such input has to end as an ordinary
    // refusal.
    const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    // The first row is the control: if the unedited plug-in were refused, the refusals below would
    // prove nothing. Several limits are tested from both sides. -2147483648 still fits 32 bits,
    // while 2147483648 is one too many. A box at x 90 with width 10 ends exactly at 100, the
    // ticket's width, and is accepted; at x 91 it would end at 101 and is refused.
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
             // The list replaces the plug-in's own items. Each entry is a one-pixel box inside the
             // ticket, so it is their number that is refused.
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
        // An accepted file is done here; what follows describes a refusal.
        if (c.accepted) continue;
        // A refusal must not leave a half-filled record, even where some fields could be read
        // before the bad one was met.
        const PlgInfo zero{};
        EXPECT_EQ(std::memcmp(&info, &zero, sizeof info), 0);
        QPlainTextEdit box;
        // The box holds text beforehand, so clearing it would be noticed as well as writing into
        // it.
        box.setPlainText(QStringLiteral("前の特記事項"));
        KZ4_SetPlgComment(path, &box);
        EXPECT_EQ(box.toPlainText(), QStringLiteral("前の特記事項"));
        QImage image = blank(100, 40);
        // The bridge reports a refused file by returning 0, and the image must stay blank. With an
        // empty list of boxes, inkOutside counts ink over the whole image.
        EXPECT_EQ(KZ4_DrawSeiriken(path, image, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
        EXPECT_EQ(inkOutside(image, {}), 0);
    }
}

TEST_F(Kz4Test, MissingEmptyAndFolderPathsAreNoPlugin)
{
    // An empty path, a file that does not exist and a folder, which exists but holds no plug-in to
    // read.
    for (const QString& path : {QString(), dir.filePath(QStringLiteral("none.4SP")), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        PlgInfo info{};
        EXPECT_EQ(KZ4_GetPlgInfo(path, info), 0);
        QImage image = blank(100, 40);
        EXPECT_EQ(KZ4_DrawSeiriken(path, image, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
        EXPECT_EQ(inkOutside(image, {}), 0);
    }
    // Here the plug-in is good and the image is the null one: with nothing to draw on, the call
    // returns 0.
    QImage null;
    EXPECT_EQ(KZ4_DrawSeiriken(write(smallPlugin()), null, QStringLiteral("駅前"), {}, {}, 1, 1, 1, -1), 0);
}

TEST_F(Kz4Test, StopNameAndTicketNumberInkStaysInTheirBoxes)
{
    const QString path = write(smallPlugin());
    // These repeat the positions of the two items in smallPlugin(); if its layout changes, they
    // must change too.
    const QRect stopBox(4, 4, 60, 16), numberBox(70, 4, 26, 32);
    // A long name is condensed into its box rather than running past it.
    for (const QString& stop : {QStringLiteral("駅前"), QStringLiteral("県立中央病院前東口バスターミナル")}) {
        SCOPED_TRACE(stop.toStdString());
        // The image is larger than the 100 by 40 ticket, so lettering that ran past the ticket's
        // edge would still land on it and be counted.
        QImage image = blank(160, 80);
        ASSERT_EQ(KZ4_DrawSeiriken(path, image, stop, {}, {}, 1, 7, 1, -1), 1);
        // The exact amount of ink depends on the font, so these are lower bounds only; the bound
        // that matters for overflow is the zero below.
        EXPECT_GT(inkIn(image, stopBox), 20);
        EXPECT_GT(inkIn(image, numberBox), 40);
        EXPECT_EQ(inkOutside(image, {stopBox, numberBox}), 0);
        // Only the 16-character name is long enough to fill its box. right() is 63, so the strip
        // covers columns 55 to 62, near the right edge. Ink there shows that the name was
        // condensed to fit and not cut short.
        if (stop.size() > 10) {
            EXPECT_GT(inkIn(image, QRect(stopBox.right() - 8, 4, 8, 16)), 0); // reaches the end of its box
        }
    }
    // The ticket number is what is drawn in its box.
    QImage seven = blank(100, 40), eight = blank(100, 40);
    KZ4_DrawSeiriken(path, seven, QStringLiteral("駅前"), {}, {}, 1, 7, 1, -1);
    KZ4_DrawSeiriken(path, eight, QStringLiteral("駅前"), {}, {}, 1, 8, 1, -1);
    // Equal stop boxes show that the number affects nothing else; unequal number boxes show that
    // it is drawn at all. Had both calls failed, the second check would catch it, as two blank
    // images are equal.
    EXPECT_EQ(seven.copy(stopBox), eight.copy(stopBox));
    EXPECT_NE(seven.copy(numberBox), eight.copy(numberBox));
}

TEST_F(Kz4Test, FieldsAreFilledOnlyWhereThePluginCarriesThem)
{
    // The time capability is 2 on purpose: a field counts as carried only when its value is 1, so
    // {time} prints nothing although fields holds a time.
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
    // A known field that is not carried vanishes, while an unknown name or a lone brace is printed
    // as it stands. In {{date}} only the inner pair belongs to the field, so the outer braces
    // remain around the date.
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
    // The company name is still in fields, but a plug-in with no companies prints none.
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
    // outbound keeps the default trip, which gives the flag digit 0; inbound's trip of 1 gives the
    // flag digit 1.
    kz4::Item outbound, inbound;
    inbound.trip = 1;
    struct Case {
        int32_t canBarcode, scheme, route;
        int16_t ticket, row;
        const kz4::Item* item;
        const char* expected;
    };
    // Scheme 1 encodes the row in four digits. Schemes 0 and 2 join the route in five digits, the
    // flag in one and the ticket in three: route 9999, inbound, ticket 999 gives 09999, 1, 999.
    // Route 9999 equals MaxRouteNo and still passes; 10000 does not. Whatever cannot be encoded
    // gives an empty string and never a shortened code.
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
        // info is shared by the rows, so both fields that vary are set again each time; the route
        // and stop limits stay as set above.
        info.CanBarcode = c.canBarcode;
        info.BarcodeScheme = c.scheme;
        EXPECT_EQ(kz4::barcodeContent(info, *c.item, c.route, c.ticket, c.row), QLatin1String(c.expected))
            << c.scheme << " " << c.route << " " << c.row;
    }
}

TEST_F(Kz4Test, BarcodesAreDrawnInTheirBoxForTheTicketsTheyEncode)
{
    QJsonObject doc = smallBarcodePlugin();
    QJsonArray items;
    // The barcode becomes the only item on the ticket, so all ink found below belongs to bars and
    // none to lettering.
    items.append(QJsonObject{{"type", "barcode"}, {"x", 2}, {"y", 20}, {"w", 96}, {"h", 18}});
    doc.insert("items", items);
    const QRect box(2, 20, 96, 18);
    for (const char* symbology : {"codabar", "code128"}) {
        SCOPED_TRACE(symbology);
        // toObject() gives a copy, so each pass adds its symbology to the same untouched item.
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
        // Each column is measured as a strip one pixel wide. A count between 0 and the box height
        // of 18, such as 9, would mean a bar that is too short or has a ragged end.
        for (int x = box.left(); x <= box.right(); ++x) {
            const int ink = inkIn(row7, QRect(x, box.top(), 1, box.height()));
            if (ink != 0 && ink != box.height()) ++mixed;
        }
        EXPECT_EQ(mixed, 0);
    }
}

// zint is opened with the first barcode; a machine without it draws the
// ticket with its lettering and an empty barcode box.
TEST_F(Kz4Test, WithoutTheBarcodeLibraryTheTicketIsDrawnWithoutItsBarcode)
{
    QJsonObject doc = smallBarcodePlugin();
    QJsonArray items = doc.value("items").toArray();
    // The box starts at row 22, below the stop name, which ends at row 19, and ends at column 65,
    // left of the number. Ink in it can only come from the barcode.
    items.append(QJsonObject{{"type", "barcode"}, {"x", 2}, {"y", 22}, {"w", 64}, {"h", 16}});
    doc.insert("items", items);
    const QString path = write(doc);
    const QRect barcode(2, 22, 64, 16); // clear of the lettering
    const QRect stopBox(4, 4, 60, 16);

    QImage with = blank(100, 40);
    ASSERT_EQ(KZ4_DrawSeiriken(path, with, QStringLiteral("駅前"), {}, {}, 1, 1, 7, -1), 1);
    // The baseline: without ink here first, finding none later would prove nothing. The machine
    // running the test therefore needs zint.
    ASSERT_GT(inkIn(with, barcode), 150);
    {
        // The library counts as missing for as long as this object lives. The enclosing braces end
        // its life before the last drawing.
        LazyLibrary::Missing noZint(QString::fromLatin1(kz4::kZintLibrary));
        QImage without = blank(100, 40);
        // A missing library is no failure of the drawing: the call still returns 1.
        EXPECT_EQ(KZ4_DrawSeiriken(path, without, QStringLiteral("駅前"), {}, {}, 1, 1, 7, -1), 1);
        EXPECT_EQ(inkIn(without, barcode), 0);
        EXPECT_GT(inkIn(without, stopBox), 20); // the rest of the ticket is there
    }
    // The library's absence must not be remembered. Once it is back, the same call has to give the
    // first picture again, pixel for pixel.
    QImage again = blank(100, 40);
    KZ4_DrawSeiriken(path, again, QStringLiteral("駅前"), {}, {}, 1, 1, 7, -1);
    EXPECT_EQ(again, with);
}

} // namespace
} // namespace yorne
