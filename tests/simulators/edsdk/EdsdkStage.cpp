/*
 * Loads a staged copy of the camera library and runs a client session against it, recording what
 * the library reports. The stage binds the exports into a function table that the session borrows
 * by reference, so the stage has to outlive the session. Connect registers static handlers with
 * the session as their context; they run during Poll and append to its public vectors, downloading
 * an announced file on the spot. Disconnect undoes Connect in reverse and can be repeated.
 */
#include "tests/simulators/edsdk/EdsdkStage.h"

#include <dlfcn.h>

#include <cstring>

namespace simtest {

// Failures do not throw: the text goes to FError and FHandle stays null, so callers check Loaded()
// before using the table.
EdsdkStage::EdsdkStage(const QString &ASimIni)
    : FStage({QStringLiteral("EDSDK.so"), QString::fromLatin1(vtest::StagedModules::RigLibrary)},
             ASimIni.isNull() ? QByteArray() : ASimIni.toUtf8()),
      FError(FStage.Error())
{
    if (!FError.isEmpty())
        return;
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first call, and RTLD_LOCAL
    // keeps the library's symbols from resolving those of others. The path is joined without a
    // separator, so Modules() has to end in one.
    FHandle = dlopen((FStage.Modules() + QStringLiteral("EDSDK.so")).toLocal8Bit().constData(),
                     RTLD_NOW | RTLD_LOCAL);
    if (!FHandle) {
        FError = QString::fromLocal8Bit(dlerror());
        return;
    }
// For EdsOpenSession this looks up "EdsOpenSession" and casts it to EdsOpenSessionProc. A missing
// name is noted and binding goes on, so Missing() lists them all while Loaded() stays true.
#define SIMTEST_EDSDK_BIND(name)                                                                             \
    FApi.name = reinterpret_cast<name##Proc *>(dlsym(FHandle, #name));                                       \
    if (!FApi.name)                                                                                          \
        FMissing.push_back(#name);
    BRX_EDSDK_FUNCTIONS(SIMTEST_EDSDK_BIND)
#undef SIMTEST_EDSDK_BIND
}

EdsdkStage::~EdsdkStage()
{
    if (FHandle)
        dlclose(FHandle);
}

void *EdsdkStage::Symbol(const char *AName) const
{
    return FHandle ? dlsym(FHandle, AName) : nullptr;
}

EdsdkSession::EdsdkSession(const EdsdkApi &AApi) : FApi(AApi)
{}

EdsdkSession::~EdsdkSession()
{
    Disconnect();
}

// After a failure, whatever was already set up stays recorded in FInitialized and FCamera for
// Disconnect to undo.
EdsError EdsdkSession::Connect()
{
    if (const EdsError rc = FApi.EdsInitializeSDK(); rc != EDS_ERR_OK)
        return rc;
    FInitialized = true;
    EdsCameraListRef list = nullptr;
    if (const EdsError rc = FApi.EdsGetCameraList(&list); rc != EDS_ERR_OK)
        return rc;
    EdsUInt32 count = 0;
    EdsError rc = FApi.EdsGetChildCount(list, &count);
    if (rc == EDS_ERR_OK && count == 0)
        rc = EDS_ERR_DEVICE_NOT_FOUND;
    EdsCameraRef camera = nullptr;
    if (rc == EDS_ERR_OK)
        rc = FApi.EdsGetChildAtIndex(list, 0, &camera);
    // Released whether or not a camera was found; the camera reference is held separately.
    FApi.EdsRelease(list);
    if (rc == EDS_ERR_OK)
        rc = FApi.EdsOpenSession(camera);
    if (rc != EDS_ERR_OK) {
        // FCamera is not set yet, so Disconnect would not know about this reference.
        if (camera)
            FApi.EdsRelease(camera);
        return rc;
    }
    FCamera = camera;
    const EdsUInt32 host = kEdsSaveTo_Host;
    // The initializers run in order and all of them run, even after one has failed; the loop below
    // then picks the first error.
    const EdsError steps[] = {
        FApi.EdsSetPropertyData(FCamera, kEdsPropID_SaveTo, 0, sizeof host, &host),
        FApi.EdsSendStatusCommand(FCamera, kEdsCameraStatusCommand_UILock, 0),
        FApi.EdsSetCapacity(FCamera, HostCapacity),
        FApi.EdsSendStatusCommand(FCamera, kEdsCameraStatusCommand_UIUnLock, 0),
        FApi.EdsSetCameraStateEventHandler(FCamera, kEdsStateEvent_All, &EdsdkSession::OnState, this),
        FApi.EdsSetPropertyEventHandler(FCamera, kEdsPropertyEvent_All, &EdsdkSession::OnProperty, this),
        FApi.EdsSetObjectEventHandler(FCamera, kEdsObjectEvent_All, &EdsdkSession::OnObject, this),
    };
    for (const EdsError step : steps)
        if (step != EDS_ERR_OK)
            return step;
    return EDS_ERR_OK;
}

// Returns the result of closing the session, or EDS_ERR_OK when none was open. The camera is
// released before the SDK is terminated.
EdsError EdsdkSession::Disconnect()
{
    EdsError rc = EDS_ERR_OK;
    if (FCamera) {
        rc = FApi.EdsCloseSession(FCamera);
        FApi.EdsRelease(FCamera);
        FCamera = nullptr;
    }
    if (FInitialized) {
        FApi.EdsTerminateSDK();
        FInitialized = false;
    }
    return rc;
}

EdsError EdsdkSession::Set(EdsPropertyID AId, EdsUInt32 AValue, EdsInt32 AParam)
{
    return FApi.EdsSetPropertyData(FCamera, AId, AParam, sizeof AValue, &AValue);
}

EdsUInt32 EdsdkSession::Get(EdsPropertyID AId, EdsInt32 AParam) const
{
    // Stays in place if the read writes nothing, because the error code is dropped here.
    EdsUInt32 value = 0xDEADBEEF;
    FApi.EdsGetPropertyData(FCamera, AId, AParam, sizeof value, &value);
    return value;
}

// An empty list means either that the call failed or that nothing is offered.
std::vector<EdsInt32> EdsdkSession::Desc(EdsPropertyID AId) const
{
    EdsPropertyDesc desc{};
    if (FApi.EdsGetPropertyDesc(FCamera, AId, &desc) != EDS_ERR_OK)
        return {};
    return std::vector<EdsInt32>(desc.propDesc, desc.propDesc + desc.numElements);
}

EdsError EdsdkSession::Press(EdsInt32 AParam)
{
    return FApi.EdsSendCommand(FCamera, kEdsCameraCommand_PressShutterButton, AParam);
}

// The release is sent even if the press failed, so the button is not left down, but the press
// error is the one reported. The poll runs the handlers, so an announced file is in FFiles on
// return.
EdsError EdsdkSession::Shoot()
{
    const EdsError press = Press(kEdsCameraCommand_ShutterButton_Completely_NonAF);
    const EdsError release = Press(kEdsCameraCommand_ShutterButton_OFF);
    Poll();
    return press != EDS_ERR_OK ? press : release;
}

void EdsdkSession::Poll()
{
    FApi.EdsGetEvent();
}

// Each step runs only if the one before succeeded, so FResult holds the first failure. FJpeg can
// be filled even so, when decoding the image fails after the download.
EdsdkSession::Frame EdsdkSession::LiveViewFrame()
{
    Frame frame;
    EdsStreamRef stream = nullptr;
    EdsEvfImageRef evf = nullptr;
    EdsImageRef image = nullptr;
    frame.FResult = FApi.EdsCreateMemoryStream(0, &stream);
    if (frame.FResult == EDS_ERR_OK)
        frame.FResult = FApi.EdsCreateEvfImageRef(stream, &evf);
    if (frame.FResult == EDS_ERR_OK)
        frame.FResult = FApi.EdsDownloadEvfImage(FCamera, evf);
    if (frame.FResult == EDS_ERR_OK) {
        EdsUInt64 length = 0;
        void *data = nullptr;
        FApi.EdsGetLength(stream, &length);
        FApi.EdsGetPointer(stream, &data);
        // Copied now because the memory belongs to the stream, which is released below.
        frame.FJpeg.assign(static_cast<std::uint8_t *>(data), static_cast<std::uint8_t *>(data) + length);
        frame.FResult = FApi.EdsCreateImageRef(stream, &image);
    }
    if (frame.FResult == EDS_ERR_OK)
        frame.FResult = FApi.EdsGetImageInfo(image, kEdsImageSrc_FullView, &frame.FInfo);
    for (EdsBaseRef ref : {image, evf, stream})
        if (ref)
            FApi.EdsRelease(ref);
    return frame;
}

EdsFocusInfo EdsdkSession::FocusInfo() const
{
    EdsFocusInfo info{};
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    // A size other than the structure's leaves the result zeroed, since reading it would not fit.
    if (FApi.EdsGetPropertySize(FCamera, kEdsPropID_FocusInfo, 0, &type, &size) == EDS_ERR_OK &&
        size == sizeof info)
        FApi.EdsGetPropertyData(FCamera, kEdsPropID_FocusInfo, 0, size, &info);
    return info;
}

EdsError EdsdkSession::OnProperty(EdsPropertyEvent AEvent, EdsPropertyID AId, EdsUInt32 AParam,
                                  EdsVoid *AContext)
{
    static_cast<EdsdkSession *>(AContext)->FPropertyEvents.push_back({AEvent, AId, AParam});
    return EDS_ERR_OK;
}

EdsError EdsdkSession::OnState(EdsStateEvent AEvent, EdsUInt32, EdsVoid *AContext)
{
    static_cast<EdsdkSession *>(AContext)->FStateEvents.push_back(AEvent);
    return EDS_ERR_OK;
}

EdsError EdsdkSession::OnObject(EdsObjectEvent AEvent, EdsBaseRef AItem, EdsVoid *AContext)
{
    // Transfer takes over the reference to the item and releases it on both of its paths.
    static_cast<EdsdkSession *>(AContext)->Transfer(AEvent, AItem);
    return EDS_ERR_OK;
}

void EdsdkSession::Transfer(EdsObjectEvent AEvent, EdsDirectoryItemRef AItem)
{
    File file;
    file.FEvent = AEvent;
    EdsDirectoryItemInfo info{};
    if (FApi.EdsGetDirectoryItemInfo(AItem, &info) != EDS_ERR_OK) {
        FFiles.push_back(file);
        FApi.EdsRelease(AItem);
        return;
    }
    // The length is bounded by the array in case the name fills it without a terminator.
    file.FName.assign(info.szFileName, strnlen(info.szFileName, sizeof info.szFileName));
    file.FGroup = info.groupID;
    file.FSize = info.size;
    EdsStreamRef stream = nullptr;
    FApi.EdsCreateMemoryStream(info.size, &stream);
    // Blocks of 4 MiB, the last full one cut to a multiple of 512, then the rest.
    std::uint64_t block = BlockSize, remaining = info.size;
    while (remaining > 512) {
        // With 10,000,000 bytes, two blocks of 4,194,304 leave 1,611,392; the block is cut to
        // 1,611,264, and 128 bytes remain for the call after the loop. Progress reads 41, 83, 99.
        if (remaining < block)
            block = remaining / 512 * 512;
        remaining -= block;
        // A failed block is recorded but does not stop the loop; the completion result decides
        // whether the bytes are kept.
        file.FBlockResults.push_back(FApi.EdsDownload(AItem, block, stream));
        file.FProgress.push_back(int((info.size - remaining) * 100 / info.size));
    }
    // Runs for every size: a file of exactly 4 MiB ends with a request for 0 bytes, and one of up
    // to 512 bytes is fetched here alone, with no progress entry.
    file.FBlockResults.push_back(FApi.EdsDownload(AItem, remaining, stream));
    file.FCompletion = FApi.EdsDownloadComplete(AItem);
    if (file.FCompletion == EDS_ERR_OK) {
        void *data = nullptr;
        FApi.EdsGetPointer(stream, &data);
        file.FBytes.assign(static_cast<std::uint8_t *>(data), static_cast<std::uint8_t *>(data) + info.size);
    }
    FApi.EdsRelease(AItem);
    FApi.EdsRelease(stream);
    FFiles.push_back(std::move(file));
}

} // namespace simtest
