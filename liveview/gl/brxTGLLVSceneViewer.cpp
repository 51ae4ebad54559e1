/*
 * Draws one textured rectangle through the shader, paints the message over it and turns mouse
 * events into signals. A new context runs initializeGL, which builds the vertex buffer and the
 * program; each paint then takes its matrices from the camera, binds the textures and draws.
 * ReleaseGL undoes the setup from the destructor or when the context is about to go, and FGLReady
 * makes a repeated call do nothing. A resize reaches the camera and the message before listeners
 * hear of it.
 */
#include "liveview/gl/brxTGLLVSceneViewer.h"

#include "liveview/gl/brxTGLLVShader.h"
#include "liveview/gl/brxTGLLVShaderPrograms.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPainter>

namespace {

struct TVertex
{
    float Position[3];
    float Normal[3];
    float TexCoord[2];
};

// The plane as a strip of two triangles; texture coordinate (0, 0) is the picture's
// lower left corner.
constexpr std::array<TVertex, 4> PlaneVertices{{
    {{-0.5f, -0.5f, 0}, {0, 0, 1}, {0, 0}},
    {{0.5f, -0.5f, 0}, {0, 0, 1}, {1, 0}},
    {{-0.5f, 0.5f, 0}, {0, 0, 1}, {0, 1}},
    {{0.5f, 0.5f, 0}, {0, 0, 1}, {1, 1}},
}};

TShiftState ShiftOf(const QMouseEvent &AEvent, bool ADouble)
{
    return TShiftState{AEvent.modifiers(), AEvent.buttons(), ADouble};
}

} // namespace

brxTGLLVSceneViewer::brxTGLLVSceneViewer(brxTGLLVShader &AShader, QWidget *AParent)
    : QOpenGLWidget(AParent), FShader(AShader)
{
    setObjectName(QStringLiteral("SceneViewer"));
    setMouseTracking(true);
}

brxTGLLVSceneViewer::~brxTGLLVSceneViewer()
{
    // Has to run here, while the textures, buffers and the widget's context still exist; the base
    // destructor would be too late.
    ReleaseGL();
}

void brxTGLLVSceneViewer::SetBufferBackgroundColor(const QColor &AColor)
{
    FBackgroundColor = AColor;
    update();
}

void brxTGLLVSceneViewer::initializeGL()
{
    // Comes first because CreatePlane and the textures call GL through the functions resolved
    // here.
    initializeOpenGLFunctions();
    // The context goes away when the widget moves into another top-level window: give
    // everything back while it is still there.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &brxTGLLVSceneViewer::ReleaseGL,
            Qt::DirectConnection);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &FMaxTextureSize);
    CreatePlane();
    FShader.Initialize();
    // Set even when the program failed to build, since the plane still has to be freed.
    FGLReady = true;
}

void brxTGLLVSceneViewer::CreatePlane()
{
    FVao.create();
    // The bound vertex array records the attribute setup below, so DrawPlane only has to bind it
    // again.
    const QOpenGLVertexArrayObject::Binder vaoBinder(&FVao);
    FVbo.create();
    FVbo.bind();
    FVbo.allocate(PlaneVertices.data(), int(sizeof(PlaneVertices)));
    const auto attribute = [this](int ALocation, int ASize, std::size_t AOffset) {
        glEnableVertexAttribArray(GLuint(ALocation));
        // The stride is one whole vertex: 8 floats, 32 bytes, with the position at byte 0, the
        // normal at 12 and the texture coordinate at 24.
        glVertexAttribPointer(GLuint(ALocation), ASize, GL_FLOAT, GL_FALSE, sizeof(TVertex),
                              reinterpret_cast<const void *>(AOffset));
    };
    attribute(brxTGLLVShaderPrograms::PositionLocation, 3, offsetof(TVertex, Position));
    attribute(brxTGLLVShaderPrograms::NormalLocation, 3, offsetof(TVertex, Normal));
    attribute(brxTGLLVShaderPrograms::TexCoordLocation, 2, offsetof(TVertex, TexCoord));
    FVbo.release();
}

void brxTGLLVSceneViewer::ReleaseGL()
{
    if (!FGLReady)
        return;
    // Outside paintGL the context is usually not current, and GL objects can only be deleted while
    // it is.
    makeCurrent();
    for (brxTGLLVTexture &texture : FTextures)
        texture.Release(*this);
    FVbo.destroy();
    FVao.destroy();
    FShader.Release();
    FGLReady = false;
    // Stops the old context from calling back after its resources are gone; initializeGL connects
    // the next one.
    disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &brxTGLLVSceneViewer::ReleaseGL);
    doneCurrent();
}

void brxTGLLVSceneViewer::resizeEvent(QResizeEvent *AEvent)
{
    QOpenGLWidget::resizeEvent(AEvent);
    FCamera.SetViewerSize(size());
    FHud.SetViewerWidth(width());
    Q_EMIT ViewerResized();
}

void brxTGLLVSceneViewer::paintGL()
{
    glClearColor(FBackgroundColor.redF(), FBackgroundColor.greenF(), FBackgroundColor.blueF(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawPlane();
    if (FHud.Visible()) {
        QPainter painter(this);
        FHud.Paint(painter);
    }
}

void brxTGLLVSceneViewer::DrawPlane()
{
    // With the shader disabled or not built, the paint shows just the background colour and the
    // message.
    if (!FShader.Apply())
        return;
    QOpenGLShaderProgram &program = *FShader.Program();
    const QMatrix4x4 modelView = FCamera.ModelViewMatrix();
    program.setUniformValue(brxTGLLVShaderPrograms::ModelViewUniform, modelView);
    program.setUniformValue(brxTGLLVShaderPrograms::ProjectionUniform, FCamera.ProjectionMatrix());
    program.setUniformValue(brxTGLLVShaderPrograms::NormalMatrixUniform, modelView.normalMatrix());
    for (std::size_t slot = 0; slot < FTextures.size(); ++slot) {
        const bool jitter = slot >= std::size_t(TGLLVTextureSlot::Jitter0);
        // Slots before Jitter0 are bound on every draw; the ring's slots are skipped while unused,
        // which saves their upload.
        if (!jitter || FJitterInUse)
            FTextures[slot].Bind(*this, int(slot));
    }
    {
        const QOpenGLVertexArrayObject::Binder vaoBinder(&FVao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(PlaneVertices.size()));
    }
    FShader.UnApply();
    // QPainter (the HUD) expects the first unit active.
    glActiveTexture(GL_TEXTURE0);
}

void brxTGLLVSceneViewer::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    Q_EMIT ViewerMouseMove(p.x(), p.y());
}

void brxTGLLVSceneViewer::mousePressEvent(QMouseEvent *AEvent)
{
    // Pressing another button while the left one is held cancels the pending click.
    FClickPending = AEvent->button() == Qt::LeftButton;
    const QPoint p = AEvent->position().toPoint();
    Q_EMIT ViewerMouseDown(ShiftOf(*AEvent, false), p.x(), p.y());
}

void brxTGLLVSceneViewer::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // A left press dragged out of the widget and released there gives no click. A double click
    // gives one click, from its first press, because the second press leaves nothing pending.
    const bool click = FClickPending && AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint());
    FClickPending = false;
    if (click)
        Q_EMIT ViewerClick();
}

void brxTGLLVSceneViewer::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The second press of a double click: a press and the double click, but no click.
    FClickPending = false;
    const QPoint p = AEvent->position().toPoint();
    Q_EMIT ViewerMouseDown(ShiftOf(*AEvent, true), p.x(), p.y());
    if (AEvent->button() == Qt::LeftButton)
        Q_EMIT ViewerDblClick();
}
