#include "core/ProgramLanguage.h"

#include <QCoreApplication>
#include <QTranslator>

namespace yorne {

bool readsProgramTextsInJapanese(const QLocale& locale)
{
    return locale.language() == QLocale::Japanese;
}

QTranslator* installProgramTranslation(QCoreApplication& app, const QLocale& locale)
{
    if (readsProgramTextsInJapanese(locale)) return nullptr;
    auto* translator = new QTranslator(&app);
    // Built in at build time (i18n/), so it is there whatever the install.
    if (!translator->load(QStringLiteral(":/yorne-i18n/yorne_en.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace yorne
