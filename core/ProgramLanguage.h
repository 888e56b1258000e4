#pragma once
// The language of the program's own texts (the board's menu, the editor,
// the reading dictionary, the tools' messages). They are written in
// Japanese; on a desktop whose locale is not Japanese (the C locale too)
// they are read in English, from the translation built into the program.
// The designed captions of the board, the console and the options dialog
// are not translated.

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace yorne {

// Whether locale reads the program's texts as they are written.
bool readsProgramTextsInJapanese(const QLocale& locale);

// Installs the English translation of the program's texts for a locale that
// is not Japanese, in a translator owned by app; nullptr for a Japanese
// locale (nothing to install).
QTranslator* installProgramTranslation(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace yorne
