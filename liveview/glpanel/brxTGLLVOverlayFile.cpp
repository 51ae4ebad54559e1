/*
 * Loads an overlay picture in two steps: the file name picks a reader, then that reader's result
 * goes to the display. BMP, LVBMP and JPG data pass through the bitmap decoder as a QImage, while
 * PNG data passes through QImageReader into a TBitmap32 with a draw mode. The display's overlay is
 * assigned only after decoding has succeeded.
 */
#include "liveview/glpanel/brxTGLLVOverlayFile.h"

#include "liveview/gl/brxTGLLVDisplay.h"
#include "liveview/viewer/brxTBitmapDecoder.h"
#include "platform/gfx32/TBitmap32.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

enum class TReader
{
    None,
    Picture, // decoded whole, shown opaque
    Png      // read with its alpha channel
};

TReader ReaderFor(const QString &APath)
{
    // suffix() gives the text after the last dot, so "a.b.png" becomes ".png" and a name without a
    // dot becomes ".", which matches no reader.
    const QString extension = QLatin1Char('.') + QFileInfo(APath).suffix();
    if (extension == QLatin1String(".bmp") || extension == QLatin1String(".lvbmp") ||
        extension == QLatin1String(".jpg"))
        return TReader::Picture;
    if (extension == QLatin1String(".png"))
        return TReader::Png;
    return TReader::None;
}

} // namespace

bool brxTGLLVOverlayFile::Load(const QString &APath, brxTGLLVDisplay &ADisplay)
{
    const TReader reader = ReaderFor(APath);
    if (reader == TReader::None)
        return false;
    if (reader == TReader::Picture) {
        QFile file(APath);
        // A file that cannot be opened gives a null image too, so it takes the same logged exit as
        // undecodable data.
        const QImage picture = file.open(QIODevice::ReadOnly) ? brxTBitmapDecoder::DecodeComplete(file.readAll()) : QImage();
        if (picture.isNull()) {
            ADisplay.Log(QStringLiteral("ERR: LoadOverlayImage: %1: not a picture that can be read").arg(APath));
            return false;
        }
        ADisplay.AssignOverlayImage(picture);
        return true;
    }
    QImageReader png(APath, "png");
    png.setDecideFormatFromContent(false);
    png.setAutoTransform(false);
    QImage image;
    if (!png.read(&image)) {
        ADisplay.Log(QStringLiteral("ERR: LoadOverlayImage: %1: %2").arg(APath, png.errorString()));
        return false;
    }
    TBitmap32 bitmap;
    bitmap.Assign(image);
    bitmap.SetDrawMode(image.hasAlphaChannel() ? TDrawMode::dmBlend : TDrawMode::dmOpaque);
    ADisplay.AssignOverlayImage32Transparent(bitmap);
    return true;
}
