#pragma once

#include "simulators/edsdk/SimEdsBody.h"
#include "simulators/edsdk/SimEdsEventQueue.h"
#include "simulators/edsdk/SimEdsLens.h"
#include "simulators/edsdk/SimEdsSettings.h"

#include <optional>
#include <vector>

// The camera's properties: sizes, values, descriptions and changes, with the events a
// change raises. The exposure mode decides which of Tv, Av and compensation can be set:
// Tv in Tv and manual modes, Av in Av, manual and bulb modes, compensation in the
// automatic modes; the meter fills in what the mode sets itself.
class SimEdsProperties
{
public:
    SimEdsProperties(SimEdsSettings &ASettings, const SimEdsLens &ALens, const SimEdsBody &ABody,
                     SimEdsEventQueue &AEvents);

    EdsError Size(EdsPropertyID AId, EdsInt32 AParam, EdsDataType &AType, EdsUInt32 &ASize) const;
    EdsError Get(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, void *AData) const;
    EdsError Set(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, const void *AData);
    EdsError Desc(EdsPropertyID AId, EdsPropertyDesc &ADesc) const;

    // The values the camera offers now; nullopt for a property it does not have.
    std::optional<std::vector<EdsInt32>> Offered(EdsPropertyID AId) const;

private:
    EdsUInt32 *Field(EdsPropertyID AId, EdsInt32 AParam) const;
    bool Writable(EdsPropertyID AId) const;
    void Changed(EdsPropertyID AId, EdsInt32 AParam = 0);
    void ExposureChanged(const SimEdsSettings &ABefore, EdsPropertyID ASetId);

    SimEdsSettings &FSettings;
    const SimEdsLens &FLens;
    const SimEdsBody &FBody;
    SimEdsEventQueue &FEvents;
};
