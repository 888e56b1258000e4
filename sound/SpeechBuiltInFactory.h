#pragma once
// Makes the built-in Japanese voice for the announcements, playing through
// the mixer and keeping its adjustments in the given settings file.

#include "sound/SpeechEngine.h"

#include <QString>

namespace yorne {

class SpeechBuiltInFactory : public SpeechEngineFactory {
public:
    // The empty settingsFile means "speech.ini" in the user's configuration folder.
    SpeechBuiltInFactory(Mixer& mixer, const QString& settingsFile)
        : mixer_(mixer), settingsFile_(settingsFile)
    {
    }

    // nullptr unless MeCab, a UTF-8 dictionary and espeak-ng's Japanese voice load.
    std::unique_ptr<SpeechEngine> create() override;

private:
    Mixer& mixer_;
    QString settingsFile_;
};

} // namespace yorne
