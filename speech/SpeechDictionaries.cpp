/*
 * Layers two dictionary files over a built-in table and rebuilds the result only when needed. A
 * refresh compares each file's stamp with the one kept from its last read, reads again what
 * differs, then merges built-in, user and route entries in that order. A new route file therefore
 * changes nothing until the next refresh.
 */
#include "speech/SpeechDictionaries.h"

#include "readings/BusVocabulary.h"
#include "speech/MeCabReader.h"

#include <QFile>
#include <sys/stat.h>

namespace yorne {

namespace {

const ReadingTable& builtInTable()
{
    static const ReadingTable table = busReadingTable();
    return table;
}

} // namespace

SpeechDictionaries::SpeechDictionaries(const QString& userFile) : table_(builtInTable())
{
    user_.path = userFile;
}

void SpeechDictionaries::setRouteFile(const QString& file)
{
    if (file == route_.path) return;
    // The entries of the previous route leave the table at the next refresh.
    if (!readOrEmpty(route_.read).entries.isEmpty()) stale_ = true;
    // Clears loaded, so the next reload reads the new path even if its stamp equals the old one;
    // the old entries go too, which is why stale_ must be set first.
    route_ = Source{};
    route_.path = file;
}

SpeechDictionaries::Stamp SpeechDictionaries::stampOf(const QString& path)
{
    Stamp stamp;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Tells apart a file replaced by another of equal size and time.
    stamp.inode = st.st_ino;
    return stamp;
}

bool SpeechDictionaries::reload(Source& source)
{
    const Stamp stamp = stampOf(source.path);
    if (source.loaded && stamp == source.stamp) return false;
    const bool hadEntries = !readOrEmpty(source.read).entries.isEmpty();
    source.loaded = true;
    source.stamp = stamp;
    source.read = stamp.exists ? readReadingDictionary(source.path) : ReadingDictionaryFile{};
    // Emptying a file counts as a change, since its old entries must leave the table.
    return hadEntries || !readOrEmpty(source.read).entries.isEmpty();
}

bool SpeechDictionaries::refresh()
{
    // Both are looked at every time: a change of either rebuilds the table.
    const bool userChanged = reload(user_);
    const bool routeChanged = reload(route_);
    if (!userChanged && !routeChanged && !stale_) return false;
    stale_ = false;
    // Starting afresh drops deleted entries, which adding alone would keep.
    table_ = builtInTable();
    table_.add(readOrEmpty(user_.read).entries);
    table_.add(readOrEmpty(route_.read).entries);
    return true;
}

QString voiceReading(MeCabReader& reader, const ReadingTable& table, const QString& text)
{
    return reader.readingOf(text, table);
}

} // namespace yorne
