#pragma once
// The user's reading dictionary and the voice as "音声の調節" sees them: a
// stand-in voice that records what it is asked, and a fixture that types
// into the table as a person does.

#include "speech/ReadingDictionaryEditor.h"
#include "speech/ReadingTableModel.h"
#include "speech/SpeechSettingsDialog.h"
#include "tests/support/SoundFixtures.h"
#include "tests/unit/speech_controls.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace yorne {
inline void PrintTo(const ReadingEntry& e, std::ostream* os)
{
    *os << '{' << e.surface.toStdString() << ", " << e.reading.toStdString() << '}';
}
} // namespace yorne

namespace yorne::test {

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
        const QModelIndex cell = controls(editor).model()->index(row, column);
        controls(editor).table()->setCurrentIndex(cell);
        controls(editor).table()->edit(cell); // already open when the row was just added
        // An editor closed before is deleted later: it must not be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* line = controls(editor).table()->viewport()->findChild<QLineEdit*>();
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

} // namespace yorne::test
