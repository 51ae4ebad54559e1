#pragma once

#include <QImage>
#include <QSize>

class QOpenGLFunctions;

// One texture of the GPU display and the picture it shows. The picture is kept on the
// CPU side (shared with the caller's image, so taking a frame copies nothing) and goes to
// the GPU at the next paint; the texture's storage is allocated once per size, so a
// stream of frames only overwrites it. Because the picture stays here, a new OpenGL
// context (the display moved to another window) gets every texture back.
class brxTGLLVTexture
{
public:
    brxTGLLVTexture() = default;
    brxTGLLVTexture(const brxTGLLVTexture &) = delete;
    brxTGLLVTexture &operator=(const brxTGLLVTexture &) = delete;

    // Takes the picture. Throws std::invalid_argument for an empty picture or one larger
    // than AMaxSize on a side (when AMaxSize is known, i.e. above 0); the texture then
    // keeps what it had.
    void SetImage(const QImage &AImage, int AMaxSize = 0);
    const QImage &Image() const { return FImage; }
    bool Empty() const { return FImage.isNull(); }
    // Whether the picture changed since the last upload.
    bool Dirty() const { return FDirty; }

    // Brings the GPU side up to date (a 1 x 1 transparent black texture while empty) and
    // binds it to texture unit AUnit. The context must be current.
    void Bind(QOpenGLFunctions &AGL, int AUnit);
    // Frees the GPU side; the next Bind creates it again from the picture.
    void Release(QOpenGLFunctions &AGL);

private:
    void Upload(QOpenGLFunctions &AGL);

    QImage FImage;
    bool FDirty = true;
    unsigned int FTextureId = 0;
    QSize FAllocatedSize;
};
