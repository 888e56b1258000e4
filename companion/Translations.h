#pragma once
// Qt's own texts (file dialogs, the buttons of message boxes, OK/Cancel…)
// in the language of the user's locale: Japanese on a Japanese desktop,
// English elsewhere. The program's own captions and messages are Japanese
// whatever the locale; only what Qt draws itself follows it.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace yorne {

// Loads Qt's translation for locale into a translator owned by app and
// installs it; nullptr (nothing installed) when Qt has none for that
// language, in which case Qt's texts stay English.
QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace yorne
