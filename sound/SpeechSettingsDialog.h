#pragma once
// "音声の調節": the voice, its speed, pitch and loudness, with a sample to
// hear them before they are kept.

#include "sound/SpeechBuiltIn.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace yorne {

class SpeechSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SpeechSettingsDialog(SpeechBuiltIn& engine, QWidget* owner, const QString& caption);

    // The adjustments as the dialog shows them.
    SpeechVoiceSettings chosen() const;

    static QString sampleSentence()
    {
        return QStringLiteral("次は、中央駅東口です。お降りの方はボタンでお知らせください。");
    }

    QComboBox* voiceList = nullptr;
    QSlider* rateSlider = nullptr;
    QSlider* pitchSlider = nullptr;
    QSlider* volumeSlider = nullptr;
    QPushButton* sampleButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    // Keeps the adjustments in the engine and its settings file.
    void accept() override;
    void done(int result) override;

private:
    void playSample();

    SpeechBuiltIn& engine_;
    bool samplePlayed_ = false;
};

} // namespace yorne
