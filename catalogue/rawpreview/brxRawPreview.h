#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The embedded full-size JPEG of a raw file. Each function replaces AOutput by the preview
// bytes and returns true, or leaves AOutput empty and returns false when the file has no
// preview that lies wholly inside it. Only the header, the directories and the preview are
// read. The device must be open for reading and random access; it stays the caller's.
bool ExtractNEFJPEGPreview(QIODevice &ASource, QByteArray &AOutput);
bool ExtractCR2JPEGPreview(QIODevice &ASource, QByteArray &AOutput);

// The same, opening the file at the path.
bool ExtractNEFJPEGPreview(const QString &APath, QByteArray &AOutput);
bool ExtractCR2JPEGPreview(const QString &APath, QByteArray &AOutput);
