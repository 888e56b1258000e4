#pragma once
// The speech engine behind the spoken announcements: the four operations the
// announcements rely on. The built-in engine (MeCab and espeak-ng, played
// through our mixer) is the one on Linux; a desktop voice of another platform
// would be one more factory behind the same seam.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace yorne {

class Mixer;

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Starts speaking the text in the background and returns at once; what
    // was being spoken is cut off. 0 = accepted, anything else a failure status.
    virtual int32_t speak(const QString& text) = 0;
    // Ends any speech; harmless when silent. 0 = ok.
    virtual int32_t stop() = 0;
    // The engine's state value; -1 makes the announcement send stop again.
    virtual int32_t stateValue() = 0;
    // The engine's own adjustment dialog, modal and owned by owner; returns
    // when it is closed. 0 = ok.
    virtual int32_t settingsDialog(QWidget* owner, const QString& caption) = 0;
    // The folder of the route's announcement files, where the route's own
    // readings may be kept; an engine without such readings ignores it.
    virtual void setAnnouncementFolder(const QString& folder) { (void)folder; }
};

class SpeechEngineFactory {
public:
    virtual ~SpeechEngineFactory() = default;
    // nullptr when the engine cannot be created on this machine.
    virtual std::unique_ptr<SpeechEngine> create() = 0;

    using Created = std::function<void(std::unique_ptr<SpeechEngine>)>;
    // Creates the engine and hands it (or nullptr) to done on the thread of
    // context. An engine that takes long to start is made on a thread of its
    // own and done runs later from context's event loop, never once context
    // is gone; by default done runs at once with create().
    virtual void createThen(QObject* context, Created done)
    {
        (void)context;
        done(create());
    }
};

// The built-in Japanese voice, playing through mixer. Its adjustments are
// kept in settingsFile; the empty text means "speech.ini" in the user's
// configuration folder of the application.
std::unique_ptr<SpeechEngineFactory> makeBuiltInSpeechFactory(Mixer& mixer, const QString& settingsFile = {});

} // namespace yorne
