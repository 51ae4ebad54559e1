/*
 * Changes reference counts only after finding the reference in the table, so an unknown pointer is
 * never followed; the release that reaches zero destroys the object.
 */
#include "simulators/edsdk/SimEdsObjectTable.h"

EdsUInt32 SimEdsObjectTable::Retain(EdsBaseRef ARef)
{
    const auto it = FObjects.find(ARef);
    if (it == FObjects.end())
        return EDS_ERR_INVALID_HANDLE;
    ++it->second->FRefCount;
    return EDS_ERR_OK;
}

EdsUInt32 SimEdsObjectTable::Release(EdsBaseRef ARef)
{
    const auto it = FObjects.find(ARef);
    if (it == FObjects.end())
        return EDS_ERR_INVALID_HANDLE;
    if (--it->second->FRefCount <= 0)
        FObjects.erase(it);
    return EDS_ERR_OK;
}
