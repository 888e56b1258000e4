#pragma once
// The sound player: short sound files on the channels "S1" to "S4", each
// under a device alias made of the model number and the channel suffix.

#include "audio/Decoders.h"
#include "audio/Mixer.h"

#include <QString>
#include <cstdint>

namespace yorne {

class AudioSink;
class Pause;

class mdlSndAPI {
public:
    mdlSndAPI(QString modelNumber, Mixer& mixer, AudioSink& sink, Pause& pause);

    // Plays strFile on channel strCh, cutting off what the channel held.
    // intWait non-zero: returns when the sound has ended, then holds intPause
    // ms. Never reports a failure: a missing file leaves the channel as it
    // was, an unknown ending or an unreadable file leaves it closed.
    void PlaySnd(const QString& strFile, const QString& strCh, int16_t intWait, int16_t intPause);
    // Closes "S1" to "S4".
    void CloseAllSnd();

    // The model number followed by the channel suffix.
    QString alias(const QString& strCh) const;
    Mixer::State channelState(const QString& strCh);

private:
    QString modelNumber_;
    Mixer& mixer_;
    AudioSink& sink_;
    Pause& pause_;
    SoundDecoder decoder_;
};

} // namespace yorne
