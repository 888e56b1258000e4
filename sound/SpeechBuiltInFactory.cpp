/*
 * Builds speech engines on demand, each on the factory's mixer and settings file.
 */
#include "sound/SpeechBuiltInFactory.h"

#include "sound/SpeechBuiltIn.h"

namespace yorne {

std::unique_ptr<SpeechEngine> SpeechBuiltInFactory::create()
{
    // The empty list selects MeCabReader's default dictionary folders.
    return SpeechBuiltIn::create(mixer_, SpeechBuiltIn::Config{settingsFile_, {}});
}

std::unique_ptr<SpeechEngineFactory> makeBuiltInSpeechFactory(Mixer& mixer, const QString& settingsFile)
{
    return std::make_unique<SpeechBuiltInFactory>(mixer, settingsFile);
}

} // namespace yorne
