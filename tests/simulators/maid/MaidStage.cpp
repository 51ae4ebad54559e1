/*
 * Loads a staged copy of a module and drives it through its entry point as a client would. A
 * session opens the module, then the source below it; Poll() lets the module deliver events,
 * Children() lists the files on offer and Fetch() brings one in. The callbacks are static and get
 * the session back through the reference pointer, so a session must stay at its address while
 * objects are open. Its destructor still calls the entry point, so the stage has to outlive it.
 */
#include "tests/simulators/maid/MaidStage.h"

#include <cstring>

namespace simtest {

// Failure does not throw: the entry point stays null, which Loaded() reports, and FError holds the
// reason.
MaidStage::MaidStage(const QString &ARelative, const QByteArray &AIni, const QString &ABuilt)
    : FStage({QString::fromLatin1(vtest::StagedModules::RigLibrary)}, AIni)
{
    if (!FStage.Staged() || !FStage.Stage(ABuilt.isEmpty() ? ARelative : ABuilt, ARelative)) {
        FError = QStringLiteral("cannot stage ") + ARelative;
        return;
    }
    // The library is loaded from its staged place because the module takes its identity from
    // there. FLibrary is declared after FStage and so is destroyed before it.
    FLibrary = brxTSharedLibrary(FStage.Modules() + ARelative);
    FEntryPoint = FLibrary.Function<TMAIDEntryPoint>(brxMaidEntryPointName);
    if (!FEntryPoint)
        FError = FLibrary.ErrorString();
}

MaidSession::MaidSession(TMAIDEntryPoint AEntryPoint)
{
    FClient.Bind(AEntryPoint);
}

// The source is closed before the module that is its parent. Items and data objects need nothing
// here, as Fetch() closes its own.
MaidSession::~MaidSession()
{
    if (FSourceOpen)
        FClient.CloseObject(FSource);
    if (FModuleOpen)
        FClient.CloseObject(FModule);
}

std::int32_t MaidSession::OpenModule()
{
    std::int32_t rc = FClient.Open(nullptr, FModule, brxMaidId_Module);
    if (rc != brxMaidResult_Success)
        return rc;
    // Set before the remaining steps, so that the destructor closes the module even when one of
    // them fails.
    FModuleOpen = true;
    if (!FClient.ReadCapabilities(FModule))
        return brxMaidResult_UnexpectedError;
    return FClient.InstallProc(FModule, brxMaidCap_EventProc, reinterpret_cast<brxMaidProc>(&OnModuleEvent),
                               this);
}

std::int32_t MaidSession::OpenSource()
{
    // The module is the parent object, so OpenModule() has to succeed first.
    std::int32_t rc = FClient.Open(&FModule, FSource, brxMaidId_FirstSource);
    if (rc != brxMaidResult_Success)
        return rc;
    FSourceOpen = true;
    if (!FClient.ReadCapabilities(FSource))
        return brxMaidResult_UnexpectedError;
    return FClient.InstallProc(FSource, brxMaidCap_EventProc, reinterpret_cast<brxMaidProc>(&OnSourceEvent),
                               this);
}

std::int32_t MaidSession::Poll()
{
    return FClient.Call(&FSource, brxMaidCommand_Async, 0, brxMaidData_Null, 0);
}

std::vector<std::uint32_t> MaidSession::Children()
{
    // A failed read also gives an empty list, the same as a source without files.
    if (FClient.ReadChildCount(FSource) != brxMaidResult_Success ||
        FClient.ReadChildIDs(FSource) != brxMaidResult_Success)
        return {};
    return std::vector<std::uint32_t>(FSource.FChildIDs.begin(),
                                      FSource.FChildIDs.begin() + FSource.pChildren.ulElements);
}

MaidSession::Download MaidSession::Fetch(std::uint32_t AID, bool AMarkWhole)
{
    Download download;
    const auto ignore = reinterpret_cast<brxMaidProc>(&OnIgnoredEvent);
    // The result is that of the first step to fail among the two opens and the acquire; the
    // capability and procedure calls in between are not checked.
    download.FResult = FClient.Open(&FSource, FItem, std::int32_t(AID));
    if (download.FResult != brxMaidResult_Success)
        return download;
    FClient.ReadCapabilities(FItem);
    FClient.InstallProc(FItem, brxMaidCap_EventProc, ignore, this);
    download.FResult = FClient.Open(&FItem, FData, brxMaidId_ImageData);
    if (download.FResult == brxMaidResult_Success) {
        FClient.ReadCapabilities(FData);
        FClient.InstallProc(FData, brxMaidCap_EventProc, ignore, this);
        FClient.InstallProc(FData, brxMaidCap_DataProc, reinterpret_cast<brxMaidProc>(&OnData), this);
        // OnData() writes through this pointer to a local, so it is set only around the acquire
        // that delivers the chunks.
        FDownload = &download;
        FMarkWhole = AMarkWhole;
        download.FResult = FClient.Start(FData, brxMaidCap_Acquire);
        FDownload = nullptr;
        FClient.CloseObject(FData);
    }
    FClient.CloseObject(FItem);
    return download;
}

void MaidSession::OnModuleEvent(void *AReference, std::uint32_t AEvent, std::intptr_t AData)
{
    static_cast<MaidSession *>(AReference)->FModuleEvents.emplace_back(AEvent, AData);
}

void MaidSession::OnSourceEvent(void *AReference, std::uint32_t AEvent, std::intptr_t AData)
{
    static_cast<MaidSession *>(AReference)->FSourceEvents.emplace_back(AEvent, AData);
}

void MaidSession::OnIgnoredEvent(void *, std::uint32_t, std::intptr_t)
{}

std::int32_t MaidSession::OnData(void *AReference, void *AInfo, void *AData)
{
    auto *session = static_cast<MaidSession *>(AReference);
    auto &info = *static_cast<brxMaidFileInfo *>(AInfo);
    Download &download = *session->FDownload;
    download.FChunks.push_back(info.ulLength);
    download.FFileDataType = info.ulFileDataType;
    // The bytes are copied, so the result does not depend on the module's buffer after this call.
    download.FFile.append(static_cast<const char *>(AData), qsizetype(info.ulLength));
    // The last chunk is the one that reaches the total: 80000 + 10000 for a file of 90000. The
    // flag goes back to the module through its own structure.
    if (session->FMarkWhole && info.ulStart + info.ulLength == info.ulTotalLength)
        info.bWhole = 1;
    return brxMaidResult_Success;
}

} // namespace simtest
