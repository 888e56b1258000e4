#include "companion/SystemServices.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOperatingSystemVersion>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <functional>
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

// Makes a fresh copy of a held event, just before it is delivered. A pointer
// event shares its point with the device, which every later event of that
// device (and every event made for it) moves and releases: a copy made when
// the event came would, by its delivery, point where the last one did.
std::function<std::unique_ptr<QEvent>()> remakerOf(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* e = static_cast<const QMouseEvent*>(event);
        return [type = e->type(), pos = e->position(), scene = e->scenePosition(),
                global = e->globalPosition(), button = e->button(), buttons = e->buttons(),
                mods = e->modifiers(), device = e->pointingDevice(), time = e->timestamp()] {
            auto made =
                std::make_unique<QMouseEvent>(type, pos, scene, global, button, buttons, mods, device);
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    case QEvent::Wheel: {
        const auto* e = static_cast<const QWheelEvent*>(event);
        return [pos = e->position(), global = e->globalPosition(), pixels = e->pixelDelta(),
                angle = e->angleDelta(), buttons = e->buttons(), mods = e->modifiers(), phase = e->phase(),
                inverted = e->inverted(), source = e->source(), device = e->pointingDevice(),
                time = e->timestamp()] {
            auto made = std::make_unique<QWheelEvent>(pos, global, pixels, angle, buttons, mods, phase,
                                                      inverted, source, device);
            made->setTimestamp(time);
            return std::unique_ptr<QEvent>(std::move(made));
        };
    }
    default: {
        std::shared_ptr<const QEvent> kept(event->clone());
        return [kept] { return std::unique_ptr<QEvent>(kept->clone()); };
    }
    }
}

// Whether a modal window now keeps input from the receiver's window, as
// the window system would have kept it from it.
bool blockedByModal(QObject* receiver)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal) return false;
    QWindow* window = qobject_cast<QWindow*>(receiver);
    if (!window)
        if (auto* widget = qobject_cast<QWidget*>(receiver)) window = widget->window()->windowHandle();
    if (!window) return false;
    for (QWindow* w = window; w; w = w->transientParent())
        if (w == modal) return false;
    return true;
}

} // namespace

// User input taken out of delivery during holds, and handed back in the
// order it came once no hold runs and an event loop is about to wait for
// more: that is, when the handler that held has returned to its event loop
// (or a loop inside it, such as a scroll's wait or a dialog, waits for
// input). A yield inside that handler does not hand it back, so the handler
// finishes before what was typed meanwhile is acted on. Holds that nest, or
// follow one another before the input is back, share the one queue.
class RealPause::HeldInput : public QObject {
public:
    ~HeldInput() override { drop(); }

    void beginHold()
    {
        ++holds_;
        if (!installed_) {
            QCoreApplication::instance()->installEventFilter(this);
            installed_ = true;
        }
    }

    void endHold()
    {
        if (holds_ > 0) --holds_;
        if (holds_ > 0) return;
        if (queue_.empty()) {
            finish();
            return;
        }
        if (!waitHook_)
            if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
                waitHook_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                             [this] { handBack(); });
    }

    // Forgets the input held and ends every hold.
    void drop()
    {
        holds_ = 0;
        queue_.clear();
        finish();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // While input is handed back, what is sent and what its windows pass
        // on to their widgets goes through; only input that the window
        // system brings to a window meanwhile is new, and queues behind.
        if (handingBack_ > 0 && holds_ == 0 && (!receiver->isWindowType() || !event->spontaneous()))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claiming the key for the focus widget keeps shortcuts from
            // firing now; the key press itself is held below.
            event->accept();
            return true;
        }
        if (!isUserInput(event->type())) return false;
        if (event->type() == QEvent::MouseMove && !queue_.empty() && queue_.back().receiver == receiver &&
            queue_.back().type == QEvent::MouseMove) {
            // Only the last of a run of moves matters to the receiver.
            queue_.back().remake = remakerOf(event);
            return true;
        }
        queue_.push_back(Held{QPointer<QObject>(receiver), event->type(), remakerOf(event)});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        QEvent::Type type;
        std::function<std::unique_ptr<QEvent>()> remake;
    };

    // One event at a time, each delivered in full before the next is made;
    // a handler that holds again stops the handing back until its hold ends.
    void handBack()
    {
        if (holds_ > 0 || queue_.empty()) return;
        while (holds_ == 0 && !queue_.empty()) {
            Held next = std::move(queue_.front());
            queue_.pop_front();
            // Input for a window that has gone, or that a dialog opened
            // meanwhile blocks, is not handled.
            if (!next.receiver || blockedByModal(next.receiver)) continue;
            const std::unique_ptr<QEvent> event = next.remake();
            ++handingBack_;
            QCoreApplication::sendEvent(next.receiver, event.get());
            --handingBack_;
        }
        if (holds_ == 0 && queue_.empty()) finish();
        // The loop that is about to wait decided so before the input ran,
        // and loops inside the handlers took its wake-ups: what the handlers
        // asked of it (to quit, say) must not wait for the next event.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    }

    void finish()
    {
        if (waitHook_) QObject::disconnect(waitHook_);
        waitHook_ = {};
        if (installed_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
        installed_ = false;
    }

    int holds_ = 0;
    int handingBack_ = 0;
    bool installed_ = false;
    std::deque<Held> queue_;
    QMetaObject::Connection waitHook_;
};

RealPause::RealPause() = default;
RealPause::~RealPause() = default;

template <typename AtDeadline> void RealPause::runLocalLoop(int ms, AtDeadline atDeadline)
{
    if (ended_) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&loop, &atDeadline] {
        atDeadline();
        loop.quit();
    });
    timer.start(ms < 0 ? 0 : ms);
    running_.push_back(&loop);
    // A loop entered once the application has been told to exit returns at
    // once (-1): from then on nothing can wait any more.
    if (loop.exec() == -1) ended_ = true;
    running_.pop_back();
}

void RealPause::holdInput(int ms)
{
    if (ms <= 0 || ended_ || !QCoreApplication::instance()) return;
    if (!held_) held_ = std::make_unique<HeldInput>();
    held_->beginHold();
    // The hold ends at its deadline, not when its loop returns: a dialog
    // opened meanwhile by a timer gets the input once the time is up.
    bool over = false;
    runLocalLoop(ms, [this, &over] {
        over = true;
        held_->endHold();
    });
    // Input held when the program is ending is not handled any more.
    if (ended_)
        held_->drop();
    else if (!over)
        held_->endHold();
}

void RealPause::waitEvents(int ms)
{
    if (ended_ || !QCoreApplication::instance()) return;
    runLocalLoop(ms, [] {});
}

void RealPause::endWaits()
{
    ended_ = true;
    if (held_) held_->drop();
    for (QEventLoop* loop : running_)
        loop->quit();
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
