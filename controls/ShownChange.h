#pragma once
// Tells a screen reader that what a display shows has changed: the name
// of its accessible interface, which reads what it shows, has changed.

class QObject;

namespace yorne {

void announceShownChange(QObject& display);

// Qt hands the announcements on only while a screen reader listens, which
// a headless test cannot make so: tests hear them here instead. Returns
// the listener before.
using ShownChangeListener = void (*)(QObject& display);
ShownChangeListener setShownChangeListener(ShownChangeListener listener);

} // namespace yorne
