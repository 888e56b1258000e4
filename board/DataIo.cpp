#include "board/DataIo.h"

#include "companion/Cp932.h"
#include "companion/SafeSave.h"
#include "companion/Services.h"
#include "companion/TextValue.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace yorne {

namespace {

constexpr qsizetype kFixedRecordBytes = 2 + 2 + 2 * kFareColumnCount; // L, TicketNo, Cols
constexpr qsizetype kMaxNameBytes = 0xFFFF;
// The largest file whose records can all be read; bytes beyond record N are never used.
constexpr qint64 kMaxUsefulFileBytes = 2 + qint64(kFareRowCount) * (kFixedRecordBytes + kMaxNameBytes);

uint16_t readU16(const char* p)
{
    return uint16_t(uint8_t(p[0]) | (uint16_t(uint8_t(p[1])) << 8));
}

int16_t readI16(const char* p)
{
    return int16_t(readU16(p));
}

void appendI16(QByteArray& out, int16_t v)
{
    const auto u = uint16_t(v);
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
}

// The converter shows some undecodable bytes as U+001A and drops a lead byte
// left dangling at the end; make every such place a visible U+FFFD.
void markUndecodable(QString& name)
{
    name.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
    if (!name.contains(QChar(QChar::ReplacementCharacter))) name.append(QChar(QChar::ReplacementCharacter));
}

// Reads N records after the count; the checks on N are the caller's.
void readRecords(const QByteArray& bytes, FareFileParse& result, bool checkReencoding)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 2;
    std::vector<FareRow> rows;
    rows.reserve(size_t(result.rowCount));
    cp932::Decoder decoder;
    for (int r = 1; r <= result.rowCount; ++r) {
        if (size - pos < 2) {
            result.status = FareFileParse::Status::Truncated;
            result.failedRecord = r;
            return;
        }
        const qsizetype nameBytes = readU16(data + pos);
        if (size - pos < kFixedRecordBytes + nameBytes) {
            result.status = FareFileParse::Status::Truncated;
            result.failedRecord = r;
            return;
        }
        pos += 2;
        FareRow row;
        const QByteArray raw = QByteArray::fromRawData(data + pos, nameBytes);
        bool ok = true;
        row.StopName = decoder.decode(raw, &ok);
        if (!ok) {
            markUndecodable(row.StopName);
            if (result.firstBadNameRow == 0) result.firstBadNameRow = r;
        }
        if (checkReencoding && ok && result.firstAlteredNameRow == 0 && cp932::encode(row.StopName) != raw)
            result.firstAlteredNameRow = r;
        pos += nameBytes;
        row.TicketNo = readI16(data + pos);
        pos += 2;
        for (int k = 0; k < kFareColumnCount; ++k, pos += 2)
            row.cols[size_t(k)] = readI16(data + pos);
        rows.push_back(std::move(row));
    }
    result.rows = std::move(rows);
    result.status = FareFileParse::Status::Ok;
}

FareFileParse readCount(const QByteArray& bytes)
{
    FareFileParse result;
    result.rowCount = bytes.size() < 2 ? int16_t(0) : readI16(bytes.constData());
    return result;
}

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

bool FareRow::isEmpty() const
{
    return StopName.isEmpty() && TicketNo == 0 &&
           std::all_of(cols.begin(), cols.end(), [](int16_t v) { return v == 0; });
}

const FareRow& FareTable::Row(int r) const
{
    static const FareRow kEmpty;
    return r >= 1 && r <= kFareRowCount ? rows_[size_t(r - 1)] : kEmpty;
}

void FareTable::clear()
{
    for (FareRow& row : rows_)
        row = FareRow();
}

FareFileParse parseFareFile(const QByteArray& bytes, int16_t startSection)
{
    FareFileParse result = readCount(bytes);
    const int n = result.rowCount;
    if (n == 0) {
        result.status = FareFileParse::Status::NoRows;
    } else if (n < 0 || n - 1 < int(startSection)) {
        result.status = FareFileParse::Status::SectionPastEnd;
    } else if (n > kFareRowCount) {
        result.status = FareFileParse::Status::TooManyRows;
    } else {
        readRecords(bytes, result, false);
    }
    return result;
}

FareFileParse readFareRecords(const QByteArray& bytes)
{
    FareFileParse result = readCount(bytes);
    if (result.rowCount < 0) {
        result.status = FareFileParse::Status::NegativeCount;
    } else if (result.rowCount > kFareRowCount) {
        result.status = FareFileParse::Status::TooManyRows;
    } else {
        readRecords(bytes, result, true);
    }
    return result;
}

QByteArray serializeFareFile(const std::vector<FareRow>& rows, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    if (rows.size() > size_t(kFareRowCount))
        return fail(
            QStringLiteral("%1 rows: a fare file holds at most %2").arg(rows.size()).arg(kFareRowCount));
    QByteArray out;
    out.reserve(2 + qsizetype(rows.size()) * (kFixedRecordBytes + 16));
    appendI16(out, int16_t(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const FareRow& row = rows[i];
        bool ok = true;
        const QByteArray name = cp932::encode(row.StopName, &ok);
        if (!ok)
            return fail(
                QStringLiteral("row %1: the stop name \"%2\" has a character without a code page 932 code")
                    .arg(i + 1)
                    .arg(elideMiddle(row.StopName)));
        if (name.size() > kMaxNameBytes)
            return fail(QStringLiteral("row %1: the stop name is %2 bytes long, at most %3 fit")
                            .arg(i + 1)
                            .arg(name.size())
                            .arg(kMaxNameBytes));
        appendI16(out, int16_t(uint16_t(name.size())));
        out.append(name);
        appendI16(out, row.TicketNo);
        for (int16_t v : row.cols)
            appendI16(out, v);
    }
    if (error) error->clear();
    return out;
}

QString folderWithSeparator(const QString& folder)
{
    if (folder.isEmpty()) return folder;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder;
    const bool windowsStyle = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    return folder + (windowsStyle ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString fareFilePath(const QString& folder, const QString& routeNumberText)
{
    return folderWithSeparator(folder) + QString::number(numericValue(routeNumberText)) +
           QStringLiteral(".hy3");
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
            if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
                return readError(fare_error::kPermissionDenied,
                                 QStringLiteral("運賃データファイルを読む権限がありません。"));
            return readError(
                fare_error::kDeviceIo,
                QStringLiteral("運賃データファイルを開けません（%1）。").arg(file.errorString()));
        }
        bytes = file.read(kMaxUsefulFileBytes);
        if (file.error() != QFileDevice::NoError)
            return readError(
                fare_error::kDeviceIo,
                QStringLiteral("運賃データファイルを読めません（%1）。").arg(file.errorString()));
    } // the file is closed here, before any message is shown

    const FareFileParse parsed = parseFareFile(bytes, startSection);
    FareLoadResult result;
    result.rowCount = parsed.rowCount;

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
