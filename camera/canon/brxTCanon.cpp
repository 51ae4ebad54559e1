/*
 * Drives a Canon body through the camera library, which is loaded at run time. Connect loads and
 * initialises the library, opens a session with the first camera and prepares it; Disconnect
 * undoes those steps in reverse. Commands go through Execute to the rail, property, shooting and
 * live-view parts. Poll lets the library deliver its callbacks, which become event words or start
 * a download that ends in a completion or failure event. FConnected, FDLLHandle and FChild
 * together record how much of the session still has to be taken down.
 */
#include "camera/canon/brxTCanon.h"

#include "camera/canon/brxCanonTypes.h"
#include "camera/canon/brxTCanonLiveView.h"
#include "camera/canon/brxTCanonProperties.h"
#include "camera/canon/brxTCanonShooting.h"
#include "camera/canon/brxTEdsBlockTransfer.h"
#include "camera/canon/brxTEdsRef.h"
#include "camera/core/brxCamWords.h"
#include "camera/core/brxEdsErrors.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTCommand.h"
#include "camera/dsusb/brxTDSUSB.h"
#include "camera/stackshot/brxTRailClock.h"
#include "camera/stackshot/brxTStackShotCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <cstring>
#include <span>

namespace {

// The event words of one property change.
struct PropertyWords
{
    EdsUInt32 FKey; // a property id, or a custom-function number
    // Up to four words, sent in this order; unused places are null and OnPropertyEvent skips them.
    std::array<const char *, 4> FWords;
};

// A new exposure mode also changes which speeds, apertures and compensations can be chosen, so it
// announces the three lists before the mode itself.
constexpr PropertyWords ChangedWords[] = {
    {kEdsPropID_SaveTo, {"SAVEMEDIA_CHANGE"}},
    {kEdsPropID_ImageQuality, {"IMAGEQUALITYFORMAT_CHANGE"}},
    {kEdsPropID_WhiteBalance, {"WBMODE_CHANGE"}},
    {kEdsPropID_AEMode,
     {"SHUTTERSPEEDLIST_CHANGE", "APERTURELIST_CHANGE", "COMPENSATIONLIST_CHANGE", "EXPOSUREMODE_CHANGE"}},
    {kEdsPropID_ISOSpeed, {"ISO_CHANGE"}},
    {kEdsPropID_Av, {"APERTURE_CHANGE"}},
    {kEdsPropID_Tv, {"SHUTTERSPEED_CHANGE"}},
    {kEdsPropID_ExposureCompensation, {"COMPENSATION_CHANGE"}},
};

// Keyed by the custom-function number, which arrives as the event's parameter because all these
// functions share the property id kEdsPropID_CFn.
constexpr PropertyWords CustomFunctionWords[] = {
    {kEdsCFn_ExposureLevelIncrements, {"SHUTTERSPEEDLIST_CHANGE", "APERTURELIST_CHANGE"}},
    {kEdsCFn_ISOSpeedIncrements, {"ISOLIST_CHANGE"}},
    {kEdsCFn_MirrorLockup, {"EXPOSUREDELAY_CHANGE"}},
};

// For changes in the values a property may take, not in its current value, hence the list words.
constexpr PropertyWords DescChangedWords[] = {
    {kEdsPropID_ISOSpeed, {"ISOLIST_CHANGE"}},
    {kEdsPropID_Av, {"APERTURELIST_CHANGE"}},
    {kEdsPropID_Tv, {"SHUTTERSPEEDLIST_CHANGE"}},
    {kEdsPropID_ExposureCompensation, {"COMPENSATIONLIST_CHANGE"}},
};

// Returns a row of the constant table, or null for a key that nobody needs to hear about.
const PropertyWords *FindWords(std::span<const PropertyWords> ATable, EdsUInt32 AKey)
{
    for (const PropertyWords &row : ATable)
        if (row.FKey == AKey)
            return &row;
    return nullptr;
}

// The file's name on the camera and its extension as the capture storage compares it:
// the last four characters in lower case.
struct ItemName
{
    // Must stay declared before FExtension: members are initialised in declaration order, and the
    // extension is cut from this name.
    QString FName;
    QString FExtension;

    // "IMG_0001.CR2" gives ".cr2". A zeroed info structure gives an empty name and an empty
    // extension.
    explicit ItemName(const EdsDirectoryItemInfo &AInfo)
        : FName(EdsCharsToText(AInfo.szFileName, kEdsMaxFileNameLength - 1)),
          FExtension(FName.right(4).toLower())
    {}
};

QString DefaultModulesPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Modules")) +
           QLatin1Char('/');
}

} // namespace

brxTCanon::brxTCanon(TSetup ASetup) : FSetup(std::move(ASetup))
{
    FPathModules = FSetup.FPathModules.isEmpty() ? DefaultModulesPath() : FSetup.FPathModules;
    // The module path is kept with a closing slash, whether it came from the setup or from the
    // default.
    if (!FPathModules.endsWith(QLatin1Char('/')))
        FPathModules += QLatin1Char('/');
    if (!FSetup.FOpenModule)
        FSetup.FOpenModule = &brxTEdsdkModule::OpenLibrary;
    // The clock must exist before the rail commands, which share it. A clock or library opener
    // given in the setup replaces the system's.
    FClock = FSetup.FClock ? FSetup.FClock : std::make_shared<brxTRailSystemClock>();
    FRail = std::make_unique<brxTStackShotCommands>(FSetup.FRailBackend, FClock);
    // These three parts receive a reference to a driver that is still being constructed.
    FProperties = std::make_unique<brxTCanonProperties>(*this);
    FShooting = std::make_unique<brxTCanonShooting>(*this);
    FLiveView = std::make_unique<brxTCanonLiveView>(*this);
}

// Lets go of the release cable and the rail first, then the camera. The parts made in the
// constructor are destroyed after this body, when the library is already unloaded, so their
// destructors must not call into it.
brxTCanon::~brxTCanon()
{
    FTBRXDSUSB.reset();
    FRail->Free();
    CloseSession();
}

// Gives null for another manufacturer, so the caller can offer the request to a different driver.
std::unique_ptr<brxTCamDriver> brxTCanon::Create(brxTManufacturer AManufacturer, const TSetup &ASetup)
{
    if (AManufacturer != brxCanon)
        return nullptr;
    return std::make_unique<brxTCanon>(ASetup);
}

// ---------------------------------------------------------------------------------------
// The library

bool brxTCanon::LoadSDKLibrary()
{
    FDLLHandle = FSetup.FOpenModule(FPathModules);
    return FDLLHandle != nullptr;
}

bool brxTCanon::InitializeSDK()
{
    // Needs a loaded library, since the handle is dereferenced without a test. Bind returns the
    // names of the functions it could not find.
    const QStringList missing = FSdk.Bind(*FDLLHandle);
    // A library lacking a function would be called through an empty address later on.
    if (!missing.isEmpty()) {
        qWarning("Canon camera library lacks %s", qUtf8Printable(missing.join(QStringLiteral(", "))));
        return false;
    }
    return FSdk.FEPEdsInitializeSDK() == EDS_ERR_OK;
}

// Gives false without a call when the function was not bound.
bool brxTCanon::TerminateSDK()
{
    return FSdk.FEPEdsTerminateSDK && FSdk.FEPEdsTerminateSDK() == EDS_ERR_OK;
}

bool brxTCanon::UnloadSDKLibrary()
{
    // The function pointers lead into the library, so they are cleared before it is unloaded.
    FSdk.Clear();
    if (!FDLLHandle)
        return false;
    const bool released = FDLLHandle->Unload();
    // The handle is dropped even when Unload reports failure. Disconnect recognises that state by
    // the empty handle and does not try to free the library again.
    FDLLHandle.reset();
    return released;
}

// Ends the library after a failed connect or in CloseSession, where nobody waits for the results.
// Terminating is itself a library call and so must come before unloading.
void brxTCanon::DropSDK()
{
    TerminateSDK();
    UnloadSDKLibrary();
}

// ---------------------------------------------------------------------------------------
// The session

bool brxTCanon::Connect(brxTCommand &ACmd)
{
    if (FConnected) {
        // The camera answered busy while the session was being prepared; the thread runs
        // the connect again, and the preparation picks up where it stood.
        if (ACmd.FDeviceBusy)
            PrepareSession(ACmd);
        // False even after a successful repeat: true is returned only by the call that opened the
        // session.
        return false;
    }
    // A text that names no known body leaves FBody as it was.
    if (const std::optional<brxTBody> body = ConvertStringToBody(ACmd.FParamValStr))
        FBody = *body;
    ACmd.FManufacturer = brxCanon;
    ACmd.FResValBool = false;

    if (!LoadSDKLibrary()) {
        ACmd.SetErrorCode(ErrLibraryNotLoaded);
        return false;
    }
    if (!InitializeSDK()) {
        ACmd.SetErrorCode(ErrInitializeFailed);
        UnloadSDKLibrary();
        return false;
    }
    brxTEdsRef list(FSdk);
    EdsError rc = FSdk.FEPEdsGetCameraList(list.Receive());
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc != EDS_ERR_OK) {
        ACmd.SetErrorCode(ErrCameraListFailed);
        DropSDK();
        return false;
    }
    EdsUInt32 count = 0;
    rc = FSdk.FEPEdsGetChildCount(list.Get(), &count);
    if (rc != EDS_ERR_OK || count == 0) {
        ACmd.SetErrorCode(ErrNoCamera);
        // Releasing the list needs the library, so it must happen before DropSDK rather than in
        // the destructor at the end of the function.
        list.Reset();
        DropSDK();
        return false;
    }
    FChild = nullptr;
    // Takes the first camera in the list; others that are connected are ignored.
    rc = FSdk.FEPEdsGetChildAtIndex(list.Get(), 0, &FChild);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc != EDS_ERR_OK) {
        ACmd.SetErrorCode(ErrFirstCameraFailed);
        return false;
    }
    if (FSdk.FEPEdsOpenSession(FChild) != EDS_ERR_OK) {
        ACmd.SetErrorCode(ErrOpenSessionFailed);
        return false;
    }
    ACmd.SetErrorCode(0);
    // Set before the preparation, so that a busy answer sends the repeated command into the branch
    // at the top instead of loading the library again.
    FConnected = true;
    ACmd.FResValBool = true; // the controller's word that the session is open
    // The result stays true even if the preparation stops here; the error code and FDeviceBusy in
    // the command tell of that.
    PrepareSession(ACmd);
    return true;
}

// Reports the computer's storage room from two values of the driver; no disk is queried. The
// library expects this once pictures are saved to the computer, so PrepareSession calls it after
// setting the save target.
EdsError brxTCanon::AnnounceHostCapacity() const
{
    const EdsCapacity capacity{HostFreeClusters, HostBytesPerSector, 1};
    return FSdk.FEPEdsSetCapacity(FChild, capacity);
}

void brxTCanon::PrepareSession(brxTCommand &ACmd)
{
    // Stores a step's result in the command and tells whether to go on. Only a busy camera stops
    // the sequence; another error is recorded, then overwritten by the next step's result.
    const auto report = [&ACmd](EdsError ARc) {
        ACmd.SetErrorCode(static_cast<qint32>(ARc));
        return !ACmd.FDeviceBusy;
    };
    // Saving to the computer makes the camera ask for a transfer after a shot, which reaches
    // DownloadImage through OnObjectEvent. Each call of this method starts again from this step,
    // so the steps have to bear being repeated.
    const EdsUInt32 toHost = kEdsSaveTo_Host;
    if (!report(FSdk.FEPEdsSetPropertyData(FChild, kEdsPropID_SaveTo, 0, sizeof toHost, &toHost)))
        return;
    // The camera's own controls are locked while the capacity is set and unlocked straight after.
    if (!report(FSdk.FEPEdsSendStatusCommand(FChild, kEdsCameraStatusCommand_UILock, 0)))
        return;
    AnnounceHostCapacity();
    if (!report(FSdk.FEPEdsSendStatusCommand(FChild, kEdsCameraStatusCommand_UIUnLock, 0)))
        return;
    // The library keeps this driver's address as the callback context, so the object must not move
    // or be destroyed while the session is open.
    report(FSdk.FEPEdsSetCameraStateEventHandler(FChild, kEdsStateEvent_All, &brxTCanon::HandleStateEvent,
                                                 this));
    report(FSdk.FEPEdsSetPropertyEventHandler(FChild, kEdsPropertyEvent_All, &brxTCanon::HandlePropertyEvent,
                                              this));
    report(
        FSdk.FEPEdsSetObjectEventHandler(FChild, kEdsObjectEvent_All, &brxTCanon::HandleObjectEvent, this));
}

void brxTCanon::Disconnect(brxTCommand &ACmd)
{
    if (!FConnected) {
        ACmd.SetErrorCode(ErrNotConnected);
        return;
    }
    // Only the freeing of the library was left, and the system has taken it back already.
    if (!FDLLHandle) {
        FConnected = false;
        ACmd.SetErrorCode(0);
        return;
    }
    // The steps run in the reverse order of Connect: session, camera reference, initialisation,
    // library. A failing step ends the command with its own error code and leaves FConnected set,
    // because the teardown is unfinished.
    if (FSdk.FEPEdsCloseSession(FChild) != EDS_ERR_OK) {
        ACmd.SetErrorCode(ErrCloseSessionFailed);
        return;
    }
    if (FSdk.FEPEdsRelease(FChild) != EDS_ERR_OK) {
        ACmd.SetErrorCode(ErrReleaseCameraFailed);
        return;
    }
    FChild = nullptr;
    if (!TerminateSDK()) {
        ACmd.SetErrorCode(ErrTerminateFailed);
        return;
    }
    if (!UnloadSDKLibrary()) {
        // The handle is gone by now although FConnected is still set, so the next Disconnect takes
        // the short way above and reports success.
        ACmd.SetErrorCode(ErrLibraryFreeFailed);
        return;
    }
    FConnected = false;
    ACmd.SetErrorCode(0);
}

// The silent teardown used by the destructor. It does nothing without a session and ignores the
// library's results, since no command is there to receive them.
void brxTCanon::CloseSession()
{
    if (!FConnected)
        return;
    FConnected = false;
    // A disconnect that failed while freeing the library left nothing to call.
    if (!FDLLHandle)
        return;
    FSdk.FEPEdsCloseSession(FChild);
    FSdk.FEPEdsRelease(FChild);
    FChild = nullptr;
    DropSDK();
}

void brxTCanon::Poll()
{
    // The test allows polling before a connect. Downloads run inside this call, so it can last as
    // long as a whole file transfer.
    if (FSdk.FEPEdsGetEvent)
        FSdk.FEPEdsGetEvent();
}

bool brxTCanon::Execute(brxTCommand &ACmd)
{
    // The parts are asked in turn and the first one that accepts the command ends the search.
    // False means that none of them did.
    return FRail->Execute(ACmd) || FProperties->Execute(ACmd) || FShooting->Execute(ACmd) ||
           FLiveView->Execute(ACmd);
}

bool brxTCanon::ReadProperty(EdsBaseRef ACamera, EdsPropertyID APropID, TEDSPropData &AData,
                             EdsInt32 AParam) const
{
    // The id and its name are filled in first, so a failed read can still be reported by name. The
    // value fields then keep what they held before.
    AData.PropID = static_cast<qint32>(APropID);
    AData.PropDesc = EdsPropIDToText(APropID);
    const auto fail = [&AData](EdsError ARc) {
        AData.ErrorCode = static_cast<qint32>(ARc);
        AData.ErrorDesc = GetEdsErrorName(AData.ErrorCode);
        return false;
    };
    if (!FSdk.FEPEdsGetPropertySize || !FSdk.FEPEdsGetPropertyData)
        return fail(EDS_ERR_INVALID_FN_POINTER);
    EdsDataType type = kEdsDataType_Unknown;
    EdsUInt32 size = 0;
    // The size query also yields the data type, which decides below which field is filled.
    if (const EdsError rc = FSdk.FEPEdsGetPropertySize(ACamera, APropID, AParam, &type, &size);
        rc != EDS_ERR_OK)
        return fail(rc);
    QByteArray buffer(static_cast<qsizetype>(size), '\0');
    if (const EdsError rc = FSdk.FEPEdsGetPropertyData(ACamera, APropID, AParam, size, buffer.data());
        rc != EDS_ERR_OK)
        return fail(rc);
    switch (type) {
    case kEdsDataType_Bool:
    case kEdsDataType_Int32:
    case kEdsDataType_UInt32:
        // The bytes are copied unchanged, so an unsigned 0xFFFFFFFF reads as -1. An answer shorter
        // than four bytes leaves dsInt32 as it was.
        if (buffer.size() >= qsizetype(sizeof(qint32)))
            std::memcpy(&AData.dsInt32, buffer.constData(), sizeof(qint32));
        break;
    case kEdsDataType_String:
        // EdsCharsToText takes the last index, not a count; for an empty buffer that is -1, which
        // gives an empty string.
        AData.dsString = EdsCharsToText(buffer.constData(), static_cast<int>(buffer.size()) - 1);
        break;
    case kEdsDataType_ByteBlock:
        AData.dsByteBlock = buffer;
        break;
    case kEdsDataType_FocusInfo:
        AData.dsFocusInfo = buffer;
        break;
    // A property of another type counts as read, but no value field is filled.
    default:
        break;
    }
    AData.ErrorCode = 0;
    AData.ErrorDesc.clear();
    return true;
}

// ---------------------------------------------------------------------------------------
// Callbacks: the library calls them inside Poll, with this driver as the context.

EdsError brxTCanon::HandleStateEvent(EdsStateEvent AEvent, EdsUInt32, EdsVoid *AContext)
{
    // The library takes plain function pointers, so the driver comes back through the context. The
    // cast is valid because PrepareSession registered this same type.
    static_cast<brxTCanon *>(AContext)->OnStateEvent(AEvent);
    return EDS_ERR_OK;
}

EdsError brxTCanon::HandlePropertyEvent(EdsPropertyEvent AEvent, EdsPropertyID APropID, EdsUInt32 AParam,
                                        EdsVoid *AContext)
{
    static_cast<brxTCanon *>(AContext)->OnPropertyEvent(AEvent, APropID, AParam);
    return EDS_ERR_OK;
}

EdsError brxTCanon::HandleObjectEvent(EdsObjectEvent AEvent, EdsBaseRef ARef, EdsVoid *AContext)
{
    static_cast<brxTCanon *>(AContext)->OnObjectEvent(AEvent, ARef);
    return EDS_ERR_OK;
}

// Only announces that the connection changed. The session fields stay as they are, so a Disconnect
// is still needed to clear them.
void brxTCanon::OnStateEvent(EdsStateEvent AEvent)
{
    if (AEvent == kEdsStateEvent_Shutdown)
        DoEvent(QStringLiteral("CONNECTION_CHANGE"));
}

void brxTCanon::OnPropertyEvent(EdsPropertyEvent AEvent, EdsPropertyID APropID, EdsUInt32 AParam)
{
    // The settings a shot changes on its way are not news until its file has arrived.
    if (FSuppressEvents)
        return;
    const PropertyWords *words = nullptr;
    if (AEvent == kEdsPropertyEvent_PropertyChanged) {
        if (APropID == kEdsPropID_FocusInfo) {
            // Focus information goes straight to the live view and is not announced by a word.
            FLiveView->FocusInfoChanged();
            return;
        }
        // For a custom function the id alone does not say what changed; AParam holds the
        // function's number. A mirror-lockup change thus becomes EXPOSUREDELAY_CHANGE.
        words = APropID == kEdsPropID_CFn ? FindWords(CustomFunctionWords, AParam)
                                          : FindWords(ChangedWords, APropID);
    } else if (AEvent == kEdsPropertyEvent_PropertyDescChanged) {
        words = FindWords(DescChangedWords, APropID);
    }
    if (!words)
        return;
    for (const char *word : words->FWords)
        if (word)
            DoEvent(QLatin1String(word));
}

void brxTCanon::OnObjectEvent(EdsObjectEvent AEvent, EdsBaseRef ARef)
{
    // Any object event ends the suppression, including kinds that are not handled below. It
    // happens before the download, so property changes count again from here on.
    FSuppressEvents = false;
    switch (AEvent) {
    case kEdsObjectEvent_DirItemRequestTransfer:
        DownloadImage(ARef);
        break;
    case kEdsObjectEvent_DirItemCreated:
        DownloadMovie(ARef);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Downloads

void brxTCanon::TransferFailed(QLatin1String AFailWord, const QString &AFileName, EdsError AError,
                               const char *AWhat)
{
    const qint32 code = static_cast<qint32>(AError);
    // Kept until the next complete image or movie clears it.
    FLastTransferFailure = TTransferFailure{AFileName, code, GetEdsErrorName(code)};
    qWarning("Transfer of \"%s\" from the camera ended at %s: %s", qUtf8Printable(AFileName), AWhat,
             qUtf8Printable(FLastTransferFailure->FErrorDesc));
    // The file stays on the camera; the user is told which one and why.
    brxTCamEventData failed;
    failed.FEventValBodyFileNameStr = AFileName;
    failed.FEventValStr =
        QStringLiteral("%1 failed (%2)").arg(QLatin1String(AWhat), FLastTransferFailure->FErrorDesc);
    // Empty when the failure came before the file's name was known.
    failed.FEventValStr2 = QFileInfo(AFileName).suffix().toLower();
    failed.FEventValInt = code;
    // The event word ends in the error's name, so a receiver has to match its beginning rather
    // than the whole word.
    DoEvent(AFailWord + FLastTransferFailure->FErrorDesc, &failed);
}

// Fetches one file into memory: create the stream, transfer the blocks, confirm to the camera,
// then look at the bytes. The returned view points into AStream, which is why the caller supplies
// that reference and must keep it until the bytes are used or copied. On failure the event has
// already been sent, and the caller only has to return.
std::optional<QByteArrayView> brxTCanon::Download(EdsDirectoryItemRef AItem,
                                                  const EdsDirectoryItemInfo &AInfo, const QString &AName,
                                                  brxTEdsRef &AStream, const QString &AProgressWord,
                                                  QLatin1String AFailWord)
{
    if (const EdsError rc = FSdk.FEPEdsCreateMemoryStream(AInfo.size, AStream.Receive()); rc != EDS_ERR_OK) {
        TransferFailed(AFailWord, AName, rc, "the memory stream");
        return std::nullopt;
    }
    const EdsError rc = brxTEdsBlockTransfer::Run(FSdk, AItem, AInfo.size, AStream.Get(),
                                                  [this, &AProgressWord](qint32 APercent) {
                                                      brxTCamEventData progress;
                                                      progress.FEventValInt = APercent;
                                                      DoEvent(AProgressWord, &progress);
                                                  });
    if (rc != EDS_ERR_OK) {
        TransferFailed(AFailWord, AName, rc, "a download block");
        return std::nullopt;
    }
    // Tells the camera that the file has arrived. It is reached only after the block transfer has
    // succeeded.
    if (const EdsError done = FSdk.FEPEdsDownloadComplete(AItem); done != EDS_ERR_OK) {
        TransferFailed(AFailWord, AName, done, "the download completion");
        return std::nullopt;
    }
    void *bytes = nullptr;
    EdsUInt64 length = 0;
    // A nonzero result of FEPEdsGetLength counts as failure too. A null pointer is accepted for an
    // empty file only, and a stream shorter than the announced size is refused.
    if (FSdk.FEPEdsGetPointer(AStream.Get(), &bytes) != EDS_ERR_OK ||
        FSdk.FEPEdsGetLength(AStream.Get(), &length) || (!bytes && AInfo.size > 0) || length < AInfo.size) {
        TransferFailed(AFailWord, AName, EDS_ERR_STREAM_READ_ERROR, "the memory stream");
        return std::nullopt;
    }
    // The view is cut to the size the camera announced, as the stream may be longer.
    return QByteArrayView(static_cast<const char *>(bytes), static_cast<qsizetype>(AInfo.size));
}

void brxTCanon::DownloadImage(EdsDirectoryItemRef AItem)
{
    // Holds the camera's item reference to the end of the function, whichever return is taken.
    brxTEdsRef item(FSdk, AItem);
    EdsDirectoryItemInfo info{};
    if (const EdsError rc = FSdk.FEPEdsGetDirectoryItemInfo(AItem, &info); rc != EDS_ERR_OK)
        return TransferFailed(brxCamWords::CUSTOM_GETIMAGE_FAIL, QString(), rc, "the file information");
    const ItemName name(info);
    brxTEdsRef stream(FSdk);
    const std::optional<QByteArrayView> bytes =
        Download(AItem, info, name.FName, stream, QStringLiteral("IMAGETRANSFER_PROGRESS"),
                 brxCamWords::CUSTOM_GETIMAGE_FAIL);
    if (!bytes)
        return;

    brxTCamEventData complete;
    // With no earlier image the file is compared with its own extension, so the two count as
    // equal.
    if (FLastFlExtension.isEmpty())
        FLastFlExtension = name.FExtension;
    const qint32 group = static_cast<qint32>(info.groupID);
    complete.FEventValIsFileGroup = true;
    // Uses the previous file's group and extension, so both must be updated after this. With RAW
    // and JPEG pairs, a .cr2 in a new group after a .jpg gives true, and the .jpg that follows in
    // the same group gives false. A new group with the same extension as the last file gives
    // false.
    complete.FEventValIsFileGroupStart = group == FCurrentFileGroup ? FLastFlExtension == name.FExtension
                                                                    : FLastFlExtension != name.FExtension;
    FCurrentFileGroup = group;
    FLastFlExtension = name.FExtension;
    complete.FEventValBodyFileNameStr = name.FName;
    // Another extension leaves FEventValStr unset; the file name still shows it.
    if (name.FExtension == QLatin1String(".jpg"))
        complete.FEventValStr = QStringLiteral("jpg");
    else if (name.FExtension == QLatin1String(".cr2"))
        complete.FEventValStr = QStringLiteral("cr2");
    // Copies the bytes, because the view ends with the stream when this function returns.
    complete.FEventValStream = bytes->toByteArray();
    // Cleared before the event, so a receiver that asks during it finds no old failure.
    FLastTransferFailure.reset();
    DoEvent(QStringLiteral("IMAGETRANSFER_COMPLETE"), &complete);
}

void brxTCanon::DownloadMovie(EdsDirectoryItemRef AItem)
{
    brxTEdsRef item(FSdk, AItem);
    EdsDirectoryItemInfo info{};
    const EdsError infoRc = FSdk.FEPEdsGetDirectoryItemInfo(AItem, &info);
    const ItemName name(info);
    // Images announced as new card items stay on the card; they come by the transfer request.
    if (name.FExtension != QLatin1String(".mov"))
        return;
    constexpr QLatin1String failed = brxCamWords::CUSTOM_GETMOVIE_FAIL;
    if (infoRc != EDS_ERR_OK)
        return TransferFailed(failed, QString(), infoRc, "the file information");

    // Opened before the download, so a missing or full temporary folder shows before the transfer
    // starts. Until auto-removal is switched off, the early returns below delete the file.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("tmpXXXXXX")));
    if (!file.open())
        return TransferFailed(failed, name.FName, EDS_ERR_FILE_OPEN_ERROR, "the temporary file");
    // Only a movie the camera confirms whole is written; a partial one would pass for
    // a finished recording.
    brxTEdsRef stream(FSdk);
    // The whole movie is held in memory until it has been written.
    const std::optional<QByteArrayView> bytes =
        Download(AItem, info, name.FName, stream, QStringLiteral("MOVIETRANSFER_PROGRESS"), failed);
    if (!bytes)
        return;
    // Writing is buffered, so a full disk may show only in the flush.
    if (file.write(bytes->data(), bytes->size()) != bytes->size() || !file.flush())
        return TransferFailed(failed, name.FName, EDS_ERR_FILE_WRITE_ERROR, "the temporary file");
    // Frees the movie's memory before the receivers start to work on the file.
    stream.Reset();
    file.close();

    brxTCamEventData progress;
    progress.FEventValInt = 100;
    DoEvent(QStringLiteral("MOVIETRANSFER_PROGRESS"), &progress);

    // From here the receiver owns the file.
    file.setAutoRemove(false);
    brxTCamEventData complete;
    // A movie event carries the path here and the type in FEventValStr2, while an image event
    // carries the type here and the bytes in FEventValStream.
    complete.FEventValStr = file.fileName();
    complete.FEventValStr2 = QStringLiteral("mov");
    FLastTransferFailure.reset();
    DoEvent(QStringLiteral("MOVIETRANSFER_COMPLETE"), &complete);
}

// ---------------------------------------------------------------------------------------
// Release cable and focus rail

void brxTCanon::DSUSBConnect(brxTCommand &ACmd)
{
    // The command's error code is 0 whatever this call achieves, so it says nothing about whether
    // a cable was found.
    brxTDSUSB::Connect(FTBRXDSUSB, ACmd.FParamValInt, FPathModules);
    ACmd.SetErrorCode(0);
}

void brxTCanon::DSUSBDisconnect(brxTCommand &ACmd)
{
    // Also fine without a cable, as resetting an empty holder does nothing.
    FTBRXDSUSB.reset();
    ACmd.SetErrorCode(0);
}

// The rail is reached through FRail, which lives as long as this driver, so the pointer must not
// be kept beyond it.
brxTStackShot *brxTCanon::StackShot() const
{
    return FRail->Rail();
}
