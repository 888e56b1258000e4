// "音声の調節" with a stand-in voice: the table of the user's reading
// dictionary (add, change, remove, what is wrong with a row, hearing it),
// saving it, and the voice it is heard with.

#include "audio/Mixer.h"
#include "speech/MeCabReader.h"
#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"
#include "speech/SpeechBuiltIn.h"
#include "speech/SpeechDictionaries.h"
#include "speech/SpeechSettingsDialog.h"
#include "tests/support/SoundFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace yorne;
using namespace yorne::test;

namespace yorne {
void PrintTo(const ReadingEntry& e, std::ostream* os)
{
    *os << '{' << e.surface.toStdString() << ", " << e.reading.toStdString() << '}';
}
} // namespace yorne

namespace {

QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The voice as the dialog sees it, recording what it is asked.
class FakeTuning : public SpeechTuning {
public:
    QList<SpeechVoice> list{{"ja", "標準 (ja)"}, {"ja+m1", "男声 1 (male1)"}, {"ja+f2", "女声 2 (female2)"}};
    SpeechVoiceSettings current;
    QString dictionary;
    QString route; // empty: no route known
    QString settingsPath = QStringLiteral("/settings/speech.ini");
    bool keepWorks = true;
    struct Spoken {
        QString first; // the text
        SpeechVoiceSettings second;
        ReadingTable readings;
    };
    QList<Spoken> spoken;
    QList<SpeechVoiceSettings> kept;
    int stops = 0;

    QList<SpeechDictionaryChoice> installed{{"/dic/ipadic-utf8", "IPA 辞書（/dic/ipadic-utf8）"},
                                            {"/dic/unidic", "UniDic（/dic/unidic）"}};
    QList<SpeechVoice> voices() const override { return list; }
    QList<SpeechDictionaryChoice> dictionaryChoices() const override { return installed; }
    SpeechVoiceSettings settings() const override { return current; }
    bool keep(const SpeechVoiceSettings& s) override
    {
        if (!keepWorks) return false;
        kept.append(s);
        current = s;
        return true;
    }
    QString settingsFile() const override { return settingsPath; }
    QString dictionaryFile() const override { return dictionary; }
    QString routeDictionaryFile() const override { return route; }
    void speakWith(const QString& text, const SpeechVoiceSettings& s, const ReadingTable& readings) override
    {
        spoken.append({text, s, readings});
    }
    void stop() override { ++stops; }
};

class ReadingTableTest : public ::testing::Test {
protected:
    ReadingTableTest() { tuning.dictionary = dir.filePath("yomi.txt"); }

    std::unique_ptr<ReadingDictionaryEditor> makeEditor()
    {
        auto editor = std::make_unique<ReadingDictionaryEditor>(
            tuning.dictionary, [this](const QString& text) { heard.append(text); });
        editor->confirmDropping = [this](const QString& question) {
            questions.append(question);
            return dropAnswer;
        };
        return editor;
    }

    // Types text into a cell as an input method commits it, without
    // finishing the edit.
    QLineEdit* type(ReadingDictionaryEditor& editor, int row, int column, const QString& text)
    {
        const QModelIndex cell = editor.model->index(row, column);
        editor.table->setCurrentIndex(cell);
        editor.table->edit(cell); // already open when the row was just added
        // An editor closed before is deleted later: it must not be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* line = editor.table->viewport()->findChild<QLineEdit*>();
        if (!line) return nullptr;
        line->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
        return line;
    }
    // Types text into a cell and finishes the edit with Return.
    void enter(ReadingDictionaryEditor& editor, int row, int column, const QString& text)
    {
        QLineEdit* line = type(editor, row, column, text);
        ASSERT_NE(line, nullptr);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents(); // the view commits it queued
    }

    QTemporaryDir dir;
    FakeTuning tuning;
    QStringList heard;
    QStringList questions;
    bool dropAnswer = true;
};

} // namespace

TEST_F(ReadingTableTest, ASentenceIsReadWithTheTableTheBusVocabularyAndTheRoutesDictionary)
{
    const QString routeFile = dir.filePath("route/yomi.txt");
    ASSERT_TRUE(saveReadingDictionary(routeFile, {{u("髙田橋"), u("たかだばし")}}, nullptr));
    ASSERT_TRUE(saveReadingDictionary(tuning.dictionary,
                                      {{u("池ノ上"), u("いけのうえ")},
                                       {u("市役所前"), u("しやくしょまえ")},
                                       {u("市役所"), u("シヤクショ")},
                                       {u("髙田橋"), u("たかだきょう")}},
                                      nullptr));
    ReadingDictionaryEditor editor(
        tuning.dictionary, [](const QString&) {}, routeFile);
    editor.model->addEntry({u("次"), u("tsugi")}); // not usable: not applied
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
        const QString ruled = applyReadingRules(u(c.text), editor.readings());
        EXPECT_EQ(ruled, u(c.read)) << ruled.toStdString();
    }
}

TEST(ReadingTableModelTest, ADuplicateSurfaceIsFlaggedInBothRowsAndEndsWhenOneIsChanged)
{
    ReadingTableModel model;
    model.setEntries(
        {{u("池ノ上"), u("いけのうえ")}, {u("髙田橋"), u("たかだばし")}, {u("池ノ上"), u("イケノカミ")}});
    EXPECT_FALSE(model.isChanged());
    EXPECT_EQ(model.problemAt(0), u("表記「池ノ上」は 3 行目にもあります。"));
    EXPECT_EQ(model.problemAt(1), QString());
    EXPECT_EQ(model.problemAt(2), u("表記「池ノ上」は 1 行目にもあります。"));
    EXPECT_EQ(model.firstProblemRow(), 0);
    EXPECT_EQ(model.data(model.index(2, 1), Qt::ToolTipRole).toString(), model.problemAt(2));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::BackgroundRole).isValid());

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
    ASSERT_TRUE(model.removeRows(1, 1));
    EXPECT_EQ(model.problemAt(0), u("表記「池ノ上」は 2 行目にもあります。"));
    ASSERT_TRUE(model.removeRows(0, 1));
    EXPECT_EQ(model.firstProblemRow(), -1);

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), u("表記"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u("読み"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toInt(), 1);
}

TEST_F(ReadingTableTest, WhatIsWrongWithARowIsToldAsItIsTypedAndARightRowIsSaved)
{
    auto editor = makeEditor();
    EXPECT_EQ(editor->model->rowCount(), 0);
    EXPECT_FALSE(editor->badLinesNote->isVisibleTo(editor.get()));

    QTest::mouseClick(editor->addButton, Qt::LeftButton);
    ASSERT_EQ(editor->model->rowCount(), 1);
    enter(*editor, 0, ReadingTableModel::SurfaceColumn, u("池ノ上"));
    ASSERT_NE(type(*editor, 0, ReadingTableModel::ReadingColumn, u("ike")), nullptr);
    // Still being typed: the row holds nothing yet, the status line tells already.
    EXPECT_EQ(editor->model->rows()[0].reading, QString());
    const QString typedProblem = u("表の 1 行目：読みはひらがなかカタカナで書いてください。");
    EXPECT_EQ(editor->statusText(), typedProblem);
    QTest::keyClick(editor->table->viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->model->rows()[0], (ReadingEntry{u("池ノ上"), u("ike")}));
    EXPECT_EQ(editor->statusText(), typedProblem);
    EXPECT_EQ(editor->model->data(editor->model->index(0, 0), Qt::ToolTipRole).toString(),
              u("読みはひらがなかカタカナで書いてください。"));

    // A row with a problem is not saved, and nothing is written.
    EXPECT_FALSE(editor->save());
    EXPECT_EQ(editor->statusText(),
              u("読み辞書を保存できません。表の 1 行目：読みはひらがなかカタカナで書いてください。"));
    EXPECT_FALSE(QFile::exists(tuning.dictionary));

    enter(*editor, 0, ReadingTableModel::ReadingColumn, u("いけのうえ"));
    EXPECT_EQ(editor->statusText(), QString());
    EXPECT_TRUE(editor->isChanged());
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->isChanged());
    EXPECT_EQ(readReadingDictionary(tuning.dictionary).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}}));
}

TEST_F(ReadingTableTest, ARemovedRowLeavesTheFileAtTheNextSave)
{
    ASSERT_TRUE(saveReadingDictionary(
        tuning.dictionary, {{u("池ノ上"), u("いけのうえ")}, {u("髙田橋"), u("たかだばし")}}, nullptr));
    auto editor = makeEditor();
    ASSERT_EQ(editor->model->rowCount(), 2);
    EXPECT_FALSE(editor->removeButton->isEnabled()); // nothing chosen yet
    editor->table->setCurrentIndex(editor->model->index(0, 1));
    ASSERT_TRUE(editor->removeButton->isEnabled());
    QTest::mouseClick(editor->removeButton, Qt::LeftButton);
    ASSERT_EQ(editor->model->rowCount(), 1);
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(readReadingDictionary(tuning.dictionary).entries,
              (QList<ReadingEntry>{{u("髙田橋"), u("たかだばし")}}));
}

TEST_F(ReadingTableTest, TheChosenEntryIsHeardByItsReadingInKatakana)
{
    ASSERT_TRUE(saveReadingDictionary(tuning.dictionary,
                                      {{u("方"), u("かた")}, {u("池ノ上"), u("イケノウエ")}}, nullptr));
    auto editor = makeEditor();
    editor->table->setCurrentIndex(editor->model->index(0, 0));
    QTest::mouseClick(editor->sampleButton, Qt::LeftButton);
    editor->table->setCurrentIndex(editor->model->index(1, 1));
    QTest::mouseClick(editor->sampleButton, Qt::LeftButton);
    // は would be read as a particle if hiragana reached the voice.
    EXPECT_EQ(heard, (QStringList{u("カタ"), u("イケノウエ")}));

    // An entry that is not usable is not heard; the status line says why.
    enter(*editor, 1, ReadingTableModel::SurfaceColumn, u("方"));
    editor->table->setCurrentIndex(editor->model->index(1, 0));
    QTest::mouseClick(editor->sampleButton, Qt::LeftButton);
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
    const ReadingDictionaryFile read = readReadingDictionary(tuning.dictionary);
    ASSERT_EQ(read.problems.size(), 2);

    auto editor = makeEditor();
    EXPECT_EQ(editor->model->rowCount(), 2);
    EXPECT_TRUE(editor->badLinesNote->isVisibleTo(editor.get()));
    ASSERT_EQ(editor->badLines->count(), 2);
    EXPECT_EQ(editor->badLines->item(0)->text(),
              u("3 行目「こわれた行」：表記と読みの区切り（タブかコンマ）がありません。"));
    EXPECT_EQ(editor->badLines->item(1)->text(),
              u("5 行目「市役所 shiyakusho」：読みはひらがなかカタカナで書いてください。"));
    EXPECT_TRUE(editor->badLinesNote->text().contains(u("保存すると")));

    // Unchanged, nothing is written and nobody is asked.
    ASSERT_TRUE(editor->save());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(contents(tuning.dictionary), file);

    editor->model->addEntry({u("市役所"), u("しやくしょ")});
    dropAnswer = false;
    EXPECT_FALSE(editor->save());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
              u("読み辞書ファイルの読めない 2 行は、保存するとファイルから消えます。保存しますか？"));
    EXPECT_EQ(contents(tuning.dictionary), file);

    dropAnswer = true;
    ASSERT_TRUE(editor->save());
    const ReadingDictionaryFile saved = readReadingDictionary(tuning.dictionary);
    EXPECT_TRUE(saved.problems.isEmpty());
    EXPECT_EQ(saved.entries.size(), 3);
    EXPECT_FALSE(editor->badLinesNote->isVisibleTo(editor.get()));
}

TEST_F(ReadingTableTest, TheDialogKeepsTheTableAndTheVoiceOnlyOnOk)
{
    const QByteArray before = QByteArray("池ノ上\tいけのかみ\n");
    ASSERT_TRUE(writeBytes(tuning.dictionary, before));
    QWidget owner;
    {
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
        EXPECT_EQ(dialog.windowTitle(), u("音声の調節"));
        EXPECT_EQ(dialog.sentence->text(), u("次は市役所前です。お降りの方はお知らせください。"));
        ASSERT_EQ(dialog.dictionary->model->rowCount(), 1);
        enter(*dialog.dictionary, 0, ReadingTableModel::ReadingColumn, u("いけのうえ"));
        dialog.dictionary->model->addEntry({u("市役所前"), u("しやくしょまえ")});
        dialog.rateSlider->setValue(250);
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }
    EXPECT_EQ(contents(tuning.dictionary), before);
    EXPECT_TRUE(tuning.kept.isEmpty());

    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    dialog.dictionary->model->addEntry({u("市役所前"), u("しやくしょまえ")});
    dialog.voiceList->setCurrentIndex(2);
    // A cell still being typed in counts as it shows.
    ASSERT_NE(type(*dialog.dictionary, 0, ReadingTableModel::ReadingColumn, u("いけのうえ")), nullptr);
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(readReadingDictionary(tuning.dictionary).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}, {u("市役所前"), u("しやくしょまえ")}}));
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].voice, QStringLiteral("ja+f2"));
}

TEST_F(ReadingTableTest, OkWithoutAChangeToTheTableWritesNoDictionary)
{
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(tuning.dictionary));
    EXPECT_EQ(tuning.kept.size(), 1);
}

TEST_F(ReadingTableTest, AFailedSaveSaysWhyAndKeepsTheDialogOpen)
{
    ASSERT_TRUE(writeBytes(dir.filePath("plain"), "x"));
    tuning.dictionary = dir.filePath("plain/yomi.txt"); // its folder is a file
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    dialog.show();
    dialog.dictionary->model->addEntry({u("市役所前"), u("しやくしょまえ")});
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.dictionary->statusText().startsWith(u("読み辞書を保存できませんでした：")))
        << dialog.dictionary->statusText().toStdString();
    EXPECT_TRUE(tuning.kept.isEmpty()); // the voice waits for the dictionary
    EXPECT_EQ(dialog.dictionary->model->rowCount(), 1);

    // The voice's own file failing keeps it open as well.
    tuning.dictionary = dir.filePath("yomi.txt");
    SpeechSettingsDialog second(tuning, &owner, u("音声の調節"));
    second.show();
    tuning.keepWorks = false;
    QTest::mouseClick(second.okButton, Qt::LeftButton);
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(second.status->text(), u("声の設定をファイル「/settings/speech.ini」に保存できませんでした。"));
}

TEST_F(ReadingTableTest, TheSentenceIsHeardWithTheVoiceAndTheTableAsTheyStand)
{
    ASSERT_TRUE(writeBytes(tuning.dictionary, QString::fromUtf8("市役所前\tしやくしょまえ\n").toUtf8()));
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    QTest::mouseClick(dialog.sampleButton, Qt::LeftButton);
    dialog.dictionary->model->addEntry({u("池ノ上"), u("いけのうえ")}); // not yet saved
    dialog.sentence->setText(u("次は池ノ上、市役所前です。"));
    dialog.rateSlider->setValue(220);
    QTest::mouseClick(dialog.sampleButton, Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 2);
    // The voice is given the sentence as written and the table to read it with.
    EXPECT_EQ(tuning.spoken[0].first, SpeechSettingsDialog::sampleSentence());
    EXPECT_EQ(applyReadingRules(tuning.spoken[0].first, tuning.spoken[0].readings),
              u("次はシヤクショマエです。オオリノカタはオシラセクダサイ。"));
    EXPECT_EQ(tuning.spoken[1].first, u("次は池ノ上、市役所前です。"));
    EXPECT_EQ(applyReadingRules(tuning.spoken[1].first, tuning.spoken[1].readings),
              u("次はイケノウエ、シヤクショマエです。"));
    EXPECT_EQ(tuning.spoken[1].second.rate, 220);
    EXPECT_EQ(tuning.stops, 0);
    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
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
    dialog.dictionary->model->addEntry({u("館前"), u("たてまえ")});
    dialog.dictionary->model->addEntry({u("池ノ上"), u("いけのうえ")});
    const QString text = u("次は池ノ上、美術館前です。");
    dialog.sentence->setText(text);
    QTest::mouseClick(dialog.sampleButton, Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    const QString sample = voiceReading(*reader, tuning.spoken[0].readings, tuning.spoken[0].first);
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    SpeechDictionaries saved(tuning.dictionary);
    saved.refresh();
    ASSERT_EQ(saved.user().entries.size(), 2);
    const QString voice = voiceReading(*reader, saved.table(), text);
    EXPECT_EQ(sample, voice);
    EXPECT_EQ(sample, u("ツギワイケノウエ、ビジュツカンマエデス。")) << sample.toStdString();
    // Read in before MeCab, the entry would have cut the word.
    EXPECT_NE(voiceReading(*reader, saved.table(), applyReadingRules(text, saved.table())), voice);
}

TEST_F(ReadingTableTest, AFileThatCannotBeReadIsShownAndNeverReplaced)
{
    ASSERT_TRUE(QDir().mkpath(tuning.dictionary)); // a folder where the file should be
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    ReadingDictionaryEditor& editor = *dialog.dictionary;
    EXPECT_TRUE(editor.badLinesNote->isVisibleTo(&dialog));
    EXPECT_TRUE(editor.badLinesNote->text().startsWith(u("読み辞書「")))
        << editor.badLinesNote->text().toStdString();
    EXPECT_TRUE(editor.badLinesNote->text().endsWith(u("このファイルは表に出さず、変更もしません。")));
    EXPECT_FALSE(editor.table->isEnabled());
    EXPECT_FALSE(editor.addButton->isEnabled());
    editor.model->addEntry({u("市役所前"), u("しやくしょまえ")});
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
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
    const SpeechVoiceSettings before = engine->settings();
    QWidget owner;
    SpeechSettingsDialog dialog(*engine, &owner, u("音声の調節"));
    dialog.show();
    dialog.rateSlider->setValue(300);
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.status->text(),
              u("声の設定をファイル「%1」に保存できませんでした。").arg(dir.filePath("plain/speech.ini")));
    EXPECT_EQ(engine->settings(), before);
}

TEST_F(ReadingTableTest, TheRoutesDictionaryIsShownBesideTheUsersToLookAt)
{
    QWidget owner;
    {
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節")); // no route known yet
        EXPECT_EQ(dialog.dictionary->tabs->count(), 1);
        EXPECT_EQ(dialog.dictionary->routeModel, nullptr);
    }

    tuning.route = dir.filePath("route/yomi.txt");
    {
        SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
        ASSERT_EQ(dialog.dictionary->tabs->count(), 2);
        EXPECT_EQ(dialog.dictionary->tabs->tabText(1), u("この路線の読み辞書"));
        EXPECT_EQ(dialog.dictionary->routeModel->rowCount(), 0);
        EXPECT_EQ(
            dialog.dictionary->routeNote->text(),
            u("この路線の放送用データのフォルダーには、読み辞書（%1）がありません。").arg(tuning.route));
    }

    ASSERT_TRUE(QDir().mkpath(dir.filePath("route")));
    const QByteArray routeBytes = QString::fromUtf8("髙田橋\tたかだばし\n池ノ上\n").toUtf8();
    ASSERT_TRUE(writeBytes(tuning.route, routeBytes));
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    ReadingDictionaryEditor& editor = *dialog.dictionary;
    ASSERT_EQ(editor.routeModel->rowCount(), 1);
    EXPECT_EQ(editor.routeModel->rows()[0], (ReadingEntry{u("髙田橋"), u("たかだばし")}));
    EXPECT_FALSE(editor.routeModel->flags(editor.routeModel->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(editor.routeModel->setData(editor.routeModel->index(0, 1), u("たかたばし")));
    EXPECT_TRUE(editor.routeNote->text().contains(u("ここでは変えられません。")));
    ASSERT_EQ(editor.routeBadLines->count(), 1);
    EXPECT_EQ(editor.routeBadLines->item(0)->text(),
              u("2 行目「池ノ上」：表記と読みの区切り（タブかコンマ）がありません。"));

    // Saving the user's dictionary leaves the route's as it was.
    editor.model->addEntry({u("池ノ上"), u("いけのうえ")});
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(contents(tuning.route), routeBytes);
    EXPECT_EQ(readReadingDictionary(tuning.dictionary).entries,
              (QList<ReadingEntry>{{u("池ノ上"), u("いけのうえ")}}));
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
    for (QListWidget* list : {dialog.dictionary->badLines, dialog.dictionary->routeBadLines}) {
        ASSERT_EQ(list->count(), 101);
        EXPECT_EQ(list->item(0)->text(),
                  u("1 行目「bad1」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(49)->text(),
                  u("51 行目「bad51」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(99)->text(),
                  u("101 行目「bad101」：表記と読みの区切り（タブかコンマ）がありません。"));
        EXPECT_EQ(list->item(100)->text(), u("ほか 1,134 行"));
    }
    EXPECT_EQ(dialog.dictionary->model->rowCount(), 1);

    // The question before they are dropped counts every one.
    dialog.dictionary->confirmDropping = [this](const QString& question) {
        questions.append(question);
        return false;
    };
    dialog.dictionary->model->addEntry({u("髙田橋"), u("たかだばし")});
    EXPECT_FALSE(dialog.dictionary->save());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(u("読めない 1,234 行")) || questions[0].contains(u("読めない 1234 行")))
        << questions[0].toStdString();
}

TEST_F(ReadingTableTest, ThePausesAreShownInSecondsHeardInTheSampleAndKeptOnOk)
{
    tuning.current.pauses = {250, 900, 1500};
    QWidget owner;
    SpeechSettingsDialog dialog(tuning, &owner, u("音声の調節"));
    EXPECT_DOUBLE_EQ(dialog.commaPauseBox->value(), 0.25);
    EXPECT_DOUBLE_EQ(dialog.sentencePauseBox->value(), 0.9);
    EXPECT_DOUBLE_EQ(dialog.linePauseBox->value(), 1.5);
    EXPECT_EQ(dialog.chosen().pauses, tuning.current.pauses); // seconds back to the same milliseconds

    dialog.commaPauseBox->setValue(0.35);
    dialog.sentencePauseBox->setValue(99); // held within its range
    dialog.linePauseBox->setValue(0);
    const SpeechPauses chosen{350, SpeechPauses::kMaxMs, 0};
    QTest::mouseClick(dialog.sampleButton, Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    EXPECT_EQ(tuning.spoken[0].second.pauses, chosen);
    EXPECT_TRUE(tuning.kept.isEmpty());
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].pauses, chosen);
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
             m.addEntry({u("新町"), u("しんまち")});
         },
         original + QString::fromUtf8("\r\n新町\tしんまち\r\n").toUtf8()},
        {"a changed entry, a removed one and an added one",
         [](ReadingTableModel& m) {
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
        ASSERT_EQ(editor->model->rowCount(), 4);
        c.edit(*editor->model);
        ASSERT_TRUE(editor->save()) << editor->statusText().toStdString();
        EXPECT_EQ(contents(tuning.dictionary).toStdString(), c.expected.toStdString());
        EXPECT_TRUE(questions.isEmpty());

        // The next save starts from what this one wrote.
        editor->model->addEntry({u("東山"), u("ひがしやま")});
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(contents(tuning.dictionary).toStdString(),
                  (c.expected + QString::fromUtf8(c.expected.endsWith('\n') ? "" : "\r\n").toUtf8() +
                   QString::fromUtf8("東山\tひがしやま\r\n").toUtf8())
                      .toStdString());
    }

    // A new file, or an empty one, has the header comment and LF ends.
    for (const QByteArray& before : {QByteArray(), QByteArray("")}) {
        QFile::remove(tuning.dictionary);
        if (!before.isNull()) {
            ASSERT_TRUE(writeBytes(tuning.dictionary, before));
        }
        auto editor = makeEditor();
        editor->model->addEntry({u("新町"), u("しんまち")});
        ASSERT_TRUE(editor->save());
        EXPECT_EQ(contents(tuning.dictionary), writeReadingDictionary({{u("新町"), u("しんまち")}}));
    }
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
    auto pick = [](SpeechSettingsDialog& d, int index) {
        d.dictionaryList->setCurrentIndex(index);
        emit d.dictionaryList->activated(index);
    };

    auto dialog = open(QString());
    // 自動, the installed ones, the question.
    QComboBox* list = dialog->dictionaryList;
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(dialog->chosen().dictionary.isEmpty());
    EXPECT_EQ(list->itemText(2), u("UniDic（/dic/unidic）"));
    pick(*dialog, 2);
    EXPECT_EQ(dialog->chosen().dictionary, QStringLiteral("/dic/unidic"));
    EXPECT_TRUE(asked.isEmpty());

    // A folder: asked from the choice shown, added before the question.
    answer = dir.filePath("own/../own-dic/");
    pick(*dialog, 3);
    EXPECT_EQ(asked, QStringList{"/dic/unidic"});
    EXPECT_EQ(dialog->chosen().dictionary, dir.filePath("own-dic"));
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->itemText(list->count() - 1), u("フォルダーを選ぶ…"));
    // Asked again and cancelled: the folder stays.
    answer.clear();
    pick(*dialog, 4);
    EXPECT_EQ(dialog->chosen().dictionary, dir.filePath("own-dic"));
    EXPECT_EQ(list->count(), 5);

    QTest::mouseClick(dialog->sampleButton, Qt::LeftButton);
    ASSERT_EQ(tuning.spoken.size(), 1);
    EXPECT_EQ(tuning.spoken[0].second.dictionary, dir.filePath("own-dic")); // heard with it
    EXPECT_TRUE(tuning.kept.isEmpty());
    QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    ASSERT_EQ(tuning.kept.size(), 1);
    EXPECT_EQ(tuning.kept[0].dictionary, dir.filePath("own-dic"));

    // A stored folder that is not among the installed ones is shown as itself.
    dialog = open(QStringLiteral("/elsewhere/dic"));
    EXPECT_EQ(dialog->dictionaryList->currentText(), u("フォルダー（/elsewhere/dic）"));
    EXPECT_EQ(dialog->chosen().dictionary, QStringLiteral("/elsewhere/dic"));
    dialog = open(QStringLiteral("/dic/ipadic-utf8"));
    EXPECT_EQ(dialog->dictionaryList->currentIndex(), 1);
    EXPECT_EQ(dialog->dictionaryList->count(), 4);
}
