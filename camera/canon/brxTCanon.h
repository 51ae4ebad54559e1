#pragma once

#include "camera/canon/TEDSPropData.h"
#include "camera/canon/brxTEdsdkFunctions.h"
#include "camera/canon/brxTEdsdkModule.h"
#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamDriver.h"

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

#include <memory>
#include <optional>

class brxTCanonLiveView;
class brxTCanonProperties;
class brxTCanonShooting;
class brxTCommand;
class brxTDSUSB;
class brxTEdsRef;
class brxTRailClock;
class brxTStackShot;
class brxTStackShotCommands;

// Where the Canon driver finds its libraries and its focus rail.
struct brxTCanonSetup
{
    // The folder holding the camera library and the cable library, with a trailing
    // "/"; empty: "Modules/" beside the executable.
    QString FPathModules;
    // How the camera library is opened; empty: the system loader.
    brxTEdsdkModule::Opener FOpenModule;
    // The rail's bridge backend.
    QString FRailBackend = QStringLiteral("ftdi");
    // The clock the driver's waits and time-outs run on: the rail's moves, the shutter
    // hold, the pauses between focus steps, the contrast-autofocus time-out (null: real
    // time).
    std::shared_ptr<brxTRailClock> FClock;
};

// The driver of Canon EOS bodies. It loads the camera library from the modules folder,
// binds its functions by name, opens one camera session, and turns the library's
// callbacks (delivered inside Poll) into camera events: setting changes, the camera
// shutting down, and captured images and movies downloaded in 4 MiB blocks. It also owns
// the release cable and the focus rail of the connection. The setting, shooting and
// live-view words are run by the driver's command families. Camera thread only.
class brxTCanon : public brxTCamDriver
{
public:
    using TSetup = brxTCanonSetup;

    // The driver's own result codes.
    static constexpr qint32 ErrLibraryFreeFailed = 12;
    static constexpr qint32 ErrNotConnected = 20;
    static constexpr qint32 ErrTerminateFailed = 100;
    static constexpr qint32 ErrReleaseCameraFailed = 101;
    static constexpr qint32 ErrCloseSessionFailed = 102;
    static constexpr qint32 ErrLibraryNotLoaded = 103;
    static constexpr qint32 ErrInitializeFailed = 104;
    static constexpr qint32 ErrNoCamera = 106;
    static constexpr qint32 ErrFirstCameraFailed = 107;
    static constexpr qint32 ErrOpenSessionFailed = 108;
    static constexpr qint32 ErrCameraListFailed = 109;

    // Free space announced to the camera for captures saved to the computer.
    static constexpr EdsInt32 HostFreeClusters = 368603136;
    static constexpr EdsInt32 HostBytesPerSector = 10384;

    explicit brxTCanon(TSetup ASetup = {});
    ~brxTCanon() override;

    brxTCanon(const brxTCanon &) = delete;
    brxTCanon &operator=(const brxTCanon &) = delete;

    // The driver factory of the camera thread: a Canon driver on this set-up for the maker
    // Canon, nothing for any other maker.
    static std::unique_ptr<brxTCamDriver> Create(brxTManufacturer AManufacturer, const TSetup &ASetup = {});

    bool Connected() const override { return FConnected; }
    bool Connect(brxTCommand &ACmd) override;
    void Disconnect(brxTCommand &ACmd) override;
    // GetEvent: the library runs the callbacks inside this call.
    void Poll() override;
    void DSUSBConnect(brxTCommand &ACmd) override;
    void DSUSBDisconnect(brxTCommand &ACmd) override;
    bool Execute(brxTCommand &ACmd) override;

    // Reads one property of ACamera into AData; false (with the error in AData) when the
    // camera refused. AParam is the custom-function number for kEdsPropID_CFn, else 0.
    bool ReadProperty(EdsBaseRef ACamera, EdsPropertyID APropID, TEDSPropData &AData, EdsInt32 AParam) const;

    // Why the last image or movie transfer ended without delivering its file.
    struct TTransferFailure
    {
        QString FFileName; // the file's name on the camera; empty when not yet known
        qint32 FErrorCode = 0;
        QString FErrorDesc;
    };
    const std::optional<TTransferFailure> &LastTransferFailure() const { return FLastTransferFailure; }

    const QString &PathModules() const { return FPathModules; }
    brxTBody Body() const { return FBody; }
    brxTDSUSB *Cable() const { return FTBRXDSUSB.get(); }
    brxTStackShot *StackShot() const;

    // What the command families share of the session.
    const brxTEdsdkFunctions &Sdk() const { return FSdk; }
    EdsCameraRef Camera() const { return FChild; }
    brxTRailClock &Clock() const { return *FClock; }
    // Tells the camera how much room the computer has for captures (the result of the
    // library call).
    EdsError AnnounceHostCapacity() const;
    bool EventsSuppressed() const { return FSuppressEvents; }
    void SetSuppressEvents(bool AValue) { FSuppressEvents = AValue; }
    qint32 ContinuousShootingDuration() const { return FContinuousShootingDuration; }
    void SetContinuousShootingDuration(qint32 ASeconds) { FContinuousShootingDuration = ASeconds; }
    const brxTCanonLiveView &LiveView() const { return *FLiveView; }
    const brxTCanonShooting &Shooting() const { return *FShooting; }

protected:
    // Set by the shooting commands and by SUPPRESS_EVENTS; every object event clears it.
    bool FSuppressEvents = false;
    // Seconds for which SHOOTNOAF holds the shutter button; -1: no hold.
    qint32 FContinuousShootingDuration = -1;

private:
    // The library's life: load, bind and initialise; terminate and unload.
    bool LoadSDKLibrary();
    bool InitializeSDK();
    bool TerminateSDK();
    bool UnloadSDKLibrary();
    // Terminates and unloads, results ignored: the way out of a failed connect.
    void DropSDK();
    // Captures to the computer, controls locked while the capacity is announced, the
    // three handlers. A busy answer stops it so the thread can run the connect again.
    void PrepareSession(brxTCommand &ACmd);
    void CloseSession();

    static EdsError HandleStateEvent(EdsStateEvent AEvent, EdsUInt32 AEventData, EdsVoid *AContext);
    static EdsError HandlePropertyEvent(EdsPropertyEvent AEvent, EdsPropertyID APropID, EdsUInt32 AParam,
                                        EdsVoid *AContext);
    static EdsError HandleObjectEvent(EdsObjectEvent AEvent, EdsBaseRef ARef, EdsVoid *AContext);
    void OnStateEvent(EdsStateEvent AEvent);
    void OnPropertyEvent(EdsPropertyEvent AEvent, EdsPropertyID APropID, EdsUInt32 AParam);
    void OnObjectEvent(EdsObjectEvent AEvent, EdsBaseRef ARef);

    void DownloadImage(EdsDirectoryItemRef AItem);
    void DownloadMovie(EdsDirectoryItemRef AItem);
    // Brings the whole item into a new memory stream in AStream, raising AProgressWord as
    // the blocks arrive; the stream's bytes once the camera confirms the download, none
    // (the failure reported) otherwise.
    std::optional<QByteArrayView> Download(EdsDirectoryItemRef AItem, const EdsDirectoryItemInfo &AInfo,
                                           const QString &AName, brxTEdsRef &AStream,
                                           const QString &AProgressWord, QLatin1String AFailWord);
    // Notes why a transfer ended without its file and raises AFailWord with the reason.
    void TransferFailed(QLatin1String AFailWord, const QString &AFileName, EdsError AError,
                        const char *AWhat);

    TSetup FSetup;
    QString FPathModules;
    brxTBody FBody = brxCanon5DMark4;
    bool FConnected = false;
    EdsCameraRef FChild = nullptr;
    // The group id and extension of the last downloaded image, for the RAW+JPEG flags.
    qint32 FCurrentFileGroup = -1;
    QString FLastFlExtension;
    std::optional<TTransferFailure> FLastTransferFailure;
    std::unique_ptr<brxTDSUSB> FTBRXDSUSB;
    std::shared_ptr<brxTRailClock> FClock;
    std::unique_ptr<brxTStackShotCommands> FRail;
    std::unique_ptr<brxTEdsdkModule> FDLLHandle;
    brxTEdsdkFunctions FSdk;
    std::unique_ptr<brxTCanonProperties> FProperties;
    std::unique_ptr<brxTCanonShooting> FShooting;
    std::unique_ptr<brxTCanonLiveView> FLiveView;
};
