// The tests' main: a QApplication on the offscreen platform (no display needed), the
// desktop set up as the program sets it up, then every test. Listing the tests (as the
// build does to register them) needs no application.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui-qt/Desktop.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    pelmora::uiqt::SetUpDesktop();
    return RUN_ALL_TESTS();
}
