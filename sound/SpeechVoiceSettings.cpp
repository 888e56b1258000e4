/*
 * Replaces an unlisted voice and limits the numbers on a copy, leaving the original unchanged.
 */
#include "sound/SpeechVoiceSettings.h"

#include <algorithm>

namespace yorne {

SpeechVoiceSettings SpeechVoiceSettings::clamped(const QStringList& knownVoices) const
{
    SpeechVoiceSettings s = *this;
    // The fallback applies even when knownVoices is empty or lacks "ja" itself.
    if (!knownVoices.contains(s.voice)) s.voice = QStringLiteral("ja");
    s.rate = std::clamp(s.rate, kMinRate, kMaxRate);
    s.pitch = std::clamp(s.pitch, 0, kMaxPitch);
    s.volume = std::clamp(s.volume, 0, kMaxVolume);
    return s;
}

} // namespace yorne
