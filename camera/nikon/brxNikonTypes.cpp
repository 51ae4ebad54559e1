/*
 * Turns bodies and module numbers into the names the Nikon driver works with: module file paths,
 * event words and file extensions. The three number tables share one row type and one lookup,
 * Find, and the public functions decide what a missing row means: a numbered fallback word for
 * module events, an empty string for value changes and extensions. Module files come from a
 * separate table keyed by the body's name. Nothing here keeps changing state, so the functions can
 * be called in any order.
 */
#include "camera/nikon/brxNikonTypes.h"

#include "camera/nikon/maid/brxMaidApi.h"
#include "camera/nikon/maid/brxMaidModuleFiles.h"

#include <algorithm>
#include <iterator>

namespace brxNikonTypes {
namespace {

struct NumberWord
{
    quint32 FNumber;
    const char *FWord;
};

// The word of ANumber in ARows; null when no row has it.
template <std::size_t N> const char *Find(const NumberWord (&ARows)[N], quint32 ANumber)
{
    // The first matching row wins, so a number entered twice would only ever give its first word.
    for (const NumberWord &row : ARows)
        if (row.FNumber == ANumber)
            return row.FWord;
    return nullptr;
}

// The removal of a child is the one row whose word carries no MOD_ prefix.
constexpr NumberWord ModuleEvents[] = {
    {brxMaidEvent_AddChild, "MOD_AddChild"},
    {brxMaidEvent_RemoveChild, "CONNECTION_CHANGE"},
    {brxMaidEvent_CapChange, "MOD_CapChange"},
    {brxMaidEvent_OrphanedChildren, "MOD_OrphanedChildren"},
    {brxMaidEvent_CapChangeValueOnly, "MOD_CapChangeValueOnly"},
    {brxMaidEvent_AddPreviewImage, "MOD_AddPreviewImage"},
};

// The settings the property commands read; the movie-mode variants of the exposure
// settings raise nothing.
constexpr NumberWord ValueChanges[] = {
    {brxMaidCap_BatteryLevel, "BATTERYLEVEL_CHANGE"},
    {brxMaidCap_ExposureStatus, "EXPOSURESTATUS_CHANGE"},
    {brxMaidCap_ImageQuality, "IMAGEQUALITYFORMAT_CHANGE"},
    {brxMaidCap_ExposureMode, "EXPOSUREMODE_CHANGE"},
    {brxMaidCap_ShutterSpeed, "SHUTTERSPEED_CHANGE"},
    {brxMaidCap_Aperture, "APERTURE_CHANGE"},
    {brxMaidCap_Compensation, "COMPENSATION_CHANGE"},
    {brxMaidCap_Sensitivity, "ISO_CHANGE"},
    {brxMaidCap_WhiteBalance, "WBMODE_CHANGE"},
    {brxMaidCap_ImageSize, "IMAGEQUALITYSIZE_CHANGE"},
    {brxMaidCap_FlashMode, "INTERNALFLASHMODE_CHANGE"},
    {brxMaidCap_ExposureDelay, "EXPOSUREDELAY_CHANGE"},
    {brxMaidCap_ExposureDelayTime, "EXPOSUREDELAY_CHANGE"},
    {brxMaidCap_FlashStatus, "INTERNALFLASHSTATUS_CHANGE"},
    {brxMaidCap_FlashTTLCompensation, "INTERNALFLASHMODETTL_CHANGE"},
    {brxMaidCap_FlashManualOutput, "INTERNALFLASHMODEMANUAL_CHANGE"},
    {brxMaidCap_CommanderChannel, "INTERNALFLASHMODECHANNEL_CHANGE"},
    {brxMaidCap_CommanderBuiltInTTLComp, "INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_CHANGE"},
    {brxMaidCap_CommanderGroupAMode, "INTERNALFLASHMODECOMMANDERGROUPA_CHANGE"},
    {brxMaidCap_CommanderGroupATTLComp, "INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_CHANGE"},
    {brxMaidCap_CommanderGroupAManualComp, "INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_CHANGE"},
    {brxMaidCap_CommanderGroupBMode, "INTERNALFLASHMODECOMMANDERGROUPB_CHANGE"},
    {brxMaidCap_CommanderGroupBTTLComp, "INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_CHANGE"},
    {brxMaidCap_CommanderGroupBManualComp, "INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_CHANGE"},
    {brxMaidCap_CommanderBuiltInMode, "INTERNALFLASHMODECOMMANDERBUILTIN_CHANGE"},
    {brxMaidCap_CommanderBuiltInManualComp, "INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_CHANGE"},
    {brxMaidCap_ExposureIndicator, "EXPOSUREINDICATORDISPLAY_CHANGE"},
};

constexpr NumberWord FileExtensions[] = {
    {brxMaidFile_Jpeg, "jpg"},
    {brxMaidFile_Tiff, "tiff"},
    {brxMaidFile_Nef, "nef"},
};

QString Text(std::string_view AText)
{
    // The length is passed along because a string_view need not end in a zero.
    return QString::fromLatin1(AText.data(), static_cast<qsizetype>(AText.size()));
}

} // namespace

QString ModuleFile(brxTBody ABody, bool AOld)
{
    // The view handed to the lookup points into these bytes, so the array has to outlive that
    // call.
    const QByteArray name = ConvertBodyToString(ABody).toLatin1();
    const brxMaidModuleFile *row = brxMaidModuleFileOf(std::string_view(name.constData(), name.size()));
    if (!row)
        return QString();
    // The older variant keeps the same file name and differs only in the folder put before it.
    if (AOld && row->FHasOld)
        return Text(brxMaidModuleFile::OldFolder) + QLatin1Char('/') + Text(row->FFile);
    return Text(row->FFile);
}

bool IsZBody(brxTBody ABody)
{
    // Relies on the order of the enum: the Z bodies must stay in one unbroken run from Z5 to Z7II,
    // and any other body placed between them would count as a Z body too.
    return ABody >= brxNikonZ5 && ABody <= brxNikonZ7II;
}

bool IsMovieBody(brxTBody ABody)
{
    static constexpr brxTBody MovieBodies[] = {
        brxNikonD4,    brxNikonD4S,  brxNikonD5,    brxNikonD500,  brxNikonD6,    brxNikonD600,
        brxNikonD610,  brxNikonD750, brxNikonD780,  brxNikonD800,  brxNikonD800E, brxNikonD810,
        brxNikonD810A, brxNikonD850, brxNikonD7100, brxNikonD7200, brxNikonD7500, brxNikonZ5,
        brxNikonZ50,   brxNikonZ6,   brxNikonZ6II,  brxNikonZ7,    brxNikonZ7II};
    // A body that is not listed, a newly added one included, counts as having no movie-mode
    // settings until it is entered above.
    return std::find(std::begin(MovieBodies), std::end(MovieBodies), ABody) != std::end(MovieBodies);
}

QString ModuleEventWord(quint32 AEvent)
{
    if (const char *word = Find(ModuleEvents, AEvent))
        return QLatin1String(word);
    // An unlisted event still gives a word: 99 without a row comes out as MOD_99.
    return QStringLiteral("MOD_") + QString::number(AEvent);
}

QString ValueChangeWord(quint32 ACapability)
{
    // Both exposure delay capabilities lead to the same word, so the word alone does not tell
    // which of them changed.
    const char *word = Find(ValueChanges, ACapability);
    return word ? QString(QLatin1String(word)) : QString();
}

QString FileExtension(quint32 AFileDataType)
{
    const char *word = Find(FileExtensions, AFileDataType);
    return word ? QString(QLatin1String(word)) : QString();
}

} // namespace brxNikonTypes
