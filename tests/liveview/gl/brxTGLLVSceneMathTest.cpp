/*
 * Checks the arithmetic behind the picture's placement without drawing. A rotation is looked up
 * from mode and orientation and supplies an up vector; the camera combines such a vector with
 * viewer and plane size, and FitToViewer derives the scale, so the tests set the inputs before
 * they fit and read results after. The jitter ring is separate: it hands out slots and tells when
 * all of them have been written.
 */
#include "liveview/gl/brxTGLLVCamera.h"
#include "liveview/gl/brxTGLLVJitterRing.h"
#include "liveview/gl/brxTGLLVRotation.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct TRotationCase
{
    int Mode;
    int Orientation;
    // Empty when the pair gives no turn: mode 0 with an orientation outside 0..3, or a mode
    // outside 0..4. A fixed mode ignores the orientation, even 99.
    std::optional<brxTGLLVRotation> Expected;
};

TEST(brxTGLLVRotation, ModeAndOrientationGiveUpVectorAndEffectiveOrientation)
{
    const brxTGLLVRotation level{QVector3D(0, 1, 0), 1};
    const brxTGLLVRotation ccw{QVector3D(1, 0, 0), 2};
    const brxTGLLVRotation cw{QVector3D(-1, 0, 0), 3};
    const brxTGLLVRotation inverted{QVector3D(0, -1, 0), 4};
    const std::vector<TRotationCase> cases{
        {0, 0, level},        {0, 1, ccw},       {0, 2, cw},      {0, 3, inverted}, {0, 4, std::nullopt},
        {0, -1, std::nullopt}, {1, 3, level},     {2, 0, ccw},     {3, 0, cw},       {4, 1, inverted},
        {2, 99, ccw},         {5, 0, std::nullopt}, {-1, 0, std::nullopt},
    };
    for (const TRotationCase &c : cases)
        EXPECT_EQ(brxTGLLVRotation::For(c.Mode, c.Orientation), c.Expected)
            << "mode " << c.Mode << ", orientation " << c.Orientation;
}

struct TFitCase
{
    QSize Viewer;
    QSizeF Plane;
    QVector3D Up;
    // Viewer pixels per plane unit, the smaller of the two side ratios. For 120 x 100 upright that
    // is min(120 / 1.5, 100 / 1) = 80; turned in 200 x 100 it is min(200 / 1, 100 / 1.5) = 66.7.
    float Scale;
};

TEST(brxTGLLVCamera, FitTouchesTheViewerAsTheTurnedAspectAllows)
{
    const std::vector<TFitCase> cases{
        {{200, 100}, {1.5, 1}, {0, 1, 0}, 100.0f},        // height limits
        {{300, 100}, {1.5, 1}, {0, -1, 0}, 100.0f},
        {{120, 100}, {1.5, 1}, {0, 1, 0}, 80.0f},         // width limits
        {{200, 100}, {1.5, 1}, {1, 0, 0}, 100.0f / 1.5f}, // turned: the width runs up
        {{200, 300}, {1.5, 1}, {-1, 0, 0}, 200.0f},
        {{100, 100}, {1, 1}, {0, 1, 0}, 100.0f},          // the square plane before a frame
    };
    for (const TFitCase &c : cases) {
        brxTGLLVCamera camera;
        camera.SetViewerSize(c.Viewer);
        camera.SetPlaneSize(c.Plane);
        camera.SetUpVector(c.Up);
        camera.FitToViewer();
        EXPECT_FLOAT_EQ(camera.SceneScale(), c.Scale) << c.Viewer.width() << " x " << c.Viewer.height();
    }

    // A viewer without height has no usable scale, so the fit keeps the previous 7 instead of
    // setting 0.
    brxTGLLVCamera collapsed;
    collapsed.SetSceneScale(7);
    collapsed.SetViewerSize(QSize(200, 0));
    collapsed.FitToViewer();
    EXPECT_EQ(collapsed.SceneScale(), 7.0f);
}

struct TPointCase
{
    QVector3D Up;
    QPointF Viewer;
    // Measured from the picture's centre with y upwards; empty beside the picture. Turned, the
    // scale is 66.7, so (70, 50), 30 pixels left of the centre, is 30 / 66.7 = 0.45 up the plane.
    std::optional<QPointF> Plane;
};

TEST(brxTGLLVCamera, ViewerPointsMapOntoThePlaneAlongTheTurn)
{
    // Viewer 200 x 100, plane 1.5 x 1; upright the picture spans x 25..175.
    const std::vector<TPointCase> cases{
        {{0, 1, 0}, {100, 50}, QPointF(0, 0)},
        {{0, 1, 0}, {25, 0}, QPointF(-0.75, 0.5)},   // top left corner
        {{0, 1, 0}, {175, 100}, QPointF(0.75, -0.5)}, // bottom right
        {{0, 1, 0}, {24, 50}, std::nullopt},          // letterbox
        {{0, -1, 0}, {25, 0}, QPointF(0.75, -0.5)},   // half turn
        // a quarter turn counter-clockwise: the picture's right edge is at the top
        // (it spans x 66.7..133.3 and the full height)
        {{1, 0, 0}, {100, 0}, QPointF(0.75, 0)},
        {{1, 0, 0}, {70, 50}, QPointF(0, 0.45)},      // its top half on the left
        {{-1, 0, 0}, {100, 0}, QPointF(-0.75, 0)},
        {{1, 0, 0}, {40, 50}, std::nullopt},
    };
    for (const TPointCase &c : cases) {
        brxTGLLVCamera camera;
        camera.SetViewerSize(QSize(200, 100));
        camera.SetPlaneSize(QSizeF(1.5, 1));
        camera.SetUpVector(c.Up);
        camera.FitToViewer();
        const auto point = camera.PlanePointAt(c.Viewer);
        // A mismatch must stop the test, as the lines below read c.Plane whenever point is set.
        ASSERT_EQ(point.has_value(), c.Plane.has_value()) << c.Viewer.x() << ", " << c.Viewer.y();
        if (point) {
            EXPECT_NEAR(point->x(), c.Plane->x(), 1e-6) << c.Viewer.x() << ", " << c.Viewer.y();
            EXPECT_NEAR(point->y(), c.Plane->y(), 1e-6) << c.Viewer.x() << ", " << c.Viewer.y();
        }
    }
}

TEST(brxTGLLVCamera, MatricesPutThePlaneCornersOnTheViewerCorners)
{
    brxTGLLVCamera camera;
    camera.SetViewerSize(QSize(300, 200));
    camera.SetPlaneSize(QSizeF(1.5, 1));
    camera.FitToViewer();
    const QMatrix4x4 mvp = camera.ProjectionMatrix() * camera.ModelViewMatrix();
    // The corner is at 0.5 on both axes whatever the plane's aspect, so the matrices have to carry
    // its size. Viewer and plane share the aspect 1.5, hence the corner lands at (1, 1).
    const QVector3D topRight = mvp.map(QVector3D(0.5f, 0.5f, 0));
    EXPECT_NEAR(topRight.x(), 1.0, 1e-5);
    EXPECT_NEAR(topRight.y(), 1.0, 1e-5);

    camera.SetUpVector(QVector3D(1, 0, 0));
    // The turn changes the limiting side: the scale goes from 200 to 200 / 1.5 = 133.3. At the old
    // scale the edge would land at y 1.5.
    camera.FitToViewer();
    const QMatrix4x4 turned = camera.ProjectionMatrix() * camera.ModelViewMatrix();
    // Turned counter-clockwise: the plane's right edge centre is at the top centre.
    const QVector3D rightEdge = turned.map(QVector3D(0.5f, 0, 0));
    EXPECT_NEAR(rightEdge.x(), 0.0, 1e-5);
    EXPECT_NEAR(rightEdge.y(), 1.0, 1e-5);
}

TEST(brxTGLLVJitterRing, FiveFramesMakeItReadyUntilTheNextReset)
{
    brxTGLLVJitterRing ring;
    EXPECT_EQ(ring.Index(), -1);
    EXPECT_FALSE(ring.Ready());
    // Slots run from 0 to 4 and wrap. The fifth write makes the ring ready, and it stays so
    // through the wrap.
    const std::vector<std::pair<int, bool>> writes{{0, false}, {1, false}, {2, false}, {3, false},
                                                   {4, true},  {0, true},  {1, true}};
    for (const auto &[slot, ready] : writes) {
        EXPECT_EQ(ring.Advance(), slot);
        EXPECT_EQ(ring.Ready(), ready) << "after slot " << slot;
    }
    ring.Reset();
    EXPECT_EQ(ring.Index(), -1);
    EXPECT_FALSE(ring.Ready());
    EXPECT_EQ(ring.Advance(), 0);
}

} // namespace
