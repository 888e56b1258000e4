/*
 * Turns a route file into table rows and back, and puts failures into words for the user. The
 * path's ending picks the format. Opening checks what kind of file is there, reads a bounded
 * number of bytes and passes them to the CSV parser or the fare record reader; saving builds all
 * the bytes first and writes them through saveFileSafely. Stop times live in a separate file whose
 * path is derived from the route's, and they are read for a known number of rows, so the route has
 * to be opened first. Nothing is remembered between calls.
 */
#include "editor/RouteFile.h"

#include "core/Cp932.h"
#include "core/ReadCapped.h"
#include "faredata/FareCsv.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace yorne::editor {

// Only the ending counts, in either case: "12.CSV" is CSV, while "12" or "12.txt" is taken for a
// fare file and left to its parser to refuse.
RouteFormat formatOfPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? RouteFormat::Csv : RouteFormat::Hy3;
}

namespace {

// Fields are counted from 1, and the data columns after the first two start again at 1, so field 5
// is "データ列 3".
QString fieldName(int field)
{
    if (field == 1) return QCoreApplication::translate("yorne::editor::RouteFile", "停留所名");
    if (field == 2) return QCoreApplication::translate("yorne::editor::RouteFile", "整理券番号");
    return QCoreApplication::translate("yorne::editor::RouteFile", "データ列 %1").arg(field - 2);
}

// What is wrong with a CSV, in the program's words.
QString csvFaultInWords(const FareCsvFault& parsed, const QByteArray& bytes)
{
    using Fault = FareCsvFault::Fault;
    const QString at =
        QCoreApplication::translate("yorne::editor::RouteFile", "%1 行目：").arg(parsed.errorLine);
    const QString range =
        QCoreApplication::translate("yorne::editor::RouteFile", "-32768～32767 の整数にしてください。");
    // The cases with words of their own return directly. Only None leaves the switch, and the
    // parser's own text is then shown after the line number.
    switch (parsed.fault) {
    case Fault::NotUtf8: {
        QString why = at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                       "UTF-8 として読めない文字があります。");
        // Spreadsheets save CSV in Shift_JIS unless told otherwise.
        bool shiftJis = false;
        // The decoded text is dropped; only the flag matters. The whole file is tested, not just
        // the line at fault, since the advice concerns how the file was saved.
        cp932::decode(bytes, &shiftJis);
        if (shiftJis)
            why += QCoreApplication::translate(
                "yorne::editor::RouteFile",
                "\nシフトJISで保存されたファイルのようです。表計算ソフトで「CSV UTF-8（コンマ"
                "区切り）」の形式を選んで保存し直してください。");
        return why;
    }
    case Fault::UnclosedQuote:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "引用符（\"）で始まる欄が閉じていません。");
    case Fault::TextAfterQuote:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "閉じる引用符（\"）の後に文字があります。");
    case Fault::TooFewFields:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "停留所名と整理券番号の 2 つの欄が必要です。");
    case Fault::TooManyFields:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "データ列が %1 あります。データ列は %2 までです。")
                        .arg(parsed.count)
                        .arg(kFareColumnCount);
    case Fault::TooManyRows:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "停留所の数が 1 系統の上限 %1 を超えています。")
                        .arg(kFareRowCount);
    case Fault::NameWithoutCode:
        // The values go into one arg() call, which fills the places in a single pass. With chained
        // calls, a stop name containing "%2" would itself be taken for a place to fill.
        return at + QCoreApplication::translate(
                        "yorne::editor::RouteFile",
                        "停留所名「%1」の「%2」（%3）はシフトJIS（コードページ932）で表せません。")
                        .arg(elideMiddle(parsed.text, 40), parsed.character,
                             cp932::codePointName(parsed.character));
    case Fault::NameTooLong:
        return at + QCoreApplication::translate("yorne::editor::RouteFile",
                                                "停留所名が長すぎます（シフトJISで 65535 バイトまで）。");
    case Fault::NotANumber:
        // arg() binds before +, so it fills only this sentence and leaves the line number in front
        // alone.
        return at +
               QCoreApplication::translate("yorne::editor::RouteFile", "%1の「%2」は数値ではありません。%3")
                   .arg(fieldName(parsed.field), elideMiddle(parsed.text, 40), range);
    case Fault::OutOfRange:
        return at + QCoreApplication::translate("yorne::editor::RouteFile", "%1の %2 は範囲外です。%3")
                        .arg(fieldName(parsed.field), elideMiddle(parsed.text, 40), range);
    case Fault::None:
        break;
    }
    return at + parsed.error;
}

// What a killed save of a route left beside its file (a fare file's is
// 19 MB at most). One changed within the last minute may still be in another
// program's hands.
void removeOwnStaleTemporaries(const QString& path)
{
    // A link is followed because the temporary file is made beside the real file.
    // canonicalFilePath is empty when nothing exists at the path, and then the path itself is
    // used.
    const QString target = QFileInfo(path).canonicalFilePath();
    removeStaleTemporaries(target.isEmpty() ? path : target, 60);
}

} // namespace

// A failure means no route at all, with the file's name in the message. Warnings travel with a
// route that did open and tell what was replaced or what saving will change; only the fare file
// branch adds them.
Result<RouteOpened> openRouteFile(const QString& path)
{
    RouteOpened opened;
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        return Failure{QCoreApplication::translate("yorne::editor::RouteFile", "「%1」を開けません。\n%2")
                           .arg(name, why)};
    };
    // Checked before opening, because a folder gives only a vague error and opening a pipe could
    // wait without end.
    if (const FileKind kind = fileKind(path); kind == FileKind::Missing)
        return fail(QCoreApplication::translate("yorne::editor::RouteFile", "ファイルが見つかりません。"));
    else if (kind == FileKind::LinkLoop)
        return fail(QCoreApplication::translate(
            "yorne::editor::RouteFile", "循環するシンボリックリンクで、ファイルにたどり着けません。"));
    else if (kind != FileKind::Regular)
        return fail(QCoreApplication::translate("yorne::editor::RouteFile", "ファイルではなく%1です。")
                        .arg(fileKindName(kind)));
    // A CSV larger than any fare file's is refused whole, never cut; a fare
    // file is read as far as its records can reach.
    const bool csv = formatOfPath(path) == RouteFormat::Csv;
    const qint64 cap = csv ? kMaxFareCsvBytes : kMaxUsefulFareFileBytes;
    auto tooLarge = [&](qint64 size) {
        return fail(QCoreApplication::translate(
                        "yorne::editor::RouteFile",
                        "ファイルが大きすぎます（%1 バイト）。運賃データの CSV は、%2 停留所すべてが"
                        "最も長い停留所名でも %3 バイトまでです。")
                        .arg(size)
                        .arg(kFareRowCount)
                        .arg(cap));
    };
    // Opening a route therefore also tidies its folder, even if the read below fails.
    removeOwnStaleTemporaries(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (csv && file.size() > cap) return tooLarge(file.size());
    // One byte past the cap tells a CSV of exactly the allowed size, which passes, from one that
    // is over it.
    const QByteArray bytes = readAtMost(file, cap + 1);
    // A read that breaks off leaves the bytes it got so far. Without this check, a CSV cut at a
    // line end could open as a complete but shorter route.
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    file.close();

    if (csv) {
        if (bytes.size() > cap) return tooLarge(bytes.size()); // it grew while being read
        FareCsvFault fault;
        const Result<std::vector<FareRow>> parsed = parseFareCsv(bytes, &fault);
        if (!parsed) return fail(csvFaultInWords(fault, bytes));
        opened.rows = *parsed;
        return opened;
    }

    const FareFileParse parsed = readFareRecords(bytes);
    switch (parsed.status) {
    // A fare file without stops opens as an empty table; mayStoreRoute asks about it when it is
    // saved.
    case FareFileParse::Status::Ok:
    case FareFileParse::Status::NoRows:
        break;
    case FareFileParse::Status::TooManyRows:
        return fail(QCoreApplication::translate("yorne::editor::RouteFile",
                                                "停留所の数 %1 が、1 系統の上限 %2 を超えています。")
                        .arg(parsed.rowCount)
                        .arg(kFareRowCount));
    case FareFileParse::Status::NegativeCount:
    case FareFileParse::Status::SectionPastEnd:
        return fail(QCoreApplication::translate("yorne::editor::RouteFile", "停留所の数が負（%1）です。")
                        .arg(parsed.rowCount));
    case FareFileParse::Status::Truncated:
        return fail(QCoreApplication::translate("yorne::editor::RouteFile",
                                                "ファイルが %1 件目の停留所の途中で終わっています。")
                        .arg(parsed.failedRecord));
    }
    opened.rows = parsed.rows;
    // Row numbers in the parse result count from 1, as in the message; 0 means there is no such
    // row.
    if (parsed.firstBadNameRow > 0)
        opened.warnings << QCoreApplication::translate(
                               "yorne::editor::RouteFile",
                               "%1 行目の停留所名にシフトJISとして読めないバイトがあり、「\uFFFD」に"
                               "置き換えました。")
                               .arg(parsed.firstBadNameRow);
    if (parsed.firstAlteredNameRow > 0)
        opened.warnings << QCoreApplication::translate(
                               "yorne::editor::RouteFile",
                               "%1 行目の停留所名には同じ文字の別のコードが使われています。保存すると"
                               "標準のコードで書き直されます。")
                               .arg(parsed.firstAlteredNameRow);
    // Writing the rows again shows how long the file should be. If that gives 1,000 bytes and the
    // file starts with exactly those but has 1,016, the warning reports 16. When the beginning
    // differs, for instance through a name stored under other codes, nothing is said, because the
    // difference in length would prove nothing.
    const Result<QByteArray> again = serializeFareFile(parsed.rows);
    if (again && bytes.size() > again->size() && bytes.startsWith(*again))
        opened.warnings << QCoreApplication::translate(
                               "yorne::editor::RouteFile",
                               "最後の停留所の後に %1 バイトの余分なデータがあります。保存すると"
                               "取り除かれます。")
                               .arg(bytes.size() - again->size());
    return opened;
}

QString routeTimesPathOf(const QString& routePath)
{
    QString base = routePath;
    // Drops the four characters of ".csv", so "12.csv" is passed on as "12"; a path with another
    // ending is passed on whole.
    if (formatOfPath(routePath) == RouteFormat::Csv) base.chop(4);
    return routeTimesPath(base);
}

// Has no failure result, since a route must open even when its times cannot. The caller learns of
// trouble through warning, and through unreadable when the file there must be kept.
RouteTimesOpened openRouteTimes(const QString& routePath, int rowCount)
{
    RouteTimesOpened opened;
    const QString path = routeTimesPathOf(routePath);
    const Result<std::optional<RouteTimes>> read = readRouteTimes(path);
    // Sized before the result is looked at, so the early returns also hand back one empty entry
    // per row. A negative count is taken as 0.
    opened.stops.resize(size_t(std::max(0, rowCount)));
    if (!read) {
        // openFile turns this flag into unreadableTimesPath_, which makes saveTimes keep a .bak.
        opened.unreadable = true;
        opened.warning = read.message() + QLatin1Char('\n') +
                         QCoreApplication::translate("yorne::editor::RouteFile",
                                                     "時刻の列は空で開きました。時刻を入れて保存すると、"
                                                     "元の時刻ファイルは「%1.bak」として残ります。")
                             .arg(QFileInfo(path).fileName());
        return opened;
    }
    // An empty result is no error: the time columns start empty and no warning is given.
    if (!*read) return opened;
    const RouteTimes& times = **read;
    // By place: a file of other stops still gives what it can.
    for (size_t r = 0; r < opened.stops.size() && r < times.stops.size(); ++r)
        opened.stops[r] = times.stops[r];
    // With 10 stops in the times file and 12 rows, the first 10 rows get times and the last 2 stay
    // empty. With 12 and 10, the last 2 times are left out and disappear at the next save.
    if (times.stops.size() != opened.stops.size())
        opened.warning = QCoreApplication::translate(
                             "yorne::editor::RouteFile",
                             "時刻ファイル「%1」の停留所（%2 か所）が運賃データ（%3 か所）と合いません。"
                             "上から順に読みました。保存すると運賃データの停留所に合わせて書き直します。")
                             .arg(QFileInfo(path).fileName())
                             .arg(times.stops.size())
                             .arg(rowCount);
    return opened;
}

// The bytes are complete before the disk is touched, so rows that cannot be stored leave the
// existing file as it was. calls is handed on to saveFileSafely, which lets tests make a chosen
// step fail.
Result<> saveRouteFile(const QString& path, const std::vector<FareRow>& rows, FileSystemCalls& calls)
{
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    if (formatOfPath(path) == RouteFormat::Csv) {
        // Only the fare file branch can refuse rows here; the CSV writer returns its bytes
        // directly.
        bytes = writeFareCsv(rows);
    } else {
        const Result<QByteArray> file = serializeFareFile(rows);
        if (!file) {
            return Failure{QCoreApplication::translate(
                               "yorne::editor::RouteFile",
                               "「%1」に保存できません。\n停留所名か停留所の数が運賃データファイルに"
                               "書けません（%2）。")
                               .arg(name, file.message())};
        }
        bytes = *file;
    }
    const SafeSaveResult result = saveFileSafely(path, bytes, calls);
    if (result.ok()) {
        // Done only after a successful save, and beside result.target, the file actually written.
        removeOwnStaleTemporaries(result.target);
        return {};
    }
    // The code was stored in the result when the step failed; errno itself may have changed since.
    // strerror answers in the system's encoding, hence fromLocal8Bit.
    const QString why = QString::fromLocal8Bit(std::strerror(result.osError));
    using Step = SafeSaveResult::Step;
    QString detail;
    // Each failed step gets words that tell the user whether the old file is still intact or what
    // stands in the way. NotRegular names the kind of thing found instead of a system error.
    switch (result.failedStep) {
    case Step::NotRegular:
        detail = QCoreApplication::translate("yorne::editor::RouteFile",
                                             "ファイルではなく%1があるため、書き込みませんでした。")
                     .arg(fileKindName(result.kind));
        break;
    case Step::Resolve:
        detail =
            result.osError == ELOOP
                ? QCoreApplication::translate("yorne::editor::RouteFile",
                                              "循環するシンボリックリンクのため、リンク先をたどれません。")
                : QCoreApplication::translate("yorne::editor::RouteFile", "リンク先をたどれません（%1）。")
                      .arg(why);
        break;
    case Step::Create:
        detail = QCoreApplication::translate("yorne::editor::RouteFile",
                                             "同じフォルダーに一時ファイルを作れません（%1）。")
                     .arg(why);
        break;
    // Up to here the new bytes go only to the temporary file, which is why the message can say
    // that the original is unchanged.
    case Step::Write:
    case Step::Sync:
    case Step::Close:
        detail = QCoreApplication::translate("yorne::editor::RouteFile",
                                             "書き込めません（%1）。元のファイルはそのままです。")
                     .arg(why);
        break;
    case Step::Replace:
    case Step::None:
        detail = QCoreApplication::translate("yorne::editor::RouteFile",
                                             "置き換えられません（%1）。元のファイルはそのままです。")
                     .arg(why);
        break;
    }
    return Failure{QCoreApplication::translate("yorne::editor::RouteFile", "「%1」に保存できません。\n%2")
                       .arg(name, detail)};
}

} // namespace yorne::editor
