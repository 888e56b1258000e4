#pragma once
// The built-in voice's own small settings file ("speech.ini"): the voice,
// its speed, pitch and loudness, its pauses (in milliseconds) and the MeCab
// dictionary it reads with. Only a regular file is read (a named pipe
// is never waited for) and the file is replaced whole through the safe
// writer, in the INI text Qt's settings write, other sections and keys
// kept. A file that exists but cannot be read as such is the user's: it is
// kept beside as "<name>.bak" before the next save replaces it. Anything
// else standing at the path (a pipe, a device, a folder) is neither read
// nor written.

#include "speech/SpeechVoiceSettings.h"

#include <QString>

namespace yorne {

class SpeechVoiceStore {
public:
    // The empty file means defaultFile().
    explicit SpeechVoiceStore(const QString& file = {});

    // "speech.ini" in the board's configuration folder (ConfigStore).
    static QString defaultFile();

    QString file() const { return file_; }

    // What the file holds, the defaults for what it lacks or when it is
    // missing or unreadable; not yet brought within range.
    SpeechVoiceSettings load();
    // Writes the adjustments; false when the file cannot be written, or when
    // something that is not a regular file stands at its path.
    bool save(const SpeechVoiceSettings& settings);

    // Longest file read as settings; a longer one is unreadable.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

private:
    QString file_;
};

} // namespace yorne
