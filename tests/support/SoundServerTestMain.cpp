// main() of the test processes that open the sound server. Qt Multimedia's PulseAudio
// backend keeps its server connection in a static whose teardown at process exit can race
// the backend's own mainloop thread and abort after every test has passed (seen as
// "Assertion 'pa_atomic_load(&(pd)->_ref) >= 1' failed"). The tests' objects are all gone
// by then, so the process ends with the tests' result, before the application object and
// the statics are torn down.
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    vtest::PrepareProcessEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(nullptr);
    std::_Exit(result);
}
