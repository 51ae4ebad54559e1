#pragma once

#include <QByteArray>
#include <QImage>

#include <mutex>

// A JPEG image whose bitmap can be fenced for worker threads: Lock/Unlock bracket every
// decode, read or draw, so a worker decodes while no other thread touches the bitmap.
// It is BasicLockable, so std::lock_guard / std::unique_lock work on it.
class TThreadJpeg
{
public:
    void Lock() { FMutex.lock(); }
    void Unlock() { FMutex.unlock(); }
    void lock() { Lock(); }
    void unlock() { Unlock(); }

    // Decodes AData into the bitmap, scaled down by 1, 2, 4 or 8 when asked (the fast
    // path for thumbnails). False, with the bitmap emptied, for data that is no JPEG.
    // A decoder kept for a stream of frames (live view) decodes into the memory of an
    // earlier bitmap of the same size once nothing else holds it, sparing each frame the
    // allocation and first touch of a fresh one; a bitmap still held is never written.
    bool LoadFromData(const QByteArray &AData, int AScaleDenominator = 1);

    // Encodes the bitmap as a baseline JPEG of the given quality (1..100); empty when
    // there is no bitmap or the encoder fails.
    QByteArray SaveToData(int AQuality) const;

    const QImage &Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage &AImage) { FBitmap = AImage; }

private:
    QImage FBitmap;
    QImage FSpare; // the bitmap before the current one, to decode into when it is free
    std::mutex FMutex;
};
