/*
 * Answers the words that read and change camera settings. A word is tried first against a table of
 * properties whose choices the camera itself describes, then against a table of handlers for fixed
 * lists and switches. Handlers talk to the camera through a short-lived brxTEdsCamera and leave
 * their answer in the command: texts in FResValList, the current position in FResValInt, the
 * outcome in the error code. No list is kept between commands, so a set builds its list afresh and
 * the position it is given must fit that fresh list. Several handlers return without touching the
 * error code when there is nothing to write, and the command then keeps the code it came with.
 */
#include "camera/canon/brxTCanonProperties.h"

#include "camera/canon/brxCanonPickLists.h"
#include "camera/canon/brxCanonTypes.h"
#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsCamera.h"
#include "camera/core/brxTCommand.h"

#include <optional>

// How a property whose choices the camera describes is listed and set.
struct brxTCanonDescProperty
{
    // Applied by DescGet to LIST_GET alone; a plain GET returns the list and position as they were
    // found.
    enum class ListRule : quint8
    {
        // The list goes out as built, even when it is empty.
        Plain,
        LoneEntryGetsNA, // a list of one value gains "N/A", which the selector then shows
        EmptyGetsNA,     // an empty list shows "N/A" alone
    };
    // Decides which parameter field DescSet reads and which of the two text converters it calls.
    enum class SetRule : quint8
    {
        // FParamValStr holds the position; the text's code follows the camera's step
        // setting. Strict: a failed read of that setting is the command's error.
        SteppedPosition,
        // The plain stepped rule returns on the same failed read without touching the error code.
        SteppedPositionStrict,
        Position, // FParamValInt holds the position
        Readable, // FParamValReadable holds the text
    };

    // Compared as a prefix of the word, after which the rest must match exactly.
    QLatin1String FName; // the words are FName + "_GET", "LIST_GET" and "_SET"
    EdsPropertyID FId;
    QString (*FToText)(quint32);
    // Used for display only: DescSet builds its list without it.
    const QStringList &(*FFallback)(); // shown when the camera offers nothing; may be null
    // When false, such codes drop out of the list and later entries move up, for GET and SET
    // alike, so a position means the same entry in both.
    bool FKeepNotAvailable;            // keep the "N/A" of codes the table lacks
    ListRule FListRule;
    SetRule FSetRule;
    // Called for Position and Readable rows, while the stepped rows call FFromSteppedText. Each
    // row leaves the other pointer null, so changing a row's set rule means supplying the matching
    // converter too.
    quint32 (*FFromText)(const QString &);
    quint32 (*FFromSteppedText)(const QString &, bool);
    // A list of one value offers no choice: the set changes nothing.
    bool FNeedsChoice;
};

namespace {

using Desc = brxTCanonDescProperty;
using L = Desc::ListRule;
using S = Desc::SetRule;

// Only SHUTTERSPEED and APERTURE have a fallback list and depend on the step setting; the other
// three convert text to code directly.
const Desc DescProperties[] = {
    {QLatin1String("SHUTTERSPEED"), kEdsPropID_Tv, &EdsTvToText, &FallbackTvList, true, L::LoneEntryGetsNA,
     S::SteppedPosition, nullptr, &EdsTextToTv, true},
    {QLatin1String("APERTURE"), kEdsPropID_Av, &EdsAvToText, &FallbackAvList, true, L::Plain,
     S::SteppedPositionStrict, nullptr, &EdsTextToAv, false},
    {QLatin1String("COMPENSATION"), kEdsPropID_ExposureCompensation, &EdsCompToText, nullptr, false,
     L::EmptyGetsNA, S::Position, &EdsTextToComp, nullptr, false},
    {QLatin1String("ISO"), kEdsPropID_ISOSpeed, &EdsISOToText, nullptr, false, L::EmptyGetsNA, S::Position,
     &EdsTextToISO, nullptr, false},
    {QLatin1String("WBMODE"), kEdsPropID_WhiteBalance, &EdsWBToText, nullptr, false, L::Plain, S::Readable,
     &EdsTextToWB, nullptr, false},
};

// DescTexts compares converter output with this text exactly, so the converters must spell an
// unknown code the same way.
const QString NotAvailable = QStringLiteral("N/A");

// The driver's answer to a custom-function read that failed.
constexpr qint32 ErrCustomFunctionUnread = EDS_ERR_INTERNAL_ERROR;
// The image-quality commands' own failure code.
constexpr qint32 ErrImageQuality = -1;

// A position given as decimal text; nullopt for anything else or a negative number.
std::optional<qint32> PositionFromText(const QString &AText)
{
    bool ok = false;
    // Surrounding blanks are accepted and the base is fixed at ten: " 7 " gives 7, while "0x10",
    // "-1" and an empty text give nullopt.
    const qint32 position = AText.trimmed().toInt(&ok, 10);
    if (!ok || position < 0)
        return std::nullopt;
    return position;
}

} // namespace

// Exposure mode, image quality and save target use one handler for both the value and the list
// word, since the answer carries the list and the position together. Exposure delay has a separate
// list handler.
const brxTCanonProperties::TRow brxTCanonProperties::Rows[] = {
    {QLatin1String("EXPOSUREMODE_GET"), &brxTCanonProperties::ExposureModeGet},
    {QLatin1String("EXPOSUREMODELIST_GET"), &brxTCanonProperties::ExposureModeGet},
    {QLatin1String("EXPOSUREMODE_SET"), &brxTCanonProperties::ExposureModeSet},
    {QLatin1String("IMAGEQUALITYFORMAT_GET"), &brxTCanonProperties::ImageQualityFormatGet},
    {QLatin1String("IMAGEQUALITYFORMATLIST_GET"), &brxTCanonProperties::ImageQualityFormatGet},
    {QLatin1String("IMAGEQUALITYFORMAT_SET"), &brxTCanonProperties::ImageQualityFormatSet},
    {QLatin1String("SAVEMEDIA_GET"), &brxTCanonProperties::SaveMediaGet},
    {QLatin1String("SAVEMEDIALIST_GET"), &brxTCanonProperties::SaveMediaGet},
    {QLatin1String("SAVEMEDIA_SET"), &brxTCanonProperties::SaveMediaSet},
    {QLatin1String("EXPOSUREDELAYLIST_GET"), &brxTCanonProperties::ExposureDelayListGet},
    {QLatin1String("EXPOSUREDELAY_GET"), &brxTCanonProperties::ExposureDelayGet},
    {QLatin1String("EXPOSUREDELAY_SET"), &brxTCanonProperties::ExposureDelaySet},
    {QLatin1String("BATTERYLEVEL_GET"), &brxTCanonProperties::GetBatteryLevel},
    {QLatin1String("CONTINUOUSSHOOTINGREMAININGNUM_GET"),
     &brxTCanonProperties::ContinuousShootingRemainingNumGet},
    {QLatin1String("CONTINUOUSSHOOTINGNUM_SET"), &brxTCanonProperties::ContinuousShootingNumSet},
    {QLatin1String("MIRROR_GET"), &brxTCanonProperties::MirrorGet},
    {QLatin1String("MIRROR_SET"), &brxTCanonProperties::MirrorSet},
    {QLatin1String("SUPPRESS_EVENTS"), &brxTCanonProperties::SuppressEvents},
};

// True means the word was recognised, not that the camera obeyed; a refusal shows only in the
// command's error code.
bool brxTCanonProperties::Execute(brxTCommand &ACmd)
{
    if (ExecuteDescProperty(ACmd))
        return true;
    return TRow::Run(*this, Rows, ACmd);
}

// The first match wins when a text occurs twice. Looking for "raw" in {"JPEG", "RAW"} gives 1.
qint32 brxTCanonProperties::Position(const QStringList &AList, const QString &AText)
{
    for (qsizetype i = 0; i < AList.size(); ++i)
        if (AList[i].compare(AText, Qt::CaseInsensitive) == 0)
            return static_cast<qint32>(i);
    return -1;
}

brxTEdsCamera brxTCanonProperties::Camera() const
{
    return brxTEdsCamera(FDriver);
}

// ---------------------------------------------------------------------------------------
// Settings the camera describes

bool brxTCanonProperties::ExecuteDescProperty(brxTCommand &ACmd)
{
    static const QLatin1String ListGet("LIST_GET"), Get("_GET"), Set("_SET");
    const QString &word = ACmd.FCommand;
    for (const Desc &property : DescProperties) {
        if (!word.startsWith(property.FName))
            continue;
        // For "ISOLIST_GET" the prefix "ISO" leaves "LIST_GET", which asks for the list. A
        // remainder that is none of the three endings lets the search go on, and the word may
        // still belong to the handler table.
        const QStringView rest = QStringView(word).mid(property.FName.size());
        if (rest == ListGet)
            DescGet(property, ACmd, true);
        else if (rest == Get)
            DescGet(property, ACmd, false);
        else if (rest == Set)
            DescSet(property, ACmd);
        else
            continue;
        return true;
    }
    return false;
}

// Turns codes into texts in the camera's order. DescGet asks for the fallback so that the panel
// has something to show; DescSet does not, because a fallback entry is not something the camera
// offered.
QStringList brxTCanonProperties::DescTexts(const Desc &AProperty, const std::vector<quint32> &ACodes,
                                           bool AWithFallback)
{
    QStringList texts;
    if (ACodes.empty() && AWithFallback && AProperty.FFallback) {
        texts = AProperty.FFallback();
        // The append works on this function's own copy, so the shared fallback list stays as it
        // is.
        texts.append(NotAvailable);
        return texts;
    }
    for (const quint32 code : ACodes) {
        const QString text = AProperty.FToText(code);
        // With three codes of which the second has no text, a property that drops "N/A" lists two
        // entries, and position 1 then stands for the third code.
        if (AProperty.FKeepNotAvailable || text != NotAvailable)
            texts.append(text);
    }
    return texts;
}

// The error code tells how fetching the choices went. A failed read of the current value is not
// reported; it only leaves FResValInt as it was.
void brxTCanonProperties::DescGet(const Desc &AProperty, brxTCommand &ACmd, bool AForList)
{
    const brxTEdsCamera camera = Camera();
    std::vector<quint32> codes;
    ACmd.SetErrorCode(static_cast<qint32>(camera.Offered(AProperty.FId, codes)));
    // Built even after a refused fetch, so that an empty code list can still bring up the
    // fallback.
    ACmd.FResValList = DescTexts(AProperty, codes, true);
    // The value is matched by its text, not its code; a value whose text is not listed gives -1.
    if (const std::optional<qint32> value = camera.Read(AProperty.FId))
        ACmd.FResValInt = Position(ACmd.FResValList, AProperty.FToText(static_cast<quint32>(*value)));
    if (!AForList)
        return;
    switch (AProperty.FListRule) {
    case L::Plain:
        break;
    case L::LoneEntryGetsNA:
        // A single entry becomes two and the answer is position 1, replacing whatever position was
        // found above. DescSet has the matching rule in FNeedsChoice: with one real entry it
        // writes nothing.
        if (ACmd.FResValList.size() == 1) {
            ACmd.FResValList.append(NotAvailable);
            ACmd.FResValInt = 1;
        }
        break;
    case L::EmptyGetsNA:
        // An empty list made Position answer -1; the added entry is the only one, so the answer
        // becomes 0.
        if (ACmd.FResValList.isEmpty()) {
            ACmd.FResValList.append(NotAvailable);
            ACmd.FResValInt = 0;
        }
        break;
    }
}

// Writes one property. A Readable row converts the given text and writes it at once; the others
// fetch the camera's choices again, pick a text by position and convert that text back to a code.
void brxTCanonProperties::DescSet(const Desc &AProperty, brxTCommand &ACmd)
{
    const brxTEdsCamera camera = Camera();
    // The text is not checked against the offered choices; the camera's answer to the write is the
    // result.
    if (AProperty.FSetRule == S::Readable) {
        const quint32 code = AProperty.FFromText(ACmd.FParamValReadable);
        ACmd.SetErrorCode(static_cast<qint32>(camera.Write(AProperty.FId, 0, code)));
        return;
    }

    bool thirdSteps = false;
    const bool stepped =
        AProperty.FSetRule == S::SteppedPosition || AProperty.FSetRule == S::SteppedPositionStrict;
    if (stepped) {
        EdsError rc = EDS_ERR_OK;
        const std::optional<qint32> increments =
            camera.Read(kEdsPropID_CFn, kEdsCFn_ExposureLevelIncrements, &rc);
        // Without the step setting the text cannot be turned into the right code, so nothing is
        // written under either stepped rule.
        if (!increments) {
            if (AProperty.FSetRule == S::SteppedPositionStrict)
                ACmd.SetErrorCode(static_cast<qint32>(rc));
            return;
        }
        // A setting of 0 selects third steps; any other value selects the other scale.
        thirdSteps = *increments == 0;
    }

    std::vector<quint32> codes;
    const EdsError rc = camera.Offered(AProperty.FId, codes);
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    // Without the camera's list a position means nothing; the refusal stands.
    if (rc != EDS_ERR_OK)
        return;
    // Built with the same dropping of "N/A" as in DescGet but without the fallback, so an empty
    // offer leaves no position that can be picked.
    const QStringList texts = DescTexts(AProperty, codes, false);
    // This returns with the result of the fetch, which succeeded, and the camera's value stays
    // unchanged.
    if (AProperty.FNeedsChoice && texts.size() <= 1)
        return;

    const std::optional<qint32> position =
        stepped ? PositionFromText(ACmd.FParamValStr)
                : (ACmd.FParamValInt >= 0 ? std::optional<qint32>(ACmd.FParamValInt) : std::nullopt);
    // A negative position, such as the -1 a GET gives for an unlisted value, changes nothing and
    // leaves the fetch's result standing.
    if (!position)
        return;
    // In a list of five the last valid position is 4, so 5 already ends here.
    if (*position >= texts.size()) {
        // A position past the end picks nothing; a stepped set keeps the result it has.
        if (!stepped)
            ACmd.SetErrorCode(0);
        return;
    }
    // The code is derived from the text because the text list can be shorter than the code list,
    // so the position is no index into the codes.
    const QString &text = texts[*position];
    const quint32 code = stepped ? AProperty.FFromSteppedText(text, thirdSteps) : AProperty.FFromText(text);
    ACmd.SetErrorCode(static_cast<qint32>(camera.Write(AProperty.FId, 0, code)));
}

// ---------------------------------------------------------------------------------------
// Settings with fixed lists

void brxTCanonProperties::ExposureModeGet(brxTCommand &ACmd)
{
    ACmd.FResValList = GetPickList_ExposureMode(ACmd.FBody);
    // An empty pick list leaves the error code alone. The mode read below does not change the code
    // either: if it fails, the list still goes out and FResValInt keeps its value.
    if (!ACmd.FResValList.isEmpty())
        ACmd.SetErrorCode(0);
    const std::optional<qint32> mode = Camera().Read(kEdsPropID_AEMode);
    if (!mode)
        return;
    const QString text = EdsAEModeToText(static_cast<quint32>(*mode));
    // A body whose mode dial stands at bulb reports a mode its pick list lacks: it is
    // listed after the others, so that the panel shows it and knows the camera is in bulb.
    if (*mode == kEdsAEMode_Bulb && Position(ACmd.FResValList, text) < 0)
        ACmd.FResValList << text;
    // With four listed modes an added bulb entry is answered as position 4; a mode that is neither
    // listed nor bulb gives -1.
    ACmd.FResValInt = Position(ACmd.FResValList, text);
}

// Uses the body's pick list without the bulb entry that ExposureModeGet may add. That entry's
// position equals the size of this list, so picking it returns here without a write.
void brxTCanonProperties::ExposureModeSet(brxTCommand &ACmd)
{
    const QStringList modes = GetPickList_ExposureMode(ACmd.FBody);
    if (ACmd.FParamValInt < 0 || ACmd.FParamValInt >= modes.size())
        return;
    const std::optional<quint32> code = ExposureModeFromPickList(modes[ACmd.FParamValInt]);
    if (!code)
        return;
    // The mode is chosen through its own property; the camera reports it in kEdsPropID_AEMode.
    ACmd.SetErrorCode(static_cast<qint32>(Camera().Write(kEdsPropID_AEModeSelect, 0, *code)));
}

// The list is filled before the camera is asked, so it is there even when the read fails.
void brxTCanonProperties::ImageQualityFormatGet(brxTCommand &ACmd)
{
    ACmd.FResValList = GetPickList_ImageQualityFormat(ACmd.FBody);
    const std::optional<qint32> code = Camera().Read(kEdsPropID_ImageQuality);
    if (!code) {
        ACmd.SetErrorCode(ErrImageQuality);
        return;
    }
    const QString text = ImageQualityToText(static_cast<quint32>(*code), ACmd.FBody);
    // An empty text means the code has no name for this body. It is answered with -1 directly, and
    // the command still succeeds.
    ACmd.FResValInt = text.isEmpty() ? -1 : Position(ACmd.FResValList, text);
    ACmd.SetErrorCode(0);
}

// Unlike the exposure mode, the position arrives as text in FParamValStr, and a bad one is
// reported as an error instead of being passed over.
void brxTCanonProperties::ImageQualityFormatSet(brxTCommand &ACmd)
{
    const QStringList entries = GetPickList_ImageQualityFormat(ACmd.FBody);
    const std::optional<qint32> position = PositionFromText(ACmd.FParamValStr);
    // Zero stands for nothing to write: a malformed position, one past the end and an entry that
    // converts to 0 all end in the failure below.
    const quint32 code =
        position && *position < entries.size() ? ImageQualityFromText(entries[*position]) : 0;
    if (code == 0) {
        ACmd.SetErrorCode(ErrImageQuality);
        return;
    }
    // The camera's answer is the result: a refused quality would otherwise pass for set.
    ACmd.SetErrorCode(static_cast<qint32>(Camera().Write(kEdsPropID_ImageQuality, 0, code)));
}

// Success is set before the save target is read, so a failed read shows only as an unchanged
// FResValInt.
void brxTCanonProperties::SaveMediaGet(brxTCommand &ACmd)
{
    ACmd.FResValList = GetPickList_SaveMedia();
    ACmd.SetErrorCode(0);
    if (const std::optional<qint32> target = Camera().Read(kEdsPropID_SaveTo))
        ACmd.FResValInt = Position(ACmd.FResValList, EdsSaveToToText(static_cast<quint32>(*target)));
}

void brxTCanonProperties::SaveMediaSet(brxTCommand &ACmd)
{
    const QStringList entries = GetPickList_SaveMedia();
    // A position outside the list gives 0, as does an entry that converts to 0; either way the
    // command returns with its error code untouched.
    const quint32 target = ACmd.FParamValInt >= 0 && ACmd.FParamValInt < entries.size()
                               ? EdsTextToSaveTo(entries[ACmd.FParamValInt])
                               : 0;
    if (target == 0)
        return;
    const brxTEdsCamera camera = Camera();
    // Each step stands on the one before; the first refusal is the command's result.
    EdsError rc = camera.Write(kEdsPropID_SaveTo, 0, target);
    // The lock is taken only once the new target is accepted, so the early return below leaves no
    // lock of this command behind.
    if (rc == EDS_ERR_OK)
        rc = camera.Lock();
    ACmd.SetErrorCode(static_cast<qint32>(rc));
    if (rc != EDS_ERR_OK)
        return;
    // The announcement must fall between lock and unlock; the unlock's answer then becomes the
    // command's result.
    camera.AnnounceHostCapacity();
    ACmd.SetErrorCode(static_cast<qint32>(camera.Unlock()));
}

void brxTCanonProperties::ExposureDelayListGet(brxTCommand &ACmd)
{
    ACmd.FResValList = GetPickList_ExposureDelay();
    ACmd.SetErrorCode(0);
    // Runs last so that its error code replaces the success set above: a failed read of the custom
    // function fails the command although the list is filled.
    ExposureDelayGet(ACmd);
}

// Derives the delay from the mirror lockup custom function, the same one MirrorGet reads.
void brxTCanonProperties::ExposureDelayGet(brxTCommand &ACmd)
{
    const std::optional<qint32> lockup = Camera().Read(kEdsPropID_CFn, kEdsCFn_MirrorLockup);
    if (!lockup) {
        ACmd.SetErrorCode(ErrCustomFunctionUnread);
        return;
    }
    // With mirror lockup on the delay is not one the list names: the selector stays put.
    ACmd.FResValInt = *lockup == 1 ? -1 : 0;
    ACmd.SetErrorCode(0);
}

// Any non-zero value switches mirror lockup on. MirrorSet writes the same custom function, so
// whichever of the two commands runs last decides, and ExposureDelayGet answers -1 once lockup is
// on.
void brxTCanonProperties::ExposureDelaySet(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(
        Camera().Write(kEdsPropID_CFn, kEdsCFn_MirrorLockup, ACmd.FParamValInt != 0 ? 1u : 0u)));
}

void brxTCanonProperties::GetBatteryLevel(brxTCommand &ACmd)
{
    EdsError rc = EDS_ERR_OK;
    // The read hands back its own result through rc, which is reported whether or not a level
    // came; without a level FResValInt stays as it was.
    const std::optional<qint32> level = Camera().Read(kEdsPropID_BatteryLevel, 0, &rc);
    if (level)
        ACmd.FResValInt = *level;
    // A level the camera did not give is no reading.
    ACmd.SetErrorCode(static_cast<qint32>(rc));
}

void brxTCanonProperties::ContinuousShootingRemainingNumGet(brxTCommand &ACmd)
{
    ACmd.FResValInt = 10;
    ACmd.SetErrorCode(0);
}

// Nothing goes to the camera here. The driver keeps the number, and ShootNoAF takes the driver's
// duration as the seconds to hold the button: 3 means 3000 ms, and a negative number means no
// hold.
void brxTCanonProperties::ContinuousShootingNumSet(brxTCommand &ACmd)
{
    FDriver.SetContinuousShootingDuration(ACmd.FParamValInt);
    ACmd.SetErrorCode(0);
}

void brxTCanonProperties::MirrorGet(brxTCommand &ACmd)
{
    const std::optional<qint32> lockup = Camera().Read(kEdsPropID_CFn, kEdsCFn_MirrorLockup);
    if (!lockup) {
        ACmd.SetErrorCode(ErrCustomFunctionUnread);
        return;
    }
    // Only 1 counts as lockup on; any other value reads as off.
    ACmd.FResValBool = *lockup == 1;
    ACmd.SetErrorCode(0);
}

void brxTCanonProperties::MirrorSet(brxTCommand &ACmd)
{
    ACmd.SetErrorCode(static_cast<qint32>(
        Camera().Write(kEdsPropID_CFn, kEdsCFn_MirrorLockup, ACmd.FParamValBool ? 1u : 0u)));
}

// ShootAF, ShootNoAF and the bulb commands switch this same flag on when they work through the
// camera library, and none of them switches it off; this command can do both.
void brxTCanonProperties::SuppressEvents(brxTCommand &ACmd)
{
    FDriver.SetSuppressEvents(ACmd.FParamValBool);
    ACmd.SetErrorCode(0);
}
