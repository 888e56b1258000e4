#pragma once
// Makes the built-in Japanese voice for the announcements, playing through
// the mixer and keeping its adjustments in the given settings file.

#include "speech/SpeechEngine.h"

#include <QObject>
#include <QString>
#include <thread>

namespace yorne {

class SpeechBuiltInFactory : public SpeechEngineFactory {
public:
    // The empty settingsFile means "speech.ini" in the user's configuration
    // folder. Made on the user-interface thread, whose event loop hands
    // over the engines of createThen.
    SpeechBuiltInFactory(Mixer& mixer, const QString& settingsFile)
        : mixer_(mixer), settingsFile_(settingsFile)
    {
    }
    // Waits for an engine still starting (and drops it).
    ~SpeechBuiltInFactory() override;

    // nullptr unless MeCab, a UTF-8 dictionary and espeak-ng's Japanese voice load.
    std::unique_ptr<SpeechEngine> create() override;
    // The same off the user-interface thread: loading the libraries and the
    // dictionary takes longer than the windows take to appear. The start
    // begins once the event loop runs (the windows are shown by then) and
    // the engine comes back through the event loop.
    void createThen(QObject* context, Created done) override;

private:
    Mixer& mixer_;
    QString settingsFile_;
    QObject relay_;       // on the user-interface thread: the start's result comes through it
    std::thread starter_; // the start running or done
};

} // namespace yorne
