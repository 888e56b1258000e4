#pragma once
// Cutting comma-separated text into records and fields. The program reads
// several hand-written CSV files whose rules differ in small ways (which
// line ends count, whether a quoted field may hold a line break, what may
// follow a closing quote); a dialect says which. Decoding stays with the
// caller: the tokenizer runs on a QString or, for code page 932, on bytes
// (commas, quotes, blanks and line ends are never part of a character there).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

namespace yorne {

enum class CsvFault {
    None,
    UnclosedQuote,  // a quoted field runs to the end of the text
    TextAfterQuote, // something other than a comma or a line end follows a closing quote
    QuoteInField,   // a quote inside an unquoted field
};

struct CsvDialect {
    // Whether a lone CR ends a line; LF and CR LF always do.
    bool loneCrEndsLine = false;
    // Whether a quoted field may hold line breaks. Otherwise a line end
    // closes an open quote, and a quote left open is no fault.
    bool quotedSpansLines = true;
    // Blanks (space, tab) before an opening quote are layout; without this a
    // field that starts with a blank is unquoted.
    bool blanksBeforeQuote = false;
    // Whether text between a closing quote and the next comma is kept
    // (without its trailing blanks) instead of being a fault.
    bool keepTextAfterQuote = false;
    // Whether a quote inside an unquoted field is a fault instead of text.
    bool quoteInFieldIsFault = false;
    // Whether a fault is reported on the line its record starts on; otherwise
    // on the line of the opening quote (a quote left open) or of the fault.
    bool faultAtRecordStart = false;
};

template <class Text> struct CsvRecord {
    QList<Text> fields;
    int line = 0;        // 1-based line the record starts on
    qsizetype begin = 0; // the record's text, without its line end
    qsizetype end = 0;   // (up to and with the quote at fault)
    CsvFault fault = CsvFault::None;
    int faultLine = 0;
};

namespace csv_detail {
inline bool is(char c, char a)
{
    return c == a;
}
inline bool is(QChar c, char a)
{
    return c.unicode() == char16_t(uchar(a));
}
template <class View> struct Types;
template <> struct Types<QByteArrayView> {
    using Text = QByteArray;
};
template <> struct Types<QStringView> {
    using Text = QString;
};
} // namespace csv_detail

// Calls take(record) for each record, in order; take returns false to stop.
// A record with a fault is the last one given. A last line without an end
// counts; nothing after the last line end makes no record. Returns the fault
// that ended the text, if any.
template <class View, class Take> CsvFault forEachCsvRecord(View text, const CsvDialect& dialect, Take take)
{
    using csv_detail::is;
    using Text = typename csv_detail::Types<View>::Text;
    const qsizetype n = text.size();
    // The length of the line end at j, 0 when there is none.
    auto lineEndAt = [&](qsizetype j) -> qsizetype {
        if (j >= n) return 0;
        if (is(text[j], '\n')) return 1;
        if (!is(text[j], '\r')) return 0;
        if (j + 1 < n && is(text[j + 1], '\n')) return 2;
        return dialect.loneCrEndsLine ? 1 : 0;
    };
    auto isBlank = [&](qsizetype j) { return is(text[j], ' ') || is(text[j], '\t'); };
    qsizetype i = 0;
    int line = 1;
    while (i < n) {
        CsvRecord<Text> record;
        record.line = line;
        record.begin = i;
        auto fail = [&](CsvFault fault, int faultLine) {
            record.end = i;
            record.fault = fault;
            record.faultLine = dialect.faultAtRecordStart ? record.line : faultLine;
            take(std::as_const(record));
            return fault;
        };
        for (;;) {
            Text field;
            qsizetype j = i;
            if (dialect.blanksBeforeQuote)
                while (j < n && isBlank(j))
                    ++j;
            if (j < n && is(text[j], '"')) {
                const int quoteLine = line;
                i = j + 1;
                bool closed = false;
                while (i < n) {
                    if (is(text[i], '"')) {
                        if (i + 1 < n && is(text[i + 1], '"')) {
                            field.append(text.sliced(i, 1));
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (!dialect.quotedSpansLines && lineEndAt(i) > 0) break;
                    // Runs of plain text are taken at once.
                    qsizetype k = i + 1;
                    while (k < n && !is(text[k], '"') && !is(text[k], '\n') && !is(text[k], '\r'))
                        ++k;
                    for (qsizetype m = i; m < k; ++m)
                        if (is(text[m], '\n')) ++line;
                    field.append(text.sliced(i, k - i));
                    i = k;
                }
                if (!closed && dialect.quotedSpansLines) return fail(CsvFault::UnclosedQuote, quoteLine);
                if (closed && dialect.keepTextAfterQuote) {
                    qsizetype k = i;
                    while (k < n && !is(text[k], ',') && lineEndAt(k) == 0)
                        ++k;
                    qsizetype e = k;
                    while (e > i && isBlank(e - 1))
                        --e;
                    field.append(text.sliced(i, e - i));
                    i = k;
                } else if (closed && i < n && !is(text[i], ',') && lineEndAt(i) == 0) {
                    return fail(CsvFault::TextAfterQuote, line);
                }
            } else {
                j = i;
                while (j < n && !is(text[j], ',') && lineEndAt(j) == 0) {
                    if (dialect.quoteInFieldIsFault && is(text[j], '"')) {
                        i = j + 1;
                        return fail(CsvFault::QuoteInField, line);
                    }
                    ++j;
                }
                field.append(text.sliced(i, j - i));
                i = j;
            }
            record.fields.append(std::move(field));
            if (i < n && is(text[i], ',')) {
                ++i;
                continue;
            }
            record.end = i;
            if (i < n) { // a line end
                i += lineEndAt(i);
                ++line;
            }
            break;
        }
        if (!take(std::as_const(record))) return CsvFault::None;
    }
    return CsvFault::None;
}

} // namespace yorne
