#include "companion/SystemServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

namespace yorne {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// Takes every user-input event out of delivery while it is installed on
// the application and keeps a copy with its receiver.
class InputHolder : public QObject {
public:
    InputHolder() { QCoreApplication::instance()->installEventFilter(this); }

    ~InputHolder() override { release(); }

    // Ends the hold. Posting, not sending: the input reaches its windows
    // from the event loop, after the caller of the hold has carried on.
    void release()
    {
        if (released_) return;
        released_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& [receiver, event] : held_)
            if (receiver) QCoreApplication::postEvent(receiver, event.release());
        held_.clear();
    }

    InputHolder(const InputHolder&) = delete;
    InputHolder& operator=(const InputHolder&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            // Claiming the key for the focus widget keeps shortcuts from
            // firing now; the key press itself is held below.
            event->accept();
            return true;
        }
        if (!isUserInput(event->type())) return false;
        if (event->type() == QEvent::MouseMove && !held_.empty() && held_.back().first == receiver &&
            held_.back().second->type() == QEvent::MouseMove) {
            // Only the last of a run of moves matters to the receiver.
            held_.back().second.reset(event->clone());
            return true;
        }
        held_.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    bool released_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

// Runs a local event loop for ms milliseconds; atDeadline runs when the
// time is up, even while a loop nested inside this one is still running.
template <typename AtDeadline> void runLocalLoop(int ms, AtDeadline atDeadline)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&loop, &atDeadline] {
        atDeadline();
        loop.quit();
    });
    timer.start(ms < 0 ? 0 : ms);
    loop.exec();
}

} // namespace

void RealPause::holdInput(int ms)
{
    if (ms <= 0 || !QCoreApplication::instance()) return;
    InputHolder holder;
    // Releasing at the deadline, not when the loop returns: a dialog opened
    // meanwhile by a timer must get its input back once the time is up.
    runLocalLoop(ms, [&holder] { holder.release(); });
}

void RealPause::waitEvents(int ms)
{
    if (!QCoreApplication::instance()) return;
    runLocalLoop(ms, [] {});
}

QString SystemOsInfo::osName() const
{
    const auto current = QOperatingSystemVersion::current();
    if (current.type() == QOperatingSystemVersion::Windows && current.majorVersion() == 6 &&
        current.minorVersion() == 0)
        return QStringLiteral("Windows Vista");
    return QSysInfo::prettyProductName();
}

} // namespace yorne
