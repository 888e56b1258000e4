// Qt's own texts follow the user's locale: the standard buttons of a dialog
// in Japanese on a Japanese desktop, in English elsewhere.

#include "companion/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <string>

namespace {

// The texts of OK, Cancel, Yes, No, joined by commas, without their & marks.
std::string standardButtonTexts()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No);
    QStringList texts;
    for (auto b :
         {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes, QDialogButtonBox::No})
        texts << box.button(b)->text().remove(QLatin1Char('&'));
    return texts.join(QLatin1Char(',')).toStdString();
}

TEST(CompanionTranslations, StandardButtonsFollowTheLocale)
{
    struct Case {
        const char* locale;
        bool loaded;
        const char* texts;
    };
    const std::string english = "OK,Cancel,Yes,No";
    const Case cases[] = {
        {"ja_JP", true, "OK,キャンセル,はい(Y),いいえ(N)"},
        {"en_US", false, english.c_str()},
        {"en_GB", false, english.c_str()},
        {"C", false, english.c_str()},
        {"de_DE", true, "OK,Abbrechen,Ja,Nein"},
        {"th_TH", false, english.c_str()}, // Qt has no translation of its own texts for it
    };
    for (const Case& c : cases) {
        QTranslator* translator = yorne::installQtTranslation(*qApp, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(translator != nullptr, c.loaded) << c.locale;
        EXPECT_EQ(standardButtonTexts(), c.texts) << c.locale;
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        EXPECT_EQ(standardButtonTexts(), english) << c.locale << " removed";
    }
}

} // namespace
