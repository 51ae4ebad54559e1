// The library's C functions, bound by name by the Canon driver. Each forwards to the
// library's state object.

#include "camera/canon/edsdk/brxEdsdkApi.h"
#include "simulators/edsdk/SimEdsSdk.h"

namespace {
SimEdsSdk &Sdk()
{
    return SimEdsSdk::Instance();
}
} // namespace

extern "C" {

EdsError EdsInitializeSDK(void)
{
    return Sdk().Initialize();
}

EdsError EdsTerminateSDK(void)
{
    return Sdk().Terminate();
}

EdsUInt32 EdsRetain(EdsBaseRef inRef)
{
    return Sdk().Retain(inRef);
}

EdsUInt32 EdsRelease(EdsBaseRef inRef)
{
    return Sdk().Release(inRef);
}

EdsError EdsGetCameraList(EdsCameraListRef *outCameraListRef)
{
    return Sdk().GetCameraList(outCameraListRef);
}

EdsError EdsGetChildCount(EdsBaseRef inRef, EdsUInt32 *outCount)
{
    return Sdk().GetChildCount(inRef, outCount);
}

EdsError EdsGetChildAtIndex(EdsBaseRef inRef, EdsInt32 inIndex, EdsBaseRef *outRef)
{
    return Sdk().GetChildAtIndex(inRef, inIndex, outRef);
}

EdsError EdsOpenSession(EdsCameraRef inCameraRef)
{
    return Sdk().OpenSession(inCameraRef);
}

EdsError EdsCloseSession(EdsCameraRef inCameraRef)
{
    return Sdk().CloseSession(inCameraRef);
}

EdsError EdsSendCommand(EdsCameraRef inCameraRef, EdsCameraCommand inCommand, EdsInt32 inParam)
{
    return Sdk().SendCommand(inCameraRef, inCommand, inParam);
}

EdsError EdsSendStatusCommand(EdsCameraRef inCameraRef, EdsCameraStatusCommand inStatusCommand,
                              EdsInt32 inParam)
{
    return Sdk().SendStatusCommand(inCameraRef, inStatusCommand, inParam);
}

EdsError EdsGetPropertySize(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsDataType *outDataType, EdsUInt32 *outSize)
{
    return Sdk().GetPropertySize(inRef, inPropertyID, inParam, outDataType, outSize);
}

EdsError EdsGetPropertyData(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsUInt32 inPropertySize, EdsVoid *outPropertyData)
{
    return Sdk().GetPropertyData(inRef, inPropertyID, inParam, inPropertySize, outPropertyData);
}

EdsError EdsSetPropertyData(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsUInt32 inPropertySize, const EdsVoid *inPropertyData)
{
    return Sdk().SetPropertyData(inRef, inPropertyID, inParam, inPropertySize, inPropertyData);
}

EdsError EdsGetPropertyDesc(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsPropertyDesc *outPropertyDesc)
{
    return Sdk().GetPropertyDesc(inRef, inPropertyID, outPropertyDesc);
}

EdsError EdsSetCameraStateEventHandler(EdsCameraRef inCameraRef, EdsStateEvent inEvent,
                                       EdsStateEventHandler inHandler, EdsVoid *inContext)
{
    return Sdk().SetStateHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsSetPropertyEventHandler(EdsCameraRef inCameraRef, EdsPropertyEvent inEvent,
                                    EdsPropertyEventHandler inHandler, EdsVoid *inContext)
{
    return Sdk().SetPropertyHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsSetObjectEventHandler(EdsCameraRef inCameraRef, EdsObjectEvent inEvent,
                                  EdsObjectEventHandler inHandler, EdsVoid *inContext)
{
    return Sdk().SetObjectHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsGetEvent(void)
{
    return Sdk().GetEvent();
}

EdsError EdsSetCapacity(EdsCameraRef inCameraRef, EdsCapacity inCapacity)
{
    return Sdk().SetCapacity(inCameraRef, inCapacity);
}

EdsError EdsGetDirectoryItemInfo(EdsDirectoryItemRef inDirItemRef, EdsDirectoryItemInfo *outDirItemInfo)
{
    return Sdk().GetDirectoryItemInfo(inDirItemRef, outDirItemInfo);
}

EdsError EdsDownload(EdsDirectoryItemRef inDirItemRef, EdsUInt64 inReadSize, EdsStreamRef outStream)
{
    return Sdk().Download(inDirItemRef, inReadSize, outStream);
}

EdsError EdsDownloadComplete(EdsDirectoryItemRef inDirItemRef)
{
    return Sdk().DownloadComplete(inDirItemRef);
}

EdsError EdsCreateImageRef(EdsStreamRef inStreamRef, EdsImageRef *outImageRef)
{
    return Sdk().CreateImageRef(inStreamRef, outImageRef);
}

EdsError EdsGetImageInfo(EdsImageRef inImageRef, EdsImageSource inImageSource, EdsImageInfo *outImageInfo)
{
    return Sdk().GetImageInfo(inImageRef, inImageSource, outImageInfo);
}

EdsError EdsGetImage(EdsImageRef inImageRef, EdsImageSource inImageSource, EdsTargetImageType inImageType,
                     EdsRect inSrcRect, EdsSize inDstSize, EdsStreamRef outStreamRef)
{
    return Sdk().GetImage(inImageRef, inImageSource, inImageType, inSrcRect, inDstSize, outStreamRef);
}

EdsError EdsCreateEvfImageRef(EdsStreamRef inStreamRef, EdsEvfImageRef *outEvfImageRef)
{
    return Sdk().CreateEvfImageRef(inStreamRef, outEvfImageRef);
}

EdsError EdsDownloadEvfImage(EdsCameraRef inCameraRef, EdsEvfImageRef inEvfImageRef)
{
    return Sdk().DownloadEvfImage(inCameraRef, inEvfImageRef);
}

EdsError EdsCreateMemoryStream(EdsUInt64 inBufferSize, EdsStreamRef *outStream)
{
    return Sdk().CreateMemoryStream(inBufferSize, outStream);
}

EdsError EdsGetLength(EdsStreamRef inStreamRef, EdsUInt64 *outLength)
{
    return Sdk().GetLength(inStreamRef, outLength);
}

EdsError EdsGetPointer(EdsStreamRef inStreamRef, EdsVoid **outPointer)
{
    return Sdk().GetPointer(inStreamRef, outPointer);
}

} // extern "C"
