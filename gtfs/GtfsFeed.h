#pragma once
// The files of a GTFS feed, read from a folder or from a .zip (through
// libzip). One feed object reads one feed and keeps each table it parsed,
// so that a listing and the imports after it parse a file once; it shares
// nothing with other feed objects, so feeds on different threads do not
// meet (one feed object is used by one thread at a time).

#include "core/LazyLibraries.h"
#include "core/Result.h"
#include "gtfs/GtfsCsv.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <memory>

namespace yorne {

// The largest feed file that is read: a bigger one (or a zip entry that
// would unpack to more) is refused rather than filling the memory.
inline constexpr qint64 kGtfsMaxFileBytes = qint64(512) * 1024 * 1024;
// What a feed read reports once it was stopped through its cancel flag:
// gtfsCancelledMessage(), numbered kGtfsCancelled so that callers can tell
// a cancelled read from a failed one.
QString gtfsCancelledMessage();
inline constexpr int kGtfsCancelled = 1;
Failure gtfsCancelled();
template <class T> bool isGtfsCancelled(const Result<T>& result)
{
    return !result && result.number() == kGtfsCancelled;
}

class GtfsFeed {
public:
    // Forgets the cancel flag when it goes: a feed kept beyond one read
    // never holds on to the flag of a caller that may be gone.
    struct CancelScope {
        GtfsFeed& feed;
        CancelScope(GtfsFeed& f, const std::atomic<bool>* cancel) : feed(f) { feed.setCancel(cancel); }
        ~CancelScope() { feed.setCancel(nullptr); }
        CancelScope(const CancelScope&) = delete;
        CancelScope& operator=(const CancelScope&) = delete;
    };

    GtfsFeed();
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    // Opens a feed folder or a zipped feed. Fails when the path is missing,
    // is neither a regular file nor a folder, or is no zip.
    Result<> open(const QString& feedPath);
    // A flag another thread may set to stop the reading soon: the read that
    // notices it fails with gtfsCancelledMessage().
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    // Reads and parses one file of the feed ("stops.txt"), or gives the
    // table parsed before; the table stays valid as long as the feed. Null:
    // the feed has no such file.
    Result<const GtfsTable*> read(const QString& fileName);
    // Reads a file the import cannot do without: a missing one fails too.
    Result<const GtfsTable*> readRequired(const QString& fileName);
    // Reads a file as it arrives, handing its rows to reader (and keeping
    // none of it): for the files too large to hold whole. A missing file fails.
    Result<> stream(const QString& fileName, GtfsRecordReader* reader);

private:
    // Where the bytes of a file go as they arrive.
    struct Pieces {
        virtual ~Pieces() = default;
        virtual void expect(qint64) {} // the size the file states
        // Room for at least *size bytes; *size may grow.
        virtual char* room(qsizetype* size) = 0;
        // size bytes came into room(); *stop: no more are needed.
        virtual Result<> took(qsizetype size, bool* stop) = 0;
    };
    // False: the feed has no such file.
    Result<bool> readPieces(const QString& fileName, Pieces& into);
    // cut: the bytes stop early, after a header line with too many fields.
    Result<bool> readBytes(const QString& fileName, QByteArray* bytes, bool* cut);

    struct Zip;
    QString path_;
    QString folder_;           // a feed folder, empty for a zip
    std::unique_ptr<Zip> zip_; // an open archive, null for a folder
    const std::atomic<bool>* cancel_ = nullptr;
    QHash<QString, std::shared_ptr<const GtfsTable>> tables_; // null: the feed has no such file
};

} // namespace yorne
