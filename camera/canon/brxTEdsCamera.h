#pragma once

#include "camera/canon/brxTEdsdkFunctions.h"

#include <optional>
#include <vector>

class brxTCanon;

// The open camera as the driver's command families talk to it: property reads and
// writes, the property descriptions, the camera and status commands. Every call returns
// the library's result; a slot the library lacks answers EDS_ERR_INVALID_FN_POINTER.
class brxTEdsCamera
{
public:
    explicit brxTEdsCamera(const brxTCanon &ADriver);

    // A 32-bit property value (Boolean, signed or unsigned); nullopt when the camera
    // refused, with its result in AError.
    std::optional<qint32> Read(EdsPropertyID AId, EdsInt32 AParam = 0, EdsError *AError = nullptr) const;
    // The whole property as the camera sends it (focus information and other records).
    EdsError ReadBytes(EdsPropertyID AId, QByteArray &AData) const;
    EdsError Write(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 AValue) const;
    EdsError Write(EdsPropertyID AId, const EdsPoint &APoint) const;

    // The codes the camera offers for a property in its current mode, in its order and
    // never more than a description holds; empty after a failed read.
    EdsError Offered(EdsPropertyID AId, std::vector<quint32> &ACodes) const;

    EdsError Command(EdsCameraCommand ACommand, EdsInt32 AParam) const;
    EdsError Status(EdsCameraStatusCommand ACommand) const;
    EdsError Lock() const { return Status(kEdsCameraStatusCommand_UILock); }
    EdsError Unlock() const { return Status(kEdsCameraStatusCommand_UIUnLock); }
    // The computer's free space for captures (the driver's announcement).
    EdsError AnnounceHostCapacity() const;

    const brxTEdsdkFunctions &Sdk() const { return FSdk; }
    EdsCameraRef Camera() const { return FCamera; }

private:
    const brxTCanon &FDriver;
    const brxTEdsdkFunctions &FSdk;
    EdsCameraRef FCamera;
};
