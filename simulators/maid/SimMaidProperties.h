#pragma once

#include "camera/nikon/maid/brxMaidApi.h"
#include "simulators/maid/SimMaidBody.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One setting of the camera, offered as a capability of the source.
struct SimMaidProperty
{
    std::uint32_t FCap = 0;
    std::uint32_t FDataType = brxMaidData_Null;
    std::uint32_t FOperations = 0;
    std::string FDescription;

    // An enumeration lists its choices as texts, or as FCount plain numbers when it has
    // no texts; FValue is the current choice's index.
    std::vector<std::string> FTexts;
    std::uint32_t FCount = 0;
    // The value of an unsigned, integer or Boolean setting; the index of an enumeration.
    std::uint32_t FValue = 0;
    // The largest value an unsigned setting takes.
    std::uint32_t FMax = 0;
    // A setting on a scale of steps; FRange.ulValueIndex is the current step.
    brxMaidRange FRange{};
    double FFloat = 0.0;
    brxMaidDateTime FDateTime{};
    brxMaidPoint FPoint{};

    std::uint32_t Choices() const { return FTexts.empty() ? FCount : std::uint32_t(FTexts.size()); }
    // The current choice's text; empty for a setting without texts.
    std::string Text() const { return FValue < FTexts.size() ? FTexts[FValue] : std::string(); }
};

// The source's settings as the module offers them for one body: their capability records,
// and reading and writing them in the data types the client asks for. A request in the
// wrong data type, for a value out of bounds, or for an operation the setting does not
// allow fails with the module's result and changes nothing.
class SimMaidProperties
{
public:
    explicit SimMaidProperties(const SimMaidBody &ABody);

    const std::vector<SimMaidProperty> &All() const { return FProperties; }
    const SimMaidProperty *Find(std::uint32_t ACap) const;

    std::int32_t Get(std::uint32_t ACap, std::uint32_t ADataType, void *AData) const;
    std::int32_t GetArray(std::uint32_t ACap, std::uint32_t ADataType, void *AData) const;
    // AChanged tells whether the value is now another one.
    std::int32_t Set(std::uint32_t ACap, std::uint32_t ADataType, const void *AData, bool &AChanged);
    // The person at the camera turns a dial to the choice (or value) AValue.
    std::int32_t Turn(std::uint32_t ACap, std::uint32_t AValue, bool &AChanged);

    // The current choice's text of an enumeration with texts; empty otherwise.
    std::string Text(std::uint32_t ACap) const;
    // An enumeration's choice, a range's step, a number's value.
    std::optional<std::uint32_t> Value(std::uint32_t ACap) const;
    std::optional<double> RangeValue(std::uint32_t ACap) const;
    std::optional<brxMaidPoint> Point(std::uint32_t ACap) const;
    // The camera's own changes of what it shows: a read-only value, the meter.
    void Store(std::uint32_t ACap, std::uint32_t AValue);
    void StoreFloat(std::uint32_t ACap, double AValue);

private:
    SimMaidProperty *Writable(std::uint32_t ACap, std::uint32_t ADataType, std::int32_t &AResult);
    static std::int32_t Assign(SimMaidProperty &AProperty, std::uint32_t AValue, bool &AChanged);

    std::vector<SimMaidProperty> FProperties;
};
