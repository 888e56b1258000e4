/*
 * Turns a text file of written forms and their kana readings into entries and back, and keeps a
 * user's comments when the entries are edited. Bytes go from a size-limited read to the parser,
 * which yields entries together with numbered problems, so one bad line does not spoil the rest.
 * Saving takes the text ready made, either written afresh or merged into the earlier bytes, and
 * checks the entries before it touches the disk. Parser and save share one entry check, so what is
 * saved keeps to the rules by which it is read again. Failures come back as Japanese messages for
 * the user.
 */
#include "readings/ReadingDictionary.h"
#include "companion/ConfigStore.h"
#include "core/ReadCapped.h"
#include "core/TextLines.h"

#include "core/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yorne {

namespace {

const QString kFileName = QStringLiteral("yomi.txt");

bool isReadingChar(char32_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || // hiragana
           (c >= 0x30A1 && c <= 0x30FA) || // katakana
           c == 0x30FC;                    // ー
}

// The ideographic space U+3000 counts too, as Japanese input easily leaves one beside a word.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

// The second loop stops at b, so a string of blanks only gives an empty one.
QString trimmedBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b).toString();
}

QString quoted(const QString& path)
{
    return QStringLiteral("読み辞書「") + elideMiddle(path) + QStringLiteral("」");
}

// Takes the error number as a value because later system calls may overwrite errno.
QString osReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// Returns a message for the first rule broken, or an empty string for a good entry. The emptiness
// tests must stay first, since front() and back() below need at least one character.
QString readingEntryProblem(const ReadingEntry& e)
{
    if (e.surface.isEmpty()) return QStringLiteral("表記が空です。");
    if (e.reading.isEmpty()) return QStringLiteral("読みが空です。");
    if (e.surface.size() > kMaxReadingSurfaceChars)
        return QStringLiteral("表記が長すぎます（%1 文字まで）。").arg(kMaxReadingSurfaceChars);
    if (e.reading.size() > kMaxReadingChars)
        return QStringLiteral("読みが長すぎます（%1 文字まで）。").arg(kMaxReadingChars);
    // A tab would be taken for the separator and a line break would split the entry in two when
    // the file is read back.
    for (QChar c : e.surface) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral("表記にタブや改行は使えません。");
    }
    // The parser trims both fields, so an entry with outer blanks would not come back as it was
    // saved.
    if (isBlank(e.surface.front()) || isBlank(e.surface.back()) || isBlank(e.reading.front()) ||
        isBlank(e.reading.back()))
        return QStringLiteral("表記と読みの前後に空白は置けません。");
    if (e.surface.front() == QLatin1Char('#'))
        return QStringLiteral("「#」で始まる表記は使えません（注釈の行になります）。");
    // Goes by code points, so a character outside the BMP is judged once and not as two
    // surrogates. The middle dot ・ (U+30FB) lies just past the katakana range and is refused.
    for (char32_t c : e.reading.toUcs4()) {
        if (!isReadingChar(c)) return QStringLiteral("読みはひらがなかカタカナで書いてください。");
    }
    if (e.reading.front() == QChar(0x30FC)) return QStringLiteral("読みを「ー」で始めることはできません。");
    return {};
}

// Problems carry line numbers counted from 1, comments and blank lines included. Duplicate written
// forms are all kept, in file order.
ReadingDictionaryFile parseReadingDictionary(const QByteArray& utf8)
{
    ReadingDictionaryFile result;
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    int number = 0;
    forEachLine(bytes.toByteArray(), [&](QByteArrayView raw) {
        ++number;
        auto problem = [&](const QString& message) { result.problems.append({number, message}); };
        // A fresh decoder for each line keeps a bad byte in one line from marking the next as
        // faulty.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) {
            problem(QStringLiteral("UTF-8 として読めない文字があります。"));
            return;
        }
        const QString trimmed = trimmedBlanks(line);
        if (trimmed.isEmpty() || trimmed.front() == QLatin1Char('#')) return;
        // The cut is sought in the untrimmed line: in "\tよみ" trimming would remove the tab, and
        // the message would be about a missing separator instead of an empty written form.
        const QString& text = line;
        // A tab wins over a comma, so a written form may itself hold commas: "A,B\tえーびー" is cut at
        // 3 and gives "A,B".
        qsizetype cut = text.indexOf(QLatin1Char('\t'));
        if (cut < 0) cut = text.indexOf(QLatin1Char(','));
        if (cut < 0) {
            problem(QStringLiteral("表記と読みの区切り（タブかコンマ）がありません。"));
            return;
        }
        const ReadingEntry entry{trimmedBlanks(QStringView(text).first(cut)),
                                 trimmedBlanks(QStringView(text).sliced(cut + 1))};
        const QString why = readingEntryProblem(entry);
        if (!why.isEmpty()) {
            problem(why);
            return;
        }
        result.entries.append(entry);
    });
    return result;
}

Result<ReadingDictionaryFile> readReadingDictionary(const QString& path)
{
    // Opened without waiting (a FIFO would hold the open until a writer
    // comes) and examined on the open file, so that what was checked is
    // what is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    auto notRegular = [&](mode_t mode) {
        return Failure{quoted(path) + QStringLiteral("は通常のファイルではなく") +
                       fileKindName(fileKindOfMode(mode)) + QStringLiteral("のため、読みませんでした。")};
    };
    if (fd < 0) {
        // Saved at once, as the stat below may change errno. A missing file is no failure but an
        // empty dictionary.
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR) return ReadingDictionaryFile{};
        // A socket cannot be opened at all.
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            return notRegular(st.st_mode);
        return Failure{quoted(path) + QStringLiteral("を開けません：") + osReason(why)};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const Failure failure{quoted(path) + QStringLiteral("を調べられません：") + osReason(errno)};
        ::close(fd);
        return failure;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(st.st_mode);
    }
    const Failure tooLong{quoted(path) + QStringLiteral("は 1 MiB を超えるため、読みませんでした。")};
    if (st.st_size > kMaxReadingDictionaryBytes) {
        ::close(fd);
        return tooLong;
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it on every return below; until
    // then each exit closes it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failure{quoted(path) + QStringLiteral("を開けません：") + file.errorString()};
    }
    // One byte past the limit tells a file that grew meanwhile.
    const QByteArray bytes = readAtMost(file, kMaxReadingDictionaryBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failure{quoted(path) + QStringLiteral("を読めません：") + file.errorString()};
    if (bytes.size() > kMaxReadingDictionaryBytes) return tooLong;
    return parseReadingDictionary(bytes);
}

// The result refers into the argument when the read succeeded, so the caller must keep that alive;
// the empty one is static and outlives the call.
const ReadingDictionaryFile& readOrEmpty(const Result<ReadingDictionaryFile>& read)
{
    static const ReadingDictionaryFile empty;
    return read ? *read : empty;
}

QByteArray writeReadingDictionary(const QList<ReadingEntry>& entries)
{
    QByteArray out = QStringLiteral("# 読み辞書：1 行に 1 語、表記・タブ・読み（ひらがなかカタカナ）。"
                                    "# で始まる行は注釈です。\n")
                         .toUtf8();
    for (const ReadingEntry& e : entries) {
        out += e.surface.toUtf8();
        out += '\t';
        out += e.reading.toUtf8();
        out += '\n';
    }
    return out;
}

// Merges entries into the original bytes. origins[k] is the index, among the entries parsed from
// original, that entries[k] came from; a negative or absent one marks a new entry. Each index
// should occur once, as a later row replaces an earlier one in rowOf. Surviving entries stay on
// their old lines even if the list was reordered.
QByteArray editedReadingDictionary(const QByteArray& original, const QList<ReadingEntry>& entries,
                                   const QList<int>& origins)
{
    if (original.isEmpty()) return writeReadingDictionary(entries);
    const QByteArray bom("\xEF\xBB\xBF");
    const bool hasBom = original.startsWith(bom);
    const QByteArray text = hasBom ? original.mid(3) : original;
    QHash<int, qsizetype> rowOf; // original entry -> the entry it became
    for (qsizetype k = 0; k < entries.size() && k < origins.size(); ++k)
        if (origins[k] >= 0) rowOf.insert(origins[k], k);
    auto lineOf = [](const ReadingEntry& e) { return e.surface.toUtf8() + '\t' + e.reading.toUtf8(); };

    QByteArray out = hasBom ? bom : QByteArray();
    QByteArray lineEnd; // the file's first, for the lines added
    int entry = 0;      // entries of the original seen so far
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        qsizetype next = end;
        // CR LF counts as one line end, so that no empty line appears between the two.
        if (next < text.size())
            next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        const QByteArray line = text.mid(start, end - start);
        const QByteArray terminator = text.mid(end, next - end);
        if (lineEnd.isEmpty()) lineEnd = terminator;
        start = next;

        const ReadingDictionaryFile read = parseReadingDictionary(line);
        if (read.entries.size() == 1) {
            // The count must advance for removed entries as well, or the later origins would point
            // at the wrong lines.
            const auto row = rowOf.constFind(entry++);
            if (row == rowOf.constEnd()) continue; // removed
            const ReadingEntry& now = entries[*row];
            // An unchanged entry keeps its line byte for byte, with its comma or extra blanks; a
            // changed one is written anew with a tab.
            out += (now == read.entries[0] ? line : lineOf(now)) + terminator;
        } else if (read.problems.isEmpty()) {
            out += line + terminator; // a comment or a blank line
        }
    }
    if (lineEnd.isEmpty()) lineEnd = "\n";
    for (qsizetype k = 0; k < entries.size(); ++k) {
        // Entries with a place in the original were dealt with in the loop above; the rest are
        // added at the end.
        if (k < origins.size() && origins[k] >= 0 && origins[k] < entry) continue;
        // Ends a last line that had no line end: "A\tあ" plus a new B becomes "A\tあ\nB\tび\n". A BOM
        // alone is no line, hence the 3.
        if (out.size() > (hasBom ? 3 : 0) && !out.endsWith('\n') && !out.endsWith('\r')) out += lineEnd;
        out += lineOf(entries[k]) + lineEnd;
    }
    return out;
}

Result<> saveReadingDictionary(const QString& path, const QList<ReadingEntry>& entries)
{
    return saveReadingDictionaryText(path, entries, writeReadingDictionary(entries));
}

// Only entries are checked while text is what gets written, so the caller must make text from
// these same entries. One bad entry refuses the whole save before a folder is created.
Result<> saveReadingDictionaryText(const QString& path, const QList<ReadingEntry>& entries,
                                   const QByteArray& text)
{
    auto fail = [](const QString& why) { return Failure{why}; };
    for (const ReadingEntry& e : entries) {
        const QString why = readingEntryProblem(e);
        if (!why.isEmpty())
            return fail(QStringLiteral("「") + elideMiddle(e.surface, 40) + QStringLiteral("」：") + why +
                        QStringLiteral("読み辞書は保存しませんでした。"));
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("フォルダー「") + elideMiddle(info.absolutePath()) +
                    QStringLiteral("」を作れないため、読み辞書を保存できませんでした。"));
    const SafeSaveResult saved = saveFileSafely(path, text);
    if (saved.ok()) return {};
    using Step = SafeSaveResult::Step;
    switch (saved.failedStep) {
    case Step::NotRegular:
        return fail(quoted(path) + QStringLiteral("は通常のファイルではなく") + fileKindName(saved.kind) +
                    QStringLiteral("のため、保存しませんでした。"));
    case Step::Resolve:
        return fail(quoted(path) + QStringLiteral("のリンク先をたどれません：") + osReason(saved.osError));
    case Step::Create:
        return fail(quoted(path) + QStringLiteral("を保存できません：") + osReason(saved.osError));
    // These steps share the message below, which adds that the earlier dictionary is still there.
    case Step::Write:
    case Step::Sync:
    case Step::Close:
    case Step::Replace:
    case Step::None:
        break;
    }
    return fail(quoted(path) + QStringLiteral("を保存できません：") + osReason(saved.osError) +
                QStringLiteral("。前の読み辞書はそのまま残っています。"));
}

QString userReadingDictionaryPath()
{
    return ConfigStore::filePath(kFileName);
}

// The same file name as the user's own dictionary, but inside the folder of the announcements.
QString routeReadingDictionaryPath(const QString& announcementFolder)
{
    return QDir(announcementFolder).filePath(kFileName);
}

} // namespace yorne
