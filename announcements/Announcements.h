#pragma once
// A route's announcement file ("<route>tp.csv") made from its stops and a
// template of the lines, and its reading dictionary ("yomi.txt") made from
// readings a feed gives.
//
// The template is UTF-8 text, one line a key:
//     # a comment
//     greeting = このバスは{via}経由、{destination}行きです。
// Keys: greeting, greeting.direct (when no via stops are known), next,
// request (said after every next line but the last), last, arrival, and the
// same with ".en" for the English lines. A key left out keeps the program's
// own line; a key given empty leaves its line out. Placeholders: {stop} (the
// stop the bus is at), {next} (the stop it comes to), {destination}, {via},
// {route}; "{{" and "}}" stand for braces.

#include "core/Result.h"
#include "core/SafeSave.h"
#include "gtfs/GtfsImport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>

namespace yorne {

class AnnouncementTemplate {
public:
    // The program's own lines.
    AnnouncementTemplate();
    // Reads a template's text; fails with a message naming the line when a
    // line is no "key = text", names an unknown key or an unknown placeholder.
    Result<> parse(const QByteArray& utf8);
    // Reads a template file (a regular file of at most 64 KiB).
    Result<> load(const QString& path);

    QString line(const QString& key) const { return lines_.value(key); }
    static QStringList keys();
    static QStringList placeholders();

private:
    QHash<QString, QString> lines_;
};

struct AnnouncementStop {
    QString name, english;
};

struct AnnouncementRoute {
    QList<AnnouncementStop> stops; // the rows of the fare data, in order
    QString route, routeEnglish;
    QString destination, destinationEnglish; // empty: the last stop
    QString via, viaEnglish;
};

// One line of the announcement file.
struct AnnouncementLine {
    QString text;
    int link = 0; // 1: stepping onto it steps the fare data too
    int flag = 0; // the pre-announcement sound: 2 departure, 1 next stop, 3 last stop
};

// The lines: the greeting (not linked), a linked "next" line for the second
// stop to the one before the last (with the request after it), a linked
// "last" line for the last stop, the arrival; with english, each Japanese
// line is followed by its English line (not linked, no sound), English names
// replaced by the Japanese where a stop has none (listed in notes).
QList<AnnouncementLine> buildAnnouncements(const AnnouncementRoute& route, const AnnouncementTemplate& tmpl,
                                           bool english, QStringList* notes);

// The lines as code page 932 text, "text,Link,Flag" a line with CR LF, a text
// holding a comma or a quote in quotes. 〜, ¬ and − become their code page 932
// look-alikes (listed in notes); any other character without a code makes
// it fail with a message naming it.
Result<QByteArray> encodeAnnouncements(const QList<AnnouncementLine>& lines, QStringList* notes);

// The announcement file of a route file: "<base>tp.csv" beside it.
QString announcementPathFor(const QString& routeFilePath);

// Writes the file whole through the safe writer.
Result<> saveAnnouncements(const QString& path, const QList<AnnouncementLine>& lines, QStringList* notes,
                           FileSystemCalls& calls = FileSystemCalls::system());

struct ReadingToAdd {
    QString surface, reading;
};

// Adds readings to the reading dictionary at path (UTF-8, "表記<TAB>読み" a
// line) without touching what is written there: a surface the file already
// has keeps its line (listed in kept when the reading differs), the others
// are appended. An entry the dictionary could not use (a surface over 64
// characters, a reading not kana) is left out and listed in notes. A file
// that is there but cannot be read as UTF-8 text is not replaced (a failure).
Result<> addRouteReadings(const QString& path, const QList<ReadingToAdd>& readings, QStringList* notes,
                          FileSystemCalls& calls = FileSystemCalls::system());

// The message for a failed safe save of a file named what ("放送データ").
QString safeSaveMessage(const QString& what, const QString& path, const SafeSaveResult& saved);

struct RouteExtrasOptions {
    bool announcements = false; // the announcement file too, not only the readings
    bool english = false;       // English lines after the Japanese ones
    QString templatePath;       // empty: the program's own lines
};

// The files written (empty: none).
struct RouteExtras {
    QString announcementPath, readingPath;
};

// The announcement file of a route, "<base>tp.csv" beside routeFilePath.
// report gets what was done and noticed, on failure too (what came before
// the fault): the user reads it beside the failure's message.
Result<RouteExtras> writeRouteAnnouncements(const AnnouncementRoute& route, const QString& routeFilePath,
                                            const RouteExtrasOptions& options, QStringList* report,
                                            FileSystemCalls& calls = FileSystemCalls::system());

// What a feed gives beyond the fare data of an imported route: the readings
// into the reading dictionary beside routeFilePath ("yomi.txt", when the
// feed has any), and with options.announcements the announcement file.
// report as for writeRouteAnnouncements.
Result<RouteExtras> writeGtfsRouteExtras(const QString& feedPath, const GtfsImportResult& imported,
                                         const QString& routeFilePath, const RouteExtrasOptions& options,
                                         QStringList* report, const std::atomic<bool>* cancel = nullptr,
                                         FileSystemCalls& calls = FileSystemCalls::system());

} // namespace yorne
