/*
 * Turns a command word and its arguments into a record ready for queueing, driven by one constant
 * table. Each row couples a word with the shape of its arguments, its script rule, and the
 * controller signal and statuses that report it. Find reaches a row through a hash built over the
 * table on first use, and Build reads that row to fill a record, partly from the arguments and
 * partly from the controller's context. The controller uses the same rows twice: when it queues a
 * word and when the thread reports back. A new word needs one row here; a new shape also needs a
 * case in Build.
 */
#include "camera/controller/brxTCamCommandCatalogue.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"

#include <QHash>

namespace {

using C = brxTCamController;
using S = brxTCamCommandShape;
// Short names keep each table row on one line. Given lets the caller's script id through to the
// record, None replaces it with -1.
constexpr brxTCamScriptRule Given = brxTCamScriptRule::Given;
constexpr brxTCamScriptRule None = brxTCamScriptRule::None;
// The last column of a row is a bit mask over command statuses, not a status value. Both has the
// started and the complete bit set, so its signal is raised twice in the life of a command; a mask
// of 0 matches no status at all.
constexpr quint8 Started = brxAtStarted;
constexpr quint8 Complete = brxAtComplete;
constexpr quint8 Both = brxAtStartedAndComplete;
// Fills the event column of words without a signal. The other rows give a pointer to a signal, and
// its signature decides which alternative of the variant holds it, so a signal with a new
// signature needs a new alternative before it can stand in the table.
constexpr std::monostate NoEvent;

// Body feature: the body takes settings by their position in its value list.
constexpr std::uint32_t FeatureIndexedSettings = 18;

// Makes a Latin-1 view of a literal without allocating. The view does not own its characters,
// which is enough here because string literals live as long as the program.
constexpr QLatin1String operator""_w(const char *AText, size_t ALength)
{
    // The length comes from the compiler and leaves out the terminating zero, so no scan of the
    // text is needed.
    return QLatin1String(AText, static_cast<qsizetype>(ALength));
}

// clang-format off
const brxTCamCommandSpec Table[] = {
    // Session and thread words.
    {"CONNECT"_w, S::Connect, Given, &C::OnConnected, Both},
    {"DISCONNECT"_w, S::Plain, Given, &C::OnDisconnected, Both},
    {"SHUTDOWN"_w, S::Plain, None, NoEvent, 0},
    {"TERMINATE_THREAD"_w, S::NotQueued, None, NoEvent, 0},
    {"CANCEL"_w, S::Plain, Given, &C::OnCancel, Complete},
    {"PAUSE"_w, S::IntDecimal, Given, NoEvent, 0},
    {"BATCH_BEGIN"_w, S::IntDecimal, None, &C::OnBatchBegin, Started},
    {"BATCH_END"_w, S::IntDecimal, None, &C::OnBatchEnd, Started},
    {"SESSIONMSG"_w, S::Text, Given, &C::OnSessionMsg, Complete},
    {"COMMENT"_w, S::TextBool, None, &C::OnComment, Complete},
    {"NOP"_w, S::Plain, None, NoEvent, 0},
    {"SETTHREADWAIT"_w, S::IntDecimal, None, &C::OnSetThreadWait, Complete},
    {"SETPOLLFREQ"_w, S::IntDecimal, None, &C::OnSetPollFreq, Complete},
    {"SENDUDPPACKET"_w, S::UdpPacket, Given, NoEvent, 0},
    {"DSUSBCONNECT"_w, S::Int, Given, &C::OnDSUSBConnected, Both},
    {"DSUSBDISCONNECT"_w, S::Plain, Given, &C::OnDSUSBDisconnected, Both},
    {"SCRIPTREPEAT"_w, S::Readable, Given, NoEvent, 0},
    {"SCRIPTGOTOREPEAT"_w, S::Readable, Given, NoEvent, 0},
    {"COUNTERCLEAR"_w, S::Plain, None, &C::OnCounterClear, Complete},
    {"COUNTERINCBY"_w, S::IntDecimal, None, &C::OnCounterIncBy, Complete},
    {"LIVEVIEWIMAGESAVE"_w, S::Plain, None, &C::OnLiveViewImageSave, Complete},

    // Shooting.
    {"SHOOTNOAF"_w, S::IntDecimal, Given, &C::OnShootNoAF, Complete},
    {"SHOOTNOAFREPEAT"_w, S::Repeat, Given, NoEvent, 0},
    {"SHOOTAF"_w, S::Plain, Given, &C::OnShootAF, Complete},
    {"AUTOFOCUS_SET"_w, S::Plain, Given, &C::OnAutoFocusSet, Complete},
    {"SHUTTERBUTTONHALFWAYNOAF"_w, S::Plain, Given, NoEvent, 0},
    {"BULBSTART"_w, S::Plain, Given, NoEvent, 0},
    {"BULBEND"_w, S::Plain, Given, NoEvent, 0},
    {"TERMINATECAPTURE"_w, S::Plain, Given, &C::OnTerminateCapture, Complete},
    {"SUPPRESS_EVENTS"_w, S::Bool, Given, NoEvent, 0},
    {"MIRROR_GET"_w, S::NotQueued, None, NoEvent, 0},
    {"MIRROR_SET"_w, S::NotQueued, None, NoEvent, 0},

    // Live view and movies.
    {"LIVEVIEW_ENABLE"_w, S::Plain, Given, &C::OnLiveViewEnable, Complete},
    {"LIVEVIEW_DISABLE"_w, S::Plain, Given, &C::OnLiveViewDisable, Complete},
    {"LIVEVIEWIMAGE_GET"_w, S::LiveViewImage, Given, &C::OnLiveViewImageGet, Complete},
    {"LIVEVIEWZOOMLIST_GET"_w, S::Plain, None, &C::OnLiveViewZoomListGet, Complete},
    {"LIVEVIEWZOOM_SET"_w, S::IntReadable, None, &C::OnLiveViewZoomSet, Complete},
    {"LIVEVIEWCONTRASTAF_START"_w, S::Plain, None, NoEvent, 0},
    {"LIVEVIEWCONTRASTAF_END"_w, S::Plain, None, NoEvent, 0},
    {"LIVEVIEWCONTRASTAFAREA_SET"_w, S::Point, None, NoEvent, 0},
    {"LIVEVIEWFOCUSPADDING_SET"_w, S::IntReadable, Given, NoEvent, 0},
    {"LIVEVIEWDOFPREVIEW_SET"_w, S::IntReadable, Given, NoEvent, 0},
    {"LIVEVIEWFOCUSSTEP_SET"_w, S::DoubleReadable, Given, NoEvent, 0},
    {"LIVEVIEWFOCUSDRIVE_SET"_w, S::IntReadable, Given, NoEvent, 0},
    {"LIVEVIEWEXPOSUREPREVIEW_SET"_w, S::IntReadable, Given, NoEvent, 0},
    {"LIVEVIEWIMAGESIZE_SET"_w, S::IntReadable, Given, &C::OnLiveViewImageSizeSet, Complete},
    {"RECORDMOVIE_BEGIN"_w, S::Plain, Given, &C::OnRecordMovieBegin, Complete},
    {"RECORDMOVIE_END"_w, S::Plain, Given, &C::OnRecordMovieEnd, Complete},
    {"RECORDMOVIE_GET"_w, S::Plain, Given, NoEvent, 0},

    // Camera settings: read, list, write.
    {"SHUTTERSPEED_GET"_w, S::Plain, None, &C::OnShutterSpeedGet, Complete},
    {"SHUTTERSPEEDLIST_GET"_w, S::Plain, None, &C::OnShutterSpeedListGet, Complete},
    {"SHUTTERSPEED_SET"_w, S::StrDecimalReadableFeature18, Given, &C::OnShutterSpeedSet, Complete},
    {"APERTURE_GET"_w, S::Plain, None, &C::OnApertureGet, Complete},
    {"APERTURELIST_GET"_w, S::Plain, None, &C::OnApertureListGet, Complete},
    {"APERTURE_SET"_w, S::StrDecimalReadable, Given, &C::OnApertureSet, Complete},
    {"COMPENSATION_GET"_w, S::Plain, None, &C::OnCompensationGet, Complete},
    {"COMPENSATIONLIST_GET"_w, S::Plain, None, &C::OnCompensationListGet, Complete},
    {"COMPENSATION_SET"_w, S::IntReadable, Given, &C::OnCompensationSet, Complete},
    {"ISO_GET"_w, S::Plain, None, &C::OnISOGet, Complete},
    {"ISOLIST_GET"_w, S::Plain, None, &C::OnISOListGet, Complete},
    {"ISO_SET"_w, S::IntReadableFeature18, Given, &C::OnISOSet, Complete},
    {"EXPOSUREMODE_GET"_w, S::Plain, None, &C::OnExposureModeGet, Complete},
    {"EXPOSUREMODELIST_GET"_w, S::Plain, None, &C::OnExposureModeListGet, Complete},
    {"EXPOSUREMODE_SET"_w, S::IntReadable, Given, &C::OnExposureModeSet, Complete},
    {"WBMODE_GET"_w, S::Plain, None, &C::OnWBModeGet, Complete},
    {"WBMODELIST_GET"_w, S::Plain, None, &C::OnWBModeListGet, Complete},
    {"WBMODE_SET"_w, S::IntReadable, Given, &C::OnWBModeSet, Complete},
    {"EXPOSUREDELAY_GET"_w, S::Plain, None, &C::OnExposureDelayGet, Complete},
    {"EXPOSUREDELAYLIST_GET"_w, S::Plain, None, &C::OnExposureDelayListGet, Complete},
    {"EXPOSUREDELAY_SET"_w, S::IntReadable, Given, &C::OnExposureDelaySet, Complete},
    {"IMAGEQUALITYFORMAT_GET"_w, S::Plain, None, &C::OnImageQualityFormatGet, Complete},
    {"IMAGEQUALITYFORMATLIST_GET"_w, S::Plain, None, &C::OnImageQualityFormatListGet, Complete},
    {"IMAGEQUALITYFORMAT_SET"_w, S::StrDecimalReadable, Given, &C::OnImageQualityFormatSet, Complete},
    {"IMAGEQUALITYSIZE_GET"_w, S::Plain, None, &C::OnImageQualitySizeGet, Complete},
    {"IMAGEQUALITYSIZELIST_GET"_w, S::Plain, None, &C::OnImageQualitySizeListGet, Complete},
    {"IMAGEQUALITYSIZE_SET"_w, S::StrDecimalReadable, Given, &C::OnImageQualitySizeSet, Complete},
    {"SAVEMEDIA_GET"_w, S::Plain, None, &C::OnSaveMediaGet, Complete},
    {"SAVEMEDIALIST_GET"_w, S::Plain, None, &C::OnSaveMediaListGet, Complete},
    {"SAVEMEDIA_SET"_w, S::IntDecimal, None, &C::OnSaveMediaSet, Complete},

    // Other reads and writes.
    {"BATTERYLEVEL_GET"_w, S::Plain, None, &C::OnBatteryLevelGet, Complete},
    {"EXPOSURESTATUS_GET"_w, S::Plain, None, &C::OnExposureStatusGet, Complete},
    {"EXPOSUREINDICATORDISPLAY_GET"_w, S::Plain, None, &C::OnExposureIndicatorDisplayGet, Complete},
    {"CONTINUOUSSHOOTINGREMAININGNUM_GET"_w, S::Plain, None, &C::OnContShootRemainingNumGet, Complete},
    {"CONTINUOUSSHOOTINGNUM_SET"_w, S::IntDecimal, Given, &C::OnContShootNumSet, Complete},
    {"WBMODEPRESETSLIST_GET"_w, S::Plain, None, &C::OnWBModePresetsListGet, Complete},
    {"WBPRESET_SET"_w, S::IntDecimal, None, &C::OnWBPresetSet, Complete},
    {"WBPRECAPTURE"_w, S::Plain, None, &C::OnWBPrecapture, Complete},
    {"CLOCK_GET"_w, S::Plain, None, &C::OnClockGet, Complete},
    {"CLOCK_SET"_w, S::Plain, None, &C::OnClockSet, Complete},

    // Built-in flash: status, then list, read and write of each setting.
    {"INTERNALFLASHSTATUS_GET"_w, S::Plain, None, &C::OnIFStatusGet, Complete},
    {"INTERNALFLASHMODELIST_GET"_w, S::Plain, None, &C::OnIFModeListGet, Complete},
    {"INTERNALFLASHMODE_GET"_w, S::Plain, None, &C::OnIFModeGet, Complete},
    {"INTERNALFLASHMODE_SET"_w, S::IntReadable, None, &C::OnIFModeSet, Complete},
    {"INTERNALFLASHMODETTLLIST_GET"_w, S::Plain, None, &C::OnIFModeTTLListGet, Complete},
    {"INTERNALFLASHMODETTL_GET"_w, S::Plain, None, &C::OnIFModeTTLGet, Complete},
    {"INTERNALFLASHMODETTL_SET"_w, S::IntReadable, None, &C::OnIFModeTTLSet, Complete},
    {"INTERNALFLASHMODEMANUALLIST_GET"_w, S::Plain, None, &C::OnIFModeManualListGet, Complete},
    {"INTERNALFLASHMODEMANUAL_GET"_w, S::Plain, None, &C::OnIFModeManualGet, Complete},
    {"INTERNALFLASHMODEMANUAL_SET"_w, S::IntReadable, None, &C::OnIFModeManualSet, Complete},
    {"INTERNALFLASHMODECHANNELLIST_GET"_w, S::Plain, None, &C::OnIFModeChannelListGet, Complete},
    {"INTERNALFLASHMODECHANNEL_GET"_w, S::Plain, None, &C::OnIFModeChannelGet, Complete},
    {"INTERNALFLASHMODECHANNEL_SET"_w, S::IntReadable, None, &C::OnIFModeChannelSet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTIN_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTIN_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderBuiltInSet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPALIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupAListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPA_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupAGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPA_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupASet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPB_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPB_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupBSet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInTTLCompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInTTLCompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINTTLCOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderBuiltInTTLCompSet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInManualCompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderBuiltInManualCompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERBUILTINMANUALCOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderBuiltInManualCompSet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupATTLAACompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupATTLAACompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPATTLAACOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupATTLAACompSet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBTTLAACompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBTTLAACompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBTTLAACOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupBTTLAACompSet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupAManualCompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupAManualCompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPAMANUALCOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupAManualCompSet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMPLIST_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBManualCompListGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_GET"_w, S::Plain, None, &C::OnIFModeCommanderGroupBManualCompGet, Complete},
    {"INTERNALFLASHMODECOMMANDERGROUPBMANUALCOMP_SET"_w, S::IntReadable, None, &C::OnIFModeCommanderGroupBManualCompSet, Complete},

    // Focus rail.
    {"STACKSHOTOPEN"_w, S::Plain, Given, &C::OnStackShotOpen, Complete},
    {"STACKSHOTCLOSE"_w, S::Plain, Given, &C::OnStackShotClose, Complete},
    {"STACKSHOTGETINFO"_w, S::Plain, Given, &C::OnStackShotGetInfo, Complete},
    {"STACKSHOTRAILRETURNTOZERO"_w, S::Plain, Given, &C::OnStackShotRailReturnToZero, Complete},
    {"STACKSHOTRAILSETZERO"_w, S::Plain, Given, &C::OnStackShotRailSetZero, Complete},
    {"STACKSHOTRAILSTOP"_w, S::Plain, Given, &C::OnStackShotRailStop, Complete},
    {"STACKSHOTRAILMOVE"_w, S::RailMove, Given, &C::OnStackShotRailMove, Complete},
};
// clang-format on

const QHash<QString, const brxTCamCommandSpec *> &Index()
{
    // Built once, on the first call; the language guarantees that concurrent first calls wait for
    // the one doing the work. Later calls cost one hash lookup instead of a walk through the
    // table.
    static const QHash<QString, const brxTCamCommandSpec *> index = [] {
        // The values are pointers into Table, not copies of its rows. Table has static storage and
        // is const, so the addresses stay good after this function returns.
        QHash<QString, const brxTCamCommandSpec *> words;
        // The loop variable must stay a reference: with a copy, the address stored would be that
        // of a local that is gone after the pass. Words have to be unique, because inserting the
        // same key again replaces the earlier row and makes it unreachable through Find.
        for (const brxTCamCommandSpec &spec : Table)
            words.insert(spec.Word, &spec);
        // Handing the finished hash out of the lambda lets the static be const, so nothing can add
        // words later.
        return words;
    }();
    // Returned by reference, so a lookup does not copy the hash object.
    return index;
}

// The interval of a repeated shot as written in the log: whole seconds without a point.
QString IntervalText(double ASeconds)
{
    // Format 'g' drops trailing zeros, and 15 significant digits hide the binary rounding of a
    // double: 2.0 gives "2", 0.5 gives "0.5" and 0.1 gives "0.1", where 17 digits would show
    // noise. Very small values switch to an exponent, so 0.00001 gives "1e-05".
    return QString::number(ASeconds, 'g', 15);
}

} // namespace

namespace brxTCamCommandCatalogue {

// A view over the table in its written order, including the rows that cannot be queued. Callers
// get no copy and must not expect the order of the hash.
std::span<const brxTCamCommandSpec> All()
{
    // The array converts to a span that carries its own length, so adding a row needs no count to
    // be kept in step.
    return Table;
}

// The comparison is case-sensitive and takes no account of blanks: "connect" or "CONNECT " finds
// nothing. The pointer belongs to the catalogue and must not be deleted.
const brxTCamCommandSpec *Find(const QString &AWord)
{
    // The second argument is what comes back for an absent word; the lookup does not insert
    // anything.
    return Index().value(AWord, nullptr);
}

// Fills the fields common to all words first, then those of the shape. It neither queues nor
// checks anything: the caller has to rule out NotQueued words, as the controller's Queue does, and
// arguments the shape does not use are dropped without notice.
TVZNCommandRecord Build(const brxTCamCommandSpec &ASpec, double ADate, const brxTCamCommandArgs &AArgs,
                        const brxTCamCommandContext &AContext)
{
    // Starts from the record's own defaults, so the cases below set just what their shape names
    // and nothing is left over from an earlier command.
    TVZNCommandRecord record;
    record.Command = ASpec.Word;
    record.Date = ADate;
    // For a None word an id given by the caller is lost on purpose: SETTHREADWAIT queued with id 7
    // carries -1. The controller raises its script signal for ids from 0 upwards, so such a word
    // does not report to a script.
    record.ScriptID = ASpec.Script == brxTCamScriptRule::Given ? AArgs.ScriptID : -1;
    // Worked out before the switch because several shapes need it, some as a parameter and some as
    // log text. Negative numbers keep their sign: -3 gives "-3".
    const QString decimal = QString::number(AArgs.Int);
    // A lambda, so the feature is looked up just for the two shapes that ask for it. It tests the
    // body in the context, which must be the one the command is meant for.
    const auto feature18 = [&] {
        return CamHasFeature(AContext.Manufacturer, AContext.Body, FeatureIndexedSettings);
    };

    // There is no default case, so that a compiler with switch warnings on can point out a shape
    // that was added to the enum but not here. Without a case, a command would go out with its
    // parameters empty.
    switch (ASpec.Shape) {
    // Word, date and script id are the whole record. NotQueued stands here to keep the switch
    // complete.
    case S::Plain:
    case S::NotQueued:
        break;
    // Unlike IntDecimal, this leaves the readable text empty, so the number does not reach the log
    // as text.
    case S::Int:
        record.ParamValInt = AArgs.Int;
        break;
    case S::IntDecimal:
        record.ParamValInt = AArgs.Int;
        record.ParamValReadable = decimal;
        break;
    // The number and its text come separately from the caller and are not compared; the text may
    // say "ISO 400" while the number is a position in a list.
    case S::IntReadable:
        record.ParamValInt = AArgs.Int;
        record.ParamValReadable = AArgs.Readable;
        break;
    case S::IntReadableFeature18:
        record.ParamValInt = AArgs.Int;
        record.ParamValReadable = AArgs.Readable;
        record.ParamValBool = feature18();
        break;
    // The number travels as text in the string field, and ParamValInt stays 0. Whoever reads such
    // a command has to take the value from ParamValStr: an Int of 12 arrives as "12".
    case S::StrDecimalReadable:
        record.ParamValStr = decimal;
        record.ParamValReadable = AArgs.Readable;
        break;
    case S::StrDecimalReadableFeature18:
        record.ParamValStr = decimal;
        record.ParamValReadable = AArgs.Readable;
        // The flag tells the receiver how the body wants the setting; it does not change the value
        // or the text written above.
        record.ParamValBool = feature18();
        break;
    case S::Text:
        record.ParamValStr = AArgs.Text;
        break;
    case S::TextBool:
        record.ParamValStr = AArgs.Text;
        record.ParamValBool = AArgs.Bool;
        break;
    case S::Readable:
        record.ParamValReadable = AArgs.Readable;
        break;
    case S::Bool:
        record.ParamValBool = AArgs.Bool;
        break;
    case S::DoubleReadable:
        record.ParamValDouble = AArgs.Double;
        record.ParamValReadable = AArgs.Readable;
        break;
    case S::Point:
        record.ParamValPt = AArgs.Point;
        // QPoint(120, -4) gives "(120, -4)". Chaining the two calls works because a number put in
        // for %1 cannot bring in a new place marker for the second call to fill.
        record.ParamValReadable = QStringLiteral("(%1, %2)").arg(AArgs.Point.x()).arg(AArgs.Point.y());
        break;
    // Bool carries the move's immediate flag, and the text is the caller's, not derived from the
    // travel.
    case S::RailMove:
        record.ParamValDouble = AArgs.Double;
        record.ParamValBool = AArgs.Bool;
        record.ParamValReadable = AArgs.Readable;
        break;
    case S::Repeat:
        record.ParamValInt = AArgs.Int;
        record.ParamValDouble = AArgs.Double;
        // Five shots at 1.5 seconds give "5x1.5", and at 2 seconds "5x2". This text is built here,
        // so a Readable given by the caller is ignored.
        record.ParamValReadable = decimal + QLatin1Char('x') + IntervalText(AArgs.Double);
        break;
    case S::LiveViewImage:
        // Taken from the controller's state at the moment of queueing, not from the arguments: an
        // image request already in the queue keeps 0 even if saving is switched on afterwards.
        record.ParamValInt = AContext.SaveLiveViewData ? 1 : 0;
        break;
    case S::Connect:
        // Both values come from the context, so the controller must have stored the new body
        // before it queues CONNECT; otherwise the command would name the previous one.
        record.ParamValStr = ConvertBodyToString(AContext.Body);
        record.ParamValBool = AContext.UseOldNikonLib;
        break;
    case S::UdpPacket:
        // Text "host", Int 9000 and Readable "go" give " [host, 9000](go)", with the leading
        // blank. The parts are joined with + rather than arg, so a percent sign in the data is
        // kept as it is. Address and port are in this text and in no other field.
        record.ParamValReadable = QStringLiteral(" [") + AArgs.Text + QStringLiteral(", ") + decimal +
                                  QStringLiteral("](") + AArgs.Readable + QLatin1Char(')');
        break;
    }
    // The date of adding is not set at this point, since queueing happens later in the
    // controller's thread object.
    return record;
}

} // namespace brxTCamCommandCatalogue
