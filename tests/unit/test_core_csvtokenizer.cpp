// The CSV tokenizer under the dialects of the program's hand-written files.

#include "core/CsvTokenizer.h"

#include <gtest/gtest.h>

namespace yorne {
namespace {

// The fare table: quoted line breaks, a lone CR is text, faults on their own line.
constexpr CsvDialect kFare{};
// The times file: any line end, quoted line breaks, strict quotes, faults at the record.
constexpr CsvDialect kTimes{.loneCrEndsLine = true, .quoteInFieldIsFault = true, .faultAtRecordStart = true};
// The announcement file: one record a line, lenient about quotes.
constexpr CsvDialect kTape{
    .loneCrEndsLine = true, .quotedSpansLines = false, .blanksBeforeQuote = true, .keepTextAfterQuote = true};
// GTFS tables: a lone CR is text unless it ends the text; blanks after a closing quote are forgiven.
constexpr CsvDialect kGtfs{.finalCrEndsLine = true, .blanksAfterQuote = true};

const char* faultName(CsvFault fault)
{
    switch (fault) {
    case CsvFault::None:
        return "none";
    case CsvFault::UnclosedQuote:
        return "unclosed";
    case CsvFault::TextAfterQuote:
        return "after";
    case CsvFault::QuoteInField:
        return "infield";
    }
    return "?";
}

// Each record as "line:[field|field]{raw}", a fault as "!kind@line{raw}".
template <class View, class Text>
std::string render(const Text& input, const CsvDialect& dialect, int stopAfter = -1)
{
    std::string out;
    int taken = 0;
    const CsvFault fault = forEachCsvRecord(View(input), dialect, [&](const auto& record) {
        Text raw = input.sliced(record.begin, record.end - record.begin);
        raw.replace('\r', "\\r");
        raw.replace('\n', "\\n");
        if (!out.empty()) out += ' ';
        if (record.fault != CsvFault::None) {
            out += "!" + std::string(faultName(record.fault)) + "@" + std::to_string(record.faultLine) + "{" +
                   QString(raw).toStdString() + "}";
            return true;
        }
        out += std::to_string(record.line) + ":[";
        for (qsizetype f = 0; f < record.fields.size(); ++f) {
            Text field = record.fields[f];
            field.replace('\r', "\\r");
            field.replace('\n', "\\n");
            out += (f ? "|" : "") + QString(field).toStdString();
        }
        out += "]{" + QString(raw).toStdString() + "}";
        return ++taken != stopAfter;
    });
    if (fault != CsvFault::None && out.find('!') == std::string::npos) out += " (fault not given)";
    return out;
}

struct Case {
    const char* name;
    const char* input;
    const char* fare;
    const char* times;
    const char* tape;
    const char* gtfs;
};

const Case kCases[] = {
    {"plain fields and empty ones", "a,,b\n,\n", "1:[a||b]{a,,b} 2:[|]{,}", "1:[a||b]{a,,b} 2:[|]{,}",
     "1:[a||b]{a,,b} 2:[|]{,}", "1:[a||b]{a,,b} 2:[|]{,}"},
    {"quoted comma and doubled quotes", "\"a,b\",\"x\"\"y\"\"\"", "1:[a,b|x\"y\"]{\"a,b\",\"x\"\"y\"\"\"}",
     "1:[a,b|x\"y\"]{\"a,b\",\"x\"\"y\"\"\"}", "1:[a,b|x\"y\"]{\"a,b\",\"x\"\"y\"\"\"}",
     "1:[a,b|x\"y\"]{\"a,b\",\"x\"\"y\"\"\"}"},
    {"CR LF ends a line", "a\r\nb\r\n", "1:[a]{a} 2:[b]{b}", "1:[a]{a} 2:[b]{b}", "1:[a]{a} 2:[b]{b}",
     "1:[a]{a} 2:[b]{b}"},
    {"lone CR", "a\rb\nc", "1:[a\\rb]{a\\rb} 2:[c]{c}", "1:[a]{a} 2:[b]{b} 3:[c]{c}",
     "1:[a]{a} 2:[b]{b} 3:[c]{c}", "1:[a\\rb]{a\\rb} 2:[c]{c}"},
    {"quoted line breaks", "\"a\nb\r\nc\rd\",e\nf", "1:[a\\nb\\r\\nc\\rd|e]{\"a\\nb\\r\\nc\\rd\",e} 4:[f]{f}",
     "1:[a\\nb\\r\\nc\\rd|e]{\"a\\nb\\r\\nc\\rd\",e} 4:[f]{f}",
     "1:[a]{\"a} 2:[b]{b} 3:[c]{c} 4:[d\"|e]{d\",e} 5:[f]{f}",
     "1:[a\\nb\\r\\nc\\rd|e]{\"a\\nb\\r\\nc\\rd\",e} 4:[f]{f}"},
    {"quote left open", "x\n\"a\nb,c", "1:[x]{x} !unclosed@2{\"a\\nb,c}", "1:[x]{x} !unclosed@2{\"a\\nb,c}",
     "1:[x]{x} 2:[a]{\"a} 3:[b|c]{b,c}", "1:[x]{x} !unclosed@2{\"a\\nb,c}"},
    {"text after a closing quote", "x\n\"a\nb\" c ,d", "1:[x]{x} !after@3{\"a\\nb\"}",
     "1:[x]{x} !after@2{\"a\\nb\"}", "1:[x]{x} 2:[a]{\"a} 3:[b\" c |d]{b\" c ,d}",
     "1:[x]{x} !after@3{\"a\\nb\" }"},
    {"kept text after a quote loses its trailing blanks", "\"a\" b\t ,\"c\"  ", "!after@1{\"a\"}",
     "!after@1{\"a\"}", "1:[a b|c]{\"a\" b\t ,\"c\"  }", "!after@1{\"a\" }"},
    {"closing quote before a lone CR", "\"a\"\rb", "!after@1{\"a\"}", "1:[a]{\"a\"} 2:[b]{b}",
     "1:[a]{\"a\"} 2:[b]{b}", "!after@1{\"a\"}"},
    {"quote inside an unquoted field", "a\nb\"c,d\ne", "1:[a]{a} 2:[b\"c|d]{b\"c,d} 3:[e]{e}",
     "1:[a]{a} !infield@2{b\"}", "1:[a]{a} 2:[b\"c|d]{b\"c,d} 3:[e]{e}",
     "1:[a]{a} 2:[b\"c|d]{b\"c,d} 3:[e]{e}"},
    {"blanks before a quote", " \"a\" ,b", "1:[ \"a\" |b]{ \"a\" ,b}", "!infield@1{ \"}",
     "1:[a|b]{ \"a\" ,b}", "1:[ \"a\" |b]{ \"a\" ,b}"},
    {"blank lines and no end on the last line", "\n\na", "1:[]{} 2:[]{} 3:[a]{a}", "1:[]{} 2:[]{} 3:[a]{a}",
     "1:[]{} 2:[]{} 3:[a]{a}", "1:[]{} 2:[]{} 3:[a]{a}"},
    {"a comma at the very end", "a,", "1:[a|]{a,}", "1:[a|]{a,}", "1:[a|]{a,}", "1:[a|]{a,}"},
    {"empty quoted field and nothing", "\"\"", "1:[]{\"\"}", "1:[]{\"\"}", "1:[]{\"\"}", "1:[]{\"\"}"},
    {"empty text", "", "", "", "", ""},
    {"a CR ending the text", "a\r", "1:[a\\r]{a\\r}", "1:[a]{a}", "1:[a]{a}", "1:[a]{a}"},
    {"blanks after a closing quote", "\"a\"  \nb", "!after@1{\"a\"}", "!after@1{\"a\"}",
     "1:[a]{\"a\"  } 2:[b]{b}", "1:[a]{\"a\"  } 2:[b]{b}"},
};

TEST(CsvTokenizer, SplitsEachDialect)
{
    for (const Case& c : kCases) {
        const QString text = QString::fromUtf8(c.input);
        const QByteArray bytes(c.input);
        EXPECT_EQ(render<QStringView>(text, kFare), c.fare) << c.name;
        EXPECT_EQ(render<QStringView>(text, kTimes), c.times) << c.name;
        EXPECT_EQ(render<QStringView>(text, kTape), c.tape) << c.name;
        EXPECT_EQ(render<QStringView>(text, kGtfs), c.gtfs) << c.name;
        // The same rules on bytes, for files decoded after the split.
        EXPECT_EQ(render<QByteArrayView>(bytes, kFare), c.fare) << c.name;
        EXPECT_EQ(render<QByteArrayView>(bytes, kTape), c.tape) << c.name;
        EXPECT_EQ(render<QByteArrayView>(bytes, kGtfs), c.gtfs) << c.name;
    }
}

// The same rendering from the scanner fed the text in pieces of `piece`
// bytes, holding only what it still needs: what it has scanned goes from the
// front of the buffer after each piece.
std::string renderInPieces(const QByteArray& input, const CsvDialect& dialect, qsizetype piece)
{
    CsvScanner<char> scanner(dialect);
    QByteArray held;
    qsizetype base = 0, fed = 0; // the offset in input of held's first byte
    std::string out;
    for (;;) {
        const bool final = fed == input.size();
        const CsvStep step = scanner.next(held.constData(), held.size(), final);
        if (step == CsvStep::More) {
            const qsizetype gone = scanner.held();
            held.remove(0, gone);
            scanner.rebase(gone);
            base += gone;
            const qsizetype n = std::min(piece, input.size() - fed);
            held += input.sliced(fed, n);
            fed += n;
            continue;
        }
        if (step == CsvStep::End) break;
        QByteArray raw = input.sliced(base + scanner.begin(), scanner.end() - scanner.begin());
        raw.replace('\r', "\\r");
        raw.replace('\n', "\\n");
        if (!out.empty()) out += ' ';
        if (step == CsvStep::Fault) {
            out += "!" + std::string(faultName(scanner.fault())) + "@" + std::to_string(scanner.faultLine()) +
                   "{" + raw.toStdString() + "}";
            break;
        }
        out += std::to_string(scanner.line()) + ":[";
        for (size_t f = 0; f < scanner.fields().size(); ++f) {
            const CsvSpan& span = scanner.fields()[f];
            QByteArray field = span.quoted ? scanner.quoted().sliced(span.offset, span.size)
                                           : held.sliced(span.offset, span.size);
            field.replace('\r', "\\r");
            field.replace('\n', "\\n");
            out += (f ? "|" : "") + field.toStdString();
        }
        out += "]{" + raw.toStdString() + "}";
        scanner.quoted().resize(0);
    }
    return out;
}

TEST(CsvTokenizer, GivesTheSameInPiecesAsWhole)
{
    for (const Case& c : kCases) {
        const QByteArray bytes(c.input);
        for (const qsizetype piece : {1, 2, 3, 1000}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
            EXPECT_EQ(renderInPieces(bytes, kFare, piece), c.fare);
            EXPECT_EQ(renderInPieces(bytes, kTimes, piece), c.times);
            EXPECT_EQ(renderInPieces(bytes, kTape, piece), c.tape);
            EXPECT_EQ(renderInPieces(bytes, kGtfs, piece), c.gtfs);
        }
    }
}

// Bytes are searched sixteen or eight at a time for a field's end (as many
// as are left), characters one by one: the same records whatever the place
// of the end in its block, whole or in pieces, and bytes past ASCII never
// taken for an end.
TEST(CsvTokenizer, FindsAFieldsEndAtAnyPlaceInALongField)
{
    const char* const rests[] = {"bbbbbbbbb,c\nd,eeeeeeeeeeee\r", "b\n"}; // a block left whole, or cut short
    const char* const ends[] = {",", "\n", "\r\n", "\r", "\"", "\r\"q\"", ",\"q\""};
    const std::pair<const char*, CsvDialect> dialects[] = {
        {"fare", kFare}, {"times", kTimes}, {"tape", kTape}, {"gtfs", kGtfs}};
    for (const auto& [name, dialect] : dialects) {
        for (int lead = 0; lead <= 17; ++lead) {
            for (const char* end : ends)
                for (const char* rest : rests) {
                    QByteArray bytes;
                    for (int k = 0; k < lead; ++k)
                        bytes += k % 5 == 3 ? "\xC3\xA9" : "a"; // é: bytes with the high bit set
                    bytes += end;
                    bytes += rest;
                    SCOPED_TRACE(testing::Message() << name << ", " << lead << " before "
                                                    << QByteArray(end).toPercentEncoding().constData());
                    const std::string expected = render<QStringView>(QString::fromUtf8(bytes), dialect);
                    EXPECT_EQ(render<QByteArrayView>(bytes, dialect), expected);
                    for (const qsizetype piece : {5, 1000})
                        EXPECT_EQ(renderInPieces(bytes, dialect, piece), expected) << "pieces of " << piece;
                }
        }
    }
}

TEST(CsvTokenizer, RefusesARecordPastItsFieldLimitAsSoonAsTheFieldBegins)
{
    // On the record's own line, before the rest of the record has come.
    const QByteArray text = "a,b,c\n\"x\ny\",b,c,d,e";
    CsvScanner<char> scanner(kGtfs, 3);
    ASSERT_EQ(scanner.next(text.constData(), text.size(), false), CsvStep::Record);
    EXPECT_EQ(scanner.fieldCount(), 3u);
    const qsizetype cut = text.indexOf(",d") + 1;
    EXPECT_EQ(scanner.next(text.constData(), cut - 1, false), CsvStep::More);
    EXPECT_EQ(scanner.next(text.constData(), cut, false), CsvStep::TooManyFields);
    EXPECT_EQ(scanner.faultLine(), 2);
    EXPECT_EQ(scanner.next(text.constData(), text.size(), true), CsvStep::TooManyFields);
}

TEST(CsvTokenizer, KeepsOnlyTheFieldsAskedFor)
{
    const QByteArray text = "\"a\",b,\"c\"\"\",d\n";
    CsvScanner<char> scanner(kGtfs);
    scanner.setKeep(2);
    ASSERT_EQ(scanner.next(text.constData(), text.size(), true), CsvStep::Record);
    EXPECT_EQ(scanner.fieldCount(), 4u);
    ASSERT_EQ(scanner.fields().size(), 2u);
    EXPECT_EQ(scanner.quoted(), "a"); // the quoted field past the kept ones is not copied
    EXPECT_EQ(text.sliced(scanner.fields()[1].offset, scanner.fields()[1].size), "b");
}

TEST(CsvTokenizer, StopsWhenTheCallerSaysSo)
{
    EXPECT_EQ(render<QStringView>(QStringLiteral("a\nb\nc"), kFare, 2), "1:[a]{a} 2:[b]{b}");
}

TEST(CsvTokenizer, KeepsNonAsciiTextWhole)
{
    const QString text = QStringLiteral("\"東京,駅\",２\n");
    EXPECT_EQ(render<QStringView>(text, kFare), "1:[東京,駅|２]{\"東京,駅\",２}");
}

} // namespace
} // namespace yorne
