/*
 * Stands in for the EDSDK library: free functions with its signatures read and change the one live
 * brxTFakeEdsdk. Opener() returns a function that makes a FakeModule, whose Symbol() finds names
 * in the Exports table, so the driver calls these functions through pointers. A test prepares
 * files, properties, events and forced errors on the instance, lets the driver run, then reads the
 * journal and the counters. Pushed events wait until the driver calls EdsGetEvent. The instance
 * must exist before the opener is called and outlive any module still open.
 */
#include "tests/camera/canon/brxTFakeEdsdk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

brxTFakeEdsdk *TheFake = nullptr;

// Throws through Current() when no instance is alive, so a call that comes too late does not reach
// a null pointer.
brxTFakeEdsdk &F()
{
    return brxTFakeEdsdk::Current();
}

std::uintptr_t Key(EdsBaseRef ARef)
{
    return reinterpret_cast<std::uintptr_t>(ARef);
}

// Fixed handles below 100, where NewRef() starts, so Release() can tell them from counted
// references.
const EdsBaseRef CameraList = reinterpret_cast<EdsBaseRef>(std::uintptr_t(1));
const EdsBaseRef Camera = reinterpret_cast<EdsBaseRef>(std::uintptr_t(2));

// Lower-case digits without padding: 255 becomes 0xff, and expected journal entries must be
// written that way.
QString Hex(EdsUInt32 AValue)
{
    return QStringLiteral("0x") + QString::number(AValue, 16);
}

EdsError InitializeSDK()
{
    // Logged before the result is chosen, so a call forced to fail still shows in the journal.
    F().Log(QStringLiteral("EdsInitializeSDK"));
    return F().Result("EdsInitializeSDK");
}

EdsError TerminateSDK()
{
    F().Log(QStringLiteral("EdsTerminateSDK"));
    return F().Result("EdsTerminateSDK");
}

// Keeps no count, so a single Release() drops an item or stream however often it was retained.
EdsUInt32 Retain(EdsBaseRef)
{
    return 1;
}

EdsUInt32 Release(EdsBaseRef ARef)
{
    brxTFakeEdsdk &fake = F();
    const std::uintptr_t key = Key(ARef);
    // A key sits in one map at most, so erasing it from all three is harmless. Keys 1 and 2, the
    // list and the camera, are logged but not counted.
    if (key >= 100) {
        fake.FItems.erase(key);
        fake.FStreams.erase(key);
        fake.FEvfStreams.erase(key);
        --fake.FLiveRefs;
    }
    fake.Log(QStringLiteral("EdsRelease(") + QString::number(key) + u')');
    return fake.Result("EdsRelease");
}

// The handle is written before the result is taken, so a forced error still leaves *AList set.
EdsError GetCameraList(EdsCameraListRef *AList)
{
    F().Log(QStringLiteral("EdsGetCameraList"));
    *AList = CameraList;
    return F().Result("EdsGetCameraList");
}

EdsError GetChildCount(EdsBaseRef, EdsUInt32 *ACount)
{
    F().Log(QStringLiteral("EdsGetChildCount"));
    *ACount = F().FCameraCount;
    return F().Result("EdsGetChildCount");
}

// Every index yields the same camera, also when FCameraCount is above 1.
EdsError GetChildAtIndex(EdsBaseRef, EdsInt32 AIndex, EdsBaseRef *AChild)
{
    F().Log(QStringLiteral("EdsGetChildAtIndex(%1)").arg(AIndex));
    *AChild = Camera;
    return F().Result("EdsGetChildAtIndex");
}

EdsError OpenSession(EdsCameraRef)
{
    F().Log(QStringLiteral("EdsOpenSession"));
    return F().Result("EdsOpenSession");
}

EdsError CloseSession(EdsCameraRef)
{
    F().Log(QStringLiteral("EdsCloseSession"));
    return F().Result("EdsCloseSession");
}

EdsError SendCommand(EdsCameraRef, EdsCameraCommand ACommand, EdsInt32 AParam)
{
    F().Log(QStringLiteral("EdsSendCommand(%1,%2)").arg(Hex(ACommand)).arg(AParam));
    return F().Result("EdsSendCommand");
}

EdsError SendStatusCommand(EdsCameraRef, EdsCameraStatusCommand ACommand, EdsInt32 AParam)
{
    F().Log(QStringLiteral("EdsSendStatusCommand(%1,%2)").arg(ACommand).arg(AParam));
    return F().Result("EdsSendStatusCommand");
}

// The row is found by id and parameter together. A missing row returns at once and leaves a result
// queued for this function unused.
EdsError GetPropertySize(EdsBaseRef, EdsPropertyID AId, EdsInt32 AParam, EdsDataType *AType, EdsUInt32 *ASize)
{
    const auto it = F().FProperties.find({AId, AParam});
    if (it == F().FProperties.end())
        return EDS_ERR_PROPERTIES_UNAVAILABLE;
    *AType = it->second.first;
    *ASize = EdsUInt32(it->second.second.size());
    return F().Result("EdsGetPropertySize");
}

EdsError GetPropertyData(EdsBaseRef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, EdsVoid *AData)
{
    const auto it = F().FProperties.find({AId, AParam});
    if (it == F().FProperties.end())
        return EDS_ERR_PROPERTIES_UNAVAILABLE;
    // Copies the smaller of the two sizes: with 4 bytes stored and 16 asked for, the last 12 of
    // the caller's buffer stay as they were.
    std::memcpy(AData, it->second.second.constData(), std::min<std::size_t>(ASize, it->second.second.size()));
    return F().Result("EdsGetPropertyData");
}

// Only records the write: FProperties is not changed, so a later read still gives what the test
// set there.
EdsError SetPropertyData(EdsBaseRef, EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize,
                         const EdsVoid *AData)
{
    // Zeroed because a value shorter than 4 bytes fills only part of value[0]; bytes past the
    // eighth are not shown.
    EdsUInt32 value[2] = {0, 0};
    std::memcpy(value, AData, std::min<std::size_t>(ASize, sizeof value));
    // A point shows both its coordinates.
    const QString shown = ASize == sizeof(EdsPoint)
                              ? QStringLiteral("%1:%2").arg(EdsInt32(value[0])).arg(EdsInt32(value[1]))
                              : QString::number(value[0]);
    F().Log(
        QStringLiteral("EdsSetPropertyData(%1,%2,%3,%4)").arg(Hex(AId)).arg(AParam).arg(ASize).arg(shown));
    return F().Result("EdsSetPropertyData");
}

EdsError GetPropertyDesc(EdsBaseRef, EdsPropertyID AId, EdsPropertyDesc *ADesc)
{
    const auto it = F().FDescs.find(AId);
    if (it == F().FDescs.end())
        return EDS_ERR_NOT_SUPPORTED;
    // Taken before ADesc is touched, so on a forced error the caller's structure keeps its
    // contents.
    if (const EdsError rc = F().Result("EdsGetPropertyDesc"); rc != EDS_ERR_OK)
        return rc;
    *ADesc = EdsPropertyDesc{};
    ADesc->numElements = EdsInt32(it->second.size());
    std::copy_n(it->second.begin(), std::min<std::size_t>(it->second.size(), kEdsPropertyDescMaxValues),
                ADesc->propDesc);
    return EDS_ERR_OK;
}

// One slot per kind of event: a new registration replaces the last, and a null handler makes
// GetEvent() drop that kind. The handler is stored even when the forced result is an error, and
// AEvent is logged but not used as a filter.
EdsError SetStateHandler(EdsCameraRef, EdsStateEvent AEvent, EdsStateEventHandler AHandler, EdsVoid *AContext)
{
    F().Log(QStringLiteral("EdsSetCameraStateEventHandler(%1)").arg(Hex(AEvent)));
    F().FStateHandler = AHandler;
    F().FStateContext = AContext;
    return F().Result("EdsSetCameraStateEventHandler");
}

EdsError SetPropertyHandler(EdsCameraRef, EdsPropertyEvent AEvent, EdsPropertyEventHandler AHandler,
                            EdsVoid *AContext)
{
    F().Log(QStringLiteral("EdsSetPropertyEventHandler(%1)").arg(Hex(AEvent)));
    F().FPropertyHandler = AHandler;
    F().FPropertyContext = AContext;
    return F().Result("EdsSetPropertyEventHandler");
}

EdsError SetObjectHandler(EdsCameraRef, EdsObjectEvent AEvent, EdsObjectEventHandler AHandler,
                          EdsVoid *AContext)
{
    F().Log(QStringLiteral("EdsSetObjectEventHandler(%1)").arg(Hex(AEvent)));
    F().FObjectHandler = AHandler;
    F().FObjectContext = AContext;
    return F().Result("EdsSetObjectEventHandler");
}

// Delivers the queued events in the order they were pushed, from inside this call. An event whose
// kind has no handler is dropped.
EdsError GetEvent()
{
    brxTFakeEdsdk &fake = F();
    // The queue is emptied before any handler runs, so an event pushed by a handler waits for the
    // next call and cannot disturb this loop.
    const std::vector<brxTFakeEdsdk::Event> events = std::move(fake.FEvents);
    fake.FEvents.clear();
    for (const brxTFakeEdsdk::Event &e : events) {
        if (e.FKind == 0 && fake.FPropertyHandler)
            fake.FPropertyHandler(e.FEvent, e.FId, e.FParam, fake.FPropertyContext);
        else if (e.FKind == 1 && fake.FObjectHandler)
            fake.FObjectHandler(e.FEvent, e.FRef, fake.FObjectContext);
        else if (e.FKind == 2 && fake.FStateHandler)
            fake.FStateHandler(e.FEvent, 0, fake.FStateContext);
    }
    return EDS_ERR_OK;
}

EdsError SetCapacity(EdsCameraRef, EdsCapacity ACapacity)
{
    F().Log(QStringLiteral("EdsSetCapacity(%1,%2,%3)")
                .arg(ACapacity.numberOfFreeClusters)
                .arg(ACapacity.bytesPerSector)
                .arg(ACapacity.reset));
    return F().Result("EdsSetCapacity");
}

EdsError GetDirectoryItemInfo(EdsDirectoryItemRef AItem, EdsDirectoryItemInfo *AInfo)
{
    const auto it = F().FItems.find(Key(AItem));
    if (it == F().FItems.end())
        return EDS_ERR_INVALID_HANDLE;
    *AInfo = it->second.FInfo;
    return F().Result("EdsGetDirectoryItemInfo");
}

// Copies the item's next ASize bytes to the same offset in the stream. A file of 100 bytes fetched
// as 60 and 40 leaves FRead at 60, then 100. Errors come from the checks here and
// FFailDownloadCall, not from Result().
EdsError Download(EdsDirectoryItemRef AItem, EdsUInt64 ASize, EdsStreamRef AStream)
{
    brxTFakeEdsdk &fake = F();
    const auto item = fake.FItems.find(Key(AItem));
    const auto stream = fake.FStreams.find(Key(AStream));
    if (item == fake.FItems.end() || stream == fake.FStreams.end())
        return EDS_ERR_INVALID_HANDLE;
    // Recorded ahead of the length check, so a refused block size is listed too.
    fake.FDownloadSizes.push_back(ASize);
    brxTFakeEdsdk::Item &i = item->second;
    // With 100 bytes and 60 read, asking for 41 is refused and does not count towards
    // FFailDownloadCall.
    if (qint64(ASize) > i.FBytes.size() - i.FRead)
        return EDS_ERR_INVALID_LENGTH;
    // Calls count from 1, so the default 0 never matches. A failed block still moves FRead on, so
    // later blocks can succeed, but FBroken makes DownloadComplete() refuse the item.
    if (++i.FCalls == fake.FFailDownloadCall) {
        i.FBroken = true;
        i.FRead += qint64(ASize);
        return EDS_ERR_COMM_USB_BUS_ERR;
    }
    stream->second.replace(i.FRead, qint64(ASize), i.FBytes.mid(i.FRead, qint64(ASize)));
    i.FRead += qint64(ASize);
    return EDS_ERR_OK;
}

EdsError DownloadComplete(EdsDirectoryItemRef AItem)
{
    const auto it = F().FItems.find(Key(AItem));
    if (it == F().FItems.end())
        return EDS_ERR_INVALID_HANDLE;
    F().Log(QStringLiteral("EdsDownloadComplete"));
    if (it->second.FBroken || it->second.FRead != it->second.FBytes.size())
        return EDS_ERR_INCOMPLETE_TRANSFER;
    return F().Result("EdsDownloadComplete");
}

EdsError Unsupported()
{
    return EDS_ERR_NOT_SUPPORTED;
}

// A reference is taken only on success, so a forced error leaves FLiveRefs unchanged.
EdsError CreateImageRef(EdsStreamRef, EdsImageRef *AImage)
{
    if (const EdsError rc = F().Result("EdsCreateImageRef"); rc != EDS_ERR_OK)
        return rc;
    *AImage = F().NewRef();
    return EDS_ERR_OK;
}

EdsError GetImageInfo(EdsImageRef, EdsImageSource ASource, EdsImageInfo *AInfo)
{
    if (const EdsError rc = F().Result("EdsGetImageInfo"); rc != EDS_ERR_OK)
        return rc;
    if (ASource != kEdsImageSrc_FullView)
        return EDS_ERR_INVALID_PARAMETER;
    *AInfo = EdsImageInfo{};
    AInfo->width = F().FEvfWidth;
    AInfo->height = F().FEvfHeight;
    return EDS_ERR_OK;
}

EdsError GetImage(EdsImageRef, EdsImageSource, EdsTargetImageType, EdsRect, EdsSize, EdsStreamRef)
{
    return Unsupported();
}

EdsError CreateEvfImageRef(EdsStreamRef AStream, EdsEvfImageRef *AEvfImage)
{
    if (const EdsError rc = F().Result("EdsCreateEvfImageRef"); rc != EDS_ERR_OK)
        return rc;
    *AEvfImage = F().NewRef();
    // The stream is looked up only at download, through this key.
    F().FEvfStreams[Key(*AEvfImage)] = Key(AStream);
    return EDS_ERR_OK;
}

EdsError DownloadEvfImage(EdsCameraRef, EdsEvfImageRef AEvfImage)
{
    brxTFakeEdsdk &fake = F();
    if (const EdsError rc = fake.Result("EdsDownloadEvfImage"); rc != EDS_ERR_OK)
        return rc;
    const auto evf = fake.FEvfStreams.find(Key(AEvfImage));
    if (evf == fake.FEvfStreams.end())
        return EDS_ERR_INVALID_HANDLE;
    const auto stream = fake.FStreams.find(evf->second);
    if (stream == fake.FStreams.end())
        return EDS_ERR_INVALID_HANDLE;
    // Replaces the whole stream, so its length becomes that of the frame whatever size it was
    // created with. A pointer taken earlier must be fetched again.
    stream->second = fake.FEvfFrame;
    return EDS_ERR_OK;
}

EdsError CreateMemoryStream(EdsUInt64 ASize, EdsStreamRef *AStream)
{
    if (const EdsError rc = F().Result("EdsCreateMemoryStream"); rc != EDS_ERR_OK)
        return rc;
    *AStream = F().NewRef();
    // Zero-filled at full size, so GetLength() reports ASize before any block has arrived.
    F().FStreams[Key(*AStream)] = QByteArray(qsizetype(ASize), '\0');
    return EDS_ERR_OK;
}

EdsError GetLength(EdsStreamRef AStream, EdsUInt64 *ALength)
{
    const auto it = F().FStreams.find(Key(AStream));
    if (it == F().FStreams.end())
        return EDS_ERR_INVALID_HANDLE;
    *ALength = EdsUInt64(it->second.size());
    return EDS_ERR_OK;
}

// data() gives the stream its own buffer if it shares one with FEvfFrame, so writing through the
// pointer leaves the test's frame alone.
EdsError GetPointer(EdsStreamRef AStream, EdsVoid **APointer)
{
    const auto it = F().FStreams.find(Key(AStream));
    if (it == F().FStreams.end())
        return EDS_ERR_INVALID_HANDLE;
    *APointer = it->second.data();
    return EDS_ERR_OK;
}

struct Export
{
    const char *FName;
    void *FAddress;
};

template <typename TFunction> void *Address(TFunction *AFunction)
{
    return reinterpret_cast<void *>(AFunction);
}

// The cast drops each signature, so a function here must match the type its caller casts back to.
const Export Exports[] = {
    {"EdsInitializeSDK", Address(&InitializeSDK)},
    {"EdsTerminateSDK", Address(&TerminateSDK)},
    {"EdsRetain", Address(&Retain)},
    {"EdsRelease", Address(&Release)},
    {"EdsGetCameraList", Address(&GetCameraList)},
    {"EdsGetChildCount", Address(&GetChildCount)},
    {"EdsGetChildAtIndex", Address(&GetChildAtIndex)},
    {"EdsOpenSession", Address(&OpenSession)},
    {"EdsCloseSession", Address(&CloseSession)},
    {"EdsSendCommand", Address(&SendCommand)},
    {"EdsSendStatusCommand", Address(&SendStatusCommand)},
    {"EdsGetPropertySize", Address(&GetPropertySize)},
    {"EdsGetPropertyData", Address(&GetPropertyData)},
    {"EdsSetPropertyData", Address(&SetPropertyData)},
    {"EdsGetPropertyDesc", Address(&GetPropertyDesc)},
    {"EdsSetCameraStateEventHandler", Address(&SetStateHandler)},
    {"EdsSetPropertyEventHandler", Address(&SetPropertyHandler)},
    {"EdsSetObjectEventHandler", Address(&SetObjectHandler)},
    {"EdsGetEvent", Address(&GetEvent)},
    {"EdsSetCapacity", Address(&SetCapacity)},
    {"EdsGetDirectoryItemInfo", Address(&GetDirectoryItemInfo)},
    {"EdsDownload", Address(&Download)},
    {"EdsDownloadComplete", Address(&DownloadComplete)},
    {"EdsCreateImageRef", Address(&CreateImageRef)},
    {"EdsGetImageInfo", Address(&GetImageInfo)},
    {"EdsGetImage", Address(&GetImage)},
    {"EdsCreateEvfImageRef", Address(&CreateEvfImageRef)},
    {"EdsDownloadEvfImage", Address(&DownloadEvfImage)},
    {"EdsCreateMemoryStream", Address(&CreateMemoryStream)},
    {"EdsGetLength", Address(&GetLength)},
    {"EdsGetPointer", Address(&GetPointer)},
};

// Counts in FOpenModules from construction to a successful Unload() or, without one, to
// destruction; FOpen keeps it from being taken off twice. If the fake died first, F() would throw
// inside the destructor and end the process.
class FakeModule final : public brxTEdsdkModule
{
public:
    FakeModule() { ++F().FOpenModules; }
    ~FakeModule() override
    {
        if (FOpen)
            --F().FOpenModules;
    }

    void *Symbol(const char *AName) const override
    {
        if (F().FMissing.count(QString::fromLatin1(AName)))
            return nullptr;
        for (const Export &e : Exports)
            if (std::strcmp(e.FName, AName) == 0)
                return e.FAddress;
        return nullptr;
    }

    bool Unload() override
    {
        F().Log(QStringLiteral("Unload"));
        // A failed unload leaves FOpen set, so the module counts as open until it is destroyed.
        if (F().FUnloadFails)
            return false;
        if (FOpen)
            --F().FOpenModules;
        FOpen = false;
        return true;
    }

private:
    bool FOpen = true;
};

} // namespace

// A second instance throws before TheFake changes, so the first stays in use.
brxTFakeEdsdk::brxTFakeEdsdk()
{
    if (TheFake)
        throw std::logic_error("one fake camera library at a time");
    TheFake = this;
}

brxTFakeEdsdk::~brxTFakeEdsdk()
{
    TheFake = nullptr;
}

brxTFakeEdsdk &brxTFakeEdsdk::Current()
{
    if (!TheFake)
        throw std::logic_error("no fake camera library");
    return *TheFake;
}

// The lambda captures nothing and finds whichever fake is alive when it is called. The path is
// ignored, and "Load" is logged even when the load fails.
brxTEdsdkModule::Opener brxTFakeEdsdk::Opener()
{
    return [](const QString &) -> std::unique_ptr<brxTEdsdkModule> {
        F().Log(QStringLiteral("Load"));
        if (F().FLoadFails)
            return nullptr;
        return std::make_unique<FakeModule>();
    };
}

// Numbers rise from 100 and are not reused after a release, so a stale reference finds no row.
EdsBaseRef brxTFakeEdsdk::NewRef()
{
    ++FLiveRefs;
    return reinterpret_cast<EdsBaseRef>(FNextRef++);
}

EdsBaseRef brxTFakeEdsdk::AddItem(const char *AName, QByteArray ABytes, EdsUInt32 AGroup)
{
    const EdsBaseRef ref = NewRef();
    Item &item = FItems[Key(ref)];
    item.FInfo.size = EdsUInt64(ABytes.size());
    item.FInfo.groupID = AGroup;
    // FInfo starts zeroed and the last character is never written, so a name that is too long is
    // cut but still terminated.
    std::strncpy(item.FInfo.szFileName, AName, kEdsMaxFileNameLength - 1);
    item.FBytes = std::move(ABytes);
    return ref;
}

// The leading number is the kind by which GetEvent() picks the handler.
void brxTFakeEdsdk::PushObject(EdsObjectEvent AEvent, EdsBaseRef AItem)
{
    FEvents.push_back({1, AEvent, 0, 0, AItem});
}

void brxTFakeEdsdk::PushProperty(EdsPropertyEvent AEvent, EdsPropertyID AId, EdsUInt32 AParam)
{
    FEvents.push_back({0, AEvent, AId, AParam, nullptr});
}

void brxTFakeEdsdk::PushState(EdsStateEvent AEvent)
{
    FEvents.push_back({2, AEvent, 0, 0, nullptr});
}

void brxTFakeEdsdk::SetProperty(EdsPropertyID AId, EdsDataType AType, QByteArray AData, EdsInt32 AParam)
{
    FProperties[{AId, AParam}] = {AType, std::move(AData)};
}

void brxTFakeEdsdk::SetValue(EdsPropertyID AId, EdsUInt32 AValue, EdsInt32 AParam)
{
    SetProperty(AId, kEdsDataType_UInt32, QByteArray(reinterpret_cast<const char *>(&AValue), sizeof AValue),
                AParam);
}

// Takes the next entry in FQueued, else the standing one in FResults, else AOtherwise. With two
// results queued, the third call falls back. Each call uses up one entry, so a fake function must
// ask only once.
EdsError brxTFakeEdsdk::Result(const char *AName, EdsError AOtherwise)
{
    const QString name = QString::fromLatin1(AName);
    if (const auto queued = FQueued.find(name); queued != FQueued.end() && !queued->second.empty()) {
        const EdsError rc = queued->second.front();
        queued->second.pop_front();
        return rc;
    }
    const auto it = FResults.find(name);
    return it == FResults.end() ? AOtherwise : it->second;
}

// Moves the mark to the end: with 3 entries seen and 5 logged it returns the last 2, then nothing
// until more are logged.
QStringList brxTFakeEdsdk::TakeJournal()
{
    const QStringList fresh = FJournal.mid(FJournalSeen);
    FJournalSeen = int(FJournal.size());
    return fresh;
}

// The bracket keeps a name from matching a longer one: EdsSetProperty does not find
// EdsSetPropertyData(...). The whole journal is searched, including entries TakeJournal() already
// returned.
QStringList brxTFakeEdsdk::Calls(const QString &AName) const
{
    QStringList out;
    for (const QString &entry : FJournal)
        if (entry == AName || entry.startsWith(AName + u'('))
            out.append(entry);
    return out;
}
