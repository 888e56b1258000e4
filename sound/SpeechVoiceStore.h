#pragma once
// The built-in voice's own small settings file ("speech.ini"): the voice,
// its speed, pitch and loudness. A file that exists but cannot be read is
// the user's: it is kept beside as "<name>.bak" before the next save
// replaces it.

#include "sound/SpeechVoiceSettings.h"

#include <QString>

namespace yorne {

class SpeechVoiceStore {
public:
    // The empty file means defaultFile().
    explicit SpeechVoiceStore(const QString& file = {});

    // "speech.ini" in the user's configuration folder of the application
    // (the home folder when there is none).
    static QString defaultFile();

    QString file() const { return file_; }

    // What the file holds, the defaults for what it lacks or when it is
    // missing or unreadable; not yet brought within range.
    SpeechVoiceSettings load();
    // Writes the adjustments; false when the file cannot be written.
    bool save(const SpeechVoiceSettings& settings);

private:
    QString file_;
    bool unreadable_ = false; // the file exists but could not be read: kept as .bak before a save
};

} // namespace yorne
