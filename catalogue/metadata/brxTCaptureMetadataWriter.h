#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "catalogue/metadata/brxTIptcWriter.h"
#include "catalogue/metadata/brxTXmpSidecarWriter.h"

#include <vector>

// The metadata values of one capture, tokens already expanded.
struct brxTCaptureMetadata
{
    QString FAppTitle;
    QString FAppVersion;
    QDate FDateCreated;
    QString FAuthor;
    QString FCity;
    QString FCopyright;
    QString FCountry;
    QString FCredit;
    QString FDescription;
    QString FDocTitle;
    QString FHeadline;
    QString FISOCountryCode;
    QStringList FKeywords;
    QString FSource;
    QString FStateProvince;
    QString FSublocation;
    QString FTransRef;
};

// Puts a capture's metadata where its kind of file keeps it: IPTC inside a JPEG, an XMP
// sidecar beside a NEF or CR2, nothing for other files.
class brxTCaptureMetadataWriter
{
public:
    enum class TTarget
    {
        None,
        Iptc,
        Sidecar
    };
    // AExtension in lower case without point.
    static TTarget TargetOf(const QString &AExtension);

    // Writes into ACaptureFile (a JPEG) or the sidecar ASidecarBase + ".xmp" (a raw file).
    // Throws std::exception on failure.
    static void Write(const QString &ACaptureFile, const QString &AExtension, const QString &ASidecarBase,
                      const brxTCaptureMetadata &AValues);

    // The datasets and properties in the order they are written.
    static std::vector<brxTIptcDataset> IptcDatasets(const brxTCaptureMetadata &AValues);
    static std::vector<brxTXmpProperty> XmpProperties(const brxTCaptureMetadata &AValues);
};
