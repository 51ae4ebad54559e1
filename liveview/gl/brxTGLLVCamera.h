#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QVector3D>

#include <optional>

// The GPU display's view of its one picture plane: the plane (height 1, width the
// picture's aspect ratio) lies at the origin facing a camera at z = 5 whose up vector
// carries the picture's turn, and the scene scale says how many viewer pixels one world
// unit covers. A flat plane seen square-on looks the same through any projection, so the
// camera projects orthographically, and fitting the picture is computed directly instead
// of being searched for.
class brxTGLLVCamera
{
public:
    static constexpr float CameraDistance = 5.0f;

    QVector3D UpVector() const { return FUpVector; }
    void SetUpVector(const QVector3D &AUp) { FUpVector = AUp.normalized(); }
    float SceneScale() const { return FSceneScale; }
    void SetSceneScale(float AScale) { FSceneScale = AScale; }
    QSize ViewerSize() const { return FViewerSize; }
    void SetViewerSize(const QSize &ASize) { FViewerSize = ASize; }
    QSizeF PlaneSize() const { return FPlaneSize; }
    void SetPlaneSize(const QSizeF &ASize) { FPlaneSize = ASize; }

    // Whether the up vector lies along x: the picture is turned a quarter.
    bool QuarterTurned() const;
    // Scales the scene so that the turned plane fills the viewer as far as its aspect
    // ratio allows (touching either both sides or top and bottom). Nothing while the
    // viewer has no height.
    void FitToViewer();

    // The plane's vertices span -0.5..0.5; the model-view matrix sizes and views them.
    QMatrix4x4 ModelViewMatrix() const;
    QMatrix4x4 ProjectionMatrix() const;

    // The point of the plane under a viewer point (y downward), in the plane's own
    // coordinates (x right, y up, the centre at 0), or nothing when the point misses it.
    std::optional<QPointF> PlanePointAt(const QPointF &AViewerPoint) const;

private:
    QVector3D FUpVector{0, 1, 0};
    float FSceneScale = 1;
    QSize FViewerSize;
    QSizeF FPlaneSize{1, 1};
};
