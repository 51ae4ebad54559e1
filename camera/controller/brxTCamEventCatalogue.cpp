/*
 * Turns a camera event word into the controller action it stands for. One constant table pairs
 * each word with a controller signal or, for the debug live-view block, with a marker that carries
 * no signal. All hands out the rows in table order, while Find goes through a hash built over the
 * same rows at its first call. Both refer to the table itself, so nothing they return is owned or
 * freed by the caller.
 */
#include "camera/controller/brxTCamEventCatalogue.h"

#include "camera/controller/brxTCamController.h"

#include <QHash>

namespace {

using C = brxTCamController;

// The compiler supplies the literal's length, so nothing is measured at run time. The result only
// points at the characters, which is sound because a string literal lives as long as the program.
constexpr QLatin1String operator""_w(const char *AText, size_t ALength)
{
    return QLatin1String(AText, static_cast<qsizetype>(ALength));
}

// clang-format off
const brxTCamEventSpec Table[] = {
    {"IMAGETRANSFER_PROGRESS"_w, &C::OnImageTransferProgress},
    {"IMAGETRANSFER_COMPLETE"_w, &C::OnImageTransferComplete},
    {"BATTERYLEVEL_CHANGE"_w, &C::OnBatteryLevelChange},
    {"SHUTTERSPEED_CHANGE"_w, &C::OnShutterSpeedChange},
    {"SHUTTERSPEEDLIST_CHANGE"_w, &C::OnShutterSpeedListChange},
    {"APERTURE_CHANGE"_w, &C::OnApertureChange},
    {"APERTURELIST_CHANGE"_w, &C::OnApertureListChange},
    {"COMPENSATION_CHANGE"_w, &C::OnCompensationChange},
    {"COMPENSATIONLIST_CHANGE"_w, &C::OnCompensationListChange},
    {"ISO_CHANGE"_w, &C::OnISOChange},
    {"ISOLIST_CHANGE"_w, &C::OnISOListChange},
    {"EXPOSUREMODE_CHANGE"_w, &C::OnExposureModeChange},
    {"WBMODE_CHANGE"_w, &C::OnWBModeChange},
    {"EXPOSUREDELAY_CHANGE"_w, &C::OnExposureDelayChange},
    {"EXPOSURESTATUS_CHANGE"_w, &C::OnExposureStatusChange},
    {"EXPOSUREINDICATORDISPLAY_CHANGE"_w, &C::OnExposureIndicatorDisplayChange},
    {"IMAGEQUALITYFORMAT_CHANGE"_w, &C::OnImageQualityFormatChange},
    {"IMAGEQUALITYSIZE_CHANGE"_w, &C::OnImageQualitySizeChange},
    {"SAVEMEDIA_CHANGE"_w, &C::OnSaveMediaChange},
    {"INTERNALFLASHSTATUS_CHANGE"_w, &C::OnIFStatusChange},
    {"INTERNALFLASHMODE_CHANGE"_w, &C::OnIFModeChange},
    {"INTERNALFLASHMODETTL_CHANGE"_w, &C::OnIFModeTTLChange},
    {"INTERNALFLASHMODEMANUAL_CHANGE"_w, &C::OnIFModeManualChange},
    {"INTERNALFLASHMODECHANNEL_CHANGE"_w, &C::OnIFModeChannelChange},
    {"INTERNALFLASHMODECOMMANDERBUILTIN_CHANGE"_w, &C::OnIFModeCommanderBuiltInChange},
    {"INTERNALFLASHMODECOMMANDERGROUPA_CHANGE"_w, &C::OnIFModeCommanderGroupAChange},
    {"INTERNALFLASHMODECOMMANDERGROUPB_CHANGE"_w, &C::OnIFModeCommanderGroupBChange},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_CHANGE"_w, &C::OnIFModeCommanderBuiltInTTLCompChange},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_CHANGE"_w, &C::OnIFModeCommanderBuiltInManualCompChange},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_CHANGE"_w, &C::OnIFModeCommanderGroupATTLAACompChange},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_CHANGE"_w, &C::OnIFModeCommanderGroupBTTLAACompChange},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_CHANGE"_w, &C::OnIFModeCommanderGroupAManualCompChange},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_CHANGE"_w, &C::OnIFModeCommanderGroupBManualCompChange},
    {"MOVIETRANSFER_PROGRESS"_w, &C::OnMovieTransferProgress},
    {"MOVIETRANSFER_COMPLETE"_w, &C::OnMovieTransferComplete},
    {"MOVIE_ADDED_TO_CARD"_w, &C::OnMovieAddedToCard},
    {"CUSTOM_GETIMAGE_FAIL:"_w, &C::OnImageTransferFailed},
    {"CUSTOM_GETMOVIE_FAIL:"_w, &C::OnMovieTransferFailed},
    {"CONNECTION_CHANGE"_w, &C::OnConnectionChange},
    {"FOCUS_CHANGE"_w, &C::OnFocusChange},
    {"STACKSHOT_LOG"_w, &C::OnStackShotLog},
    {"DEBUG_SAVE_GETLIVEVIEWIMAGE_DATA"_w, brxTCamSaveLiveViewData{}},
};
// clang-format on

} // namespace

namespace brxTCamEventCatalogue {

// The span views the static table without copying it, so it stays valid for callers that keep it.
std::span<const brxTCamEventSpec> All()
{
    return Table;
}

// Tries the whole word first and then its part up to the first colon; null means the word has no
// row. Matching is case-sensitive.
const brxTCamEventSpec *Find(const QString &AWord)
{
    // Built once, and C++ makes that first initialisation safe when several threads arrive
    // together. Afterwards the hash is only read.
    static const QHash<QString, const brxTCamEventSpec *> index = [] {
        QHash<QString, const brxTCamEventSpec *> words;
        // The loop variable must stay a reference: the hash keeps the address of each row, and the
        // address of a loop copy would dangle.
        for (const brxTCamEventSpec &spec : Table)
            words.insert(spec.Word, &spec);
        return words;
    }();
    if (const brxTCamEventSpec *spec = index.value(AWord, nullptr))
        return spec;
    // Words that carry a reason after their colon are found by what comes before it.
    const qsizetype colon = AWord.indexOf(QLatin1Char(':'));
    // The colon stays in the key because the table's words include it: "CUSTOM_GETIMAGE_FAIL:12"
    // has its colon at 20, so the first 21 characters are looked up. Testing for more than 0 rules
    // out both a word without a colon (-1) and one that starts with it.
    return colon > 0 ? index.value(AWord.left(colon + 1), nullptr) : nullptr;
}

} // namespace brxTCamEventCatalogue
