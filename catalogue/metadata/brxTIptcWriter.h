#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class brxTJpegSegments;

// One dataset of the IPTC application record (record 2) and the values it should hold.
// No values removes the dataset; several values give one dataset each, in order.
struct brxTIptcDataset
{
    int FNumber;
    QStringList FValues;
};

// Writes IPTC application datasets into a JPEG file. The file is rewritten through a
// temporary file; only its Photoshop segment changes, every other byte stays as the
// camera wrote it. Text is stored as UTF-8 and marked so; text datasets kept from IPTC
// that carried no UTF-8 marker are re-encoded from Windows-1252 unless they are valid
// UTF-8 already, so they read as before.
class brxTIptcWriter
{
public:
    // Each listed dataset loses all its present values and then gets its new ones, in
    // the order of the list, behind the record version and any datasets not listed.
    // Throws std::exception (exiv2 or file errors).
    static void Write(const QString &AJpegFile, const std::vector<brxTIptcDataset> &ADatasets);
    // The same for a JPEG still in memory, written to the device in one pass. Throws
    // before anything is written when the metadata cannot be built; false when the
    // device refused a write.
    static bool WriteTo(QIODevice &AOut, const QByteArray &AJpeg, const std::vector<brxTIptcDataset> &ADatasets);

private:
    // The Photoshop resource data of the file with the datasets applied.
    static QByteArray PhotoshopDataFor(const brxTJpegSegments &AJpeg, const std::vector<brxTIptcDataset> &ADatasets);
};
