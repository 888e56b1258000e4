#pragma once
// Cutting comma-separated text into records and fields. The program reads
// several hand-written CSV files whose rules differ in small ways (which
// line ends count, whether a quoted field may hold a line break, what may
// follow a closing quote); a dialect says which. Decoding stays with the
// caller: the tokenizer runs on a QString or, for code page 932, on bytes
// (commas, quotes, blanks and line ends are never part of a character there).
// One scanner does the cutting: fed a whole text at once, or a text that
// grows as its bytes arrive (a large file read in pieces), resuming where it
// stopped.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Whether a lone CR that ends the text ends its last line, where a lone
    // CR elsewhere is text.
    bool finalCrEndsLine = false;
    // Whether blanks between a closing quote and the comma or line end are
    // layout rather than a fault.
    bool blanksAfterQuote = false;
};

template <class Text> struct CsvRecord {
    QList<Text> fields;
    int line = 0;        // 1-based line the record starts on
    qsizetype begin = 0; // the record's text, without its line end
    qsizetype end = 0;   // (up to and with the quote at fault)
    CsvFault fault = CsvFault::None;
    int faultLine = 0;
};

// A field as the scanner found it: its characters in the text scanned or,
// quoted, in the scanner's copy with the quotes undone.
struct CsvSpan {
    qsizetype offset = 0;
    qsizetype size = 0;
    bool quoted = false;
};

enum class CsvStep {
    Record,        // a record ended
    More,          // the text ends inside a record, and more of it may come
    End,           // the text ended between records
    Fault,         // a fault of the quotes; the scanner goes no further
    TooManyFields, // a record has more fields than allowed; the scanner goes no further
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
template <class Char> bool isBlank(Char c)
{
    return is(c, ' ') || is(c, '\t');
}
// The bytes of eight that are a comma, a CR or an LF (or, with quotes, a
// quote), each marked by its high bit. A mark may be false only above a true
// one (the borrow of a match runs upwards), so the lowest mark is exact.
[[gnu::always_inline]] inline uint64_t fieldEnds(const char* p, bool quotes)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    uint64_t word;
    std::memcpy(&word, p, 8);
    auto hasByte = [&](uint64_t c) {
        const uint64_t x = word ^ (kOnes * c);
        return (x - kOnes) & ~x & kHighs;
    };
    uint64_t marks = hasByte(',') | hasByte('\n') | hasByte('\r');
    if (quotes) marks |= hasByte('"');
    return marks;
}
// The first character from i on that may end an unquoted field (a comma, a
// CR, an LF or, with quotes, a quote), or n. Fields are short: bytes are
// looked at eight at a time and the first such one found at once. Inlined
// into the scan: a call a field costs more than the search.
template <class Char>
[[gnu::always_inline]] inline qsizetype plainEnd(const Char* p, qsizetype i, qsizetype n, bool quotes)
{
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Char, char>) {
        // Sixteen at a time where the processor compares them side by side.
        const __m128i comma = _mm_set1_epi8(','), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'),
                      quote = _mm_set1_epi8('"');
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, lf)),
                                        _mm_cmpeq_epi8(v, cr));
            if (quotes) ends = _mm_or_si128(ends, _mm_cmpeq_epi8(v, quote));
            if (const unsigned marks = unsigned(_mm_movemask_epi8(ends))) return i + std::countr_zero(marks);
        }
    }
#endif
    if constexpr (std::is_same_v<Char, char> && std::endian::native == std::endian::little) {
        for (; i + 8 <= n; i += 8)
            if (const uint64_t marks = fieldEnds(p + i, quotes)) return i + (std::countr_zero(marks) >> 3);
    }
    for (; i < n; ++i) {
        const Char c = p[i];
        if (is(c, ',') || is(c, '\n') || is(c, '\r') || (quotes && is(c, '"'))) return i;
    }
    return n;
}
template <class View> struct Types;
template <> struct Types<QByteArrayView> {
    using Char = char;
    using Text = QByteArray;
    static QByteArray text(QByteArrayView v) { return v.toByteArray(); }
};
template <> struct Types<QStringView> {
    using Char = QChar;
    using Text = QString;
    static QString text(QStringView v) { return v.toString(); }
};
} // namespace csv_detail

// Cuts a text into records one at a time. The text may arrive in pieces:
// next() is then given the text so far (the same characters again, and
// more) with final false, and says More where it needs what follows; it
// resumes there on the next call, keeping what it found of the record.
// Unquoted fields are spans of the text; quoted ones are copied, with their
// quotes undone, into quoted().
template <class Char> class CsvScanner {
public:
    using Text = std::conditional_t<std::is_same_v<Char, char>, QByteArray, QString>;

    // maxFields: the most fields a record may have, 0 for no limit.
    explicit CsvScanner(const CsvDialect& dialect, int maxFields = 0)
        : dialect_(dialect), maxFields_(maxFields)
    {
    }

    // Of the records that begin from here on, only the first keep fields are
    // kept (the others are counted, and quoted ones not copied).
    void setKeep(size_t keep) { keep_ = keep; }
    // Between records: the next record starts count characters further on
    // (past a byte-order mark).
    void skip(qsizetype count) { pos_ += count; }
    // The first size characters of the text are gone from its front, which
    // shifts every position. Characters of the record under way may go only
    // if its fields are not read from the text.
    void rebase(qsizetype size)
    {
        pos_ -= size;
        begin_ -= size;
        fieldBegin_ -= state_ == State::Plain ? size : 0;
        afterQuote_ -= size;
        for (CsvSpan& f : fields_)
            if (!f.quoted) f.offset -= size;
    }

    CsvStep next(const Char* text, qsizetype size, bool final);

    // The record found (or the one at fault): its kept fields, all its fields'
    // count, its first line and its text without the line end.
    const std::vector<CsvSpan>& fields() const { return fields_; }
    size_t fieldCount() const { return count_; }
    int line() const { return line_; }
    qsizetype begin() const { return begin_; }
    qsizetype end() const { return end_; }
    // Where the scan goes on: the next record, or the point a record under way has reached.
    qsizetype position() const { return pos_; }
    // The first character still needed: the record under way's, or the next one's.
    qsizetype held() const { return between() ? pos_ : begin_; }
    // The line held() is on.
    int heldLine() const { return between() ? lineNow_ : line_; }
    CsvFault fault() const { return fault_; }
    // The line a fault is reported on.
    int faultLine() const { return faultLine_; }
    // The copies of the quoted fields; the caller may empty it between records.
    Text& quoted() { return quoted_; }
    const Text& quoted() const { return quoted_; }

private:
    enum class State { Between, FieldStart, Plain, Quoted, AfterQuote, Stopped };
    bool between() const { return state_ == State::Between || state_ == State::Stopped; }

    CsvStep stop(CsvStep step, CsvFault fault, int line, qsizetype at)
    {
        state_ = State::Stopped;
        stopped_ = step;
        fault_ = fault;
        faultLine_ = dialect_.faultAtRecordStart || step == CsvStep::TooManyFields ? line_ : line;
        pos_ = end_ = at;
        return step;
    }

    CsvDialect dialect_;
    int maxFields_ = 0;
    size_t keep_ = std::numeric_limits<size_t>::max();
    State state_ = State::Between;
    CsvStep stopped_ = CsvStep::End;
    qsizetype pos_ = 0;
    int line_ = 1;    // the record's first line
    int lineNow_ = 1; // the line pos_ is on
    int quoteLine_ = 0;
    qsizetype begin_ = 0, end_ = 0;
    qsizetype fieldBegin_ = 0; // in the text, or (quoted) in quoted_
    qsizetype afterQuote_ = 0; // in the text, just past a closing quote
    size_t count_ = 0;
    std::vector<CsvSpan> fields_;
    Text quoted_;
    CsvFault fault_ = CsvFault::None;
    int faultLine_ = 0;
};

template <class Char> CsvStep CsvScanner<Char>::next(const Char* p, qsizetype n, bool final)
{
    using csv_detail::is;
    using csv_detail::isBlank;
    if (state_ == State::Stopped) return stopped_;
    qsizetype i = pos_;
    if (state_ == State::Between) {
        if (i >= n) return final ? CsvStep::End : CsvStep::More;
        fields_.clear();
        count_ = 1;
        begin_ = i;
        line_ = lineNow_;
        state_ = State::FieldStart;
    }
    // The scan's own state and what it looks at per character are kept in
    // locals (the compiler cannot tell that a field's store leaves the
    // members as they were), the state stored whenever next() returns.
    const CsvDialect d = dialect_;
    const bool quoteFault = d.quoteInFieldIsFault;
    const size_t keepCount = keep_;
    const size_t maxFields = maxFields_ > 0 ? size_t(maxFields_) : std::numeric_limits<size_t>::max();
    State state = state_;
    qsizetype fieldBegin = fieldBegin_;
    size_t count = count_;
    auto save = [&] {
        state_ = state;
        fieldBegin_ = fieldBegin;
        count_ = count;
    };
    // The length of the line end at a CR or LF at j: 0 when it is text, -1
    // when the character after it decides and has not come yet.
    auto lineEndAt = [&](qsizetype j) -> qsizetype {
        if (is(p[j], '\n')) return 1;
        if (j + 1 < n) return is(p[j + 1], '\n') ? 2 : d.loneCrEndsLine ? 1 : 0;
        if (!final) return -1;
        return d.loneCrEndsLine || d.finalCrEndsLine ? 1 : 0;
    };
    auto isBreak = [](Char c) { return is(c, '\n') || is(c, '\r'); };
    auto more = [&](qsizetype at) {
        save();
        pos_ = at;
        return CsvStep::More;
    };
    auto keep = [&](CsvSpan span) {
        if (count <= keepCount) fields_.push_back(span);
    };
    for (;;) {
        // Each state either moves to another or ends the field at i: a comma,
        // a line end or the end of the whole text.
        switch (state) {
        case State::FieldStart: {
            qsizetype j = i;
            if (d.blanksBeforeQuote)
                while (j < n && isBlank(p[j]))
                    ++j;
            if (j >= n && !final) return more(i); // a quote may come
            if (j < n && is(p[j], '"')) {
                fieldBegin = quoted_.size();
                quoteLine_ = lineNow_;
                i = j + 1;
                state = State::Quoted;
            } else {
                fieldBegin = i;
                state = State::Plain;
            }
            continue;
        }
        case State::Plain:
            for (;;) {
                i = csv_detail::plainEnd(p, i, n, quoteFault);
                if (i >= n) {
                    if (!final) return more(i);
                    break;
                }
                const Char c = p[i];
                if (is(c, ',')) break;
                if (isBreak(c)) {
                    const qsizetype e = lineEndAt(i);
                    if (e < 0) return more(i);
                    if (e > 0) break;
                    ++i; // a lone CR that is text
                    continue;
                }
                return save(), stop(CsvStep::Fault, CsvFault::QuoteInField, lineNow_, i + 1);
            }
            keep(CsvSpan{fieldBegin, i - fieldBegin, false});
            break;
        case State::Quoted: {
            const bool kept = count <= keepCount;
            bool closed = false;
            for (;;) {
                // The run up to the next quote (or line break) is taken at once.
                qsizetype k = i;
                if constexpr (std::is_same_v<Char, char>) {
                    if (d.quotedSpansLines) {
                        const void* q = std::memchr(p + i, '"', size_t(n - i));
                        k = q ? static_cast<const char*>(q) - p : n;
                    }
                }
                while (k < n && !is(p[k], '"') && (d.quotedSpansLines || !isBreak(p[k])))
                    ++k;
                if (d.quotedSpansLines)
                    lineNow_ += int(std::count_if(p + i, p + k, [](Char c) { return is(c, '\n'); }));
                if (kept) quoted_.append(p + i, k - i);
                i = k;
                if (i >= n) {
                    if (!final) return more(i);
                    if (d.quotedSpansLines)
                        return save(), stop(CsvStep::Fault, CsvFault::UnclosedQuote, quoteLine_, i);
                    break; // an open quote ends with its line
                }
                if (is(p[i], '"')) {
                    if (i + 1 >= n && !final) return more(i); // a closing quote, or the first of two
                    if (i + 1 < n && is(p[i + 1], '"')) {
                        if (kept) quoted_.append(p + i, 1);
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                const qsizetype e = lineEndAt(i); // a field that may not span lines
                if (e < 0) return more(i);
                if (e > 0) break;
                if (kept) quoted_.append(p + i, 1);
                ++i;
            }
            if (closed) {
                afterQuote_ = i;
                state = State::AfterQuote;
                continue;
            }
            keep(CsvSpan{fieldBegin, quoted_.size() - fieldBegin, true});
            break;
        }
        case State::AfterQuote:
            if (d.keepTextAfterQuote) {
                // Looked at anew from the quote each time: the text is short.
                qsizetype k = afterQuote_;
                for (;; ++k) {
                    if (k >= n) {
                        if (!final) return more(afterQuote_);
                        break;
                    }
                    if (is(p[k], ',')) break;
                    if (isBreak(p[k])) {
                        const qsizetype e = lineEndAt(k);
                        if (e < 0) return more(afterQuote_);
                        if (e > 0) break;
                    }
                }
                qsizetype e = k;
                while (e > afterQuote_ && isBlank(p[e - 1]))
                    --e;
                if (count <= keepCount) quoted_.append(p + afterQuote_, e - afterQuote_);
                i = k;
            } else {
                if (d.blanksAfterQuote)
                    while (i < n && isBlank(p[i]))
                        ++i;
                if (i >= n) {
                    if (!final) return more(i);
                } else if (!is(p[i], ',')) {
                    const qsizetype e = isBreak(p[i]) ? lineEndAt(i) : 0;
                    if (e < 0) return more(i);
                    if (e == 0) return save(), stop(CsvStep::Fault, CsvFault::TextAfterQuote, lineNow_, i);
                }
            }
            keep(CsvSpan{fieldBegin, quoted_.size() - fieldBegin, true});
            break;
        case State::Between:
        case State::Stopped:
            return stopped_; // not reached: both are handled above
        }
        if (i < n && is(p[i], ',')) {
            ++i;
            if (++count > maxFields) return save(), stop(CsvStep::TooManyFields, CsvFault::None, line_, i);
            if (!d.blanksBeforeQuote && i < n && !is(p[i], '"')) {
                fieldBegin = i; // the usual case, without a round through FieldStart
                state = State::Plain;
            } else {
                state = State::FieldStart;
            }
            continue;
        }
        end_ = i;
        if (i < n) { // a line end
            i += lineEndAt(i);
            ++lineNow_;
        }
        pos_ = i;
        state = State::Between;
        save();
        return CsvStep::Record;
    }
}

// Calls take(record) for each record, in order; take returns false to stop.
// A record with a fault is the last one given. A last line without an end
// counts; nothing after the last line end makes no record. Returns the fault
// that ended the text, if any.
template <class View, class Take> CsvFault forEachCsvRecord(View text, const CsvDialect& dialect, Take take)
{
    using Types = csv_detail::Types<View>;
    CsvScanner<typename Types::Char> scanner(dialect);
    for (;;) {
        scanner.quoted().resize(0);
        const CsvStep step = scanner.next(text.data(), text.size(), true);
        if (step != CsvStep::Record && step != CsvStep::Fault) return CsvFault::None;
        CsvRecord<typename Types::Text> record;
        record.line = scanner.line();
        record.begin = scanner.begin();
        record.end = scanner.end();
        for (const CsvSpan& f : scanner.fields())
            record.fields.append(f.quoted ? scanner.quoted().sliced(f.offset, f.size)
                                          : Types::text(text.sliced(f.offset, f.size)));
        if (step == CsvStep::Fault) {
            record.fault = scanner.fault();
            record.faultLine = scanner.faultLine();
            take(std::as_const(record));
            return record.fault;
        }
        if (!take(std::as_const(record))) return CsvFault::None;
    }
}

} // namespace yorne
