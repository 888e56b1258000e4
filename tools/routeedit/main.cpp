// routeedit: the route editor (路線データの編集) as a program of its own.
//   routeedit [FILE.hy3 | FILE.csv]

#include "companion/JapaneseFonts.h"
#include "companion/Translations.h"
#include "companion/WidgetPrompter.h"
#include "editor/RouteEditorWindow.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

// Builds the application, turns away a command line it can't use, then hands at most one file name
// to the editor window and runs the event loop.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    yorne::installJapaneseFontSubstitutions();
    // Qt's own dialogs (files, message box buttons) and the editor in the user's language.
    yorne::installTranslations(app);
    // Taken after QApplication is built, which removes the options Qt handles itself, so those are
    // not counted as files here; mid(1) drops the program name.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(QLatin1Char('-')))) {
        // The same text serves as help and as error: "--help" alone goes to stdout with code 0,
        // while "-x" or two file names go to stderr with code 2.
        std::fputs(QCoreApplication::translate(
                       "routeedit", "使い方: routeedit [ファイル.hy3 | ファイル.csv]\n"
                                    "路線データの編集を開きます。運賃データファイルか hy3conv の CSV を"
                                    "指定すると、それを開きます。\n")
                       .toLocal8Bit()
                       .constData(),
                   args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))
                       ? stdout
                       : stderr);
        return args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) ? 0
                                                                                                          : 2;
    }
    // Declared before the window that is given it, so it is destroyed after the window.
    yorne::WidgetPrompter prompter;
    yorne::editor::RouteEditorWindow window(prompter, nullptr);
    if (args.size() == 1) window.openFile(args[0]);
    window.show();
    return app.exec();
}
