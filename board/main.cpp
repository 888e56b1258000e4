#include "audio/Mixer.h"
#include "audio/OutputSink.h"
#include "board/AppIcon.h"
#include "board/BoardApp.h"
#include "board/FileDrop.h"
#include "board/ViewSettings.h"
#include "companion/ConfigStore.h"
#include "companion/JapaneseFonts.h"
#include "companion/StartupWarmUp.h"
#include "companion/SystemServices.h"
#include "companion/Translations.h"
#include "companion/WidgetPrompter.h"
#include "speech/SpeechEngine.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

int main(int argc, char** argv)
{
    // Overlaps the making of the application object.
    const yorne::StartupWarmUp warmUp;
    QApplication app(argc, argv);
    // The maker's and the program's names, as earlier versions gave them.
    QCoreApplication::setOrganizationName(QStringLiteral("Yorne"));
    QCoreApplication::setApplicationName(QStringLiteral("YorneBoard"));
    // The program ends only through the console's quit question.
    app.setQuitOnLastWindowClosed(false);
    // The executable's base name is the board's model number.
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // The desktop entry that an install puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral(YORNE_APP_ID));
    yorne::installJapaneseFontSubstitutions();
    // Qt's own dialogs (files, colours, message box buttons) and the
    // program's menus and editor in the user's language.
    yorne::installTranslations(app);

    // The small settings files of an earlier version join the settings
    // file's folder before anything reads them.
    yorne::ConfigStore::moveOldFiles();

    yorne::WidgetPrompter prompter;
    yorne::SystemClock clock;
    yorne::RealPause pause;
    yorne::SystemOsInfo os;
    yorne::Mixer mixer;
    std::unique_ptr<yorne::OutputSink> audio = yorne::makeDefaultAudioSink(mixer);
    std::unique_ptr<yorne::SpeechEngineFactory> speech = yorne::makeBuiltInSpeechFactory(mixer);
    yorne::BoardApp board(yorne::Services{prompter, clock, pause, os, mixer, *audio, *speech},
                          self.completeBaseName(), self.absolutePath());
    board.setViewSettingsFile(yorne::ViewSettings::defaultFile());
    board.start();
    // The sound card once both windows have drawn their first picture
    // (loading its libraries and connecting to the sound server takes longer
    // than making a window), and the window icon (reading it and handing
    // every size to the window system does too).
    // A file named on the command line (the file manager's double-click)
    // is set once both windows are up, as if dropped on the board.
    board.afterFirstPaint([&app, &audio, &board, dir = self.absolutePath(), files = app.arguments().mid(1)] {
        app.setWindowIcon(yorne::appIcon(dir, QStringLiteral(YORNE_APP_ID)));
        audio->openDevice();
        if (!files.isEmpty()) board.fileDrop().openArguments(files);
    });
    return app.exec();
}
