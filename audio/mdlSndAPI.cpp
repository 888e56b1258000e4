#include "audio/mdlSndAPI.h"

#include "audio/AudioSink.h"
#include "companion/Services.h"

#include <QFileInfo>
#include <thread>

namespace yorne {

namespace {

// An existing ordinary file; false for the empty path.
bool isOrdinaryFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

mdlSndAPI::mdlSndAPI(QString modelNumber, Mixer& mixer, AudioSink& sink, Pause& pause)
    : modelNumber_(std::move(modelNumber)), mixer_(mixer), sink_(sink), pause_(pause)
{
}

QString mdlSndAPI::alias(const QString& strCh) const
{
    return modelNumber_ + strCh;
}

Mixer::State mdlSndAPI::channelState(const QString& strCh)
{
    sink_.pump();
    return mixer_.state(alias(strCh));
}

void mdlSndAPI::PlaySnd(const QString& strFile, const QString& strCh, int16_t intWait, int16_t intPause)
{
    // No file: the channel is left alone, a sound on it plays on.
    if (!isOrdinaryFile(strFile)) return;

    const QString name = alias(strCh);
    mixer_.close(name);

    const std::optional<SoundType> type = soundTypeOf(strFile);
    if (!type) return;

    // The file is read afresh on every play; an unreadable one leaves the
    // channel closed and silent. It is only opened and checked here: it is
    // decoded on the stream's own thread while it plays, so that a long
    // sound starts at once and the window never waits for its samples.
    PcmStreamPtr sound = decoder_.stream(strFile, *type);
    if (!sound) return;
    mixer_.startStream(name, std::move(sound));

    if (intWait != 0) {
        sink_.waitUntilEnded(name, pause_);
        // A negative pause would be an endless sleep; it is taken as none.
        if (intPause > 0) pause_.holdInput(intPause);
    } else {
        std::this_thread::yield();
    }
}

void mdlSndAPI::CloseAllSnd()
{
    for (const char* suffix : {"S1", "S2", "S3", "S4"})
        mixer_.close(alias(QString::fromLatin1(suffix)));
}

} // namespace yorne
