#include "simulators/maid/SimMaidProperties.h"

#include "simulators/maid/SimMaidSettingLists.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t Read = brxMaidOp_Get;
constexpr std::uint32_t ReadWrite = brxMaidOp_Get | brxMaidOp_Set;
constexpr std::uint32_t ReadWriteList = brxMaidOp_Get | brxMaidOp_Set | brxMaidOp_GetArray;

// Enumeration kinds as the module reports them in ulType.
constexpr std::uint32_t EnumOfNumbers = 1;
constexpr std::uint32_t EnumOfTexts = 2;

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
    p.FValue = IndexOf(ATexts, ACurrent);
    p.FTexts = std::move(ATexts);
    return p;
}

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

double StepValue(const brxMaidRange &ARange, std::uint32_t AIndex)
{
    if (ARange.ulSteps < 2)
        return ARange.lfLower;
    return ARange.lfLower + (ARange.lfUpper - ARange.lfLower) * AIndex / (ARange.ulSteps - 1);
}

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
    const bool zBody = std::string_view(ABody.FModel).rfind("NIKON Z", 0) == 0;
    const std::vector<std::string> isos = L::IsoSpeeds(ABody);
    FProperties = {
        Scalar(brxMaidCap_BatteryLevel, "Battery level", brxMaidData_Integer, Read, 87),
        TextList(brxMaidCap_ImageQuality, "Image quality", L::ImageQualities(ABody), "JPEG Normal"),
        Numbers(brxMaidCap_ExposureMode, "Exposure mode", 4, 3),
        TextList(brxMaidCap_ShutterSpeed, "Shutter speed", L::ShutterSpeeds(ABody), "1/125"),
        TextList(brxMaidCap_Aperture, "Aperture", L::Apertures(), "5.6"),
        Range(brxMaidCap_Compensation, "Exposure compensation", -5.0, 5.0, 31, 15),
        TextList(brxMaidCap_Sensitivity, "Sensitivity", isos,
                 std::find(isos.begin(), isos.end(), "100") != isos.end() ? "100" : isos.front()),
        TextList(brxMaidCap_WhiteBalance, "White balance", L::WhiteBalances(), "Auto"),
        TextList(brxMaidCap_ImageSize, "Image size", L::ImageSizes(), "Large"),
        // The Z series idles in state 4 and is woken to 3; the others are off (0) or on (1).
        Scalar(brxMaidCap_LiveViewState, "Live view status", brxMaidData_Unsigned, ReadWrite, zBody ? 4 : 0,
               zBody ? 4 : 1),
    };
}

const SimMaidProperty *SimMaidProperties::Find(std::uint32_t ACap) const
{
    for (const SimMaidProperty &p : FProperties)
        if (p.FCap == ACap)
            return &p;
    return nullptr;
}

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
        e.ulElements = p->FTexts.empty() ? p->FCount : PackedSize(p->FTexts);
        e.ulValue = p->FValue;
        e.ulDefault = 0;
        e.wPhysicalBytes = p->FTexts.empty() ? 4 : 1;
        return brxMaidResult_Success;
    }
    case brxMaidData_Boolean:
        *static_cast<std::uint8_t *>(AData) = std::uint8_t(p->FValue != 0);
        return brxMaidResult_Success;
    case brxMaidData_Integer:
    case brxMaidData_Unsigned:
        std::memcpy(AData, &p->FValue, sizeof p->FValue);
        return brxMaidResult_Success;
    case brxMaidData_Range: {
        brxMaidRange range = p->FRange;
        range.lfValue = StepValue(range, range.ulValueIndex);
        range.lfDefault = StepValue(range, range.ulDefaultIndex);
        std::memcpy(AData, &range, sizeof range);
        return brxMaidResult_Success;
    }
    default:
        return brxMaidResult_NotSupported;
    }
}

std::int32_t SimMaidProperties::GetArray(std::uint32_t ACap, std::uint32_t ADataType, void *AData) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p || !(p->FOperations & brxMaidOp_GetArray) || p->FDataType != brxMaidData_Enum)
        return brxMaidResult_NotSupported;
    if (ADataType != brxMaidData_Enum)
        return brxMaidResult_UnexpectedDataType;
    const auto *e = static_cast<const NkMAIDEnumLONG *>(AData);
    if (!e || !e->pData)
        return brxMaidResult_UnexpectedError;
    if (e->ulElements < PackedSize(p->FTexts))
        return brxMaidResult_BufferSize;
    auto *out = static_cast<char *>(e->pData);
    for (const std::string &text : p->FTexts) {
        std::memcpy(out, text.c_str(), text.size() + 1);
        out += text.size() + 1;
    }
    return brxMaidResult_Success;
}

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

std::int32_t SimMaidProperties::Assign(SimMaidProperty &AProperty, std::uint32_t AValue, bool &AChanged)
{
    std::uint32_t limit = 0;
    switch (AProperty.FDataType) {
    case brxMaidData_Enum:
        limit = AProperty.Choices() == 0 ? 0 : AProperty.Choices() - 1;
        break;
    case brxMaidData_Boolean:
        limit = 1;
        break;
    case brxMaidData_Range:
        limit = AProperty.FRange.ulSteps == 0 ? 0 : AProperty.FRange.ulSteps - 1;
        break;
    default:
        limit = AProperty.FMax;
        break;
    }
    if (AValue > limit)
        return brxMaidResult_ValueOutOfBounds;
    std::uint32_t &slot =
        AProperty.FDataType == brxMaidData_Range ? AProperty.FRange.ulValueIndex : AProperty.FValue;
    AChanged = slot != AValue;
    slot = AValue;
    return brxMaidResult_Success;
}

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
        value = static_cast<const NkMAIDEnumLONG *>(AData)->ulValue;
        break;
    case brxMaidData_Boolean:
        value = *static_cast<const std::uint8_t *>(AData);
        break;
    case brxMaidData_Range:
        value = static_cast<const brxMaidRange *>(AData)->ulValueIndex;
        break;
    case brxMaidData_Integer:
    case brxMaidData_Unsigned:
        std::memcpy(&value, AData, sizeof value);
        break;
    default:
        return brxMaidResult_NotSupported;
    }
    return Assign(*p, value, AChanged);
}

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

std::optional<std::uint32_t> SimMaidProperties::Value(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p)
        return std::nullopt;
    return p->FDataType == brxMaidData_Range ? p->FRange.ulValueIndex : p->FValue;
}

std::optional<double> SimMaidProperties::RangeValue(std::uint32_t ACap) const
{
    const SimMaidProperty *p = Find(ACap);
    if (!p || p->FDataType != brxMaidData_Range)
        return std::nullopt;
    return StepValue(p->FRange, p->FRange.ulValueIndex);
}
