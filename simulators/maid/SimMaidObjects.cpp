/*
 * Keeps the open objects in one flat table keyed by handle, where the tree exists only as parent
 * handles, so closing has to search the whole table for children. Handles only count up, even
 * across Clear, so the handle of a closed object doesn't come to name a newer one.
 */
#include "simulators/maid/SimMaidObjects.h"

#include <vector>

std::uintptr_t SimMaidObjects::Open(NkMAIDObject &ARecord, std::uint32_t AKind, std::uint32_t AID,
                                    std::uintptr_t AParent)
{
    const std::uintptr_t handle = FNextHandle++;
    FObjects[handle] = SimMaidObject{AKind, AID, AParent, 0, {}, {}};
    ARecord.ulType = AKind;
    ARecord.ulID = AID;
    ARecord.refModule = reinterpret_cast<void *>(handle);
    return handle;
}

std::uintptr_t SimMaidObjects::HandleOf(const NkMAIDObject *ARecord) const
{
    // Zero lies below the first handle given out, 0x100, so a null record finds no object.
    return ARecord ? reinterpret_cast<std::uintptr_t>(ARecord->refModule) : 0;
}

SimMaidObject *SimMaidObjects::Find(const NkMAIDObject *ARecord)
{
    return Find(HandleOf(ARecord));
}

SimMaidObject *SimMaidObjects::Find(std::uintptr_t AHandle)
{
    const auto it = FObjects.find(AHandle);
    return it == FObjects.end() ? nullptr : &it->second;
}

const SimMaidObject *SimMaidObjects::Find(std::uintptr_t AHandle) const
{
    const auto it = FObjects.find(AHandle);
    return it == FObjects.end() ? nullptr : &it->second;
}

SimMaidObject *SimMaidObjects::FirstOf(std::uint32_t AKind)
{
    // The map is ordered by handle, so the object opened earliest wins.
    for (auto &[handle, object] : FObjects)
        if (object.FKind == AKind)
            return &object;
    return nullptr;
}

void SimMaidObjects::Close(std::uintptr_t AHandle)
{
    std::vector<std::uintptr_t> children;
    // Children are collected first because the recursive Close erases from FObjects, which could
    // invalidate the iterator of this loop.
    for (const auto &[handle, object] : FObjects)
        if (object.FParent == AHandle)
            children.push_back(handle);
    for (const std::uintptr_t child : children)
        Close(child);
    FObjects.erase(AHandle);
}
