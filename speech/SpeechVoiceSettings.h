#pragma once
// The adjustments of the built-in voice, and the voices it offers.

#include <QList>
#include <QString>
#include <QStringList>

namespace yorne {

// The silences of a bus announcement, in milliseconds: after 、, after 。,
// and between the lines of one announcement (a line end replaces the pause
// of the mark before it). They are what one hears: the voice's own pauses
// at the marks are left out.
struct SpeechPauses {
    static constexpr int kMaxMs = 3000;
    int commaMs = 300;
    int sentenceMs = 700;
    int lineMs = 1000;
    bool operator==(const SpeechPauses&) const = default;
};

struct SpeechVoiceSettings {
    static constexpr int kMinRate = 80; // words a minute
    static constexpr int kMaxRate = 450;
    static constexpr int kMaxPitch = 99;
    static constexpr int kMaxVolume = 200; // 100 is the voice's normal loudness

    SpeechVoiceSettings() = default;
    SpeechVoiceSettings(QString voiceName, int rateValue, int pitchValue, int volumeValue,
                        SpeechPauses pausesValue = {})
        : voice(std::move(voiceName)), rate(rateValue), pitch(pitchValue), volume(volumeValue),
          pauses(pausesValue)
    {
    }

    QString voice = QStringLiteral("ja"); // espeak-ng's voice, a variant after '+' ("ja+f2")
    int rate = 150; // a little slower than espeak-ng's 175: about 7.5 morae a second instead of 8.7
    int pitch = 50;
    int volume = 100;
    SpeechPauses pauses;
    // The folder of the MeCab dictionary that reads the announcements;
    // empty: the first installed of the program's preferred order.
    QString dictionary;

    // Every value within its range; an unknown voice becomes "ja".
    SpeechVoiceSettings clamped(const QStringList& knownVoices) const;
    bool operator==(const SpeechVoiceSettings&) const = default;
};

// One choice of the voice list.
struct SpeechVoice {
    QString name;  // as espeak-ng takes it
    QString label; // as the dialog shows it
    bool operator==(const SpeechVoice&) const = default;
};

// The voices offered for the announcements: "ja" first, then those of
// espeak-ng's variants that suit a Japanese voice and whose file is in the
// voices/!v folder of espeakDataPath, by a Japanese name with espeak-ng's
// own beside it. Variants made for another language's sounds or for effect
// (robots, croaks) are left out.
QList<SpeechVoice> japaneseVoices(const QString& espeakDataPath);

// One installed MeCab dictionary the voice may be told to use.
struct SpeechDictionaryChoice {
    QString dir;   // its folder
    QString label; // as the dialog shows it: its kind, then its folder
    bool operator==(const SpeechDictionaryChoice&) const = default;
};

// The folders of candidateDirs that hold a MeCab dictionary (sys.dic), in
// their order, each once (a link to another counted with it).
QList<SpeechDictionaryChoice> installedDictionaryChoices(const QStringList& candidateDirs);

// The dictionaries tried in order for the choice: the chosen folder first,
// then the automatic order, so that a chosen dictionary that has gone leaves
// the voice reading with the next one rather than silent.
QStringList dictionaryDirsFor(const QString& chosen, const QStringList& automatic);

} // namespace yorne
