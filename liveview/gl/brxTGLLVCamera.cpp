#include "liveview/gl/brxTGLLVCamera.h"

#include <algorithm>
#include <cmath>

bool brxTGLLVCamera::QuarterTurned() const
{
    return std::abs(FUpVector.x()) > std::abs(FUpVector.y());
}

void brxTGLLVCamera::FitToViewer()
{
    if (FViewerSize.height() <= 0 || FViewerSize.width() <= 0 || FPlaneSize.isEmpty())
        return;
    const QSizeF extent = QuarterTurned() ? FPlaneSize.transposed() : FPlaneSize;
    FSceneScale = float(std::min(FViewerSize.width() / extent.width(), FViewerSize.height() / extent.height()));
}

QMatrix4x4 brxTGLLVCamera::ModelViewMatrix() const
{
    QMatrix4x4 m;
    m.lookAt(QVector3D(0, 0, CameraDistance), QVector3D(0, 0, 0), FUpVector);
    m.scale(float(FPlaneSize.width()), float(FPlaneSize.height()), 1.0f);
    return m;
}

QMatrix4x4 brxTGLLVCamera::ProjectionMatrix() const
{
    QMatrix4x4 m;
    const float halfW = FViewerSize.width() / (2 * FSceneScale);
    const float halfH = FViewerSize.height() / (2 * FSceneScale);
    m.ortho(-halfW, halfW, -halfH, halfH, 0.1f, 2 * CameraDistance);
    return m;
}

std::optional<QPointF> brxTGLLVCamera::PlanePointAt(const QPointF &AViewerPoint) const
{
    if (FSceneScale <= 0)
        return std::nullopt;
    // Viewer pixels from the centre, y upward, then into world units along the camera's
    // right and up directions (right = forward x up with forward = -z).
    const double dx = (AViewerPoint.x() - FViewerSize.width() / 2.0) / FSceneScale;
    const double dy = (FViewerSize.height() / 2.0 - AViewerPoint.y()) / FSceneScale;
    const double upX = FUpVector.x();
    const double upY = FUpVector.y();
    const QPointF world(dx * upY + dy * upX, -dx * upX + dy * upY);
    // The plane's own edges count as on it, whatever rounding says.
    constexpr double Tolerance = 1e-6;
    if (std::abs(world.x()) > FPlaneSize.width() / 2 + Tolerance
        || std::abs(world.y()) > FPlaneSize.height() / 2 + Tolerance)
        return std::nullopt;
    return world;
}
