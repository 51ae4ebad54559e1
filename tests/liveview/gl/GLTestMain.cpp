// main() of the GPU display's tests: the display's surface format must be the default
// before the application object exists.
#include "liveview/gl/brxTGLLVDisplay.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    vtest::PrepareProcessEnvironment();
    QSurfaceFormat::setDefaultFormat(brxTGLLVDisplay::SurfaceFormat());
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
