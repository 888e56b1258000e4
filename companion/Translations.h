#pragma once
// The texts of a program in the language of the user's locale: Qt's own
// (file dialogs, the buttons of message boxes, OK/Cancel…) and the
// program's own additions (menus, the editor, the tools' messages) are
// Japanese on a Japanese desktop, English elsewhere. The designed captions
// of the board, the console and the options dialog stay Japanese.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace yorne {

// Loads Qt's translation for locale into a translator owned by app and
// installs it; nullptr (nothing installed) when Qt has none for that
// language, in which case Qt's texts stay English.
QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale = QLocale::system());

// Both: Qt's translation and the program's (core/ProgramLanguage.h).
// Every program and tool calls it once its application object exists.
void installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace yorne
