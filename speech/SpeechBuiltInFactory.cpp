#include "speech/SpeechBuiltInFactory.h"

#include "speech/SpeechBuiltIn.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

namespace yorne {

SpeechBuiltInFactory::~SpeechBuiltInFactory()
{
    if (starter_.joinable()) starter_.join();
}

std::unique_ptr<SpeechEngine> SpeechBuiltInFactory::create()
{
    return SpeechBuiltIn::create(mixer_, SpeechBuiltIn::Config{settingsFile_, {}});
}

void SpeechBuiltInFactory::createThen(QObject* context, Created done)
{
    QPointer<QObject> target(context);
    QTimer::singleShot(0, &relay_, [this, target, done = std::move(done)] {
        if (!target) return;
        QThread* home = target->thread();
        if (starter_.joinable()) starter_.join(); // one start at a time
        starter_ = std::thread([this, target, home, done] {
            std::unique_ptr<SpeechEngine> engine = create();
            // The engine delivers its speech through its own thread's events.
            if (auto* object = dynamic_cast<QObject*>(engine.get())) object->moveToThread(home);
            auto made = std::make_shared<std::unique_ptr<SpeechEngine>>(std::move(engine));
            // The relay lives as long as this factory, which waits for this
            // thread: the result always has somewhere to go.
            QMetaObject::invokeMethod(
                &relay_,
                [target, done, made] {
                    if (target) done(std::move(*made));
                },
                Qt::QueuedConnection);
        });
    });
}

std::unique_ptr<SpeechEngineFactory> makeBuiltInSpeechFactory(Mixer& mixer, const QString& settingsFile)
{
    return std::make_unique<SpeechBuiltInFactory>(mixer, settingsFile);
}

} // namespace yorne
