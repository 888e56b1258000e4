#include <QApplication>
#include <gtest/gtest.h>

#include "companion/JapaneseFonts.h"

// Every test runs headless; a QApplication exists for widget tests.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    yorne::installJapaneseFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
