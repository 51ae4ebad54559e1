#pragma once

#include "camera/core/brxTManufacturer.h"

#include <QString>
#include <QStringList>

// What the workflow tabs read from their controls and the main window's boxes before a
// sequence is queued, passed in as plain values.

// The ISO box's pinning: while pinned, the camera shoots at PinIndex and shows FakeIndex
// in between.
struct brxTISOPinInputs
{
    bool Active = false;      // pinning is in effect
    bool BodyCanPin = false;  // the body has the ISO-pinning feature
    qint32 PinIndex = 0;
    QString PinText;
    qint32 FakeIndex = 0;
    QString FakeText;
};

struct brxTFocusStackInputs
{
    qint32 Step = 10000;   // focus-drive steps per slice; the rail moves Step / 1000
    qint32 Slices = 1000;
    qint32 DelayMs = 10000;
    bool UseRail = false;
    qint32 Hysteresis = 10;
    qint32 LVTogglePaddingMs = 2000;
    bool SaveLiveViewImages = false;
    bool CanShootInLiveView = true; // the body's smart live view
    QString ShutterSpeed;           // the selected speed text, for the wait after each shot
    QString PreviewingSliceText = QStringLiteral("Previewing slice");
    QString CapturingSliceText = QStringLiteral("Capturing slice");
    QString CapturingText = QStringLiteral("Capturing");
    QString ResettingText = QStringLiteral("Resetting");
    brxTISOPinInputs ISOPin;
};

struct brxTHDRInputs
{
    QStringList Entries;          // the image set, in order
    QStringList ShutterSpeedList; // the camera's full list; an entry's index is sent
    qint32 NikonBulbIndex = -1;   // index of "Bulb" in the shutter-speed box (Nikon)
    qint32 NikonSelectedIndex = -1;
    bool CanDoBulb = false;
    bool DSUSBTicked = false;
    qint32 LVTogglePaddingMs = 2000;
    QString CapturingText = QStringLiteral("Capturing");
    brxTISOPinInputs ISOPin;
};

enum class brxTTimeLapseStart : quint8
{
    None,
    OnCapture,
    AtDateTime,
};

enum class brxTTimeLapseStop : quint8
{
    None,
    AfterShots,
    AtDateTime,
};

struct brxTTimeLapseInputs
{
    brxTTimeLapseStart Start = brxTTimeLapseStart::None;
    brxTTimeLapseStop Stop = brxTTimeLapseStop::None;
    double StartDate = 0; // date part plus time of day, days since 1899-12-30
    double StopDate = 0;
    qint32 Shots = 0;
    qint32 IntervalSeconds = 5;
    bool ChainHDR = false;
    QString ExposureTimeText; // the long-exposure tab's time box, for bulb shots
    qint32 LVTogglePaddingMs = 2000;
    QString CapturingText = QStringLiteral("Capturing");
    brxTISOPinInputs ISOPin;
    brxTHDRInputs HDR; // used when ChainHDR is set
};

struct brxTBulbInputs
{
    double DurationSeconds = 1000;
    bool CanDoBulb = false;
    bool DSUSBTicked = false;
    brxTISOPinInputs ISOPin;
};
