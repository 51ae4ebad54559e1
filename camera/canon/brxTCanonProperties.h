#pragma once

#include "camera/core/brxTWordRow.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <vector>

class brxTCanon;
class brxTCommand;
class brxTEdsCamera;
struct brxTCanonDescProperty;

// The Canon driver's setting commands: each GET and LIST_GET answers with the value
// texts and the position of the camera's current value among them, each SET takes the
// position the panel picked from the last list. Shutter speed, aperture, compensation,
// ISO and white balance list what the camera offers in its current mode; exposure mode,
// image quality, save target and exposure delay list fixed entries (by body where bodies
// differ). Camera thread only.
class brxTCanonProperties
{
public:
    explicit brxTCanonProperties(brxTCanon &ADriver) : FDriver(ADriver) {}

    // Runs a setting word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // The position of AText in AList (letters compared without regard to case); -1
    // when it is not there.
    static qint32 Position(const QStringList &AList, const QString &AText);

private:
    using TRow = brxTWordRow<brxTCanonProperties>;
    static const TRow Rows[];

    // The properties whose choices come from the camera's description.
    bool ExecuteDescProperty(brxTCommand &ACmd);
    void DescGet(const brxTCanonDescProperty &AProperty, brxTCommand &ACmd, bool AForList);
    void DescSet(const brxTCanonDescProperty &AProperty, brxTCommand &ACmd);
    static QStringList DescTexts(const brxTCanonDescProperty &AProperty, const std::vector<quint32> &ACodes,
                                 bool AWithFallback);

    void ExposureModeGet(brxTCommand &ACmd);
    void ExposureModeSet(brxTCommand &ACmd);
    void ImageQualityFormatGet(brxTCommand &ACmd);
    void ImageQualityFormatSet(brxTCommand &ACmd);
    void SaveMediaGet(brxTCommand &ACmd);
    void SaveMediaSet(brxTCommand &ACmd);
    void ExposureDelayListGet(brxTCommand &ACmd);
    void ExposureDelayGet(brxTCommand &ACmd);
    void ExposureDelaySet(brxTCommand &ACmd);
    void GetBatteryLevel(brxTCommand &ACmd);
    void ContinuousShootingRemainingNumGet(brxTCommand &ACmd);
    void ContinuousShootingNumSet(brxTCommand &ACmd);
    void MirrorGet(brxTCommand &ACmd);
    void MirrorSet(brxTCommand &ACmd);
    void SuppressEvents(brxTCommand &ACmd);

    brxTEdsCamera Camera() const;

    brxTCanon &FDriver;
};
