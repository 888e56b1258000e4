#pragma once
// The reading dictionary (読み辞書): words the voice reads as their owner
// wrote them, stop names above all. One file in the user's configuration
// folder, and an optional one beside a route's announcement files, so that
// the route's readings travel with its data.
//
// The file is UTF-8 text (a byte order mark is allowed), one entry a line:
//
//     # a comment line
//     池ノ上<TAB>いけのうえ
//     髙田橋,たかたばし
//
// the written form (表記), a tab, and its reading in hiragana or katakana
// (ー allowed); a comma separates them when the line has no tab. Blanks
// around either part are ignored, so are blank lines and lines starting
// with #. A line without a separator, with an empty part, a reading that is
// not kana, or a written form longer than kMaxReadingSurfaceChars is
// reported with its line number and skipped; the other lines still count.
// A file longer than kMaxReadingDictionaryBytes, or anything that is not a
// regular file, is refused whole.

#include "core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace yorne {

struct ReadingEntry {
    QString surface; // as written in the text
    QString reading; // hiragana or katakana
    bool operator==(const ReadingEntry&) const = default;
};

struct ReadingDictionaryProblem {
    int line = 0; // 1-based
    QString message;
};

struct ReadingDictionaryFile {
    QList<ReadingEntry> entries;              // good lines, in file order
    QList<ReadingDictionaryProblem> problems; // bad lines, skipped
};

inline constexpr qsizetype kMaxReadingSurfaceChars = 64;
inline constexpr qsizetype kMaxReadingChars = 256;
inline constexpr qint64 kMaxReadingDictionaryBytes = 1024 * 1024;

ReadingDictionaryFile parseReadingDictionary(const QByteArray& utf8);
// A missing file: no entries, no problems. It fails when the file is there
// but cannot be read.
Result<ReadingDictionaryFile> readReadingDictionary(const QString& path);
// What a read gave; nothing when it failed (the voice then goes without it).
const ReadingDictionaryFile& readOrEmpty(const Result<ReadingDictionaryFile>& read);
// Empty when the entry can be used and written, else what is wrong, in Japanese.
QString readingEntryProblem(const ReadingEntry& e);
// The canonical text: a short header comment, then one "surface<TAB>reading"
// line per entry, LF line ends.
QByteArray writeReadingDictionary(const QList<ReadingEntry>& entries);
// The user's file (original, as read) with its entries as edited, every
// other byte as the user wrote it: comments, blank lines, the byte order
// mark, the order and the line ends of the lines whose entry was kept. A
// changed entry is written in its line's place with its line's end, a
// removed one leaves with its line, added ones follow the last line with
// the file's line end; lines that could not be read are dropped. origins
// tells for each entry the index among the original's entries it began
// as, -1 for one added. The empty original gives writeReadingDictionary().
QByteArray editedReadingDictionary(const QByteArray& original, const QList<ReadingEntry>& entries,
                                   const QList<int>& origins);
// Replaces the file whole (the folder is made when missing); on failure the
// old file is intact and the failure says why. Entries that readingEntryProblem
// refuses are not written: the save fails and names the first of them.
Result<> saveReadingDictionary(const QString& path, const QList<ReadingEntry>& entries);
// The same with text, the file's new content, holding those entries.
Result<> saveReadingDictionaryText(const QString& path, const QList<ReadingEntry>& entries,
                                   const QByteArray& text);
// "yomi.txt" in the user's configuration folder, beside speech.ini.
QString userReadingDictionaryPath();
// "yomi.txt" in the folder of a route's announcement files.
QString routeReadingDictionaryPath(const QString& announcementFolder);

} // namespace yorne
