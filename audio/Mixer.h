#pragma once
// Named channels that each hold at most one sound, summed into one stream.
// The sink pulls the stream; the player and the speech engine put sounds on
// their channels. Every member may be called from any thread.

#include "audio/Pcm.h"
#include "audio/PcmStream.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace yorne {

class Mixer {
public:
    enum class State { Closed, Playing, Ended };

    // Puts the sound on the channel and plays it from its first frame. What
    // the channel held is cut off. Returns the play's serial number, which
    // tells this play apart from later ones on the same channel.
    uint64_t start(const QString& channel, PcmPtr sound);
    // The same for a sound still being produced; closing the channel stops
    // its producer.
    uint64_t startStream(const QString& channel, PcmStreamPtr stream);
    // Stops and releases what the channel holds; harmless on a closed channel.
    void close(const QString& channel);

    // Closed: holds nothing, or a sound that turned out unreadable while it
    // was being produced. Playing: frames remain, or are still to be
    // produced. Ended: played to its end and still held.
    State state(const QString& channel) const;
    // True while the given play is the channel's and still has frames left.
    bool isPlaying(const QString& channel, uint64_t serial) const;
    // The serial of the channel's current play, 0 when closed.
    uint64_t serialOf(const QString& channel) const;
    // Frames the channel's sound has left to play.
    int64_t remainingFrames(const QString& channel) const;
    // Frames of the channel's sound that are decoded and not yet played: the
    // rest of a whole sound, what a stream's producer has written ahead.
    int64_t bufferedFrames(const QString& channel) const;
    bool anyPlaying() const;
    // Names of the channels that hold a sound (diagnostics).
    QStringList openChannels() const;

    // Writes the next frames of the sum of all playing channels (clipped to
    // 16 bits; silence where nothing plays) and moves every channel on. It
    // never waits: a sound whose samples are not produced yet is silent in
    // this block and goes on from where it was in the next.
    void mix(int16_t* out, int64_t frames);
    // Holds the caller until every decoder's sound has the next frames
    // produced (or has ended), for at most maxWaitMs each: for a sink on a
    // virtual clock, on which decoding takes no time. Never called on the
    // user-interface thread of the program.
    void waitForDecoders(int64_t frames, int maxWaitMs) const;

    // Runs just before a sound enters a channel, outside the mixer's lock: a
    // sink uses it to catch up with its own time and to wake up.
    void setStartHook(std::function<void()> hook);
    // Runs just after a sound has entered its channel, outside the lock.
    void setStartedHook(std::function<void()> hook);

private:
    struct Voice {
        PcmPtr sound;        // a whole sound, or
        PcmStreamPtr stream; // one being produced
        int64_t pos = 0;     // in sound
        uint64_t serial = 0;

        bool hasMore() const;
        int64_t remaining() const;
    };
    uint64_t startVoice(const QString& channel, Voice voice);

    mutable std::mutex mutex_;
    std::map<QString, Voice> voices_;
    std::vector<int32_t> acc_;
    uint64_t nextSerial_ = 1;
    std::function<void()> startHook_;
    std::function<void()> startedHook_;
};

} // namespace yorne
