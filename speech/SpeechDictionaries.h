#pragma once
// The readings the built-in voice applies before MeCab: the bus vocabulary,
// then the user's reading dictionary, then the one of the route being
// announced, each later one winning for the same written form. The files
// are looked at before each announcement (one stat each) and read again
// only when their size or modification time changed, so an edit is heard
// at the next announcement without a restart. A file that cannot be read
// counts as empty; a file with bad lines gives its good ones.

#include "readings/ReadingDictionary.h"
#include "readings/ReadingRules.h"

#include <QString>
#include <cstdint>

namespace yorne {

class MeCabReader;

class SpeechDictionaries {
public:
    // userFile: the user's reading dictionary; empty for none.
    explicit SpeechDictionaries(const QString& userFile);

    // The route's reading dictionary; empty for none. Takes effect at the
    // next refresh.
    void setRouteFile(const QString& file);
    QString routeFile() const { return route_.path; }
    QString userFile() const { return user_.path; }

    // Reads again the files that changed since they were last read; true
    // when the table changed.
    bool refresh();
    const ReadingTable& table() const { return table_; }
    // What was read of each file (its problems included), or why it could
    // not be read.
    const Result<ReadingDictionaryFile>& user() const { return user_.read; }
    const Result<ReadingDictionaryFile>& route() const { return route_.read; }

private:
    struct Stamp {
        bool exists = false;
        int64_t size = -1;
        int64_t modifiedNs = -1;
        uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Source {
        QString path;
        bool loaded = false;
        Stamp stamp;
        Result<ReadingDictionaryFile> read = ReadingDictionaryFile{};
    };
    static Stamp stampOf(const QString& path);
    static bool reload(Source& source);

    Source user_;
    Source route_;
    ReadingTable table_;
    bool stale_ = false; // the table holds entries of a file no longer used
};

// The reading the voice speaks for text: MeCab's, with the rules of table
// read over it where they are whole words of MeCab's analysis.
QString voiceReading(MeCabReader& reader, const ReadingTable& table, const QString& text);

} // namespace yorne
