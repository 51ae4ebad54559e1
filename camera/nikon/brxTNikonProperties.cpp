/*
 * Answers the words that read, list and set the camera's properties, most of them from tables
 * instead of a method for each word. Execute tries the words with a handler of their own, then the
 * plain reads, then the settings, whose word is split into a stem and one of three endings. The
 * setting's shape decides which record is exchanged with the camera and how its choices are
 * listed, and CapOf decides whether the photo or the movie capability is meant. Writes mostly
 * start from a read, so that the camera's record goes back with only the choice changed. Results
 * and error codes travel in the command.
 */
#include "camera/nikon/brxTNikonProperties.h"

#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTCommand.h"
#include "camera/nikon/brxNikonTypes.h"
#include "camera/nikon/brxTNikon.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/delphi/DelphiNumberText.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

namespace P = brxNikonPickLists;

// The body feature that gives the exposure delay in seconds instead of on and off.
constexpr std::uint32_t FeatureExposureDelayTime = 6;

// The bodies whose preset white balance is measured with the controls locked.
constexpr brxTBody LockedPreCaptureBodies[] = {brxNikonZ5, brxNikonZ50, brxNikonZ6, brxNikonZ7, brxNikonZ7II};

// Splits a word at its ending: ISOLIST_GET with LIST_GET gives the stem ISO. AStem is written only
// when the ending matches, so a failed test leaves it as it was and the next ending can be tried.
bool EndsWith(const QString &AWord, QLatin1String ASuffix, QString &AStem)
{
    if (!AWord.endsWith(ASuffix))
        return false;
    AStem = AWord.left(AWord.size() - ASuffix.size());
    return true;
}

} // namespace

// A row serves three words, the stem followed by _GET, LIST_GET and _SET. FShape has to fit the
// data type of the capability, since it selects the record passed to the module; the list builders
// are used only by the shapes that need them. FMovieCap is given where movie live view has a
// capability of its own. FSetFromText makes the choice come from the command's text instead of its
// integer, and FLocked allows a write under the control lock. Stems must be unique, because the
// search ends at the first match.
const brxTNikonProperties::TSetting brxTNikonProperties::Settings[] = {
    {.FStem = QLatin1String("SHUTTERSPEED"),
     .FCap = brxMaidCap_ShutterSpeed,
     .FMovieCap = brxMaidCap_MovieShutterSpeed,
     .FSetFromText = true,
     .FLocked = true},
    {.FStem = QLatin1String("APERTURE"),
     .FCap = brxMaidCap_Aperture,
     .FMovieCap = brxMaidCap_MovieAperture,
     .FSetFromText = true,
     .FPrefix = "f/ "},
    {.FStem = QLatin1String("ISO"), .FCap = brxMaidCap_Sensitivity, .FMovieCap = brxMaidCap_MovieSensitivity},
    {.FStem = QLatin1String("WBMODE"), .FCap = brxMaidCap_WhiteBalance},
    {.FStem = QLatin1String("IMAGEQUALITYFORMAT"), .FCap = brxMaidCap_ImageQuality, .FSetFromText = true},
    {.FStem = QLatin1String("IMAGEQUALITYSIZE"), .FCap = brxMaidCap_ImageSize, .FSetFromText = true},
    {.FStem = QLatin1String("EXPOSUREMODE"), .FCap = brxMaidCap_ExposureMode, .FShape = TShape::FixedList},
    {.FStem = QLatin1String("COMPENSATION"),
     .FCap = brxMaidCap_Compensation,
     .FMovieCap = brxMaidCap_MovieCompensation,
     .FShape = TShape::Range},
    {.FStem = QLatin1String("INTERNALFLASHMODE"),
     .FCap = brxMaidCap_FlashMode,
     .FShape = TShape::ClumpEnum,
     .FListClumps = &P::FlashModes},
    {.FStem = QLatin1String("INTERNALFLASHMODETTL"),
     .FCap = brxMaidCap_FlashTTLCompensation,
     .FShape = TShape::Range},
    {.FStem = QLatin1String("INTERNALFLASHMODEMANUAL"),
     .FCap = brxMaidCap_FlashManualOutput,
     .FShape = TShape::Clumps,
     .FGetClumps = &P::ManualOutputs,
     .FListClumps = &P::ManualOutputs},
    {.FStem = QLatin1String("INTERNALFLASHMODECHANNEL"),
     .FCap = brxMaidCap_CommanderChannel,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderChannels},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERBUILTIN"),
     .FCap = brxMaidCap_CommanderBuiltInMode,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderBuiltInModes},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPA"),
     .FCap = brxMaidCap_CommanderGroupAMode,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderGroupModes},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPB"),
     .FCap = brxMaidCap_CommanderGroupBMode,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderGroupModes},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP"),
     .FCap = brxMaidCap_CommanderBuiltInTTLComp,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderBuiltInTTLCompensations},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP"),
     .FCap = brxMaidCap_CommanderGroupATTLComp,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderGroupTTLCompensations},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP"),
     .FCap = brxMaidCap_CommanderGroupBTTLComp,
     .FShape = TShape::Texts,
     .FTexts = &P::CommanderGroupTTLCompensations},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP"),
     .FCap = brxMaidCap_CommanderBuiltInManualComp,
     .FShape = TShape::Clumps,
     .FGetClumps = &P::CommanderManualOutputs,
     .FListClumps = &P::CommanderManualOutputs},
    // The groups' GET answers with the built-in flash's list, their LIST_GET with their own.
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP"),
     .FCap = brxMaidCap_CommanderGroupAManualComp,
     .FShape = TShape::Clumps,
     .FGetClumps = &P::CommanderManualOutputs,
     .FListClumps = &P::GroupManualOutputs},
    {.FStem = QLatin1String("INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP"),
     .FCap = brxMaidCap_CommanderGroupBManualComp,
     .FShape = TShape::Clumps,
     .FGetClumps = &P::CommanderManualOutputs,
     .FListClumps = &P::GroupManualOutputs},
    {.FStem = QLatin1String("SAVEMEDIA"), .FCap = brxMaidCap_SaveMedia, .FShape = TShape::SaveMedia},
};

// Values that are read and never set or listed. RunRead holds a Float in a double and every other
// type in 32 bits, so a row with a larger type needs a branch of its own there.
const brxTNikonProperties::TRead brxTNikonProperties::Reads[] = {
    {QLatin1String("EXPOSURESTATUS_GET"), brxMaidCap_ExposureStatus, brxMaidData_Float},
    {QLatin1String("EXPOSUREINDICATORDISPLAY_GET"), brxMaidCap_ExposureIndicator, brxMaidData_Unsigned},
    {QLatin1String("CONTINUOUSSHOOTINGREMAININGNUM_GET"), brxMaidCap_ContinuousRemaining,
     brxMaidData_Unsigned},
    {QLatin1String("BATTERYLEVEL_GET"), brxMaidCap_BatteryLevel, brxMaidData_Integer},
    {QLatin1String("INTERNALFLASHSTATUS_GET"), brxMaidCap_FlashStatus, brxMaidData_Unsigned},
};

// Words that do not fit the pattern of a setting, because the capability depends on the body, a
// list comes without a read, or the data is no simple choice.
const brxTNikonProperties::TRow brxTNikonProperties::Rows[] = {
    {QLatin1String("EXPOSUREDELAY_GET"), &brxTNikonProperties::ExposureDelayGet},
    {QLatin1String("EXPOSUREDELAYLIST_GET"), &brxTNikonProperties::ExposureDelayListGet},
    {QLatin1String("EXPOSUREDELAY_SET"), &brxTNikonProperties::ExposureDelaySet},
    {QLatin1String("WBMODEPRESETSLIST_GET"), &brxTNikonProperties::WBModePresetsListGet},
    {QLatin1String("WBPRESET_SET"), &brxTNikonProperties::WBPresetSet},
    {QLatin1String("WBPRECAPTURE"), &brxTNikonProperties::WBPreCapture},
    {QLatin1String("CONTINUOUSSHOOTINGNUM_SET"), &brxTNikonProperties::ContinuousShootingNumSet},
    {QLatin1String("CLOCK_GET"), &brxTNikonProperties::ClockGet},
    {QLatin1String("CLOCK_SET"), &brxTNikonProperties::ClockSet},
};

bool brxTNikonProperties::Execute(brxTCommand &ACmd)
{
    // The first group that knows the word ends the search, also when the camera then fails it:
    // true means recognised, and success is told by the error code.
    return TRow::Run(*this, Rows, ACmd) || RunRead(ACmd) || RunSetting(ACmd);
}

bool brxTNikonProperties::RunSetting(brxTCommand &ACmd)
{
    QString stem;
    void (brxTNikonProperties::*action)(const TSetting &, brxTCommand &) = nullptr;
    // LIST_GET has to be tried before _GET, because a list word ends with both. ISOLIST_GET would
    // otherwise give the stem ISOLIST, which no setting has.
    if (EndsWith(ACmd.FCommand, QLatin1String("LIST_GET"), stem))
        action = &brxTNikonProperties::ListGet;
    else if (EndsWith(ACmd.FCommand, QLatin1String("_GET"), stem))
        action = &brxTNikonProperties::Get;
    else if (EndsWith(ACmd.FCommand, QLatin1String("_SET"), stem))
        action = &brxTNikonProperties::Set;
    else
        return false;
    for (const TSetting &setting : Settings) {
        // The whole stem is compared, so INTERNALFLASHMODE does not catch the words of
        // INTERNALFLASHMODETTL or the other longer stems that begin with it.
        if (setting.FStem == stem) {
            (this->*action)(setting, ACmd);
            return true;
        }
    }
    // The ending was a known one but the stem was not; the command is left untouched.
    return false;
}

bool brxTNikonProperties::RunRead(brxTCommand &ACmd)
{
    for (const TRead &read : Reads) {
        if (ACmd.FCommand != read.FWord)
            continue;
        RefObj &source = FDriver.Source();
        // The module writes through an untyped pointer, so the variable must have the size of the
        // data type. A Float is 8 bytes and would run over a 32-bit integer.
        if (read.FDataType == brxMaidData_Float) {
            double value = 0;
            const qint32 rc = FDriver.Maid().Get(source, read.FCap, read.FDataType, &value);
            ACmd.SetErrorCode(rc);
            if (rc == brxMaidResult_Success)
                ACmd.FResValDouble = value;
        } else {
            // Signed and unsigned values share this variable, as both are 32 bits wide. An
            // unsigned value above 2147483647 would show as negative in FResValInt.
            qint32 value = 0;
            const qint32 rc = FDriver.Maid().Get(source, read.FCap, read.FDataType, &value);
            ACmd.SetErrorCode(rc);
            if (rc == brxMaidResult_Success)
                ACmd.FResValInt = value;
        }
        // Also true after a failed read: the result fields then stay as they were and the code
        // tells of the failure.
        return true;
    }
    return false;
}

quint32 brxTNikonProperties::CapOf(const TSetting &ASetting) const
{
    // All three conditions are needed: the setting has a movie capability, live view was switched
    // on in movie mode, and the body is a movie body. ISO, for example, then goes to the movie
    // sensitivity, while WBMODE has no movie capability and stays with its only one. Get, ListGet
    // and Set all choose through here, so that they speak of the same value.
    if (ASetting.FMovieCap != 0 && FDriver.IsInLiveViewMovieMode() &&
        brxNikonTypes::IsMovieBody(FDriver.Body()))
        return ASetting.FMovieCap;
    return ASetting.FCap;
}

// ---------------------------------------------------------------------------------------
// Reads and writes of one value

bool brxTNikonProperties::ReadEnum(quint32 ACap, NkMAIDEnumLONG &AEnum, brxTCommand &ACmd)
{
    // Cleared first, so no data pointer or count from an earlier use reaches the module.
    AEnum = NkMAIDEnumLONG{};
    const qint32 rc = FDriver.Maid().Get(FDriver.Source(), ACap, brxMaidData_Enum, &AEnum);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return false;
    // The current choice is put into the command here, and Set reads through this method too;
    // after a set word FResValInt therefore holds the choice from before the write.
    ACmd.FResValInt = static_cast<qint32>(AEnum.ulValue);
    return true;
}

bool brxTNikonProperties::ReadRange(quint32 ACap, brxMaidRange &ARange, brxTCommand &ACmd)
{
    // Unlike ReadEnum, this leaves FResValInt alone; callers take the index from the range
    // themselves.
    ARange = brxMaidRange{};
    const qint32 rc = FDriver.Maid().Get(FDriver.Source(), ACap, brxMaidData_Range, &ARange);
    ACmd.SetErrorCode(rc);
    return rc == brxMaidResult_Success;
}

bool brxTNikonProperties::ReadUnsigned(quint32 ACap, quint32 &AValue, brxTCommand &ACmd)
{
    // Starts from 0, the value that callers which build their list without testing the result
    // begin with.
    AValue = 0;
    const qint32 rc = FDriver.Maid().Get(FDriver.Source(), ACap, brxMaidData_Unsigned, &AValue);
    ACmd.SetErrorCode(rc);
    return rc == brxMaidResult_Success;
}

void brxTNikonProperties::ListCameraTexts(quint32 ACap, NkMAIDEnumLONG &AEnum, const char *APrefix,
                                          brxTCommand &ACmd)
{
    // AEnum must come from a successful ReadEnum, because its element count, taken as bytes, sizes
    // this buffer. The second call then fills the buffer with the texts.
    std::vector<char> texts(AEnum.ulElements);
    AEnum.pData = texts.data();
    const qint32 rc = FDriver.Maid().GetArray(FDriver.Source(), ACap, brxMaidData_Enum, &AEnum);
    // The record belongs to the caller and outlives the buffer, so the pointer is taken back
    // before any return.
    AEnum.pData = nullptr;
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return;
    QStringList choices;
    // The buffer holds the choices one after another as packed strings; they are split up before
    // the prefix is added. With the aperture's prefix, a choice of 5.6 becomes "f/ 5.6".
    brxTMaidClient::AddPackedStrings(texts.data(), qsizetype(texts.size()), choices);
    for (const QString &choice : std::as_const(choices))
        ACmd.FResValList.append(QLatin1String(APrefix) + choice);
}

// The record is passed by value, so the buffer pointer put into it ends with this call and the
// caller's copy keeps its own fields. It must have been read before, since its element count sizes
// the buffer.
void brxTNikonProperties::SetEnum(quint32 ACap, NkMAIDEnumLONG AEnum, qint32 AValue, bool ALocked,
                                  brxTCommand &ACmd)
{
    // The record goes back as it was read, with a fresh element buffer and the new choice.
    std::vector<char> buffer(AEnum.ulElements);
    AEnum.pData = buffer.data();
    AEnum.ulValue = static_cast<quint32>(AValue);
    // The lock surrounds only the write. Its own result is not looked at; a refused lock shows, if
    // at all, in the code of the write.
    if (ALocked)
        SetControlLock(true);
    ACmd.SetErrorCode(FDriver.Maid().Set(FDriver.Source(), ACap, brxMaidData_Enum, &AEnum));
    // Released after a failed write too, so that the camera's controls do not stay locked. The
    // command keeps the write's code, as the lock does not touch it.
    if (ALocked)
        SetControlLock(false);
}

void brxTNikonProperties::AddTexts(TTexts ABuilder, brxTCommand &ACmd)
{
    // The builder appends to the command's list and tells whether the body has such a list. Only
    // then is the code set to 0; without a builder or a list the code stays as the caller left it.
    if (ABuilder && ABuilder(FDriver.Body(), ACmd.FResValList))
        ACmd.SetErrorCode(0);
}

void brxTNikonProperties::AddClumps(TClumps ABuilder, quint32 AValue, brxTCommand &ACmd)
{
    // A missing builder and a body without a list are treated alike: no clumps are added and the
    // code stands, but the lookup below still runs.
    if (const std::optional<P::TClumpList> list = ABuilder ? ABuilder(FDriver.Body()) : std::nullopt) {
        for (const P::TClump &clump : list->FClumps)
            ACmd.ResValListAddClump(QLatin1String(clump.FText), clump.FValue);
        // The long list leaves the read's code standing.
        if (!list->FLong)
            ACmd.SetErrorCode(0);
    }
    // Replaces the raw value with the result of looking it up among the clumps, so it must follow
    // the loop that adds them. The camera's own number is not what FResValInt holds afterwards.
    ACmd.FResValInt = FindResValListClumpValInt(ACmd.FResValList2, static_cast<qint32>(AValue));
}

QStringList brxTNikonProperties::RangeTexts(const brxMaidRange &ARange)
{
    QStringList texts;
    // The steps include both ends, so there is one interval fewer than steps: from -1 to 1 in 7
    // steps is 2 / 6, about 0.33. A range of one step gets 0 instead of a division by zero, and
    // one of no steps gives an empty list.
    const double step = ARange.ulSteps > 1 ? (ARange.lfUpper - ARange.lfLower) / (ARange.ulSteps - 1) : 0.0;
    for (quint32 i = 0; i < ARange.ulSteps; ++i) {
        // Computed from the index and not by adding up, so rounding errors do not grow along the
        // list. In the example, index 3 lands on zero or a hair beside it.
        double value = ARange.lfLower + i * step;
        // The step that lands on zero is zero, not a rounding error beside it.
        if (std::abs(value) < 1e-9)
            value = 0.0;
        // A text's position is its step index, the same number that Get answers and Set takes as
        // ulValueIndex.
        texts.append(delphi::FloatToStrFixed(value, 4, 2));
    }
    return texts;
}

// ---------------------------------------------------------------------------------------
// The three words of a setting

void brxTNikonProperties::Get(const TSetting &ASetting, brxTCommand &ACmd)
{
    // The capability is chosen at each call, because switching live view on or off can change it
    // between two words.
    const quint32 cap = CapOf(ASetting);
    switch (ASetting.FShape) {
    case TShape::CameraList:
    case TShape::FixedList:
    case TShape::ClumpEnum: {
        NkMAIDEnumLONG value{};
        // The result needs no test: ReadEnum has already put either the choice or only the failure
        // code into the command.
        ReadEnum(cap, value, ACmd);
        break;
    }
    case TShape::Range: {
        brxMaidRange range{};
        // The answer is the index of the step, not the value in the camera's unit; RangeTexts
        // gives the text for each index.
        if (ReadRange(cap, range, ACmd))
            ACmd.FResValInt = static_cast<qint32>(range.ulValueIndex);
        break;
    }
    case TShape::Texts:
    case TShape::SaveMedia: {
        quint32 value = 0;
        // These shapes answer the camera's number as it is, without a lookup in a list.
        if (ReadUnsigned(cap, value, ACmd))
            ACmd.FResValInt = static_cast<qint32>(value);
        break;
    }
    case TShape::Clumps: {
        quint32 value = 0;
        // The list is built after a failed read too. For these settings even the plain GET fills
        // the list, because the answer is found by looking the value up in it.
        ReadUnsigned(cap, value, ACmd);
        AddClumps(ASetting.FGetClumps, value, ACmd);
        break;
    }
    }
}

// Answers both the choices and the current one. Where the choices come from depends on the shape:
// from the camera, from its range, or from the pick lists for the body.
void brxTNikonProperties::ListGet(const TSetting &ASetting, brxTCommand &ACmd)
{
    const quint32 cap = CapOf(ASetting);
    switch (ASetting.FShape) {
    case TShape::CameraList: {
        NkMAIDEnumLONG value{};
        // The first read gives the size of the texts as well as the current choice; without it the
        // second call would have no buffer size.
        if (ReadEnum(cap, value, ACmd))
            ListCameraTexts(cap, value, ASetting.FPrefix, ACmd);
        break;
    }
    case TShape::FixedList: {
        NkMAIDEnumLONG value{};
        // The read supplies the current choice in FResValInt; the names are fixed and do not come
        // from the camera. When the read fails no list is given.
        if (ReadEnum(cap, value, ACmd))
            ACmd.FResValList = P::ExposureModes();
        break;
    }
    case TShape::ClumpEnum: {
        NkMAIDEnumLONG value{};
        // ReadEnum leaves the raw value in FResValInt, and AddClumps then overwrites it with the
        // outcome of its lookup.
        ReadEnum(cap, value, ACmd);
        AddClumps(ASetting.FListClumps, value.ulValue, ACmd);
        break;
    }
    case TShape::Range: {
        brxMaidRange range{};
        // A range that could not be read has no bounds to build texts from, so the list stays as
        // it was.
        if (!ReadRange(cap, range, ACmd))
            break;
        ACmd.FResValInt = static_cast<qint32>(range.ulValueIndex);
        ACmd.FResValList = RangeTexts(range);
        break;
    }
    case TShape::Texts: {
        quint32 value = 0;
        // The read comes before the texts because a builder that has a list sets the code to 0; in
        // the other order the code of the read would be the last word.
        ReadUnsigned(cap, value, ACmd);
        AddTexts(ASetting.FTexts, ACmd);
        ACmd.FResValInt = static_cast<qint32>(value);
        break;
    }
    case TShape::Clumps: {
        quint32 value = 0;
        ReadUnsigned(cap, value, ACmd);
        // Uses the list builder of the LIST_GET word, which for the commander groups differs from
        // the one that Get passes.
        AddClumps(ASetting.FListClumps, value, ACmd);
        break;
    }
    case TShape::SaveMedia: {
        // The list is the same whether or not the read succeeds; the command's code is that of the
        // read.
        ACmd.FResValList = P::SaveMedia();
        quint32 value = 0;
        ReadUnsigned(cap, value, ACmd);
        ACmd.FResValInt = static_cast<qint32>(value);
        break;
    }
    }
}

// Takes a position or number from the command and writes it in the record of the setting's shape.
// Except for SaveMedia, the value is read first, and a failed read ends the word with its code and
// without a write.
void brxTNikonProperties::Set(const TSetting &ASetting, brxTCommand &ACmd)
{
    const quint32 cap = CapOf(ASetting);
    const brxTMaidClient &maid = FDriver.Maid();
    RefObj &source = FDriver.Source();
    switch (ASetting.FShape) {
    case TShape::CameraList:
    case TShape::FixedList:
    case TShape::ClumpEnum: {
        qint32 wanted = ACmd.FParamValInt;
        if (ASetting.FSetFromText) {
            bool ok = false;
            // Spaces around the number are allowed: " 7 " gives 7. An empty text, "f/ 8" and "-1"
            // are refused here, before the camera is asked for anything.
            wanted = ACmd.FParamValStr.trimmed().toInt(&ok);
            // A choice that is no number must not reach the camera as some other choice.
            if (!ok || wanted < 0) {
                ACmd.SetErrorCode(brxMaidResult_ValueOutOfBounds);
                return;
            }
        }
        NkMAIDEnumLONG value{};
        // The read is needed for more than a check, because SetEnum sends this very record back.
        // The lock is used only when the setting allows it and the command asks for it in
        // FParamValBool; in the table that is the shutter speed alone.
        if (ReadEnum(cap, value, ACmd))
            SetEnum(cap, value, wanted, ASetting.FLocked && ACmd.FParamValBool, ACmd);
        break;
    }
    case TShape::Range: {
        brxMaidRange range{};
        if (!ReadRange(cap, range, ACmd))
            break;
        // The command answers the index from before the write, as it does for the enum shapes.
        ACmd.FResValInt = static_cast<qint32>(range.ulValueIndex);
        // Only the index is changed; bounds, step count and the rest return as the camera gave
        // them.
        range.ulValueIndex = static_cast<quint32>(ACmd.FParamValInt);
        ACmd.SetErrorCode(maid.Set(source, cap, brxMaidData_Range, &range));
        break;
    }
    case TShape::Texts:
    case TShape::Clumps: {
        quint32 value = 0;
        // The value read is overwritten below, so the read serves as a test that the capability
        // can be reached. Unlike the shapes above, the former value is not put into FResValInt.
        if (!ReadUnsigned(cap, value, ACmd))
            break;
        value = static_cast<quint32>(ACmd.FParamValInt);
        ACmd.SetErrorCode(maid.Set(source, cap, brxMaidData_Unsigned, &value));
        break;
    }
    case TShape::SaveMedia: {
        // Written directly, the one shape without a read before it.
        const quint32 value = static_cast<quint32>(ACmd.FParamValInt);
        ACmd.SetErrorCode(maid.Set(source, cap, brxMaidData_Unsigned, &value));
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------
// The control lock

bool brxTNikonProperties::SetControlLock(bool AValue)
{
    RefObj &source = FDriver.Source();
    // The && keeps the lock from being asked of a source that is gone; false stands for that as
    // well as for a refused lock.
    return FDriver.Maid().IsSourceAlive(source) &&
           FDriver.Maid().SetBooleanCap(source, brxMaidCap_ControlLock, AValue);
}

bool brxTNikonProperties::GetControlLock(bool &AValue)
{
    RefObj &source = FDriver.Source();
    // Without a living source AValue is not written, so it may be used only after true.
    return FDriver.Maid().IsSourceAlive(source) &&
           FDriver.Maid().GetBooleanCap(source, brxMaidCap_ControlLock, AValue);
}

// ---------------------------------------------------------------------------------------
// Words of their own

void brxTNikonProperties::ExposureDelayGet(brxTCommand &ACmd)
{
    // The same test decides in ExposureDelaySet, so both words speak of the same capability: a
    // number on bodies with the feature, on and off on the rest.
    if (CamHasFeature(brxNikon, FDriver.Body(), FeatureExposureDelayTime)) {
        quint32 value = 0;
        if (ReadUnsigned(brxMaidCap_ExposureDelayTime, value, ACmd))
            ACmd.FResValInt = static_cast<qint32>(value);
        return;
    }
    // One byte, as the module's boolean is read here, and not a 32-bit value like the other
    // branch.
    quint8 on = 0;
    const qint32 rc =
        FDriver.Maid().Get(FDriver.Source(), brxMaidCap_ExposureDelay, brxMaidData_Boolean, &on);
    ACmd.SetErrorCode(rc);
    // Only 1 counts as on; any other byte gives 0.
    if (rc == brxMaidResult_Success)
        ACmd.FResValInt = on == 1 ? 1 : 0;
}

void brxTNikonProperties::ExposureDelayListGet(brxTCommand &ACmd)
{
    // No camera read comes before this. The code becomes 0 only if the body has a list, and
    // FResValInt is not set.
    AddTexts(&P::ExposureDelays, ACmd);
}

void brxTNikonProperties::ExposureDelaySet(brxTCommand &ACmd)
{
    RefObj &source = FDriver.Source();
    if (CamHasFeature(brxNikon, FDriver.Body(), FeatureExposureDelayTime)) {
        const quint32 value = static_cast<quint32>(ACmd.FParamValInt);
        ACmd.SetErrorCode(
            FDriver.Maid().Set(source, brxMaidCap_ExposureDelayTime, brxMaidData_Unsigned, &value));
        return;
    }
    // Only the low byte is kept, to match the boolean that is sent; 0 and 1 pass unchanged.
    const quint8 on = static_cast<quint8>(ACmd.FParamValInt & 0xFF);
    ACmd.SetErrorCode(FDriver.Maid().Set(source, brxMaidCap_ExposureDelay, brxMaidData_Boolean, &on));
}

void brxTNikonProperties::WBModePresetsListGet(brxTCommand &ACmd)
{
    AddTexts(&P::WBPresets, ACmd);
}

void brxTNikonProperties::WBPresetSet(brxTCommand &ACmd)
{
    NkMAIDEnumLONG value{};
    // Takes the same read-then-write path as the enum settings but never under the control lock.
    // The number comes from the integer parameter, and FResValInt ends with the preset that was
    // chosen before.
    if (ReadEnum(brxMaidCap_WBPresetNumber, value, ACmd))
        SetEnum(brxMaidCap_WBPresetNumber, value, ACmd.FParamValInt, false, ACmd);
}

void brxTNikonProperties::WBPreCapture(brxTCommand &ACmd)
{
    const bool locked = std::find(std::begin(LockedPreCaptureBodies), std::end(LockedPreCaptureBodies),
                                  FDriver.Body()) != std::end(LockedPreCaptureBodies);
    // The lock has to be on before the measurement is started and is released whatever the start
    // returned. The command carries the code of the start alone.
    if (locked)
        SetControlLock(true);
    // A process capability: it is started and has no value to set.
    ACmd.SetErrorCode(FDriver.Maid().Start(FDriver.Source(), brxMaidCap_WBPreCapture));
    if (locked)
        SetControlLock(false);
}

void brxTNikonProperties::ContinuousShootingNumSet(brxTCommand &ACmd)
{
    const quint32 value = static_cast<quint32>(ACmd.FParamValInt);
    ACmd.SetErrorCode(
        FDriver.Maid().Set(FDriver.Source(), brxMaidCap_ContinuousNumber, brxMaidData_Unsigned, &value));
}

void brxTNikonProperties::ClockGet(brxTCommand &ACmd)
{
    brxMaidDateTime clock{};
    const qint32 rc =
        FDriver.Maid().Get(FDriver.Source(), brxMaidCap_ClockDateTime, brxMaidData_DateTime, &clock);
    ACmd.SetErrorCode(rc);
    if (rc != brxMaidResult_Success)
        return;
    // The camera counts its months from 0.
    const QDate date(clock.nYear, clock.nMonth + 1, clock.nDay);
    // Built from the fields of the same single read as the date, so the two belong together.
    const QTime time(clock.nHour, clock.nMinute, clock.nSecond, clock.nMilliseconds);
    // Out-of-range fields make Qt's date or time invalid. Month 1 with day 31 becomes 31 February
    // and is refused, as is second 60; the result date then stays unset and the command gets an
    // error instead.
    if (!date.isValid() || !time.isValid()) {
        ACmd.SetErrorCode(brxMaidResult_UnexpectedDataType);
        return;
    }
    ACmd.FResValDateTime = delphi::EncodeDateTime(date, time);
}

void brxTNikonProperties::ClockSet(brxTCommand &ACmd)
{
    // The computer's local time, taken once, so that all fields belong to the same moment even if
    // midnight passes meanwhile. Nothing is taken from the command.
    const QDateTime now = QDateTime::currentDateTime();
    brxMaidDateTime clock{};
    clock.nYear = static_cast<quint16>(now.date().year());
    // The reverse of the shift in ClockGet: December is 12 in Qt and goes out as 11, January as 0.
    clock.nMonth = static_cast<quint16>(now.date().month() - 1);
    clock.nDay = static_cast<quint16>(now.date().day());
    clock.nHour = static_cast<quint16>(now.time().hour());
    clock.nMinute = static_cast<quint16>(now.time().minute());
    clock.nSecond = static_cast<quint16>(now.time().second());
    clock.nMilliseconds = static_cast<quint16>(now.time().msec());
    ACmd.SetErrorCode(
        FDriver.Maid().Set(FDriver.Source(), brxMaidCap_ClockDateTime, brxMaidData_DateTime, &clock));
}
