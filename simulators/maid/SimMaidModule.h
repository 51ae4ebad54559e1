#pragma once

#include "camera/nikon/maid/brxMaidApi.h"
#include "simulators/maid/SimMaidCamera.h"
#include "simulators/maid/SimMaidConfig.h"
#include "simulators/maid/SimMaidEvents.h"
#include "simulators/maid/SimMaidIdentity.h"
#include "simulators/maid/SimMaidObjects.h"
#include "simulators/rig/SimRigJournal.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The module's state behind its entry point: one per loaded module file, as the vendor's
// modules have. Every call takes the lock; the client's procedures are called outside it,
// only inside the client's poll and capability starts, so that they may call the entry
// point again (a download inside the source's event procedure).
class SimMaidModule
{
public:
    static SimMaidModule &Instance();
    ~SimMaidModule();
    SimMaidModule(const SimMaidModule &) = delete;
    SimMaidModule &operator=(const SimMaidModule &) = delete;

    std::int32_t Call(NkMAIDObject *AObject, std::uint32_t ACommand, std::uint32_t AParam,
                      std::uint32_t ADataType, std::intptr_t AData);

    SimRigJournal &Journal() { return FJournal; }
    // "<body>|<file>" of the module as it sits in the modules folder.
    std::string Identity() const;
    // The person at the camera: a dial turned, the shutter button pressed.
    std::int32_t TurnDial(std::uint32_t ACap, std::uint32_t AValue);
    bool PressShutter();
    // What the camera holds, past any session.
    std::int32_t ReadValue(std::uint32_t ACap, double *AValue) const;
    std::vector<std::uint8_t> LastMovie() const;

private:
    using Clock = std::chrono::steady_clock;
    // A procedure call waiting to be made outside the lock.
    struct Delivery
    {
        brxMaidCallback FProc;
        std::uint32_t FEvent;
        std::intptr_t FData;
    };

    SimMaidModule();
    void Record(NkMAIDObject *AObject, std::uint32_t ACommand, std::uint32_t AParam);

    std::int32_t OpenModule(std::uint32_t ADataType, std::intptr_t AData);
    std::int32_t OpenChild(NkMAIDObject *AParent, std::uint32_t AID, std::uint32_t ADataType,
                           std::intptr_t AData);
    std::int32_t Close(NkMAIDObject *AObject);
    std::int32_t CapCount(NkMAIDObject *AObject, std::uint32_t ADataType, std::intptr_t AData);
    std::int32_t CapInfo(NkMAIDObject *AObject, std::uint32_t ACount, std::uint32_t ADataType,
                         std::intptr_t AData);
    std::int32_t CapGet(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                        std::intptr_t AData, bool AArray);
    std::int32_t CapSet(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                        std::intptr_t AData);
    std::int32_t CapStart(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                          std::intptr_t AData);
    std::int32_t Async(NkMAIDObject *AObject);
    std::int32_t Acquire(std::shared_ptr<const SimMaidItem> AItem, brxMaidCallback ADataProc);

    std::vector<NkMAIDCapInfo> CapsOf(const SimMaidObject &AObject) const;
    // The item a data object belongs to; null when it is gone.
    std::shared_ptr<const SimMaidItem> ItemOf(const SimMaidObject &AData) const;
    // A movie's size (a read) or one chunk of it (an array read) through its data object.
    std::int32_t MovieContents(SimMaidObject &AData, bool AArray, void *ARecord);
    // The object's record of ACap when it allows AOperation; none, with the result, else.
    std::optional<NkMAIDCapInfo> CapOf(const SimMaidObject &AObject, std::uint32_t ACap,
                                       std::uint32_t AOperation, std::int32_t &AResult) const;
    std::vector<std::uint32_t> ChildrenOf(const SimMaidObject &AObject) const;
    // The camera is reachable through this object; HardwareError once it has gone.
    std::int32_t Reachable(const SimMaidObject &AObject) const;
    static void Deliver(const std::vector<Delivery> &ADeliveries);
    void Unplug();
    void Register(bool AActive);
    static void OnShutterLine(void *AContext, int AClosed);

    mutable std::mutex FLock;
    const SimMaidIdentity FIdentity;
    SimMaidConfig FConfig;
    SimMaidObjects FObjects;
    SimMaidEvents FEvents;
    std::unique_ptr<SimMaidCamera> FCamera;
    bool FUnplugged = false;
    bool FRegistered = false;
    SimRigJournal FJournal;
};
