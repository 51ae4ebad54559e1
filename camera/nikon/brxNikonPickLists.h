#pragma once

#include "camera/core/brxTBody.h"

#include <QStringList>

#include <optional>
#include <span>

// The choice lists the Nikon driver supplies itself where the camera supplies none, by
// body. A list function appends to AList and tells whether the body has that list; a body
// without one gets nothing appended.
namespace brxNikonPickLists {

// A choice of a list that carries the camera's own value for it.
struct TClump
{
    const char *FText;
    qint32 FValue;
};

// A list of clumps. The long flash-output list is the one list after which the driver
// leaves the error code of its read standing.
struct TClumpList
{
    std::span<const TClump> FClumps;
    bool FLong = false;
};

QStringList ExposureModes();
QStringList SaveMedia();

bool WBPresets(brxTBody ABody, QStringList &AList);
bool ExposureDelays(brxTBody ABody, QStringList &AList);
bool CommanderChannels(brxTBody ABody, QStringList &AList);
bool CommanderBuiltInModes(brxTBody ABody, QStringList &AList);
bool CommanderGroupModes(brxTBody ABody, QStringList &AList);
bool CommanderBuiltInTTLCompensations(brxTBody ABody, QStringList &AList);
bool CommanderGroupTTLCompensations(brxTBody ABody, QStringList &AList);

std::optional<TClumpList> FlashModes(brxTBody ABody);
// The built-in flash's manual output.
std::optional<TClumpList> ManualOutputs(brxTBody ABody);
// The manual output of the built-in flash as commander, and of the remote groups.
std::optional<TClumpList> CommanderManualOutputs(brxTBody ABody);
std::optional<TClumpList> GroupManualOutputs(brxTBody ABody);

// The live-view zoom choices: four entries "step: label" (the frame's four zoom buttons),
// or none for a body without live view.
QStringList LiveViewZoom(brxTBody ABody);
// The zoom step an entry of that list stands for: the number before its ":"; none for a
// text that does not start with one.
std::optional<quint32> ZoomValueFromList(const QString &AEntry);

} // namespace brxNikonPickLists
