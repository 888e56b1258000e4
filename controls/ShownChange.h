#pragma once
// Tells a screen reader that what a display shows has changed: its name
// and its value, which it reads through the display's accessible
// interface.

class QObject;

namespace yorne {

void announceShownChange(QObject& display);

// Qt hands the announcements on only while a screen reader listens, which
// a headless test cannot make so: tests hear them here instead. Returns
// the listener before.
using ShownChangeListener = void (*)(QObject& display);
ShownChangeListener setShownChangeListener(ShownChangeListener listener);

} // namespace yorne
