/*
 * Reads a picture file into an image or an error number, and turns such a number into the text for
 * the user. The cached load compares the file's path, time and size with the last good load for
 * the same state and decodes only on a difference.
 */
#include "board/PanelPictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace yorne {

PanelLoad loadPanelPicture(const QString& path)
{
    QFileInfo info(path);
    // Tested before decoding, so that a missing file gives 53 and an unreadable one 75.
    if (!info.exists()) return {QImage(), 53};
    if (!info.isReadable()) return {QImage(), 75};
    QImageReader reader(path);
    // The content decides the format, so a PNG named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (!picture.isNull()) return {picture, 0};
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return {QImage(), 53};
    case QImageReader::DeviceError:
        return {QImage(), 57};
    default:
        return {QImage(), 481};
    }
}

QString panelErrorMessage(int number)
{
    QString detail;
    switch (number) {
    case 7:
    case 28:
    case 51:
        detail = QStringLiteral(
            "　内部的なエラーです。ほしなみ堂へ報告してください。エラー場所：frmCtl.Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        detail = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68:
        detail = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        break;
    case 481:
        detail = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    // Other numbers are shown without a detail text.
    default:
        break;
    }
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("エラーです。") + crlf + crlf + QStringLiteral("エラーコード：") +
           QString::number(number) + detail;
}

PanelLoad PanelPictures::load(int16_t state, const QString& path)
{
    const QFileInfo info(path);
    // state is the index here and must be 0..2.
    Cached& cache = cache_[size_t(state)];
    const bool same = cache.path == info.absoluteFilePath() && cache.modified == info.lastModified() &&
                      cache.size == info.size() && !cache.picture.isNull();
    if (same) return {cache.picture, 0};
    PanelLoad loaded = loadPanelPicture(path);
    if (loaded.errorNumber == 0)
        cache = Cached{info.absoluteFilePath(), info.lastModified(), info.size(), loaded.picture};
    else
        cache = Cached{};
    return loaded;
}

} // namespace yorne
