#pragma once

#include "simulators/edsdk/SimEdsObject.h"

#include <memory>
#include <unordered_map>
#include <utility>

// Owns every object handed out and checks each reference that comes back, so that a
// stale or foreign reference gets an error instead of a crash.
class SimEdsObjectTable
{
public:
    template <typename T, typename... Args> EdsBaseRef Create(Args &&...AArgs)
    {
        auto object = std::make_unique<T>(std::forward<Args>(AArgs)...);
        auto ref = reinterpret_cast<EdsBaseRef>(object.get());
        FObjects.emplace(ref, std::move(object));
        return ref;
    }

    template <typename T> T *Find(EdsBaseRef ARef) const
    {
        const auto it = FObjects.find(ARef);
        return it == FObjects.end() ? nullptr : dynamic_cast<T *>(it->second.get());
    }

    EdsUInt32 Retain(EdsBaseRef ARef);
    EdsUInt32 Release(EdsBaseRef ARef);
    void Clear() { FObjects.clear(); }
    std::size_t Count() const { return FObjects.size(); }

private:
    std::unordered_map<EdsBaseRef, std::unique_ptr<SimEdsObject>> FObjects;
};
