#pragma once
// Ticket plug-in files written for a test, and the shipped ones.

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

inline QString shippedPath(const char* name)
{
    return QStringLiteral(YORNE_SOURCE_DIR "/assets/plugins/%1.4SP").arg(QLatin1String(name));
}

// A small plug-in of 100 x 40 pixels: the stop name in the box (4, 4, 60, 16)
// and the ticket number in the box (70, 4, 26, 32), nothing else.
inline QJsonObject smallPlugin()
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

// The small plug-in that also draws one barcode of scheme 1 (the route and
// row).
inline QJsonObject smallBarcodePlugin()
{
    QJsonObject doc = smallPlugin();
    QJsonObject info = doc.value("info").toObject();
    info.insert("CanBarcode", 1);
    info.insert("BarcodeCount", 1);
    info.insert("BarcodeScheme", 1);
    doc.insert("info", info);
    return doc;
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

} // namespace yorne
