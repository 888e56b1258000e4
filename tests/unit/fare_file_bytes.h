#pragma once
// Fare data files for the tests, put together byte by byte.

#include "faredata/FareFile.h"

#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace yorne::test {

// A tiny fare-file writer independent of the program's own serializer.
struct Rec {
    Rec(QByteArray n, int t, std::vector<int16_t> c = {})
        : name(std::move(n)), ticket(int16_t(t)), cols(std::move(c))
    {
    }
    QByteArray name; // code page 932 bytes as stored
    int16_t ticket;
    std::vector<int16_t> cols; // leading data columns; the rest are 0
};

inline void putI16(QByteArray& out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

inline QByteArray record(const Rec& r)
{
    QByteArray out;
    putI16(out, int(r.name.size()));
    out.append(r.name);
    putI16(out, r.ticket);
    for (int k = 0; k < kFareColumnCount; ++k)
        putI16(out, k < int(r.cols.size()) ? r.cols[size_t(k)] : 0);
    return out;
}

// A file claiming n rows holding the records given.
inline QByteArray fareFile(int n, const std::vector<Rec>& recs)
{
    QByteArray out;
    putI16(out, n);
    for (const Rec& r : recs)
        out.append(record(r));
    return out;
}

// A file of n rows named "S1", "S2", ... with ticket number r and fare 100 + r in column 1.
inline QByteArray routeFile(int n)
{
    std::vector<Rec> recs;
    for (int r = 1; r <= n; ++r)
        recs.emplace_back("S" + QByteArray::number(r), r, std::vector<int16_t>{int16_t(100 + r)});
    return fareFile(n, recs);
}

// A route of `rows` stops; row r has fare 100 + 10 r + k in column k (1..12),
// the ticket number r, and column 13 = r % 4.
inline std::vector<FareRow> makeRoute(int rows)
{
    std::vector<FareRow> out(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        FareRow& row = out[size_t(r - 1)];
        row.StopName = QStringLiteral("停留所%1").arg(r);
        row.TicketNo = int16_t(r);
        for (int k = 1; k <= 12; ++k)
            row.cols[size_t(k - 1)] = int16_t(100 + 10 * r + k);
        row.cols[12] = int16_t(r % 4);
    }
    return out;
}

// One stop: its name, ticket number and leading data columns (the rest 0).
inline FareRow stop(const QString& name, int ticket, std::initializer_list<int> cols = {})
{
    FareRow r;
    r.StopName = name;
    r.TicketNo = int16_t(ticket);
    int k = 0;
    for (int v : cols)
        r.cols[size_t(k++)] = int16_t(v);
    return r;
}

} // namespace yorne::test
