#pragma once
// GTFS-JP feeds for the import tests: the hand-written test feed (as a
// folder and zipped at build time), copies of it with files replaced, small
// zip archives made on the spot, and fare rows written out in short form.

#include "faredata/FareFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Messages in failures as text, not as a list of characters.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace yorne::test {

inline QString gtfsFeedFolder()
{
    return QStringLiteral(YORNE_SOURCE_DIR "/tests/data/gtfs/feed");
}
inline QString gtfsFeedZip()
{
    return QStringLiteral(YORNE_BINARY_DIR "/tests/data/gtfs/feed.zip");
}

// A stop as a test writes it: name, ticket number, data columns 1, 2, 3 …
struct ExpectedRow {
    QString name;
    int ticket = 0;
    std::vector<int> cols;
};

inline std::vector<FareRow> fareRows(const std::vector<ExpectedRow>& expected)
{
    std::vector<FareRow> rows;
    for (const ExpectedRow& e : expected) {
        FareRow row;
        row.StopName = e.name;
        row.TicketNo = int16_t(e.ticket);
        for (size_t k = 0; k < e.cols.size(); ++k)
            row.cols[k] = int16_t(e.cols[k]);
        rows.push_back(row);
    }
    return rows;
}

// A copy of the test feed in a temporary folder, its files open to change.
class GtfsFeedCopy {
public:
    GtfsFeedCopy()
    {
        const QDir source(gtfsFeedFolder());
        for (const QString& name : source.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(source.filePath(name), path(name))) << name.toStdString();
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void remove(const QString& name) const { ASSERT_TRUE(QFile::remove(path(name))) << name.toStdString(); }

private:
    QTemporaryDir dir_;
};

inline uint32_t crc32Of(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zip archive of stored (uncompressed) entries. statedSize, when not 0,
// is written as every entry's unpacked size in place of the real one, as a
// crafted archive would claim.
inline QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries,
                          uint32_t statedSize = 0)
{
    QByteArray out, central;
    auto u16 = [](QByteArray& b, uint32_t v) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    };
    auto u32 = [&](QByteArray& b, uint32_t v) {
        u16(b, v & 0xFFFF);
        u16(b, v >> 16);
    };
    for (const auto& [name, data] : entries) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = crc32Of(data);
        const uint32_t size = uint32_t(data.size());
        const uint32_t unpacked = statedSize ? statedSize : size;
        u32(out, 0x04034b50);
        u16(out, 20);
        u16(out, 0x0800); // names in UTF-8
        u16(out, 0);      // stored
        u16(out, 0);
        u16(out, 0x21);
        u32(out, crc);
        u32(out, size);
        u32(out, unpacked);
        u16(out, uint32_t(name.size()));
        u16(out, 0);
        out += name;
        out += data;
        u32(central, 0x02014b50);
        u16(central, 20);
        u16(central, 20);
        u16(central, 0x0800);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0x21);
        u32(central, crc);
        u32(central, size);
        u32(central, unpacked);
        u16(central, uint32_t(name.size()));
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u16(central, 0);
        u32(central, 0);
        u32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    u32(out, 0x06054b50);
    u16(out, 0);
    u16(out, 0);
    u16(out, uint32_t(entries.size()));
    u16(out, uint32_t(entries.size()));
    u32(out, uint32_t(central.size()));
    u32(out, centralOffset);
    u16(out, 0);
    return out;
}

} // namespace yorne::test

namespace yorne::test {

// A feed of the given files written into a temporary folder.
// A small feed shaped as published ones are: four stops of a late trip
// running past midnight, readings and English names in translations.txt
// (the GTFS form keyed by record, or the older trans_id form), a trip and a
// stop headsign, routes_jp.txt, fares by zone.
inline std::vector<std::pair<QString, QByteArray>> lateTripFeedFiles(bool olderTranslations)
{
    const QByteArray byRecord =
        "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
        "stops,stop_name,ja-Hrkt,ちゅうおうえき,S1,,\nstops,stop_name,en,Chuo Station,S1,,\n"
        "stops,stop_name,ja-Hrkt,にった,S2,,\nstops,stop_name,en,Nitta,S2,,\n"
        "stops,stop_name,ja-Hrkt,たかたばし,S3,,\nstops,stop_name,en,Takatabashi,S3,,\n"
        "stops,stop_name,ja-Hrkt,いけのうえ,S4,,\nstops,stop_name,en,Ikenoue,S4,,\n"
        "trips,trip_headsign,ja-Hrkt,いけのうえ,T1,,\n";
    const QByteArray older = "trans_id,lang,translation\n"
                             "中央駅,ja,中央駅\n中央駅,ja-Hrkt,ちゅうおうえき\n中央駅,en,Chuo Station\n"
                             "新田,ja-Hrkt,にった\n新田,en,Nitta\n"
                             "髙田橋,ja-Hrkt,たかたばし\n髙田橋,en,Takatabashi\n"
                             "池ノ上,ja-Hrkt,いけのうえ\n池ノ上,en,Ikenoue\n";
    return {
        {QStringLiteral("agency.txt"), "agency_id,agency_name,agency_url,agency_timezone\nA,テスト交通,"
                                       "https://example.invalid/,Asia/Tokyo\n"},
        {QStringLiteral("routes.txt"), "route_id,agency_id,route_short_name,route_long_name,route_type\n"
                                       "R,A,12,中央駅〜池ノ上,3\n"},
        {QStringLiteral("routes_jp.txt"),
         "route_id,route_update_date,origin_stop,via_stop,destination_stop\nR,20260101,中央駅,新田,池ノ上\n"},
        {QStringLiteral("trips.txt"),
         "route_id,service_id,trip_id,trip_headsign,direction_id\nR,WD,T1,池ノ上,0\n"},
        {QStringLiteral("stops.txt"), "stop_id,stop_name,zone_id\nS1,中央駅,Z1\nS2,新田,Z1\nS3,髙田橋,Z2\n"
                                      "S4,池ノ上,Z2\n"},
        {QStringLiteral("stop_times.txt"),
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign\n"
         "T1,23:50:00,23:50:00,S1,1,新田経由 池ノ上行き\nT1,23:58:00,23:58:30,S2,2,\n"
         "T1,24:05:00,24:05:00,S3,3,\nT1,24:12:00,24:12:00,S4,4,\n"},
        {QStringLiteral("fare_attributes.txt"),
         "fare_id,price,currency_type,payment_method,transfers\nF1,180,JPY,0,0\nF2,240,JPY,0,0\n"},
        {QStringLiteral("fare_rules.txt"),
         "fare_id,route_id,origin_id,destination_id\nF1,R,Z1,Z1\nF2,R,Z1,Z2\nF1,R,Z2,Z2\n"},
        {QStringLiteral("translations.txt"), olderTranslations ? older : byRecord},
    };
}

class SmallFeed {
public:
    explicit SmallFeed(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        for (const auto& [name, bytes] : files) {
            QFile f(dir_.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
            f.write(bytes);
        }
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// One route R, one trip T of n stops S1…Sn named 停留所1…, zone Z1 … Zn, the
// stops where pickup(i) (1-based) is true taking tickets, and one fare of
// 100 yen from every zone to every zone (flat, without rules).
template <typename Pickup> std::vector<std::pair<QString, QByteArray>> lineFeed(int n, Pickup pickup)
{
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,stop_id,stop_sequence,pickup_type\n";
    for (int i = 1; i <= n; ++i) {
        stops += "S" + QByteArray::number(i) + ",停留所" + QByteArray::number(i) + ",Z" +
                 QByteArray::number(i) + "\n";
        times += "T,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "," + (pickup(i) ? "0" : "1") +
                 "\n";
    }
    return {{QStringLiteral("routes.txt"), "route_id,route_short_name\nR,線\n"},
            {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
            {QStringLiteral("stops.txt"), stops},
            {QStringLiteral("stop_times.txt"), times},
            {QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type\nF,100,JPY\n"}};
}

} // namespace yorne::test
