#pragma once
// "音声の調節": the voice, its speed, pitch and loudness, its pauses, and
// the user's reading dictionary, with a sentence to hear them before they
// are kept.

#include "readings/ReadingRules.h"
#include "speech/SpeechVoiceSettings.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace yorne {

class ReadingDictionaryEditor;
class SpeechBuiltIn;

// What the dialog adjusts and plays: the built-in voice, or a stand-in.
class SpeechTuning {
public:
    virtual ~SpeechTuning() = default;
    virtual QList<SpeechVoice> voices() const = 0;
    virtual SpeechVoiceSettings settings() const = 0;
    // Makes the adjustments the voice's own and writes them to its settings
    // file; false when the file cannot be written.
    virtual bool keep(const SpeechVoiceSettings& settings) = 0;
    virtual QString settingsFile() const = 0;
    // The user's reading dictionary, the one the voice reads before each announcement.
    virtual QString dictionaryFile() const = 0;
    // The reading dictionary of the route being announced; empty before a
    // route's announcement folder is known.
    virtual QString routeDictionaryFile() const { return {}; }
    // The installed MeCab dictionaries offered beside the automatic choice.
    virtual QList<SpeechDictionaryChoice> dictionaryChoices() const;
    // Speaks with these adjustments instead of the kept ones, and with
    // readings (the reading dictionaries as edited) in place of the files'.
    virtual void speakWith(const QString& text, const SpeechVoiceSettings& settings,
                           const ReadingTable& readings) = 0;
    virtual void stop() = 0;
};

class SpeechSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The built-in voice with the user's reading dictionary.
    SpeechSettingsDialog(SpeechBuiltIn& engine, QWidget* owner, const QString& caption);
    SpeechSettingsDialog(SpeechTuning& tuning, QWidget* owner, const QString& caption);
    ~SpeechSettingsDialog() override;

    // The adjustments as the dialog shows them.
    SpeechVoiceSettings chosen() const;

    // What the sentence to hear holds when the dialog opens.
    static QString sampleSentence()
    {
        return QStringLiteral("次は市役所前です。お降りの方はお知らせください。");
    }

    // Asks for a dictionary's folder (empty: none chosen); a folder dialog
    // unless replaced.
    std::function<QString(QWidget* parent, const QString& start)> chooseDictionaryFolder;

public slots:
    // Keeps the dictionary and the adjustments; stays open, saying why, when
    // either cannot be written.
    void accept() override;
    void done(int result) override;

private:
    void build(const QString& caption);
    void dictionaryPicked(int index);
    // Selects the folder's item, adding it before the last item when new.
    void selectDictionary(const QString& dir);
    void playSample();
    void speak(const QString& text);

    QComboBox* voiceList_ = nullptr;
    // 自動, the installed dictionaries, a folder chosen, and the item that
    // asks for a folder.
    QComboBox* dictionaryList_ = nullptr;
    QSlider* rateSlider_ = nullptr;
    QSlider* pitchSlider_ = nullptr;
    QSlider* volumeSlider_ = nullptr;
    // The pauses in seconds: after 、, after 。, between the lines of one announcement.
    QDoubleSpinBox* commaPauseBox_ = nullptr;
    QDoubleSpinBox* sentencePauseBox_ = nullptr;
    QDoubleSpinBox* linePauseBox_ = nullptr;
    ReadingDictionaryEditor* dictionary_ = nullptr;
    QLineEdit* sentence_ = nullptr;
    QPushButton* sampleButton_ = nullptr; // the sentence with the voice and the table as they stand
    QLabel* status_ = nullptr;            // why the choice could not be kept
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    std::unique_ptr<SpeechTuning> ownTuning_;
    SpeechTuning& tuning_;
    bool samplePlayed_ = false;
    QString shownDictionary_; // the dictionary chosen before the folder was asked for
};

} // namespace yorne
