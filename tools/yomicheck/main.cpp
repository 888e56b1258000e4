// yomicheck: the readings of a route's announcements as the built-in voice
// will speak them, for checking a whole route without listening to it.

#include "announcements/TapeCsv.h"
#include "core/ProgramLanguage.h"
#include "core/SafeSave.h"
#include "readings/SpeechTextRules.h"
#include "speech/MeCabReader.h"
#include "speech/SpeechChunks.h"
#include "speech/SpeechDictionaries.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <cstdio>

namespace {

// Printed in the language of the user's locale.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "yomicheck",
    "使い方:\n"
    "  yomicheck [--dict 読み辞書] [--user 読み辞書 | --no-user] 放送データ.csv\n"
    "  yomicheck [--dict 読み辞書] [--user 読み辞書 | --no-user] --text 文 [文...]\n"
    "  （どちらにも --dic 辞書フォルダー を付けられます）\n"
    "  yomicheck --help\n"
    "\n"
    "放送データ（…tp.csv）の各行、または --text のあとの各文について、文と、内蔵の音声が\n"
    "読み上げる読み（カタカナ）を表示します。読みには、内蔵のバス用語、利用者の読み辞書、\n"
    "路線の読み辞書（この順に後のものが優先）が使われます。\n"
    "\n"
    "  --dict FILE  路線の読み辞書。省略すると放送データと同じフォルダーの yomi.txt\n"
    "               （--text のときは使いません）\n"
    "  --user FILE  利用者の読み辞書。省略すると設定フォルダーの yomi.txt\n"
    "  --no-user    利用者の読み辞書を使いません\n"
    "  --dic DIR    MeCab の辞書のフォルダー（IPA 辞書、NAIST 辞書、UniDic）。省略すると\n"
    "               内蔵の音声と同じ辞書（mecab-ipadic-utf8、なければ NAIST 辞書、UniDic の順）\n"
    "\n"
    "読み辞書は UTF-8 のテキストで、1 行に 1 語「表記<TAB>読み」（タブがなければコンマで区切る）、\n"
    "読みはひらがなかカタカナ、# で始まる行は注釈です。読めない行は行番号つきで知らせます。\n"
    "\n"
    "終了コード: 0 すべて読めた / 1 読みのない漢字がある（「!」の行）/\n"
    "            2 引数の誤り、または読めないファイル /\n"
    "            3 MeCab の辞書がない、または使えない辞書\n");

// Encodes as UTF-8 whatever the locale and ends the line itself, so callers pass text without a
// newline.
void print(FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
    std::fputc('\n', stream);
}

// Hands back the exit code for a bad command line, so that main can report and leave in one return
// statement.
int usageError(const QString& why)
{
    print(stderr, QStringLiteral("yomicheck: ") + why);
    std::fputs(QCoreApplication::translate("yomicheck", kUsage).toUtf8().constData(), stderr);
    return 2;
}

// Tells the dictionary's bad lines; false when it cannot be read at all.
bool reportDictionary(const QString& path, const yorne::Result<yorne::ReadingDictionaryFile>& read)
{
    if (!read) {
        print(stderr, QStringLiteral("yomicheck: ") + read.message());
        return false;
    }
    // A bad line is only reported and does not fail the file: the result stays true, and the
    // caller goes on with the other entries.
    for (const yorne::ReadingDictionaryProblem& p : read->problems)
        print(stderr, QCoreApplication::translate("yomicheck", "%1:%2: %3（この行は使いません）")
                          .arg(path)
                          .arg(p.line)
                          .arg(p.message));
    return true;
}

// A dictionary named on the command line must be there to be read.
bool namedDictionaryIsThere(const QString& path)
{
    // Only a missing file and a link loop are refused here. Whatever else the path names passes,
    // and a failure to read it shows up later in reportDictionary().
    const yorne::FileKind kind = yorne::fileKind(path);
    if (kind == yorne::FileKind::Missing) {
        print(stderr,
              QCoreApplication::translate("yomicheck", "yomicheck: 読み辞書「%1」がありません。").arg(path));
        return false;
    }
    if (kind == yorne::FileKind::LinkLoop) {
        print(stderr,
              QCoreApplication::translate("yomicheck", "yomicheck: 読み辞書「%1」は%2のため、読めません。")
                  .arg(path, yorne::fileKindName(kind)));
        return false;
    }
    return true;
}

// Prints the reading of text as the board speaks it, piece by piece, so that
// a long line takes no more memory than one piece does; the kanji without a
// reading are added to unread, each once.
void printReading(yorne::MeCabReader& reader, const yorne::ReadingTable& table, const QString& text,
                  QStringList& unread)
{
    // Lives for the whole text, not for one piece, so a kanji that turns up unread in two pieces
    // is still listed once. The list beside it keeps the order of first appearance.
    QSet<QString> seen;
    std::fputs("    ", stdout);
    const qsizetype chunkChars = yorne::SpeechLimits{}.chunkChars;
    // English runs are spoken as written, by the English voice.
    for (const yorne::SpeechRun& run : yorne::speechRuns(text)) {
        if (run.english) {
            std::fputs(run.text.toUtf8().constData(), stdout);
            continue;
        }
        // Each round reads the characters from "from" up to but not including "to", then starts
        // the next piece at "to". Pieces therefore neither overlap nor leave gaps, and the loop
        // ends only because nextSpeechChunk() moves forward each time.
        for (qsizetype from = 0; from < run.text.size();) {
            const qsizetype to = yorne::nextSpeechChunk(run.text, from, chunkChars);
            QStringList pieceUnread;
            const QString reading = reader.readingOf(run.text.mid(from, to - from), table, &pieceUnread);
            // Written out at once and without a newline, so the pieces and the English runs
            // between them join into one output line; the newline follows after the last run.
            std::fputs(reading.toUtf8().constData(), stdout);
            for (const QString& kanji : pieceUnread) {
                if (seen.contains(kanji)) continue;
                seen.insert(kanji);
                unread.append(kanji);
            }
            from = to;
        }
    }
    // One reader serves all the lines of a run, so it is cleared here, after the last piece of
    // this text.
    reader.clear();
    std::fputc('\n', stdout);
}

// One text to be read. Both input modes are brought to this form, so the printing loop in main
// need not know where a text came from.
struct Line {
    QString label; // the line number of the announcement file, or the argument's
    QString text;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    yorne::installProgramTranslation(app);
    // The user's configuration folder of the program itself.
    QCoreApplication::setOrganizationName(QStringLiteral("Yorne"));
    // Both names are set before userReadingDictionaryPath() is called below, so that a
    // per-application path Qt derives from them is the board program's and not this tool's.
    QCoreApplication::setApplicationName(QStringLiteral("YorneBoard"));
    const QStringList args = QCoreApplication::arguments().mid(1);

    // The user dictionary starts at its default path and the route dictionary empty. An empty path
    // means that the dictionary is not used.
    QString routeDictionary, userDictionary = yorne::userReadingDictionaryPath(), tapeFile;
    // The two "given" flags tell a dictionary named on the command line from a default one:
    // failing to read a named one ends the run with code 2, while a default one is merely
    // reported.
    bool routeGiven = false, userGiven = false, textMode = false;
    QStringList texts, mecabDirs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The reference is bound to the option's own element, not to the index, so it still names
        // the option after ++i has stepped on to the value.
        const QString& a = args[i];
        // Tested first, so everything after --text is a sentence, even one that looks like an
        // option: "--text --help" reads the word "--help" aloud as text.
        if (textMode) {
            texts << a;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(QCoreApplication::translate("yomicheck", kUsage).toUtf8().constData(), stdout);
            return 0;
        } else if (a == QLatin1String("--dict") || a == QLatin1String("--user")) {
            if (i + 1 >= args.size())
                return usageError(
                    a + QCoreApplication::translate("yomicheck", " のあとにファイルがありません。"));
            (a == QLatin1String("--dict") ? routeDictionary : userDictionary) = args[++i];
            (a == QLatin1String("--dict") ? routeGiven : userGiven) = true;
        } else if (a == QLatin1String("--dic")) {
            if (i + 1 >= args.size())
                return usageError(
                    a + QCoreApplication::translate("yomicheck", " のあとにフォルダーがありません。"));
            // Assigned rather than appended: the last --dic wins, and the folder named replaces
            // the whole default list.
            mecabDirs = {args[++i]};
        } else if (a == QLatin1String("--no-user")) {
            // Later options override earlier ones: "--user X --no-user" uses no user dictionary,
            // while "--no-user --user X" uses X.
            userDictionary.clear();
            userGiven = false;
        } else if (a == QLatin1String("--text")) {
            textMode = true;
        } else if (a.startsWith(QLatin1Char('-'))) {
            return usageError(QCoreApplication::translate("yomicheck", "知らないオプションです：") + a);
        } else if (tapeFile.isEmpty()) {
            tapeFile = a;
        } else {
            return usageError(
                QCoreApplication::translate("yomicheck", "放送データは一つだけ指定してください。"));
        }
    }
    // Words after --text never become the announcement file, so this catches a file name placed
    // before it, as in "tp.csv --text 文".
    if (textMode && !tapeFile.isEmpty())
        return usageError(
            QCoreApplication::translate("yomicheck", "放送データと --text は一緒に使えません。"));
    if (textMode && texts.isEmpty())
        return usageError(QCoreApplication::translate("yomicheck", "--text のあとに文がありません。"));
    if (!textMode && tapeFile.isEmpty())
        return usageError(QCoreApplication::translate("yomicheck", "放送データを指定してください。"));

    QList<Line> lines;
    if (textMode) {
        // Labels count from 1, so the first sentence is printed as "1: ...".
        for (qsizetype i = 0; i < texts.size(); ++i)
            lines.append({QString::number(i + 1), texts[i]});
    } else {
        const yorne::Result<QByteArray> bytes = yorne::readTapeFile(tapeFile);
        if (!bytes) {
            print(stderr, QStringLiteral("yomicheck: ") + bytes.message());
            return 2;
        }
        const yorne::Result<QList<yorne::TapeEntry>> parsed = yorne::parseTapeCsv(*bytes);
        if (!parsed) {
            print(stderr,
                  QStringLiteral("yomicheck: %1:%2: ").arg(tapeFile).arg(parsed.number()) + parsed.message());
            return 2;
        }
        for (qsizetype i = 0; i < parsed->size(); ++i)
            lines.append({QString::number(i + 1), (*parsed)[i].Text});
        // Only announcement mode looks for a dictionary beside its input. With --text there is no
        // such folder, and the path stays empty unless --dict was given.
        if (!routeGiven)
            routeDictionary = yorne::routeReadingDictionaryPath(QFileInfo(tapeFile).absolutePath());
    }
    if (routeGiven && !namedDictionaryIsThere(routeDictionary)) return 2;
    if (userGiven && !namedDictionaryIsThere(userDictionary)) return 2;

    yorne::SpeechDictionaries dictionaries(userDictionary);
    dictionaries.setRouteFile(routeDictionary);
    // Both paths are in place before the refresh, and user(), route() and table() are consulted
    // only after it.
    dictionaries.refresh();
    // The order of the conditions matters: the report runs for any path that is not empty, so
    // problems in a default dictionary are printed too, and userGiven, tested last, decides only
    // whether a failure ends the run.
    if (!userDictionary.isEmpty() && !reportDictionary(userDictionary, dictionaries.user()) && userGiven)
        return 2;
    if (!routeDictionary.isEmpty() && !reportDictionary(routeDictionary, dictionaries.route()) && routeGiven)
        return 2;

    QString mecabProblem;
    // Opened once for all the lines, and only after the arguments, the input and the dictionaries
    // have passed, so code 3 means that just this step failed.
    std::unique_ptr<yorne::MeCabReader> reader = yorne::MeCabReader::open(
        mecabDirs.isEmpty() ? yorne::MeCabReader::defaultDictionaryDirs() : mecabDirs, &mecabProblem);
    if (!reader) {
        print(stderr, QStringLiteral("yomicheck: ") + mecabProblem);
        return 3;
    }

    // Counts lines, not kanji: a line with three unread kanji adds one.
    int unreadLines = 0;
    for (const Line& line : lines) {
        // Fresh for each line, so a kanji without a reading is named again on every line that
        // contains it.
        QStringList unread;
        print(stdout, line.label + QStringLiteral(": ") + line.text);
        printReading(*reader, dictionaries.table(), line.text, unread);
        if (!unread.isEmpty()) {
            ++unreadLines;
            print(stdout, QCoreApplication::translate("yomicheck", "  ! 読みのない漢字：") +
                              unread.join(QCoreApplication::translate("yomicheck", "、")) +
                              QCoreApplication::translate("yomicheck", "（読み辞書に加えてください）"));
        }
    }
    // Decided after the loop, so one unread line does not keep the rest from being printed.
    if (unreadLines > 0) {
        print(stderr, QCoreApplication::translate("yomicheck", "yomicheck: %1 行に読みのない漢字があります。")
                          .arg(unreadLines));
        return 1;
    }
    return 0;
}
