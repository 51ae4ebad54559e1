#pragma once

#include "camera/nikon/RefObj.h"
#include "camera/nikon/maid/brxMaidApi.h"

#include <QStringList>
#include <QtGlobal>

// The Nikon driver's line to its camera module: every call goes through the module's
// entry point, addressed to one opened object, with no completion procedure, and counts
// as finished when it returns. Results are the module's (0 success, negative failures).
// Without an entry point every call fails with brxMaidResult_MissingComponent.
class brxTMaidClient
{
public:
    void Bind(TMAIDEntryPoint AEntryPoint) { FEntryPoint = AEntryPoint; }
    void Clear() { FEntryPoint = nullptr; }
    bool Bound() const { return FEntryPoint != nullptr; }

    // One call of the entry point on AObject (null: no object).
    qint32 Call(RefObj *AObject, quint32 ACommand, quint32 AParam, quint32 ADataType, intptr_t AData) const;

    // Opens AChild as the child AID of AParent; a null parent opens the module itself.
    qint32 Open(RefObj *AParent, RefObj &AChild, qint32 AID) const;
    // True when the module closed the object.
    bool CloseObject(RefObj &AObject) const;

    // The number of capabilities into ulCapCount, then the table sized to it.
    qint32 ReadCapCount(RefObj &AObject) const;
    qint32 ReadCapTable(RefObj &AObject) const;
    // Both; true when both succeeded.
    bool ReadCapabilities(RefObj &AObject) const;
    // The first record of the object's table for ACap (the table's order decides when a
    // capability is listed twice); null when there is none or no object.
    static const NkMAIDCapInfo *FindCapInfo(const RefObj *AObject, quint32 ACap);
    // The object lists ACap with every operation bit of AOperations.
    static bool CapSupports(const RefObj *AObject, quint32 ACap, quint32 AOperations);

    qint32 Get(RefObj &AObject, quint32 ACap, quint32 ADataType, void *AData) const;
    qint32 Set(RefObj &AObject, quint32 ACap, quint32 ADataType, const void *AData) const;
    qint32 GetArray(RefObj &AObject, quint32 ACap, quint32 ADataType, void *AData) const;
    qint32 Start(RefObj &AObject, quint32 ACap, quint32 ADataType = brxMaidData_Null,
                 const void *AData = nullptr) const;

    // The children of the object (capability 7): their number into pChildren, then their
    // ids into its buffer sized to that number.
    qint32 ReadChildCount(RefObj &AObject) const;
    qint32 ReadChildIDs(RefObj &AObject) const;

    // Installs a procedure (an event procedure as capability 3, a data procedure as 4)
    // that the module calls with AReference.
    qint32 InstallProc(RefObj &AObject, quint32 ACap, brxMaidProc AProc, void *AReference) const;

    // Reads a Boolean the object can both read and set; false, without reading, when it
    // cannot, and when the read fails. AValue is true when the module answered 1.
    bool GetBooleanCap(RefObj &AObject, quint32 ACap, bool &AValue) const;
    // Sets a Boolean the object can read and set, after reading it; true when the set
    // succeeded.
    bool SetBooleanCap(RefObj &AObject, quint32 ACap, bool AValue) const;
    // The source says it is alive (capability 6 read as a Boolean).
    bool IsSourceAlive(RefObj &ASource) const;

    // Appends the zero-terminated 8-bit texts packed one after another in the first
    // ALength bytes of ABuffer; a last text without its zero ends at ALength.
    static void AddPackedStrings(const char *ABuffer, qsizetype ALength, QStringList &AList);

private:
    TMAIDEntryPoint FEntryPoint = nullptr;
};
