#pragma once
// What the generated GTFS-JP feeds of the benchmarks share: their zones and
// their times of day.

#include <QByteArray>

namespace yorne::bench {

constexpr int kZoneStops = 10; // ten stops a zone on route L

QByteArray time(int minutes)
{
    return QByteArray::number(minutes / 60).rightJustified(2, '0') + ':' +
           QByteArray::number(minutes % 60).rightJustified(2, '0') + ":00";
}

} // namespace yorne::bench
