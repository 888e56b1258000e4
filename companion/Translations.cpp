#include "companion/Translations.h"
#include "core/ProgramLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace yorne {

QTranslator* installQtTranslation(QCoreApplication& app, const QLocale& locale)
{
    // Qt's texts are written in English: an English locale needs nothing, and
    // the C locale names no language at all.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return nullptr;
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void installTranslations(QCoreApplication& app, const QLocale& locale)
{
    installQtTranslation(app, locale);
    installProgramTranslation(app, locale);
}

} // namespace yorne
