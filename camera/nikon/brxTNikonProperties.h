#pragma once

#include "camera/core/brxTWordRow.h"
#include "camera/nikon/brxNikonPickLists.h"
#include "camera/nikon/maid/brxMaidApi.h"

#include <QLatin1String>
#include <QStringList>

#include <optional>

class brxTNikon;
class brxTCommand;

// The Nikon driver's setting commands. Each setting is a capability of the source, read
// and written in its own kind (an enumeration, a range, an unsigned value); most come as
// three words: stem_GET answers the current value, stemLIST_GET the choices and the
// current value, stem_SET changes it after reading it. The choices come from the camera
// where it lists them and from the driver's own lists otherwise. The exposure words
// address the movie settings while live view runs in movie mode. Camera thread only.
class brxTNikonProperties
{
public:
    explicit brxTNikonProperties(brxTNikon &ADriver) : FDriver(ADriver) {}

    // Runs a setting word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

    // The control lock the Df needs around a shutter-speed set: only while the source is
    // alive; true when the lock was set.
    bool SetControlLock(bool AValue);
    bool GetControlLock(bool &AValue);

    // The choices of a range as texts: the lower bound and every step to the upper,
    // with two decimals ("." whatever the locale).
    static QStringList RangeTexts(const brxMaidRange &ARange);

private:
    // How a setting is read, listed and written.
    enum class TShape : quint8
    {
        CameraList, // an enumeration whose choices the camera lists
        FixedList,  // an enumeration with a list of the driver's
        ClumpEnum,  // an enumeration whose values the driver's clumps name
        Range,      // a range; its choices computed from bounds and steps
        Texts,      // an unsigned value with a list of the driver's
        Clumps,     // an unsigned value whose values the driver's clumps name
        SaveMedia,  // an unsigned value with the fixed save-target list, set without a read
    };
    using TTexts = bool (*)(brxTBody, QStringList &);
    using TClumps = std::optional<brxNikonPickLists::TClumpList> (*)(brxTBody);

    // One setting: the stem of its words and its capability (and the movie-mode one).
    struct TSetting
    {
        QLatin1String FStem;
        quint32 FCap;
        quint32 FMovieCap = 0;
        TShape FShape = TShape::CameraList;
        bool FSetFromText = false; // the SET's value is FParamValStr, else FParamValInt
        const char *FPrefix = "";  // put before each of the camera's texts
        bool FLocked = false;      // FParamValBool asks for the control lock around the SET
        TTexts FTexts = nullptr;
        TClumps FGetClumps = nullptr;  // the clumps a GET answers with
        TClumps FListClumps = nullptr; // the clumps a LIST_GET answers with
    };
    static const TSetting Settings[];

    // A read of one value of a fixed data type.
    struct TRead
    {
        QLatin1String FWord;
        quint32 FCap;
        quint32 FDataType;
    };
    static const TRead Reads[];

    using TRow = brxTWordRow<brxTNikonProperties>;
    static const TRow Rows[];

    bool RunSetting(brxTCommand &ACmd);
    bool RunRead(brxTCommand &ACmd);
    quint32 CapOf(const TSetting &ASetting) const;

    void Get(const TSetting &ASetting, brxTCommand &ACmd);
    void ListGet(const TSetting &ASetting, brxTCommand &ACmd);
    void Set(const TSetting &ASetting, brxTCommand &ACmd);
    // The enumeration of ACap; false, with the read's code, when the read failed.
    bool ReadEnum(quint32 ACap, NkMAIDEnumLONG &AEnum, brxTCommand &ACmd);
    bool ReadRange(quint32 ACap, brxMaidRange &ARange, brxTCommand &ACmd);
    // An unsigned value; its read's code goes to ACmd.
    bool ReadUnsigned(quint32 ACap, quint32 &AValue, brxTCommand &ACmd);
    // The camera's texts of an enumeration read before.
    void ListCameraTexts(quint32 ACap, NkMAIDEnumLONG &AEnum, const char *APrefix, brxTCommand &ACmd);
    void SetEnum(quint32 ACap, NkMAIDEnumLONG AEnum, qint32 AValue, bool ALocked, brxTCommand &ACmd);
    // Lists a builder's texts; a body with a list succeeds whatever the read before said.
    void AddTexts(TTexts ABuilder, brxTCommand &ACmd);
    // Lists a builder's clumps and finds AValue among them.
    void AddClumps(TClumps ABuilder, quint32 AValue, brxTCommand &ACmd);

    void ExposureDelayGet(brxTCommand &ACmd);
    void ExposureDelayListGet(brxTCommand &ACmd);
    void ExposureDelaySet(brxTCommand &ACmd);
    void WBModePresetsListGet(brxTCommand &ACmd);
    void WBPresetSet(brxTCommand &ACmd);
    void WBPreCapture(brxTCommand &ACmd);
    void ContinuousShootingNumSet(brxTCommand &ACmd);
    void ClockGet(brxTCommand &ACmd);
    void ClockSet(brxTCommand &ACmd);

    brxTNikon &FDriver;
};
