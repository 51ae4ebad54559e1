#include "simulators/maid/SimMaidCamera.h"

#include "simulators/maid/SimMaidExposure.h"
#include "simulators/rig/SimRigCapture.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// What one exposure writes: a file type, a JPEG grade and a size.
struct Output
{
    std::uint32_t FFileDataType;
    int FJpegQuality;
    bool FFullSensor; // raw files always hold the whole sensor
};

struct Grade
{
    const char *FName;
    int FQuality;
};
constexpr Grade JpegGrades[] = {{"Basic", 60}, {"Normal", 75}, {"Fine", 90}};

// Linear scale of the image sizes Large, Medium and Small.
constexpr double SizeScales[] = {1.0, 0.75, 0.5};

std::vector<Output> OutputsOf(const std::string &AQuality)
{
    std::vector<Output> outputs;
    if (AQuality.rfind("TIFF", 0) == 0)
        return {{brxMaidFile_Tiff, 0, false}};
    if (AQuality.rfind("RAW", 0) == 0)
        outputs.push_back({brxMaidFile_Nef, 0, true});
    for (const Grade &grade : JpegGrades)
        if (AQuality.find(std::string("JPEG ") + grade.FName) != std::string::npos)
            outputs.push_back({brxMaidFile_Jpeg, grade.FQuality, false});
    return outputs;
}

std::string ExifNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[20];
    std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &local);
    return text;
}

double Seconds(SimMaidCamera::Clock::duration ADuration)
{
    return std::chrono::duration<double>(ADuration).count();
}

} // namespace

SimMaidCamera::SimMaidCamera(const SimMaidBody &ABody, SimMaidEvents &AEvents)
    : FBody(ABody), FEvents(AEvents), FProperties(ABody)
{}

void SimMaidCamera::Announce(std::uint32_t ACap)
{
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_CapChangeValueOnly, std::intptr_t(ACap));
}

std::int32_t SimMaidCamera::Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData)
{
    bool changed = false;
    const std::int32_t rc = FProperties.Set(ACap, ADataType, AData, changed);
    if (changed)
        Announce(ACap);
    return rc;
}

std::int32_t SimMaidCamera::Turn(std::uint32_t ACap, std::uint32_t AValue)
{
    bool changed = false;
    const std::int32_t rc = FProperties.Turn(ACap, AValue, changed);
    if (changed)
        Announce(ACap);
    return rc;
}

std::int32_t SimMaidCamera::Start(std::uint32_t ACap, Clock::time_point ANow)
{
    switch (ACap) {
    case brxMaidCap_Capture:
    case brxMaidCap_CaptureAF:
        OpenShutter(ANow);
        return brxMaidResult_Success;
    case brxMaidCap_AutoFocus:
        return brxMaidResult_Success;
    case brxMaidCap_TerminateCapture:
        CloseShutter(ANow);
        return brxMaidResult_Success;
    default:
        return brxMaidResult_NotSupported;
    }
}

void SimMaidCamera::ShutterLine(bool AClosed, Clock::time_point ANow)
{
    if (AClosed == FLineClosed)
        return;
    FLineClosed = AClosed;
    if (AClosed)
        OpenShutter(ANow);
    else
        CloseShutter(ANow);
}

void SimMaidCamera::PressShutter(Clock::time_point ANow)
{
    OpenShutter(ANow);
    CloseShutter(ANow);
}

void SimMaidCamera::OpenShutter(Clock::time_point ANow)
{
    if (FProperties.Text(brxMaidCap_ShutterSpeed) != "Bulb") {
        Expose(std::nullopt);
        return;
    }
    if (!FBulbOpened)
        FBulbOpened = ANow;
}

void SimMaidCamera::CloseShutter(Clock::time_point ANow)
{
    if (!FBulbOpened)
        return;
    const double seconds = Seconds(ANow - *FBulbOpened);
    FBulbOpened.reset();
    Expose(seconds);
}

void SimMaidCamera::Expose(std::optional<double> ABulbSeconds)
{
    const std::vector<Output> outputs = OutputsOf(FProperties.Text(brxMaidCap_ImageQuality));
    const std::uint32_t size = FProperties.Value(brxMaidCap_ImageSize).value_or(0);
    const double scale = SizeScales[std::min<std::size_t>(size, std::size(SizeScales) - 1)];
    FShotCounter = FShotCounter % 9999 + 1;
    SimRigView view;
    SimMaidExposure::Apply(FProperties, view, ABulbSeconds);
    view.FCounter = FShotCounter;
    const SimRigShotInfo shot = SimMaidExposure::ShotInfo(FProperties, FBody, ExifNow(), ABulbSeconds);
    for (const Output &out : outputs) {
        const double s = out.FFullSensor ? 1.0 : scale;
        const int width = int(std::lround(FBody.FSensorWidth * s)) & ~1;
        const int height = int(std::lround(FBody.FSensorHeight * s)) & ~1;
        switch (out.FFileDataType) {
        case brxMaidFile_Nef:
            PutOnCard(out.FFileDataType,
                      SimRigCapture::Raw(SimRigCapture::RawKind::NEF, view, shot, width, height));
            break;
        case brxMaidFile_Tiff:
            PutOnCard(out.FFileDataType, SimRigCapture::Tiff(view, shot, width, height));
            break;
        default:
            PutOnCard(out.FFileDataType, SimRigCapture::Jpeg(view, shot, width, height, out.FJpegQuality));
            break;
        }
    }
}

void SimMaidCamera::PutOnCard(std::uint32_t AFileDataType, std::vector<std::uint8_t> ABytes)
{
    auto item = std::make_shared<SimMaidItem>();
    item->FID = FNextItem++;
    item->FFileDataType = AFileDataType;
    item->FDataObject = brxMaidId_ImageData;
    item->FBytes = std::move(ABytes);
    FCard.push_back(item);
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_AddChild, std::intptr_t(item->FID));
}

std::vector<std::uint32_t> SimMaidCamera::Children() const
{
    std::vector<std::uint32_t> ids;
    for (const auto &item : FCard)
        ids.push_back(item->FID);
    return ids;
}

std::shared_ptr<const SimMaidItem> SimMaidCamera::Item(std::uint32_t AID) const
{
    for (const auto &item : FCard)
        if (item->FID == AID)
            return item;
    return nullptr;
}

void SimMaidCamera::TakeWhole(std::uint32_t AID)
{
    const auto it =
        std::find_if(FCard.begin(), FCard.end(), [AID](const auto &AItem) { return AItem->FID == AID; });
    if (it == FCard.end())
        return;
    FCard.erase(it);
    FEvents.Push(brxMaidObject_Source, brxMaidEvent_RemoveChild, std::intptr_t(AID));
}
