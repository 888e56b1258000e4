// The program's own additions follow the locale: English where it is not
// Japanese, Japanese where it is; the designed captions of the console stay
// Japanese whatever the locale.

#include "companion/Translations.h"
#include "editor/FareFillDialog.h"
#include "editor/RouteEditorWindow.h"
#include "speech/ReadingDictionaryEditor.h"
#include "tests/support/ToolRun.h"
#include "tests/unit/board_fixture.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>

namespace {

using yorne::test::BoardTest;

// Checks which texts change with the locale and which do not, in two ways. The fixture test works
// inside this process: useLocale swaps the translators on the application object, rebuilds the
// board, and the test then reads texts from the board's menu, from newly made editor windows and
// from the console. The tool test instead runs each command-line tool with a locale and looks at
// its exit code and the start of its output. The translators are shared by the whole process, so
// they are taken off before each new locale and again when a test ends.
class LanguageTest : public BoardTest {
protected:
    // The application object outlives a single test, so translators left on it by the last case,
    // which is Japanese, would change the texts seen by later tests in the same run.
    void TearDown() override
    {
        BoardTest::TearDown();
        removeTranslators();
    }
    // Qt's and the program's translations for locale, as a program installs
    // them at start; the board is made again after them, as it is at start.
    void useLocale(const char* locale)
    {
        // Qt asks the installed translators one after another until one knows the text. With the
        // old ones left in place, a text the new locale lacks could still come out in the previous
        // language.
        removeTranslators();
        yorne::installTranslations(*qApp, QLocale(QString::fromLatin1(locale)));
        start(QStringLiteral("TST"));
    }
    // Finds the translators as children of the application object, so it reaches only those that
    // have it as their parent.
    static void removeTranslators()
    {
        // findChildren returns a list of its own, so deleting a translator here does not disturb
        // the loop.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    // Fills a fresh menu at each call, so the texts are those of the translators installed now. A
    // submenu counts as one entry under its own title, and its contents are not listed.
    QStringList boardMenu()
    {
        QMenu menu;
        board().fillContextMenu(menu);
        QStringList texts;
        for (QAction* a : menu.actions())
            if (!a->isSeparator()) texts << a->text();
        return texts;
    }
};

TEST_F(LanguageTest, ProgramTextsFollowTheLocaleAndTheConsoleStaysAsDesigned)
{
    struct Case {
        const char* locale;
        QStringList boardMenu;
        // These are the raw strings as Qt stores them: the ampersand marks the access key, and [*]
        // is the place where Qt shows that a window has unsaved changes.
        QString editorFileMenu, editorTitle, fillButton, readingTab, readingHeader;
    };
    const Case cases[] = {
        {"en_US",
         {QStringLiteral("Zoom"), QStringLiteral("Full screen"), QStringLiteral("Copy picture"),
          QStringLiteral("Copy picture (×1)"), QStringLiteral("Save picture..."),
          QStringLiteral("Save picture (×1)..."), QStringLiteral("Recent routes"),
          QStringLiteral("Edit route data..."), QStringLiteral("Automatic run...\tF9")},
         QStringLiteral("&File"),
         QStringLiteral("Untitled[*] - Route data editor"),
         QStringLiteral("Fill"),
         QStringLiteral("My reading dictionary"),
         QStringLiteral("Writing")},
        // The C locale names no language: English too.
        {"C",
         {QStringLiteral("Zoom"), QStringLiteral("Full screen"), QStringLiteral("Copy picture"),
          QStringLiteral("Copy picture (×1)"), QStringLiteral("Save picture..."),
          QStringLiteral("Save picture (×1)..."), QStringLiteral("Recent routes"),
          QStringLiteral("Edit route data..."), QStringLiteral("Automatic run...\tF9")},
         QStringLiteral("&File"),
         QStringLiteral("Untitled[*] - Route data editor"),
         QStringLiteral("Fill"),
         QStringLiteral("My reading dictionary"),
         QStringLiteral("Writing")},
        {"ja_JP",
         {QStringLiteral("表示倍率"), QStringLiteral("全画面表示"), QStringLiteral("画像をコピー"),
          QStringLiteral("画像をコピー（×1）"), QStringLiteral("画像を保存..."),
          QStringLiteral("画像を保存（×1）..."), QStringLiteral("最近使った路線"),
          QStringLiteral("路線データの編集..."), QStringLiteral("自動運行...\tF9")},
         QStringLiteral("ファイル(&F)"),
         QStringLiteral("無題[*] - 路線データの編集"),
         QStringLiteral("埋める"),
         QStringLiteral("自分の読み辞書"),
         QStringLiteral("表記")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        useLocale(c.locale);
        EXPECT_EQ(boardMenu(), c.boardMenu);

        // The windows below are made inside the loop, after useLocale, so that they are built
        // under the locale of this case and are gone before the next one.
        yorne::editor::RouteEditorWindow editor(prompter, nullptr);
        EXPECT_EQ(editor.menuBar()->actions().value(0)->text(), c.editorFileMenu);
        EXPECT_EQ(editor.windowTitle(), c.editorTitle);
        yorne::editor::FareFillDialog fill;
        // The dialog may hold several buttons in any order, so all their texts are gathered and
        // the expected one is only looked for among them.
        QStringList fillButtons;
        for (QPushButton* b : fill.findChildren<QPushButton*>())
            fillButtons << b->text();
        EXPECT_TRUE(fillButtons.contains(c.fillButton)) << fillButtons.join(',').toStdString();

        yorne::ReadingDictionaryEditor reading(path(QStringLiteral("yomi.txt")), [](const QString&) {});
        const auto* tabs = reading.findChild<QTabWidget*>();
        // A missing tab widget ends the whole test here, the remaining locales included, because
        // the next line uses the pointer.
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), c.readingTab);
        const auto* table = reading.findChild<QAbstractItemView*>();
        ASSERT_NE(table, nullptr);
        // The heading is read from the model, so the test does not depend on which kind of item
        // view shows the table.
        EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), c.readingHeader);

        // The console's designed captions, whatever the locale.
        EXPECT_EQ(ctl().windowTitle(), QStringLiteral("集中操作盤"));
        // The same captions are expected in all three cases, so making one of them translatable
        // would show up as a failure under a locale that translates it.
        EXPECT_EQ(ui().Command4()->text(), QStringLiteral("設定..."));
        EXPECT_EQ(ui().Command8()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    }
}

// Each tool prints its help and its messages in the locale's language, the
// messages that come from the fare-data library included.
TEST(ToolLanguage, HelpAndMessagesFollowTheLocale)
{
    QTemporaryDir dir;
    // Nothing creates this file or the feed folder named below in the new temporary directory, so
    // the tools are sure to fail on them.
    const QString missing = dir.filePath(QStringLiteral("none.csv"));
    const QString out = dir.filePath(QStringLiteral("out.hy3"));
    struct Case {
        const char* tool;
        QStringList args;
        // In these cases 0 goes with help that was asked for, 2 with a wrong command line and 1
        // with input that could not be opened.
        int exitCode;
        const char* locale;
        // Help that was asked for is expected on standard output; usage shown after a mistake, and
        // error messages, on standard error.
        bool onStdout;
        QString starts;
    };
    const QStringList help{QStringLiteral("--help")};
    const QStringList toHy3{QStringLiteral("to-hy3"), missing, out};
    const QStringList feed{QStringLiteral("gtfs-routes"), dir.filePath(QStringLiteral("nofeed"))};
    // The tool's name and the ASCII colon after it are the same in both languages. Only what
    // follows differs, down to the full-width colons of the Japanese message.
    const QString prefix = QStringLiteral("hy3conv: ");
    const Case cases[] = {
        {"hy3conv", help, 0, yorne::test::kEnglishLocale, true,
         QStringLiteral("Usage:\n  hy3conv to-csv IN.hy3")},
        {"hy3conv", help, 0, "C", true, QStringLiteral("Usage:\n")},
        {"hy3conv", help, 0, yorne::test::kJapaneseLocale, true,
         QStringLiteral("使い方:\n  hy3conv to-csv 入力.hy3")},
        {"hy3conv", {}, 2, yorne::test::kEnglishLocale, false, QStringLiteral("Usage:\n")},
        {"hy3conv", {}, 2, yorne::test::kJapaneseLocale, false, QStringLiteral("使い方:\n")},
        {"hy3conv", toHy3, 1, yorne::test::kEnglishLocale, false,
         prefix + missing + QStringLiteral(": cannot open: ")},
        {"hy3conv", toHy3, 1, yorne::test::kJapaneseLocale, false,
         prefix + missing + QStringLiteral("：開けません：")},
        {"hy3conv", feed, 1, yorne::test::kEnglishLocale, false,
         prefix + QStringLiteral("The GTFS-JP feed \"")},
        {"hy3conv", feed, 1, yorne::test::kJapaneseLocale, false,
         prefix + QStringLiteral("GTFS-JPフィード「")},
        {"yomicheck", help, 0, yorne::test::kEnglishLocale, true, QStringLiteral("Usage:\n  yomicheck")},
        {"yomicheck", help, 0, yorne::test::kJapaneseLocale, true, QStringLiteral("使い方:\n  yomicheck")},
        {"yomicheck",
         {QStringLiteral("--bogus")},
         2,
         yorne::test::kEnglishLocale,
         false,
         QStringLiteral("yomicheck: unknown option: --bogus\nUsage:")},
        {"yomicheck",
         {QStringLiteral("--bogus")},
         2,
         yorne::test::kJapaneseLocale,
         false,
         QStringLiteral("yomicheck: 知らないオプションです：--bogus\n使い方:")},
        {"routeedit", help, 0, yorne::test::kEnglishLocale, true, QStringLiteral("Usage: routeedit")},
        {"routeedit", help, 0, yorne::test::kJapaneseLocale, true, QStringLiteral("使い方: routeedit")},
    };
    for (const Case& c : cases) {
        const yorne::test::ToolRun r =
            yorne::test::runTool(QString::fromLatin1(c.tool), c.args, 30000, c.locale);
        // Only the stream named by the case is compared, and only its beginning, so the wording
        // further on may change without breaking the test.
        const QString shown = c.onStdout ? r.out : r.err;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.tool << ' ' << c.locale;
        EXPECT_TRUE(shown.startsWith(c.starts))
            << c.tool << ' ' << c.args.join(' ').toStdString() << ' ' << c.locale << ":\n"
            << shown.left(200).toStdString();
    }
}

} // namespace
