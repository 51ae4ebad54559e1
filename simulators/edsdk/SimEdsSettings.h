#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"

// The camera's current settings. A new camera comes up in manual mode at 1/125 s, f/5.6,
// ISO 100, which exposes the scene correctly.
struct SimEdsSettings
{
    EdsUInt32 FAEMode = kEdsAEMode_Manual;
    EdsUInt32 FTv = 0x70;
    EdsUInt32 FAv = 0x30;
    EdsUInt32 FIso = 0x48;
    EdsUInt32 FComp = 0x00;
    EdsUInt32 FWhiteBalance = 0;
    EdsUInt32 FImageQuality = 0x0013FF0F;
    EdsUInt32 FSaveTo = kEdsSaveTo_Camera;
    EdsUInt32 FExposureIncrements = 0; // custom function 0x101: 0 thirds, 1 halves
    EdsUInt32 FIsoIncrements = 0;      // custom function 0x102
    EdsUInt32 FMirrorLockup = 0;       // custom function 0x60F
    EdsUInt32 FBatteryLevel = 87;
    EdsUInt32 FEvfOutputDevice = kEdsEvfOutputDevice_Off;
    EdsUInt32 FEvfDepthOfFieldPreview = 0;
    EdsUInt32 FEvfZoom = kEdsEvfZoom_Fit;
    EdsPoint FEvfZoomPosition{1920, 1280};
    EdsUInt32 FRecord = kEdsRecord_Stop;

    bool HalfSteps() const { return FExposureIncrements == 1; }
    bool Bulb() const { return FAEMode == kEdsAEMode_Bulb || FTv == kEdsTv_Bulb; }
};
