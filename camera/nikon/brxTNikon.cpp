/*
 * Runs a camera session on a loaded Nikon module, from connecting to the release of the library.
 * Connect loads the module file, binds its entry point, then opens the module object and the
 * source below it and installs an event procedure on each. From then on ASync gives the module its
 * turn, and its events come back through the static procedures to be raised as camera events or to
 * start a download. Commands go to the command families, which share this driver's source object,
 * client and clock. Closing runs in the reverse order: live view, source, module, library.
 */
#include "camera/nikon/brxTNikon.h"

#include "camera/core/brxCamWords.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTDSUSB.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikonLiveView.h"
#include "camera/nikon/brxTNikonMovie.h"
#include "camera/nikon/brxTNikonProperties.h"
#include "camera/nikon/brxTNikonShooting.h"
#include "camera/nikon/brxTNikonTransfer.h"
#include "camera/stackshot/brxTRailClock.h"
#include "camera/stackshot/brxTStackShotCommands.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString DefaultModulesPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Modules")) +
           QLatin1Char('/');
}

} // namespace

brxTNikon::brxTNikon(TSetup ASetup) : FSetup(std::move(ASetup))
{
    // The folder must end in a slash, since body folder names are later appended to it as plain
    // text.
    FModulesFolder = FSetup.FPathModules.isEmpty() ? DefaultModulesPath() : FSetup.FPathModules;
    if (!FModulesFolder.endsWith(QLatin1Char('/')))
        FModulesFolder += QLatin1Char('/');
    if (!FSetup.FOpenModule)
        FSetup.FOpenModule = &brxTMaidModule::OpenLibrary;
    // Set before the rail is built, because the rail receives this same clock.
    FClock = FSetup.FClock ? FSetup.FClock : std::make_shared<brxTRailSystemClock>();
    FRail = std::make_unique<brxTStackShotCommands>(FSetup.FRailBackend, FClock);
    FTransfer = std::make_unique<brxTNikonTransfer>(*this);
    FShooting = std::make_unique<brxTNikonShooting>(*this);
    FProperties = std::make_unique<brxTNikonProperties>(*this);
    FLiveView = std::make_unique<brxTNikonLiveView>(*this);
    FMovie = std::make_unique<brxTNikonMovie>(*this);
}

brxTNikon::~brxTNikon()
{
    // The session is closed in the destructor's body because CloseSession still needs the live
    // view family, and members are destroyed only after the body ends.
    FRail->Free();
    FTBRXDSUSB.reset();
    CloseSession();
}

std::unique_ptr<brxTCamDriver> brxTNikon::Create(brxTManufacturer AManufacturer, const TSetup &ASetup)
{
    if (AManufacturer != brxNikon)
        return nullptr;
    return std::make_unique<brxTNikon>(ASetup);
}

// ---------------------------------------------------------------------------------------
// The module library

bool brxTNikon::LoadModuleLibrary(bool AOld)
{
    FPathModules = FModulesFolder + ConvertBodyToString(FBody) + QLatin1Char('/');
    // A body no module drives names no file: the folder itself is tried, and fails.
    FDLLHandle = FSetup.FOpenModule(FPathModules + brxNikonTypes::ModuleFile(FBody, AOld));
    return FDLLHandle != nullptr;
}

bool brxTNikon::UnloadModuleLibrary()
{
    // The entry point lies inside the library, so it is forgotten before the library goes; a later
    // call then gets a result code instead of jumping into released code.
    FMaid.Clear();
    if (!FDLLHandle)
        return false;
    const bool released = FDLLHandle->Unload();
    FDLLHandle.reset();
    return released;
}

// ---------------------------------------------------------------------------------------
// The session

bool brxTNikon::Connect(brxTCommand &ACmd)
{
    ACmd.FResValBool = false;
    // A second connect leaves the open session alone and sets no error code; only the false result
    // tells the caller.
    if (FConnected)
        return false;
    // A name that matches no body keeps the body set before, which is the D850 in a new driver.
    if (const std::optional<brxTBody> body = ConvertStringToBody(ACmd.FParamValStr))
        FBody = *body;
    ACmd.FManufacturer = brxNikon;

    if (!LoadModuleLibrary(ACmd.FParamValBool)) {
        ACmd.SetErrorCode(ErrModuleNotLoaded);
        return false;
    }
    const auto entryPoint = reinterpret_cast<TMAIDEntryPoint>(FDLLHandle->Symbol(brxMaidEntryPointName));
    if (!entryPoint) {
        ACmd.SetErrorCode(ErrNoEntryPoint);
        UnloadModuleLibrary();
        return false;
    }
    FMaid.Bind(entryPoint);
    // Each of the two closes what it opened when it fails, so only the library is left to release
    // here.
    if (!OpenModule(ACmd) || !OpenSource(ACmd)) {
        // Every failure reports a code of its own: a step without a result must not leave
        // the code of the step before it, which may say success.
        if (ACmd.FErrorCode == 0)
            ACmd.SetErrorCode(ErrSessionFailure);
        UnloadModuleLibrary();
        return false;
    }
    // Set only after both procedures are installed, so value changes that arrive during the
    // opening raise nothing.
    FConnected = true;
    ACmd.SetErrorCode(0);
    ACmd.FResValBool = true;
    return true;
}

bool brxTNikon::OpenModule(brxTCommand &ACmd)
{
    // Stores every step's code, so when the chain below stops, the command holds the code of the
    // step that stopped it.
    const auto step = [&ACmd](qint32 ARc) {
        ACmd.SetErrorCode(ARc);
        return ARc == brxMaidResult_Success;
    };
    if (!step(FMaid.Open(nullptr, FRefMod, brxMaidId_Module)))
        return false;
    if (!FMaid.ReadCapabilities(FRefMod)) {
        // ReadCapabilities returns only true or false, so there is no module code to pass on and
        // the driver's own is used.
        ACmd.SetErrorCode(ErrSessionFailure);
    } else if (step(FMaid.ReadChildCount(FRefMod)) && step(FMaid.ReadChildIDs(FRefMod)) &&
               step(FMaid.InstallProc(FRefMod, brxMaidCap_EventProc,
                                      reinterpret_cast<brxMaidProc>(&brxTNikon::ModuleEventProc), this))) {
        return true;
    }
    // Closing does not touch the command, so the code of the failed step stays in it.
    FMaid.CloseObject(FRefMod);
    return false;
}

bool brxTNikon::OpenSource(brxTCommand &ACmd)
{
    const auto step = [&ACmd](qint32 ARc) {
        ACmd.SetErrorCode(ARc);
        return ARc == brxMaidResult_Success;
    };
    // The first source is always id 1; the module's children are not consulted.
    if (step(FMaid.Open(&FRefMod, FRefSource, brxMaidId_FirstSource))) {
        // Count and table are read as separate steps here so that a failure reports the module's
        // own code.
        if (step(FMaid.ReadCapCount(FRefSource)) && step(FMaid.ReadCapTable(FRefSource)) &&
            step(FMaid.ReadChildCount(FRefSource)) && step(FMaid.ReadChildIDs(FRefSource)) &&
            step(FMaid.InstallProc(FRefSource, brxMaidCap_EventProc,
                                   reinterpret_cast<brxMaidProc>(&brxTNikon::SourceEventProc), this)))
            return true;
        FMaid.CloseObject(FRefSource);
    }
    // OpenModule has already succeeded at this point, so a failure has to close the module object
    // as well, after its child.
    FMaid.CloseObject(FRefMod);
    return false;
}

void brxTNikon::Disconnect(brxTCommand &ACmd)
{
    if (!FConnected) {
        ACmd.SetErrorCode(ErrNotConnected);
        return;
    }
    // Live view is switched off while the source is still open. Whatever code this leaves in the
    // command is replaced on each path below.
    FLiveView->Disable(ACmd);
    // Cleared before the closing calls: value changes that the module reports meanwhile are
    // dropped, and the driver counts as disconnected even when a close fails.
    FConnected = false;
    if (!FMaid.CloseObject(FRefSource)) {
        ACmd.SetErrorCode(ErrSourceCloseFailed);
        return;
    }
    if (!FMaid.CloseObject(FRefMod)) {
        ACmd.SetErrorCode(ErrModuleCloseFailed);
        return;
    }
    if (!UnloadModuleLibrary()) {
        ACmd.SetErrorCode(ErrLibraryFreeFailed);
        return;
    }
    ACmd.SetErrorCode(0);
}

void brxTNikon::CloseSession()
{
    if (!FConnected)
        return;
    // A throwaway command takes the live view's results, as nobody is left to read them.
    brxTCommand quiet;
    quiet.FManufacturer = brxNikon;
    FLiveView->Disable(quiet);
    FConnected = false;
    // The library is unloaded here only when both objects closed, the source first because it is
    // the module's child.
    if (FMaid.CloseObject(FRefSource) && FMaid.CloseObject(FRefMod))
        UnloadModuleLibrary();
}

bool brxTNikon::ASync()
{
    const qint32 rc = FMaid.Call(&FRefSource, brxMaidCommand_Async, 0, brxMaidData_Null, 0);
    // Pending means that the module took the poll but has not finished, which still counts as
    // accepted.
    return rc == brxMaidResult_Success || rc == brxMaidResult_Pending;
}

bool brxTNikon::Execute(brxTCommand &ACmd)
{
    // The first family that returns true ends the search, so the order matters if two ever answer
    // the same word.
    return FRail->Execute(ACmd) || FShooting->Execute(ACmd) || FProperties->Execute(ACmd) ||
           FLiveView->Execute(ACmd) || FMovie->Execute(ACmd);
}

// ---------------------------------------------------------------------------------------
// The module's procedures: it calls them inside ASync and capability starts, with this
// driver as the reference value.

void brxTNikon::ModuleEventProc(void *AReference, uint32_t AEvent, intptr_t)
{
    // The reference is the driver itself, handed over by InstallProc, so it must not move or
    // vanish while the module can still call; copying is disabled for the class.
    static_cast<brxTNikon *>(AReference)->Raise(brxNikonTypes::ModuleEventWord(AEvent));
}

void brxTNikon::SourceEventProc(void *AReference, uint32_t AEvent, intptr_t AData)
{
    static_cast<brxTNikon *>(AReference)->OnSourceEvent(AEvent, AData);
}

void brxTNikon::OnSourceEvent(quint32 AEvent, intptr_t AData)
{
    switch (AEvent) {
    case brxMaidEvent_AddChild: {
        QString reason;
        // The download runs inside the module's callback, so the poll that brought the event
        // returns only after it. A failure raises an event whose word ends in the reason.
        if (!FTransfer->GetImage(reason)) {
            brxTCamEventData failed;
            failed.FEventValStr = FTransfer->FailureText();
            failed.FEventValStr2 = FTransfer->FileExtension();
            failed.FEventValBool = FTransfer->Delivered();
            Raise(brxCamWords::CUSTOM_GETIMAGE_FAIL + reason, &failed);
        }
        break;
    }
    case brxMaidEvent_RemoveChild:
        // The data is the child's id, shown unsigned: 5 gives SRC_REMOVECHILD_ID=5.
        Raise(QStringLiteral("SRC_REMOVECHILD_ID=") + QString::number(static_cast<quint32>(AData)));
        break;
    case brxMaidEvent_MovieAddedToCard:
        Raise(QStringLiteral("MOVIE_ADDED_TO_CARD"));
        break;
    case brxMaidEvent_CapChangeValueOnly:
        // The settings the session read may have changed; news only while it is open.
        if (FConnected) {
            // Here the data is the number of the changed capability; one without a word is passed
            // over silently.
            const QString word = brxNikonTypes::ValueChangeWord(static_cast<quint32>(AData));
            if (!word.isEmpty())
                Raise(word);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Release cable and focus rail

void brxTNikon::DSUSBConnect(brxTCommand &ACmd)
{
    // The cable library stays in the modules folder, beside the body folders.
    brxTDSUSB::Connect(FTBRXDSUSB, ACmd.FParamValInt, FModulesFolder);
    ACmd.SetErrorCode(0);
}

void brxTNikon::DSUSBDisconnect(brxTCommand &ACmd)
{
    FTBRXDSUSB.reset();
    ACmd.SetErrorCode(0);
}

bool brxTNikon::CableConnected() const
{
    return FTBRXDSUSB && FTBRXDSUSB->Connected();
}

brxTStackShot *brxTNikon::StackShot() const
{
    return FRail->Rail();
}
