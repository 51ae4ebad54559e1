#include "catalogue/rawpreview/brxRawPreview.h"

#include "catalogue/rawpreview/brxTCAN.h"
#include "catalogue/rawpreview/brxTNEF.h"

#include <QFile>

namespace {

bool Extract(brxTRawPreviewReader &&AReader, QIODevice &ASource, QByteArray &AOutput)
{
    AOutput.clear();
    return AReader.Read(ASource) && AReader.GetJPEGPreviewImage(AOutput);
}

template <typename TReader> bool ExtractFromFile(const QString &APath, QByteArray &AOutput)
{
    AOutput.clear();
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Extract(TReader(), file, AOutput);
}

} // namespace

bool ExtractNEFJPEGPreview(QIODevice &ASource, QByteArray &AOutput)
{
    return Extract(brxTNEF(), ASource, AOutput);
}

bool ExtractCR2JPEGPreview(QIODevice &ASource, QByteArray &AOutput)
{
    return Extract(brxTCAN(), ASource, AOutput);
}

bool ExtractNEFJPEGPreview(const QString &APath, QByteArray &AOutput)
{
    return ExtractFromFile<brxTNEF>(APath, AOutput);
}

bool ExtractCR2JPEGPreview(const QString &APath, QByteArray &AOutput)
{
    return ExtractFromFile<brxTCAN>(APath, AOutput);
}
