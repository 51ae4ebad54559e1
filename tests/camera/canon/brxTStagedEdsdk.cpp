#include "tests/camera/canon/brxTStagedEdsdk.h"

#include "simulators/edsdk/SimEds.h"
#include "simulators/rig/SimRigTrigger.h"

#include <string>

namespace {

QStringList Libraries(bool AWithLibrary)
{
    QStringList files = {QString::fromLatin1(vtest::StagedModules::RigLibrary)};
    if (AWithLibrary)
        files.append(QString::fromLatin1(brxTEdsdkModule::LibraryFileName));
    return files;
}

} // namespace

brxTStagedEdsdk::brxTStagedEdsdk(const QByteArray &AIni, bool AWithLibrary)
    : FStage(Libraries(AWithLibrary), AIni)
{}

brxTStagedEdsdk::~brxTStagedEdsdk()
{
    FDial.Clear();
}

brxTCanonSetup brxTStagedEdsdk::Setup() const
{
    brxTCanonSetup setup;
    setup.FPathModules = FStage.Modules();
    return setup;
}

brxTEdsdkModule *brxTStagedEdsdk::Module()
{
    if (!FDialModule)
        FDialModule = brxTEdsdkModule::OpenLibrary(FStage.Modules());
    return FDialModule.get();
}

bool brxTStagedEdsdk::Dial()
{
    if (FDialCamera)
        return true;
    if (!Module() || !FDial.Bind(*FDialModule).isEmpty())
        return false;
    EdsCameraListRef list = nullptr;
    return FDial.FEPEdsGetCameraList(&list) == EDS_ERR_OK &&
           FDial.FEPEdsGetChildAtIndex(list, 0, &FDialCamera) == EDS_ERR_OK;
}

bool brxTStagedEdsdk::SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue)
{
    return Dial() && FDial.FEPEdsSetPropertyData(FDialCamera, AId, 0, sizeof AValue, &AValue) == EDS_ERR_OK;
}

std::optional<EdsUInt32> brxTStagedEdsdk::ReadOnCamera(EdsPropertyID AId, EdsInt32 AParam)
{
    EdsUInt32 value = 0;
    if (!Dial() || FDial.FEPEdsGetPropertyData(FDialCamera, AId, AParam, sizeof value, &value) != EDS_ERR_OK)
        return std::nullopt;
    return value;
}

std::optional<EdsPoint> brxTStagedEdsdk::ZoomPositionOnCamera()
{
    EdsPoint point{};
    if (!Dial() || FDial.FEPEdsGetPropertyData(FDialCamera, kEdsPropID_Evf_ZoomPosition, 0, sizeof point,
                                               &point) != EDS_ERR_OK)
        return std::nullopt;
    return point;
}

std::vector<EdsInt32> brxTStagedEdsdk::OfferedOnCamera(EdsPropertyID AId)
{
    EdsPropertyDesc desc{};
    if (!Dial() || FDial.FEPEdsGetPropertyDesc(FDialCamera, AId, &desc) != EDS_ERR_OK)
        return {};
    return std::vector<EdsInt32>(desc.propDesc, desc.propDesc + desc.numElements);
}

bool brxTStagedEdsdk::Shoot()
{
    if (SimRig_ShutterLine(1) != 1)
        return false;
    SimRig_ShutterLine(0);
    return true;
}

QStringList brxTStagedEdsdk::Journal()
{
    auto *journal =
        Module() ? reinterpret_cast<SimEds_JournalProc *>(FDialModule->Symbol("SimEds_Journal")) : nullptr;
    if (!journal)
        return {};
    std::string text(std::size_t(journal(nullptr, 0)) + 1, '\0');
    text.resize(std::size_t(journal(text.data(), int(text.size()))));
    return text.empty() ? QStringList() : QString::fromStdString(text).split(u'\n');
}

bool brxTStagedEdsdk::ClearJournal()
{
    auto *clear =
        Module() ? reinterpret_cast<SimEds_ClearJournalProc *>(FDialModule->Symbol("SimEds_ClearJournal"))
                 : nullptr;
    if (clear)
        clear();
    return clear != nullptr;
}
