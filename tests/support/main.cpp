// Test programs run on Qt's offscreen platform with a real QApplication.

#include "platform/Sistema.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::defineFonteTelas();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
