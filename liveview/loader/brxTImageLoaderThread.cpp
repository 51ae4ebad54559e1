/*
 * Decodes a picture file into a TBitmap32, on the thread through run() or directly on the caller's
 * thread through Load. Load looks the extension up in a table of decoder functions, gives the
 * decoded image its draw mode and then turns it. run() stores the result and the time taken in
 * plain members without a lock, so they may be read only after the thread has finished.
 */
#include "liveview/loader/brxTImageLoaderThread.h"

#include "catalogue/rawpreview/brxRawPreview.h"
#include "liveview/viewer/brxTBitmapDecoder.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <exception>

namespace {

// A decoded picture and whether it is drawn by its own alpha.
struct TDecoded
{
    // Null tells Load that decoding failed; no other decoder is tried then.
    QImage Image;
    bool Blend = false;
};

TDecoded DecodePicture(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {brxTBitmapDecoder::DecodeComplete(file.readAll()), false};
}

TDecoded DecodePng(const QString &APath)
{
    QImageReader reader(APath, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    QImage image;
    if (!reader.read(&image))
        return {};
    return {image, image.hasAlphaChannel()};
}

// With the extractor as a template argument, each instance is a plain function of the type that
// the decoder table stores.
template<bool (*Extract)(const QString &, QByteArray &)>
TDecoded DecodeRawPreview(const QString &APath)
{
    QByteArray preview;
    if (!Extract(APath, preview))
        return {};
    return {brxTBitmapDecoder::DecodeComplete(preview), false};
}

struct TDecoder
{
    const char *Extension;
    TDecoded (*Decode)(const QString &);
};

// Extensions here must be lower case and carry their dot, because Load lowers the file's suffix
// before comparing.
constexpr TDecoder Decoders[] = {
    {".bmp", &DecodePicture},
    {".jpg", &DecodePicture},
    {".png", &DecodePng},
    {".nef", &DecodeRawPreview<&ExtractNEFJPEGPreview>},
    {".cr2", &DecodeRawPreview<&ExtractCR2JPEGPreview>},
};

// A turn of -90 is done as 270, the same turn counted the other way round. Any text other than
// these three, RotationNormal included, leaves the bitmap unturned.
void Turn(TBitmap32 &ABitmap, const QString &ARotation)
{
    if (ARotation == brxTImageLoaderThread::RotateMinus90)
        ABitmap.Rotate270();
    else if (ARotation == brxTImageLoaderThread::RotatePlus90)
        ABitmap.Rotate90();
    else if (ARotation == brxTImageLoaderThread::Rotate180)
        ABitmap.Rotate180();
}

} // namespace

brxTImageLoaderThread::brxTImageLoaderThread(const QString &APath, const QString &ARotation, bool ACreateSuspended)
    : FPath(APath), FRotation(ARotation)
{
    // The members are all initialised by now, so run() may begin before this constructor returns.
    if (!ACreateSuspended)
        start();
}

brxTImageLoaderThread::~brxTImageLoaderThread()
{
    // Only a finished thread is freed (deleteLater on finished()); this guards a misuse.
    wait();
}

std::unique_ptr<TBitmap32> brxTImageLoaderThread::Load(const QString &APath, const QString &ARotation)
{
    const QString extension = QLatin1Char('.') + QFileInfo(APath).suffix().toLower();
    for (const TDecoder &decoder : Decoders) {
        if (extension != QLatin1String(decoder.Extension))
            continue;
        TDecoded decoded = decoder.Decode(APath);
        if (decoded.Image.isNull())
            return nullptr;
        auto bitmap = std::make_unique<TBitmap32>();
        bitmap->Assign(decoded.Image);
        bitmap->SetDrawMode(decoded.Blend ? TDrawMode::dmBlend : TDrawMode::dmOpaque);
        Turn(*bitmap, ARotation);
        return bitmap;
    }
    return nullptr;
}

void brxTImageLoaderThread::run()
{
    QElapsedTimer clock;
    clock.start();
    // An exception that left run() would end the whole program.
    try {
        FBmp = Load(FPath, FRotation);
    } catch (const std::exception &) {
        // A picture too large to hold: nothing, as for a file that cannot be decoded.
        FBmp.reset();
    }
    // Rounded to the nearest millisecond: 2,600,000 ns gives 3. It is set after a failed load too,
    // so a value of 0 or more does not mean there is a picture.
    FElapsedMS = int(std::lround(double(clock.nsecsElapsed()) / 1e6));
    brx::EndOfRun(*this);
}
