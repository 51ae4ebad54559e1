#include "liveview/gl/brxTGLLVDisplay.h"
#include "tests/liveview/gl/GLDisplayRig.h"
#include "tests/liveview/viewer/ViewerSamples.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

using vtest::ColorOf;
using vtest::PixelIs;

TEST(brxTGLLVDisplaySmoke, ShowsAFrame)
{
    vtest::TGLDisplayRig rig(QSize(120, 80));
    const QImage shot = rig.Show(vtest::QuadrantFrame(120, 80));
    EXPECT_TRUE(PixelIs(shot, QPoint(30, 20), ColorOf(vtest::QuadrantRed), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(90, 20), ColorOf(vtest::QuadrantGreen), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(30, 60), ColorOf(vtest::QuadrantBlue), 2));
    EXPECT_TRUE(PixelIs(shot, QPoint(90, 60), ColorOf(vtest::QuadrantYellow), 2));
    EXPECT_TRUE(rig.Logs.isEmpty()) << rig.Logs.join(QLatin1Char('\n')).toStdString();
}

} // namespace
