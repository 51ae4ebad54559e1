/*
 * Reaches the simulated camera directly through the EDSDK functions of its library, apart from the
 * driver under test. The library is loaded and the camera fetched on first need, then kept for
 * later calls. Property calls go through Dial, while the journal calls need only the library and
 * look up its extra functions by name. Failures come back as false, an empty optional or an empty
 * list.
 */
#include "tests/camera/canon/brxTEdsdkDial.h"

#include "simulators/edsdk/SimEds.h"

#include <string>

brxTEdsdkDial::~brxTEdsdkDial()
{
    // Drops the function pointers while the library they point into is still held; FModule is
    // destroyed only after this body.
    FFunctions.Clear();
}

brxTEdsdkModule *brxTEdsdkDial::Module()
{
    if (!FModule)
        FModule = brxTEdsdkModule::OpenLibrary(FModules);
    return FModule.get();
}

bool brxTEdsdkDial::Dial()
{
    if (FCamera)
        return true;
    // Bind returns the names it could not find, so an empty result means success.
    if (!Module() || !FFunctions.Bind(*FModule).isEmpty())
        return false;
    EdsCameraListRef list = nullptr;
    return FFunctions.FEPEdsGetCameraList(&list) == EDS_ERR_OK &&
           FFunctions.FEPEdsGetChildAtIndex(list, 0, &FCamera) == EDS_ERR_OK;
}

bool brxTEdsdkDial::SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue)
{
    return Dial() && FFunctions.FEPEdsSetPropertyData(FCamera, AId, 0, sizeof AValue, &AValue) == EDS_ERR_OK;
}

std::optional<EdsUInt32> brxTEdsdkDial::ReadOnCamera(EdsPropertyID AId, EdsInt32 AParam)
{
    EdsUInt32 value = 0;
    if (!Dial() || FFunctions.FEPEdsGetPropertyData(FCamera, AId, AParam, sizeof value, &value) != EDS_ERR_OK)
        return std::nullopt;
    return value;
}

std::optional<EdsPoint> brxTEdsdkDial::ZoomPositionOnCamera()
{
    EdsPoint point{};
    if (!Dial() ||
        FFunctions.FEPEdsGetPropertyData(FCamera, kEdsPropID_Evf_ZoomPosition, 0, sizeof point, &point) != EDS_ERR_OK)
        return std::nullopt;
    return point;
}

std::vector<EdsInt32> brxTEdsdkDial::OfferedOnCamera(EdsPropertyID AId)
{
    EdsPropertyDesc desc{};
    if (!Dial() || FFunctions.FEPEdsGetPropertyDesc(FCamera, AId, &desc) != EDS_ERR_OK)
        return {};
    // propDesc is a fixed array of which only the first numElements entries are filled.
    return std::vector<EdsInt32>(desc.propDesc, desc.propDesc + desc.numElements);
}

QStringList brxTEdsdkDial::Journal()
{
    auto *journal = Module() ? reinterpret_cast<SimEds_JournalProc *>(FModule->Symbol("SimEds_Journal")) : nullptr;
    if (!journal)
        return {};
    // The first call, without a buffer, only asks for the length. One byte more is reserved for
    // the closing zero, and the resize below cuts it off again.
    std::string text(std::size_t(journal(nullptr, 0)) + 1, '\0');
    text.resize(std::size_t(journal(text.data(), int(text.size()))));
    // Splitting an empty text would give a list with one empty entry.
    return text.empty() ? QStringList() : QString::fromStdString(text).split(u'\n');
}

bool brxTEdsdkDial::ClearJournal()
{
    auto *clear =
        Module() ? reinterpret_cast<SimEds_ClearJournalProc *>(FModule->Symbol("SimEds_ClearJournal")) : nullptr;
    if (clear)
        clear();
    return clear != nullptr;
}
