/*
 * Builds the path of a route's fare data file, reads the file and fills the board's fare table
 * from it. A route held in memory is first serialized to the same format, so both ways of loading
 * meet in loadFareBytes, which parses the bytes and replaces the table. Failures go two ways: a
 * refusal shows its message through the prompter, while a missing, unreadable or cut-off file is
 * only returned for the caller to report. The table is cleared after the parse has succeeded, so a
 * failed load keeps the route on display.
 */
#include "board/DataIo.h"

#include "companion/Services.h"
#include "companion/TextValue.h"
#include "core/ReadCapped.h"
#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace yorne {

namespace {

// Builds a result for failures that are returned without a message box. Only kFileNotFound gives
// the status FileNotFound; other numbers give ReadError. rowCount stays 0 unless the caller fills
// it in afterwards.
FareLoadResult readError(int number, const QString& description)
{
    FareLoadResult r;
    r.status = number == fare_error::kFileNotFound ? FareLoadResult::Status::FileNotFound
                                                   : FareLoadResult::Status::ReadError;
    r.errorNumber = number;
    r.description = description;
    return r;
}

} // namespace

QString folderWithSeparator(const QString& folder)
{
    if (folder.isEmpty()) return folder;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder;
    // A folder with both kinds of separator, or with neither, gets "/": "data" becomes "data/",
    // while "C:\fares" becomes "C:\fares\".
    const bool windowsStyle = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    return folder + (windowsStyle ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString fareFilePath(const QString& folder, const QString& routeNumberText)
{
    // The route text goes through a number, so leading zeros do not reach the file name: folder
    // "data" and route "012" give "data/12.hy3".
    return folderWithSeparator(folder) + QString::number(numericValue(routeNumberText)) +
           QStringLiteral(".hy3");
}

QString missingRouteMessage(const QString& path)
{
    // A folder written with backslashes is shown as written; any other is
    // the absolute folder the file was looked for in.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // lastIndexOf gives -1 for a character that is absent. A bare file name therefore compares -1
    // with -1, is not taken as written, and is shown with the absolute working directory.
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    const QFileInfo file(path);
    const bool asWritten = backslash > slash;
    const QString folder = asWritten ? path.left(backslash) : QDir::cleanPath(file.absolutePath());
    const QString name = asWritten ? path.mid(backslash + 1) : file.fileName();
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("指定した系統のデータがありません...") + crlf +
           QStringLiteral("  探したフォルダー：") + elideMiddle(folder, 120) + crlf +
           QStringLiteral("  ファイル名：") + name;
}

DataIo::DataIo(Prompter& prompter, QString messageTitle)
    : prompter_(prompter), messageTitle_(std::move(messageTitle))
{
}

void DataIo::ClearFareTable()
{
    table_.clear();
}

QString DataIo::noRowsMessage()
{
    return QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
}

QString DataIo::sectionPastEndMessage()
{
    return QStringLiteral(
        "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
}

QString DataIo::tooManyRowsMessage(int16_t rowCount)
{
    return QStringLiteral("インデックスが有効範囲にありません。\r\n運賃データの数 %1 件は、1 系統で扱える %2 "
                          "件を超えています。")
        .arg(rowCount)
        .arg(kFareRowCount);
}

FareLoadResult DataIo::LoadFareFile(const QString& path, int16_t startSection, QWidget* owner)
{
    // Declared outside the block below so that the contents outlive the file object, whose
    // destructor closes the file.
    QByteArray bytes;
    {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists())
            return readError(fare_error::kFileNotFound, QStringLiteral("ファイルが見つかりません。"));
        // Only a regular file is opened: a named pipe would wait for a
        // writer forever and a device would read without end.
        if (const FileKind kind = fileKind(path); kind != FileKind::Regular)
            return readError(
                fare_error::kPathFileAccess,
                QStringLiteral("運賃データファイルではなく%1が指定されています。").arg(fileKindName(kind)));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Some failures to open do not report PermissionsError, so the file's own readable
            // flag is asked as well before the failure counts as a device error.
            if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
                return readError(fare_error::kPermissionDenied,
                                 QStringLiteral("運賃データファイルを読む権限がありません。"));
            return readError(
                fare_error::kDeviceIo,
                QStringLiteral("運賃データファイルを開けません（%1）。").arg(file.errorString()));
        }
        // The read is capped, so a huge file cannot fill the memory. The bytes alone do not tell a
        // short read from a failed one, hence the check of the file's error state afterwards.
        bytes = readAtMost(file, kMaxUsefulFareFileBytes);
        if (file.error() != QFileDevice::NoError)
            return readError(
                fare_error::kDeviceIo,
                QStringLiteral("運賃データファイルを読めません（%1）。").arg(file.errorString()));
    } // the file is closed here, before any message is shown
    return loadFareBytes(bytes, startSection, owner);
}

FareLoadResult DataIo::LoadFareRows(const std::vector<FareRow>& rows, int16_t startSection, QWidget* owner)
{
    // Going through the file format lets the parser apply the same checks as for a file. Rows that
    // cannot be serialized are returned as an error here, without a message box.
    const Result<QByteArray> bytes = serializeFareFile(rows);
    if (!bytes)
        return readError(fare_error::kSubscriptOutOfRange,
                         QStringLiteral("この路線は運賃データにできません（%1）。").arg(bytes.message()));
    return loadFareBytes(*bytes, startSection, owner);
}

FareLoadResult DataIo::loadFareBytes(const QByteArray& bytes, int16_t startSection, QWidget* owner)
{
    const FareFileParse parsed = parseFareFile(bytes, startSection);
    FareLoadResult result;
    result.rowCount = parsed.rowCount;

    // Fills in the shared result, shows the text and returns a copy. rowCount was set before, so a
    // refusal still reports the count the parser found.
    auto refuse = [&](const QString& text, MsgIcon icon, int number) {
        result.status = FareLoadResult::Status::Refused;
        result.errorNumber = number;
        result.description = text;
        prompter_.messageBox(owner, text, messageTitle_, icon, MsgButtons::Ok);
        return result;
    };

    switch (parsed.status) {
    case FareFileParse::Status::NoRows:
        return refuse(noRowsMessage(), MsgIcon::None, 0);
    case FareFileParse::Status::SectionPastEnd:
        return refuse(sectionPastEndMessage(), MsgIcon::None, 0);
    case FareFileParse::Status::TooManyRows:
        return refuse(tooManyRowsMessage(parsed.rowCount), MsgIcon::Error, fare_error::kSubscriptOutOfRange);
    case FareFileParse::Status::Truncated:
    case FareFileParse::Status::NegativeCount: {
        // readError starts from a fresh result, so the row count has to be copied over. These two
        // cases show no message box, unlike the refusals above.
        FareLoadResult error = readError(
            fare_error::kInputPastEnd,
            QStringLiteral("運賃データファイルが途中で終わっています（%1 件目）。").arg(parsed.failedRecord));
        error.rowCount = parsed.rowCount;
        return error;
    }
    case FareFileParse::Status::Ok:
        break;
    }

    // The new route replaces the old one only once it has been read completely.
    ClearFareTable();
    // Parsed rows count from 0 and table rows from 1. Fields 1 and 2 hold the name and the ticket
    // number, so data column k goes to field k + 2: column 1 is field 3, which StoreFareField puts
    // in cols[0].
    for (size_t i = 0; i < parsed.rows.size(); ++i) {
        const int r = int(i) + 1;
        const FareRow& row = parsed.rows[i];
        (void)StoreFareField(r, 1, row.StopName);
        (void)StoreFareField(r, 2, row.TicketNo);
        for (int k = 1; k <= kFareColumnCount; ++k)
            (void)StoreFareField(r, k + 2, row.Cols(k));
    }
    result.status = FareLoadResult::Status::Loaded;
    return result;
}

} // namespace yorne
