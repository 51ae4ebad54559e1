#pragma once

#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamLiveViewImage.h"
#include "camera/core/brxTClumpList.h"
#include "camera/core/brxTManufacturer.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>

enum brxTCommandStatus : std::uint8_t
{
    brxAdded = 0,    // queued on the camera thread
    brxStarted = 1,  // the thread has begun to run it
    brxComplete = 2, // finished, result valid
};

// One camera command in flight with its parameters and its outcome. The camera thread
// creates it, the drivers fill the results, and the main thread reads it during the
// thread's reports only. Date-times count days since 1899-12-30 (0 = none).
class brxTCommand
{
public:
    static constexpr qint32 CanonBusyCode = 129;
    static constexpr qint32 NikonBusyCode = 152;

    // Records the outcome of a driver call: success, the maker's busy mark and the
    // maker's error text.
    void SetErrorCode(qint32 AValue);

    void ResValListAddClump(const QString &AValue, qint32 ANikonIndex);
    // Appends every tagged entry of FResValList2 to ADestStrings.
    void CopyResValListClumpstoStrings(brxTClumpList &ADestStrings) const;

    qint64 FID = 0;
    brxTManufacturer FManufacturer = brxNikon;
    brxTBody FBody = brxNikon1V3;
    QString FCommand;
    brxTCommandStatus FCommandStatus = brxAdded;
    bool FDeviceBusy = false;
    qint64 FStarted = -1;   // monotonic nanoseconds at the start; 0 once queued
    qint64 FCompleted = -1; // monotonic nanoseconds at completion; 0 once queued
    double FDate = 0;       // due time
    bool FSuccess = false;
    qint32 FErrorCode = 0;
    QString FErrorDesc;
    QString FParamValStr;
    qint32 FParamValInt = 0;
    QString FParamValReadable;
    qint32 FResValInt = 0;
    QStringList FResValList;
    brxTClumpList FResValList2;
    brxTCamLiveViewImage FLiveViewImage;
    QPoint FParamValPoint;
    double FDateAdded = 0;
    double FResValDouble = 0;
    double FParamValDouble = 0;
    bool FParamValBool = false;
    bool FResValBool = false;
    qint32 FRetries = 0;
    double FRetryStarted = 0;
    qint32 FScriptID = 0;
    double FResValDateTime = 0;
};
