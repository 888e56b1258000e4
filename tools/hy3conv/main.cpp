// hy3conv: converts a route's fare data between the binary ".hy3" file the
// board reads and CSV text that can be edited, and makes it from a route of
// a GTFS-JP feed.

#include "announcements/Announcements.h"
#include "core/ProgramLanguage.h"
#include "faredata/FareCsv.h"
#include "gtfs/GtfsImport.h"
#include "gtfs/RouteTimes.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Printed in the language of the user's locale.
const char kUsage[] = QT_TRANSLATE_NOOP(
    "hy3conv",
    "使い方:\n"
    "  hy3conv to-csv 入力.hy3 出力.csv   運賃データファイルを CSV に\n"
    "  hy3conv to-hy3 入力.csv 出力.hy3   CSV を運賃データファイルに\n"
    "  hy3conv gtfs-routes フィード       GTFS-JP フィードの路線の一覧\n"
    "  hy3conv from-gtfs フィード 出力.hy3 --route ROUTE_ID [--direction 0|1|-] [--trip TRIP_ID]\n"
    "                    [--payment 0|1] [--fare-id FARE_ID] [--times]\n"
    "  hy3conv from-gtfs フィード 出力.hy3 --trip TRIP_ID [--payment 0|1] [--fare-id FARE_ID] [--times]\n"
    "                                  路線の運賃データファイル（出力.csv なら CSV）。\n"
    "                                  --times を付けると便の時刻も 出力.times.csv に書きます\n"
    "      [--announcements [--english] [--template ファイル]]\n"
    "                                  放送データ 出力tp.csv も書きます\n"
    "  hy3conv --help\n"
    "\n"
    "CSV の形: UTF-8、1 行に 1 停留所、301 停留所まで:\n"
    "  停留所名,整理券番号,データ列 1,...,データ列 150\n"
    "停留所のデータ列 k は、整理券 k の人がそこで払う運賃です（盤面に出るのは 1～12 列）。\n"
    "数値は 16 ビット: -32768～32767。末尾の列は省けます。空の数値は 0 と読みます。\n"
    "コンマ・二重引用符・改行を含む停留所名は二重引用符で囲み、中の引用符は二つ重ねます。\n"
    "停留所名はシフトJIS（コードページ 932）で表せる文字にしてください。\n"
    "\n"
    "書き出す CSV は決まった形です: 改行は LF、数値は十進、末尾の 0 の列は省きます。\n"
    "この形の CSV は .hy3 に変換して戻しても変わりません。\n"
    "\n"
    "停留所のない CSV は変換しません（盤面は停留所のない路線を始められません）。\n"
    "入力と出力は通常のファイル（またはそのリンク）にしてください。フォルダー、名前付き\n"
    "パイプ、デバイスは受け付けません。\n"
    "\n"
    "出力は、変換がすべてディスクに書けたときだけ置き換えます。誤りがあれば（ディスクが\n"
    "いっぱいのときも）前の出力はそのままで、終了コードは 1（使い方の誤りは 2）です。\n"
    "\n"
    "GTFS-JP: フィードは zip にしたフィードか、そのフォルダーです。gtfs-routes は路線と\n"
    "方向ごとに見出しの行を出します: route_id、略称、路線名、direction_id（ない便は -、\n"
    "それだけでひとまとめ）、便数、代表の便の停留所数をタブで区切ります。続けて 2 文字\n"
    "下げて、最初と最後の停留所と行き先、停車パターンごとの停留所数・便数・便の例\n"
    "（trip_id）、当てはまりうる運賃（fare_id、金額、payment_method）を出します。\n"
    "from-gtfs は、路線でいちばん多い停車パターン（または --trip の便。このとき --route は\n"
    "要りません）の停留所を stop_sequence の順に取ります。路線に direction_id の異なる便が\n"
    "あるときは --direction が要ります。整理券番号は乗車できる停留所を数えます（盤面に\n"
    "出るのは整理券 1～12。それより多いときは知らせます）。pickup_type が 1 の停留所の\n"
    "整理券番号は 0 です。停留所のデータ列 j は、整理券 j の停留所からの運賃で、\n"
    "fare_rules.txt と fare_attributes.txt から、当てはまる最も安い運賃を、いくつも\n"
    "当てはまるときは --fare-id の運賃か payment_method が --payment の運賃を取ります\n"
    "（その数を知らせます）。整理券 j の停留所そのものには、そのゾーンの中の運賃（なければ\n"
    "次の停留所までの運賃）が入ります。運賃のない組は 0 のままで、最後に出す報告に\n"
    "並べます。fare_attributes.txt のないフィードでは運賃は 0 になり、注意を出します。\n"
    "停留所名の制御文字は空白にします。stops.txt に二度ある stop_id と、便に二度ある\n"
    "stop_sequence は知らせます。乗車できる停留所のない路線は変換しません。フィードの\n"
    "ファイルは（展開して）512 MiB まで、1 行 1024 欄まで読みます。CRC が合わない zip の\n"
    "ファイルと、記録と違う大きさに展開されるファイルは受け付けません。\n"
    "\n"
    "読み: translations.txt（どちらの形でも）にある停留所名と行き先の ja-Hrkt の読みを、\n"
    "出力と同じフォルダーの yomi.txt に加えます。すでにある語は残して知らせます。\n"
    "--announcements は出力と同じフォルダーに 出力tp.csv（コードページ 932、\n"
    "文,Link,Flag）を書きます: 行き先と経由を告げるあいさつ、次の停留所ごとに運賃データと\n"
    "つながる行、終点の行です。--english は英語名から英語の行をそれぞれの後に加えます。\n"
    "--template ファイル はひな形から行を取ります（docs/announcement-template.md）。\n");

// The text is only marked for translation where it is defined and is looked up here, at the call.
// The translation must therefore be installed first, and the context "hy3conv" must match the one
// in the mark.
QString usage()
{
    return QCoreApplication::translate("hy3conv", kUsage);
}

// Text goes out in the encoding of the locale, where a character it lacks is replaced. fputs() is
// used as the text may hold a percent sign from a feed, which printf() would take for a format.
void printLine(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

// Returns the exit status of the program. Errors go to stderr, so stdout carries nothing but the
// listing and can be piped on.
int listRoutes(const QString& feed)
{
    const yorne::Result<yorne::GtfsRouteListing> listing = yorne::listGtfsRoutes(feed);
    if (!listing) {
        printLine(stderr, QStringLiteral("hy3conv: ") + listing.message());
        return 1;
    }
    for (const yorne::GtfsRouteChoice& r : listing->routes) {
        // Six columns parted by tabs. A negative direction stands for trips without one and is
        // shown as "-", the same sign that --direction takes back in importRoute().
        printLine(stdout,
                  QStringList{r.routeId, r.shortName, r.longName,
                              r.directionId < 0 ? QStringLiteral("-") : QString::number(r.directionId),
                              QString::number(r.tripCount), QString::number(r.stopCount)}
                      .join(QLatin1Char('\t')));
        for (const QString& line : yorne::describeGtfsRouteChoice(r))
            printLine(stdout, line);
    }
    return 0;
}

// from-gtfs FEED OUT [--route ID] [--direction 0|1|-] [--trip ID] [--payment 0|1]
// [--fare-id ID], with a route or a trip; -1 for wrong usage.
int importRoute(const QStringList& args)
{
    QStringList positional;
    yorne::GtfsImportOptions options;
    yorne::RouteExtrasOptions extras;
    bool haveRoute = false, haveTrip = false, withTimes = false;
    // Starts at 1 because args[0] is the command from-gtfs itself.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that takes a value must be named here as well as in the chain below. Left out
        // here, it would be refused as an unknown option.
        const bool takesValue = a == QLatin1String("--route") || a == QLatin1String("--direction") ||
                                a == QLatin1String("--trip") || a == QLatin1String("--payment") ||
                                a == QLatin1String("--fare-id") || a == QLatin1String("--template");
        if (a == QLatin1String("--announcements") || a == QLatin1String("--english")) {
            (a == QLatin1String("--english") ? extras.english : extras.announcements) = true;
            continue;
        }
        if (a == QLatin1String("--times")) {
            withTimes = true;
            continue;
        }
        // What is left is either an unknown option, which is wrong usage, or one of the two paths.
        // A path beginning with two hyphens is therefore not accepted as it stands.
        if (!takesValue) {
            if (a.startsWith(QLatin1String("--"))) return -1;
            positional << a;
            continue;
        }
        if (i + 1 >= args.size()) return -1;
        // The step forward keeps the value from being read again as a path. It is taken whatever
        // it looks like, so "--route --times" asks for a route named "--times".
        const QString value = args[++i];
        if (a == QLatin1String("--template")) {
            extras.templatePath = value;
        } else if (a == QLatin1String("--route")) {
            options.routeId = value;
            haveRoute = true;
        } else if (a == QLatin1String("--trip")) {
            options.tripId = value;
            // An empty trip id counts as none, so it cannot stand in for a missing --route.
            haveTrip = !value.isEmpty();
        } else if (a == QLatin1String("--fare-id")) {
            if (value.isEmpty()) return -1;
            options.fareId = value;
        } else if (value == QLatin1String("0") || value == QLatin1String("1")) {
            (a == QLatin1String("--payment") ? options.paymentMethod : options.directionId) = value.toInt();
        } else if (a == QLatin1String("--direction") && value == QLatin1String("-")) {
            // Only --payment and --direction get this far, and both take 0 or 1. The hyphen is for
            // the direction alone: "--payment -" ends as wrong usage.
            options.directionId = -1;
        } else {
            return -1;
        }
    }
    if (positional.size() != 2 || (!haveRoute && !haveTrip)) return -1;
    // --english and --template only shape the announcements, so without --announcements they are
    // refused instead of being silently ignored.
    if ((extras.english || !extras.templatePath.isEmpty()) && !extras.announcements) return -1;

    // A template in error stops the run before anything is written.
    if (!extras.templatePath.isEmpty()) {
        // Loaded only to find errors early, then dropped. The writer of the announcements is given
        // the path in extras, not this object.
        yorne::AnnouncementTemplate tmpl;
        if (const yorne::Result<> loaded = tmpl.load(extras.templatePath); !loaded) {
            printLine(stderr, QStringLiteral("hy3conv: ") + loaded.message());
            return 1;
        }
    }
    const yorne::Result<yorne::GtfsImportResult> imported = yorne::importGtfsRoute(positional[0], options);
    if (!imported) {
        printLine(stderr, QStringLiteral("hy3conv: ") + imported.message());
        return 1;
    }
    // Refers into imported, which must stay alive and unchanged until the extras are written.
    const yorne::GtfsImportResult& result = *imported;
    yorne::RouteTimes times;
    if (withTimes) {
        // The times are worked out before the fare data is saved, so a route whose times cannot be
        // taken leaves no output behind.
        yorne::Result<yorne::RouteTimes> taken = yorne::routeTimesFromGtfs(result);
        if (!taken) {
            printLine(stderr, QStringLiteral("hy3conv: ") + taken.message());
            return 1;
        }
        times = std::move(taken).value();
    }
    // The fare data goes first, and the times are written only if that succeeded. Both share one
    // result, so whichever fails is reported once below.
    yorne::Result<> written = yorne::saveGtfsRows(result.rows, positional[1]);
    if (written && withTimes) written = yorne::writeRouteTimes(yorne::routeTimesPath(positional[1]), times);
    if (!written) {
        printLine(stderr, QStringLiteral("hy3conv: ") + written.message());
        return 1;
    }
    // The import's report, such as pairs without a fare, is printed only once the files have been
    // written.
    for (const QString& line : result.report)
        printLine(stdout, line);
    // Filled by the writer of the extras and printed before its result is looked at, so its lines
    // are seen even when it fails.
    QStringList report;
    const yorne::Result<yorne::RouteExtras> more =
        yorne::writeGtfsRouteExtras(positional[0], result, positional[1], extras, &report);
    for (const QString& line : report)
        printLine(stdout, line);
    if (!more) {
        printLine(stderr, QStringLiteral("hy3conv: ") + more.message());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The application object comes first: the translation is installed into it and arguments()
    // needs it. The first argument, the program's own name, is cut off, so args[0] is the command.
    QCoreApplication app(argc, argv);
    yorne::installProgramTranslation(app);
    const QStringList args = QCoreApplication::arguments().mid(1);

    // Help that was asked for goes to stdout with status 0. The same text after wrong usage goes
    // to stderr with status 2, so scripts can tell the two apart.
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Without exactly one feed the command matches nothing further down either and ends at the
    // usage text.
    if (args.size() == 2 && args[0] == QLatin1String("gtfs-routes")) return listRoutes(args[1]);
    if (!args.isEmpty() && args[0] == QLatin1String("from-gtfs")) {
        // 0 and 1 are exit statuses and are passed on. Only -1, wrong usage, goes on to print the
        // usage.
        const int status = importRoute(args);
        if (status >= 0) return status;
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return 2;
    }
    // At most one of these is true, and with neither the program stops at the usage text. After
    // that, "not to-csv" can only mean to-hy3, which the choice of conversion below relies on.
    const bool toCsv = args.size() == 3 && args[0] == QLatin1String("to-csv");
    const bool toHy3 = args.size() == 3 && args[0] == QLatin1String("to-hy3");
    if (!toCsv && !toHy3) {
        std::fputs(usage().toLocal8Bit().constData(), stderr);
        return 2;
    }

    // Only the conversion to CSV is given this list, so it stays empty for the other direction.
    QStringList warnings;
    const yorne::Result<> result = toCsv ? yorne::convertHy3ToCsv(args[1], args[2], &warnings)
                                         : yorne::convertCsvToHy3(args[1], args[2]);
    // Warnings come before the result is checked, so they also show ahead of an error. They do not
    // change the exit status.
    for (const QString& warning : warnings)
        printLine(stderr, QCoreApplication::translate("hy3conv", "hy3conv: 注意: ") + warning);
    if (!result) {
        printLine(stderr, QStringLiteral("hy3conv: ") + result.message());
        return 1;
    }
    return 0;
}
