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
    QAccessibleEvent name(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleValueChangeEvent value(iface, iface->text(QAccessible::Value));
    QAccessible::updateAccessibility(&value);
}

ShownChangeListener setShownChangeListener(ShownChangeListener next)
{
    return std::exchange(listener, next);
}

} // namespace yorne
