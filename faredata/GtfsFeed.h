#pragma once
// The files of a GTFS feed, read from a folder or from a .zip (through
// libzip). One feed object reads one feed; it keeps no state beyond its own
// open archive, so feeds on different threads do not meet.

#include "faredata/GtfsCsv.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

namespace yorne {

// The largest feed file that is read: a bigger one (or a zip entry that
// would unpack to more) is refused rather than filling the memory.
inline constexpr qint64 kGtfsMaxFileBytes = qint64(512) * 1024 * 1024;
// What a feed read reports once it was stopped through its cancel flag.
QString gtfsCancelledMessage();

// libzip by its run-time name: opened when the first zipped feed is read.
inline constexpr const char* kLibZipLibrary = "libzip.so.4";

class GtfsFeed {
public:
    GtfsFeed();
    ~GtfsFeed();
    GtfsFeed(const GtfsFeed&) = delete;
    GtfsFeed& operator=(const GtfsFeed&) = delete;

    // Opens a feed folder or a zipped feed. False with a message when the
    // path is missing, is neither a regular file nor a folder, or is no zip.
    bool open(const QString& feedPath, QString* error);
    // A flag another thread may set to stop the reading soon: the read that
    // notices it fails with gtfsCancelledMessage().
    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    enum class Read { Ok, Missing, Failed };
    // Reads and parses one file of the feed ("stops.txt"). Missing: the feed
    // has no such file (error holds a message for a file that is required).
    Read read(const QString& fileName, GtfsTable* table, QString* error);
    // Reads a file the import cannot do without: Missing is an error too.
    bool readRequired(const QString& fileName, GtfsTable* table, QString* error)
    {
        return read(fileName, table, error) == Read::Ok;
    }

private:
    // cut: the bytes stop early, after a header line with too many fields.
    Read readBytes(const QString& fileName, QByteArray* bytes, bool* cut, QString* error);

    struct Zip;
    QString path_;
    QString folder_;           // a feed folder, empty for a zip
    std::unique_ptr<Zip> zip_; // an open archive, null for a folder
    const std::atomic<bool>* cancel_ = nullptr;
};

} // namespace yorne
