#include "gtfs/GtfsImport.h"

#include "faredata/FareCsv.h"

#include <QCoreApplication>
#include <cstring>

namespace yorne {

bool saveGtfsRows(const std::vector<FareRow>& rows, const QString& outPath, QString* error,
                  FileSystemCalls& calls)
{
    QByteArray bytes;
    if (outPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        bytes = writeFareCsv(rows);
    } else {
        const Result<QByteArray> file = serializeFareFile(rows);
        if (!file) {
            *error = QCoreApplication::translate("yorne::GtfsImport", "運賃データを作れません: %1")
                         .arg(file.message());
            return false;
        }
        bytes = *file;
    }
    const SafeSaveResult saved = saveFileSafely(outPath, bytes, calls);
    if (saved.ok()) return true;
    const QString path = elideMiddle(outPath);
    if (saved.failedStep == SafeSaveResult::Step::NotRegular) {
        *error = QCoreApplication::translate("yorne::GtfsImport", "「%1」は%2です。書き込みませんでした。")
                     .arg(path, fileKindName(saved.kind));
        return false;
    }
    // Nothing stood there before: say so rather than speak of a previous file.
    *error = (saved.kind == FileKind::Missing
                  ? QCoreApplication::translate("yorne::GtfsImport",
                                                "「%1」に書き込めません（%2）。ファイルは作られていません。")
                  : QCoreApplication::translate("yorne::GtfsImport",
                                                "「%1」に書き込めません（%2）。前のファイルはそのままです。"))
                 .arg(path, QString::fromLocal8Bit(std::strerror(saved.osError)));
    return false;
}

} // namespace yorne
