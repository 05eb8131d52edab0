// main() of every test program: an offscreen QApplication and the services the program installs at
// start (the recalculation's notices), then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/Avisos.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalaAvisos();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
