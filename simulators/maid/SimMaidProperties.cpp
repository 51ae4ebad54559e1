/*
 * Builds the table of settings a simulated body offers and serves typed reads and writes on it.
 * The constructor fills FProperties according to the body's features; the other functions here
 * change values, not the set of entries. Client reads go through Get and, for the texts of a list,
 * GetArray. Client writes go through Set, which checks access and type in Writable and hands
 * single numbers to Assign for the bounds check. Turn shares Assign but skips the access and type
 * checks, while Store and StoreFloat write without any check. No function here takes a lock, so
 * callers must serialize access.
 */
#include "simulators/maid/SimMaidProperties.h"

#include "camera/nikon/maid/brxMaidLiveView.h"
#include "simulators/maid/SimMaidSettingLists.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t Read = brxMaidOp_Get;
constexpr std::uint32_t ReadWrite = brxMaidOp_Get | brxMaidOp_Set;
// Text lists also need the array read: Get reports only their packed size, and GetArray delivers
// the texts.
constexpr std::uint32_t ReadWriteList = brxMaidOp_Get | brxMaidOp_Set | brxMaidOp_GetArray;

// Enumeration kinds as the module reports them in ulType.
constexpr std::uint32_t EnumOfNumbers = 1;
constexpr std::uint32_t EnumOfTexts = 2;

// A text that isn't in the list yields index 0, so a start value the body doesn't offer selects
// the first entry instead of failing.
std::uint32_t IndexOf(const std::vector<std::string> &ATexts, const std::string &AText)
{
    const auto it = std::find(ATexts.begin(), ATexts.end(), AText);
    return it == ATexts.end() ? 0 : std::uint32_t(it - ATexts.begin());
}

SimMaidProperty TextList(std::uint32_t ACap, const char *ADescription, std::vector<std::string> ATexts,
                         const std::string &ACurrent)
{
    SimMaidProperty p;
    p.FCap = ACap;
    p.FDataType = brxMaidData_Enum;
    p.FOperations = ReadWriteList;
    p.FDescription = ADescription;
    // The index must be looked up before the next line moves the list away.
    p.FValue = IndexOf(ATexts, ACurrent);
    p.FTexts = std::move(ATexts);
    return p;
}

// An enumeration without texts. FTexts stays empty, which makes Get report plain numbers of 4
// bytes each with ACount as the element count.
SimMaidProperty Numbers(std::uint32_t ACap, const char *ADescription, std::uint32_t ACount,
                        std::uint32_t AValue)
{
    SimMaidProperty p;
    p.FCap = ACap;
    p.FDataType = brxMaidData_Enum;
    p.FOperations = ReadWrite;
    p.FDescription = ADescription;
    p.FCount = ACount;
    p.FValue = AValue;
    return p;
}

// AMax is the highest value Assign accepts for the integer types; a writable integer left at the
// default of 0 therefore takes only 0. Booleans have a limit of their own, and Set stores dates
// and points without consulting AMax.
SimMaidProperty Scalar(std::uint32_t ACap, const char *ADescription, std::uint32_t ADataType,
                       std::uint32_t AOperations, std::uint32_t AValue, std::uint32_t AMax = 0)
{
    SimMaidProperty p;
    p.FCap = ACap;
    p.FDataType = ADataType;
    p.FOperations = AOperations;
    p.FDescription = ADescription;
    p.FValue = AValue;
    p.FMax = AMax;
    return p;
}

// ASteps counts the positions including both ends, so the spacing is (AUpper - ALower) / (ASteps -
// 1). The focus step, 1 to 32767 in 32767 steps, has a spacing of 1, and its index 9 means 10.
// Only indexes are stored; Get works out the matching values when it is asked.
SimMaidProperty Range(std::uint32_t ACap, const char *ADescription, double ALower, double AUpper,
                      std::uint32_t ASteps, std::uint32_t AIndex)
{
    SimMaidProperty p;
    p.FCap = ACap;
    p.FDataType = brxMaidData_Range;
    p.FOperations = ReadWrite;
    p.FDescription = ADescription;
    p.FRange.lfLower = ALower;
    p.FRange.lfUpper = AUpper;
    p.FRange.ulSteps = ASteps;
    p.FRange.ulValueIndex = AIndex;
    p.FRange.ulDefaultIndex = AIndex;
    return p;
}

SimMaidProperty Clock()
{
    SimMaidProperty p = Scalar(brxMaidCap_ClockDateTime, "Date and time", brxMaidData_DateTime, ReadWrite, 0);
    // The month counts from 0, in line with the upper bound of 11 in Set, so 2 is March.
    p.FDateTime = brxMaidDateTime{2021, 2, 15, 10, 20, 30, 0, 0};
    return p;
}

// The contrast-autofocus area starts in the middle of the sensor.
SimMaidProperty AreaPoint(std::uint32_t ACap, const char *ADescription, const SimMaidBody &ABody)
{
    SimMaidProperty p = Scalar(ACap, ADescription, brxMaidData_Point, ReadWrite, 0);
    p.FPoint = brxMaidPoint{ABody.FSensorWidth / 2, ABody.FSensorHeight / 2};
    return p;
}

// Turns a step index into its value by linear interpolation. For -5 to 5 in 31 steps, index 15
// gives -5 + 10 * 15 / 30 = 0.
double StepValue(const brxMaidRange &ARange, std::uint32_t AIndex)
{
    // With one step the divisor below would be 0, and with none the unsigned subtraction would
    // wrap around.
    if (ARange.ulSteps < 2)
        return ARange.lfLower;
    return ARange.lfLower + (ARange.lfUpper - ARange.lfLower) * AIndex / (ARange.ulSteps - 1);
}

// Bytes the texts take when laid end to end, each with its terminating zero: "100" and "200" need
// 4 + 4 = 8. Get announces this size and GetArray checks the buffer against it, so both must use
// the same sum.
std::uint32_t PackedSize(const std::vector<std::string> &ATexts)
{
    std::uint32_t bytes = 0;
    for (const std::string &text : ATexts)
        bytes += std::uint32_t(text.size() + 1);
    return bytes;
}

} // namespace

SimMaidProperties::SimMaidProperties(const SimMaidBody &ABody)
{
    namespace L = SimMaidSettingLists;
    using B = SimMaidBody;
    const std::vector<std::string> isos = L::IsoSpeeds(ABody);
    // Bodies whose list has no "100" start at their first speed; front() requires that the list
    // isn't empty. The movie sensitivity below uses the same start.
    const std::string iso = std::find(isos.begin(), isos.end(), "100") != isos.end() ? "100" : isos.front();
    std::vector<SimMaidProperty> &p = FProperties;

    // Every body.
    p.push_back(Scalar(brxMaidCap_BatteryLevel, "Battery level", brxMaidData_Integer, Read, 87));
    p.push_back(TextList(brxMaidCap_ImageQuality, "Image quality", L::ImageQualities(ABody), "JPEG Normal"));
    p.push_back(TextList(brxMaidCap_ImageSize, "Image size", L::ImageSizes(), "Large"));
    p.push_back(Numbers(brxMaidCap_ExposureMode, "Exposure mode", 4, 3));
    p.push_back(TextList(brxMaidCap_ShutterSpeed, "Shutter speed", L::ShutterSpeeds(ABody), "1/125"));
    p.push_back(TextList(brxMaidCap_Aperture, "Aperture", L::Apertures(), "5.6"));
    // 31 steps over a span of 10 are thirds, and index 15 is 0.
    p.push_back(Range(brxMaidCap_Compensation, "Exposure compensation", -5.0, 5.0, 31, 15));
    p.push_back(TextList(brxMaidCap_Sensitivity, "Sensitivity", isos, iso));
    p.push_back(TextList(brxMaidCap_WhiteBalance, "White balance", L::WhiteBalances(), "Auto"));
    // The 0 here goes to FValue. Get reads a Float from FFloat, which StoreFloat sets.
    p.push_back(Scalar(brxMaidCap_ExposureStatus, "Exposure status", brxMaidData_Float, Read, 0));
    p.push_back(Scalar(brxMaidCap_ExposureIndicator, "Exposure indicator", brxMaidData_Unsigned, Read, 2));
    p.push_back(Scalar(brxMaidCap_ContinuousRemaining, "Remaining continuous shots", brxMaidData_Unsigned,
                       Read, 100));
    p.push_back(
        Scalar(brxMaidCap_ContinuousNumber, "Continuous shots", brxMaidData_Unsigned, ReadWrite, 1, 100));
    p.push_back(Scalar(brxMaidCap_SaveMedia, "Save media", brxMaidData_Unsigned, ReadWrite, 1, 2));
    p.push_back(Clock());
    p.push_back(Scalar(brxMaidCap_ControlLock, "Control lock", brxMaidData_Boolean, ReadWrite, 0));
    p.push_back(
        Numbers(brxMaidCap_WBPresetNumber, "Preset white balance", std::uint32_t(ABody.FWBPresets), 0));
    // A body gets exactly one of the two delay capabilities: a number up to 5 or a plain on/off
    // switch.
    if (ABody.Has(B::DelaySeconds))
        p.push_back(
            Scalar(brxMaidCap_ExposureDelayTime, "Exposure delay", brxMaidData_Unsigned, ReadWrite, 3, 5));
    else
        p.push_back(Scalar(brxMaidCap_ExposureDelay, "Exposure delay", brxMaidData_Boolean, ReadWrite, 0));

    if (ABody.Has(B::Flash)) {
        p.push_back(Numbers(brxMaidCap_FlashMode, "Flash mode",
                            ABody.FDisplayName == std::string("Nikon D7000") ? 4 : 3, 0));
        p.push_back(Scalar(brxMaidCap_FlashStatus, "Flash status", brxMaidData_Unsigned, Read, 1));
        // The range isn't symmetric, so zero isn't in the middle: -3 + 4 * 9 / 12 = 0 at index 9.
        p.push_back(Range(brxMaidCap_FlashTTLCompensation, "Flash compensation", -3.0, 1.0, 13, 9));
        p.push_back(
            Scalar(brxMaidCap_FlashManualOutput, "Flash output", brxMaidData_Unsigned, ReadWrite, 0, 22));
        // These are plain integers rather than ranges, so the client sees and sets the raw number,
        // with FMax as its limit. The compensations start at 9, the middle of 0 to 18.
        const struct
        {
            std::uint32_t FCap;
            const char *FDescription;
            std::uint32_t FValue;
            std::uint32_t FMax;
        } commander[] = {
            {brxMaidCap_CommanderChannel, "Commander channel", 0, 3},
            {brxMaidCap_CommanderBuiltInMode, "Commander built-in mode", 0, 2},
            {brxMaidCap_CommanderGroupAMode, "Commander group A mode", 0, 3},
            {brxMaidCap_CommanderGroupBMode, "Commander group B mode", 0, 3},
            {brxMaidCap_CommanderBuiltInTTLComp, "Commander built-in compensation", 9, 18},
            {brxMaidCap_CommanderGroupATTLComp, "Commander group A compensation", 9, 18},
            {brxMaidCap_CommanderGroupBTTLComp, "Commander group B compensation", 9, 18},
            {brxMaidCap_CommanderBuiltInManualComp, "Commander built-in output", 0, 22},
            {brxMaidCap_CommanderGroupAManualComp, "Commander group A output", 0, 22},
            {brxMaidCap_CommanderGroupBManualComp, "Commander group B output", 0, 22},
        };
        for (const auto &c : commander)
            p.push_back(Scalar(c.FCap, c.FDescription, brxMaidData_Unsigned, ReadWrite, c.FValue, c.FMax));
    }

    if (ABody.Has(B::Movie)) {
        p.push_back(TextList(brxMaidCap_MovieShutterSpeed, "Movie shutter speed",
                             L::MovieShutterSpeeds(ABody), "1/50"));
        p.push_back(TextList(brxMaidCap_MovieAperture, "Movie aperture", L::Apertures(), "5.6"));
        p.push_back(TextList(brxMaidCap_MovieSensitivity, "Movie sensitivity", isos, iso));
        // 19 steps over a span of 6 are thirds again, with 0 at index 9.
        p.push_back(Range(brxMaidCap_MovieCompensation, "Movie exposure compensation", -3.0, 3.0, 19, 9));
        p.push_back(
            Scalar(brxMaidCap_MovieProhibit, "Movie recording prohibited", brxMaidData_Unsigned, Read, 0));
        p.push_back(Scalar(brxMaidCap_MovieRecord, "Movie recording", brxMaidData_Unsigned, ReadWrite, 0, 1));
    }

    const brxMaidLiveViewBody *liveView = brxMaidLiveViewOf(ABody.FDisplayName);
    // A body without a live view description gets none of the entries below, so lookups of them
    // fail and Get and Set answer NotSupported.
    if (!liveView)
        return;
    const bool zBody = ABody.Has(B::ZSeries);
    // The Z series idles in state 4 and is woken to 3; the others are off (0) or on (1).
    p.push_back(Scalar(brxMaidCap_LiveViewState, "Live view status", brxMaidData_Unsigned, ReadWrite,
                       zBody ? 4 : 0, zBody ? 4 : 1));
    p.push_back(Scalar(brxMaidCap_LiveViewProhibit, "Live view prohibited", brxMaidData_Unsigned, Read, 0));
    // This only declares the capability and its operations. Get and GetArray have no branch for
    // the Array type and answer NotSupported, so the image itself can't be read from this table.
    p.push_back(
        {brxMaidCap_LiveViewImage, brxMaidData_Array, brxMaidOp_Get | brxMaidOp_GetArray, "Live view image"});
    p.push_back(AreaPoint(brxMaidCap_ContrastAFArea, "Contrast autofocus area", ABody));
    // With a maximum of 0, the only value a client can write here is 0.
    p.push_back(
        Scalar(brxMaidCap_ContrastAFStart, "Contrast autofocus", brxMaidData_Unsigned, ReadWrite, 0, 0));
    // The drive step in lens units, as the bodies take it: the focus buttons ask for hundreds.
    p.push_back(Range(brxMaidCap_FocusStep, "Focus step", 1.0, 32767.0, 32767, 9));
    p.push_back(Scalar(brxMaidCap_FocusDrive, "Focus drive", brxMaidData_Unsigned, ReadWrite, 0, 1));
    // The zoom has a different capability on Z bodies, and on the others the number of levels
    // follows the live view layout.
    if (zBody)
        p.push_back(Numbers(brxMaidCap_LiveViewZoomZ, "Live view zoom", 4, 0));
    else
        p.push_back(Numbers(brxMaidCap_LiveViewZoom, "Live view zoom", liveView->FLayout == 'C' ? 3 : 6, 0));
    p.push_back(
        Numbers(ABody.Has(B::PreviewOfItsOwn) ? brxMaidCap_ExposurePreviewZ : brxMaidCap_ExposurePreview,
                "Exposure preview", 2, 0));
    // Z bodies have the selector even when their feature flags don't name it.
    if (ABody.Has(B::Selector) || zBody)
        p.push_back(Numbers(brxMaidCap_LiveViewSelector, "Live view selector", 2, 0));
    if (ABody.Has(B::LiveViewSize))
        p.push_back(Numbers(brxMaidCap_LiveViewImageSize, "Live view image size", 2, 0));
    if (ABody.Has(B::LiveViewMode))
        p.push_back(Scalar(brxMaidCap_LiveViewMode, "Live view mode", brxMaidData_Unsigned, ReadWrite, 0, 1));
}

// The pointer leads into FProperties itself, so it holds only as long as no entry is added or
// removed.
const SimMaidProperty *SimMaidProperties::Find(std::uint32_t ACap) const
{
    for (const SimMaidProperty &p : FProperties)
        if (p.FCap == ACap)
            return &p;
    return nullptr;
}

// The data type must match the entry's exactly, because AData is then written as a record of that
// type without further checks. A missing or unreadable entry is reported before a wrong type, and
// a wrong type before a null pointer.
std::int32_t SimMaidProperties::Get(std::uint32_t ACap, std::uint32_t ADataType, void *AData) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p || !(p->FOperations & brxMaidOp_Get))
        return brxMaidResult_NotSupported;
    if (ADataType != p->FDataType)
        return brxMaidResult_UnexpectedDataType;
    if (!AData)
        return brxMaidResult_UnexpectedError;
    switch (p->FDataType) {
    case brxMaidData_Enum: {
        auto &e = *static_cast<NkMAIDEnumLONG *>(AData);
        e.ulType = p->FTexts.empty() ? EnumOfNumbers : EnumOfTexts;
        // For texts this is the packed size in bytes, not the number of texts: "100" and "200"
        // give 8 elements of 1 byte. The value is still an index into the list. pData stays
        // untouched, so the client can allocate a buffer of this size and then call GetArray.
        e.ulElements = p->FTexts.empty() ? p->FCount : PackedSize(p->FTexts);
        e.ulValue = p->FValue;
        // The first entry is reported as the default, whatever the list started with.
        e.ulDefault = 0;
        e.wPhysicalBytes = p->FTexts.empty() ? 4 : 1;
        return brxMaidResult_Success;
    }
    // A boolean travels as a single byte, in Set as well; writing more would run past the client's
    // variable.
    case brxMaidData_Boolean:
        *static_cast<std::uint8_t *>(AData) = std::uint8_t(p->FValue != 0);
        return brxMaidResult_Success;
    case brxMaidData_Integer:
    case brxMaidData_Unsigned:
        // Both integer types share the same 32 bits of FValue, and memcpy asks no alignment of
        // AData.
        std::memcpy(AData, &p->FValue, sizeof p->FValue);
        return brxMaidResult_Success;
    case brxMaidData_Range: {
        // The values are filled into a copy, since the stored range is kept by index alone and
        // lfValue would go stale with each change of step.
        brxMaidRange range = p->FRange;
        range.lfValue = StepValue(range, range.ulValueIndex);
        range.lfDefault = StepValue(range, range.ulDefaultIndex);
        std::memcpy(AData, &range, sizeof range);
        return brxMaidResult_Success;
    }
    case brxMaidData_Float:
        std::memcpy(AData, &p->FFloat, sizeof p->FFloat);
        return brxMaidResult_Success;
    case brxMaidData_DateTime:
        std::memcpy(AData, &p->FDateTime, sizeof p->FDateTime);
        return brxMaidResult_Success;
    case brxMaidData_Point:
        std::memcpy(AData, &p->FPoint, sizeof p->FPoint);
        return brxMaidResult_Success;
    default:
        return brxMaidResult_NotSupported;
    }
}

std::int32_t SimMaidProperties::GetArray(std::uint32_t ACap, std::uint32_t ADataType, void *AData) const
{
    const SimMaidProperty *p = Find(ACap);
    // Numbered enumerations lack the array flag and are refused here, as is the live view image,
    // which has the flag but isn't an enumeration.
    if (!p || !(p->FOperations & brxMaidOp_GetArray) || p->FDataType != brxMaidData_Enum)
        return brxMaidResult_NotSupported;
    if (ADataType != brxMaidData_Enum)
        return brxMaidResult_UnexpectedDataType;
    const auto *e = static_cast<const NkMAIDEnumLONG *>(AData);
    if (!e || !e->pData)
        return brxMaidResult_UnexpectedError;
    // ulElements is the capacity the client states. Checking it before the first copy means a
    // short buffer is left unwritten rather than partly filled.
    if (e->ulElements < PackedSize(p->FTexts))
        return brxMaidResult_BufferSize;
    auto *out = static_cast<char *>(e->pData);
    for (const std::string &text : p->FTexts) {
        // The extra byte takes along the terminating zero, the only separator between texts. With
        // "100" and "200", the second starts at byte 4.
        std::memcpy(out, text.c_str(), text.size() + 1);
        out += text.size() + 1;
    }
    return brxMaidResult_Success;
}

// Finds the entry for a client's write. Null means refused, with the reason in AResult; otherwise
// AResult is Success and the pointer leads to the live entry.
SimMaidProperty *SimMaidProperties::Writable(std::uint32_t ACap, std::uint32_t ADataType,
                                             std::int32_t &AResult)
{
    auto it = std::find_if(FProperties.begin(), FProperties.end(),
                           [ACap](const SimMaidProperty &p) { return p.FCap == ACap; });
    if (it == FProperties.end() || !(it->FOperations & brxMaidOp_Set)) {
        AResult = brxMaidResult_NotSupported;
        return nullptr;
    }
    if (ADataType != it->FDataType) {
        AResult = brxMaidResult_UnexpectedDataType;
        return nullptr;
    }
    AResult = brxMaidResult_Success;
    return &*it;
}

// Bounds check and store shared by Set and Turn. On a refused value it leaves both the entry and
// AChanged alone, so callers must clear AChanged beforehand.
std::int32_t SimMaidProperties::Assign(SimMaidProperty &AProperty, std::uint32_t AValue, bool &AChanged)
{
    std::uint32_t limit = 0;
    switch (AProperty.FDataType) {
    case brxMaidData_Enum:
        // Without the test for 0, the unsigned subtraction would wrap to the largest number and
        // let every value through.
        limit = AProperty.Choices() == 0 ? 0 : AProperty.Choices() - 1;
        break;
    case brxMaidData_Boolean:
        limit = 1;
        break;
    case brxMaidData_Range:
        limit = AProperty.FRange.ulSteps == 0 ? 0 : AProperty.FRange.ulSteps - 1;
        break;
    // Integers end up here, as do floats, dates and points when Turn passes them in.
    default:
        limit = AProperty.FMax;
        break;
    }
    if (AValue > limit)
        return brxMaidResult_ValueOutOfBounds;
    // A range keeps its position in ulValueIndex; the other types that reach this point use
    // FValue.
    std::uint32_t &slot =
        AProperty.FDataType == brxMaidData_Range ? AProperty.FRange.ulValueIndex : AProperty.FValue;
    // The comparison has to come before the store, or no write would count as a change.
    AChanged = slot != AValue;
    slot = AValue;
    return brxMaidResult_Success;
}

// Writes a client's value. AChanged is true only when the write succeeded and the stored value
// differs from before, so repeating a setting succeeds without reporting a change. Each value is
// checked before it is stored, and a refused one leaves the old setting in place.
std::int32_t SimMaidProperties::Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData,
                                    bool &AChanged)
{
    AChanged = false;
    std::int32_t rc = brxMaidResult_Success;
    SimMaidProperty *p = Writable(ACap, ADataType, rc);
    if (!p)
        return rc;
    if (!AData)
        return brxMaidResult_UnexpectedError;
    std::uint32_t value = 0;
    switch (p->FDataType) {
    case brxMaidData_Enum:
        // Only the index is taken from the client's record, for text lists too; its other fields
        // are ignored.
        value = static_cast<const NkMAIDEnumLONG *>(AData)->ulValue;
        break;
    case brxMaidData_Boolean:
        // The byte isn't normalized, so anything above 1 is refused by Assign.
        value = *static_cast<const std::uint8_t *>(AData);
        break;
    case brxMaidData_Range: {
        // The step the client chose, or, when it left the step as it was, the step nearest
        // the value it gave.
        const auto &range = *static_cast<const brxMaidRange *>(AData);
        value = range.ulValueIndex;
        // Exposure compensation at index 15 shows both paths. A record with index 18 is taken as
        // it is, whatever its lfValue. A record still at 15 with lfValue 1.0 gives (1 + 5) / (10 /
        // 30) = 18. The finite check keeps NaN out of the conversion below, and the step check
        // prevents a division by zero.
        if (value == p->FRange.ulValueIndex && std::isfinite(range.lfValue) && p->FRange.ulSteps > 1) {
            const double span = p->FRange.lfUpper - p->FRange.lfLower;
            const double step = span / (p->FRange.ulSteps - 1);
            const double index = std::round((range.lfValue - p->FRange.lfLower) / step);
            // This must precede the cast, since converting a negative or too large double to an
            // unsigned integer is undefined. Rounding comes first, so -5.1 on a range from -5 in
            // thirds still lands on step 0, while 6.0 gives 33, above 30, and is refused.
            if (index < 0 || index > p->FRange.ulSteps - 1)
                return brxMaidResult_ValueOutOfBounds;
            value = std::uint32_t(index);
        }
        break;
    }
    // Dates and points aren't a single number, so they bypass Assign, set AChanged themselves and
    // return directly.
    case brxMaidData_DateTime: {
        const auto &when = *static_cast<const brxMaidDateTime *>(AData);
        if (when.nMonth > 11 || when.nDay < 1 || when.nDay > 31 || when.nHour > 23 || when.nMinute > 59 ||
            when.nSecond > 59 || when.nMilliseconds > 999)
            return brxMaidResult_ValueOutOfBounds;
        // Compared as raw bytes, and before the store that would make both sides equal.
        AChanged = std::memcmp(&when, &p->FDateTime, sizeof when) != 0;
        p->FDateTime = when;
        return brxMaidResult_Success;
    }
    case brxMaidData_Point: {
        const auto &point = *static_cast<const brxMaidPoint *>(AData);
        AChanged = point.x != p->FPoint.x || point.y != p->FPoint.y;
        p->FPoint = point;
        return brxMaidResult_Success;
    }
    case brxMaidData_Integer:
    case brxMaidData_Unsigned:
        std::memcpy(&value, AData, sizeof value);
        break;
    default:
        return brxMaidResult_NotSupported;
    }
    return Assign(*p, value, AChanged);
}

// A change made on the camera itself. It ignores the Set flag and the data type, so an entry the
// client can only read isn't refused for that, but the bounds still hold. For lists and ranges
// AValue is an index, not the setting's own value.
std::int32_t SimMaidProperties::Turn(std::uint32_t ACap, std::uint32_t AValue, bool &AChanged)
{
    AChanged = false;
    auto it = std::find_if(FProperties.begin(), FProperties.end(),
                           [ACap](const SimMaidProperty &p) { return p.FCap == ACap; });
    if (it == FProperties.end())
        return brxMaidResult_NotSupported;
    return Assign(*it, AValue, AChanged);
}

std::string SimMaidProperties::Text(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    return p ? p->Text() : std::string();
}

// An empty result means the body lacks the capability, which a plain 0 couldn't tell apart from a
// real value. For a range this is the step index; RangeValue gives the value behind it. Floats,
// dates and points aren't kept in FValue, so their content can't be read this way.
std::optional<std::uint32_t> SimMaidProperties::Value(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p)
        return std::nullopt;
    return p->FDataType == brxMaidData_Range ? p->FRange.ulValueIndex : p->FValue;
}

// A capability of another type gives nothing, rather than the unused point every entry carries.
std::optional<brxMaidPoint> SimMaidProperties::Point(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p || p->FDataType != brxMaidData_Point)
        return std::nullopt;
    return p->FPoint;
}

// Sets a value from inside the simulator, with no check of access, type or bounds, so the caller
// must pass one that fits. An unknown capability is ignored. It writes FValue and so doesn't move
// a range, whose position is in ulValueIndex.
void SimMaidProperties::Store(std::uint32_t ACap, std::uint32_t AValue)
{
    for (SimMaidProperty &p : FProperties)
        if (p.FCap == ACap)
            p.FValue = AValue;
}

// The counterpart for Float entries: FFloat is what Get returns for them, and Store wouldn't reach
// it.
void SimMaidProperties::StoreFloat(std::uint32_t ACap, double AValue)
{
    for (SimMaidProperty &p : FProperties)
        if (p.FCap == ACap)
            p.FFloat = AValue;
}

// The value at the current step, from the same formula Get uses, so both agree: exposure
// compensation at index 18 gives -5 + 10 * 18 / 30 = 1. Empty for a missing capability or one that
// isn't a range.
std::optional<double> SimMaidProperties::RangeValue(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p || p->FDataType != brxMaidData_Range)
        return std::nullopt;
    return StepValue(p->FRange, p->FRange.ulValueIndex);
}
