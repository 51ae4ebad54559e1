/*
 * Keeps the state that a program's calls share: the configuration, the faults, the references
 * handed out, the queued events and the camera. The public methods mostly find an object by its
 * reference and pass the request on, while the private helpers check the camera, drop it off the
 * cable and connect it to the rig's shutter line. Calls follow an order: Initialize, a camera
 * reference, OpenSession, then the work, with GetEvent called regularly so that handlers run.
 */
#pragma once

#include "simulators/edsdk/SimEdsCamera.h"
#include "simulators/edsdk/SimEdsConfig.h"
#include "simulators/edsdk/SimEdsEventQueue.h"
#include "simulators/edsdk/SimEdsFaults.h"
#include "simulators/edsdk/SimEdsObjectTable.h"
#include "simulators/rig/SimRigJournal.h"

#include <memory>
#include <mutex>

// The library's state behind its C functions: one per loaded library, as the vendor's
// library has. Every call takes the lock; event handlers run outside it.
class SimEdsSdk
{
public:
    static SimEdsSdk &Instance();
    ~SimEdsSdk();
    // The rig holds this object's address and the camera is built on its table and queue, so a
    // copy could not stand on its own.
    SimEdsSdk(const SimEdsSdk &) = delete;
    SimEdsSdk &operator=(const SimEdsSdk &) = delete;

    EdsError Initialize();
    EdsError Terminate();
    EdsUInt32 Retain(EdsBaseRef ARef);
    EdsUInt32 Release(EdsBaseRef ARef);

    EdsError GetCameraList(EdsCameraListRef *AList);
    EdsError GetChildCount(EdsBaseRef ARef, EdsUInt32 *ACount);
    EdsError GetChildAtIndex(EdsBaseRef ARef, EdsInt32 AIndex, EdsBaseRef *AChild);
    EdsError OpenSession(EdsCameraRef ACamera);
    EdsError CloseSession(EdsCameraRef ACamera);
    EdsError SendCommand(EdsCameraRef ACamera, EdsCameraCommand ACommand, EdsInt32 AParam);
    EdsError SendStatusCommand(EdsCameraRef ACamera, EdsCameraStatusCommand ACommand, EdsInt32 AParam);
    EdsError GetPropertySize(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsDataType *AType,
                             EdsUInt32 *ASize);
    EdsError GetPropertyData(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize,
                             void *AData);
    EdsError SetPropertyData(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize,
                             const void *AData);
    EdsError GetPropertyDesc(EdsBaseRef ARef, EdsPropertyID AId, EdsPropertyDesc *ADesc);
    EdsError SetStateHandler(EdsCameraRef ACamera, EdsStateEvent AEvent, EdsStateEventHandler AHandler,
                             void *AContext);
    EdsError SetPropertyHandler(EdsCameraRef ACamera, EdsPropertyEvent AEvent,
                                EdsPropertyEventHandler AHandler, void *AContext);
    EdsError SetObjectHandler(EdsCameraRef ACamera, EdsObjectEvent AEvent, EdsObjectEventHandler AHandler,
                              void *AContext);
    EdsError GetEvent();
    EdsError SetCapacity(EdsCameraRef ACamera, const EdsCapacity &ACapacity);

    EdsError GetDirectoryItemInfo(EdsDirectoryItemRef AItem, EdsDirectoryItemInfo *AInfo);
    EdsError Download(EdsDirectoryItemRef AItem, EdsUInt64 ASize, EdsStreamRef AStream);
    EdsError DownloadComplete(EdsDirectoryItemRef AItem);

    EdsError CreateImageRef(EdsStreamRef AStream, EdsImageRef *AImage);
    EdsError GetImageInfo(EdsImageRef AImage, EdsImageSource ASource, EdsImageInfo *AInfo);
    EdsError GetImage(EdsImageRef AImage, EdsImageSource ASource, EdsTargetImageType AType,
                      EdsRect ASourceRect, EdsSize ASize, EdsStreamRef AStream);
    EdsError CreateEvfImageRef(EdsStreamRef AStream, EdsEvfImageRef *AEvfImage);
    EdsError DownloadEvfImage(EdsCameraRef ACamera, EdsEvfImageRef AEvfImage);

    EdsError CreateMemoryStream(EdsUInt64 ASize, EdsStreamRef *AStream);
    EdsError GetLength(EdsStreamRef AStream, EdsUInt64 *ALength);
    EdsError GetPointer(EdsStreamRef AStream, void **APointer);

    // Returned without taking FLock, so the lock does not keep users of the journal apart.
    SimRigJournal &Journal() { return FJournal; }

private:
    using Clock = std::chrono::steady_clock;

    // Private, so Instance() is the only way to get the object.
    SimEdsSdk() = default;
    // OK when the reference is a camera that can be talked to now.
    EdsError Reachable(EdsBaseRef ARef, bool ANeedSession) const;
    bool Busy();
    void Unplug();
    void Register(bool AActive);
    static void OnShutterLine(void *AContext, int AClosed);

    // Not recursive: a method that holds it must not call a public method that takes it. The
    // private helpers leave locking to their callers, except OnShutterLine, which takes it itself.
    std::mutex FLock;
    bool FInitialized = false;
    // True only while FInitialized is true and FUnplugged is false; Terminate and Unplug both
    // reset it.
    bool FSessionOpen = false;
    // Set by Unplug and cleared only by an Initialize that follows Terminate.
    bool FUnplugged = false;
    // Outlives Terminate so that the next Initialize can tell whether the camera is still the same
    // one.
    SimEdsConfig FConfig;
    // Null until the first Initialize.
    std::unique_ptr<SimEdsFaults> FFaults;
    SimEdsObjectTable FObjects;
    SimEdsEventQueue FEvents;
    // Built with FObjects and FEvents, so it is declared after them: members are destroyed in
    // reverse order, and the camera goes first.
    std::unique_ptr<SimEdsCamera> FCamera;
    SimRigJournal FJournal;
};
