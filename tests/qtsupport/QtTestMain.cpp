// main() of the window test programs: one QApplication for the whole run, on
// the offscreen platform (with a screen every window fits) unless the
// environment chose another.

#include <gtest/gtest.h>

#include <QApplication>

#include "tests/qtsupport/OffscreenScreen.h"

int main(int argc, char** argv) {
    talvane68::useLargeOffscreenScreen(argv[0]);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
