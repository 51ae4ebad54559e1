#pragma once

#include "platform/files/brxTDiskIO.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture saved beside a capture or a movie: the live-view frame kept at the moment of
// the shot. As ".lvbmp" it is a 32-bit top-down BMP that the bake worker reads as the
// capture's picture; in a focus-stack preview it is a JPEG in place of the capture.
// Both are written under a temporary name and moved to their final name, which they never
// replace.
class brxTSideImageWriter
{
public:
    static constexpr int HeaderSize = 54;

    // The ".lvbmp" bytes: the 54-byte header, then rows from top to bottom, 4 bytes per
    // pixel (blue, green, red, alpha), no padding. A null frame gives the header alone.
    static QByteArray EncodeLvBmp(const QImage &AFrame);

    // Writes ABytes to ASide + "vzntmp", which must not exist yet, and moves that to ASide.
    // False with AError set (and the temporary file gone) when either step failed;
    // AFailedStep tells which: false for the write, true for the move.
    static bool Save(const QString &ASide, const QByteArray &ABytes, QString &AError, bool &AFailedStep,
                     brxTDiskIO &ADisk = brxTDiskIO::System());
};
