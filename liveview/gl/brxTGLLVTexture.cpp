/*
 * Keeps a picture on the CPU side and brings it to one OpenGL texture when that is bound. SetImage
 * just stores the picture and marks it dirty; Bind selects the unit, binds the texture and runs
 * Upload, which creates the texture if there is none and sends the pixels if they are dirty.
 * Release drops the texture but keeps the picture, so the next Bind sends it again.
 */
#include "liveview/gl/brxTGLLVTexture.h"

#include <QOpenGLFunctions>

#include <array>
#include <stdexcept>

namespace {

// 32-bit pixels 0xAARRGGBB go to the GPU as they are; other formats are converted.
bool Uploadable(QImage::Format AFormat)
{
    return AFormat == QImage::Format_RGB32 || AFormat == QImage::Format_ARGB32;
}

} // namespace

void brxTGLLVTexture::SetImage(const QImage &AImage, int AMaxSize)
{
    if (AImage.isNull())
        throw std::invalid_argument("the picture is empty");
    if (AMaxSize > 0 && (AImage.width() > AMaxSize || AImage.height() > AMaxSize))
        throw std::invalid_argument(QStringLiteral("the picture of %1 x %2 pixels is larger than the largest texture "
                                                   "(%3 pixels a side)")
                                        .arg(AImage.width())
                                        .arg(AImage.height())
                                        .arg(AMaxSize)
                                        .toStdString());
    // QImage shares its pixels until one side writes, so a plain assignment copies none. The
    // checks above throw before this point, which leaves the old picture and FDirty as they were.
    FImage = Uploadable(AImage.format()) ? AImage : AImage.convertToFormat(QImage::Format_ARGB32);
    FDirty = true;
}

void brxTGLLVTexture::Upload(QOpenGLFunctions &AGL)
{
    if (FTextureId == 0) {
        AGL.glGenTextures(1, &FTextureId);
        AGL.glBindTexture(GL_TEXTURE_2D, FTextureId);
        AGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        AGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        AGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        AGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A new texture has no storage yet: forgetting the size forces glTexImage2D below, and the
        // dirty mark resends a picture that an earlier texture already had.
        FAllocatedSize = QSize();
        FDirty = true;
    }
    if (!FDirty)
        return;
    // The stand-in for a missing picture: transparent black, 3 x 3 rather than 1 x 1 so
    // that, like camera frames, its sides are no powers of two (a software renderer
    // builds a new variant of the program when that changes).
    static const std::array<quint32, 9> Transparent{};
    const QSize size = FImage.isNull() ? QSize(3, 3) : FImage.size();
    const void *pixels = FImage.isNull() ? static_cast<const void *>(Transparent.data()) : FImage.constBits();
    // Rows of 32-bit pixels are multiples of 4 bytes long, so with this alignment OpenGL reads
    // them without gaps.
    AGL.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (size != FAllocatedSize) {
        AGL.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width(), size.height(), 0, GL_BGRA,
                         GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        FAllocatedSize = size;
    } else {
        AGL.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width(), size.height(), GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    }
    FDirty = false;
}

void brxTGLLVTexture::Bind(QOpenGLFunctions &AGL, int AUnit)
{
    AGL.glActiveTexture(GL_TEXTURE0 + AUnit);
    if (FTextureId != 0)
        AGL.glBindTexture(GL_TEXTURE_2D, FTextureId);
    // With an id of 0 nothing was bound above; Upload then creates the texture and binds it on
    // this unit.
    Upload(AGL);
}

void brxTGLLVTexture::Release(QOpenGLFunctions &AGL)
{
    if (FTextureId != 0)
        AGL.glDeleteTextures(1, &FTextureId);
    FTextureId = 0;
    FAllocatedSize = QSize();
    FDirty = true;
}
