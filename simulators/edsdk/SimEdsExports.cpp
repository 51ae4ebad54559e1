// The library's C functions, bound by name by the Canon driver. Each notes itself in the
// journal and forwards to the library's state object.

#include "camera/canon/edsdk/brxEdsdkApi.h"
#include "simulators/edsdk/SimEds.h"
#include "simulators/edsdk/SimEdsLiveView.h"
#include "simulators/edsdk/SimEdsSdk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The exports pass __func__, so a journal entry starts with the exported name, and renaming an
// export changes the journal text. The entry is recorded before the state object is handed back,
// so a call that then fails is still journaled.
SimEdsSdk &Called(const char *AName)
{
    SimEdsSdk &sdk = SimEdsSdk::Instance();
    sdk.Journal().Record(AName);
    return sdk;
}

// For calls where the bare name would say too little. The value is appended in hexadecimal, so a
// function F called with code 0x70 leaves the entry F(0x70).
SimEdsSdk &Called(const char *AName, std::uint32_t AArgument)
{
    SimEdsSdk &sdk = SimEdsSdk::Instance();
    sdk.Journal().Record(AName, AArgument);
    return sdk;
}

} // namespace

extern "C" {

// C linkage keeps the symbol equal to the plain function name, which is what a lookup by name
// needs and also what __func__ yields. Such a symbol carries no parameter types, so a caller bound
// by name cannot notice a changed signature: parameter order and widths here must stay in step
// with the driver's declarations.
EdsError EdsInitializeSDK(void)
{
    return Called(__func__).Initialize();
}

EdsError EdsTerminateSDK(void)
{
    return Called(__func__).Terminate();
}

EdsUInt32 EdsRetain(EdsBaseRef inRef)
{
    return Called(__func__).Retain(inRef);
}

EdsUInt32 EdsRelease(EdsBaseRef inRef)
{
    return Called(__func__).Release(inRef);
}

EdsError EdsGetCameraList(EdsCameraListRef *outCameraListRef)
{
    return Called(__func__).GetCameraList(outCameraListRef);
}

EdsError EdsGetChildCount(EdsBaseRef inRef, EdsUInt32 *outCount)
{
    return Called(__func__).GetChildCount(inRef, outCount);
}

EdsError EdsGetChildAtIndex(EdsBaseRef inRef, EdsInt32 inIndex, EdsBaseRef *outRef)
{
    return Called(__func__).GetChildAtIndex(inRef, inIndex, outRef);
}

EdsError EdsOpenSession(EdsCameraRef inCameraRef)
{
    return Called(__func__).OpenSession(inCameraRef);
}

EdsError EdsCloseSession(EdsCameraRef inCameraRef)
{
    return Called(__func__).CloseSession(inCameraRef);
}

// The journal shows that a command was sent but not which one; the command code only reaches the
// state object.
EdsError EdsSendCommand(EdsCameraRef inCameraRef, EdsCameraCommand inCommand, EdsInt32 inParam)
{
    return Called(__func__).SendCommand(inCameraRef, inCommand, inParam);
}

EdsError EdsSendStatusCommand(EdsCameraRef inCameraRef, EdsCameraStatusCommand inStatusCommand,
                              EdsInt32 inParam)
{
    // The status command goes into the journal entry as well as to the state object, so entries
    // for different status commands can be told apart. inParam is left out of the entry.
    return Called(__func__, inStatusCommand).SendStatusCommand(inCameraRef, inStatusCommand, inParam);
}

EdsError EdsGetPropertySize(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsDataType *outDataType, EdsUInt32 *outSize)
{
    return Called(__func__).GetPropertySize(inRef, inPropertyID, inParam, outDataType, outSize);
}

EdsError EdsGetPropertyData(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsUInt32 inPropertySize, EdsVoid *outPropertyData)
{
    return Called(__func__).GetPropertyData(inRef, inPropertyID, inParam, inPropertySize, outPropertyData);
}

EdsError EdsSetPropertyData(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsInt32 inParam,
                            EdsUInt32 inPropertySize, const EdsVoid *inPropertyData)
{
    // Only the property ID is journaled. Two writes of different values to the same property
    // therefore leave identical entries.
    return Called(__func__, inPropertyID)
        .SetPropertyData(inRef, inPropertyID, inParam, inPropertySize, inPropertyData);
}

EdsError EdsGetPropertyDesc(EdsBaseRef inRef, EdsPropertyID inPropertyID, EdsPropertyDesc *outPropertyDesc)
{
    return Called(__func__).GetPropertyDesc(inRef, inPropertyID, outPropertyDesc);
}

EdsError EdsSetCameraStateEventHandler(EdsCameraRef inCameraRef, EdsStateEvent inEvent,
                                       EdsStateEventHandler inHandler, EdsVoid *inContext)
{
    return Called(__func__).SetStateHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsSetPropertyEventHandler(EdsCameraRef inCameraRef, EdsPropertyEvent inEvent,
                                    EdsPropertyEventHandler inHandler, EdsVoid *inContext)
{
    return Called(__func__).SetPropertyHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsSetObjectEventHandler(EdsCameraRef inCameraRef, EdsObjectEvent inEvent,
                                  EdsObjectEventHandler inHandler, EdsVoid *inContext)
{
    return Called(__func__).SetObjectHandler(inCameraRef, inEvent, inHandler, inContext);
}

EdsError EdsGetEvent(void)
{
    return Called(__func__).GetEvent();
}

EdsError EdsSetCapacity(EdsCameraRef inCameraRef, EdsCapacity inCapacity)
{
    return Called(__func__).SetCapacity(inCameraRef, inCapacity);
}

EdsError EdsGetDirectoryItemInfo(EdsDirectoryItemRef inDirItemRef, EdsDirectoryItemInfo *outDirItemInfo)
{
    return Called(__func__).GetDirectoryItemInfo(inDirItemRef, outDirItemInfo);
}

EdsError EdsDownload(EdsDirectoryItemRef inDirItemRef, EdsUInt64 inReadSize, EdsStreamRef outStream)
{
    return Called(__func__).Download(inDirItemRef, inReadSize, outStream);
}

EdsError EdsDownloadComplete(EdsDirectoryItemRef inDirItemRef)
{
    return Called(__func__).DownloadComplete(inDirItemRef);
}

EdsError EdsCreateImageRef(EdsStreamRef inStreamRef, EdsImageRef *outImageRef)
{
    return Called(__func__).CreateImageRef(inStreamRef, outImageRef);
}

EdsError EdsGetImageInfo(EdsImageRef inImageRef, EdsImageSource inImageSource, EdsImageInfo *outImageInfo)
{
    return Called(__func__).GetImageInfo(inImageRef, inImageSource, outImageInfo);
}

EdsError EdsGetImage(EdsImageRef inImageRef, EdsImageSource inImageSource, EdsTargetImageType inImageType,
                     EdsRect inSrcRect, EdsSize inDstSize, EdsStreamRef outStreamRef)
{
    return Called(__func__).GetImage(inImageRef, inImageSource, inImageType, inSrcRect, inDstSize,
                                     outStreamRef);
}

EdsError EdsCreateEvfImageRef(EdsStreamRef inStreamRef, EdsEvfImageRef *outEvfImageRef)
{
    return Called(__func__).CreateEvfImageRef(inStreamRef, outEvfImageRef);
}

EdsError EdsDownloadEvfImage(EdsCameraRef inCameraRef, EdsEvfImageRef inEvfImageRef)
{
    return Called(__func__).DownloadEvfImage(inCameraRef, inEvfImageRef);
}

EdsError EdsCreateMemoryStream(EdsUInt64 inBufferSize, EdsStreamRef *outStream)
{
    return Called(__func__).CreateMemoryStream(inBufferSize, outStream);
}

EdsError EdsGetLength(EdsStreamRef inStreamRef, EdsUInt64 *outLength)
{
    return Called(__func__).GetLength(inStreamRef, outLength);
}

EdsError EdsGetPointer(EdsStreamRef inStreamRef, EdsVoid **outPointer)
{
    return Called(__func__).GetPointer(inStreamRef, outPointer);
}

// Copies as much of the journal as fits and returns the full text length without the terminator. A
// null buffer or a size of 0 just asks for the length; the caller then needs that length plus one
// byte. With a text of 10 characters and a size of 4, three characters and the terminator are
// written and 10 is returned, so a result of size or more means the text was cut.
int SimEds_Journal(char *buffer, int size)
{
    // Reads the journal directly instead of through Called, so looking at it adds no entry. The
    // text is a copy, and calls recorded between two reads can make the second one longer.
    const std::string text = SimEdsSdk::Instance().Journal().Text();
    if (buffer && size > 0) {
        // One byte is kept for the terminator. The size > 0 test has to come first, because size -
        // 1 would otherwise turn negative and convert to a huge unsigned count.
        const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

// Leaves no entry of its own, so the journal is empty afterwards. The live-view CPU total is not
// reset here.
void SimEds_ClearJournal(void)
{
    SimEdsSdk::Instance().Journal().Clear();
}

// A running total, so the cost of a stretch of work is the difference between two readings. It is
// not journaled and does not touch the state object.
long long SimEds_LiveViewFrameCpuNs(void)
{
    return SimEdsLiveView::FrameCpuNs();
}

} // extern "C"
