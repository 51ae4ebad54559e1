#pragma once

#include "platform/gfx32/TBitmap32.h"

#include <QString>
#include <QThread>

#include <memory>

// Decodes one picture file off the main thread for the onion skin and turns it as asked.
// One pass, then the thread ends; its owner takes Bmp on the main thread when finished()
// arrives there and lets the thread free itself (deleteLater on finished()), so a loader
// whose owner is gone by then frees itself without touching anything else.
//
// Decoding by the file's extension (any letter case): ".bmp" and ".jpg" as they are,
// ".png" with its transparency (then drawn blended), ".nef" and ".cr2" by their embedded
// JPEG preview; any other extension, a file that cannot be read, a picture that decodes
// only in part (a file cut short) or a raw file without a preview leaves Bmp empty. The
// stored pixels are taken as they are: an EXIF orientation is not applied.
class brxTImageLoaderThread : public QThread
{
    Q_OBJECT

public:
    // The turns the thread applies, by their texts (compared exactly).
    static inline const QString RotationNormal = QStringLiteral("Normal");
    static inline const QString RotatePlus90 = QStringLiteral("rotate +90");   // counter-clockwise
    static inline const QString RotateMinus90 = QStringLiteral("rotate -90");  // clockwise
    static inline const QString Rotate180 = QStringLiteral("rotate 180");

    // Starts at once unless ACreateSuspended; a suspended thread starts with start().
    brxTImageLoaderThread(const QString &APath, const QString &ARotation, bool ACreateSuspended);
    ~brxTImageLoaderThread() override;

    QString Path() const { return FPath; }
    QString Rotation() const { return FRotation; }
    // The decoded and turned picture; null while nothing was decoded. Read it only once
    // the thread has finished.
    const TBitmap32 *Bmp() const { return FBmp.get(); }
    // Milliseconds the decoding took; -1 until it ran.
    int ElapsedMS() const { return FElapsedMS; }

    // Decodes and turns APath as the thread does, on the calling thread; null when nothing
    // could be decoded.
    static std::unique_ptr<TBitmap32> Load(const QString &APath, const QString &ARotation);

protected:
    void run() override;

private:
    const QString FPath;
    const QString FRotation;
    std::unique_ptr<TBitmap32> FBmp;
    int FElapsedMS = -1;
};
