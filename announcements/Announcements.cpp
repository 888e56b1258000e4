/*
 * Turns a route's stops and a template into announcement lines, encodes them as code page 932 CSV
 * and saves them beside the route file. Control runs from writeGtfsRouteExtras, which takes the
 * texts out of a feed and adds the readings to the dictionary, to writeRouteAnnouncements, which
 * loads the template and calls buildAnnouncements and then saveAnnouncements. Encoding is finished
 * before the save starts, so a text that cannot be encoded leaves the disk as it was. Remarks for
 * the user gather in one report list handed down through the calls, while a fault comes back as a
 * Failure.
 */
#include "announcements/Announcements.h"

#include "announcements/AnnouncementFiles.h"
#include "core/Cp932.h"
#include "gtfs/GtfsTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace yorne {

using announcement_files::decodeUtf8;
using announcement_files::osReason;
using announcement_files::readSmallFile;
using announcement_files::trimmedBlanks;

namespace {

constexpr qint64 kMaxTemplateBytes = 64 * 1024;

QString placeholderList()
{
    QStringList names;
    for (const QString& p : AnnouncementTemplate::placeholders())
        names << QLatin1Char('{') + p + QLatin1Char('}');
    return names.join(QLatin1Char(' '));
}

// Checks the placeholders of one template line: empty when they are known.
QString placeholderProblem(const QString& text)
{
    // This scan must split the text just as fill does, or a template accepted here would come out
    // differently there. In "{next}です" the name runs from index 1 to 4, and i moves on to the
    // closing brace at 5. In "{{next}}" both pairs are skipped and no name is looked up.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('}')) {
            // A single "}" is allowed too: fill copies it as it stands.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) ++i;
            continue;
        }
        if (text[i] != QLatin1Char('{')) continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0)
            return QCoreApplication::translate(
                "yorne::Announcements",
                "「{」が「}」で閉じられていません（波かっこそのものは「{{」と書きます）。");
        const QString name = text.mid(i + 1, close - i - 1);
        if (!AnnouncementTemplate::placeholders().contains(name))
            return QCoreApplication::translate("yorne::Announcements",
                                               "知らない差し込み「{%1}」があります。使えるのは %2 です。")
                .arg(name, placeholderList());
        i = close;
    }
    return QString();
}

// Puts the values into a template text in one pass. An inserted value is not scanned again, so
// braces in a stop name stay plain text. A name absent from values gives nothing: that happens to
// {next} in the greeting and the arrival, where add sets no next stop.
QString fill(const QString& text, const QHash<QString, QString>& values)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            // Without a closing brace indexOf gives -1, and the "{" is copied as an ordinary
            // character.
            if (close > i) {
                out += values.value(text.mid(i + 1, close - i - 1));
                i = close;
                continue;
            }
        }
        out += c;
    }
    // One entry is one line of the file.
    for (QChar& ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) ch = QLatin1Char(' ');
    // The trim comes after control characters have become spaces, so a text made only of them ends
    // up empty and add can leave the line out.
    return out.trimmed();
}
} // namespace

AnnouncementTemplate::AnnouncementTemplate()
{
    // The keys here must be those of keys(): parse accepts just the names listed there, and line()
    // gives an empty text for a key that is not in the table. The arrival texts are empty, so
    // without a template that sets them no arrival line is made.
    lines_ = {
        {QStringLiteral("greeting"), QStringLiteral("このバスは{via}経由、{destination}行きです。")},
        {QStringLiteral("greeting.direct"), QStringLiteral("このバスは{destination}行きです。")},
        {QStringLiteral("next"), QStringLiteral("次は、{next}です。")},
        {QStringLiteral("request"), QStringLiteral("お降りの方は、ボタンを押してお知らせください。")},
        {QStringLiteral("last"), QStringLiteral("次は終点、{next}です。")},
        {QStringLiteral("arrival"), QString()},
        {QStringLiteral("greeting.en"), QStringLiteral("This bus is bound for {destination}, via {via}.")},
        {QStringLiteral("greeting.direct.en"), QStringLiteral("This bus is bound for {destination}.")},
        {QStringLiteral("next.en"), QStringLiteral("The next stop is {next}.")},
        {QStringLiteral("request.en"), QStringLiteral("Please press the button if you wish to get off.")},
        {QStringLiteral("last.en"), QStringLiteral("The next stop is {next}, the last stop.")},
        {QStringLiteral("arrival.en"), QString()},
    };
}

QStringList AnnouncementTemplate::keys()
{
    return {QStringLiteral("greeting"),    QStringLiteral("greeting.direct"),
            QStringLiteral("next"),        QStringLiteral("request"),
            QStringLiteral("last"),        QStringLiteral("arrival"),
            QStringLiteral("greeting.en"), QStringLiteral("greeting.direct.en"),
            QStringLiteral("next.en"),     QStringLiteral("request.en"),
            QStringLiteral("last.en"),     QStringLiteral("arrival.en")};
}

QStringList AnnouncementTemplate::placeholders()
{
    return {QStringLiteral("stop"), QStringLiteral("next"), QStringLiteral("destination"),
            QStringLiteral("via"), QStringLiteral("route")};
}

// Lays the template's lines over the ones already held. Each line is split at its first "=", so
// the text may hold further ones, and a key given twice keeps its last text.
Result<> AnnouncementTemplate::parse(const QByteArray& utf8)
{
    QString text;
    if (!decodeUtf8(utf8, &text))
        return Failure{
            QCoreApplication::translate("yorne::Announcements", "UTF-8 として読めない文字があります。")};
    // CR LF must be replaced before the single CR; the other way round each CR LF would become two
    // line ends and the line numbers in the messages would be wrong.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The work is done on a copy that replaces lines_ only after the last line has passed, so a
    // failed parse leaves the template unchanged.
    QHash<QString, QString> read = lines_;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = trimmedBlanks(lines[n]);
        if (line.isEmpty() || line.front() == QLatin1Char('#')) continue;
        auto fail = [&](const QString& why) {
            return Failure{
                QCoreApplication::translate("yorne::Announcements", "%1 行目: %2").arg(n + 1).arg(why)};
        };
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return fail(
                QCoreApplication::translate("yorne::Announcements", "「名前 = 文」の形ではありません。"));
        const QString key = trimmedBlanks(QStringView(line).first(eq));
        const QString value = trimmedBlanks(QStringView(line).sliced(eq + 1));
        if (!keys().contains(key))
            return fail(QCoreApplication::translate("yorne::Announcements",
                                                    "知らない名前「%1」です。使えるのは %2 です。")
                            .arg(key, keys().join(QLatin1Char(' '))));
        // These two carry the link to the fare data. An empty text would make add drop the line,
        // and the linked lines would no longer match the stops one to one. Their English lines are
        // not linked and may be empty.
        if (value.isEmpty() && (key == QLatin1String("next") || key == QLatin1String("last")))
            return fail(QCoreApplication::translate(
                            "yorne::Announcements",
                            "%1 は空にできません（放送送りとデータ送りがそろわなくなります）。")
                            .arg(key));
        const QString why = placeholderProblem(value);
        if (!why.isEmpty()) return fail(why);
        read[key] = value;
    }
    lines_ = read;
    return {};
}

Result<> AnnouncementTemplate::load(const QString& path)
{
    const Result<std::optional<QByteArray>> bytes = readSmallFile(
        path, kMaxTemplateBytes, QCoreApplication::translate("yorne::Announcements", "放送のひな形"));
    if (!bytes) return failureOf(bytes);
    // A missing file is no failure to readSmallFile, but a template that was asked for by path has
    // to exist.
    if (!bytes->has_value())
        return Failure{QCoreApplication::translate("yorne::Announcements", "放送のひな形「%1」がありません。")
                           .arg(elideMiddle(path))};
    if (const Result<> parsed = parse(**bytes); !parsed)
        return Failure{QCoreApplication::translate("yorne::Announcements", "放送のひな形「%1」の%2")
                           .arg(elideMiddle(path), parsed.message())};
    return {};
}

// Walks the stops once and appends the lines in the order they are spoken. With three stops, the
// built-in template and no English this gives the greeting, "next" for the second stop with the
// request joined to it, and "last" for the third: three lines, two of them linked. A single stop
// gets only the greeting and, if the template has one, the arrival. notes may be null.
QList<AnnouncementLine> buildAnnouncements(const AnnouncementRoute& route, const AnnouncementTemplate& tmpl,
                                           bool english, QStringList* notes)
{
    QList<AnnouncementLine> out;
    const qsizetype n = route.stops.size();
    if (n == 0) return out;
    QStringList withoutEnglish;
    // Falls back to the Japanese name and remembers it, once per name, for the note at the end. It
    // is called for Japanese-only output too, and then nothing is remembered.
    auto englishOf = [&](const AnnouncementStop& s) {
        if (!s.english.trimmed().isEmpty()) return s.english.trimmed();
        if (english && !withoutEnglish.contains(s.name)) withoutEnglish << s.name;
        return s.name;
    };
    const QString destination = route.destination.isEmpty() ? route.stops.back().name : route.destination;
    QString destinationEnglish = route.destinationEnglish;
    // An explicit destination without an English name stays as given and is not listed in the
    // note, which is about stops only.
    if (destinationEnglish.isEmpty())
        destinationEnglish = route.destination.isEmpty() ? englishOf(route.stops.back()) : route.destination;
    const QHash<QString, QString> ja{
        {QStringLiteral("destination"), destination},
        {QStringLiteral("via"), route.via},
        {QStringLiteral("route"), route.route},
    };
    const QHash<QString, QString> en{
        {QStringLiteral("destination"), destinationEnglish},
        {QStringLiteral("via"), route.viaEnglish.isEmpty() ? route.via : route.viaEnglish},
        {QStringLiteral("route"), route.routeEnglish.isEmpty() ? route.route : route.routeEnglish},
    };
    // One entry: the Japanese line, then (when asked) its English line.
    auto add = [&](const QString& key, qsizetype at, qsizetype next, int link, int flag, bool request) {
        QHash<QString, QString> jaValues = ja, enValues = en;
        jaValues.insert(QStringLiteral("stop"), route.stops[at].name);
        enValues.insert(QStringLiteral("stop"), englishOf(route.stops[at]));
        if (next >= 0) {
            jaValues.insert(QStringLiteral("next"), route.stops[next].name);
            enValues.insert(QStringLiteral("next"), englishOf(route.stops[next]));
        }
        QString text = fill(tmpl.line(key), jaValues);
        if (request) text += fill(tmpl.line(QStringLiteral("request")), jaValues);
        // Leaving here skips the English line as well: an English text is used only where its
        // Japanese line exists.
        if (text.isEmpty()) return;
        out.append({text, link, flag});
        if (!english) return;
        QString line = fill(tmpl.line(key + QStringLiteral(".en")), enValues);
        const QString req = request ? fill(tmpl.line(QStringLiteral("request.en")), enValues) : QString();
        // The Japanese request follows directly, while the English one needs a space between
        // sentences. If either English text is empty, the other stands alone.
        if (!req.isEmpty()) line = line.isEmpty() ? req : line + QLatin1Char(' ') + req;
        if (!line.isEmpty()) out.append({line, 0, 0});
    };
    add(route.via.isEmpty() ? QStringLiteral("greeting.direct") : QStringLiteral("greeting"), 0, -1, 0, 2,
        false);
    for (qsizetype k = 1; k < n; ++k) {
        const bool last = k == n - 1;
        // At step k the bus is at stop k - 1 and comes to stop k, so n stops give n - 1 linked
        // steps. The last step has its own text and sound, and no request.
        add(last ? QStringLiteral("last") : QStringLiteral("next"), k - 1, k, 1, last ? 3 : 1, !last);
    }
    add(QStringLiteral("arrival"), n - 1, -1, 0, 0, false);
    if (notes && !withoutEnglish.isEmpty())
        *notes << QCoreApplication::translate("yorne::Announcements",
                                              "英語名のない停留所（英語の行では日本語の名前のまま）: %1")
                      .arg(withoutEnglish.join(QCoreApplication::translate("yorne::Announcements", "、")));
    return out;
}

// Goes through all lines before failing, so one message can name every character without a code
// along with its line. Up to then out is filled regardless, and it is dropped if anything was
// found.
Result<QByteArray> encodeAnnouncements(const QList<AnnouncementLine>& lines, QStringList* notes)
{
    static const QList<QPair<QChar, QChar>> lookAlikes{
        {QChar(0x301C), QChar(0xFF5E)}, // 〜 → ～
        {QChar(0x00AC), QChar(0xFFE2)}, // ¬ → ￢
        {QChar(0x2212), QChar(0xFF0D)}, // − → －
    };
    QByteArray out;
    // Keeps the note to one for each replaced character, however many lines hold it. The
    // replacement itself is made in every line, with or without notes.
    QSet<QChar> mapped;
    QStringList without;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines[i].text;
        for (const auto& [from, to] : lookAlikes) {
            if (!text.contains(from)) continue;
            text.replace(from, to);
            if (!mapped.contains(from) && notes) {
                mapped.insert(from);
                *notes << QCoreApplication::translate("yorne::Announcements",
                                                      "「%1」(%2) はシフトJISにないため「%3」にしました。")
                              .arg(from, cp932::codePointName(from), to);
            }
        }
        // Looks for the next character without a code and goes on behind it. ch is a string, so
        // the step uses its own length; a character that occurs twice is listed twice.
        for (QString rest = text; !rest.isEmpty();) {
            const QString ch = cp932::firstCharacterWithoutCode(rest);
            if (ch.isEmpty()) break;
            without << QCoreApplication::translate("yorne::Announcements", "%1 行目「%2」の「%3」(%4)")
                           .arg(QString::number(i + 1), elideMiddle(text, 40), ch, cp932::codePointName(ch));
            rest = rest.mid(rest.indexOf(ch) + ch.size());
        }
        // Quotes inside the text are doubled before it is wrapped: 「a,"b"」 is written as
        // "a,""b""". A text starting with a space is wrapped too. This comes after the search
        // above, so the message shows the text without the added quotes.
        if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
            text.startsWith(QLatin1Char(' ')))
            text = QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
        out += cp932::encode(text);
        out += ',' + QByteArray::number(lines[i].link) + ',' + QByteArray::number(lines[i].flag) + "\r\n";
    }
    if (!without.isEmpty())
        return Failure{QCoreApplication::translate(
                           "yorne::Announcements",
                           "放送データに、シフトJIS（コードページ 932）で表せない文字があります: %1")
                           .arg(without.join(QCoreApplication::translate("yorne::Announcements", "、")))};
    return out;
}

QString announcementPathFor(const QString& routeFilePath)
{
    const QFileInfo info(routeFilePath);
    // completeBaseName takes off only the last suffix: "12.a.csv" gives "12.atp.csv".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("tp.csv"));
}

// Words the outcome by what stood at the path: something other than a regular file, nothing, or an
// earlier file. Only the last two use the system's error, since NotRegular is explained by the
// kind itself.
QString safeSaveMessage(const QString& what, const QString& path, const SafeSaveResult& saved)
{
    const QString shown = elideMiddle(path);
    if (saved.failedStep == SafeSaveResult::Step::NotRegular)
        return QCoreApplication::translate("yorne::Announcements", "%1「%2」は%3です。書き込みませんでした。")
            .arg(what, shown, fileKindName(saved.kind));
    return (saved.kind == FileKind::Missing
                ? QCoreApplication::translate("yorne::Announcements",
                                              "%1「%2」に書き込めません（%3）。ファイルは作られていません。")
                : QCoreApplication::translate("yorne::Announcements",
                                              "%1「%2」に書き込めません（%3）。前のファイルはそのままです。"))
        .arg(what, shown, osReason(saved.osError));
}

Result<> saveAnnouncements(const QString& path, const QList<AnnouncementLine>& lines, QStringList* notes,
                           FileSystemCalls& calls)
{
    // Without this check a route with no stops would be saved as an empty file.
    if (lines.isEmpty())
        return Failure{QCoreApplication::translate("yorne::Announcements",
                                                   "停留所がないため、放送データは作りませんでした。")};
    const Result<QByteArray> bytes = encodeAnnouncements(lines, notes);
    if (!bytes) return failureOf(bytes);
    const SafeSaveResult saved = saveFileSafely(path, *bytes, calls);
    if (saved.ok()) return {};
    return Failure{
        safeSaveMessage(QCoreApplication::translate("yorne::Announcements", "放送データ"), path, saved)};
}

Result<RouteExtras> writeRouteAnnouncements(const AnnouncementRoute& route, const QString& routeFilePath,
                                            const RouteExtrasOptions& options, QStringList* report,
                                            FileSystemCalls& calls)
{
    // A local list stands in for a null report, so the code below can append without asking.
    QStringList ignored;
    if (!report) report = &ignored;
    AnnouncementTemplate tmpl;
    if (!options.templatePath.isEmpty()) {
        if (const Result<> loaded = tmpl.load(options.templatePath); !loaded) return failureOf(loaded);
    }
    // What this file adds to the report starts with the line that sums it up.
    const qsizetype first = report->size();
    // Building and saving only append to the report, so the index in first stays valid for the
    // insert below. On failure the summary is not inserted, but the remarks made so far stay in
    // the report.
    const QList<AnnouncementLine> lines = buildAnnouncements(route, tmpl, options.english, report);
    RouteExtras written;
    written.announcementPath = announcementPathFor(routeFilePath);
    if (const Result<> saved = saveAnnouncements(written.announcementPath, lines, report, calls); !saved)
        return failureOf(saved);
    int linked = 0;
    for (const AnnouncementLine& l : lines)
        linked += l.link == 1;
    report->insert(first, QCoreApplication::translate(
                              "yorne::Announcements",
                              "放送データ「%1」を作りました（%2 行、データ送りとつながる行 %3）。")
                              .arg(QFileInfo(written.announcementPath).fileName())
                              .arg(lines.size())
                              .arg(linked));
    return written;
}

// Works in the order template check, feed, dictionary, announcements. The dictionary is saved
// before the announcement file is begun, so when the latter fails, readings already added stay in
// yomi.txt. cancel is passed only to the reading of the feed.
Result<RouteExtras> writeGtfsRouteExtras(const QString& feedPath, const GtfsImportResult& imported,
                                         const QString& routeFilePath, const RouteExtrasOptions& options,
                                         QStringList* report, const std::atomic<bool>* cancel,
                                         FileSystemCalls& calls)
{
    QStringList ignored;
    if (!report) report = &ignored;
    // The template is checked before anything is written.
    if (options.announcements && !options.templatePath.isEmpty()) {
        // This copy only serves the check; writeRouteAnnouncements loads the template again for
        // its own use.
        AnnouncementTemplate tmpl;
        if (const Result<> loaded = tmpl.load(options.templatePath); !loaded) return failureOf(loaded);
    }
    const Result<GtfsRouteTexts> read = readGtfsRouteTexts(feedPath, imported, cancel);
    if (!read) return failureOf(read);
    const GtfsRouteTexts& texts = *read;
    // The order matters: addRouteReadings takes the first entry with a reading for a surface, so a
    // stop's reading goes before one for the same text from the destination, via, route or
    // headsigns.
    QList<ReadingToAdd> readings;
    for (const GtfsText& t : texts.stops)
        readings.append({t.text, t.reading});
    for (const GtfsText& t : {texts.destination, texts.via, texts.route})
        readings.append({t.text, t.reading});
    for (const GtfsText& t : texts.headsigns)
        readings.append({t.text, t.reading});
    // Blank readings are judged as addRouteReadings judges them. If there are no others, the
    // dictionary is not even opened, and the report says that the feed has none.
    bool anyReading = false;
    for (const ReadingToAdd& r : readings)
        anyReading = anyReading || !r.reading.trimmed().isEmpty();
    RouteExtras written;
    if (anyReading) {
        written.readingPath = QFileInfo(routeFilePath).dir().filePath(QStringLiteral("yomi.txt"));
        if (const Result<> added = addRouteReadings(written.readingPath, readings, report, calls); !added)
            return failureOf(added);
    } else {
        *report << QCoreApplication::translate(
            "yorne::Announcements", "フィードに停留所の読み（translations.txt の ja-Hrkt）がありません。");
    }
    if (options.announcements) {
        *report << texts.report;
        AnnouncementRoute route;
        for (const GtfsText& t : texts.stops)
            route.stops.append({t.text, t.english});
        route.route = texts.route.text;
        route.routeEnglish = texts.route.english;
        route.destination = texts.destination.text;
        route.destinationEnglish = texts.destination.english;
        route.via = texts.via.text;
        route.viaEnglish = texts.via.english;
        const Result<RouteExtras> made =
            writeRouteAnnouncements(route, routeFilePath, options, report, calls);
        if (!made) return failureOf(made);
        written.announcementPath = made->announcementPath;
    }
    return written;
}

} // namespace yorne
