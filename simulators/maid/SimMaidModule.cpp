/*
 * Answers the client's commands on a tree of module, source, item and data objects, with one
 * simulated camera behind it. Call journals a command and passes it to a handler, which takes
 * FLock, looks the object up and checks capability, data type and pointer before it touches the
 * camera. The client's procedures run with FLock released, since they may call back into the
 * module. A dropped cable is a flag that most handlers test through Reachable; opening the module
 * again clears it and replaces the camera.
 */
#include "simulators/maid/SimMaidModule.h"

#include "simulators/rig/SimRigLibraryPath.h"
#include "simulators/rig/SimRigTrigger.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <thread>

namespace {

struct CapRow
{
    std::uint32_t FCap;
    std::uint32_t FDataType;
    std::uint32_t FOperations;
    const char *FDescription;
};

// For values read in two steps: CapGet tells the size, CapGetArray fills the client's buffer.
constexpr std::uint32_t Listed = brxMaidOp_Get | brxMaidOp_GetArray;

constexpr CapRow ModuleCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_Children, brxMaidData_Enum, Listed, "Sources"},
};
// These rows are the same for each body; CapsOf appends the camera's own properties after them.
constexpr CapRow SourceCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_IsAlive, brxMaidData_Boolean, brxMaidOp_Get, "Camera connected"},
    {brxMaidCap_Children, brxMaidData_Enum, Listed, "Captured files"},
    {brxMaidCap_Capture, brxMaidData_Null, brxMaidOp_Start, "Capture"},
    {brxMaidCap_AutoFocus, brxMaidData_Null, brxMaidOp_Start, "Autofocus"},
    {brxMaidCap_CaptureAF, brxMaidData_Null, brxMaidOp_Start, "Capture with autofocus"},
    {brxMaidCap_TerminateCapture, brxMaidData_Range, brxMaidOp_Start, "End capture"},
    {brxMaidCap_WBPreCapture, brxMaidData_Null, brxMaidOp_Start, "Measure preset white balance"},
};
constexpr CapRow ItemCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_Children, brxMaidData_Enum, Listed, "Data objects"},
};
constexpr CapRow DataCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_DataProc, brxMaidData_Callback, brxMaidOp_Set, "Data procedure"},
    {brxMaidCap_Acquire, brxMaidData_Null, brxMaidOp_Start, "Acquire"},
};
// A movie's data object hands its contents over in chunks the client asks for; the Z
// series with 64-bit offsets.
constexpr CapRow MovieDataCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_MovieContents, brxMaidData_Generic, Listed, "Movie file"},
};
constexpr CapRow ZMovieDataCaps[] = {
    {brxMaidCap_EventProc, brxMaidData_Callback, brxMaidOp_Set, "Event procedure"},
    {brxMaidCap_MovieContents64, brxMaidData_Generic, Listed, "Movie file"},
};

// The record starts zeroed and the copy stops one short of the field, so a long description is cut
// and still ends with a terminator.
NkMAIDCapInfo InfoOf(std::uint32_t ACap, std::uint32_t ADataType, std::uint32_t AOperations,
                     const std::string &ADescription)
{
    NkMAIDCapInfo info{};
    info.ulID = ACap;
    info.ulType = ADataType;
    info.ulOperations = AOperations;
    std::strncpy(info.szDescription, ADescription.c_str(), sizeof info.szDescription - 1);
    return info;
}

template <std::size_t N> void Append(std::vector<NkMAIDCapInfo> &AInfos, const CapRow (&ARows)[N])
{
    for (const CapRow &row : ARows)
        AInfos.push_back(InfoOf(row.FCap, row.FDataType, row.FOperations, row.FDescription));
}

const char *CommandName(std::uint32_t ACommand)
{
    switch (ACommand) {
    case brxMaidCommand_Async:
        return "Async";
    case brxMaidCommand_Open:
        return "Open";
    case brxMaidCommand_Close:
        return "Close";
    case brxMaidCommand_GetCapCount:
        return "GetCapCount";
    case brxMaidCommand_GetCapInfo:
        return "GetCapInfo";
    case brxMaidCommand_CapStart:
        return "CapStart";
    case brxMaidCommand_CapSet:
        return "CapSet";
    case brxMaidCommand_CapGet:
        return "CapGet";
    case brxMaidCommand_CapGetArray:
        return "CapGetArray";
    default:
        return "Command";
    }
}

} // namespace

// Built on the first call and shared by all the exported functions. Construction of a local static
// is thread-safe in C++.
SimMaidModule &SimMaidModule::Instance()
{
    static SimMaidModule module;
    return module;
}

SimMaidModule::SimMaidModule() : FIdentity(SimMaidIdentity::Of(SimRigLibraryPath()))
{}

// Withdraws the callback, as the rig would otherwise keep a pointer to an object that is gone.
SimMaidModule::~SimMaidModule()
{
    Register(false);
}

// Does nothing when the state is already right, so callers need not know whether the module is
// registered. OpenChild, Close and Acquire get here with FLock held.
void SimMaidModule::Register(bool AActive)
{
    if (AActive == FRegistered)
        return;
    SimRig_SetActiveCamera(AActive ? &SimMaidModule::OnShutterLine : nullptr, AActive ? this : nullptr);
    FRegistered = AActive;
}

// A plain function for the rig's callback, with the module as its context. The line is passed on
// only while a camera is plugged in and its source is open.
void SimMaidModule::OnShutterLine(void *AContext, int AClosed)
{
    auto *module = static_cast<SimMaidModule *>(AContext);
    std::lock_guard<std::mutex> guard(module->FLock);
    if (module->FCamera && !module->FUnplugged && module->FObjects.FirstOf(brxMaidObject_Source))
        module->FCamera->ShutterLine(AClosed != 0, Clock::now());
}

// Takes no lock itself: the caller holds FLock. The camera object stays until OpenModule replaces
// it, so the functions that test only FCamera go on working.
void SimMaidModule::Unplug()
{
    FUnplugged = true;
    Register(false);
}

// Body and file joined by a bar, such as "Nikon D850|Type0022.md3".
std::string SimMaidModule::Identity() const
{
    return FIdentity.FBody + '|' + FIdentity.FFile;
}

// Runs before the command is carried out, so refused commands are in the journal too. An object
// that is not found is recorded with id 0.
void SimMaidModule::Record(NkMAIDObject *AObject, std::uint32_t ACommand, std::uint32_t AParam)
{
    std::uint32_t id = 0;
    {
        // The lock covers only the lookup; the id is copied out because the object may be closed
        // once the lock is released.
        std::lock_guard<std::mutex> guard(FLock);
        if (const SimMaidObject *object = FObjects.Find(AObject))
            id = object->FID;
    }
    const char *name = CommandName(ACommand);
    switch (ACommand) {
    case brxMaidCommand_Open:
        // Opening records the id of the child asked for, not that of its parent. A null parent
        // means the module itself.
        FJournal.Record(name, {AObject ? AParam : std::uint32_t(brxMaidId_Module)});
        break;
    case brxMaidCommand_CapStart:
    case brxMaidCommand_CapSet:
    case brxMaidCommand_CapGet:
    case brxMaidCommand_CapGetArray:
        FJournal.Record(name, {id, AParam});
        break;
    default:
        FJournal.Record(name, {id});
        break;
    }
}

// Holds no lock here: each handler takes FLock, which is not recursive, so a handler must not call
// another one that locks.
std::int32_t SimMaidModule::Call(NkMAIDObject *AObject, std::uint32_t ACommand, std::uint32_t AParam,
                                 std::uint32_t ADataType, std::intptr_t AData)
{
    Record(AObject, ACommand, AParam);
    switch (ACommand) {
    case brxMaidCommand_Async:
        return Async(AObject);
    case brxMaidCommand_Open:
        return AObject ? OpenChild(AObject, AParam, ADataType, AData) : OpenModule(ADataType, AData);
    case brxMaidCommand_Close:
        return Close(AObject);
    case brxMaidCommand_GetCapCount:
        return CapCount(AObject, ADataType, AData);
    case brxMaidCommand_GetCapInfo:
        return CapInfo(AObject, AParam, ADataType, AData);
    case brxMaidCommand_CapGet:
        return CapGet(AObject, AParam, ADataType, AData, false);
    case brxMaidCommand_CapGetArray:
        return CapGet(AObject, AParam, ADataType, AData, true);
    case brxMaidCommand_CapSet:
        return CapSet(AObject, AParam, ADataType, AData);
    case brxMaidCommand_CapStart:
        return CapStart(AObject, AParam, ADataType, AData);
    default:
        return brxMaidResult_NotSupported;
    }
}

// ---------------------------------------------------------------------------------------
// The object tree

std::int32_t SimMaidModule::OpenModule(std::uint32_t ADataType, std::intptr_t AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    if (ADataType != brxMaidData_Object)
        return brxMaidResult_UnexpectedDataType;
    if (!AData)
        return brxMaidResult_UnexpectedError;
    // Only one module object can be open at a time.
    if (FObjects.FirstOf(brxMaidObject_Module))
        return brxMaidResult_UnexpectedError;
    // The set-up is read again at each opening, so a changed sim.ini takes effect without
    // reloading the library.
    FConfig = SimMaidConfig::Load(FIdentity.FModulesFolder + "sim.ini");
    // A camera that dropped off the cable comes back fresh; one that stayed keeps its
    // settings and the files it holds.
    if (FUnplugged)
        FCamera.reset();
    FUnplugged = false;
    // The module opens even when no camera can be made. It then lists no children, and OpenChild
    // refuses the source.
    if (!FCamera && FIdentity.FServesBody)
        if (const SimMaidBody *body = SimMaidBody::Find(FIdentity.FBody))
            FCamera = std::make_unique<SimMaidCamera>(*body, FConfig, FEvents);
    // Events left from an earlier session must not reach the new client.
    FEvents.Clear();
    FObjects.Open(*reinterpret_cast<NkMAIDObject *>(AData), brxMaidObject_Module, brxMaidId_Module, 0);
    return brxMaidResult_Success;
}

std::int32_t SimMaidModule::OpenChild(NkMAIDObject *AParent, std::uint32_t AID, std::uint32_t ADataType,
                                      std::intptr_t AData)
{
    // The parent's kind decides what is opened: a module opens the source, a source an item, an
    // item its data object. Data objects have no children and answer that this is not supported.
    std::lock_guard<std::mutex> guard(FLock);
    const SimMaidObject *parent = FObjects.Find(AParent);
    if (!parent)
        return brxMaidResult_ZombieObject;
    if (ADataType != brxMaidData_Object)
        return brxMaidResult_UnexpectedDataType;
    if (!AData)
        return brxMaidResult_UnexpectedError;
    auto &record = *reinterpret_cast<NkMAIDObject *>(AData);
    const std::uintptr_t parentHandle = FObjects.HandleOf(AParent);
    switch (parent->FKind) {
    case brxMaidObject_Module:
        // A body outside this file's family is no camera this module drives.
        if (!FIdentity.FServesBody)
            return brxMaidResult_NotSupported;
        if (FConfig.FNoCamera || FUnplugged || !FCamera)
            return brxMaidResult_HardwareError;
        if (AID != brxMaidId_FirstSource)
            return brxMaidResult_ValueOutOfBounds;
        // One source at a time; FirstOf then finds the only one for events and the shutter line.
        if (FObjects.FirstOf(brxMaidObject_Source))
            return brxMaidResult_UnexpectedError;
        FObjects.Open(record, brxMaidObject_Source, AID, parentHandle);
        // From here on the rig's shutter line reaches this camera, until the source or the module
        // is closed or the cable drops.
        Register(true);
        return brxMaidResult_Success;
    case brxMaidObject_Source:
        if (const std::int32_t rc = Reachable(*parent); rc != brxMaidResult_Success)
            return rc;
        if (!FCamera->Item(AID))
            return brxMaidResult_ValueOutOfBounds;
        FObjects.Open(record, brxMaidObject_Item, AID, parentHandle);
        return brxMaidResult_Success;
    case brxMaidObject_Item: {
        if (const std::int32_t rc = Reachable(*parent); rc != brxMaidResult_Success)
            return rc;
        const auto item = FCamera->Item(parent->FID);
        // An item has a single data object, and only its id is accepted.
        if (!item || item->FDataObject != AID)
            return brxMaidResult_ValueOutOfBounds;
        FObjects.Open(record, brxMaidObject_Data, AID, parentHandle);
        return brxMaidResult_Success;
    }
    default:
        return brxMaidResult_NotSupported;
    }
}

std::int32_t SimMaidModule::Close(NkMAIDObject *AObject)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimMaidObject *object = FObjects.Find(AObject);
    if (!object)
        return brxMaidResult_ZombieObject;
    // Closing either one takes the camera off the shutter line; closing an item or data object
    // leaves it registered.
    if (object->FKind == brxMaidObject_Module || object->FKind == brxMaidObject_Source)
        Register(false);
    if (object->FKind == brxMaidObject_Module)
        FEvents.Clear();
    FObjects.Close(FObjects.HandleOf(AObject));
    return brxMaidResult_Success;
}

// The module object answers without a camera; the other kinds need one. Handlers rely on this:
// after success on a source, item or data object, FCamera is not null and may be used.
std::int32_t SimMaidModule::Reachable(const SimMaidObject &AObject) const
{
    if (AObject.FKind == brxMaidObject_Module)
        return brxMaidResult_Success;
    return FUnplugged || !FCamera ? brxMaidResult_HardwareError : brxMaidResult_Success;
}

// An empty list stands for no camera and for an item that is gone, so callers need no separate
// case for either.
std::vector<std::uint32_t> SimMaidModule::ChildrenOf(const SimMaidObject &AObject) const
{
    switch (AObject.FKind) {
    case brxMaidObject_Module:
        if (FConfig.FNoCamera || FUnplugged || !FCamera)
            return {};
        return {brxMaidId_FirstSource};
    case brxMaidObject_Source:
        return FCamera ? FCamera->Children() : std::vector<std::uint32_t>();
    case brxMaidObject_Item:
        if (const auto item = FCamera ? FCamera->Item(AObject.FID) : nullptr)
            return {item->FDataObject};
        return {};
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------
// Capabilities

std::vector<NkMAIDCapInfo> SimMaidModule::CapsOf(const SimMaidObject &AObject) const
{
    // The list depends on the object's kind, on the camera and, for data objects, on whether the
    // item is a movie. CapCount, CapInfo and CapOf all use it, so what the client is told and what
    // is accepted agree.
    std::vector<NkMAIDCapInfo> infos;
    switch (AObject.FKind) {
    case brxMaidObject_Module:
        Append(infos, ModuleCaps);
        break;
    case brxMaidObject_Source:
        Append(infos, SourceCaps);
        if (FCamera)
            for (const SimMaidProperty &p : FCamera->Properties().All())
                infos.push_back(InfoOf(p.FCap, p.FDataType, p.FOperations, p.FDescription));
        break;
    case brxMaidObject_Item:
        Append(infos, ItemCaps);
        break;
    case brxMaidObject_Data:
        // A data object whose item is gone gets the still-picture rows. In the branches below the
        // item was found, which means that FCamera is not null.
        if (!ItemOf(AObject) || !ItemOf(AObject)->FMovie)
            Append(infos, DataCaps);
        else if (FCamera->Body().Has(SimMaidBody::ZSeries))
            Append(infos, ZMovieDataCaps);
        else
            Append(infos, MovieDataCaps);
        break;
    default:
        break;
    }
    return infos;
}

// Goes through the parent, because the camera looks items up by item id and a data object has an
// id of its own. The shared pointer keeps the contents alive for the caller.
std::shared_ptr<const SimMaidItem> SimMaidModule::ItemOf(const SimMaidObject &AData) const
{
    const SimMaidObject *item = FObjects.Find(AData.FParent);
    return item && FCamera ? FCamera->Item(item->FID) : nullptr;
}

// The capability must be listed and allow the operation asked for; a listed one that lacks it is
// refused in the same way. Callers compare their data type with the returned record.
std::optional<NkMAIDCapInfo> SimMaidModule::CapOf(const SimMaidObject &AObject, std::uint32_t ACap,
                                                  std::uint32_t AOperation, std::int32_t &AResult) const
{
    const std::vector<NkMAIDCapInfo> infos = CapsOf(AObject);
    const auto it = std::find_if(infos.begin(), infos.end(), [ACap, AOperation](const NkMAIDCapInfo &AInfo) {
        return AInfo.ulID == ACap && (AInfo.ulOperations & AOperation);
    });
    if (it == infos.end()) {
        AResult = brxMaidResult_NotSupported;
        return std::nullopt;
    }
    AResult = brxMaidResult_Success;
    return *it;
}

std::int32_t SimMaidModule::CapCount(NkMAIDObject *AObject, std::uint32_t ADataType, std::intptr_t AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimMaidObject *object = FObjects.Find(AObject);
    if (!object)
        return brxMaidResult_ZombieObject;
    if (ADataType != brxMaidData_Unsigned)
        return brxMaidResult_UnexpectedDataType;
    if (!AData)
        return brxMaidResult_UnexpectedError;
    *reinterpret_cast<std::uint32_t *>(AData) = std::uint32_t(CapsOf(*object).size());
    return brxMaidResult_Success;
}

std::int32_t SimMaidModule::CapInfo(NkMAIDObject *AObject, std::uint32_t ACount, std::uint32_t ADataType,
                                    std::intptr_t AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    const SimMaidObject *object = FObjects.Find(AObject);
    if (!object)
        return brxMaidResult_ZombieObject;
    if (ADataType != brxMaidData_CapInfo)
        return brxMaidResult_UnexpectedDataType;
    if (!AData && ACount > 0)
        return brxMaidResult_UnexpectedError;
    const std::vector<NkMAIDCapInfo> infos = CapsOf(*object);
    // ACount is the number of records the client has room for. With 8 capabilities and room for 5,
    // five are copied and the result reports the buffer as too small; spare room is no error.
    const std::size_t n = std::min<std::size_t>(ACount, infos.size());
    if (n > 0)
        std::memcpy(reinterpret_cast<void *>(AData), infos.data(), n * sizeof(NkMAIDCapInfo));
    return ACount < infos.size() ? brxMaidResult_BufferSize : brxMaidResult_Success;
}

std::int32_t SimMaidModule::CapGet(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                                   std::intptr_t AData, bool AArray)
{
    std::lock_guard<std::mutex> guard(FLock);
    SimMaidObject *object = FObjects.Find(AObject);
    if (!object)
        return brxMaidResult_ZombieObject;
    std::int32_t rc = brxMaidResult_Success;
    const std::optional<NkMAIDCapInfo> info =
        CapOf(*object, ACap, AArray ? brxMaidOp_GetArray : brxMaidOp_Get, rc);
    if (!info)
        return rc;
    if (ADataType != info->ulType)
        return brxMaidResult_UnexpectedDataType;
    void *data = reinterpret_cast<void *>(AData);
    if (!data)
        return brxMaidResult_UnexpectedError;
    // Answered before Reachable is asked, so that a client can still read 0 here after the cable
    // has dropped.
    if (ACap == brxMaidCap_IsAlive) {
        *static_cast<std::uint8_t *>(data) = FUnplugged ? 0 : 1;
        return brxMaidResult_Success;
    }
    if (const std::int32_t reach = Reachable(*object); reach != brxMaidResult_Success)
        return reach;
    if (ACap == brxMaidCap_Children) {
        auto &list = *static_cast<NkMAIDEnumLONG *>(data);
        const std::vector<std::uint32_t> ids = ChildrenOf(*object);
        // The first step reports how many ids there are and how wide each is. The client then
        // supplies pData and asks for the array.
        if (!AArray) {
            list.ulType = 1;
            list.ulElements = std::uint32_t(ids.size());
            list.ulValue = 0;
            list.ulDefault = 0;
            list.wPhysicalBytes = sizeof(std::uint32_t);
            return brxMaidResult_Success;
        }
        // ulElements is the client's room at this point. If files were added since the first step,
        // the client gets this result and has to ask for the size again.
        if (list.ulElements < ids.size())
            return brxMaidResult_BufferSize;
        if (!ids.empty() && !list.pData)
            return brxMaidResult_UnexpectedError;
        std::copy(ids.begin(), ids.end(), static_cast<std::uint32_t *>(list.pData));
        return brxMaidResult_Success;
    }
    // The still-picture rows have nothing to get, so a data object that comes this far belongs to
    // a movie.
    if (object->FKind == brxMaidObject_Data)
        return MovieContents(*object, AArray, data);
    if (object->FKind != brxMaidObject_Source)
        return brxMaidResult_NotSupported;
    return AArray ? FCamera->GetArray(ACap, ADataType, data, Clock::now())
                  : FCamera->Get(ACap, ADataType, data, Clock::now());
}

// Works in two steps like a list: without AArray it reports the size, with it it copies the part
// the client asks for. The body decides whether the record is the 64-bit or the 32-bit one,
// matching the capability CapsOf lists.
std::int32_t SimMaidModule::MovieContents(SimMaidObject &AData, bool AArray, void *ARecord)
{
    const std::shared_ptr<const SimMaidItem> item = ItemOf(AData);
    if (!item || !item->FMovie)
        return brxMaidResult_NotSupported;
    const std::uint64_t size = item->FBytes.size();
    const bool wide = FCamera->Body().Has(SimMaidBody::ZSeries);
    if (!AArray) {
        if (wide)
            static_cast<brxMaidMovieChunk64 *>(ARecord)->ullSize = size;
        else
            static_cast<brxMaidMovieChunk32 *>(ARecord)->ulSize = std::uint32_t(size);
        return brxMaidResult_Success;
    }
    std::uint64_t offset = 0, asked = 0;
    void *buffer = nullptr;
    if (wide) {
        const auto &r = *static_cast<const brxMaidMovieChunk64 *>(ARecord);
        offset = r.ullOffset;
        asked = r.ullSize;
        buffer = r.pBuffer;
    } else {
        const auto &r = *static_cast<const brxMaidMovieChunk32 *>(ARecord);
        if (r.ulMode != 2)
            return brxMaidResult_ValueOutOfBounds;
        offset = r.ulOffset;
        asked = r.ulSize;
        buffer = r.pBuffer;
    }
    if (!buffer)
        return brxMaidResult_UnexpectedError;
    // Counts the reads of this data object, not positions in the file. With 3 set, the third read
    // fails, and a repeat of it is the fourth and goes through. A setting of 0 matches no read, as
    // the count goes up first.
    if (++AData.FChunks == FConfig.FMovieFailChunk)
        return brxMaidResult_HardwareError;
    // Reading 256 bytes at offset 900 of 1000 gives 100. An offset at or past the end gives 0 and
    // success; testing it first keeps the unsigned subtraction from wrapping.
    const std::uint64_t length = offset < size ? std::min(asked, size - offset) : 0;
    if (length > 0)
        std::memcpy(buffer, item->FBytes.data() + offset, std::size_t(length));
    // The client learns from this field how much of its buffer was filled.
    if (wide)
        static_cast<brxMaidMovieChunk64 *>(ARecord)->ullLength = length;
    else
        static_cast<brxMaidMovieChunk32 *>(ARecord)->ulLength = std::uint32_t(length);
    // The last chunk read: the client has the movie, which leaves the children.
    if (length > 0 && offset + length == size)
        FCamera->TakeWhole(item->FID);
    return brxMaidResult_Success;
}

std::int32_t SimMaidModule::CapSet(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                                   std::intptr_t AData)
{
    std::lock_guard<std::mutex> guard(FLock);
    SimMaidObject *object = FObjects.Find(AObject);
    if (!object)
        return brxMaidResult_ZombieObject;
    std::int32_t rc = brxMaidResult_Success;
    const std::optional<NkMAIDCapInfo> info = CapOf(*object, ACap, brxMaidOp_Set, rc);
    if (!info)
        return rc;
    if (ADataType != info->ulType)
        return brxMaidResult_UnexpectedDataType;
    const void *data = reinterpret_cast<const void *>(AData);
    if (!data)
        return brxMaidResult_UnexpectedError;
    // Procedures belong to the object, not the camera, so they are stored without asking whether
    // the camera can be reached. The callback record is copied; the client's own may go
    // afterwards.
    if (ACap == brxMaidCap_EventProc || ACap == brxMaidCap_DataProc) {
        (ACap == brxMaidCap_EventProc ? object->FEventProc : object->FDataProc) =
            *static_cast<const brxMaidCallback *>(data);
        return brxMaidResult_Success;
    }
    if (const std::int32_t reach = Reachable(*object); reach != brxMaidResult_Success)
        return reach;
    return FCamera->Set(ACap, ADataType, data, Clock::now());
}

std::int32_t SimMaidModule::CapStart(NkMAIDObject *AObject, std::uint32_t ACap, std::uint32_t ADataType,
                                     std::intptr_t AData)
{
    std::shared_ptr<const SimMaidItem> item;
    brxMaidCallback dataProc{};
    {
        // The checks and the camera's own operations run under the lock. An acquire only collects
        // its item and procedure here, because the transfer below calls the client.
        std::lock_guard<std::mutex> guard(FLock);
        const SimMaidObject *object = FObjects.Find(AObject);
        if (!object)
            return brxMaidResult_ZombieObject;
        std::int32_t rc = brxMaidResult_Success;
        const std::optional<NkMAIDCapInfo> info = CapOf(*object, ACap, brxMaidOp_Start, rc);
        if (!info)
            return rc;
        if (ADataType != info->ulType)
            return brxMaidResult_UnexpectedDataType;
        // Only a start that takes no data may come without a pointer.
        if (ADataType != brxMaidData_Null && !AData)
            return brxMaidResult_UnexpectedError;
        if (const std::int32_t reach = Reachable(*object); reach != brxMaidResult_Success)
            return reach;
        if (object->FKind == brxMaidObject_Source)
            return FCamera->Start(ACap, Clock::now());
        // What is left is a data object's acquire. The file belongs to the parent item, and if
        // that has left the camera the object no longer stands for anything.
        const SimMaidObject *parent = FObjects.Find(object->FParent);
        item = parent ? FCamera->Item(parent->FID) : nullptr;
        if (!item)
            return brxMaidResult_ZombieObject;
        dataProc = object->FDataProc;
        if (!dataProc.pProc)
            return brxMaidResult_NoDataProc;
    }
    return Acquire(std::move(item), dataProc);
}

// ---------------------------------------------------------------------------------------
// The client's procedures

void SimMaidModule::Deliver(const std::vector<Delivery> &ADeliveries)
{
    // Called with FLock released: a procedure may well send commands from inside the call, and
    // these would wait for the lock for ever.
    for (const Delivery &d : ADeliveries)
        reinterpret_cast<brxMaidEventProc>(d.FProc.pProc)(d.FProc.refProc, d.FEvent, d.FData);
}

std::int32_t SimMaidModule::Async(NkMAIDObject *AObject)
{
    std::vector<Delivery> deliveries;
    std::int32_t result = brxMaidResult_Success;
    {
        std::lock_guard<std::mutex> guard(FLock);
        if (!FObjects.Find(AObject))
            return brxMaidResult_ZombieObject;
        // Take empties the queue, so an event pushed while the procedures run waits for the next
        // poll. Events whose target is not open or has no procedure are dropped.
        for (const SimMaidEvents::Event &event : FEvents.Take()) {
            const SimMaidObject *target = FObjects.FirstOf(event.FTarget);
            if (target && target->FEventProc.pProc)
                deliveries.push_back({target->FEventProc, event.FEvent, event.FData});
        }
        // Events already waiting are still delivered; the lost camera shows only in the result.
        if (FUnplugged)
            result = brxMaidResult_HardwareError;
    }
    Deliver(deliveries);
    return result;
}

// Hands the file over in chunks, on the client's thread and without the lock. The shared pointer
// keeps the bytes alive even if the item leaves the camera meanwhile.
std::int32_t SimMaidModule::Acquire(std::shared_ptr<const SimMaidItem> AItem, brxMaidCallback ADataProc)
{
    SimMaidConfig config;
    {
        std::lock_guard<std::mutex> guard(FLock);
        // One copy serves the whole transfer, as a procedure that opens the module again would
        // replace FConfig.
        config = FConfig;
    }
    const auto proc = reinterpret_cast<brxMaidDataProc>(ADataProc.pProc);
    const std::vector<std::uint8_t> &bytes = AItem->FBytes;
    const std::size_t size = bytes.size();
    std::vector<std::uint8_t> chunk;
    brxMaidFileInfo info{};
    std::size_t start = 0;
    int number = 0;
    // The body runs at least once, so an empty file still gives the client one call, with length
    // 0.
    do {
        ++number;
        // The last chunk is what remains: 2.5 MiB in chunks of 1 MiB go out as 1, 1 and 0.5 MiB.
        const std::size_t length = std::min<std::size_t>(config.FChunkSize, size - start);
        // Comes before the client sees this chunk, and before the failure test, so a disconnect
        // wins when both name the same chunk.
        if (number == config.FDisconnectAtChunk) {
            std::vector<Delivery> gone;
            {
                std::lock_guard<std::mutex> guard(FLock);
                Unplug();
                const SimMaidObject *module = FObjects.FirstOf(brxMaidObject_Module);
                if (module && module->FEventProc.pProc)
                    gone.push_back({module->FEventProc, brxMaidEvent_RemoveChild, brxMaidId_FirstSource});
            }
            // The removal goes straight to the module's procedure instead of waiting for a poll,
            // once the block above has released the lock.
            Deliver(gone);
            return brxMaidResult_HardwareError;
        }
        if (number == config.FFailChunk)
            return brxMaidResult_HardwareError;
        // The client gets a copy: what it does to the buffer cannot touch the file.
        chunk.assign(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(start + length));
        // A fresh record for each chunk: nothing the client wrote into the last one carries over,
        // and bWhole starts out false.
        info = brxMaidFileInfo{};
        info.ulType = 1;
        info.ulFileDataType = AItem->FFileDataType;
        info.ulTotalLength = std::uint32_t(size);
        info.ulStart = std::uint32_t(start);
        info.ulLength = std::uint32_t(length);
        // Any other result from the client ends the transfer, and the item stays in the camera.
        if (proc(ADataProc.refProc, &info, chunk.data()) != brxMaidResult_Success)
            return brxMaidResult_Aborted;
        // Each chunk is slowed by its own length: 1048576 bytes at 10485760 a second wait 0.1 s.
        // The sleep holds no lock, so other calls go on.
        if (config.FDownloadSpeed > 0.0)
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::int64_t(double(length) / config.FDownloadSpeed * 1e6)));
        start += length;
    } while (start < size);
    // Only the client's procedure can have set this, in the record of the last chunk. Without it
    // the file remains among the source's children and can be fetched again.
    if (info.bWhole) {
        std::lock_guard<std::mutex> guard(FLock);
        if (FCamera)
            FCamera->TakeWhole(AItem->FID);
    }
    return brxMaidResult_Success;
}

// ---------------------------------------------------------------------------------------
// The person at the camera

std::int32_t SimMaidModule::TurnDial(std::uint32_t ACap, std::uint32_t AValue)
{
    // Needs a camera but no open source: a dial can be turned before a client connects.
    std::lock_guard<std::mutex> guard(FLock);
    if (!FCamera)
        return brxMaidResult_MissingComponent;
    return FCamera->Turn(ACap, AValue, Clock::now());
}

std::int32_t SimMaidModule::ReadValue(std::uint32_t ACap, double *AValue) const
{
    std::lock_guard<std::mutex> guard(FLock);
    if (!FCamera)
        return brxMaidResult_MissingComponent;
    if (!AValue)
        return brxMaidResult_UnexpectedError;
    const SimMaidProperty *p = FCamera->Properties().Find(ACap);
    if (!p)
        return brxMaidResult_NotSupported;
    // Brings the different property types down to one number. A point gives only its x, and a
    // property without a plain value gives 0.
    switch (p->FDataType) {
    case brxMaidData_Float:
        *AValue = p->FFloat;
        break;
    case brxMaidData_Point:
        *AValue = p->FPoint.x;
        break;
    default:
        *AValue = FCamera->Properties().Value(ACap).value_or(0);
        break;
    }
    return brxMaidResult_Success;
}

std::vector<std::uint8_t> SimMaidModule::LastMovie() const
{
    std::lock_guard<std::mutex> guard(FLock);
    // A copy, so the caller can read it after the lock is released; empty without a camera.
    return FCamera ? FCamera->LastMovie() : std::vector<std::uint8_t>();
}

bool SimMaidModule::PressShutter()
{
    std::lock_guard<std::mutex> guard(FLock);
    // Unlike the dial, the shutter needs an open source and a plugged cable, the same conditions
    // as for the rig's shutter line.
    if (!FCamera || FUnplugged || !FObjects.FirstOf(brxMaidObject_Source))
        return false;
    FCamera->PressShutter(Clock::now());
    return true;
}
