// The table of the user's reading dictionary: add, change, remove, what is
// wrong with a row, hearing it, and saving it.

#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/speechdialog_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

// The tests exercise the reading table either on ReadingTableModel alone or through
// ReadingDictionaryEditor and its controls. Most editor tests write a dictionary file first and
// build the editor after it, since the editor takes its rows and its list of unreadable lines from
// that file. Edits then go through the model or through simulated typing, and save() is judged by
// the file's bytes or by reading it back. The fixture shares the dictionary path, the questions
// asked, the answer given to them and the readings heard.
TEST_F(ReadingTableTest, ASentenceIsReadWithTheTableTheBusVocabularyAndTheRoutesDictionary)
{
    const QString routeFile = dir.filePath("route/yomi.txt");
    ASSERT_TRUE(saveReadingDictionary(routeFile, {{u("髙田橋"), u("たかだばし")}}));
    // The user's entries are picked to collide: 市役所 is the beginning of 市役所前, and 髙田橋 is in the
    // route's file too with another reading, so the cases below show which entry wins.
    ASSERT_TRUE(saveReadingDictionary(tuning.dictionary, {{u("池ノ上"), u("いけのうえ")},
                                                          {u("市役所前"), u("しやくしょまえ")},
                                                          {u("市役所"), u("シヤクショ")},
                                                          {u("髙田橋"), u("たかだきょう")}}));
    ReadingDictionaryEditor editor(
        tuning.dictionary, [](const QString&) {}, routeFile);
    // Latin letters are no reading, so this row stays in the table but out of readings(). Were it
    // applied, the 次 at the start of the first case would be replaced too.
    controls(editor).model()->addEntry({u("次"), u("tsugi")}); // not usable: not applied
    struct Case {
        const char* text;
        const char* read;
    };
    const Case cases[] = {
        {"次は池ノ上です。", "次はイケノウエです。"},
        {"市役所前、市役所", "シヤクショマエ、シヤクショ"}, // the longest first
        {"髙田橋", "タカダバシ"},                           // the route's reading wins
        {"お降りの方は", "オオリノカタは"},                 // the bus vocabulary
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Only text replacement happens here, without MeCab. With 市役所 tried first, 市役所前 would come
        // out as シヤクショ前. The output is katakana even where the entry was written in hiragana, as
        // いけのうえ is.
        const QString ruled = applyReadingRules(u(c.text), editor.readings());
        EXPECT_EQ(ruled, u(c.read)) << ruled.toStdString();
    }
}

TEST(ReadingTableModelTest, ADuplicateSurfaceIsFlaggedInBothRowsAndEndsWhenOneIsChanged)
{
    ReadingTableModel model;
    // Rows 0 and 2 share a surface but differ in reading; the surface alone makes them duplicates.
    model.setEntries(
        {{u("池ノ上"), u("いけのうえ")}, {u("髙田橋"), u("たかだばし")}, {u("池ノ上"), u("イケノカミ")}});
    // Filling the table with setEntries counts as loading, not as an edit.
    EXPECT_FALSE(model.isChanged());
    // Messages number rows from 1 while the model's indexes start at 0, so index 0 points at row 3
    // and index 2 points back at row 1.
    EXPECT_EQ(model.problemAt(0), u("表記「池ノ上」は 3 行目にもあります。"));
    EXPECT_EQ(model.problemAt(1), QString());
    EXPECT_EQ(model.problemAt(2), u("表記「池ノ上」は 1 行目にもあります。"));
    EXPECT_EQ(model.firstProblemRow(), 0);
    // The tooltip is asked of the reading column although the surface is at fault: the problem
    // belongs to the whole row.
    EXPECT_EQ(model.data(model.index(2, 1), Qt::ToolTipRole).toString(), model.problemAt(2));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());

    // Only row 2 is edited, yet row 0 loses its mark as well, because a duplicate exists only as
    // long as both surfaces agree.
    ASSERT_TRUE(model.setData(model.index(2, 0), u("  池ノ下 ")));
    EXPECT_EQ(model.rows()[2].surface, u("池ノ下")); // blanks trimmed
    EXPECT_EQ(model.firstProblemRow(), -1);
    EXPECT_TRUE(model.isChanged());
    EXPECT_EQ(model.usableEntries().size(), 3);

    // An empty row is no problem and is not saved.
    model.addEntry();
    EXPECT_EQ(model.firstProblemRow(), -1);
    EXPECT_EQ(model.entriesToSave().size(), 3);

    // Rows after a removed one are told by their new numbers.
    ASSERT_TRUE(model.setData(model.index(2, 0), u("池ノ上")));
    // The surfaces were 池ノ上, 髙田橋, 池ノ上 and an empty row. Taking out the middle one moves the second
    // 池ノ上 from index 2 to index 1, so the message for index 0 must now say row 2 instead of 3.
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.problemAt(0), u("表記「池ノ上」は 2 行目にもあります。"));
    // With its partner gone the remaining 池ノ上 is unique again, and the empty row still counts as
    // no problem.
    ASSERT_TRUE(model.removeRows(0, 1));
    EXPECT_EQ(model.firstProblemRow(), -1);

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u("表記"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u("読み"));
    // The vertical header counts from 1 as the messages do, so a row number in a message can be
    // found in the table.
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toInt(), 1);
}

TEST_F(ReadingTableTest, WhatIsWrongWithARowIsToldAsItIsTypedAndARightRowIsSaved)
{
    auto editor = makeEditor();
    EXPECT_EQ(controls(*editor).model()->rowCount(), 0);
    // isVisibleTo asks whether the note would show if the editor were shown, so the check does not
    // depend on a window being on the screen.
    EXPECT_FALSE(controls(*editor).badLinesNote()->isVisibleTo(editor.get()));

    QTest::mouseClick(controls(*editor).addButton(), Qt::LeftButton);
    ASSERT_EQ(controls(*editor).model()->rowCount(), 1);
    enter(*editor, 0, ReadingTableModel::SurfaceColumn, u("池ノ上"));
    ASSERT_NE(type(*editor, 0, ReadingTableModel::ReadingColumn, u("ike")), nullptr);
    // Still being typed: the row holds nothing yet, the status line tells already.
    EXPECT_EQ(controls(*editor).model()->rows()[0].reading, QString());
    const QString typedProblem = u("表の 1 行目：読みはひらがなかカタカナで書いてください。");
    EXPECT_EQ(editor->statusText(), typedProblem);
    // The cell's line edit is a child of the table's viewport, which is where the open one is
    // found.
    QTest::keyClick(controls(*editor).table()->viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
    // Qt's item delegate commits the text after Return through a queued call, so the model has the
    // reading only once the events are processed.
    QCoreApplication::processEvents();
    // A wrong reading is stored just as it was typed and marked, not refused, so the user can
    // correct it in place.
    EXPECT_EQ(controls(*editor).model()->rows()[0], (ReadingEntry{u("池ノ上"), u("ike")}));
    EXPECT_EQ(editor->statusText(), typedProblem);
    // The tooltip leaves out the 表の 1 行目 prefix of the status line, since it already appears on
    // the row itself.
    EXPECT_EQ(
        controls(*editor).model()->data(controls(*editor).model()->index(0, 0), Qt::ToolTipRole).toString(),
        u("読みはひらがなかカタカナで書いてください。"));

    // A row with a problem is not saved, and nothing is written.
    EXPECT_FALSE(editor->save());
    // The message joins the failure to the problem text with its row number, so the user learns
    // which row holds up the save.
    EXPECT_EQ(editor->statusText(),
              u("読み辞書を保存できません。表の 1 行目：読みはひらがなかカタカナで書いてください。"));
    // No file existed before, so its absence shows that the save stopped ahead of any writing.
    EXPECT_FALSE(QFile::exists(tuning.dictionary));

    enter(*editor, 0, ReadingTableModel::ReadingColumn, u("いけのうえ"));
    // The corrected reading clears the status line, including the message left by the failed save.
    EXPECT_EQ(editor->statusText(), QString());
    EXPECT_TRUE(editor->isChanged());
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->isChanged());
    // The reading is saved in hiragana as typed; turning it into katakana belongs to its use, not
    // to the file.
    EXPECT_EQ(readOrEmpty(readReadingDictionary(tuning.dictionary)).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}}));
}

TEST_F(ReadingTableTest, ARemovedRowLeavesTheFileAtTheNextSave)
{
    ASSERT_TRUE(saveReadingDictionary(tuning.dictionary,
                                      {{u("池ノ上"), u("いけのうえ")}, {u("髙田橋"), u("たかだばし")}}));
    auto editor = makeEditor();
    ASSERT_EQ(controls(*editor).model()->rowCount(), 2);
    EXPECT_FALSE(controls(*editor).removeButton()->isEnabled()); // nothing chosen yet
    // A current cell in the reading column is enough to choose the row: the remove button works on
    // rows, not on cells.
    controls(*editor).table()->setCurrentIndex(controls(*editor).model()->index(0, 1));
    ASSERT_TRUE(controls(*editor).removeButton()->isEnabled());
    QTest::mouseClick(controls(*editor).removeButton(), Qt::LeftButton);
    ASSERT_EQ(controls(*editor).model()->rowCount(), 1);
    ASSERT_TRUE(editor->save());
    // Reading the file again proves that the removal reached the disk and that the neighbouring
    // entry survived it.
    EXPECT_EQ(readOrEmpty(readReadingDictionary(tuning.dictionary)).entries,
              (QList<ReadingEntry>{{u("髙田橋"), u("たかだばし")}}));
}

TEST_F(ReadingTableTest, TheChosenEntryIsHeardByItsReadingInKatakana)
{
    // One reading is in hiragana and one already in katakana: かた must be turned into カタ, while
    // イケノウエ must pass unchanged.
    ASSERT_TRUE(
        saveReadingDictionary(tuning.dictionary, {{u("方"), u("かた")}, {u("池ノ上"), u("イケノウエ")}}));
    auto editor = makeEditor();
    controls(*editor).table()->setCurrentIndex(controls(*editor).model()->index(0, 0));
    QTest::mouseClick(controls(*editor).sampleButton(), Qt::LeftButton);
    // The first row was chosen by its surface cell and this one by its reading cell; both play the
    // reading of the row.
    controls(*editor).table()->setCurrentIndex(controls(*editor).model()->index(1, 1));
    QTest::mouseClick(controls(*editor).sampleButton(), Qt::LeftButton);
    // は would be read as a particle if hiragana reached the voice.
    EXPECT_EQ(heard, (QStringList{u("カタ"), u("イケノウエ")}));

    // An entry that is not usable is not heard; the status line says why.
    enter(*editor, 1, ReadingTableModel::SurfaceColumn, u("方"));
    controls(*editor).table()->setCurrentIndex(controls(*editor).model()->index(1, 0));
    QTest::mouseClick(controls(*editor).sampleButton(), Qt::LeftButton);
    // Row 2 still has a valid reading, but its surface now repeats row 1, and that alone keeps it
    // silent: the count stays at the two samples from before.
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(editor->statusText(), u("表の 2 行目：表記「方」は 1 行目にもあります。"));
}

TEST_F(ReadingTableTest, BadLinesOfTheFileAreListedByLineAndDroppedOnlyWhenTheUserAgrees)
{
    // Lines ended by CR LF, a lone CR and LF alike.
    const QByteArray file =
        QString::fromUtf8(
            "# 停留所\r\n池ノ上\tいけのうえ\r\nこわれた行\r髙田橋\tたかだばし\n市役所\tshiyakusho\n")
            .toUtf8();
    ASSERT_TRUE(writeBytes(tuning.dictionary, file));
    const Result<ReadingDictionaryFile> read = readReadingDictionary(tuning.dictionary);
    ASSERT_EQ(readOrEmpty(read).problems.size(), 2);

    auto editor = makeEditor();
    EXPECT_EQ(controls(*editor).model()->rowCount(), 2);
    EXPECT_TRUE(controls(*editor).badLinesNote()->isVisibleTo(editor.get()));
    ASSERT_EQ(controls(*editor).badLines()->count(), 2);
    EXPECT_EQ(controls(*editor).badLines()->item(0)->text(),
              u("3 行目「こわれた行」：表記と読みの区切り（タブかコンマ）がありません。"));
    // The tab between surface and reading appears as a plain blank in the list.
    EXPECT_EQ(controls(*editor).badLines()->item(1)->text(),
              u("5 行目「市役所 shiyakusho」：読みはひらがなかカタカナで書いてください。"));
    EXPECT_TRUE(controls(*editor).badLinesNote()->text().contains(u("保存すると")));

    // Unchanged, nothing is written and nobody is asked.
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(questions.isEmpty());
    // Comparing bytes shows that the mixed line ends and both unreadable lines are still there.
    EXPECT_EQ(contents(tuning.dictionary), file);

    controls(*editor).model()->addEntry({u("市役所"), u("しやくしょ")});
    dropAnswer = false;
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
              u("読み辞書ファイルの読めない 2 行は、保存するとファイルから消えます。保存しますか？"));
    // Refusing the question makes save() return false with the file untouched, while the added
    // entry waits in the table for the next attempt.
    EXPECT_EQ(contents(tuning.dictionary), file);

    dropAnswer = true;
    ASSERT_TRUE(editor->save());
    const Result<ReadingDictionaryFile> saved = readReadingDictionary(tuning.dictionary);
    EXPECT_TRUE(readOrEmpty(saved).problems.isEmpty());
    // The two rows read from the file and the added one make three; the unreadable lines are gone,
    // so the note about them disappears too.
    EXPECT_EQ(readOrEmpty(saved).entries.size(), 3);
    EXPECT_FALSE(controls(*editor).badLinesNote()->isVisibleTo(editor.get()));
}

TEST_F(ReadingTableTest, OfAFileFullOfBadLinesTheFirstHundredAreListedAndTheRestCounted)
{
    // A good line among them does not count; the user's file and the
    // route's are listed alike.
    QByteArray bad;
    for (int line = 1; line <= 1235; ++line)
        bad += line == 50 ? QString::fromUtf8("池ノ上\tいけのうえ\n").toUtf8()
                          : "bad" + QByteArray::number(line) + '\n';
    ASSERT_TRUE(writeBytes(tuning.dictionary, bad));
    tuning.route = dir.filePath("route/yomi.txt");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("route")));
    ASSERT_TRUE(writeBytes(tuning.route, bad));

    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    for (QListWidget* list :
         {controls(dialog).dictionary().badLines(), controls(dialog).dictionary().routeBadLines()}) {
        // One hundred bad lines and the item that counts the rest.
        ASSERT_EQ(list->count(), 101);
        EXPECT_EQ(list->item(0)->text(),
                  u("1 行目「bad1」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(49)->text(),
                  u("51 行目「bad51」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(99)->text(),
                  u("101 行目「bad101」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(100)->text(), u("ほか 1,134 行"));
    }
    EXPECT_EQ(controls(dialog).dictionary().model()->rowCount(), 1);

    // The question before they are dropped counts every one.
    controls(dialog).editor().confirmDropping = [this](const QString& question) {
        // The question is recorded and then refused, so the save fails without touching the file.
        questions.append(question);
        return false;
    };
    controls(dialog).dictionary().model()->addEntry({u("髙田橋"), u("たかだばし")});
    EXPECT_FALSE(controls(dialog).editor().save());
    ASSERT_EQ(questions.size(), 1);
    // The number covers the user's file alone, not the route's further 1234 lines, which this save
    // does not touch. It is accepted with or without a thousands separator.
    EXPECT_TRUE(questions[0].contains(u("読めない 1,234 行")) || questions[0].contains(u("読めない 1234 行")))
        << questions[0].toStdString();
}

TEST_F(ReadingTableTest, ASaveChangesOnlyTheLinesOfTheEntriesThatChanged)
{
    // A byte order mark, comments, blank lines, CR LF, a comma and blanks,
    // a last line without an end.
    const QByteArray original = QString::fromUtf8("\xEF\xBB\xBF# 停留所の読み\r\n"
                                                  "\r\n"
                                                  "池ノ上\tいけのうえ\r\n"
                                                  "髙田橋 , たかだばし\r\n"
                                                  "# 駅\r\n"
                                                  "市役所前\tしやくしょまえ\r\n"
                                                  "\r\n"
                                                  "中央駅\tちゅうおうえき")
                                    .toUtf8();
    // Each call works on its own copy of the original, so the expected bytes of one case never
    // carry over into another.
    auto replaced = [&](const char* from, const char* to) {
        QByteArray b = original;
        return b.replace(QByteArray(from), QByteArray(to));
    };
    const struct {
        const char* name;
        std::function<void(ReadingTableModel&)> edit;
        QByteArray expected;
    } cases[] = {
        {"a changed reading",
         [](ReadingTableModel& m) {
             // The rewritten line gets a tab in place of the blanks and comma it had, but keeps
             // its CR LF; the lines around it stay byte for byte.
             m.setData(m.index(1, ReadingTableModel::ReadingColumn), u("たかたばし"));
         },
         replaced("髙田橋 , たかだばし\r\n", "髙田橋\tたかたばし\r\n")},
        {"the last line changed",
         [](ReadingTableModel& m) { m.setData(m.index(3, ReadingTableModel::SurfaceColumn), u("中央駅前")); },
         replaced("中央駅\tちゅうおうえき", "中央駅前\tちゅうおうえき")},
        {"a removed entry", [](ReadingTableModel& m) { m.removeRow(0); },
         replaced("池ノ上\tいけのうえ\r\n", "")},
        {"an added entry",
         [](ReadingTableModel& m) {
             // The original's last line has no end, so a CR LF must come before the new entry, or
             // it would run on from 中央駅. The new line follows the file's CR LF too.
             m.addEntry({u("新町"), u("しんまち")});
         },
         original + QString::fromUtf8("\r\n新町\tしんまち\r\n").toUtf8()},
        {"a changed entry, a removed one and an added one",
         [](ReadingTableModel& m) {
             // The edit of row 2 comes before the removal of row 1, since afterwards 市役所前 would be
             // at index 1 and the wrong row would change.
             m.setData(m.index(2, ReadingTableModel::ReadingColumn), u("シヤクショマエ"));
             m.removeRow(1);
             m.addEntry({u("新町"), u("しんまち")});
         },
         replaced("髙田橋 , たかだばし\r\n", "")
                 .replace(QString::fromUtf8("市役所前\tしやくしょまえ").toUtf8(),
                          QString::fromUtf8("市役所前\tシヤクショマエ").toUtf8()) +
             QString::fromUtf8("\r\n新町\tしんまち\r\n").toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(tuning.dictionary, original));
        auto editor = makeEditor();
        ASSERT_EQ(controls(*editor).model()->rowCount(), 4);
        c.edit(*controls(*editor).model());
        ASSERT_TRUE(editor->save()) << editor->statusText().toStdString();
        EXPECT_EQ(contents(tuning.dictionary).toStdString(), c.expected.toStdString());
        // Comments and blank lines are not unreadable lines, so nothing would be lost and nobody
        // is asked.
        EXPECT_TRUE(questions.isEmpty());

        // The next save starts from what this one wrote.
        controls(*editor).model()->addEntry({u("東山"), u("ひがしやま")});
        // The same editor saves twice. If it still worked from the text it first loaded, this save
        // would undo the first or misplace its lines.
        ASSERT_TRUE(editor->save());
        // A separating CR LF is expected only where the first save left the last line without an
        // end; the cases that added an entry already end with one.
        EXPECT_EQ(contents(tuning.dictionary).toStdString(),
                  (c.expected + QString::fromUtf8(c.expected.endsWith('\n') ? "" : "\r\n").toUtf8() +
                   QString::fromUtf8("東山\tひがしやま\r\n").toUtf8())
                      .toStdString());
    }

    // A new file, or an empty one, has the header comment and LF ends.
    for (const QByteArray& before : {QByteArray(), QByteArray("")}) {
        QFile::remove(tuning.dictionary);
        // isNull tells the two starts apart: a null array leaves the path without a file, a
        // non-null one is written as a file of no bytes.
        if (!before.isNull()) {
            ASSERT_TRUE(writeBytes(tuning.dictionary, before));
        }
        auto editor = makeEditor();
        controls(*editor).model()->addEntry({u("新町"), u("しんまち")});
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(contents(tuning.dictionary), writeReadingDictionary({{u("新町"), u("しんまち")}}));
    }
}
