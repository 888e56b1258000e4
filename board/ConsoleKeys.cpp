#include "board/ConsoleKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace yorne {

namespace {

// Whether a click at the middle of the control would land on it: it is
// the topmost widget there (a key's rounded shape included), and not
// hidden behind the other entry frame.
bool inFront(QWidget* control)
{
    QWidget* window = control->window();
    QWidget* at = window->childAt(control->mapTo(window, control->rect().center()));
    return at == control || (at && control->isAncestorOf(at));
}

// Lets the button go back up once no mouse button is held: a press of
// the mouse on it meanwhile must find it down to end in a click.
void showUpLater(QAbstractButton* button)
{
    QTimer::singleShot(ConsoleKeys::kShowDownMs, button, [button] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            showUpLater(button);
        else
            button->setDown(false);
    });
}

} // namespace

const QList<ConsoleKeys::Binding>& ConsoleKeys::map()
{
    static const QList<Binding> bindings = [] {
        QList<Binding> b;
        for (int d = 0; d <= 9; ++d)
            b.append({{Qt::Key_0 + d},
                      {QStringLiteral("CommandButton1(%1)").arg(d)},
                      QStringLiteral("%1（テンキーも）").arg(d)});
        b.append({{Qt::Key_K, Qt::Key_Slash},
                  {QStringLiteral("CommandButton1(10)")},
                  QStringLiteral("K または /")});
        b.append({{Qt::Key_Minus}, {QStringLiteral("CommandButton1(11)")}, QStringLiteral("-")});
        // The リセット of the entry frame in front.
        b.append({{Qt::Key_Return, Qt::Key_Enter},
                  {QStringLiteral("Command1(1)"), QStringLiteral("Command1(0)")},
                  QStringLiteral("Enter")});
        b.append({{Qt::Key_PageUp}, {QStringLiteral("Command2(0)")}, QStringLiteral("Page Up")});
        b.append({{Qt::Key_PageDown}, {QStringLiteral("Command2(1)")}, QStringLiteral("Page Down")});
        b.append({{Qt::Key_B}, {QStringLiteral("Check1")}, QStringLiteral("B")});
        for (int i = 0; i < 3; ++i)
            b.append(
                {{Qt::Key_F1 + i}, {QStringLiteral("Option4(%1)").arg(i)}, QStringLiteral("F%1").arg(i + 1)});
        b.append({{Qt::Key_F4}, {QStringLiteral("Check2")}, QStringLiteral("F4")});
        b.append({{Qt::Key_F5}, {QStringLiteral("cmdTapeBack")}, QStringLiteral("F5")});
        b.append({{Qt::Key_F6}, {QStringLiteral("cmdTapeNext")}, QStringLiteral("F6")});
        b.append({{Qt::Key_F7}, {QStringLiteral("cmdTapeStop")}, QStringLiteral("F7")});
        b.append({{Qt::Key_F8}, {QStringLiteral("cmdTapeSet")}, QStringLiteral("F8")});
        return b;
    }();
    return bindings;
}

ConsoleKeys::ConsoleKeys(QWidget& console, std::function<QWidget*()> board)
    : QObject(&console), console_(console), board_(std::move(board))
{
    addToToolTips();
    qApp->installEventFilter(this);
}

ConsoleKeys::~ConsoleKeys()
{
    if (qApp) qApp->removeEventFilter(this);
}

void ConsoleKeys::addToToolTips()
{
    for (const Binding& binding : map()) {
        for (const QString& name : binding.controls) {
            auto* control = console_.findChild<QWidget*>(name);
            if (!control) continue;
            const QString keys = QStringLiteral("キー：") + binding.shown;
            const QString before = control->toolTip();
            control->setToolTip(before.isEmpty() ? keys : before + QLatin1Char('\n') + keys);
            // A screen reader reads the key as the control's description.
            control->setAccessibleDescription(keys);
        }
    }
}

QAbstractButton* ConsoleKeys::buttonFor(const QKeyEvent& key, QWidget* receiver) const
{
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return nullptr;
    // Only the console and the board take the keys; a dialog or a menu
    // that is open keeps them for itself.
    QWidget* window = receiver->window();
    if (window != &console_ && window != board_()) return nullptr;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return nullptr;
    for (const Binding& binding : map()) {
        if (!binding.keys.contains(key.key())) continue;
        for (const QString& name : binding.controls) {
            auto* button = console_.findChild<QAbstractButton*>(name);
            if (button && button->isEnabled() && button->isVisible() && inFront(button)) return button;
        }
        return nullptr;
    }
    return nullptr;
}

bool ConsoleKeys::isViewKey(const QKeyEvent& key, QWidget* receiver) const
{
    if (!viewKeys_ || (key.key() != Qt::Key_F11 && key.key() != Qt::Key_Escape)) return false;
    if (key.modifiers() != Qt::NoModifier) return false;
    QWidget* window = receiver->window();
    if (window != &console_ && window != board_()) return false;
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool ConsoleKeys::isRepeat(const QKeyEvent& key) const
{
    if (key.isAutoRepeat()) return true;
    // Only a keyboard's own events (they carry its scan code) come in the
    // order the keys moved and with the window system's time; an event made
    // by a program says itself whether it repeats.
    if (key.nativeScanCode() == 0) return false;
    if (held_.contains(key.key())) return true;
    // The X server repeats a held key as a release and a press at the same
    // moment; Qt sees the pair only when the press has already come in when
    // it reads the release, which a busy machine makes rare. A person never
    // lets go and presses again within the same millisecond.
    const auto released = releasedAt_.constFind(key.key());
    return released != releasedAt_.cend() && *released == key.timestamp();
}

void ConsoleKeys::notePress(const QKeyEvent& key)
{
    if (key.nativeScanCode() != 0) held_.insert(key.key());
}

void ConsoleKeys::noteRelease(const QKeyEvent& key)
{
    // A release Qt knows to be a repeat's leaves the key held.
    if (key.isAutoRepeat() || key.nativeScanCode() == 0) return;
    held_.remove(key.key());
    releasedAt_.insert(key.key(), key.timestamp());
}

bool ConsoleKeys::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease:
        noteRelease(*static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::ApplicationDeactivate:
        // Keys let go in another program's window never come here.
        held_.clear();
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    // A key press comes to the focus widget and, while it is not taken,
    // to its parents in turn: each of them asks again, and all of them get
    // the same answer, as they lie in one window.
    if (!receiver->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isViewKey(*key, static_cast<QWidget*>(receiver))) {
        const bool repeat = isRepeat(*key);
        notePress(*key);
        // F11 held down switches once; Esc is for the window with the focus
        // when the board has nothing to leave.
        if (repeat) return key->key() == Qt::Key_F11;
        if (viewKeys_(key->key())) {
            key->accept();
            return true;
        }
        return false;
    }
    QAbstractButton* button = buttonFor(*key, static_cast<QWidget*>(receiver));
    if (!button) {
        notePress(*key);
        return false;
    }
    key->accept();
    // A key held down presses once, as a button held under the mouse does.
    const bool repeat = isRepeat(*key);
    notePress(*key);
    if (!repeat) press(button);
    return true;
}

void ConsoleKeys::press(QAbstractButton* button)
{
    QPointer<QAbstractButton> pressed(button);
    button->click();
    // The driver sees which button the key pressed.
    if (!pressed) return;
    pressed->setDown(true);
    showUpLater(pressed);
}

} // namespace yorne
