#pragma once

#include <QString>

class brxTGLLVDisplay;

// Reads a picture file as the GPU display's overlay image. The file's extension, exactly
// as written, chooses the reader: ".bmp", ".lvbmp" and ".jpg" become an opaque overlay,
// ".png" keeps its alpha channel (a PNG without one is drawn opaque); any other extension
// ("JPG", ".jpeg") loads nothing. A file that does not decode is logged through the
// display ("ERR: LoadOverlayImage: ...") and leaves the display's overlay as it was.
class brxTGLLVOverlayFile
{
public:
    // True when the display took a new overlay.
    static bool Load(const QString &APath, brxTGLLVDisplay &ADisplay);
};
