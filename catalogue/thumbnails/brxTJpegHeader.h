#pragma once

#include <QByteArray>
#include <QSize>

// The pixel size a JPEG's frame header declares, read without decoding the image: the
// catalogue stores the file's own size, whatever scale the bake decoded it at.
class brxTJpegHeader
{
public:
    // An empty size when the bytes hold no readable JPEG header.
    static QSize Size(const QByteArray &AJpeg);
};
