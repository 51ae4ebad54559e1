#pragma once

#include "camera/core/brxTManufacturer.h"

#include <QString>

// What the live-view frame asks of the camera: the maker, two controller flags and the
// commands it queues (all due at once, without a script). The program's implementation
// queues them on the camera controller (brxTLiveViewCamController).
class brxTLiveViewCamera
{
public:
    virtual ~brxTLiveViewCamera() = default;

    virtual brxTManufacturer Manufacturer() const = 0;
    virtual bool InLiveViewPanning() const = 0;
    virtual bool InCalibratingWBMode() const = 0;

    virtual void BatchBegin(int AType) = 0;
    virtual void BatchEnd(int AType) = 0;
    virtual void Pause(int AMilliseconds) = 0;
    virtual void SessionMsg(const QString &AMsg) = 0;
    virtual void LiveViewZoomSet(int AIndex, const QString &AReadable) = 0;
    virtual void LiveViewSetContrastAFArea(int AX, int AY) = 0;
    virtual void LiveViewFocusStepSet(double AValue, const QString &AReadable) = 0;
    virtual void LiveViewFocusDriveSet(int ADrive, const QString &AReadable) = 0;
    virtual void LiveViewContrastAutoFocusStart() = 0;
    virtual void LiveViewDOFPreviewSet(int AValue, const QString &AReadable) = 0;
    virtual void RecordMovieBegin() = 0;
    virtual void RecordMovieEnd() = 0;
};
