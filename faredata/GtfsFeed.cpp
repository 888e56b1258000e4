/*
 * Opens a feed given as a folder or a zip archive and hands out its files as parsed tables. open
 * has to succeed before read: it sets either folder_ or zip_, and readBytes chooses its way by
 * whether zip_ is set. Both ways check the size limit before loading the contents and tell an
 * absent file from one that cannot be read. read then gives the bytes to GtfsTable::parse.
 */
#include "faredata/GtfsFeed.h"

#include "faredata/SafeSave.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <zip.h>

namespace yorne {

// Owns the libzip handle. Nothing is ever written to the archive, so it is dropped with
// zip_discard rather than closed with zip_close.
struct GtfsFeed::Zip {
    zip_t* archive = nullptr;
    ~Zip()
    {
        if (archive) zip_discard(archive);
    }
};

// Defined here, where Zip is a complete type, because unique_ptr needs that to delete it.
GtfsFeed::GtfsFeed() = default;
GtfsFeed::~GtfsFeed() = default;

namespace {

QString tooLarge(const QString& fileName, qint64 bytes)
{
    return QStringLiteral("GTFS-JPフィードの %1 は大きすぎます（%2 MiB）。読み込めるのは %3 MiB までです。")
        .arg(fileName)
        .arg(bytes / (1024 * 1024))
        .arg(kGtfsMaxFileBytes / (1024 * 1024));
}

QString zipError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // The text belongs to e, so it is copied before zip_error_fini releases it.
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

} // namespace

bool GtfsFeed::open(const QString& feedPath, QString* error)
{
    path_ = feedPath;
    folder_.clear();
    zip_.reset();
    if (feedPath.isEmpty()) {
        *error = QStringLiteral("GTFS-JPフィードが指定されていません。");
        return false;
    }
    const FileKind kind = fileKind(feedPath);
    if (kind == FileKind::Missing) {
        *error = QStringLiteral("GTFS-JPフィード「%1」が見つかりません。").arg(elideMiddle(feedPath));
        return false;
    }
    if (kind == FileKind::Directory) {
        // zip_ stays null, which sends readBytes to the folder. What the folder holds is not
        // looked at until a file is read.
        folder_ = feedPath;
        return true;
    }
    if (kind != FileKind::Regular) {
        *error = QStringLiteral("GTFS-JPフィード「%1」は%2です。zip ファイルかフォルダーを指定してください。")
                     .arg(elideMiddle(feedPath), fileKindName(kind));
        return false;
    }
    int code = 0;
    // libzip takes the path as bytes in the file system's encoding. On failure there is no archive
    // to ask, so the reason comes back in code.
    zip_t* archive = zip_open(QFile::encodeName(feedPath).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        *error = QStringLiteral("GTFS-JPフィード「%1」を zip ファイルとして開けません（%2）。")
                     .arg(elideMiddle(feedPath), zipError(code));
        return false;
    }
    zip_ = std::make_unique<Zip>();
    zip_->archive = archive;
    return true;
}

GtfsFeed::Read GtfsFeed::readBytes(const QString& fileName, QByteArray* bytes, QString* error)
{
    auto missing = [&] {
        *error = QStringLiteral("GTFS-JPフィードに %1 がありません。").arg(fileName);
        return Read::Missing;
    };
    if (!zip_) {
        const QString path = QDir(folder_).filePath(fileName);
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Missing) return missing();
        if (kind != FileKind::Regular) {
            *error = QStringLiteral("GTFS-JPフィードの %1 は%2です。読み込めません。")
                         .arg(fileName, fileKindName(kind));
            return Read::Failed;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error =
                QStringLiteral("GTFS-JPフィードの %1 を開けません（%2）。").arg(fileName, file.errorString());
            return Read::Failed;
        }
        if (file.size() > kGtfsMaxFileBytes) {
            *error = tooLarge(fileName, file.size());
            return Read::Failed;
        }
        *bytes = file.readAll();
        // readAll returns what it got even when it fails midway; without this test a part of the
        // file would pass for the whole.
        if (file.error() != QFileDevice::NoError) {
            *error =
                QStringLiteral("GTFS-JPフィードの %1 を読めません（%2）。").arg(fileName, file.errorString());
            return Read::Failed;
        }
        return Read::Ok;
    }

    zip_t* archive = zip_->archive;
    const QByteArray name = fileName.toUtf8();
    // A file at the archive's top comes first; the search one level down runs only without one.
    zip_int64_t index = zip_name_locate(archive, name.constData(), 0);
    if (index < 0) {
        // A feed zipped with its folder keeps its files one level down.
        const QByteArray suffix = '/' + name;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t e = 0; e < count && index < 0; ++e) {
            const char* entry = zip_get_name(archive, zip_uint64_t(e), 0);
            const QByteArray entryName(entry ? entry : "");
            // For stops.txt this takes feed/stops.txt but neither a/feed/stops.txt, with its two
            // slashes, nor feed/old_stops.txt, as the suffix begins with a slash. The first match
            // ends the search.
            if (entryName.endsWith(suffix) && entryName.count('/') == 1) index = e;
        }
    }
    if (index < 0) return missing();
    zip_stat_t st;
    zip_stat_init(&st);
    // st.size means something only when ZIP_STAT_SIZE is set in valid, and the buffer below is
    // sized by it.
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        *error = QStringLiteral("GTFS-JPフィードの %1 の大きさがわかりません（%2）。")
                     .arg(fileName, QString::fromLocal8Bit(zip_strerror(archive)));
        return Read::Failed;
    }
    // Compared unsigned; the cap at 2^62 keeps a huge size from turning negative in the message.
    if (st.size > zip_uint64_t(kGtfsMaxFileBytes)) {
        *error = tooLarge(fileName, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 62)));
        return Read::Failed;
    }
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file) {
        *error = QStringLiteral("GTFS-JPフィードの %1 を zip から取り出せません（%2）。")
                     .arg(fileName, QString::fromLocal8Bit(zip_strerror(archive)));
        return Read::Failed;
    }
    bytes->resize(qsizetype(st.size));
    qsizetype done = 0;
    bool failed = false;
    while (done < bytes->size()) {
        // One call may give fewer bytes than asked for, so reading goes on from done. No more than
        // the rest of the buffer is requested.
        const zip_int64_t n = zip_fread(file, bytes->data() + done, zip_uint64_t(bytes->size() - done));
        if (n < 0) {
            failed = true;
            *error = QStringLiteral("GTFS-JPフィードの %1 を zip から取り出せません（%2）。")
                         .arg(fileName, QString::fromLocal8Bit(zip_file_strerror(file)));
            break;
        }
        // The entry ended early. Without this the loop would spin; the shortfall is reported
        // below.
        if (n == 0) break;
        done += qsizetype(n);
    }
    zip_fclose(file);
    if (failed) return Read::Failed;
    if (done != bytes->size()) {
        *error = QStringLiteral("GTFS-JPフィードの %1 が zip の中で途中までしかありません。").arg(fileName);
        return Read::Failed;
    }
    return Read::Ok;
}

GtfsFeed::Read GtfsFeed::read(const QString& fileName, GtfsTable* table, QString* error)
{
    // The table shares these bytes, so they outlive this local.
    QByteArray bytes;
    const Read r = readBytes(fileName, &bytes, error);
    if (r != Read::Ok) return r;
    return table->parse(bytes, fileName, error) ? Read::Ok : Read::Failed;
}

} // namespace yorne
