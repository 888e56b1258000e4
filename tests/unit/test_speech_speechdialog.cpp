// "音声の調節" with a stand-in voice: the dialog keeps the table and the
// voice on OK, the sample, the route's dictionary beside the user's, the
// pauses and the MeCab dictionary.

#include "audio/Mixer.h"
#include "speech/MeCabReader.h"
#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"
#include "speech/SpeechBuiltIn.h"
#include "speech/SpeechDictionaries.h"
#include "speech/SpeechSettingsDialog.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/speechdialog_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace yorne;
using namespace yorne::test;

TEST_F(ReadingTableTest, TheDialogKeepsTheTableAndTheVoiceOnlyOnOk)
{
    const QByteArray before = QByteArray("池ノ上\tいけのかみ\n");
    ASSERT_TRUE(writeBytes(tuning.dictionary, before));
    QWidget owner;
    {
        // The inner scope destroys the cancelled dialog before the checks, so a write made while
        // closing would be caught as well.
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
        EXPECT_EQ(dialog.windowTitle(), u("音声の調節"));
        EXPECT_EQ(controls(dialog).sentence()->text(), u("次は市役所前です。お降りの方はお知らせください。"));
        ASSERT_EQ(controls(dialog).dictionary().model()->rowCount(), 1);
        enter(controls(dialog).editor(), 0, ReadingTableModel::ReadingColumn, u("いけのうえ"));
        controls(dialog).dictionary().model()->addEntry({u("市役所前"), u("しやくしょまえ")});
        // Both halves, the table and the voice, are changed before Cancel, so that neither can
        // slip through unnoticed.
        controls(dialog).rateSlider()->setValue(250);
        QTest::mouseClick(controls(dialog).cancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(contents(tuning.dictionary), before);
    EXPECT_TRUE(tuning.kept.isEmpty());

    // A fresh dialog reads the untouched file, so row 0 holds いけのかみ again.
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    controls(dialog).dictionary().model()->addEntry({u("市役所前"), u("しやくしょまえ")});
    controls(dialog).voiceList()->setCurrentIndex(2);
    // A cell still being typed in counts as it shows.
    ASSERT_NE(type(controls(dialog).editor(), 0, ReadingTableModel::ReadingColumn, u("いけのうえ")), nullptr);
    // The cell editor is still open at this click. OK has to take over its text before saving, or
    // the file would keep いけのかみ.
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The edited entry keeps its place and the added one follows it.
    EXPECT_EQ(readOrEmpty(readReadingDictionary(tuning.dictionary)).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}, {u("市役所前"), u("しやくしょまえ")}}));
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].voice, QStringLiteral("ja+f2"));
}

TEST_F(ReadingTableTest, OkWithoutAChangeToTheTableWritesNoDictionary)
{
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The file did not exist before, and an unchanged table does not create one, not even with
    // just a header.
    EXPECT_FALSE(QFile::exists(tuning.dictionary));
    // The voice is handed over on OK even though nothing about it was changed.
    EXPECT_EQ(tuning.kept.size(), 1);
}

TEST_F(ReadingTableTest, AFailedSaveSaysWhyAndKeepsTheDialogOpen)
{
    ASSERT_TRUE(writeBytes(dir.filePath("plain"), "x"));
    // The path leads through a plain file, so neither the folder nor the dictionary can be
    // created, whatever rights the test runs with.
    tuning.dictionary = dir.filePath("plain/yomi.txt"); // its folder is a file
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    // The dialog must be shown first: isVisible is false for one that never was, and staying open
    // could not be told from closing.
    dialog.show();
    controls(dialog).dictionary().model()->addEntry({u("市役所前"), u("しやくしょまえ")});
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(controls(dialog).editor().statusText().startsWith(u("読み辞書を保存できませんでした：")))
        << controls(dialog).editor().statusText().toStdString();
    EXPECT_TRUE(tuning.kept.isEmpty()); // the voice waits for the dictionary
    // The entry that could not be saved is still in the table, so the user can try again without
    // typing it anew.
    EXPECT_EQ(controls(dialog).dictionary().model()->rowCount(), 1);

    // The voice's own file failing keeps it open as well.
    tuning.dictionary = dir.filePath("yomi.txt");
    // This dialog has a usable dictionary path and an unchanged table, so only the voice can fail
    // here.
    SpeechSettingsDialog second(tuning, &owner, u("音声の調節"));
    second.show();
    tuning.keepWorks = false;
    QTest::mouseClick(controls(second).okButton(), Qt::LeftButton);
    EXPECT_TRUE(second.isVisible());
    // A failure of the voice is told in the dialog's own status label, one of the dictionary in
    // the editor's status line.
    EXPECT_EQ(controls(second).status()->text(),
              u("声の設定をファイル「/settings/speech.ini」に保存できませんでした。"));
}

TEST_F(ReadingTableTest, TheSentenceIsHeardWithTheVoiceAndTheTableAsTheyStand)
{
    ASSERT_TRUE(writeBytes(tuning.dictionary, QString::fromUtf8("市役所前\tしやくしょまえ\n").toUtf8()));
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    // The first sample is taken before any edit, so it stands for the default sentence and the
    // table as loaded.
    QTest::mouseClick(controls(dialog).sampleButton(), Qt::LeftButton);
    controls(dialog).dictionary().model()->addEntry({u("池ノ上"), u("いけのうえ")}); // not yet saved
    controls(dialog).sentence()->setText(u("次は池ノ上、市役所前です。"));
    controls(dialog).rateSlider()->setValue(220);
    QTest::mouseClick(controls(dialog).sampleButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 2);
    // The voice is given the sentence as written and the table to read it with.
    EXPECT_EQ(tuning.spoken[0].first, SpeechSettingsDialog::sampleSentence());
    // Two sources meet in this reading: シヤクショマエ comes from the user's file, and オオリノカタ from the
    // bus vocabulary.
    EXPECT_EQ(applyReadingRules(tuning.spoken[0].first, tuning.spoken[0].readings),
              u("次はシヤクショマエです。オオリノカタはオシラセクダサイ。"));
    EXPECT_EQ(tuning.spoken[1].first, u("次は池ノ上、市役所前です。"));
    // 池ノ上 is read by its entry although that is only in the open table and not in the file.
    EXPECT_EQ(applyReadingRules(tuning.spoken[1].first, tuning.spoken[1].readings),
              u("次はイケノウエ、シヤクショマエです。"));
    EXPECT_EQ(tuning.spoken[1].second.rate, 220);
    // Starting the second sample does not call for a stop; the count rises only when the dialog is
    // closed.
    EXPECT_EQ(tuning.stops, 0);
    QTest::mouseClick(controls(dialog).cancelButton(), Qt::LeftButton);
    EXPECT_EQ(tuning.stops, 1); // the sample ends with the dialog
}

// An entry that is a part of a word MeCab knows (館前, a stop, in 美術館前) is no word
// of the sentence: the sample leaves it out as the voice does once the table
// is saved, where putting its reading in before MeCab would cut the word.
TEST_F(ReadingTableTest, TheSampleReadsAsTheVoiceReadsTheSavedTable)
{
    auto reader = MeCabReader::open(MeCabReader::defaultDictionaryDirs());
    if (!reader) GTEST_SKIP() << "MeCab with a UTF-8 dictionary is missing";
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    // The two entries pull in opposite directions: 館前 is only a piece of 美術館前 and must not apply,
    // while 池ノ上 is a word of its own here and must.
    controls(dialog).dictionary().model()->addEntry({u("館前"), u("たてまえ")});
    controls(dialog).dictionary().model()->addEntry({u("池ノ上"), u("いけのうえ")});
    const QString text = u("次は池ノ上、美術館前です。");
    controls(dialog).sentence()->setText(text);
    QTest::mouseClick(controls(dialog).sampleButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    const QString sample = voiceReading(*reader, tuning.spoken[0].readings, tuning.spoken[0].first);
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    SpeechDictionaries saved(tuning.dictionary);
    // refresh() reads the file OK has just written, which is what a voice would use afterwards.
    saved.refresh();
    // Makes sure both entries came back from the file; otherwise the comparison below would say
    // nothing about the saved table.
    ASSERT_EQ(readOrEmpty(saved.user()).entries.size(), 2);
    const QString voice = voiceReading(*reader, saved.table(), text);
    EXPECT_EQ(sample, voice);
    // Equal readings could still both be wrong, so the text is pinned too: 美術館前 is ビジュツカンマエ,
    // without タテマエ from the entry.
    EXPECT_EQ(sample, u("ツギワイケノウエ、ビジュツカンマエデス。")) << sample.toStdString();
    // Read in before MeCab, the entry would have cut the word.
    EXPECT_NE(voiceReading(*reader, saved.table(), applyReadingRules(text, saved.table())), voice);
}

TEST_F(ReadingTableTest, AFileThatCannotBeReadIsShownAndNeverReplaced)
{
    // A folder at this path exists but cannot be read as a file. That differs from a missing file,
    // which simply gives an empty table ready for entries.
    ASSERT_TRUE(QDir().mkpath(tuning.dictionary)); // a folder where the file should be
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    ReadingDictionaryEditor& editor = controls(dialog).editor();
    EXPECT_TRUE(controls(editor).badLinesNote()->isVisibleTo(&dialog));
    EXPECT_TRUE(controls(editor).badLinesNote()->text().startsWith(u("読み辞書「")))
        << controls(editor).badLinesNote()->text().toStdString();
    EXPECT_TRUE(
        controls(editor).badLinesNote()->text().endsWith(u("このファイルは表に出さず、変更もしません。")));
    // Editing is switched off, since the rows could not be merged with contents that were never
    // read.
    EXPECT_FALSE(controls(editor).table()->isEnabled());
    EXPECT_FALSE(controls(editor).addButton()->isEnabled());
    // The model is changed directly, past the disabled controls, so OK meets a changed table and
    // still must not write it.
    controls(editor).model()->addEntry({u("市役所前"), u("しやくしょまえ")});
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted); // the voice is kept all the same
    EXPECT_TRUE(QFileInfo(tuning.dictionary).isDir());
}

TEST(SpeechDialogOfTheBuiltInVoice, AVoiceThatCannotBeKeptLeavesTheVoiceAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeBytes(dir.filePath("plain"), "x"));
    Mixer mixer;
    auto engine =
        SpeechBuiltIn::create(mixer, {dir.filePath("plain/speech.ini"), {}}); // its folder is a file
    if (!engine) GTEST_SKIP() << "MeCab with a UTF-8 dictionary or espeak-ng's Japanese voice is missing";
    // Taken before the dialog exists, as the state the engine must still be in after the failed
    // OK.
    const SpeechVoiceSettings before = engine->settings();
    QWidget owner;
    SpeechSettingsDialog dialog(*engine, &owner, u("音声の調節"));
    dialog.show();
    controls(dialog).rateSlider()->setValue(300);
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(controls(dialog).status()->text(),
              u("声の設定をファイル「%1」に保存できませんでした。").arg(dir.filePath("plain/speech.ini")));
    // The rate of 300 lives only in the dialog's slider: a setting that could not be stored must
    // not stay in force in the engine, or the voice would differ from its file.
    EXPECT_EQ(engine->settings(), before);
}

TEST_F(ReadingTableTest, TheRoutesDictionaryIsShownBesideTheUsersToLookAt)
{
    QWidget owner;
    {
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節")); // no route known yet
        EXPECT_EQ(controls(dialog).dictionary().tabs()->count(), 1);
        // Without a route there is no second tab and no model behind it, so callers have to expect
        // a null routeModel here.
        EXPECT_EQ(controls(dialog).dictionary().routeModel(), nullptr);
    }

    tuning.route = dir.filePath("route/yomi.txt");
    {
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
        // Once the route's path is known the tab appears even though the file is missing, and its
        // note names the path where a dictionary would be looked for.
        ASSERT_EQ(controls(dialog).dictionary().tabs()->count(), 2);
        EXPECT_EQ(controls(dialog).dictionary().tabs()->tabText(1), u("この路線の読み辞書"));
        EXPECT_EQ(controls(dialog).dictionary().routeModel()->rowCount(), 0);
        EXPECT_EQ(
            controls(dialog).dictionary().routeNote()->text(),
            u("この路線の放送用データのフォルダーには、読み辞書（%1）がありません。").arg(tuning.route));
    }

    ASSERT_TRUE(QDir().mkpath(dir.filePath("route")));
    // The second line has no separator, so the file yields one row and one unreadable line.
    const QByteArray routeBytes = QString::fromUtf8("髙田橋\tたかだばし\n池ノ上\n").toUtf8();
    ASSERT_TRUE(writeBytes(tuning.route, routeBytes));
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    ReadingDictionaryEditor& editor = controls(dialog).editor();
    ASSERT_EQ(controls(editor).routeModel()->rowCount(), 1);
    EXPECT_EQ(controls(editor).routeModel()->rows()[0], (ReadingEntry{u("髙田橋"), u("たかだばし")}));
    EXPECT_FALSE(controls(editor).routeModel()->flags(controls(editor).routeModel()->index(0, 0)) &
                 Qt::ItemIsEditable);
    // The model itself refuses the change, beyond the missing editable flag: the flag only keeps a
    // view from opening a cell editor, while setData can be called by any code.
    EXPECT_FALSE(
        controls(editor).routeModel()->setData(controls(editor).routeModel()->index(0, 1), u("たかたばし")));
    EXPECT_TRUE(controls(editor).routeNote()->text().contains(u("ここでは変えられません。")));
    ASSERT_EQ(controls(editor).routeBadLines()->count(), 1);
    EXPECT_EQ(controls(editor).routeBadLines()->item(0)->text(),
              u("2 行目「池ノ上」：表記と読みの区切り（タブかコンマ）がありません。"));

    // Saving the user's dictionary leaves the route's as it was.
    controls(editor).model()->addEntry({u("池ノ上"), u("いけのうえ")});
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The bytes are compared, so the route's unreadable line must have survived the save as well.
    EXPECT_EQ(contents(tuning.route), routeBytes);
    // The user's file receives only the user's own entry; 髙田橋 from the route is not copied into
    // it.
    EXPECT_EQ(readOrEmpty(readReadingDictionary(tuning.dictionary)).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}}));
}

TEST_F(ReadingTableTest, ThePausesAreShownInSecondsHeardInTheSampleAndKeptOnOk)
{
    // The pauses are stored in milliseconds, for comma, sentence and line in this order; the boxes
    // show 250 as 0.25 s.
    tuning.current.pauses = {250, 900, 1500};
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    EXPECT_DOUBLE_EQ(controls(dialog).commaPauseBox()->value(), 0.25);
    EXPECT_DOUBLE_EQ(controls(dialog).sentencePauseBox()->value(), 0.9);
    EXPECT_DOUBLE_EQ(controls(dialog).linePauseBox()->value(), 1.5);
    // Opening the dialog must not alter the pauses: 0.25, 0.9 and 1.5 have to come back as exactly
    // 250, 900 and 1500, or a plain OK would store other values.
    EXPECT_EQ(dialog.chosen().pauses, tuning.current.pauses); // seconds back to the same milliseconds

    controls(dialog).commaPauseBox()->setValue(0.35);
    // A spin box limits what it is given to its maximum, so 99 s arrives as kMaxMs in the expected
    // value below.
    controls(dialog).sentencePauseBox()->setValue(99); // held within its range
    // Zero is a valid pause, not a sign for a default, and has to reach the voice as 0.
    controls(dialog).linePauseBox()->setValue(0);
    const SpeechPauses chosen{350, SpeechPauses::kMaxMs, 0};
    QTest::mouseClick(controls(dialog).sampleButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    EXPECT_EQ(tuning.spoken[0].second.pauses, chosen);
    // The sample was given the new pauses without their being kept; that waits for OK.
    EXPECT_TRUE(tuning.kept.isEmpty());
    QTest::mouseClick(controls(dialog).okButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].pauses, chosen);
}

TEST_F(ReadingTableTest, TheDictionaryIsChosenAmongTheInstalledOrAsAFolderAndKeptOnOk)
{
    QWidget owner;
    QStringList asked; // the folder each question started from
    QString answer;
    auto open = [&](const QString& stored) {
        tuning.current.dictionary = stored;
        auto dialog = std::make_unique<SpeechSettingsDialog>(tuning, &owner, u("音声の調節"));
        dialog->chooseDictionaryFolder = [&](QWidget*, const QString& start) {
            asked.append(start);
            return answer;
        };
        return dialog;
    };
    // setCurrentIndex does not emit activated, which a combo box sends only for a choice by the
    // user, so the signal is emitted by hand to pass for one.
    auto pick = [](SpeechSettingsDialog& d, int index) {
        controls(d).dictionaryList()->setCurrentIndex(index);
        emit controls(d).dictionaryList()->activated(index);
    };

    auto dialog = open(QString());
    // 自動, the installed ones, the question.
    QComboBox* list = controls(*dialog).dictionaryList();
    // One automatic entry, two installed dictionaries and the folder question make four.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(dialog->chosen().dictionary.isEmpty());
    EXPECT_EQ(list->itemText(2), u("UniDic（/dic/unidic）"));
    pick(*dialog, 2);
    EXPECT_EQ(dialog->chosen().dictionary, QStringLiteral("/dic/unidic"));
    EXPECT_TRUE(asked.isEmpty());

    // A folder: asked from the choice shown, added before the question.
    answer = dir.filePath("own/../own-dic/");
    // The answer has a detour through .. and a slash at its end; it is stored in its short form,
    // as own-dic.
    pick(*dialog, 3);
    // The question itself is now the current item, yet the search starts from the dictionary
    // chosen before it, /dic/unidic.
    EXPECT_EQ(asked, QStringList{"/dic/unidic"});
    EXPECT_EQ(dialog->chosen().dictionary, dir.filePath("own-dic"));
    // The new folder takes index 3 and moves the question to index 4, which is why the next pick
    // uses 4.
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->itemText(list->count() - 1), u("フォルダーを選ぶ…"));
    // Asked again and cancelled: the folder stays.
    answer.clear();
    pick(*dialog, 4);
    // An empty answer means cancelled: the list falls back to the folder chosen before and gains
    // no further item.
    EXPECT_EQ(dialog->chosen().dictionary, dir.filePath("own-dic"));
    EXPECT_EQ(list->count(), 5);

    QTest::mouseClick(controls(*dialog).sampleButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    EXPECT_EQ(tuning.spoken[0].second.dictionary, dir.filePath("own-dic")); // heard with it
    EXPECT_TRUE(tuning.kept.isEmpty());
    QTest::mouseClick(controls(*dialog).okButton(), Qt::LeftButton);
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].dictionary, dir.filePath("own-dic"));

    // A stored folder that is not among the installed ones is shown as itself.
    dialog = open(QStringLiteral("/elsewhere/dic"));
    // The former dialog was destroyed by the assignment and its combo box with it, so the list is
    // fetched anew instead of through the old pointer.
    EXPECT_EQ(controls(*dialog).dictionaryList()->currentText(), u("フォルダー（/elsewhere/dic）"));
    EXPECT_EQ(dialog->chosen().dictionary, QStringLiteral("/elsewhere/dic"));
    dialog = open(QStringLiteral("/dic/ipadic-utf8"));
    // A stored path that matches an installed dictionary selects that item and adds none, so the
    // count is back to four.
    EXPECT_EQ(controls(*dialog).dictionaryList()->currentIndex(), 1);
    EXPECT_EQ(controls(*dialog).dictionaryList()->count(), 4);
}
