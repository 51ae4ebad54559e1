/*
 * Answers camera, image and stream calls on behalf of one simulated camera. A call looks up the
 * caller's reference in the object table, checks the cable and, for camera calls, usually the
 * session, then passes the work to the camera, its properties or a stream. Initialize has to come
 * first: it builds the camera and the faults that camera references lead to. Next come list, child
 * and OpenSession, and commands, properties and handlers need that session. Delays are worked out
 * under the lock but slept outside it, and events are likewise taken under the lock and delivered
 * after it is dropped.
 */
#include "simulators/edsdk/SimEdsSdk.h"

#include "simulators/edsdk/SimEdsMemoryStream.h"
#include "simulators/rig/SimRigJpeg.h"
#include "simulators/rig/SimRigLibraryPath.h"
#include "simulators/rig/SimRigTrigger.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// sim.ini lives in the folder the library was loaded from.
std::string ConfigPath()
{
    // Nothing is put between folder and name, so the folder string has to end in its separator.
    return SimRigFolderOf(SimRigLibraryPath()) + "sim.ini";
}

} // namespace

SimEdsSdk &SimEdsSdk::Instance()
{
    // Built on the first call, which C++ makes thread-safe, and destroyed with the library's other
    // statics.
    static SimEdsSdk sdk;
    return sdk;
}

SimEdsSdk::~SimEdsSdk()
{
    // A session left open would leave the rig holding a pointer to a destroyed object.
    if (FSessionOpen)
        Register(false);
}

// Hands the rig the callback and its context as a pair, or withdraws both with nulls. Apart from
// the destructor, the callers hold FLock, which OnShutterLine takes too, so the rig must not call
// back from inside this call.
void SimEdsSdk::Register(bool AActive)
{
    SimRig_SetActiveCamera(AActive ? &SimEdsSdk::OnShutterLine : nullptr, AActive ? this : nullptr);
}

// The rig takes a plain function, so the object comes back through the context that Register gave
// it. Busy() is not asked here: the shutter line reaches the camera even while commands are being
// refused.
void SimEdsSdk::OnShutterLine(void *AContext, int AClosed)
{
    auto *sdk = static_cast<SimEdsSdk *>(AContext);
    std::lock_guard<std::mutex> guard(sdk->FLock);
    // Tested under the lock because the session may have closed while this call waited for it.
    if (sdk->FSessionOpen && sdk->FCamera)
        sdk->FCamera->ShutterLine(AClosed != 0, Clock::now());
}

// Calls are not counted: a second one returns OK without reading sim.ini again, and a single
// Terminate undoes them all. An edited sim.ini therefore takes effect only after Terminate and a
// new Initialize.
EdsError SimEdsSdk::Initialize()
{
    std::lock_guard<std::mutex> guard(FLock);
    if (FInitialized)
        return EDS_ERR_OK;
    const SimEdsConfig config = SimEdsConfig::Load(ConfigPath());
    // The camera keeps its settings while it stays plugged in and stays the same camera.
    const bool sameCamera = FCamera && !FUnplugged && config.FBody == FConfig.FBody &&
                            config.FFrameRate == FConfig.FFrameRate &&
                            config.FContinuousDrive == FConfig.FContinuousDrive &&
                            config.FModeDial == FConfig.FModeDial;
    // Replaced only after the comparison above, which needs the previous values, and before the
    // faults and the camera are built from it.
    FConfig = config;
    // Rebuilt even when the camera is kept, so the faults follow the new configuration.
    FFaults = std::make_unique<SimEdsFaults>(FConfig);
    // A change outside the compared fields, such as FNoCamera alone, keeps the camera and its
    // settings. After an unplug the camera is always rebuilt.
    if (!sameCamera)
        FCamera = std::make_unique<SimEdsCamera>(SimEdsBody::Find(FConfig.FBody), FConfig.FFrameRate,
                                                 FConfig.FContinuousDrive, FConfig.FModeDial, FObjects, FEvents);
    // This is the one place where the cable is plugged back in; sameCamera has to be worked out
    // before it.
    FUnplugged = false;
    FInitialized = true;
    return EDS_ERR_OK;
}

// Ends the session and empties the queue and the object table, but leaves FCamera and FConfig in
// place for the next Initialize to compare and perhaps reuse.
EdsError SimEdsSdk::Terminate()
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FInitialized)
        return EDS_ERR_INTERNAL_ERROR;
    if (FSessionOpen)
        Register(false);
    FSessionOpen = false;
    // The queue is given the object table to clear itself, so this comes before the table is
    // emptied.
    FEvents.Clear(FObjects);
    FEvents.ClearHandlers();
    FObjects.Clear();
    FInitialized = false;
    return EDS_ERR_OK;
}

EdsUInt32 SimEdsSdk::Retain(EdsBaseRef ARef)
{
    std::lock_guard<std::mutex> guard(FLock);
    return FObjects.Retain(ARef);
}

EdsUInt32 SimEdsSdk::Release(EdsBaseRef ARef)
{
    std::lock_guard<std::mutex> guard(FLock);
    return FObjects.Release(ARef);
}

// Succeeds even when no camera is attached; the list then simply has no children.
EdsError SimEdsSdk::GetCameraList(EdsCameraListRef *AList)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FInitialized)
        return EDS_ERR_INTERNAL_ERROR;
    if (!AList)
        return EDS_ERR_INVALID_POINTER;
    *AList = FObjects.Create<SimEdsCameraList>();
    return EDS_ERR_OK;
}

// The answer is worked out at the time of the call, so a list made before an unplug reports 0
// afterwards.
EdsError SimEdsSdk::GetChildCount(EdsBaseRef ARef, EdsUInt32 *ACount)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FObjects.Find<SimEdsCameraList>(ARef))
        return EDS_ERR_INVALID_HANDLE;
    if (!ACount)
        return EDS_ERR_INVALID_POINTER;
    *ACount = FConfig.FNoCamera || FUnplugged ? 0 : 1;
    return EDS_ERR_OK;
}

// Index 0 is the only one that exists. Each call makes a new reference, and all of them stand for
// the same FCamera, since later calls check only the reference's type.
EdsError SimEdsSdk::GetChildAtIndex(EdsBaseRef ARef, EdsInt32 AIndex, EdsBaseRef *AChild)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FObjects.Find<SimEdsCameraList>(ARef))
        return EDS_ERR_INVALID_HANDLE;
    if (!AChild)
        return EDS_ERR_INVALID_POINTER;
    if (FConfig.FNoCamera || FUnplugged || AIndex != 0)
        return EDS_ERR_INVALID_INDEX;
    *AChild = FObjects.Create<SimEdsCameraRef>();
    return EDS_ERR_OK;
}

// Callers hold FLock. Success also means Initialize has run, as camera references come only from a
// list made after it; that is why callers use FCamera and FFaults without a null test.
EdsError SimEdsSdk::Reachable(EdsBaseRef ARef, bool ANeedSession) const
{
    if (!FObjects.Find<SimEdsCameraRef>(ARef))
        return EDS_ERR_INVALID_HANDLE;
    // Comes before the session test because Unplug also ends the session; the other way round, a
    // lost cable would be reported as a session that is not open.
    if (FUnplugged)
        return EDS_ERR_COMM_DISCONNECTED;
    if (ANeedSession && !FSessionOpen)
        return EDS_ERR_SESSION_NOT_OPEN;
    return EDS_ERR_OK;
}

// Refuses commands and property writes only; property reads and live view go ahead without asking.
bool SimEdsSdk::Busy()
{
    return FFaults && FFaults->Busy(Clock::now());
}

// Called by Download with FLock already held, so it must not take the lock itself. The handlers
// are kept, unlike in CloseSession, so that the shutdown event can still reach the program through
// GetEvent.
void SimEdsSdk::Unplug()
{
    FUnplugged = true;
    if (FSessionOpen)
        Register(false);
    FSessionOpen = false;
    FEvents.PushState(kEdsStateEvent_Shutdown);
}

EdsError SimEdsSdk::OpenSession(EdsCameraRef ACamera)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, false); rc != EDS_ERR_OK)
        return rc;
    if (FSessionOpen)
        return EDS_ERR_SESSION_ALREADY_OPEN;
    FSessionOpen = true;
    // Uses the same clock that Busy() passes later, so the two times can be compared.
    FFaults->SessionOpened(Clock::now());
    // From here on the rig's shutter line reaches this camera.
    Register(true);
    return EDS_ERR_OK;
}

// Does its own checks instead of calling Reachable, which would turn an unplugged camera into an
// error.
EdsError SimEdsSdk::CloseSession(EdsCameraRef ACamera)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FObjects.Find<SimEdsCameraRef>(ACamera))
        return EDS_ERR_INVALID_HANDLE;
    // A camera that dropped off the cable has no session left to close.
    if (FUnplugged)
        return EDS_ERR_OK;
    if (!FSessionOpen)
        return EDS_ERR_SESSION_NOT_OPEN;
    Register(false);
    FSessionOpen = false;
    // Handlers last no longer than the session, so the program has to set them again after the
    // next OpenSession. Events already queued are not cleared here, as they are in Terminate.
    FEvents.ClearHandlers();
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::SendCommand(EdsCameraRef ACamera, EdsCameraCommand ACommand, EdsInt32 AParam)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    if (Busy())
        return EDS_ERR_DEVICE_BUSY;
    return FCamera->SendCommand(ACommand, AParam, Clock::now());
}

// The last parameter is accepted and ignored.
EdsError SimEdsSdk::SendStatusCommand(EdsCameraRef ACamera, EdsCameraStatusCommand ACommand, EdsInt32)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    if (Busy())
        return EDS_ERR_DEVICE_BUSY;
    return FCamera->SendStatusCommand(ACommand);
}

EdsError SimEdsSdk::GetPropertySize(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsDataType *AType,
                                    EdsUInt32 *ASize)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ARef, true); rc != EDS_ERR_OK)
        return rc;
    if (!AType || !ASize)
        return EDS_ERR_INVALID_POINTER;
    return FCamera->Properties().Size(AId, AParam, *AType, *ASize);
}

EdsError SimEdsSdk::GetPropertyData(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize,
                                    void *AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ARef, true); rc != EDS_ERR_OK)
        return rc;
    return FCamera->Properties().Get(AId, AParam, ASize, AData);
}

EdsError SimEdsSdk::SetPropertyData(EdsBaseRef ARef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize,
                                    const void *AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ARef, true); rc != EDS_ERR_OK)
        return rc;
    if (Busy())
        return EDS_ERR_DEVICE_BUSY;
    // Reads go straight to the properties, but a write goes through the camera, which also gets
    // the time of the change.
    return FCamera->SetProperty(AId, AParam, ASize, AData, Clock::now());
}

EdsError SimEdsSdk::GetPropertyDesc(EdsBaseRef ARef, EdsPropertyID AId, EdsPropertyDesc *ADesc)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ARef, true); rc != EDS_ERR_OK)
        return rc;
    if (!ADesc)
        return EDS_ERR_INVALID_POINTER;
    return FCamera->Properties().Desc(AId, *ADesc);
}

EdsError SimEdsSdk::SetStateHandler(EdsCameraRef ACamera, EdsStateEvent AEvent, EdsStateEventHandler AHandler,
                                    void *AContext)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    FEvents.SetStateHandler(AEvent, AHandler, AContext);
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::SetPropertyHandler(EdsCameraRef ACamera, EdsPropertyEvent AEvent,
                                       EdsPropertyEventHandler AHandler, void *AContext)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    FEvents.SetPropertyHandler(AEvent, AHandler, AContext);
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::SetObjectHandler(EdsCameraRef ACamera, EdsObjectEvent AEvent,
                                     EdsObjectEventHandler AHandler, void *AContext)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    FEvents.SetObjectHandler(AEvent, AHandler, AContext);
    return EDS_ERR_OK;
}

// Queued events wait until the program calls this.
EdsError SimEdsSdk::GetEvent()
{
    std::vector<SimEdsEventQueue::Delivery> deliveries;
    {
        std::lock_guard<std::mutex> guard(FLock);
        if (!FInitialized)
            return EDS_ERR_INTERNAL_ERROR;
        deliveries = FEvents.Take(FObjects);
    }
    // A handler may call back into the library, for instance to download the file it was told
    // about. Those calls take FLock, which is not recursive, so dispatching with it held would
    // deadlock.
    SimEdsEventQueue::Dispatch(deliveries);
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::SetCapacity(EdsCameraRef ACamera, const EdsCapacity &ACapacity)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    return FCamera->SetCapacity(ACapacity);
}

// None of the directory item calls asks for a session. CloseSession leaves the object table alone,
// so an item can still be read after it, as long as the cable holds.
EdsError SimEdsSdk::GetDirectoryItemInfo(EdsDirectoryItemRef AItem, EdsDirectoryItemInfo *AInfo)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsDirectoryItem *item = FObjects.Find<SimEdsDirectoryItem>(AItem);
    if (!item)
        return EDS_ERR_INVALID_HANDLE;
    if (!AInfo)
        return EDS_ERR_INVALID_POINTER;
    if (FUnplugged)
        return EDS_ERR_COMM_DISCONNECTED;
    *AInfo = item->FInfo;
    return EDS_ERR_OK;
}

// Sends the next ASize bytes of the file, with FRead as the position between calls. A 10-byte file
// can be fetched in blocks of 4, 4 and 2.
EdsError SimEdsSdk::Download(EdsDirectoryItemRef AItem, EdsUInt64 ASize, EdsStreamRef AStream)
{
    std::chrono::microseconds transfer{0};
    EdsError result = EDS_ERR_OK;
    {
        std::lock_guard<std::mutex> guard(FLock);
        SimEdsDirectoryItem *item = FObjects.Find<SimEdsDirectoryItem>(AItem);
        SimEdsMemoryStream *stream = FObjects.Find<SimEdsMemoryStream>(AStream);
        if (!item || !stream)
            return EDS_ERR_INVALID_HANDLE;
        if (FUnplugged)
            return EDS_ERR_COMM_DISCONNECTED;
        const std::uint64_t left = item->FBytes->size() - item->FRead;
        // Checked before anything changes, so a refused request neither moves FRead nor counts as
        // a block. With 8 of 10 bytes read, a request for 4 fails and one for 2 still works.
        if (ASize > left)
            return EDS_ERR_INVALID_LENGTH;
        // The count is raised first, so the number passed includes this block; a request for zero
        // bytes counts as well.
        switch (FFaults->OnBlock(++item->FBlocks)) {
        case SimEdsFaults::Block::Disconnects:
            item->FBroken = true;
            Unplug();
            return EDS_ERR_COMM_DISCONNECTED;
        case SimEdsFaults::Block::Fails:
            // The block is lost on the way; the file can no longer complete.
            item->FBroken = true;
            // The position moves on although nothing reaches the stream, so later blocks carry on
            // after the lost one. FBroken is what makes DownloadComplete refuse the file once
            // FRead reaches its end.
            item->FRead += ASize;
            // Kept in result instead of returned at once, so a failed block takes as long as a
            // good one.
            result = EDS_ERR_COMM_USB_BUS_ERR;
            break;
        case SimEdsFaults::Block::Healthy:
            stream->Write(item->FBytes->data() + item->FRead, std::size_t(ASize));
            item->FRead += ASize;
            break;
        }
        // Asked under the lock because Initialize can replace FFaults; only the sleep below runs
        // without it, leaving other calls and the shutter line free.
        transfer = FFaults->TransferTime(ASize);
    }
    if (transfer.count() > 0)
        std::this_thread::sleep_for(transfer);
    return result;
}

EdsError SimEdsSdk::DownloadComplete(EdsDirectoryItemRef AItem)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsDirectoryItem *item = FObjects.Find<SimEdsDirectoryItem>(AItem);
    if (!item)
        return EDS_ERR_INVALID_HANDLE;
    if (FUnplugged)
        return EDS_ERR_COMM_DISCONNECTED;
    // Both tests are needed: a lost block still brings FRead to the full size, and a download
    // stopped early has no broken mark.
    if (item->FBroken || item->FRead != item->FBytes->size())
        return EDS_ERR_INCOMPLETE_TRANSFER;
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::CreateImageRef(EdsStreamRef AStream, EdsImageRef *AImage)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsMemoryStream *stream = FObjects.Find<SimEdsMemoryStream>(AStream);
    if (!stream)
        return EDS_ERR_INVALID_HANDLE;
    if (!AImage)
        return EDS_ERR_INVALID_POINTER;
    int width = 0, height = 0;
    // Read before the reference is made, so a stream that is not a usable JPEG leaves *AImage
    // untouched.
    if (!SimRigJpeg::ReadSize(stream->Data().data(), stream->Data().size(), width, height))
        return EDS_ERR_FILE_FORMAT_UNRECOGNIZED;
    *AImage = FObjects.Create<SimEdsImageRef>();
    // The stream pointer found earlier is still used below, so the table has to keep existing
    // objects in place when Create adds one.
    SimEdsImageRef *image = FObjects.Find<SimEdsImageRef>(*AImage);
    image->FJpeg = stream->Data();
    image->FWidth = width;
    image->FHeight = height;
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::GetImageInfo(EdsImageRef AImage, EdsImageSource ASource, EdsImageInfo *AInfo)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsImageRef *image = FObjects.Find<SimEdsImageRef>(AImage);
    if (!image)
        return EDS_ERR_INVALID_HANDLE;
    if (!AInfo)
        return EDS_ERR_INVALID_POINTER;
    if (ASource != kEdsImageSrc_FullView)
        return EDS_ERR_INVALID_PARAMETER;
    *AInfo = EdsImageInfo{};
    AInfo->width = EdsUInt32(image->FWidth);
    AInfo->height = EdsUInt32(image->FHeight);
    // Three components of 8 bits match the 3 bytes per pixel that GetImage writes.
    AInfo->numOfComponents = 3;
    AInfo->componentDepth = 8;
    AInfo->effectiveRect = {{0, 0}, {image->FWidth, image->FHeight}};
    return EDS_ERR_OK;
}

// Cuts the source rectangle out of the picture and scales it to ASize by picking single pixels,
// without blending. Rows are packed with no padding, so 200 x 100 gives 60,000 bytes.
EdsError SimEdsSdk::GetImage(EdsImageRef AImage, EdsImageSource ASource, EdsTargetImageType AType,
                             EdsRect ASourceRect, EdsSize ASize, EdsStreamRef AStream)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsImageRef *image = FObjects.Find<SimEdsImageRef>(AImage);
    SimEdsMemoryStream *stream = FObjects.Find<SimEdsMemoryStream>(AStream);
    if (!image || !stream)
        return EDS_ERR_INVALID_HANDLE;
    const EdsRect &r = ASourceRect;
    // Positive sizes keep the divisions below from dividing by zero, and a rectangle inside the
    // image keeps every picked pixel inside the picture.
    if (ASource != kEdsImageSrc_FullView || AType != kEdsTargetImageType_RGB || ASize.width <= 0 ||
        ASize.height <= 0 || r.point.x < 0 || r.point.y < 0 || r.size.width <= 0 || r.size.height <= 0 ||
        r.point.x + r.size.width > image->FWidth || r.point.y + r.size.height > image->FHeight)
        return EDS_ERR_INVALID_PARAMETER;
    const SimRigImage picture = SimRigJpeg::Decode(image->FJpeg.data(), image->FJpeg.size());
    // A JPEG whose size could be read may still fail to decode; a width of 0 marks that.
    if (picture.FWidth == 0)
        return EDS_ERR_FILE_DATA_CORRUPT;
    std::vector<std::uint8_t> rgb(std::size_t(ASize.width) * std::size_t(ASize.height) * 3);
    for (int y = 0; y < ASize.height; ++y) {
        // Multiplied in 64 bits because row times height can pass the int range: 50,000 x 50,000
        // is 2,500,000,000.
        const std::uint8_t *src =
            picture.Row(r.point.y + int(std::int64_t(y) * r.size.height / ASize.height));
        for (int x = 0; x < ASize.width; ++x) {
            // With the rectangle at x 100, 600 wide, and a target 200 wide, column 1 reads from
            // 103 and the last column, 199, from 697, short of the edge at 700.
            const int sx = r.point.x + int(std::int64_t(x) * r.size.width / ASize.width);
            std::memcpy(&rgb[(std::size_t(y) * std::size_t(ASize.width) + std::size_t(x)) * 3],
                        src + std::size_t(sx) * 3, 3);
        }
    }
    stream->Write(rgb.data(), rgb.size());
    return EDS_ERR_OK;
}

// Ties the live view image to the stream's reference, not to the stream object; DownloadEvfImage
// looks it up again for each frame.
EdsError SimEdsSdk::CreateEvfImageRef(EdsStreamRef AStream, EdsEvfImageRef *AEvfImage)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FObjects.Find<SimEdsMemoryStream>(AStream))
        return EDS_ERR_INVALID_HANDLE;
    if (!AEvfImage)
        return EDS_ERR_INVALID_POINTER;
    *AEvfImage = FObjects.Create<SimEdsEvfImageRef>(AStream);
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::DownloadEvfImage(EdsCameraRef ACamera, EdsEvfImageRef AEvfImage)
{
    std::chrono::milliseconds delay{0};
    {
        // This first pass rejects bad calls before any waiting and reads the delay while FFaults
        // cannot be replaced.
        std::lock_guard<std::mutex> guard(FLock);
        if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
            return rc;
        if (!FObjects.Find<SimEdsEvfImageRef>(AEvfImage))
            return EDS_ERR_INVALID_HANDLE;
        delay = FFaults->LiveViewDelay();
    }
    // A slow camera: the frame takes its time on the cable, without holding up others.
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    // During the sleep another thread may have closed the session, pulled the cable or released
    // the references, so everything is checked again and no pointer is carried over.
    std::lock_guard<std::mutex> guard(FLock);
    if (const EdsError rc = Reachable(ACamera, true); rc != EDS_ERR_OK)
        return rc;
    const SimEdsEvfImageRef *evf = FObjects.Find<SimEdsEvfImageRef>(AEvfImage);
    SimEdsMemoryStream *stream = evf ? FObjects.Find<SimEdsMemoryStream>(evf->FStream) : nullptr;
    if (!stream)
        return EDS_ERR_INVALID_HANDLE;
    // The time is read after the delay, so the camera works from the moment of delivery, not of
    // the request.
    return FCamera->DownloadEvfImage(*stream, Clock::now());
}

EdsError SimEdsSdk::CreateMemoryStream(EdsUInt64 ASize, EdsStreamRef *AStream)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!AStream)
        return EDS_ERR_INVALID_POINTER;
    // Nothing the camera sends comes near this; a larger request is a caller's mistake.
    constexpr EdsUInt64 Largest = EdsUInt64(4) << 30;
    // The limit is 4,294,967,296 bytes, and a request of exactly that size is still let through.
    if (ASize > Largest)
        return EDS_ERR_MEM_ALLOC_FAILED;
    *AStream = FObjects.Create<SimEdsMemoryStream>(ASize);
    return EDS_ERR_OK;
}

EdsError SimEdsSdk::GetLength(EdsStreamRef AStream, EdsUInt64 *ALength)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimEdsMemoryStream *stream = FObjects.Find<SimEdsMemoryStream>(AStream);
    if (!stream)
        return EDS_ERR_INVALID_HANDLE;
    if (!ALength)
        return EDS_ERR_INVALID_POINTER;
    *ALength = stream->Length();
    return EDS_ERR_OK;
}

// The caller uses the pointer after the lock is dropped, so it must keep the stream referenced and
// not read while another call writes to it.
EdsError SimEdsSdk::GetPointer(EdsStreamRef AStream, void **APointer)
{
    std::lock_guard<std::mutex> guard(FLock);
    SimEdsMemoryStream *stream = FObjects.Find<SimEdsMemoryStream>(AStream);
    if (!stream)
        return EDS_ERR_INVALID_HANDLE;
    if (!APointer)
        return EDS_ERR_INVALID_POINTER;
    *APointer = stream->Pointer();
    return EDS_ERR_OK;
}
