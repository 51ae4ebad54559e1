#pragma once

#include "camera/nikon/maid/brxMaidApi.h"

#include <cstdint>
#include <map>

// One object the client has opened: its kind, its id under its parent and the procedures
// the client installed on it.
struct SimMaidObject
{
    std::uint32_t FKind = 0; // brxMaidObject_...
    std::uint32_t FID = 0;
    std::uintptr_t FParent = 0; // the parent's handle; 0 for the module
    int FChunks = 0;            // chunks a movie's data object has handed over
    brxMaidCallback FEventProc{};
    brxMaidCallback FDataProc{};
};

// The objects the client holds open. Each one's handle goes into the client's object
// record (refModule) when it opens, and every call is checked against the table, so a
// stale or foreign record gets an error instead of a crash.
class SimMaidObjects
{
public:
    // Opens an object and fills the client's record; returns its handle.
    std::uintptr_t Open(NkMAIDObject &ARecord, std::uint32_t AKind, std::uint32_t AID,
                        std::uintptr_t AParent);
    // The open object the client's record stands for; null for any other record.
    SimMaidObject *Find(const NkMAIDObject *ARecord);
    SimMaidObject *Find(std::uintptr_t AHandle);
    const SimMaidObject *Find(std::uintptr_t AHandle) const;
    std::uintptr_t HandleOf(const NkMAIDObject *ARecord) const;
    // The first open object of that kind; null when none is open.
    SimMaidObject *FirstOf(std::uint32_t AKind);
    // Closes the object and everything opened below it.
    void Close(std::uintptr_t AHandle);
    void Clear() { FObjects.clear(); }

private:
    std::map<std::uintptr_t, SimMaidObject> FObjects;
    std::uintptr_t FNextHandle = 0x100;
};
