#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companion/JapaneseFonts.h"

// Every test runs headless; a QApplication exists for widget tests.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test leaves in the user's config folder (settings, file
    // dialog history) stays in a folder of the run's own, never in the home
    // folder of whoever runs the tests.
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    yorne::installJapaneseFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
