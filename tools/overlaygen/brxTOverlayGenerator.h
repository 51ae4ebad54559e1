#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class TBitmap32;

// Draws the reference pictures the program ships for the onion skin: framing guides a
// photographer lays over live view (thirds, golden sections, 16:9 safe areas, a head and
// shoulders outline) as PNGs with transparency, and an opaque studio reference for lining
// up products on a turntable as a JPEG. Drawn with the program's own gfx32 polygons, so
// the same build always draws the same pixels.
class brxTOverlayGenerator
{
public:
    // One shipped picture: its file name in the overlays folder, its size and how it is
    // drawn onto a transparent bitmap of that size.
    struct TOverlay
    {
        QString FileName;
        int Width;
        int Height;
        std::function<void(TBitmap32 &)> Draw;
    };

    static const std::vector<TOverlay> &Overlays();
    // The picture of AOverlay, ARGB32.
    static QImage Draw(const TOverlay &AOverlay);
    // Writes every picture into AFolder (which must exist). False, with AError naming the
    // file, when one cannot be written.
    static bool WriteAll(const QString &AFolder, QString &AError);
};
