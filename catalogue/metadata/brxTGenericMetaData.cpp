/*
 * Fills the viewer's record of a picture, either from another record or from the curated texts
 * that a brxTMetaData has loaded beforehand.
 */
#include "catalogue/metadata/brxTGenericMetaData.h"

#include "catalogue/metadata/brxTMetaData.h"

void brxTGenericMetaData::CopyFrom(const brxTGenericMetaData &AOther)
{
    // The assignment below overwrites every field, so the three sizes are set aside and put back.
    // A field added to the class is then copied without a change here.
    const qint32 width = FWidth;
    const qint32 height = FHeight;
    const qint32 size = FSize;
    *this = AOther;
    FWidth = width;
    FHeight = height;
    FSize = size;
}

void brxTGenericMetaData::InitFromTBRXMetaData(const brxTMetaData &AReader)
{
    // These texts come from OrientationText in brxTMetaData.cpp and must match it letter for
    // letter. "Normal" and "Unknown" match no branch, so FOrientation keeps its value, 0 in a new
    // object.
    const QString orientation = AReader.GetKeyValue(QStringLiteral("Orientation"));
    if (orientation == QLatin1String("Rotate -90"))
        FOrientation = OrientationRotateMinus90;
    else if (orientation == QLatin1String("Rotate +90"))
        FOrientation = OrientationRotatePlus90;
    else if (orientation == QLatin1String("Rotate 180"))
        FOrientation = OrientationRotate180;

    FDimensions = AReader.GetKeyValue(QStringLiteral("Dimensions"));
    FDateCaptured = AReader.GetKeyValue(QStringLiteral("Date Captured"));
    FCameraModel = AReader.GetKeyValue(QStringLiteral("Camera Model"));
    FAperture = AReader.GetKeyValue(QStringLiteral("Aperture"));
    FShutterSpeed = AReader.GetKeyValue(QStringLiteral("Shutter Speed"));
    FTitle = AReader.GetKeyValue(QStringLiteral("Title"));
    FDescription = AReader.GetKeyValue(QStringLiteral("Description"));
    FJobID = AReader.GetKeyValue(QStringLiteral("JobID"));
    FKeywords = AReader.GetKeyValue(QStringLiteral("Keywords"));
    FHeadline = AReader.GetKeyValue(QStringLiteral("Headline"));
    // The unit is added here for display: "200" becomes "ISO 200".
    FISO = QStringLiteral("ISO ") + AReader.GetKeyValue(QStringLiteral("ISO"));
    FFocalLength = AReader.GetKeyValue(QStringLiteral("Focal Length")) + QStringLiteral("mm");
}
