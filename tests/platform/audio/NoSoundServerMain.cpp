// A test process whose sound client finds no server: the address names a socket that does
// not exist, which also keeps the client from starting a server of its own.
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/vantorix-no-sound-server");
    vtest::PrepareProcessEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
