#pragma once
// What a cell of the route table may hold, and the tab-separated text that
// carries a block of cells to and from a spreadsheet.

#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace yorne::editor {

// Columns of the route table: the stop name, the ticket number, then data
// columns 1..150 (data column k is table column k + 1), as in hy3conv's CSV
// and a spreadsheet's copy of it; last the trip's arrival and departure at
// the stop, which live in the times file beside the fare data.
inline constexpr int kNameColumn = 0;
inline constexpr int kTicketColumn = 1;
inline constexpr int kFirstDataColumn = 2;
inline constexpr int kArrivalColumn = 152;
inline constexpr int kDepartureColumn = 153;
inline constexpr int kTableColumnCount = 154;
inline bool isTimeColumn(int tableColumn)
{
    return tableColumn == kArrivalColumn || tableColumn == kDepartureColumn;
}
inline bool isDataColumn(int tableColumn)
{
    return tableColumn >= kFirstDataColumn && tableColumn < kArrivalColumn;
}
inline int dataColumnOf(int tableColumn)
{
    return tableColumn - 1;
}
inline int tableColumnOf(int dataColumn)
{
    return dataColumn + 1;
}

// A text checked for one column: the value to store (QString for the name,
// int for the numbers, the seconds of the service day for a time or a null
// QVariant for no time), or what is wrong with it in the user's words.
Result<QVariant> checkCell(int tableColumn, const QString& text);

// A number as Japanese users type it, in the plain form: full-width digits
// and signs (２００, －５), thousands separators in groups of three (1,000,
// １，０００), a leading ￥ or ¥ and a trailing 円 are accepted. Any other
// text comes back trimmed, for the number check to refuse.
QString plainNumberText(const QString& text);
// Whether text is on its way to a number in one of those forms: a sign,
// ￥, digits and separators, 円, in that order (a sign also after ￥).
bool mayBecomeNumber(const QString& text);

// A trip time as typed: H:MM:SS or H:MM (hours past 24 for a trip past
// midnight), full-width digits and colon too; the empty text is no time.
// Whether text is on its way to one: digits and at most two colons.
bool mayBecomeTime(const QString& text);

// The first character of a name that code page 932 cannot hold, or the
// empty text when every character has a code.
QString firstCharacterWithoutCode(const QString& name);

// What the values 0 and -1 mean on the board, for the number cells' tips.
QString numberCellTip();

// Tab-separated text as spreadsheets copy it: cells split by tabs, lines by
// line breaks (CR LF or LF); a cell in double quotes may hold tabs, line
// breaks and doubled quotes. One final line break ends the block. The
// result is rectangular only as far as the text is.
QList<QStringList> parseTabSeparated(const QString& text);
QString writeTabSeparated(const QList<QStringList>& cells);

} // namespace yorne::editor
