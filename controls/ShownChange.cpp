#include "controls/ShownChange.h"

#include <QAccessible>
#include <utility>

namespace yorne {

namespace {
ShownChangeListener listener = nullptr;
} // namespace

void announceShownChange(QObject& display)
{
    if (listener) listener(display);
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&display);
    if (!iface) return;
    // Only the name: the display's value is text, and AT-SPI takes a value
    // change only from a numeric value (Qt warns of any other).
    QAccessibleEvent name(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

ShownChangeListener setShownChangeListener(ShownChangeListener next)
{
    return std::exchange(listener, next);
}

} // namespace yorne
