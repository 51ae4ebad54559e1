/*
 * Prepares the environment before QApplication, which reads the platform choice when it is
 * constructed.
 */
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    vtest::PrepareProcessEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
