#pragma once
// The one place where a handler lets pending events run inside itself.
// Every call is a re-entrancy point: state read before it may have changed
// after it.

#include <QCoreApplication>

namespace yorne {

inline void letPendingEventsRun()
{
    QCoreApplication::processEvents();
}

} // namespace yorne
