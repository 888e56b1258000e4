/*
 * Turns CSV text into fare rows and rows back into CSV, and builds the two file conversions on top
 * of that. Both conversions take the same path: a bounded read, a parse into FareRow values, a
 * check of the result, and one write at the very end. parseFareCsv stops at the first fault it
 * meets and returns no rows with it. Text faults are found without any file access; the conversion
 * functions then add the path to the message. The rows in between are plain values, so the CSV
 * side and the binary side share no state.
 */
#include "faredata/FareCsv.h"

#include "core/Cp932.h"
#include "core/CsvTokenizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <optional>

namespace yorne {

namespace {

// The fare file stores a name's length in 16 bits, so a longer name could not be written.
constexpr int kMaxNameBytes = 0xFFFF;

// Quoted fields may hold commas, doubled quotes and line breaks; a lone CR
// is text.
constexpr CsvDialect kFareCsvDialect{};

// One split line of the CSV, with its starting line kept because a quoted name may span several
// lines, which makes a record's index useless for error messages.
struct FareRecord {
    int line = 0; // line on which the record starts
    QStringList fields;
};

// Returns false with errorLine/error set on a malformed quote.
bool splitRecords(const QString& text, std::vector<FareRecord>& records, int& errorLine, QString& error,
                  FareCsvFault::Fault& fault)
{
    // errorLine is overwritten for every record delivered, so it ends with the value of the last
    // one; it means something only when this function returns false. Returning true from the
    // callback asks for the next record.
    const CsvFault found =
        forEachCsvRecord(QStringView(text), kFareCsvDialect, [&](const CsvRecord<QString>& r) {
            if (r.fault == CsvFault::None) records.push_back(FareRecord{r.line, r.fields});
            errorLine = r.faultLine;
            return true;
        });
    // QuoteInField shares the message and fault of TextAfterQuote, as FareCsvFault has no separate
    // value for it.
    switch (found) {
    case CsvFault::None:
        return true;
    case CsvFault::UnclosedQuote:
        error = QCoreApplication::translate("yorne::FareCsv", "引用符（\"）で始まる欄が閉じていません");
        fault = FareCsvFault::Fault::UnclosedQuote;
        return false;
    case CsvFault::TextAfterQuote:
    case CsvFault::QuoteInField:
        break;
    }
    error = QCoreApplication::translate("yorne::FareCsv", "閉じる引用符（\"）の後に文字があります");
    fault = FareCsvFault::Fault::TextAfterQuote;
    return false;
}

// Fields are counted from 1 with the name and ticket number first, so field 3 is shown as data
// column 1.
QString fieldLabel(int field)
{
    if (field == 1) return QCoreApplication::translate("yorne::FareCsv", "停留所名");
    if (field == 2) return QCoreApplication::translate("yorne::FareCsv", "整理券番号");
    return QCoreApplication::translate("yorne::FareCsv", "データ列 %1").arg(field - 2);
}

// A 16-bit number: optional sign and digits, blanks around it allowed, empty is 0.
std::optional<int16_t> parseNumber(const QString& raw, int field, QString& error, FareCsvFault::Fault& fault)
{
    // An empty or blank field counts as 0, but blanks are dropped only at the ends: "- 5" fails
    // below because the blank after the sign is not a digit.
    const QString text = raw.trimmed();
    if (text.isEmpty()) return int16_t(0);
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    // A sign with no digit after it would otherwise pass the loop untouched and be read as 0.
    if (i == text.size()) {
        error = QCoreApplication::translate("yorne::FareCsv", "%1：「%2」は数値ではありません")
                    .arg(fieldLabel(field), elideMiddle(raw));
        fault = FareCsvFault::Fault::NotANumber;
        return std::nullopt;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Compares with ASCII digits, so full-width digits are refused as not a number.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            error = QCoreApplication::translate("yorne::FareCsv", "%1：「%2」は数値ではありません")
                        .arg(fieldLabel(field), elideMiddle(raw));
            fault = FareCsvFault::Fault::NotANumber;
            return std::nullopt;
        }
        // Stops adding digits once the value is past 32768, which keeps any length of input from
        // overflowing: "99999999" stays at 99999 and is then out of range. The loop still goes on
        // to the end, so "99999x" is reported as not a number instead.
        if (value <= 32768) value = value * 10 + (c.unicode() - '0');
    }
    // The sign is applied before the range check because the range is lopsided: "-32768" is
    // accepted while "32768" is not.
    if (negative) value = -value;
    if (value < -32768 || value > 32767) {
        error = QCoreApplication::translate("yorne::FareCsv", "%1：%2 は -32768～32767 の範囲外です")
                    .arg(fieldLabel(field), elideMiddle(text));
        fault = FareCsvFault::Fault::OutOfRange;
        return std::nullopt;
    }
    return int16_t(value);
}

// The first character of text that code page 932 cannot hold, as "X (U+xxxx)".
QString firstUnencodable(const QString& text)
{
    const QString ch = cp932::firstCharacterWithoutCode(text);
    if (ch.isEmpty()) return QString();
    // Going through UCS-4 gives one code point even for a character stored as a surrogate pair.
    // The hexadecimal number is padded to at least four digits and grows to five or six when
    // needed.
    return QStringLiteral("%1 (U+%2)").arg(ch).arg(uint(ch.toUcs4().value(0)), 4, 16, QLatin1Char('0'));
}

QString quoteName(const QString& name)
{
    // A carriage return also forces quotes, since followed by a line feed it could be taken for a
    // line end. As an example, the name A"B,C is written as "A""B,C".
    const bool needsQuotes = name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')) ||
                             name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r'));
    if (!needsQuotes) return name;
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// What a path that is no regular file is, for the tool's messages.
QString kindInWords(FileKind kind)
{
    // Missing, Regular and Other have no wording of their own and get the general one after the
    // switch.
    switch (kind) {
    case FileKind::Directory:
        return QCoreApplication::translate("yorne::FareCsv", "フォルダー");
    case FileKind::Fifo:
        return QCoreApplication::translate("yorne::FareCsv", "名前付きパイプ（FIFO）");
    case FileKind::CharDevice:
        return QCoreApplication::translate("yorne::FareCsv", "キャラクターデバイス");
    case FileKind::BlockDevice:
        return QCoreApplication::translate("yorne::FareCsv", "ブロックデバイス");
    case FileKind::Socket:
        return QCoreApplication::translate("yorne::FareCsv", "ソケット");
    case FileKind::LinkLoop:
        return QCoreApplication::translate("yorne::FareCsv", "循環するシンボリックリンク");
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    return QCoreApplication::translate("yorne::FareCsv", "通常のファイルではないもの");
}

// Reads at most limit bytes of the file; size is its whole size. A file
// over the limit is read only when its head is of use (refuseLarger false).
Result<> readBounded(const QString& path, qint64 limit, bool refuseLarger, QByteArray& bytes, qint64& size)
{
    // Opening a named pipe would wait for a writer, a device would never end.
    const FileKind kind = fileKind(path);
    // A missing path is let through on purpose, so that open() fails and supplies the system's own
    // reason.
    if (kind != FileKind::Regular && kind != FileKind::Missing) {
        return Failure{QCoreApplication::translate("yorne::FareCsv", "%1：%2のため、読めません")
                           .arg(path, kindInWords(kind))};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Failure{QCoreApplication::translate("yorne::FareCsv", "%1：開けません：%2")
                           .arg(path, file.errorString())};
    }
    // Captures size by reference, so the message shows the value at the time of the call: the
    // reported size at first, the corrected one after the read.
    auto tooLarge = [&] {
        return Failure{QCoreApplication::translate(
                           "yorne::FareCsv", "%1：%2 バイトあります。運賃データの CSV は %3 "
                                             "バイトまでです（301 停留所すべてが最も長い停留所名のとき）")
                           .arg(path)
                           .arg(size)
                           .arg(limit)};
    };
    size = file.size();
    if (refuseLarger && size > limit) return tooLarge();
    // The one extra byte is how growth shows: getting limit + 1 bytes proves that the file is now
    // too large, while exactly limit bytes are still accepted. Without refuseLarger the head is
    // enough and nothing past limit is read.
    bytes = file.read(limit + (refuseLarger ? 1 : 0));
    if (file.error() != QFileDevice::NoError) {
        return Failure{QCoreApplication::translate("yorne::FareCsv", "%1：読めません：%2")
                           .arg(path, file.errorString())};
    }
    // The file may have grown since its size was asked, so size must not end up below what was
    // really read.
    size = std::max(size, qint64(bytes.size()));
    if (refuseLarger && bytes.size() > limit) return tooLarge(); // it grew meanwhile
    return {};
}

Result<> writeWhole(const QString& path, const QByteArray& bytes, FileSystemCalls& calls)
{
    // The system error is turned into text only after a failure, and the failed step picks the
    // sentence around it. NotRegular is worded from the file kind instead of the system error.
    const SafeSaveResult saved = saveFileSafely(path, bytes, calls);
    if (saved.ok()) return {};
    QString error;
    const QString why = QString::fromLocal8Bit(std::strerror(saved.osError));
    using Step = SafeSaveResult::Step;
    switch (saved.failedStep) {
    case Step::NotRegular:
        error = QCoreApplication::translate("yorne::FareCsv",
                                            "%1：通常のファイルではなく%2のため、何も書き込みませんでした")
                    .arg(path, kindInWords(saved.kind));
        break;
    case Step::Resolve:
        error =
            QCoreApplication::translate("yorne::FareCsv", "%1：リンク先をたどれません：%2").arg(path, why);
        break;
    case Step::Create:
        error =
            QCoreApplication::translate("yorne::FareCsv", "%1：同じフォルダーに一時ファイルを作れません：%2")
                .arg(path, why);
        break;
    case Step::Write:
    case Step::Sync:
    case Step::Close:
        error = QCoreApplication::translate("yorne::FareCsv",
                                            "%1：書き込めません：%2。元のファイルはそのままです")
                    .arg(path, why);
        break;
    case Step::Replace:
    case Step::None:
        error = QCoreApplication::translate("yorne::FareCsv",
                                            "%1：置き換えられません：%2。元のファイルはそのままです")
                    .arg(path, why);
        break;
    }
    return Failure{error};
}

} // namespace

Result<std::vector<FareRow>> parseFareCsv(const QByteArray& utf8, FareCsvFault* detail)
{
    using Fault = FareCsvFault::Fault;
    std::vector<FareRow> rows;
    FareCsvFault result;
    // Every failure leaves through here, so the Failure and the detailed fault agree. Fields such
    // as result.field, result.text or result.count must be set before the call, because result is
    // copied to detail inside it. On success detail is not touched.
    auto fail = [&result, detail](int line, Fault fault, const QString& why) {
        result.errorLine = line;
        result.fault = fault;
        result.error = why;
        if (detail) *detail = result;
        return Failure{why, line};
    };

    // Stateless makes an incomplete sequence at the very end an error too, instead of holding it
    // back for a next call that never comes.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(utf8);
    if (decoder.hasError()) {
        const qsizetype bad = text.indexOf(QChar(QChar::ReplacementCharacter));
        const int line = bad < 0 ? 1 : int(text.left(bad).count(QLatin1Char('\n'))) + 1;
        return fail(line, Fault::NotUtf8,
                    QCoreApplication::translate("yorne::FareCsv", "UTF-8 として読めない文字があります"));
    }
    // A byte-order mark still present here would become part of the first stop name.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    // The whole text is split before any record is checked, so a quoting fault far down is
    // reported ahead of a bad number near the top.
    std::vector<FareRecord> records;
    int errorLine = 0;
    QString error;
    Fault fault = Fault::None;
    if (!splitRecords(text, records, errorLine, error, fault)) return fail(errorLine, fault, error);
    // Blank lines at the end are only the file's last line breaks.
    while (!records.empty() && records.back().fields.size() == 1 && records.back().fields[0].isEmpty())
        records.pop_back();

    // Blank lines between stops are still in the list and fail here as having too few fields; only
    // those at the end were dropped.
    for (const FareRecord& record : records) {
        if (record.fields.size() < 2)
            return fail(record.line, Fault::TooFewFields,
                        QCoreApplication::translate("yorne::FareCsv",
                                                    "1 行に停留所名と整理券番号の 2 つの欄が必要です"));
        // At most 152 fields are allowed. A row of 153 is reported by its data columns, 153 - 2 =
        // 151.
        if (record.fields.size() > kFareFieldCount) {
            result.count = int(record.fields.size()) - 2;
            return fail(record.line, Fault::TooManyFields,
                        QCoreApplication::translate("yorne::FareCsv",
                                                    "データ列が %1 あります。データ列は %2 までです")
                            .arg(record.fields.size() - 2)
                            .arg(kFareColumnCount));
        }
        // Tested before the row is added, so the 302nd stop is the one that fails and its line is
        // the one reported.
        if (rows.size() == size_t(kFareRowCount))
            return fail(record.line, Fault::TooManyRows,
                        QCoreApplication::translate("yorne::FareCsv", "停留所が %1 を超えています")
                            .arg(kFareRowCount));

        FareRow row;
        // The checks below, the stored row and the text of a fault all use this converted name,
        // not the raw field.
        row.StopName = cp932::withCodePageForms(record.fields[0]);
        const QString missing = firstUnencodable(row.StopName);
        if (!missing.isEmpty()) {
            result.field = 1;
            result.text = row.StopName;
            result.character = cp932::firstCharacterWithoutCode(row.StopName);
            return fail(
                record.line, Fault::NameWithoutCode,
                QCoreApplication::translate("yorne::FareCsv",
                                            "停留所名「%1」：%2 はシフトJIS（コードページ 932）で表せません")
                    .arg(elideMiddle(row.StopName), missing));
        }
        // Counts bytes in code page 932, not characters: 32768 two-byte characters make 65536
        // bytes and are refused. Checking here gives the fault a line number, which
        // serializeFareFile could not supply.
        if (cp932::byteLength(row.StopName) > kMaxNameBytes) {
            result.field = 1;
            result.text = row.StopName;
            return fail(record.line, Fault::NameTooLong,
                        QCoreApplication::translate("yorne::FareCsv", "停留所名が %1 バイトを超えています")
                            .arg(kMaxNameBytes));
        }
        // f is the 1-based field number, hence fields[f - 1]. Field 2 is the ticket number and
        // field 3 goes to cols[0]; columns left out of the line keep the 0 that FareRow starts
        // with.
        for (int f = 2; f <= int(record.fields.size()); ++f) {
            const std::optional<int16_t> value = parseNumber(record.fields[f - 1], f, error, fault);
            if (!value) {
                result.field = f;
                result.text = record.fields[f - 1].trimmed();
                return fail(record.line, fault, error);
            }
            if (f == 2)
                row.TicketNo = *value;
            else
                row.cols[size_t(f - 3)] = *value;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The names are written as they stand, with no check for code page 932.
QByteArray writeFareCsv(const std::vector<FareRow>& rows)
{
    QString text;
    for (const FareRow& row : rows) {
        // Walks back to the last column that is not 0. With 170 in column 1, 210 in column 3 and
        // zeros elsewhere, last is 3 and the line ends in ",170,0,210"; the inner zero must stay
        // to keep 210 in its place. If all columns are 0, only the name and ticket number are
        // written.
        int last = kFareColumnCount;
        while (last > 0 && row.Cols(last) == 0)
            --last;
        text += quoteName(row.StopName);
        text += QLatin1Char(',') + QString::number(row.TicketNo);
        for (int k = 1; k <= last; ++k)
            text += QLatin1Char(',') + QString::number(row.Cols(k));
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

Result<> convertHy3ToCsv(const QString& hy3Path, const QString& csvPath, QStringList* warnings,
                         FileSystemCalls& calls)
{
    // Gathered locally and handed over only after all checks on the input have passed, so an
    // earlier failure leaves the caller's list as it was.
    QStringList found;
    QByteArray bytes;
    qint64 size = 0;
    // Bytes past the last record a fare file can have are never used.
    if (const Result<> read = readBounded(hy3Path, kMaxUsefulFareFileBytes, false, bytes, size); !read)
        return read;

    const FareFileParse parsed = readFareRecords(bytes);
    using Status = FareFileParse::Status;
    // All failures return before anything is written. A partly readable fare file therefore gives
    // no CSV at all, not a shortened one.
    switch (parsed.status) {
    case Status::NegativeCount:
        return Failure{QCoreApplication::translate("yorne::FareCsv", "%1：停留所の数 %2 が負です")
                           .arg(hy3Path)
                           .arg(parsed.rowCount)};
    case Status::TooManyRows:
        return Failure{QCoreApplication::translate("yorne::FareCsv",
                                                   "%1：停留所が %2 あります。運賃データは %3 停留所までです")
                           .arg(hy3Path)
                           .arg(parsed.rowCount)
                           .arg(kFareRowCount)};
    case Status::Truncated:
        // arg() fills the lowest remaining placeholder first, so failedRecord goes to %2 and
        // rowCount to %3 although the sentence shows them in the other order.
        return Failure{QCoreApplication::translate(
                           "yorne::FareCsv", "%1：ファイルが %3 停留所のうち %2 件目の途中で終わっています")
                           .arg(hy3Path)
                           .arg(parsed.failedRecord)
                           .arg(parsed.rowCount)};
    // readFareRecords ends in Ok here even for zero stops; the other two statuses are set by
    // parseFareFile and are listed to keep the switch complete.
    case Status::Ok:
    case Status::NoRows:
    case Status::SectionPastEnd:
        break;
    }
    if (parsed.firstBadNameRow != 0) {
        return Failure{
            QCoreApplication::translate(
                "yorne::FareCsv", "%1：%2 件目：停留所名がシフトJIS（コードページ 932）として読めません")
                .arg(hy3Path)
                .arg(parsed.firstBadNameRow)};
    }
    if (parsed.firstAlteredNameRow != 0)
        found << QCoreApplication::translate("yorne::FareCsv",
                                             "%1：%2 "
                                             "件目：停留所名に同じ文字の別のコードが使われています"
                                             "。変換し直すと標準のコードで書かれます")
                     .arg(hy3Path)
                     .arg(parsed.firstAlteredNameRow);
    // Too short even for the count, which is then taken as 0.
    if (size < 2)
        found << QCoreApplication::translate("yorne::FareCsv",
                                             "%1：2 バイトに満たないため、停留所なしとして読みました")
                     .arg(hy3Path);
    // The parser does not return where it stopped, so the rows are serialized again just for their
    // length. One stop with a 6-byte name takes 2 + 304 + 6 = 312 bytes; a file of 320 bytes then
    // gives a warning about 8.
    const Result<QByteArray> again = serializeFareFile(parsed.rows);
    // Uses the file's whole size, not the bytes read, so that data past the read limit is counted
    // as well. Files under two bytes already have their own warning.
    if (const qsizetype used = again ? again->size() : 0; size > used && size >= 2)
        found << QCoreApplication::translate("yorne::FareCsv",
                                             "%1：最後の停留所の後の %2 バイトは読みませんでした")
                     .arg(hy3Path)
                     .arg(size - used);

    if (warnings) *warnings = found;
    return writeWhole(csvPath, writeFareCsv(parsed.rows), calls);
}

Result<> convertCsvToHy3(const QString& csvPath, const QString& hy3Path, FileSystemCalls& calls)
{
    QByteArray bytes;
    qint64 size = 0;
    // Refuses an oversized CSV outright, since cutting it could drop stops or end one in the
    // middle of a line.
    if (const Result<> read = readBounded(csvPath, kMaxFareCsvBytes, true, bytes, size); !read) return read;

    const Result<std::vector<FareRow>> parsed = parseFareCsv(bytes);
    // The failure's number is the line, which gives the form path:line: message.
    if (!parsed)
        return Failure{QStringLiteral("%1:%2: %3").arg(csvPath).arg(parsed.number()).arg(parsed.message())};
    // A route needs stops: a fare file of none is refused by the board.
    if (parsed->empty())
        return Failure{
            // An empty CSV, or one of blank lines only, parses without fault, so it has to be
            // caught here before a file with a count of 0 is written.
            QCoreApplication::translate("yorne::FareCsv",
                                        "%1：停留所がありません。運賃データには停留所が 1 つ以上必要です")
                .arg(csvPath)};
    const Result<QByteArray> file = serializeFareFile(*parsed);
    if (!file) return Failure{QStringLiteral("%1: %2").arg(csvPath, file.message())};
    return writeWhole(hy3Path, *file, calls);
}

} // namespace yorne
