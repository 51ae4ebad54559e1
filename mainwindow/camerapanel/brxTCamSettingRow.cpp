/*
 * Holds the table that ties each camera setting to its drop-down, its controller events and its
 * command words, so that one set of generic handlers can serve them all. The settings panel walks
 * the table once to connect the boxes and later looks rows up by control name. A null event means
 * that the row has nothing to connect for it. The flags and the special kind steer how an answer
 * is shown, what is sent and which side effects follow; a new setting without special effects
 * therefore needs a row and a box of the same name, and no handler of its own.
 */
#include "mainwindow/camerapanel/brxTCamSettingRow.h"

#include "camera/controller/brxTCamController.h"

namespace {

using C = brxTCamController;
using Sp = brxTCamSettingSpecial;
// Passes each entry through the translation as the box is filled. It has no effect together with
// Clumps, because the panel handles clump lists first and adds their texts unchanged.
constexpr quint16 Tr = csfTranslated;
// Marks rows where a value outside the list is disregarded and the selection stays. Without it
// such a value clears the box.
constexpr quint16 Idx = csfGetIdx;
// Marks lists whose entries carry a number of their own. That number is sent on a pick instead of
// the entry's position, so the flag has to agree with the kind of list the camera answers with.
constexpr quint16 Clumps = csfClumps;
// Puts a row under the rules for the built-in flash: picks are dropped on a body without one, the
// flash controls are refreshed after answers and completed sets, and the list is emptied with the
// other flash lists.
constexpr quint16 Flash = csfFlash;
// Refreshes the flash controls before the pick is sent. The panel tests it only for rows that also
// carry Flash, so it does nothing on its own.
constexpr quint16 First = csfRefreshFirst;

// clang-format off
const brxTCamSettingRow Rows[] = {
    {"cbShutterSpeed", &C::OnShutterSpeedListGet, &C::OnShutterSpeedGet, nullptr,
     &C::OnShutterSpeedChange, &C::OnShutterSpeedListChange,
     "SHUTTERSPEEDLIST_GET", "SHUTTERSPEED_GET", "SHUTTERSPEED_SET", csfNone, Sp::ShutterSpeed},
    {"cbAperture", &C::OnApertureListGet, &C::OnApertureGet, nullptr,
     &C::OnApertureChange, &C::OnApertureListChange,
     "APERTURELIST_GET", "APERTURE_GET", "APERTURE_SET", csfNone, Sp::None},
    {"cbExpComp", &C::OnCompensationListGet, &C::OnCompensationGet, nullptr,
     &C::OnCompensationChange, &C::OnCompensationListChange,
     "COMPENSATIONLIST_GET", "COMPENSATION_GET", "COMPENSATION_SET", Idx, Sp::None},
    {"cbISO", &C::OnISOListGet, &C::OnISOGet, nullptr,
     &C::OnISOChange, &C::OnISOListChange,
     "ISOLIST_GET", "ISO_GET", "ISO_SET", Idx, Sp::ISO},
    {"cbExposureMode", &C::OnExposureModeListGet, &C::OnExposureModeGet, nullptr,
     &C::OnExposureModeChange, nullptr,
     "EXPOSUREMODELIST_GET", "EXPOSUREMODE_GET", "EXPOSUREMODE_SET", Tr, Sp::ExposureMode},
    {"cbWBMode", &C::OnWBModeListGet, &C::OnWBModeGet, nullptr,
     &C::OnWBModeChange, nullptr,
     "WBMODELIST_GET", "WBMODE_GET", "WBMODE_SET", Tr | Idx, Sp::None},
    {"cbExposureDelay", &C::OnExposureDelayListGet, &C::OnExposureDelayGet, nullptr,
     &C::OnExposureDelayChange, nullptr,
     "EXPOSUREDELAYLIST_GET", "EXPOSUREDELAY_GET", "EXPOSUREDELAY_SET", Tr | csfSelectUnlessNone, Sp::None},
    {"cbImageType", &C::OnImageQualityFormatListGet, &C::OnImageQualityFormatGet, nullptr,
     &C::OnImageQualityFormatChange, nullptr,
     "IMAGEQUALITYFORMATLIST_GET", "IMAGEQUALITYFORMAT_GET", "IMAGEQUALITYFORMAT_SET", csfValueIgnored,
     Sp::ImageType},
    {"cbImageSize", &C::OnImageQualitySizeListGet, &C::OnImageQualitySizeGet, &C::OnImageQualitySizeSet,
     &C::OnImageQualitySizeChange, nullptr,
     "IMAGEQUALITYSIZELIST_GET", "IMAGEQUALITYSIZE_GET", "IMAGEQUALITYSIZE_SET", csfNone, Sp::ImageSize},
    {"cbSaveMedia", &C::OnSaveMediaListGet, &C::OnSaveMediaGet, nullptr,
     &C::OnSaveMediaChange, &C::OnSaveMediaListChange,
     "SAVEMEDIALIST_GET", "SAVEMEDIA_GET", "SAVEMEDIA_SET", Tr | Idx | csfSendIndexOnly, Sp::SaveMedia},

    // The built-in flash.
    {"cbFlashMode", &C::OnIFModeListGet, &C::OnIFModeGet, &C::OnIFModeSet,
     &C::OnIFModeChange, nullptr,
     "INTERNALFLASHMODELIST_GET", "INTERNALFLASHMODE_GET", "INTERNALFLASHMODE_SET", Flash | Clumps, Sp::None},
    {"cbFlashTTLComp", &C::OnIFModeTTLListGet, &C::OnIFModeTTLGet, &C::OnIFModeTTLSet,
     &C::OnIFModeTTLChange, nullptr,
     "INTERNALFLASHMODETTLLIST_GET", "INTERNALFLASHMODETTL_GET", "INTERNALFLASHMODETTL_SET", Flash, Sp::None},
    {"cbFlashManualPower", &C::OnIFModeManualListGet, &C::OnIFModeManualGet, &C::OnIFModeManualSet,
     &C::OnIFModeManualChange, nullptr,
     "INTERNALFLASHMODEMANUALLIST_GET", "INTERNALFLASHMODEMANUAL_GET", "INTERNALFLASHMODEMANUAL_SET",
     Flash | Clumps, Sp::None},
    {"cbFlashChannel", &C::OnIFModeChannelListGet, &C::OnIFModeChannelGet, &C::OnIFModeChannelSet,
     &C::OnIFModeChannelChange, nullptr,
     "INTERNALFLASHMODECHANNELLIST_GET", "INTERNALFLASHMODECHANNEL_GET", "INTERNALFLASHMODECHANNEL_SET", Flash,
     Sp::None},
    {"cbFlashModeBuiltIn", &C::OnIFModeCommanderBuiltInListGet, &C::OnIFModeCommanderBuiltInGet,
     &C::OnIFModeCommanderBuiltInSet, &C::OnIFModeCommanderBuiltInChange, nullptr,
     "INTERNALFLASHMODECOMMANDERBUILTINLIST_GET", "INTERNALFLASHMODECOMMANDERBUILTIN_GET",
     "INTERNALFLASHMODECOMMANDERBUILTIN_SET", Flash | First, Sp::None},
    {"cbFlashModeGroupA", &C::OnIFModeCommanderGroupAListGet, &C::OnIFModeCommanderGroupAGet,
     &C::OnIFModeCommanderGroupASet, &C::OnIFModeCommanderGroupAChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPALIST_GET", "INTERNALFLASHMODECOMMANDERGROUPA_GET",
     "INTERNALFLASHMODECOMMANDERGROUPA_SET", Flash | First, Sp::None},
    {"cbFlashModeGroupB", &C::OnIFModeCommanderGroupBListGet, &C::OnIFModeCommanderGroupBGet,
     &C::OnIFModeCommanderGroupBSet, &C::OnIFModeCommanderGroupBChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPBLIST_GET", "INTERNALFLASHMODECOMMANDERGROUPB_GET",
     "INTERNALFLASHMODECOMMANDERGROUPB_SET", Flash | First, Sp::None},
    {"cbFlashCompBuiltInManual", &C::OnIFModeCommanderBuiltInManualCompListGet,
     &C::OnIFModeCommanderBuiltInManualCompGet, &C::OnIFModeCommanderBuiltInManualCompSet,
     &C::OnIFModeCommanderBuiltInManualCompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMPLIST_GET", "INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_GET",
     "INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_SET", Flash | Clumps, Sp::None},
    {"cbFlashCompBuiltInTTL", &C::OnIFModeCommanderBuiltInTTLCompListGet, &C::OnIFModeCommanderBuiltInTTLCompGet,
     &C::OnIFModeCommanderBuiltInTTLCompSet, &C::OnIFModeCommanderBuiltInTTLCompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERBUILTINTTLCOMPLIST_GET", "INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_GET",
     "INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_SET", Flash | First, Sp::None},
    {"cbFlashCompGroupATTLAA", &C::OnIFModeCommanderGroupATTLAACompListGet,
     &C::OnIFModeCommanderGroupATTLAACompGet, &C::OnIFModeCommanderGroupATTLAACompSet,
     &C::OnIFModeCommanderGroupATTLAACompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPATTLAACOMPLIST_GET", "INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_GET",
     "INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_SET", Flash | First, Sp::None},
    {"cbFlashCompGroupBTTLAA", &C::OnIFModeCommanderGroupBTTLAACompListGet,
     &C::OnIFModeCommanderGroupBTTLAACompGet, &C::OnIFModeCommanderGroupBTTLAACompSet,
     &C::OnIFModeCommanderGroupBTTLAACompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMPLIST_GET", "INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_GET",
     "INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_SET", Flash | First, Sp::None},
    {"cbFlashCompGroupAManual", &C::OnIFModeCommanderGroupAManualCompListGet,
     &C::OnIFModeCommanderGroupAManualCompGet, &C::OnIFModeCommanderGroupAManualCompSet,
     &C::OnIFModeCommanderGroupAManualCompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMPLIST_GET", "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_GET",
     "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_SET", Flash | Clumps, Sp::None},
    {"cbFlashCompGroupBManual", &C::OnIFModeCommanderGroupBManualCompListGet,
     &C::OnIFModeCommanderGroupBManualCompGet, &C::OnIFModeCommanderGroupBManualCompSet,
     &C::OnIFModeCommanderGroupBManualCompChange, nullptr,
     "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMPLIST_GET", "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_GET",
     "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_SET", Flash | Clumps, Sp::None},
};
// clang-format on

} // namespace

// The span refers to the static table itself and copies nothing. Callers may keep pointers to its
// rows, as the panel's connections do, so the table must stay constant and keep its static
// lifetime. The rows are connected in the order they stand in.
std::span<const brxTCamSettingRow> brxTCamSettingRow::All()
{
    return Rows;
}

// Compares the whole name, case included, and returns the first match, so a control name may
// appear in just one row: a second row of that name would still be connected to the camera's
// events, but a pick would always use the first. The returned pointer stays valid for the life of
// the program.
const brxTCamSettingRow *brxTCamSettingRow::Find(const QString &AControl)
{
    for (const brxTCamSettingRow &row : Rows)
        if (AControl == QLatin1String(row.FControl))
            return &row;
    // An unknown name is not an error here. UserChange tests for null and ignores the call, while
    // a caller that skips the test must pass a name known to be in the table.
    return nullptr;
}
