/*
 * Writes fare rows to a file, as CSV or as a fare data file by the ending of the path, and words a
 * failed save for the user. The bytes are complete in memory before the save starts, so rows that
 * cannot be serialized leave the disk untouched.
 */
#include "gtfs/GtfsImport.h"

#include "faredata/FareCsv.h"

#include <QCoreApplication>
#include <cstring>

namespace yorne {

Result<> saveGtfsRows(const std::vector<FareRow>& rows, const QString& outPath, FileSystemCalls& calls)
{
    QByteArray bytes;
    // "fares.CSV" is CSV too; any other ending gets the fare data format.
    if (outPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        bytes = writeFareCsv(rows);
    } else {
        const Result<QByteArray> file = serializeFareFile(rows);
        if (!file) {
            return Failure{QCoreApplication::translate("yorne::GtfsImport", "運賃データを作れません: %1")
                               .arg(file.message())};
        }
        bytes = *file;
    }
    const SafeSaveResult saved = saveFileSafely(outPath, bytes, calls);
    if (saved.ok()) return {};
    const QString path = elideMiddle(outPath);
    // Answered apart from the rest, since the message names the kind of thing at the path instead
    // of a system error.
    if (saved.failedStep == SafeSaveResult::Step::NotRegular) {
        return Failure{
            QCoreApplication::translate("yorne::GtfsImport", "「%1」は%2です。書き込みませんでした。")
                .arg(path, fileKindName(saved.kind))};
    }
    // Nothing stood there before: say so rather than speak of a previous file.
    return Failure{
        (saved.kind == FileKind::Missing
             ? QCoreApplication::translate("yorne::GtfsImport",
                                           "「%1」に書き込めません（%2）。ファイルは作られていません。")
             : QCoreApplication::translate("yorne::GtfsImport",
                                           "「%1」に書き込めません（%2）。前のファイルはそのままです。"))
            .arg(path, QString::fromLocal8Bit(std::strerror(saved.osError)))};
}

} // namespace yorne
