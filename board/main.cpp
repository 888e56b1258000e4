#include "board/BoardApp.h"
#include "board/ViewSettings.h"
#include "companion/JapaneseFonts.h"
#include "companion/SystemServices.h"
#include "companion/WidgetPrompter.h"
#include "sound/AudioSink.h"
#include "sound/Mixer.h"
#include "sound/SpeechEngine.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Where the speech voice keeps its own small settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Yorne"));
    QCoreApplication::setApplicationName(QStringLiteral("YorneBoard"));
    // The program ends only through the console's quit question.
    app.setQuitOnLastWindowClosed(false);
    // The desktop entry and the theme icon that an install puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral(YORNE_APP_ID));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral(YORNE_APP_ID)));
    yorne::installJapaneseFontSubstitutions();
    // Qt's own dialogs (files, colours, message box buttons) in Japanese.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtJapanese);

    // The executable's base name is the board's model number.
    const QFileInfo self(QCoreApplication::applicationFilePath());
    yorne::WidgetPrompter prompter;
    yorne::SystemClock clock;
    yorne::RealPause pause;
    yorne::SystemOsInfo os;
    yorne::Mixer mixer;
    std::unique_ptr<yorne::AudioSink> audio = yorne::makeDefaultAudioSink(mixer);
    std::unique_ptr<yorne::SpeechEngineFactory> speech = yorne::makeBuiltInSpeechFactory(mixer);
    yorne::BoardApp board(yorne::Services{prompter, clock, pause, os, mixer, *audio, *speech},
                          self.completeBaseName(), self.absolutePath());
    board.setViewSettingsFile(yorne::ViewSettings::defaultFile());
    board.start();
    return app.exec();
}
