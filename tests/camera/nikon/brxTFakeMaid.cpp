/*
 * Plays a camera module behind one C entry point. Call journals the commands it handles, looks up
 * a scripted result under the journal text, and answers from tables of capabilities, values,
 * items, frames and movie bytes. Objects form a chain of module, source, item and data object,
 * with one open record kept per kind. The client's callbacks are stored by CapSet; Async calls
 * them for queued events, and starting Acquire sends an item's chunks. The entry point finds the
 * fake through a global pointer, so the fake has to outlive the modules and objects opened on it.
 */
#include "tests/camera/nikon/brxTFakeMaid.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The entry point is a plain function with no object of its own, so it looks here. Keep one fake
// alive at a time: a second would take over the pointer, and the end of either clears it.
brxTFakeMaid *TheFake = nullptr;

QString Hex(std::uint32_t AValue)
{
    // Lower case without padding, so 26 becomes 0x1a. Scripted results are found by this exact
    // spelling.
    return QStringLiteral("0x") + QString::number(AValue, 16);
}

// Bytes of a value of that data type passed by address; 0 for the ones without a size.
std::size_t SizeOf(std::uint32_t ADataType)
{
    switch (ADataType) {
    case brxMaidData_Boolean:
        return 1;
    case brxMaidData_Integer:
    case brxMaidData_Unsigned:
        return 4;
    case brxMaidData_Float:
    case brxMaidData_Point:
        return 8;
    case brxMaidData_DateTime:
        return sizeof(brxMaidDateTime);
    case brxMaidData_Range:
        return sizeof(brxMaidRange);
    case brxMaidData_Array:
        return sizeof(NkMAIDArray);
    case brxMaidData_Enum:
        return sizeof(NkMAIDEnumLONG);
    default:
        // Callbacks end up here too, so CapSet stores an empty byte array for them, which still
        // shows that the capability was set.
        return 0;
    }
}

std::uint32_t KindOf(const NkMAIDObject *AObject)
{
    // Open puts the kind's number into refModule, so this is no real pointer and must not be
    // followed. A null object gives 0.
    return AObject ? std::uint32_t(reinterpret_cast<std::uintptr_t>(AObject->refModule)) : 0;
}

// Has no state of its own: symbol lookup and unloading read and count in the current fake, and
// throw when none is alive.
class FakeModule final : public brxTMaidModule
{
public:
    void *Symbol(const char *AName) const override
    {
        if (brxTFakeMaid::Current().FNoEntryPoint || std::strcmp(AName, brxMaidEntryPointName) != 0)
            return nullptr;
        return reinterpret_cast<void *>(&brxTFakeMaid::EntryPoint);
    }
    bool Unload() override
    {
        // Counts attempts, including those told to fail.
        ++brxTFakeMaid::Current().FUnloads;
        return !brxTFakeMaid::Current().FUnloadFails;
    }
};

} // namespace

brxTFakeMaid::brxTFakeMaid()
{
    TheFake = this;
    // A module, a source, an item and a data object as the driver needs them.
    AddCap(brxMaidObject_Module, brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set);
    AddCap(brxMaidObject_Module, brxMaidCap_Children, brxMaidData_Enum, brxMaidOp_Get | brxMaidOp_GetArray);
    AddCap(brxMaidObject_Source, brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set);
    AddCap(brxMaidObject_Source, brxMaidCap_Children, brxMaidData_Enum, brxMaidOp_Get | brxMaidOp_GetArray);
    AddCap(brxMaidObject_Source, brxMaidCap_IsAlive, brxMaidData_Boolean, brxMaidOp_Get);
    AddCap(brxMaidObject_Item, brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set);
    AddCap(brxMaidObject_Data, brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set);
    AddCap(brxMaidObject_Data, brxMaidCap_DataProc, brxMaidData_Callback, brxMaidOp_Set);
    AddCap(brxMaidObject_Data, brxMaidCap_Acquire, brxMaidData_Null, brxMaidOp_Start);
    // One byte, as CapGet copies exactly what is stored and a Boolean is one byte wide.
    FValues[brxMaidCap_IsAlive] = QByteArray(1, '\1');
}

brxTFakeMaid::~brxTFakeMaid()
{
    TheFake = nullptr;
}

brxTFakeMaid &brxTFakeMaid::Current()
{
    if (!TheFake)
        throw std::logic_error("no fake camera module alive");
    return *TheFake;
}

brxTMaidModule::Opener brxTFakeMaid::Opener()
{
    // Captures this, so the returned function must not be used after the fake is gone. The file
    // name is noted before the load can fail.
    return [this](const QString &AFile) -> std::unique_ptr<brxTMaidModule> {
        FOpened.append(AFile);
        if (FLoadFails)
            return nullptr;
        return std::make_unique<FakeModule>();
    };
}

void brxTFakeMaid::AddCap(std::uint32_t AKind, std::uint32_t ACap, std::uint32_t ADataType,
                          std::uint32_t AOperations)
{
    NkMAIDCapInfo info{};
    info.ulID = ACap;
    info.ulType = ADataType;
    info.ulOperations = AOperations;
    // GetCapInfo reports capabilities in the order they were added, and one added twice is listed
    // twice.
    FCaps[AKind].push_back(info);
}

void brxTFakeMaid::AddItem(std::uint32_t AID, std::uint32_t AFileDataType, QByteArray ABytes,
                           std::vector<std::uint32_t> AChunks)
{
    // Without chunk sizes the item goes out in one piece: 10 bytes give the single chunk 10. The
    // size has to be read before ABytes is moved away below.
    if (AChunks.empty())
        AChunks.push_back(std::uint32_t(ABytes.size()));
    FItems[AID] = Item{AFileDataType, std::move(ABytes), std::move(AChunks)};
    FSourceChildren.push_back(AID);
}

void brxTFakeMaid::QueueEvent(std::uint32_t AKind, std::uint32_t AEvent, intptr_t AData)
{
    FEvents.push_back({AKind, AEvent, AData});
}

void brxTFakeMaid::CallEventProc(std::uint32_t AKind, std::uint32_t AEvent, intptr_t AData)
{
    // Works on a copy, so a handler that sets a new callback does not change the one being called.
    // Without a callback for the kind the event is dropped.
    const brxMaidCallback proc = FEventProcs[AKind];
    if (proc.pProc)
        reinterpret_cast<brxMaidEventProc>(proc.pProc)(proc.refProc, AEvent, AData);
}

QStringList brxTFakeMaid::TakeJournal()
{
    // Returns just the entries since the last call: with 5 in the journal and 3 seen, the last 2.
    // The journal itself stays complete.
    const QStringList seen = FJournal.mid(FJournalSeen);
    FJournalSeen = int(FJournal.size());
    return seen;
}

int32_t brxTFakeMaid::Result(const QString &AEntry, int32_t AOtherwise) const
{
    const auto it = FResults.find(AEntry);
    return it == FResults.end() ? AOtherwise : it->second;
}

std::uint32_t brxTFakeMaid::IdOf(std::uint32_t AKind) const
{
    const auto it = FRecords.find(AKind);
    // The record is the client's own memory, noted by Open, so it has to stay valid while calls
    // are made on that object.
    return it == FRecords.end() || !it->second ? 0 : it->second->ulID;
}

std::vector<std::uint32_t> brxTFakeMaid::ChildrenOf(std::uint32_t AKind) const
{
    // A module has one fixed source and an item one fixed data object; only the source's list
    // varies, growing with AddItem and shrinking when an item has been taken whole.
    switch (AKind) {
    case brxMaidObject_Module:
        return {brxMaidId_FirstSource};
    case brxMaidObject_Source:
        return FSourceChildren;
    case brxMaidObject_Item:
        return {brxMaidId_ImageData};
    default:
        return {};
    }
}

int32_t brxTFakeMaid::EntryPoint(NkMAIDObject *AObject, uint32_t ACommand, uint32_t AParam,
                                 uint32_t ADataType, intptr_t AData, void *, intptr_t)
{
    return Current().Call(AObject, ACommand, AParam, ADataType, AData);
}

int32_t brxTFakeMaid::Call(NkMAIDObject *AObject, uint32_t ACommand, uint32_t AParam, uint32_t ADataType,
                           intptr_t AData)
{
    // These strings are built before the command is known; an object's journal entry names it by
    // ID, and a capability entry adds the capability after a comma.
    const std::uint32_t kind = KindOf(AObject);
    const QString id = Hex(IdOf(kind));
    const QString cap = id + u',' + Hex(AParam);
    void *data = reinterpret_cast<void *>(AData);
    switch (ACommand) {
    case brxMaidCommand_Open: {
        // The child's kind is the parent's plus one, which needs module, source, item and data to
        // be numbered in that order. A null object opens the module, whatever AParam says.
        const std::uint32_t child = AObject ? kind + 1 : std::uint32_t(brxMaidObject_Module);
        const std::uint32_t childId = AObject ? AParam : std::uint32_t(brxMaidId_Module);
        const QString entry = QStringLiteral("Open(") + Hex(childId) + u')';
        FJournal.append(entry);
        auto *record = static_cast<NkMAIDObject *>(data);
        record->ulType = child;
        record->ulID = childId;
        record->refModule = reinterpret_cast<void *>(std::uintptr_t(child));
        // Noted even when the scripted result is a failure. Opening another object of the same
        // kind replaces the record.
        FRecords[child] = record;
        // The data object has the same ID for every item, so Acquire needs this to know whose
        // bytes to send.
        if (child == brxMaidObject_Item)
            FOpenItem = childId;
        return Result(entry);
    }
    case brxMaidCommand_Close: {
        const QString entry = QStringLiteral("Close(") + id + u')';
        FJournal.append(entry);
        // Nothing is forgotten on closing: the record and the callbacks stay until they are
        // replaced.
        return Result(entry);
    }
    case brxMaidCommand_GetCapCount: {
        const QString entry = QStringLiteral("GetCapCount(") + id + u')';
        FJournal.append(entry);
        *static_cast<std::uint32_t *>(data) = std::uint32_t(FCaps[kind].size());
        return Result(entry);
    }
    case brxMaidCommand_GetCapInfo: {
        const QString entry = QStringLiteral("GetCapInfo(") + id + u')';
        FJournal.append(entry);
        const std::vector<NkMAIDCapInfo> &caps = FCaps[kind];
        // AParam is the room the client has: with 9 capabilities and room for 5, the first 5 are
        // copied.
        std::copy_n(caps.begin(), std::min<std::size_t>(AParam, caps.size()),
                    static_cast<NkMAIDCapInfo *>(data));
        return Result(entry);
    }
    case brxMaidCommand_CapGet:
    case brxMaidCommand_CapGetArray: {
        const bool array = ACommand == brxMaidCommand_CapGetArray;
        const QString entry =
            (array ? QStringLiteral("CapGetArray(") : QStringLiteral("CapGet(")) + cap + u')';
        FJournal.append(entry);
        // A scripted failure returns before Get and leaves the client's buffer untouched.
        const int32_t rc = Result(entry);
        if (rc != brxMaidResult_Success)
            return rc;
        return Get(kind, AParam, array, data);
    }
    case brxMaidCommand_CapSet: {
        const QString entry = QStringLiteral("CapSet(") + cap + u')';
        FJournal.append(entry);
        const int32_t rc = Result(entry);
        if (rc != brxMaidResult_Success)
            return rc;
        // There is one data callback for the whole fake, but one event callback for each kind of
        // object.
        if (ADataType == brxMaidData_Callback) {
            const brxMaidCallback callback = *static_cast<const brxMaidCallback *>(data);
            (AParam == brxMaidCap_DataProc ? FDataProc : FEventProcs[kind]) = callback;
        }
        FSets[AParam] = QByteArray(static_cast<const char *>(data), qsizetype(SizeOf(ADataType)));
        FSetTypes[AParam] = ADataType;
        return rc;
    }
    case brxMaidCommand_CapStart: {
        const QString entry = QStringLiteral("CapStart(") + cap + u')';
        FJournal.append(entry);
        const int32_t rc = Result(entry);
        // Unlike CapSet, a start is stored even when it is scripted to fail, so a test can still
        // see what was passed.
        FSetTypes[AParam] = ADataType;
        FStarts[AParam] =
            data ? QByteArray(static_cast<const char *>(data), qsizetype(SizeOf(ADataType))) : QByteArray();
        if (rc != brxMaidResult_Success || AParam != brxMaidCap_Acquire)
            return rc;
        return Acquire();
    }
    case brxMaidCommand_Async: {
        FJournal.append(QStringLiteral("Async(") + id + u')');
        // Emptied before the first callback, so an event queued by a handler waits for the next
        // Async and the loop's list does not change under it.
        const std::vector<Event> events = std::exchange(FEvents, {});
        for (const Event &event : events)
            CallEventProc(event.FKind, event.FEvent, event.FData);
        return FAsyncResult;
    }
    default:
        return brxMaidResult_NotSupported;
    }
}

int32_t brxTFakeMaid::Get(std::uint32_t AKind, std::uint32_t ACap, bool AArray, void *AData)
{
    // Children are read in two calls: the first gives the count and the 4-byte element size, the
    // second fills the buffer the client made from them, up to the ulElements it states.
    if (ACap == brxMaidCap_Children) {
        auto &list = *static_cast<NkMAIDEnumLONG *>(AData);
        const std::vector<std::uint32_t> ids = ChildrenOf(AKind);
        if (!AArray) {
            list.ulElements = std::uint32_t(ids.size());
            list.wPhysicalBytes = 4;
            return brxMaidResult_Success;
        }
        std::copy_n(ids.begin(), std::min<std::size_t>(ids.size(), list.ulElements),
                    static_cast<std::uint32_t *>(list.pData));
        return brxMaidResult_Success;
    }
    // Frames and movie bytes are handled before the general tables, because their answers depend
    // on a queue or on the requested offset.
    if (ACap == brxMaidCap_LiveViewImage)
        return LiveViewFrame(AArray, AData);
    if (ACap == brxMaidCap_MovieContents || ACap == brxMaidCap_MovieContents64)
        return MovieContents(ACap, AArray, AData);
    if (AArray) {
        const auto array = FArrays.find(ACap);
        if (array == FArrays.end())
            return brxMaidResult_NotSupported;
        auto &list = *static_cast<NkMAIDEnumLONG *>(AData);
        // ulElements is taken as a number of bytes here, and the smaller of room and stored size
        // is copied.
        std::memcpy(list.pData, array->second.constData(),
                    std::min<std::size_t>(list.ulElements, std::size_t(array->second.size())));
        return brxMaidResult_Success;
    }
    const auto it = FValues.find(ACap);
    if (it == FValues.end())
        return brxMaidResult_NotSupported;
    // Get is not told how large the client's buffer is, so a test must store a value of exactly
    // the size of the capability's type.
    std::memcpy(AData, it->second.constData(), std::size_t(it->second.size()));
    return brxMaidResult_Success;
}

int32_t brxTFakeMaid::LiveViewFrame(bool AArray, void *AData)
{
    auto &array = *static_cast<NkMAIDArray *>(AData);
    if (!AArray) {
        array = NkMAIDArray{};
        // Announces the set frame size, not that of the waiting frame, so a test can make the two
        // differ.
        array.ulElements = FFrameSize;
        array.wPhysicalBytes = 1;
        return brxMaidResult_Success;
    }
    if (FFrames.empty())
        return brxMaidResult_UnexpectedError;
    const QByteArray &frame = FFrames.front();
    // Room is elements times element width, a width below 1 counting as 1, in 64 bits so the
    // product cannot overflow. A frame of 120 bytes does not fit 100 elements of 1 byte; it stays
    // queued for another try.
    if (std::uint64_t(frame.size()) >
        std::uint64_t(array.ulElements) * std::max<std::int16_t>(1, array.wPhysicalBytes))
        return brxMaidResult_BufferSize;
    std::memcpy(array.pData, frame.constData(), std::size_t(frame.size()));
    array.ulElements = std::uint32_t(frame.size());
    // Last, because frame refers to the entry removed here.
    FFrames.erase(FFrames.begin());
    return brxMaidResult_Success;
}

int32_t brxTFakeMaid::MovieContents(std::uint32_t ACap, bool AArray, void *AData)
{
    const std::uint64_t size = std::uint64_t(FMovie.size());
    const bool wide = ACap == brxMaidCap_MovieContents64;
    if (!AArray) {
        // The announced size can be set apart from the real one, but reading below is still
        // bounded by the real bytes.
        const std::uint64_t announced = FMovieAnnounced.value_or(size);
        if (wide)
            static_cast<brxMaidMovieChunk64 *>(AData)->ullSize = announced;
        else
            static_cast<brxMaidMovieChunk32 *>(AData)->ulSize = std::uint32_t(announced);
        return brxMaidResult_Success;
    }
    std::uint64_t offset = 0, asked = 0;
    void *buffer = nullptr;
    if (wide) {
        const auto &r = *static_cast<const brxMaidMovieChunk64 *>(AData);
        offset = r.ullOffset;
        asked = r.ullSize;
        buffer = r.pBuffer;
    } else {
        const auto &r = *static_cast<const brxMaidMovieChunk32 *>(AData);
        offset = r.ulOffset;
        asked = r.ulSize;
        buffer = r.pBuffer;
    }
    // For a 1000-byte movie with chunks of at most 400, a request for 600 gets 400 at offset 0,
    // 200 at 800 and none at 1000. Checking the offset first keeps size - offset from wrapping
    // around.
    const std::uint64_t length =
        offset < size ? std::min<std::uint64_t>({asked, size - offset, FMovieChunk}) : 0;
    std::memcpy(buffer, FMovie.constData() + offset, std::size_t(length));
    // The client learns from the length how far it got; the fake keeps no position between calls.
    if (wide)
        static_cast<brxMaidMovieChunk64 *>(AData)->ullLength = length;
    else
        static_cast<brxMaidMovieChunk32 *>(AData)->ulLength = std::uint32_t(length);
    return brxMaidResult_Success;
}

int32_t brxTFakeMaid::Acquire()
{
    const auto it = FItems.find(FOpenItem);
    // Needs an opened item that was added before and a data callback set by the client.
    if (it == FItems.end() || !FDataProc.pProc)
        return brxMaidResult_UnexpectedError;
    const Item &item = it->second;
    brxMaidFileInfo info{};
    std::uint32_t start = 0;
    for (std::size_t index = 0; index < item.FChunks.size(); ++index) {
        const std::uint32_t length = item.FChunks[index];
        const std::uint32_t at = start;
        // Moves on before the skip check, so later chunks keep their true offsets: with chunks of
        // 4, 4 and 2 and the second skipped, the client gets offsets 0 and 8 and sees a gap.
        start += length;
        if (item.FSkipped.count(index))
            continue;
        QByteArray chunk = item.FBytes.mid(at, length);
        // Reset for each chunk, so after the loop bWhole is what the client's callback set for the
        // last chunk sent, not a leftover from an earlier one.
        info = brxMaidFileInfo{};
        info.ulFileDataType = item.FFileDataType;
        info.ulTotalLength = item.FAnnounced.value_or(std::uint32_t(item.FBytes.size()));
        info.ulStart = at;
        info.ulLength = length;
        const int32_t rc =
            reinterpret_cast<brxMaidDataProc>(FDataProc.pProc)(FDataProc.refProc, &info, chunk.data());
        // The client's refusal ends the transfer and becomes the result of CapStart; the item
        // stays among the source's children.
        if (rc != brxMaidResult_Success)
            return rc;
    }
    // Like a real module, it lets go of an item the client has whole.
    if (info.bWhole) {
        FWhole.insert(FOpenItem);
        // Later reads of the source's children no longer list the item, though its bytes stay in
        // FItems.
        std::erase(FSourceChildren, FOpenItem);
    }
    return brxMaidResult_Success;
}
