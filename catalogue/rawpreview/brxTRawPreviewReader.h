#pragma once

#include "catalogue/rawpreview/brxTTiffFile.h"

#include <QByteArray>
#include <QIODevice>

// Finds the full-size JPEG that a TIFF-structured raw file carries and copies its bytes.
// Subclasses know their maker's kind of file and where it keeps the preview. A file of
// another kind, or without a preview that lies wholly inside the file and begins as a JPEG
// does, yields no preview: never the raw bytes or sensor data, never a read past the end.
class brxTRawPreviewReader
{
public:
    virtual ~brxTRawPreviewReader() = default;

    // Reads the header and the directories the preview lookup needs from a random access
    // device (a file or a buffer); the device stays owned by the caller and must stay open
    // until GetJPEGPreviewImage. True when a preview was found.
    bool Read(QIODevice &ASource);

    // Replaces AOutput by the preview bytes; false and an empty AOutput when there is none
    // or it could not be read.
    bool GetJPEGPreviewImage(QByteArray &AOutput);

    quint32 PreviewOffset() const { return FPreviewOffset; }
    quint32 PreviewSize() const { return FPreviewSize; }

protected:
    struct TPreviewLocation
    {
        quint32 Offset = 0;
        quint32 Size = 0;
    };

    // Whether the file is of the reader's raw kind (its header read).
    virtual bool IsOwnKind(brxTTiffFile &AFile) = 0;
    // Where the preview lies, from the file's directories; a size of 0 means none.
    virtual TPreviewLocation LocatePreview(brxTTiffFile &AFile) = 0;

    // The offset and length values of two tags of one directory.
    static TPreviewLocation LocationFromTags(brxTTiffFile &AFile, const brxTTiffDirectory &ADirectory,
                                             quint16 AOffsetTag, quint16 ALengthTag);

private:
    QIODevice *FStream = nullptr;
    quint32 FPreviewOffset = 0;
    quint32 FPreviewSize = 0;
};
