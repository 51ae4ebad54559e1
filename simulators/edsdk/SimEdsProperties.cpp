/*
 * Answers property reads and writes from the shared settings and queues the events that follow
 * from a change. Size is the gate for Get and Set: it rejects unknown properties and gives the
 * length that both rely on. Set accepts a plain number only if Offered lists it for the current
 * mode, stores it, and then lets ExposureChanged meter again and report what moved along with it.
 * Values the camera adjusts by itself are thus announced just like the one that was set.
 */
#include "simulators/edsdk/SimEdsProperties.h"

#include "simulators/edsdk/SimEdsCodes.h"
#include "simulators/edsdk/SimEdsExposure.h"
#include "simulators/edsdk/SimEdsLiveView.h"

#include <algorithm>
#include <cstring>

namespace {

// Links a property to the settings field that holds it. The member pointer lets Size, Get and Set
// share one table, so a plain number property needs a row here and a case in Offered.
struct NumberProperty
{
    EdsPropertyID FId;
    EdsDataType FType;
    EdsUInt32 SimEdsSettings::*FField;
};

// AEMode and AEModeSelect share one field: the first can only be read, the second is the one to
// write.
constexpr NumberProperty NumberProperties[] = {
    {kEdsPropID_BatteryLevel, kEdsDataType_UInt32, &SimEdsSettings::FBatteryLevel},
    {kEdsPropID_SaveTo, kEdsDataType_UInt32, &SimEdsSettings::FSaveTo},
    {kEdsPropID_ImageQuality, kEdsDataType_UInt32, &SimEdsSettings::FImageQuality},
    {kEdsPropID_WhiteBalance, kEdsDataType_Int32, &SimEdsSettings::FWhiteBalance},
    {kEdsPropID_AEMode, kEdsDataType_UInt32, &SimEdsSettings::FAEMode},
    {kEdsPropID_AEModeSelect, kEdsDataType_UInt32, &SimEdsSettings::FAEMode},
    {kEdsPropID_ISOSpeed, kEdsDataType_UInt32, &SimEdsSettings::FIso},
    {kEdsPropID_Av, kEdsDataType_UInt32, &SimEdsSettings::FAv},
    {kEdsPropID_Tv, kEdsDataType_UInt32, &SimEdsSettings::FTv},
    {kEdsPropID_ExposureCompensation, kEdsDataType_UInt32, &SimEdsSettings::FComp},
    {kEdsPropID_Evf_OutputDevice, kEdsDataType_UInt32, &SimEdsSettings::FEvfOutputDevice},
    {kEdsPropID_Evf_DepthOfFieldPreview, kEdsDataType_UInt32, &SimEdsSettings::FEvfDepthOfFieldPreview},
    {kEdsPropID_Evf_Zoom, kEdsDataType_UInt32, &SimEdsSettings::FEvfZoom},
    {kEdsPropID_Record, kEdsDataType_UInt32, &SimEdsSettings::FRecord},
};

struct CustomFunction
{
    EdsInt32 FNumber;
    EdsUInt32 SimEdsSettings::*FField;
};

constexpr CustomFunction CustomFunctions[] = {
    {kEdsCFn_ExposureLevelIncrements, &SimEdsSettings::FExposureIncrements},
    {kEdsCFn_ISOSpeedIncrements, &SimEdsSettings::FIsoIncrements},
    {kEdsCFn_MirrorLockup, &SimEdsSettings::FMirrorLockup},
};

const NumberProperty *FindNumber(EdsPropertyID AId)
{
    for (const NumberProperty &p : NumberProperties)
        if (p.FId == AId)
            return &p;
    return nullptr;
}

// Properties after which the meter has to run again. AEMode is missing because Set refuses it
// before this is asked.
bool IsExposureProperty(EdsPropertyID AId)
{
    return AId == kEdsPropID_AEModeSelect || AId == kEdsPropID_ISOSpeed || AId == kEdsPropID_Av ||
           AId == kEdsPropID_Tv || AId == kEdsPropID_ExposureCompensation;
}

} // namespace

SimEdsProperties::SimEdsProperties(SimEdsSettings &ASettings, const SimEdsLens &ALens,
                                   const SimEdsBody &ABody, SimEdsEventQueue &AEvents)
    : FSettings(ASettings), FLens(ALens), FBody(ABody), FEvents(AEvents)
{}

// Returns null for an unknown property or custom function, and also for properties that are not
// plain numbers, such as the product name. The pointer is writable even though the method is
// const, because the settings are held by reference.
EdsUInt32 *SimEdsProperties::Field(EdsPropertyID AId, EdsInt32 AParam) const
{
    if (AId == kEdsPropID_CFn) {
        for (const CustomFunction &f : CustomFunctions)
            if (f.FNumber == AParam)
                return &(FSettings.*f.FField);
        return nullptr;
    }
    const NumberProperty *p = FindNumber(AId);
    return p ? &(FSettings.*p->FField) : nullptr;
}

EdsError SimEdsProperties::Size(EdsPropertyID AId, EdsInt32 AParam, EdsDataType &AType,
                                EdsUInt32 &ASize) const
{
    switch (AId) {
    case kEdsPropID_ProductName:
        AType = kEdsDataType_String;
        // Counts the terminator, which Get copies along with the name.
        ASize = EdsUInt32(std::strlen(FBody.FProductName) + 1);
        return EDS_ERR_OK;
    case kEdsPropID_FocusInfo:
        AType = kEdsDataType_FocusInfo;
        ASize = sizeof(EdsFocusInfo);
        return EDS_ERR_OK;
    case kEdsPropID_Evf_ZoomPosition:
        AType = kEdsDataType_Unknown;
        ASize = sizeof(EdsPoint);
        return EDS_ERR_OK;
    case kEdsPropID_CFn:
        // The parameter selects the custom function, so here an unknown number is a bad parameter
        // rather than an unavailable property.
        if (!Field(AId, AParam))
            return EDS_ERR_INVALID_PARAMETER;
        AType = kEdsDataType_Int32;
        ASize = sizeof(EdsInt32);
        return EDS_ERR_OK;
    default:
        break;
    }
    const NumberProperty *p = FindNumber(AId);
    if (!p)
        return EDS_ERR_PROPERTIES_UNAVAILABLE;
    AType = p->FType;
    ASize = sizeof(EdsUInt32);
    return EDS_ERR_OK;
}

EdsError SimEdsProperties::Get(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, void *AData) const
{
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    if (const EdsError rc = Size(AId, AParam, type, size); rc != EDS_ERR_OK)
        return rc;
    if (!AData)
        return EDS_ERR_INVALID_POINTER;
    // A larger buffer is fine: only the property's own size is copied and the rest stays
    // untouched.
    if (ASize < size)
        return EDS_ERR_INVALID_LENGTH;
    switch (AId) {
    case kEdsPropID_ProductName:
        std::memcpy(AData, FBody.FProductName, size);
        return EDS_ERR_OK;
    case kEdsPropID_FocusInfo: {
        const EdsFocusInfo info = SimEdsLiveView::FocusInfo(FSettings, FLens);
        std::memcpy(AData, &info, size);
        return EDS_ERR_OK;
    }
    case kEdsPropID_Evf_ZoomPosition: {
        const EdsPoint corner = SimEdsLiveView::ClampZoomPosition(FSettings.FEvfZoomPosition);
        std::memcpy(AData, &corner, size);
        return EDS_ERR_OK;
    }
    default:
        // Field cannot return null here, because Size has already refused every property and
        // custom function without a field.
        std::memcpy(AData, Field(AId, AParam), size);
        return EDS_ERR_OK;
    }
}

// An empty list and no list mean different things. Empty is a known property with nothing to
// choose at present, such as Tv in program mode, and Desc reports it with zero elements. No value
// at all is an unknown property, which Desc answers with an error.
std::optional<std::vector<EdsInt32>> SimEdsProperties::Offered(EdsPropertyID AId) const
{
    const EdsUInt32 mode = FSettings.FAEMode;
    const bool halves = FSettings.HalfSteps();
    switch (AId) {
    case kEdsPropID_Tv:
        if (mode == kEdsAEMode_Bulb)
            return std::vector<EdsInt32>{kEdsTv_Bulb};
        // Bodies that offer bulb among the manual speeds get it as the first entry, ahead of the
        // timed ones.
        if (mode == kEdsAEMode_Manual && FBody.FBulbInTvList) {
            std::vector<EdsInt32> speeds{kEdsTv_Bulb};
            const std::vector<EdsInt32> timed = SimEdsCodes::TvList(halves);
            speeds.insert(speeds.end(), timed.begin(), timed.end());
            return speeds;
        }
        if (mode == kEdsAEMode_Tv || mode == kEdsAEMode_Manual)
            return SimEdsCodes::TvList(halves);
        return std::vector<EdsInt32>{};
    case kEdsPropID_Av:
        if (mode == kEdsAEMode_Av || mode == kEdsAEMode_Manual || mode == kEdsAEMode_Bulb)
            return SimEdsCodes::AvList(halves);
        return std::vector<EdsInt32>{};
    case kEdsPropID_ExposureCompensation:
        if (mode == kEdsAEMode_Program || mode == kEdsAEMode_Tv || mode == kEdsAEMode_Av)
            return SimEdsCodes::CompList(halves);
        return std::vector<EdsInt32>{};
    case kEdsPropID_ISOSpeed:
        return SimEdsCodes::IsoList();
    case kEdsPropID_WhiteBalance:
        return SimEdsCodes::WhiteBalanceList();
    case kEdsPropID_ImageQuality:
        return SimEdsCodes::ImageQualityList();
    case kEdsPropID_AEMode:
    case kEdsPropID_AEModeSelect:
        return SimEdsCodes::AEModeList();
    case kEdsPropID_SaveTo:
        return SimEdsCodes::SaveToList();
    case kEdsPropID_Evf_OutputDevice:
        return std::vector<EdsInt32>{kEdsEvfOutputDevice_Off, kEdsEvfOutputDevice_TFT,
                                     kEdsEvfOutputDevice_PC};
    case kEdsPropID_Evf_DepthOfFieldPreview:
    case kEdsPropID_CFn:
        return std::vector<EdsInt32>{0, 1};
    case kEdsPropID_Evf_Zoom:
        return std::vector<EdsInt32>{kEdsEvfZoom_Fit, kEdsEvfZoom_x5, kEdsEvfZoom_x10};
    case kEdsPropID_Record:
        return std::vector<EdsInt32>{kEdsRecord_Stop, kEdsRecord_Begin};
    case kEdsPropID_ProductName:
    case kEdsPropID_BatteryLevel:
    case kEdsPropID_FocusInfo:
    case kEdsPropID_Evf_ZoomPosition:
        return std::vector<EdsInt32>{};
    default:
        return std::nullopt;
    }
}

EdsError SimEdsProperties::Desc(EdsPropertyID AId, EdsPropertyDesc &ADesc) const
{
    const auto offered = Offered(AId);
    if (!offered)
        return EDS_ERR_PROPERTIES_UNAVAILABLE;
    ADesc = EdsPropertyDesc{};
    // Depends on the property alone, not on the mode: Tv in program mode is still marked writable,
    // but with an empty list.
    ADesc.access = Writable(AId) ? 1 : 0;
    // The description holds a fixed array, so a longer list is cut to fit it.
    const std::size_t count = std::min<std::size_t>(offered->size(), kEdsPropertyDescMaxValues);
    ADesc.numElements = EdsInt32(count);
    std::copy_n(offered->begin(), count, ADesc.propDesc);
    return EDS_ERR_OK;
}

bool SimEdsProperties::Writable(EdsPropertyID AId) const
{
    return AId != kEdsPropID_ProductName && AId != kEdsPropID_BatteryLevel && AId != kEdsPropID_FocusInfo &&
           AId != kEdsPropID_AEMode;
}

EdsError SimEdsProperties::Set(EdsPropertyID AId, EdsInt32 AParam, EdsUInt32 ASize, const void *AData)
{
    EdsDataType type = 0;
    EdsUInt32 size = 0;
    if (const EdsError rc = Size(AId, AParam, type, size); rc != EDS_ERR_OK)
        return rc;
    if (!AData)
        return EDS_ERR_INVALID_POINTER;
    if (!Writable(AId))
        return EDS_ERR_NOT_SUPPORTED;
    if (ASize < size)
        return EDS_ERR_INVALID_LENGTH;

    // Handled before the list check below, which would refuse every position because Offered has
    // no values for this property.
    if (AId == kEdsPropID_Evf_ZoomPosition) {
        EdsPoint wanted{};
        std::memcpy(&wanted, AData, sizeof wanted);
        const EdsPoint corner = SimEdsLiveView::ClampZoomPosition(wanted);
        const EdsPoint before = SimEdsLiveView::ClampZoomPosition(FSettings.FEvfZoomPosition);
        FSettings.FEvfZoomPosition = corner;
        // Both corners are compared after clamping, so a request beyond the edge raises no event
        // if the area is already there: x = 5000 ends at 3840 either way.
        if (corner.x != before.x || corner.y != before.y)
            Changed(AId);
        return EDS_ERR_OK;
    }

    EdsInt32 value = 0;
    std::memcpy(&value, AData, sizeof value);
    // The mode limits what can be set: writing Tv in Av mode meets an empty list and fails as an
    // invalid parameter, with the settings unchanged.
    const std::vector<EdsInt32> offered = Offered(AId).value_or(std::vector<EdsInt32>{});
    if (std::find(offered.begin(), offered.end(), value) == offered.end())
        return EDS_ERR_INVALID_PARAMETER;

    // Copied before the first change, so that ExposureChanged can later find everything that
    // moved, including values adjusted further down.
    const SimEdsSettings before = FSettings;
    EdsUInt32 *field = Field(AId, AParam);
    // Setting the value already in place succeeds without any event.
    if (*field == EdsUInt32(value))
        return EDS_ERR_OK;
    *field = EdsUInt32(value);

    if (AId == kEdsPropID_CFn && AParam == kEdsCFn_ExposureLevelIncrements) {
        // The dials now move in other steps: values snap to the new grid.
        const bool halves = FSettings.HalfSteps();
        // Bulb is not a timed speed and has no place on the grid, so it stays as it is.
        if (FSettings.FTv != kEdsTv_Bulb)
            FSettings.FTv = SimEdsCodes::NearestTv(SimEdsCodes::TvApex(FSettings.FTv), halves);
        FSettings.FAv = SimEdsCodes::NearestAv(SimEdsCodes::AvApex(FSettings.FAv), halves);
        // Only the low byte is stored, so a code of -8 would be kept as 0xF8.
        FSettings.FComp = SimEdsCodes::NearestComp(SimEdsCodes::CompStops(FSettings.FComp), halves) & 0xFF;
        Changed(AId, AParam);
        // The step size changes which values these three properties offer, so their lists are
        // announced as well as any values that moved.
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Tv);
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Av);
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_ExposureCompensation);
        // Called directly, because custom functions are not among the exposure properties tested
        // at the end.
        ExposureChanged(before, AId);
        return EDS_ERR_OK;
    }
    if (AId == kEdsPropID_AEModeSelect) {
        // Leaving bulb, the dial comes back at 1/125 s.
        if (FSettings.FTv == kEdsTv_Bulb && FSettings.FAEMode != kEdsAEMode_Bulb)
            FSettings.FTv = 0x70;
        // The change is reported under the readable property, not the one that was written. The
        // mode also decides which Tv, Av and compensation values are on offer, hence the three
        // list events.
        Changed(kEdsPropID_AEMode);
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Tv);
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_Av);
        FEvents.PushProperty(kEdsPropertyEvent_PropertyDescChanged, kEdsPropID_ExposureCompensation);
    } else {
        // The event parameter carries the custom function's number, so a listener can tell which
        // one changed; for other properties it is 0.
        Changed(AId, AId == kEdsPropID_CFn ? AParam : 0);
    }
    if (IsExposureProperty(AId))
        ExposureChanged(before, AId);
    return EDS_ERR_OK;
}

// Meters again and reports Tv, Av and compensation where they differ from ABefore. The property
// just set is skipped, since its own event is already queued. Setting Av in Av mode, for example,
// gives one event for Av from Set and one for Tv from here if the meter picked another speed.
void SimEdsProperties::ExposureChanged(const SimEdsSettings &ABefore, EdsPropertyID ASetId)
{
    // The meter's own result is not enough to go by: it knows nothing of values that Set moved
    // beforehand, such as those snapped to a new grid or the speed restored after bulb. The
    // comparison with ABefore covers both.
    SimEdsExposure::Meter(FSettings);
    if (FSettings.FTv != ABefore.FTv && ASetId != kEdsPropID_Tv)
        Changed(kEdsPropID_Tv);
    if (FSettings.FAv != ABefore.FAv && ASetId != kEdsPropID_Av)
        Changed(kEdsPropID_Av);
    if (FSettings.FComp != ABefore.FComp && ASetId != kEdsPropID_ExposureCompensation)
        Changed(kEdsPropID_ExposureCompensation);
}

// Only queues the event, so the settings must already hold the new value.
void SimEdsProperties::Changed(EdsPropertyID AId, EdsInt32 AParam)
{
    FEvents.PushProperty(kEdsPropertyEvent_PropertyChanged, AId, EdsUInt32(AParam));
}
