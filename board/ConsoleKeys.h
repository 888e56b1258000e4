#pragma once
// The console's commands from the keyboard, whichever of the two windows
// has the focus. A key presses its button exactly as a click does: the
// same handler, sounds and enabling, and, since the key arrives as input,
// the same hold during the lamp test. A key acts only when a click could
// reach its button (enabled, shown and in front, so the keypad's keys do
// nothing while the digit lists lie on top); otherwise the key goes on to
// the control that has the focus. Nothing acts while a dialog or a menu is
// open, or on a modifier other than the numeric keypad's.

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace yorne {

class ConsoleKeys : public QObject {
    Q_OBJECT
public:
    // One command: its keys, the controls it presses (by their designed
    // names; the first one a click could reach) and the keys as the
    // driver reads them.
    struct Binding {
        QList<int> keys;
        QStringList controls;
        QString shown;
    };
    // The key map, in the order of the console.
    static const QList<Binding>& map();

    // Installs itself on the application; board gives the board window.
    ConsoleKeys(QWidget& console, std::function<QWidget*()> board);
    ~ConsoleKeys() override;
    ConsoleKeys(const ConsoleKeys&) = delete;
    ConsoleKeys& operator=(const ConsoleKeys&) = delete;

    // The board's view keys (F11, Esc) from either window: handler gets the
    // key and says whether it took it. Not while a dialog or a menu is
    // open, and a held key acts once.
    void setViewKeys(std::function<bool(int key)> handler) { viewKeys_ = std::move(handler); }

    // How long a pressed button shows itself down.
    static constexpr int kShowDownMs = 120;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // The button a click could reach now for the key, or null.
    QAbstractButton* buttonFor(const QKeyEvent& key, QWidget* receiver) const;
    void press(QAbstractButton* button);
    void addToToolTips(); // and to the accessible descriptions
    // Whether a press is the keyboard repeating a key held down. Keeps
    // track of the keys held, whatever window or dialog they went to.
    bool isRepeat(const QKeyEvent& key) const;
    void notePress(const QKeyEvent& key);
    void noteRelease(const QKeyEvent& key);

    // Whether the key goes to the view keys now.
    bool isViewKey(const QKeyEvent& key, QWidget* receiver) const;

    QWidget& console_;
    std::function<QWidget*()> board_;
    std::function<bool(int)> viewKeys_;
    QSet<int> held_;                 // keys pressed and not let go since
    QHash<int, quint64> releasedAt_; // the window system's time of each key's last release
};

} // namespace yorne
