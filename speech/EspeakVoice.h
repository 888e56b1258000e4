#pragma once
// espeak-ng's Japanese voice: its start-up, the voices it offers, and the
// synthesis of a reading into samples. espeak-ng keeps one state for the
// whole process, so one thread at a time uses it (the speech worker), and
// its start-up is done once and outlasts every EspeakVoice.

#include "core/LazyLibraries.h"
#include "speech/SpeechVoiceSettings.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace yorne {

// The voice that speaks the English lines of an announcement.
inline constexpr const char* kEnglishVoice = "en";

class EspeakVoice {
public:
    // Takes samples as they come; false ends the synthesis early.
    using SampleWriter = std::function<bool(const int16_t* samples, int64_t frames)>;

    // Starts espeak-ng on first use; nullptr when it (its library included)
    // or its Japanese voice cannot be loaded.
    static std::unique_ptr<EspeakVoice> open();

    // The rate of the samples the voice hands out.
    int sampleRate() const;
    // "ja" first, then the variants that espeak-ng's data holds.
    const QList<SpeechVoice>& voices() const { return voices_; }

    // Hands the samples of the reading, mono at sampleRate(), to write as
    // they come; false on a failure status (not when write ended it).
    bool synthesise(const QString& reading, const SpeechVoiceSettings& settings, const SampleWriter& write);
    // espeak-ng's phoneme mnemonics for a reading in voice, to check what it says.
    QString phonemesOf(const QString& reading, const QString& voice);
    // The voice of the last synthesis (empty before one, or after a voice failed to load).
    QString currentVoice() const { return current_; }

    struct Functions; // espeak-ng's, looked up when it starts

private:
    EspeakVoice(const Functions& functions, QList<SpeechVoice> voices)
        : e_(functions), voices_(std::move(voices))
    {
    }
    // Makes voice espeak-ng's current one; false when it cannot be loaded.
    bool select(const QString& voice);

    const Functions& e_;
    QList<SpeechVoice> voices_;
    QString current_; // the voice last set; empty until one is
};

} // namespace yorne
