/*
 * Lets the user choose a voice and its speed, pitch and volume on a running engine. The controls
 * start from the engine's settings, and chosen() reads them back as one value. A sample is spoken
 * with that value without storing it, so Cancel has nothing to undo; OK stores it and writes the
 * file. Both buttons end in done(), which silences the engine if a sample was played.
 */
#include "sound/SpeechSettingsDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace yorne {

namespace {

// A slider with its value written beside it.
QSlider* addSlider(QFormLayout* form, const QString& label, int min, int max, int value)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(min, max);
    // Must follow setRange: a slider clamps to its current range, 0 to 99 by default, so 150 set
    // first would end as 99.
    slider->setValue(value);
    slider->setMinimumWidth(200);
    auto* number = new QLabel(QString::number(value));
    number->setMinimumWidth(32);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, number, [number](int v) { number->setNum(v); });
    auto* row = new QHBoxLayout;
    row->addWidget(slider);
    row->addWidget(number);
    form->addRow(label, row);
    return slider;
}

} // namespace

SpeechSettingsDialog::SpeechSettingsDialog(SpeechBuiltIn& engine, QWidget* owner, const QString& caption)
    : QDialog(owner), engine_(engine)
{
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    const SpeechVoiceSettings current = engine_.settings();
    auto* form = new QFormLayout;

    voiceList = new QComboBox;
    for (const SpeechVoice& v : engine_.voices())
        voiceList->addItem(v.label, v.name);
    // findData gives -1 for a voice that is not listed; max turns that into 0, the plain "ja"
    // entry the worker puts first.
    voiceList->setCurrentIndex(std::max(0, voiceList->findData(current.voice)));
    form->addRow(QStringLiteral("声："), voiceList);

    rateSlider = addSlider(form, QStringLiteral("速さ："), SpeechVoiceSettings::kMinRate,
                           SpeechVoiceSettings::kMaxRate, current.rate);
    pitchSlider = addSlider(form, QStringLiteral("高さ："), 0, SpeechVoiceSettings::kMaxPitch, current.pitch);
    volumeSlider =
        addSlider(form, QStringLiteral("音量："), 0, SpeechVoiceSettings::kMaxVolume, current.volume);

    sampleButton = new QPushButton(QStringLiteral("試聴"));
    okButton = new QPushButton(QStringLiteral("OK"));
    cancelButton = new QPushButton(QStringLiteral("キャンセル"));
    okButton->setDefault(true);
    connect(sampleButton, &QPushButton::clicked, this, &SpeechSettingsDialog::playSample);
    connect(okButton, &QPushButton::clicked, this, &SpeechSettingsDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &SpeechSettingsDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sampleButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

SpeechVoiceSettings SpeechSettingsDialog::chosen() const
{
    SpeechVoiceSettings s;
    // The item's data is the engine's voice name, such as "ja+f2", while the user sees the label
    // 女声 2.
    s.voice = voiceList->currentData().toString();
    s.rate = rateSlider->value();
    s.pitch = pitchSlider->value();
    s.volume = volumeSlider->value();
    return s;
}

void SpeechSettingsDialog::playSample()
{
    samplePlayed_ = true;
    // speakWith drops the speech in progress, so a second click starts the sample afresh with the
    // sliders as they now stand.
    engine_.speakWith(sampleSentence(), chosen());
}

void SpeechSettingsDialog::accept()
{
    // Comes before saving, because saveSettings writes what the engine holds, already clamped by
    // setSettings.
    engine_.setSettings(chosen());
    engine_.saveSettings();
    QDialog::accept();
}

void SpeechSettingsDialog::done(int result)
{
    // The sample ends with the dialog; an announcement it did not cut off plays on.
    if (samplePlayed_) engine_.stop();
    QDialog::done(result);
}

} // namespace yorne
