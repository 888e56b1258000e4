/*
 * Turns the text typed into a cell into a value to store or a message for the user, and carries
 * blocks of cells as tab-separated text. checkCell picks the path by column: names go through the
 * code page 932 helpers, times through checkTime, and the rest through plainNumberText and a range
 * check. The mayBecome functions are looser tests for text still being typed; they fold full-width
 * characters with the same helpers as the final checks, so both see the same forms.
 * parseTabSeparated and writeTabSeparated follow one quoting rule and must change together.
 */
#include "editor/CellRules.h"

#include "core/Cp932.h"
#include "core/SafeSave.h"
#include "gtfs/RouteTimes.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <limits>

namespace yorne::editor {

namespace {

// Counted in encoded bytes, not characters: a name made of two-byte characters fits up to 32767 of
// them (65534 bytes).
constexpr int kMaxNameBytes = 0xFFFF;

QString rangeHint()
{
    return QCoreApplication::translate("yorne::editor::CellRules",
                                       "-32768～32767 の整数を入力してください。");
}

} // namespace

namespace {

// Full-width digits, signs and commas as their ASCII forms.
QString halfWidthNumberForms(const QString& text)
{
    // One character out for each one in. The full-width digits are contiguous, so the distance
    // from U+FF10 is the digit itself: U+FF15 gives 5. Other characters, the yen signs and the
    // colon among them, pass through for the callers to handle.
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'\uFF10' && u <= u'\uFF19')
            t.append(QChar(u'0' + (u - u'\uFF10')));
        else if (u == u'\uFF0B')
            t.append(QLatin1Char('+'));
        else if (u == u'\uFF0D' || u == u'\u2212')
            t.append(QLatin1Char('-'));
        else if (u == u'\uFF0C')
            t.append(QLatin1Char(','));
        else
            t.append(c);
    }
    return t;
}

} // namespace

// Each part is optional, so an empty text or a lone sign matches. The test is wider than the final
// check: "1,00" and "+-5" match here but checkCell refuses them. The Unicode option lets \s match
// the full-width space as well.
bool mayBecomeNumber(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*[+-]?\\s*[\u00A5\uFFE5]?\\s*[+-]?\\s*[0-9,]*\\s*\u5186?\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return form.match(halfWidthNumberForms(text)).hasMatch();
}

// Peels the text from the outside in: 円, sign, yen sign, then a sign after it, and last the
// separators. "－￥１，０００円" becomes "-￥1,000円", loses 円, gives up "-" and then "￥", and comes back as
// "-1000".
QString plainNumberText(const QString& text)
{
    const QString whole = halfWidthNumberForms(text).trimmed();
    QString t = whole;
    if (t.endsWith(u'\u5186')) t = t.chopped(1).trimmed(); // 円
    QString sign;
    // Takes one sign at most. In "-￥-5" the second stays in the text, so the result "--5" fails as
    // a number.
    auto takeSign = [&] {
        if (sign.isEmpty() && (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))) {
            sign = t.left(1);
            t = t.mid(1).trimmed();
        }
    };
    takeSign();
    if (t.startsWith(u'\u00A5') || t.startsWith(u'\uFFE5')) { // ¥ ￥, before or after the sign
        t = t.mid(1).trimmed();
        takeSign();
    }
    // Separators count only in groups of three: "1,00" stays a text that is no number.
    if (t.contains(QLatin1Char(','))) {
        const QStringList groups = t.split(QLatin1Char(','));
        // The first group has one to three characters and each later one exactly three: "1,000"
        // passes, "1000,000" and ",100" do not.
        bool grouped = !groups.first().isEmpty() && groups.first().size() <= 3;
        for (qsizetype i = 1; grouped && i < groups.size(); ++i)
            grouped = groups[i].size() == 3;
        // Size alone would let "1,abc" through. When a group fails, the commas stay in and
        // toLongLong then refuses the text.
        for (const QString& g : groups)
            for (const QChar c : g)
                grouped = grouped && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (grouped) t.remove(QLatin1Char(','));
    }
    // ￥ or 円 with no digits is no number, not an empty cell.
    if (t.isEmpty() && sign.isEmpty()) return whole;
    return sign + t;
}

namespace {

// Full-width digits and colon as ASCII, blanks trimmed.
QString halfWidthTimeForms(const QString& text)
{
    QString t = halfWidthNumberForms(text).trimmed();
    t.replace(QChar(u'\uFF1A'), QLatin1Char(':'));
    return t;
}

Result<QVariant> checkTime(const QString& text)
{
    QString t = halfWidthTimeForms(text);
    // A null QVariant is a success here and differs from 0, which is midnight.
    if (t.isEmpty()) return QVariant(); // no time known at this stop
    // "8:05" is completed to "8:05:00"; a text with no colon goes to the parser as it is.
    if (t.count(QLatin1Char(':')) == 1) t += QStringLiteral(":00");
    const std::optional<int> seconds = parseTripTime(t);
    if (!seconds) {
        return Failure{QCoreApplication::translate(
                           "yorne::editor::CellRules",
                           "「%1」は時刻ではありません。H:MM:SS（例：8:05:00、深夜 0 時を過ぎたら 24:10:00）"
                           "で入力してください。")
                           .arg(elideMiddle(text.trimmed(), 40))};
    }
    return QVariant(*seconds);
}

} // namespace

// Digits may be absent or too many between the colons, so "8:" and "8:99" both match; checkCell
// decides on the finished text.
bool mayBecomeTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[0-9]*(:[0-9]*(:[0-9]*)?)?\\s*$"));
    return form.match(halfWidthTimeForms(text)).hasMatch();
}

QString firstCharacterWithoutCode(const QString& name)
{
    return cp932::firstCharacterWithoutCode(name);
}

Result<QVariant> checkCell(int tableColumn, const QString& text)
{
    if (tableColumn == kNameColumn) {
        // Look-alikes typed elsewhere are kept as the characters the file can hold.
        const QString name = cp932::withCodePageForms(text);
        const QString bad = firstCharacterWithoutCode(name);
        if (!bad.isEmpty()) {
            return Failure{
                QCoreApplication::translate(
                    "yorne::editor::CellRules",
                    "「%1」（%2）はシフトJIS（コードページ932）で表せないため、停留所名に使えません。")
                    .arg(bad, cp932::codePointName(bad))};
        }
        // Measured after the character check, when each character is known to have a code.
        if (cp932::byteLength(name) > kMaxNameBytes) {
            return Failure{QCoreApplication::translate("yorne::editor::CellRules",
                                                       "停留所名が長すぎます（シフトJISで %1 バイトまで）。")
                               .arg(kMaxNameBytes)};
        }
        // The converted name is stored, which may differ from the text typed; blanks around it are
        // kept.
        return QVariant(name);
    }
    if (isTimeColumn(tableColumn)) return checkTime(text);
    const QString trimmed = plainNumberText(text);
    // Blank input means 0. A lone ￥ or 円 does not come back empty, so it is refused below instead
    // of becoming 0.
    if (trimmed.isEmpty()) {
        return QVariant(0);
    }
    bool isNumber = false;
    // Read as 64 bits so that 40000 or 3000000000 gets the out-of-range message; a number too long
    // even for that is reported as not a number.
    const qlonglong n = trimmed.toLongLong(&isNumber);
    if (!isNumber) {
        // A long text is quoted in part: the message must stay a readable size.
        return Failure{
            QCoreApplication::translate("yorne::editor::CellRules", "「%1」は数値ではありません。%2")
                .arg(elideMiddle(text.trimmed(), 40), rangeHint())};
    }
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) {
        return Failure{QCoreApplication::translate("yorne::editor::CellRules", "%1 は範囲外です。%2")
                           .arg(elideMiddle(trimmed, 40), rangeHint())};
    }
    return QVariant(int(n));
}

QString numberCellTip()
{
    return QCoreApplication::translate(
        "yorne::editor::CellRules",
        "-32768～32767 の整数。\n"
        "運賃の 0 と -1 は、盤面の数字セルの設定（ゼロの表示）で見え方が決まります：\n"
        "  0 … 空白、または 0 と表示\n"
        "  -1 … そのまま -1 と表示、または 0 と表示\n"
        "深夜料金でも -1 は2倍になりません。");
}

// A scan with two flags: quoted is set inside double quotes, cellStarted once the cell has an
// opening quote or a character. An unclosed quote takes in the rest of the text.
QList<QStringList> parseTabSeparated(const QString& text)
{
    QList<QStringList> lines;
    QStringList line;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    auto endCell = [&] {
        line.append(cell);
        cell.clear();
        cellStarted = false;
    };
    auto endLine = [&] {
        endCell();
        lines.append(line);
        line.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell.append(c);
            }
            continue;
        }
        // A quote opens a quoted cell only as its first character; in 5"x it is plain text.
        if (c == QLatin1Char('"') && !cellStarted && cell.isEmpty()) {
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char('\t')) {
            endCell();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            endLine();
        } else {
            cell.append(c);
            cellStarted = true;
        }
    }
    // Text after the last line break still forms a line, and "a" followed by a tab keeps its empty
    // second cell. After a final line break nothing is left, so no extra line appears.
    if (cellStarted || !cell.isEmpty() || !line.isEmpty()) endLine();
    return lines;
}

QString writeTabSeparated(const QList<QStringList>& cells)
{
    QString out;
    for (const QStringList& line : cells) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0) out.append(QLatin1Char('\t'));
            QString cell = line.at(i);
            // Only what the parser would misread is quoted: a"b goes out bare, while "a goes out
            // as """a". Inner quotes are doubled before the outer pair is added, or that pair
            // would be doubled too.
            if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
                cell.contains(QLatin1Char('\r')) || cell.startsWith(QLatin1Char('"'))) {
                cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cell = QLatin1Char('"') + cell + QLatin1Char('"');
            }
            out.append(cell);
        }
        out.append(QLatin1Char('\n'));
    }
    return out;
}

} // namespace yorne::editor
