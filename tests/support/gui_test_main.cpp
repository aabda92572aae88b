// main() of the GUI tests: the program's application object on Qt's offscreen platform.
#include <gtest/gtest.h>

#include "application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    forms::Application app(argc, argv);
    app.setTitle(QStringLiteral("Adventskalender"));
    return RUN_ALL_TESTS();
}
