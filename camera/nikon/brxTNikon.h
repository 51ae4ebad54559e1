#pragma once

#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamDriver.h"
#include "camera/nikon/RefObj.h"
#include "camera/nikon/brxTMaidClient.h"
#include "camera/nikon/brxTMaidModule.h"

#include <QString>

#include <memory>

class brxTCommand;
class brxTDSUSB;
class brxTNikonLiveView;
class brxTNikonMovie;
class brxTNikonProperties;
class brxTNikonShooting;
class brxTNikonTransfer;
class brxTRailClock;
class brxTStackShot;
class brxTStackShotCommands;

// Where the Nikon driver finds its camera modules, its release cable and its focus rail.
struct brxTNikonSetup
{
    // The modules folder: one folder per body display name holding that body's module
    // file, and the cable library; with a trailing "/". Empty: "Modules/" beside the
    // executable.
    QString FPathModules;
    // How a module file is opened; empty: the system loader.
    brxTMaidModule::Opener FOpenModule;
    // The rail's bridge backend.
    QString FRailBackend = QStringLiteral("ftdi");
    // The clock the driver's waits run on: the rail's moves and its close delay, the
    // pauses after focus steps (null: real time).
    std::shared_ptr<brxTRailClock> FClock;
};

// The driver of Nikon bodies. It loads the camera module of the body's family from the
// body's folder, opens the module and its first source (the camera), and lets the module
// call it back inside the poll: capability changes become camera events, and every new
// capture is downloaded at once, chunk by chunk, with progress and completion events. It
// also owns the release cable and the focus rail of the connection. The shooting, setting
// and live-view words are run by the driver's command families. Camera thread only.
class brxTNikon : public brxTCamDriver
{
public:
    using TSetup = brxTNikonSetup;

    // The driver's own result codes; everything else is the module's result.
    static constexpr qint32 ErrModuleCloseFailed = 10;
    static constexpr qint32 ErrSourceCloseFailed = 11;
    static constexpr qint32 ErrLibraryFreeFailed = 12;
    static constexpr qint32 ErrNotConnected = 20;
    static constexpr qint32 ErrSessionFailure = 142;
    static constexpr qint32 ErrModuleNotLoaded = 163;
    static constexpr qint32 ErrNoEntryPoint = 164;

    explicit brxTNikon(TSetup ASetup = {});
    ~brxTNikon() override;

    brxTNikon(const brxTNikon &) = delete;
    brxTNikon &operator=(const brxTNikon &) = delete;

    // The driver factory of the camera thread: a Nikon driver on this set-up for the maker
    // Nikon, nothing for any other maker.
    static std::unique_ptr<brxTCamDriver> Create(brxTManufacturer AManufacturer, const TSetup &ASetup = {});

    bool Connected() const override { return FConnected; }
    // CONNECT: FParamValStr the body's display name, FParamValBool the older module
    // variant. FResValBool tells whether the session opened.
    bool Connect(brxTCommand &ACmd) override;
    void Disconnect(brxTCommand &ACmd) override;
    // ASync: the module runs its procedures inside this call.
    void Poll() override { ASync(); }
    void DSUSBConnect(brxTCommand &ACmd) override;
    void DSUSBDisconnect(brxTCommand &ACmd) override;
    bool Execute(brxTCommand &ACmd) override;

    // Polls the source; true when the module accepted the poll.
    bool ASync();

    // Raises a camera event to the camera thread; AData lives only during the call.
    void Raise(const QString &AEvent, brxTCamEventData *AData = nullptr) const { DoEvent(AEvent, AData); }

    // The body's module folder, with a trailing "/".
    const QString &PathModules() const { return FPathModules; }
    brxTBody Body() const { return FBody; }
    brxTDSUSB *Cable() const { return FTBRXDSUSB.get(); }
    // A release cable exists and reports itself connected.
    bool CableConnected() const;
    brxTStackShot *StackShot() const;

    // What the command families share of the session.
    const brxTMaidClient &Maid() const { return FMaid; }
    RefObj &Source() { return FRefSource; }
    brxTRailClock &Clock() const { return *FClock; }
    bool IsInLiveViewMovieMode() const { return FIsInLiveViewMovieMode; }
    void SetInLiveViewMovieMode(bool AValue) { FIsInLiveViewMovieMode = AValue; }
    brxTNikonTransfer &Transfer() { return *FTransfer; }
    const brxTNikonLiveView &LiveView() const { return *FLiveView; }

private:
    bool LoadModuleLibrary(bool AOld);
    // Releases the module library; true when the system released it. The entry point is
    // gone either way.
    bool UnloadModuleLibrary();
    // Each reports its failing step's code through ACmd.
    bool OpenModule(brxTCommand &ACmd);
    bool OpenSource(brxTCommand &ACmd);
    // Ends an open session without reporting to anyone: the way out of a destroyed driver.
    void CloseSession();

    static void ModuleEventProc(void *AReference, uint32_t AEvent, intptr_t AData);
    static void SourceEventProc(void *AReference, uint32_t AEvent, intptr_t AData);
    void OnSourceEvent(quint32 AEvent, intptr_t AData);

    TSetup FSetup;
    QString FModulesFolder;
    QString FPathModules;
    brxTBody FBody = brxNikonD850;
    std::unique_ptr<brxTMaidModule> FDLLHandle;
    brxTMaidClient FMaid;
    RefObj FRefMod;
    RefObj FRefSource;
    bool FConnected = false;
    bool FIsInLiveViewMovieMode = false;
    std::shared_ptr<brxTRailClock> FClock;
    std::unique_ptr<brxTDSUSB> FTBRXDSUSB;
    std::unique_ptr<brxTStackShotCommands> FRail;
    std::unique_ptr<brxTNikonTransfer> FTransfer;
    std::unique_ptr<brxTNikonShooting> FShooting;
    std::unique_ptr<brxTNikonProperties> FProperties;
    std::unique_ptr<brxTNikonLiveView> FLiveView;
    std::unique_ptr<brxTNikonMovie> FMovie;
};
