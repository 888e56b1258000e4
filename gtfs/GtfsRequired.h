#pragma once
// A column a table of the feed cannot do without: its index, or the message
// that names the file and the missing column.

#include "core/Result.h"
#include "gtfs/GtfsCsv.h"

namespace yorne {

inline Result<int> requiredColumn(const GtfsTable& table, QByteArrayView name)
{
    QString error;
    const int column = table.requireColumn(name, &error);
    if (column < 0) return Failure{error};
    return column;
}

} // namespace yorne
