/*
 * Opens a GTFS feed, a folder or a zip archive, and reads its files by name. open() settles which
 * kind it is, and readPieces() then hands a file piece by piece to a Pieces object, hiding the
 * difference. Two paths build on it: read() collects the bytes through readBytes(), parses them
 * into a table and keeps it in tables_, while stream() feeds a GtfsRecordReader without holding
 * the whole file. A successful open() has to come first. Cancelling is checked between pieces and
 * reported as a failure with its own code.
 */
#include "gtfs/GtfsFeed.h"

#include "core/LazyLibrary.h"
#include "core/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>
#include <zip.h>

namespace yorne {

namespace {

// libzip's functions, looked up when the first zipped feed is opened: the
// library and what it pulls in (a cryptography library among them) stay out
// of every run that imports no zipped feed.
// clang-format off
#define YORNE_LIBZIP_FUNCTIONS(X) \
    X(zip_open) \
    X(zip_discard) \
    X(zip_error_init_with_code) \
    X(zip_error_strerror) \
    X(zip_error_fini) \
    X(zip_strerror) \
    X(zip_name_locate) \
    X(zip_get_num_entries) \
    X(zip_get_name) \
    X(zip_stat_init) \
    X(zip_stat_index) \
    X(zip_fopen_index) \
    X(zip_fread) \
    X(zip_file_strerror) \
    X(zip_file_get_error) \
    X(zip_error_code_zip) \
    X(zip_fclose)
// clang-format on

YORNE_FUNCTION_TABLE(LibZip, bindLibZip, YORNE_LIBZIP_FUNCTIONS)

LibraryFunctions<LibZip>& libZipFunctions()
{
    // Built on the first call and shared from then on; the language makes sure this happens once,
    // even if several threads arrive together.
    static LibraryFunctions<LibZip> functions(QString::fromLatin1(kLibZipLibrary), bindLibZip);
    return functions;
}

} // namespace

// Owns the open archive and closes it with zip_discard, which writes nothing back. z is only a
// reference, so the function table has to outlive this object.
struct GtfsFeed::Zip {
    const LibZip& z;
    zip_t* archive = nullptr;
    explicit Zip(const LibZip& functions) : z(functions) {}
    ~Zip()
    {
        if (archive) z.zip_discard(archive);
    }
};

QString gtfsCancelledMessage()
{
    return QCoreApplication::translate("yorne::GtfsFeed", "GTFS-JPフィードの読み込みを中止しました。");
}

// Carries kGtfsCancelled beside the message, which the other failures built here do not, so a
// caller can tell a cancelled read from a broken feed.
Failure gtfsCancelled()
{
    return Failure{gtfsCancelledMessage(), kGtfsCancelled};
}

// Defined here, where Zip is a complete type, because destroying zip_ needs its destructor.
GtfsFeed::GtfsFeed() = default;
GtfsFeed::~GtfsFeed() = default;

namespace {

// The division drops fractions: 5.5 MiB is shown as 5, so a file just over the limit can show the
// same number as the limit.
QString tooLarge(const QString& fileName, qint64 bytes)
{
    return QCoreApplication::translate(
               "yorne::GtfsFeed",
               "GTFS-JPフィードの %1 は大きすぎます（%2 MiB）。読み込めるのは %3 MiB までです。")
        .arg(fileName)
        .arg(bytes / (1024 * 1024))
        .arg(kGtfsMaxFileBytes / (1024 * 1024));
}

QString longer(const QString& fileName, zip_uint64_t stated)
{
    return QCoreApplication::translate(
               "yorne::GtfsFeed",
               "GTFS-JPフィードの %1 は zip に記録された大きさ（%2 バイト）より長く展開されます。"
               "zip ファイルが壊れています。")
        .arg(fileName)
        .arg(stated);
}

// For codes that come without an archive or file to ask, as after a failed zip_open or a
// zip_fclose. The text belongs to e, so it is copied into a QString before zip_error_fini releases
// it.
QString zipError(const LibZip& z, int code)
{
    zip_error_t e;
    z.zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(z.zip_error_strerror(&e));
    z.zip_error_fini(&e);
    return text;
}

} // namespace

// Drops the previous folder and archive before any check, so a failed open leaves neither behind.
// A folder returns before libzip is touched and so works without the library.
Result<> GtfsFeed::open(const QString& feedPath)
{
    path_ = feedPath;
    folder_.clear();
    zip_.reset();
    if (feedPath.isEmpty()) {
        return Failure{
            QCoreApplication::translate("yorne::GtfsFeed", "GTFS-JPフィードが指定されていません。")};
    }
    const FileKind kind = fileKind(feedPath);
    if (kind == FileKind::Missing) {
        return Failure{
            QCoreApplication::translate("yorne::GtfsFeed", "GTFS-JPフィード「%1」が見つかりません。")
                .arg(elideMiddle(feedPath))};
    }
    if (kind == FileKind::Directory) {
        folder_ = feedPath;
        return {};
    }
    // Whatever is neither a folder nor a regular file is refused before libzip gets to open it.
    if (kind != FileKind::Regular) {
        return Failure{QCoreApplication::translate(
                           "yorne::GtfsFeed",
                           "GTFS-JPフィード「%1」は%2です。zip ファイルかフォルダーを指定してください。")
                           .arg(elideMiddle(feedPath), fileKindName(kind))};
    }
    const LibZip* z = libZipFunctions().get();
    if (!z) {
        const QString why = libZipFunctions().library().errorString();
        return Failure{QCoreApplication::translate(
                           "yorne::GtfsFeed",
                           "zip ファイルを読むためのライブラリ（%1）を読み込めないため、GTFS-JPフィード「%2」"
                           "を開けません%3。フォルダーに展開したフィードなら読み込めます。")
                           .arg(QString::fromLatin1(kLibZipLibrary), elideMiddle(feedPath),
                                why.isEmpty()
                                    ? QString()
                                    : QCoreApplication::translate("yorne::GtfsFeed", "（%1）").arg(why))};
    }
    int code = 0;
    // On failure libzip returns null and leaves the reason in code, as there is no archive to ask
    // for its error.
    zip_t* archive = z->zip_open(QFile::encodeName(feedPath).constData(), ZIP_RDONLY, &code);
    if (!archive) {
        return Failure{QCoreApplication::translate(
                           "yorne::GtfsFeed", "GTFS-JPフィード「%1」を zip ファイルとして開けません（%2）。")
                           .arg(elideMiddle(feedPath), zipError(*z, code))};
    }
    // From here on the destructor of Zip closes the archive, when the feed goes away or open() is
    // called again.
    zip_ = std::make_unique<Zip>(*z);
    zip_->archive = archive;
    return {};
}

namespace {

QString missingMessage(const QString& fileName)
{
    return QCoreApplication::translate("yorne::GtfsFeed", "GTFS-JPフィードに %1 がありません。")
        .arg(fileName);
}

} // namespace

// Returns true when the file was read or the receiver asked to stop, false when the feed has no
// such file, and a failure otherwise. The receiver gets expect() once, then room() and took() in
// turn for each piece, and at the end took() with 0 bytes. That last call is left out after a stop
// or a failure, so it marks a file read to its end.
Result<bool> GtfsFeed::readPieces(const QString& fileName, Pieces& into)
{
    if (!zip_) {
        const QString path = QDir(folder_).filePath(fileName);
        const FileKind kind = fileKind(path);
        if (kind == FileKind::Missing) return false;
        if (kind != FileKind::Regular)
            return Failure{QCoreApplication::translate("yorne::GtfsFeed",
                                                       "GTFS-JPフィードの %1 は%2です。読み込めません。")
                               .arg(fileName, fileKindName(kind))};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Failure{
                QCoreApplication::translate("yorne::GtfsFeed", "GTFS-JPフィードの %1 を開けません（%2）。")
                    .arg(fileName, file.errorString())};
        // The size is checked before expect(), so the receiver never reserves room for a file over
        // the limit.
        if (file.size() > kGtfsMaxFileBytes) return Failure{tooLarge(fileName, file.size())};
        into.expect(file.size());
        // Read in pieces: a header of far too many fields stops the read early.
        constexpr qint64 kPiece = 1024 * 1024;
        qint64 total = 0;
        for (;;) {
            if (cancelled()) return gtfsCancelled();
            qsizetype want = kPiece;
            // The receiver owns the buffer and may change want, so both are asked for anew before
            // each read.
            char* room = into.room(&want);
            const qint64 n = file.read(room, want);
            if (n < 0)
                return Failure{QCoreApplication::translate("yorne::GtfsFeed",
                                                           "GTFS-JPフィードの %1 を読めません（%2）。")
                                   .arg(fileName, file.errorString())};
            if (total + n > kGtfsMaxFileBytes) // it grew since its size was asked
                return Failure{tooLarge(fileName, total + n)};
            total += n;
            bool stop = false;
            // Called for n == 0 as well, before the loop ends: this is how the receiver learns
            // that the file is complete.
            if (Result<> took = into.took(qsizetype(n), &stop); !took) return failureOf(took);
            if (n == 0 || stop) break;
        }
        return true;
    }

    const LibZip& z = zip_->z;
    zip_t* archive = zip_->archive;
    const QByteArray name = fileName.toUtf8();
    // Looks for the name at the top level of the archive first, so a file there wins over one in a
    // folder.
    zip_int64_t index = z.zip_name_locate(archive, name.constData(), 0);
    if (index < 0) {
        // A feed zipped with its folder keeps its files one level down.
        const QByteArray suffix = '/' + name;
        // For stops.txt this accepts feed/stops.txt but not a/b/stops.txt, which has two slashes;
        // the first match is taken. An entry whose name cannot be had counts as empty and so never
        // matches.
        const zip_int64_t count = z.zip_get_num_entries(archive, 0);
        for (zip_int64_t e = 0; e < count && index < 0; ++e) {
            const char* entry = z.zip_get_name(archive, zip_uint64_t(e), 0);
            const QByteArray entryName(entry ? entry : "");
            if (entryName.endsWith(suffix) && entryName.count('/') == 1) index = e;
        }
    }
    if (index < 0) return false;
    zip_stat_t st;
    z.zip_stat_init(&st);
    // The size has to be known, since the limit, the read loop and the final check all rest on it;
    // libzip marks the fields it filled in st.valid.
    if (z.zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return Failure{QCoreApplication::translate("yorne::GtfsFeed",
                                                   "GTFS-JPフィードの %1 の大きさがわかりません（%2）。")
                           .arg(fileName, QString::fromLocal8Bit(z.zip_strerror(archive)))};
    // The stated size is unsigned and can exceed what a qint64 holds, so it is capped at 2^62 for
    // the message, where it would otherwise turn negative.
    if (st.size > zip_uint64_t(kGtfsMaxFileBytes))
        return Failure{tooLarge(fileName, qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 62)))};
    zip_file_t* file = z.zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return Failure{QCoreApplication::translate("yorne::GtfsFeed",
                                                   "GTFS-JPフィードの %1 を zip から取り出せません（%2）。")
                           .arg(fileName, QString::fromLocal8Bit(z.zip_strerror(archive)))};
    // What inflates is read to its end, so that libzip checks its CRC, and
    // refused as soon as it passes the size the archive states: never more
    // than that is taken.
    constexpr qsizetype kChunk = 256 * 1024;
    into.expect(qint64(st.size));
    // The loop leaves by break and keeps its outcome in r and stop, so that the file is closed in
    // one place on every path.
    Result<> r;
    bool stop = false;
    zip_uint64_t total = 0;
    for (;;) {
        if (cancelled()) {
            r = gtfsCancelled();
            break;
        }
        // Never more than the stated size and one byte, which tells a longer member.
        qsizetype want = kChunk;
        char* room = into.room(&want);
        // The check below keeps total <= st.size, so the subtraction cannot wrap. For a member of
        // 1000 bytes the first call asks for at most 1001; once all 1000 are in, it asks for 1,
        // which should give 0 at the end.
        const zip_uint64_t most = std::min<zip_uint64_t>(zip_uint64_t(want), st.size - total + 1);
        const zip_int64_t n = z.zip_fread(file, room, most);
        if (n < 0) {
            // The error is read while the file is still open, because zip_fclose frees it.
            const bool crc = z.zip_error_code_zip(z.zip_file_get_error(file)) == ZIP_ER_CRC;
            r = Failure{crc ? QCoreApplication::translate(
                                  "yorne::GtfsFeed",
                                  "GTFS-JPフィードの %1 は zip の中で壊れています（CRC が合いません）。")
                                  .arg(fileName)
                            : QCoreApplication::translate(
                                  "yorne::GtfsFeed", "GTFS-JPフィードの %1 を zip から取り出せません（%2）。")
                                  .arg(fileName, QString::fromLocal8Bit(z.zip_file_strerror(file)))};
            break;
        }
        // Checked before took(), so a piece that passes the stated size never reaches the
        // receiver.
        if (total + zip_uint64_t(n) > st.size) {
            r = Failure{longer(fileName, st.size)};
            break;
        }
        total += zip_uint64_t(n);
        // The end of the member is handed over too (0 bytes) only once it checked out below.
        if (n == 0) break;
        r = into.took(qsizetype(n), &stop);
        if (!r || stop) break;
    }
    // Closing comes before the verdicts, whose order matters: an error from the loop goes first,
    // and after a requested stop the rest is skipped, as a member read only in part can satisfy
    // neither the CRC nor the size.
    const int closed = z.zip_fclose(file);
    if (!r) return failureOf(r);
    if (stop) return true;
    if (closed != 0)
        return Failure{closed == ZIP_ER_CRC
                           ? QCoreApplication::translate(
                                 "yorne::GtfsFeed",
                                 "GTFS-JPフィードの %1 は zip の中で壊れています（CRC が合いません）。")
                                 .arg(fileName)
                           : QCoreApplication::translate(
                                 "yorne::GtfsFeed", "GTFS-JPフィードの %1 を zip から取り出せません（%2）。")
                                 .arg(fileName, zipError(z, closed))};
    // A member that ended early without an error from libzip is caught here.
    if (total != st.size)
        return Failure{total < st.size ? QCoreApplication::translate(
                                             "yorne::GtfsFeed",
                                             "GTFS-JPフィードの %1 が zip の中で途中までしかありません。")
                                             .arg(fileName)
                                       : longer(fileName, st.size)};
    // Only now is the end announced, so a receiver that finishes its work on 0 bytes does so only
    // for a member that passed all the checks.
    if (Result<> took = into.took(0, &stop); !took) return failureOf(took);
    return true;
}

// Sets *cut when reading stopped early at a header with too many fields. bytes then holds only the
// start of the file, yet the result is still true, so the caller has to look at *cut before using
// them.
Result<bool> GtfsFeed::readBytes(const QString& fileName, QByteArray* bytes, bool* cut)
{
    // The whole file, in a buffer sized once to what the file says it holds.
    struct Whole : Pieces {
        QByteArray* bytes;
        bool* cut;
        std::vector<char> piece;
        GtfsHeaderScan header;
        Whole(QByteArray* b, bool* c) : bytes(b), cut(c) {}
        void expect(qint64 size) override { bytes->reserve(qsizetype(size)); }
        char* room(qsizetype* size) override
        {
            // The pointer holds until the next resize, which is enough because took() copies the
            // piece out before room() is called again.
            piece.resize(size_t(*size));
            return piece.data();
        }
        Result<> took(qsizetype size, bool* stop) override
        {
            bytes->append(piece.data(), size);
            // A header of more fields than a table may have needs no more bytes to be refused.
            if (size > 0 && header.add(piece.data(), size)) *stop = *cut = true;
            return {};
        }
    } whole(bytes, cut);
    *cut = false;
    bytes->clear();
    Result<bool> r = readPieces(fileName, whole);
    // A missing or failed file leaves no partial bytes behind.
    if (!r || !*r) bytes->clear();
    return r;
}

// Passes the file to the reader as it arrives and keeps nothing in tables_, so a second call reads
// the file again. A missing file is a failure here, unlike in read().
Result<> GtfsFeed::stream(const QString& fileName, GtfsRecordReader* reader)
{
    struct Streamed : Pieces {
        GtfsRecordReader* reader;
        explicit Streamed(GtfsRecordReader* r) : reader(r) {}
        // A row longer than a piece makes the next piece as large: each byte is scanned few times.
        char* room(qsizetype* size) override
        {
            *size = std::max(*size, reader->pending());
            return reader->room(*size);
        }
        Result<> took(qsizetype size, bool*) override
        {
            // No bytes more: the file ended.
            QString error;
            // A piece with bytes only needs take() to succeed. On the closing call with 0 bytes
            // finish() has to succeed too, and the error of whichever failed is passed on.
            if (reader->take(size, &error) && (size > 0 || reader->finish(&error))) return {};
            return Failure{error};
        }
    } streamed(reader);
    if (cancelled()) return gtfsCancelled();
    const Result<bool> r = readPieces(fileName, streamed);
    // An error from the reader arrives as a plain message without a code, so after a cancel it is
    // replaced by the cancel failure.
    if (!r) return cancelled() ? gtfsCancelled() : failureOf(r);
    if (!*r) return Failure{missingMessage(fileName)};
    return {};
}

// A null table in a successful result means that the feed does not have the file. The feed owns
// the table behind the pointer through tables_, so callers must not delete it.
Result<const GtfsTable*> GtfsFeed::read(const QString& fileName)
{
    if (cancelled()) return gtfsCancelled();
    // A stored null is an answer too: the file is known to be missing and is not looked for again.
    // Failures are not stored, so a later call tries once more.
    if (const auto it = tables_.constFind(fileName); it != tables_.constEnd())
        return static_cast<const GtfsTable*>(it->get());
    QByteArray bytes;
    bool cut = false;
    const Result<bool> r = readBytes(fileName, &bytes, &cut);
    if (!r) return failureOf(r);
    if (!*r) {
        tables_.insert(fileName, nullptr);
        return static_cast<const GtfsTable*>(nullptr);
    }
    auto parsed = std::make_shared<GtfsTable>();
    QString error;
    // A header cut off in the middle could still parse as a shorter, valid one, so success alone
    // is not enough here and cut has to be checked as well.
    if (parsed->parse(bytes, fileName, &error, cancel_)) {
        // the parser refuses such a header; never take the part that was read
        if (cut) return Failure{gtfsTooManyFieldsMessage(fileName, 1)};
        // Fetched before the move empties parsed. The table itself stays where it is on the heap,
        // so the pointer holds even when tables_ grows.
        const GtfsTable* table = parsed.get();
        tables_.insert(fileName, std::move(parsed));
        return table;
    }
    // parse() is given the cancel flag and may have stopped because of it, so a cancel is reported
    // as such and not as a parse error.
    if (cancelled()) return gtfsCancelled();
    return Failure{error};
}

// On success the table is never null, so callers can use it without a check.
Result<const GtfsTable*> GtfsFeed::readRequired(const QString& fileName)
{
    Result<const GtfsTable*> r = read(fileName);
    if (r && !*r) return Failure{missingMessage(fileName)};
    return r;
}

} // namespace yorne
