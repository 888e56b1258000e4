/*
 * Adds new readings to the dictionary file by reading it, working out which surfaces it lacks, and
 * saving it again with lines for those at the end. The decoded text only serves to find the
 * surfaces already there; what is saved starts from the bytes as read, so existing lines, comments
 * and line ends are kept. Nothing is saved when there is nothing to add.
 */
#include "announcements/Announcements.h"

#include "announcements/AnnouncementFiles.h"
#include "gtfs/GtfsTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace yorne {

using announcement_files::decodeUtf8;
using announcement_files::readSmallFile;
using announcement_files::trimmedBlanks;

namespace {

constexpr qint64 kMaxDictionaryBytes = 1024 * 1024; // what the reading dictionary reads
constexpr qsizetype kMaxSurfaceChars = 64;
constexpr qsizetype kMaxReadingChars = 256;

// Moves katakana down by 0x60 onto the matching hiragana: ア (U+30A2) becomes あ (U+3042).
// Characters outside the range, such as ー, stay. It is used only to compare readings, so the
// script of a written reading is not changed.
QString toHiragana(const QString& kana)
{
    QString out = kana;
    for (QChar& c : out)
        if (c.unicode() >= 0x30A1 && c.unicode() <= 0x30F6) c = QChar(c.unicode() - 0x60);
    return out;
}

} // namespace

// notes is written to without a null check, so a caller has to pass a list.
Result<> addRouteReadings(const QString& path, const QList<ReadingToAdd>& readings, QStringList* notes,
                          FileSystemCalls& calls)
{
    const Result<std::optional<QByteArray>> read = readSmallFile(
        path, kMaxDictionaryBytes, QCoreApplication::translate("yorne::Announcements", "読み辞書"));
    if (!read)
        return Failure{read.message() +
                       QCoreApplication::translate("yorne::Announcements", "読みは加えませんでした。")};
    // A missing file and an empty one differ: only the missing one gets the explanatory first
    // line.
    const bool missing = !read->has_value();
    const QByteArray bytes = read->value_or(QByteArray());
    QString text;
    if (!missing && !decodeUtf8(bytes, &text))
        return Failure{QCoreApplication::translate(
                           "yorne::Announcements",
                           "読み辞書「%1」に UTF-8 として読めない文字があります。書き換えませんでした。")
                           .arg(elideMiddle(path))};
    // What the route maker wrote: surface → reading.
    QHash<QString, QString> written;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = trimmedBlanks(line);
        if (trimmed.isEmpty() || trimmed.front() == QLatin1Char('#')) continue;
        // A tab goes before a comma, so a surface may hold a comma when a tab follows it. A line
        // with neither is passed over here but stays in the file.
        qsizetype cut = line.indexOf(QLatin1Char('\t'));
        if (cut < 0) cut = line.indexOf(QLatin1Char(','));
        if (cut < 0) continue;
        const QString surface = trimmedBlanks(QStringView(line).first(cut));
        // The first line for a surface counts, and later ones are ignored.
        if (!surface.isEmpty() && !written.contains(surface))
            written.insert(surface, trimmedBlanks(QStringView(line).sliced(cut + 1)));
    }

    QByteArray added;
    QSet<QString> done;
    int count = 0;
    QStringList kept, refused;
    for (const ReadingToAdd& r : readings) {
        const QString surface = trimmedBlanks(r.surface);
        // An entry with a blank reading is skipped before its surface is marked as done, so a
        // later entry with a reading can still supply it. A refused entry is marked, and later
        // ones for that surface are not tried.
        if (surface.isEmpty() || r.reading.trimmed().isEmpty() || done.contains(surface)) continue;
        done.insert(surface);
        const QString reading = gtfsKanaReading(r.reading);
        if (reading.isEmpty() || reading.size() > kMaxReadingChars) {
            refused << QCoreApplication::translate("yorne::Announcements",
                                                   "「%1」（読み「%2」がかなではありません）")
                           .arg(surface, r.reading.trimmed());
            continue;
        }
        // Such a surface would not come back from the file as written: "#" would make the line a
        // comment, a tab would cut it early, and a line break would split it in two.
        if (surface.size() > kMaxSurfaceChars || surface.front() == QLatin1Char('#') ||
            surface.contains(QLatin1Char('\t')) || surface.contains(QLatin1Char('\n')) ||
            surface.contains(QLatin1Char('\r'))) {
            refused << QCoreApplication::translate(
                           "yorne::Announcements",
                           "「%1」（表記は %2 文字まで、タブ・改行・先頭の # は使えません）")
                           .arg(elideMiddle(surface, 40))
                           .arg(kMaxSurfaceChars);
            continue;
        }
        const auto it = written.constFind(surface);
        if (it != written.constEnd()) {
            // A reading that differs only in hiragana or katakana counts as the same and gives no
            // note.
            if (toHiragana(*it) != toHiragana(reading))
                kept << QCoreApplication::translate("yorne::Announcements",
                                                    "「%1」は「%2」のまま（フィードの読みは「%3」）")
                            .arg(surface, *it, reading);
            continue;
        }
        added += surface.toUtf8() + '\t' + reading.toUtf8() + '\n';
        ++count;
    }
    if (!refused.isEmpty())
        *notes << QCoreApplication::translate("yorne::Announcements", "読み辞書に入れられない読み: %1")
                      .arg(refused.join(QCoreApplication::translate("yorne::Announcements", "、")));
    if (!kept.isEmpty())
        *notes << QCoreApplication::translate("yorne::Announcements",
                                              "読み辞書にすでにある読みを残しました: %1")
                      .arg(kept.join(QCoreApplication::translate("yorne::Announcements", "、")));
    if (count == 0) {
        *notes << QCoreApplication::translate("yorne::Announcements",
                                              "読み辞書に加える読みはありませんでした。");
        return {};
    }
    // The bytes and not the decoded text, so a byte order mark survives. A last line without a
    // line end gets one, or the first added surface would be joined to it.
    QByteArray whole = bytes;
    if (missing)
        whole = QStringLiteral("# 読み辞書：1 行に 1 語、表記・タブ・読み（ひらがなかカタカナ）。"
                               "# で始まる行は注釈です。\n")
                    .toUtf8();
    else if (!whole.isEmpty() && !whole.endsWith('\n'))
        whole += '\n';
    whole += added;
    // The limit is the one used for reading: a larger file would be refused by readSmallFile the
    // next time.
    if (whole.size() > kMaxDictionaryBytes)
        return Failure{
            QCoreApplication::translate("yorne::Announcements",
                                        "読み辞書「%1」が 1 MiB を超えるため、読みは加えませんでした。")
                .arg(elideMiddle(path))};
    const SafeSaveResult saved = saveFileSafely(path, whole, calls);
    if (!saved.ok())
        return Failure{
            safeSaveMessage(QCoreApplication::translate("yorne::Announcements", "読み辞書"), path, saved)};
    *notes << QCoreApplication::translate("yorne::Announcements",
                                          "読み辞書「%1」に %2 語の読みを加えました。")
                  .arg(QFileInfo(path).fileName())
                  .arg(count);
    return {};
}

} // namespace yorne
