#pragma once

#include "camera/canon/edsdk/brxEdsdkApi.h"
#include "tests/support/StagedModules.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace simtest {

// The camera library's functions, bound by name as the driver binds them.
struct EdsdkApi
{
#define SIMTEST_EDSDK_POINTER(name) name##Proc *name = nullptr;
    BRX_EDSDK_FUNCTIONS(SIMTEST_EDSDK_POINTER)
#undef SIMTEST_EDSDK_POINTER
};

// A program folder of its own: Modules/ with copies of the built library and the rig
// beside it, an optional sim.ini, and the library loaded from there with dlopen.
class EdsdkStage
{
public:
    explicit EdsdkStage(const QString &ASimIni = QString());
    ~EdsdkStage();
    EdsdkStage(const EdsdkStage &) = delete;
    EdsdkStage &operator=(const EdsdkStage &) = delete;

    bool Loaded() const { return FHandle != nullptr; }
    const QString &Error() const { return FError; }
    // Names of the functions the library lacks.
    const std::vector<std::string> &Missing() const { return FMissing; }
    const EdsdkApi &Api() const { return FApi; }
    // Any other export of the loaded library by name (the test-only SimEds_ functions);
    // null when it has none of that name.
    void *Symbol(const char *AName) const;
    QString Folder() const { return FStage.Folder(); }

private:
    vtest::StagedModules FStage;
    void *FHandle = nullptr;
    QString FError;
    std::vector<std::string> FMissing;
    EdsdkApi FApi;
};

// A camera opened the way the Canon driver opens it (captures to the computer, controls
// locked and unlocked around the capacity, the three handlers registered), recording
// the events and downloading each announced file in 4 MiB blocks from inside the poll.
class EdsdkSession
{
public:
    struct PropertyEvent
    {
        EdsUInt32 FEvent;
        EdsPropertyID FId;
        EdsUInt32 FParam;
    };
    struct File
    {
        EdsObjectEvent FEvent = 0;
        std::string FName;
        EdsUInt32 FGroup = 0;
        std::uint64_t FSize = 0;
        std::vector<std::uint8_t> FBytes; // empty unless the transfer completed
        std::vector<int> FProgress;
        std::vector<EdsError> FBlockResults;
        EdsError FCompletion = EDS_ERR_OK;
    };
    struct Frame
    {
        EdsError FResult = EDS_ERR_OK;
        std::vector<std::uint8_t> FJpeg;
        EdsImageInfo FInfo{};
    };

    explicit EdsdkSession(const EdsdkApi &AApi);
    ~EdsdkSession();

    // Runs the driver's connect sequence; the first failing step's result.
    EdsError Connect();
    EdsError Disconnect();
    bool Connected() const { return FCamera != nullptr; }
    EdsCameraRef Camera() const { return FCamera; }
    const EdsdkApi &Api() const { return FApi; }

    EdsError Set(EdsPropertyID AId, EdsUInt32 AValue, EdsInt32 AParam = 0);
    EdsUInt32 Get(EdsPropertyID AId, EdsInt32 AParam = 0) const;
    std::vector<EdsInt32> Desc(EdsPropertyID AId) const;
    EdsError Press(EdsInt32 AParam);
    // Presses the shutter fully without autofocus and releases it; then polls.
    EdsError Shoot();
    void Poll();

    Frame LiveViewFrame();
    EdsFocusInfo FocusInfo() const;

    std::vector<PropertyEvent> FPropertyEvents;
    std::vector<EdsStateEvent> FStateEvents;
    std::vector<File> FFiles;

private:
    static EdsError OnProperty(EdsPropertyEvent AEvent, EdsPropertyID AId, EdsUInt32 AParam,
                               EdsVoid *AContext);
    static EdsError OnObject(EdsObjectEvent AEvent, EdsBaseRef AItem, EdsVoid *AContext);
    static EdsError OnState(EdsStateEvent AEvent, EdsUInt32 AData, EdsVoid *AContext);
    void Transfer(EdsObjectEvent AEvent, EdsDirectoryItemRef AItem);

    const EdsdkApi &FApi;
    bool FInitialized = false;
    EdsCameraRef FCamera = nullptr;
};

// The driver's capacity announcement.
constexpr EdsCapacity HostCapacity{368603136, 10384, 1};
constexpr std::uint64_t BlockSize = 4 * 1024 * 1024;

} // namespace simtest
