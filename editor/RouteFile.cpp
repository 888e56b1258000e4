#include "editor/RouteFile.h"

#include "faredata/FareCsv.h"
#include "faredata/ReadCapped.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace yorne::editor {

RouteFormat formatOfPath(const QString& path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? RouteFormat::Csv : RouteFormat::Hy3;
}

RouteOpened openRouteFile(const QString& path)
{
    RouteOpened opened;
    const QString name = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        opened.error = QStringLiteral("「%1」を開けません。\n%2").arg(name, why);
        return opened;
    };
    if (const FileKind kind = fileKind(path); kind == FileKind::Missing)
        return fail(QStringLiteral("ファイルが見つかりません。"));
    else if (kind != FileKind::Regular)
        return fail(QStringLiteral("ファイルではなく%1です。").arg(fileKindName(kind)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const QByteArray bytes = readAtMost(file, kMaxUsefulFareFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    file.close();

    if (formatOfPath(path) == RouteFormat::Csv) {
        const FareCsvParse parsed = parseFareCsv(bytes);
        if (!parsed.ok) return fail(QStringLiteral("%1 行目：%2").arg(parsed.errorLine).arg(parsed.error));
        opened.rows = parsed.rows;
        opened.ok = true;
        return opened;
    }

    const FareFileParse parsed = readFareRecords(bytes);
    switch (parsed.status) {
    case FareFileParse::Status::Ok:
    case FareFileParse::Status::NoRows:
        break;
    case FareFileParse::Status::TooManyRows:
        return fail(QStringLiteral("停留所の数 %1 が、1 系統の上限 %2 を超えています。")
                        .arg(parsed.rowCount)
                        .arg(kFareRowCount));
    case FareFileParse::Status::NegativeCount:
    case FareFileParse::Status::SectionPastEnd:
        return fail(QStringLiteral("停留所の数が負（%1）です。").arg(parsed.rowCount));
    case FareFileParse::Status::Truncated:
        return fail(
            QStringLiteral("ファイルが %1 件目の停留所の途中で終わっています。").arg(parsed.failedRecord));
    }
    opened.rows = parsed.rows;
    opened.ok = true;
    if (parsed.firstBadNameRow > 0)
        opened.warnings << QStringLiteral(
                               "%1 行目の停留所名にシフトJISとして読めないバイトがあり、「\uFFFD」に"
                               "置き換えました。")
                               .arg(parsed.firstBadNameRow);
    if (parsed.firstAlteredNameRow > 0)
        opened.warnings << QStringLiteral(
                               "%1 行目の停留所名には同じ文字の別のコードが使われています。保存すると"
                               "標準のコードで書き直されます。")
                               .arg(parsed.firstAlteredNameRow);
    const QByteArray again = serializeFareFile(parsed.rows);
    if (!again.isEmpty() && bytes.size() > again.size() && bytes.startsWith(again))
        opened.warnings << QStringLiteral("最後の停留所の後に %1 バイトの余分なデータがあります。保存すると"
                                          "取り除かれます。")
                               .arg(bytes.size() - again.size());
    return opened;
}

RouteSaved saveRouteFile(const QString& path, const std::vector<FareRow>& rows, FileSystemCalls& calls)
{
    RouteSaved saved;
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    if (formatOfPath(path) == RouteFormat::Csv) {
        bytes = writeFareCsv(rows);
    } else {
        QString why;
        bytes = serializeFareFile(rows, &why);
        if (bytes.isEmpty()) {
            saved.error =
                QStringLiteral("「%1」に保存できません。\n停留所名か停留所の数が運賃データファイルに"
                               "書けません（%2）。")
                    .arg(name, why);
            return saved;
        }
    }
    const SafeSaveResult result = saveFileSafely(path, bytes, calls);
    if (result.ok()) {
        saved.ok = true;
        return saved;
    }
    const QString why = QString::fromLocal8Bit(std::strerror(result.osError));
    using Step = SafeSaveResult::Step;
    QString detail;
    switch (result.failedStep) {
    case Step::NotRegular:
        detail = QStringLiteral("ファイルではなく%1があるため、書き込みませんでした。")
                     .arg(fileKindName(result.kind));
        break;
    case Step::Resolve:
        detail = QStringLiteral("リンク先をたどれません（%1）。").arg(why);
        break;
    case Step::Create:
        detail = QStringLiteral("同じフォルダーに一時ファイルを作れません（%1）。").arg(why);
        break;
    case Step::Write:
    case Step::Sync:
    case Step::Close:
        detail = QStringLiteral("書き込めません（%1）。元のファイルはそのままです。").arg(why);
        break;
    case Step::Replace:
    case Step::None:
        detail = QStringLiteral("置き換えられません（%1）。元のファイルはそのままです。").arg(why);
        break;
    }
    saved.error = QStringLiteral("「%1」に保存できません。\n%2").arg(name, detail);
    return saved;
}

} // namespace yorne::editor
