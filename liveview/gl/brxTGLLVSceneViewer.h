#pragma once

#include "liveview/gl/TGLLVTextureSlot.h"
#include "liveview/gl/brxTGLLVCamera.h"
#include "liveview/gl/brxTGLLVHud.h"
#include "liveview/gl/brxTGLLVTexture.h"
#include "platform/gfx32/TShiftState.h"

#include <QColor>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLVertexArrayObject>
#include <QOpenGLWidget>

#include <array>

class brxTGLLVShader;

// The OpenGL surface of the GPU display: it draws the picture plane through the display's
// shader, then the HUD message with QPainter on top. It owns the GPU side of everything
// (textures, vertex array, the built program) and gives it all back when its context goes
// away; a new context (after a move into another top-level window) rebuilds it from the
// pictures the textures keep. Mouse input is passed on as signals in viewer pixels.
class brxTGLLVSceneViewer : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    brxTGLLVSceneViewer(brxTGLLVShader &AShader, QWidget *AParent);
    ~brxTGLLVSceneViewer() override;

    brxTGLLVTexture &Texture(TGLLVTextureSlot ASlot) { return FTextures[std::size_t(ASlot)]; }
    const brxTGLLVTexture &Texture(TGLLVTextureSlot ASlot) const { return FTextures[std::size_t(ASlot)]; }
    brxTGLLVCamera &Camera() { return FCamera; }
    const brxTGLLVCamera &Camera() const { return FCamera; }
    brxTGLLVHud &Hud() { return FHud; }
    const brxTGLLVHud &Hud() const { return FHud; }

    QColor BufferBackgroundColor() const { return FBackgroundColor; }
    void SetBufferBackgroundColor(const QColor &AColor);
    // Whether the jitter ring's textures are read; while not, they are not uploaded.
    void SetJitterInUse(bool AInUse) { FJitterInUse = AInUse; }
    // The largest texture side of the current context; 0 before the first context.
    int MaxTextureSize() const { return FMaxTextureSize; }

Q_SIGNALS:
    void ViewerResized();
    void ViewerMouseMove(int AX, int AY);
    void ViewerMouseDown(TShiftState AShift, int AX, int AY);
    void ViewerClick();
    void ViewerDblClick();

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;

private:
    void ReleaseGL();
    void CreatePlane();
    void DrawPlane();

    brxTGLLVShader &FShader;
    std::array<brxTGLLVTexture, GLLVTextureSlotCount> FTextures;
    brxTGLLVCamera FCamera;
    brxTGLLVHud FHud;
    QColor FBackgroundColor = Qt::black;
    bool FJitterInUse = false;
    bool FGLReady = false;
    int FMaxTextureSize = 0;
    QOpenGLVertexArrayObject FVao;
    QOpenGLBuffer FVbo{QOpenGLBuffer::VertexBuffer};
    // A press started here and was not the second press of a double click.
    bool FClickPending = false;
};
