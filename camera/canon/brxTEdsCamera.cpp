/*
 * Passes property, command and status calls for one open camera to the bound library functions.
 * 32-bit reads and the capacity announcement go through the driver; the other calls test their
 * function slot for null and then use the camera handle taken at construction. The driver and its
 * function table are held by reference, so both have to outlive this object.
 */
#include "camera/canon/brxTEdsCamera.h"

#include "camera/canon/TEDSPropData.h"
#include "camera/canon/brxTCanon.h"

#include <algorithm>

brxTEdsCamera::brxTEdsCamera(const brxTCanon &ADriver)
    : FDriver(ADriver), FSdk(ADriver.Sdk()), FCamera(ADriver.Camera())
{}

std::optional<qint32> brxTEdsCamera::Read(EdsPropertyID AId, EdsInt32 AParam, EdsError *AError) const
{
    TEDSPropData data;
    const bool read = FDriver.ReadProperty(FCamera, AId, data, AParam);
    // Stored before the success test, so a refused read still reports its result.
    if (AError)
        *AError = static_cast<EdsError>(data.ErrorCode);
    if (!read)
        return std::nullopt;
    return data.dsInt32;
}

EdsError brxTEdsCamera::ReadBytes(EdsPropertyID AId, QByteArray &AData) const
{
    if (!FSdk.FEPEdsGetPropertySize || !FSdk.FEPEdsGetPropertyData)
        return EDS_ERR_INVALID_FN_POINTER;
    EdsDataType type = kEdsDataType_Unknown;
    EdsUInt32 size = 0;
    // The size comes first because the buffer must exist before the data call fills it.
    if (const EdsError rc = FSdk.FEPEdsGetPropertySize(FCamera, AId, 0, &type, &size); rc != EDS_ERR_OK)
        return rc;
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    if (const EdsError rc = FSdk.FEPEdsGetPropertyData(FCamera, AId, 0, size, buffer.data());
        rc != EDS_ERR_OK)
        return rc;
    // Assigned only after both calls succeed; a failed read leaves the caller's bytes as they
    // were.
    AData = buffer;
    return EDS_ERR_OK;
}

EdsError brxTEdsCamera::Write(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 AValue) const
{
    if (!FSdk.FEPEdsSetPropertyData)
        return EDS_ERR_INVALID_FN_POINTER;
    return FSdk.FEPEdsSetPropertyData(FCamera, AId, AParam, sizeof AValue, &AValue);
}

EdsError brxTEdsCamera::Write(EdsPropertyID AId, const EdsPoint &APoint) const
{
    if (!FSdk.FEPEdsSetPropertyData)
        return EDS_ERR_INVALID_FN_POINTER;
    return FSdk.FEPEdsSetPropertyData(FCamera, AId, 0, sizeof APoint, &APoint);
}

EdsError brxTEdsCamera::Offered(EdsPropertyID AId, std::vector<quint32> &ACodes) const
{
    ACodes.clear();
    if (!FSdk.FEPEdsGetPropertyDesc)
        return EDS_ERR_INVALID_FN_POINTER;
    EdsPropertyDesc desc{};
    const EdsError rc = FSdk.FEPEdsGetPropertyDesc(FCamera, AId, &desc);
    // After a refusal the record holds nothing the camera meant.
    if (rc != EDS_ERR_OK)
        return rc;
    // The count comes from the library and bounds the loop over a fixed array: -1 becomes 0, 200
    // becomes 128.
    const int count = std::clamp<EdsInt32>(desc.numElements, 0, kEdsPropertyDescMaxValues);
    ACodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ACodes.push_back(static_cast<quint32>(desc.propDesc[i]));
    return EDS_ERR_OK;
}

EdsError brxTEdsCamera::Command(EdsCameraCommand ACommand, EdsInt32 AParam) const
{
    if (!FSdk.FEPEdsSendCommand)
        return EDS_ERR_INVALID_FN_POINTER;
    return FSdk.FEPEdsSendCommand(FCamera, ACommand, AParam);
}

EdsError brxTEdsCamera::Status(EdsCameraStatusCommand ACommand) const
{
    if (!FSdk.FEPEdsSendStatusCommand)
        return EDS_ERR_INVALID_FN_POINTER;
    return FSdk.FEPEdsSendStatusCommand(FCamera, ACommand, 0);
}

EdsError brxTEdsCamera::AnnounceHostCapacity() const
{
    return FDriver.AnnounceHostCapacity();
}
