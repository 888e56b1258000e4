// 放送データを作る... in the route editor: the announcement file of the
// table's stops beside the saved route, and the readings and announcements
// of a route imported from a feed.

#include "core/Cp932.h"
#include "editor/GtfsImportDialog.h"
#include "editor/RouteEditorWindow.h"
#include "tests/support/Fakes.h"
#include "tests/unit/gtfs_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::editor;
using test::FakePrompter;

namespace {

// Gives a null string for a file that cannot be opened, so a missing output fails the comparison
// with the expected text instead of stopping the test.
QString cp932File(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? cp932::decode(f.readAll()) : QString();
}

} // namespace

TEST(EditorAnnouncements, TheCommandSavesTheRouteAndWritesItsAnnouncementsBesideIt)
{
    QTemporaryDir dir;
    FakePrompter prompter;
    RouteEditorWindow window(prompter, nullptr);
    std::vector<FareRow> rows(3);
    rows[0].StopName = QStringLiteral("駅前");
    // The ASCII comma in this name forces quotes around the whole announcement in the CSV expected
    // below.
    rows[1].StopName = QStringLiteral("市役所, 東口");
    rows[2].StopName = QStringLiteral("車庫");
    window.model().replaceRows(rows, QStringLiteral("test"));
    // Not saved yet: the save picker is asked first; cancelled, nothing is written.
    window.savePicker = [](QWidget*, const QString&) { return QString(); };
    window.action(QStringLiteral("makeAnnouncements"))->trigger();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("12tp.csv"))));

    const QString route = dir.filePath(QStringLiteral("12.hy3"));
    window.savePicker = [&](QWidget*, const QString&) { return route; };
    window.action(QStringLiteral("makeAnnouncements"))->trigger();
    // The route is saved before its announcements are written, and its name gives theirs: 12.hy3
    // leads to 12tp.csv in the same folder.
    EXPECT_EQ(window.filePath(), route);
    EXPECT_FALSE(window.isModified());
    // Three stops make three lines. The greeting names the last row, 車庫, the middle stop gets a
    // line of its own, and the last line announces the terminus; the first stop, 駅前, is not
    // announced.
    EXPECT_EQ(
        cp932File(dir.filePath(QStringLiteral("12tp.csv"))),
        QStringLiteral("このバスは車庫行きです。,0,2\r\n"
                       "\"次は、市役所, 東口です。お降りの方は、ボタンを押してお知らせください。\",1,1\r\n"
                       "次は終点、車庫です。,1,3\r\n"));
    ASSERT_FALSE(prompter.messages().isEmpty());
    EXPECT_TRUE(
        prompter.messages().back().startsWith(QStringLiteral("放送データ「12tp.csv」を作りました（3 行")));

    // A template beside the route gives the lines; one in error is named and nothing changes.
    QFile tmpl(dir.filePath(QStringLiteral("announcement-template.txt")));
    ASSERT_TRUE(tmpl.open(QIODevice::WriteOnly));
    // Just the second line is in error. The greeting is valid, and the CSV still has to stay as it
    // was, so a template is taken whole or not at all.
    tmpl.write("greeting.direct = {destination}ゆき\nnext = つぎ {nex}\n");
    tmpl.close();
    const QString before = cp932File(dir.filePath(QStringLiteral("12tp.csv")));
    EXPECT_FALSE(window.makeAnnouncements());
    EXPECT_TRUE(prompter.messages().back().contains(QStringLiteral("知らない差し込み「{nex}」")));
    EXPECT_EQ(cp932File(dir.filePath(QStringLiteral("12tp.csv"))), before);
    ASSERT_TRUE(tmpl.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tmpl.write("greeting.direct = {destination}ゆき\n");
    tmpl.close();
    EXPECT_TRUE(window.makeAnnouncements());
    // The template now sets the greeting alone: {destination} becomes 車庫, and the first line is
    // enough to show it.
    EXPECT_TRUE(
        cp932File(dir.filePath(QStringLiteral("12tp.csv"))).startsWith(QStringLiteral("車庫ゆき,0,2\r\n")));
}

TEST(EditorAnnouncements, AnImportWithTheBoxTickedWritesReadingsAndAnnouncements)
{
    QTemporaryDir dir;
    test::GtfsFeedCopy feed;
    // The two readings are tied to their stops in different ways: えきまえ by the record_id S01, しゃこ
    // by the field_value 車庫. Both have to reach yomi.txt.
    feed.write(QStringLiteral("translations.txt"),
               "table_name,field_name,language,translation,record_id,field_value\n"
               "stops,stop_name,ja-Hrkt,えきまえ,S01,\nstops,stop_name,ja-Hrkt,しゃこ,,車庫\n");
    FakePrompter prompter;
    RouteEditorWindow window(prompter, nullptr);
    window.savePicker = [&](QWidget*, const QString&) { return dir.filePath(QStringLiteral("1.hy3")); };
    GtfsImportDialog dialog(prompter, &window);
    ASSERT_TRUE(dialog.loadFeed(feed.folder()));
    dialog.chooseRoute(0);
    // On the dialog this call tells whether the box is ticked; the window's function of the same
    // name does the writing.
    EXPECT_FALSE(dialog.makeAnnouncements());
    dialog.announcementsBox()->setChecked(true);
    EXPECT_TRUE(dialog.makeAnnouncements());
    ASSERT_TRUE(dialog.runImport());
    // The rows are put into the table by hand here. The window has no path yet, so savePicker
    // supplies 1.hy3, and yomi.txt and 1tp.csv are expected beside it.
    window.model().replaceRows(dialog.rows(), QStringLiteral("import"));
    ASSERT_TRUE(window.makeAnnouncementsFromFeed(dialog.feedPath(), dialog.imported()));
    QFile yomi(dir.filePath(QStringLiteral("yomi.txt")));
    ASSERT_TRUE(yomi.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(yomi.readAll());
    // The line break in front ties the name to the start of a line, so the end of a longer stop
    // name cannot match.
    EXPECT_TRUE(text.contains(QStringLiteral("\n駅前\tえきまえ\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n車庫\tしゃこ\n")));
    const QString tape = cp932File(dir.filePath(QStringLiteral("1tp.csv")));
    EXPECT_TRUE(tape.startsWith(QStringLiteral("このバスは車庫行きです。,0,2\r\n次は、市役所前です。")))
        << tape.toStdString();
    EXPECT_TRUE(tape.endsWith(QStringLiteral("次は終点、車庫です。,1,3\r\n")));
}
