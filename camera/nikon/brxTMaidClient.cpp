/*
 * Wraps the single entry point of a camera module in typed calls. Every operation ends in Call,
 * which checks that an entry point is bound and passes the module's result back; opening, closing,
 * capability access and child lists differ only in the command, the data type and the address they
 * hand over. Capability tables and child ids are read in two steps, first the count and then a
 * buffer sized to it, and the Boolean helpers consult the stored table before they ask the module.
 * The object's table must therefore be read before those helpers can succeed.
 */
#include "camera/nikon/brxTMaidClient.h"

namespace {

// The byte a Boolean read starts from, so that a module that answers nothing is not
// taken for one that answered true or false.
constexpr quint8 UnreadBoolean = 3;

intptr_t Address(const void *AData)
{
    // The module takes all its data as one integer, so the pointer's type and constness end here;
    // the data type passed beside it must match what it points to.
    return reinterpret_cast<intptr_t>(AData);
}

} // namespace

qint32 brxTMaidClient::Call(RefObj *AObject, quint32 ACommand, quint32 AParam, quint32 ADataType,
                            intptr_t AData) const
{
    if (!FEntryPoint)
        return brxMaidResult_MissingComponent;
    // The trailing null and 0 are the completion procedure and its reference.
    return FEntryPoint(AObject ? &AObject->pObject : nullptr, ACommand, AParam, ADataType, AData, nullptr, 0);
}

qint32 brxTMaidClient::Open(RefObj *AParent, RefObj &AChild, qint32 AID) const
{
    AChild.Prepare(AParent, AID);
    // The call is addressed to the parent, and the module writes the new object through the
    // child's address. Without a parent the id sent is 0, whatever AID says.
    return Call(AParent, brxMaidCommand_Open, AParent ? quint32(AID) : 0, brxMaidData_Object,
                Address(&AChild.pObject));
}

bool brxTMaidClient::CloseObject(RefObj &AObject) const
{
    return Call(&AObject, brxMaidCommand_Close, 0, brxMaidData_Null, 0) == brxMaidResult_Success;
}

qint32 brxTMaidClient::ReadCapCount(RefObj &AObject) const
{
    return Call(&AObject, brxMaidCommand_GetCapCount, 0, brxMaidData_Unsigned, Address(&AObject.ulCapCount));
}

qint32 brxTMaidClient::ReadCapTable(RefObj &AObject) const
{
    // Needs the count from ReadCapCount, which sets both the buffer's size and the number of
    // records announced to the module. The assignment also drops the former table, so pointers
    // from FindCapInfo do not survive a new read.
    AObject.pCapArray.assign(AObject.ulCapCount, NkMAIDCapInfo{});
    return Call(&AObject, brxMaidCommand_GetCapInfo, AObject.ulCapCount, brxMaidData_CapInfo,
                Address(AObject.pCapArray.data()));
}

bool brxTMaidClient::ReadCapabilities(RefObj &AObject) const
{
    // A failed count ends the read at once and leaves the former table as it was.
    return ReadCapCount(AObject) == brxMaidResult_Success && ReadCapTable(AObject) == brxMaidResult_Success;
}

const NkMAIDCapInfo *brxTMaidClient::FindCapInfo(const RefObj *AObject, quint32 ACap)
{
    if (!AObject)
        return nullptr;
    for (const NkMAIDCapInfo &info : AObject->pCapArray)
        if (info.ulID == ACap)
            return &info;
    return nullptr;
}

bool brxTMaidClient::CapSupports(const RefObj *AObject, quint32 ACap, quint32 AOperations)
{
    const NkMAIDCapInfo *info = FindCapInfo(AObject, ACap);
    // Comparing with the whole mask demands every bit: a mask of 6 against operations of 2 leaves
    // 2, which is not 6, so the answer is false.
    return info && (info->ulOperations & AOperations) == AOperations;
}

qint32 brxTMaidClient::Get(RefObj &AObject, quint32 ACap, quint32 ADataType, void *AData) const
{
    return Call(&AObject, brxMaidCommand_CapGet, ACap, ADataType, Address(AData));
}

qint32 brxTMaidClient::Set(RefObj &AObject, quint32 ACap, quint32 ADataType, const void *AData) const
{
    return Call(&AObject, brxMaidCommand_CapSet, ACap, ADataType, Address(AData));
}

qint32 brxTMaidClient::GetArray(RefObj &AObject, quint32 ACap, quint32 ADataType, void *AData) const
{
    return Call(&AObject, brxMaidCommand_CapGetArray, ACap, ADataType, Address(AData));
}

qint32 brxTMaidClient::Start(RefObj &AObject, quint32 ACap, quint32 ADataType, const void *AData) const
{
    return Call(&AObject, brxMaidCommand_CapStart, ACap, ADataType, Address(AData));
}

qint32 brxTMaidClient::ReadChildCount(RefObj &AObject) const
{
    return Get(AObject, brxMaidCap_Children, brxMaidData_Enum, &AObject.pChildren);
}

qint32 brxTMaidClient::ReadChildIDs(RefObj &AObject) const
{
    // The buffer must be sized after ReadChildCount and before the module fills it.
    AObject.SizeChildren();
    return GetArray(AObject, brxMaidCap_Children, brxMaidData_Enum, &AObject.pChildren);
}

qint32 brxTMaidClient::InstallProc(RefObj &AObject, quint32 ACap, brxMaidProc AProc, void *AReference) const
{
    // This record lives only until Set returns, but what AReference points to must last as long as
    // the module may call the procedure.
    const brxMaidCallback callback{AProc, AReference};
    return Set(AObject, ACap, brxMaidData_Callback, &callback);
}

bool brxTMaidClient::GetBooleanCap(RefObj &AObject, quint32 ACap, bool &AValue) const
{
    if (!CapSupports(&AObject, ACap, brxMaidOp_Get | brxMaidOp_Set))
        return false;
    quint8 value = UnreadBoolean;
    if (Get(AObject, ACap, brxMaidData_Boolean, &value) != brxMaidResult_Success)
        return false;
    // AValue is written only after a successful read, so a caller's default survives a failure.
    AValue = value == 1;
    return true;
}

bool brxTMaidClient::SetBooleanCap(RefObj &AObject, quint32 ACap, bool AValue) const
{
    bool current = false;
    // The value read here only proves that the capability is usable; the set follows even when it
    // would change nothing.
    if (!GetBooleanCap(AObject, ACap, current))
        return false;
    const quint8 value = AValue ? 1 : 0;
    return Set(AObject, ACap, brxMaidData_Boolean, &value) == brxMaidResult_Success;
}

bool brxTMaidClient::IsSourceAlive(RefObj &ASource) const
{
    // Asks for the read operation alone, where GetBooleanCap would also insist on the set
    // operation.
    if (!CapSupports(&ASource, brxMaidCap_IsAlive, brxMaidOp_Get))
        return false;
    quint8 value = UnreadBoolean;
    return Get(ASource, brxMaidCap_IsAlive, brxMaidData_Boolean, &value) == brxMaidResult_Success &&
           value == 1;
}

void brxTMaidClient::AddPackedStrings(const char *ABuffer, qsizetype ALength, QStringList &AList)
{
    if (!ABuffer)
        return;
    qsizetype start = 0;
    while (start < ALength) {
        qsizetype end = start;
        while (end < ALength && ABuffer[end] != '\0')
            ++end;
        // Four bytes holding M, zero, A, zero give two texts: the first spans 0 to 1, the second 2
        // to 3, and start 4 ends the loop. Two zeros in a row add an empty text.
        AList.append(QString::fromUtf8(ABuffer + start, end - start));
        start = end + 1;
    }
}
