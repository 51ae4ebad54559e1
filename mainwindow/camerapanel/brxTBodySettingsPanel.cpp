/*
 * Keeps the body and flash drop-downs in step with the camera. The constructor builds the exposure
 * meter and flash tab, then finds the box of each settings row by name and connects it, so a box
 * has to exist before its row is wired. From then on list answers fill a box, value answers move
 * its selection, and a change notice merely queues a request whose answer takes the same path. A
 * pick travels the other way through UserChange and Send. The After... methods carry the side
 * effects, such as bulb mode, exposure-mode states and the lists that depend on a flash mode.
 */
#include "mainwindow/camerapanel/brxTBodySettingsPanel.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTCommand.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/StateManagerLocal.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/skin/BRXTsSkinManager.h"
#include "foundation/translation/brxTDBTranslation.h"
#include "foundation/widgets/BRXTsExposureMeter.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsGroupBox.h"
#include "foundation/widgets/TsLabel.h"
#include "foundation/widgets/TsPanel.h"
#include "foundation/widgets/TsTabSheet.h"
#include "foundation/widgets/brxTTrackBar.h"
#include "mainwindow/frmmain/TfrmMain.h"

#include <QAbstractSlider>
#include <QAction>
#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The global manager must exist before the first call, since its pointer is dereferenced here
// directly.
BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// Camera features asked here.
constexpr int FeatureLiveView = 0;
// Decides what a pick in the exposure-mode list does: with this feature it is sent, without it the
// camera is asked for its mode again.
constexpr int FeatureExposureModeSettable = 2;
constexpr int FeatureBuiltInFlash = 7;

// The exposure-mode states by the modes' English names; any other name is a mode the
// panel cannot use.
const struct
{
    // Compared exactly, case included, with the mode's untranslated name.
    const char *FName;
    int FState;
} ExposureModeStates[] = {
    {"Manual", gsExpManualMode},
    {"Aperture priority", gsExpApertureMode},
    {"Speed priority", gsExpShutterMode},   // Nikon's name
    {"Shutter priority", gsExpShutterMode}, // Canon's name
    {"Program", gsExpProgramMode},
};
// Has to hold every state ExposureModeState can return, gsExpBadMode included. A state left out
// would not be removed on a mode change and would stay set beside the new one.
constexpr int ExposureModeStateList[] = {gsExpManualMode, gsExpApertureMode, gsExpShutterMode, gsExpProgramMode,
                                         gsExpBadMode};

// Without a translation store the text comes back unchanged, as it is then taken to be English
// already.
QString TranslateBack(const QString &AText)
{
    brxTDBTranslation *store = brxDBTranslation();
    return store ? store->TranslateBack(AText) : AText;
}

// An index outside the box clears the selection instead of keeping the old one. With 5 entries, 4
// selects the last, while 5 and -1 both leave nothing selected; an empty box ends at -1 whatever
// is asked.
void SelectIndex(QComboBox &ABox, int AIndex)
{
    ABox.setCurrentIndex(AIndex >= 0 && AIndex < ABox.count() ? AIndex : -1);
}

// The lists a flash mode shows besides the mode itself, in the order they are asked for.
const char *const ManualLists[] = {"cbFlashManualPower"};
// Each name here and in ManualLists needs its own row in the settings table: AskFlashModeLists
// uses the result of Find without testing it for null.
const char *const CommanderLists[] = {
    "cbFlashModeBuiltIn",     "cbFlashModeGroupA",       "cbFlashModeGroupB",
    "cbFlashCompBuiltInTTL",  "cbFlashCompBuiltInManual", "cbFlashCompGroupATTLAA",
    "cbFlashCompGroupBTTLAA", "cbFlashCompGroupAManual", "cbFlashCompGroupBManual",
    "cbFlashChannel"};
// The mode names are matched against the entries of cbFlashMode, which are added untranslated, so
// they have to stay in English. A flash mode not named here has no further lists to ask for.
const struct
{
    const char *FMode;
    std::span<const char *const> FLists;
} FlashModeLists[] = {{"Manual", ManualLists}, {"Command", CommanderLists}};

} // namespace

// The main window is the QObject parent and deletes the panel. Its camera controller, exposure
// panel and tab control must already exist, because the references and the two Build calls use
// them at once. BuildFlashTab comes before the loop, or the flash boxes would not be found and
// their rows would stay unconnected.
brxTBodySettingsPanel::brxTBodySettingsPanel(TfrmMain &AMain)
    : QObject(&AMain), FMain(AMain), FCamera(*AMain.CamController)
{
    setObjectName(QStringLiteral("BodySettingsPanel"));
    BuildExposureMeter();
    BuildFlashTab();
    for (const brxTCamSettingRow &row : brxTCamSettingRow::All()) {
        // A control the window lacks is left out of the map, and Wire then skips its row.
        if (auto *box = FMain.findChild<QComboBox *>(QLatin1String(row.FControl)))
            FCombos.insert(QLatin1String(row.FControl), box);
        Wire(row);
    }
    WireReadings();
}

// Gives null for a name without a box. The answer handlers may still dereference the result, since
// Wire connects them only for rows whose box was found.
QComboBox *brxTBodySettingsPanel::Combo(const QString &AControl) const
{
    return FCombos.value(AControl);
}

// Asks by the maker and body the controller holds at the moment, so the answer can differ after
// another camera connects.
bool brxTBodySettingsPanel::BodyHasFeature(int AFeature) const
{
    return CamHasFeature(FCamera.Manufacturer(), FCamera.Body(), static_cast<std::uint32_t>(AFeature));
}

// The leading :: reaches the free function; without it, name lookup would stop at this method,
// which takes no argument, and the call would not compile.
void brxTBodySettingsPanel::UpdateFlashControls()
{
    ::UpdateFlashControls(States());
}

// ---- the pattern ------------------------------------------------------------------------------

void brxTBodySettingsPanel::Wire(const brxTCamSettingRow &ARow)
{
    QComboBox *box = Combo(QLatin1String(ARow.FControl));
    if (!box)
        return;
    // The lambdas outlive this call, so they capture a pointer to the row. That is valid because
    // the rows sit in a static table that lasts as long as the program.
    const brxTCamSettingRow *row = &ARow;
    connect(&FCamera, ARow.FListEvent, this,
            [this, row](brxTCamController *, brxTCommand *ACmd) { ListArrived(*row, *ACmd); });
    connect(&FCamera, ARow.FValueEvent, this,
            [this, row](brxTCamController *, brxTCommand *ACmd) { ValueArrived(*row, *ACmd); });
    // The set and change events may be null in the table, and such an event is simply not
    // connected. The list and value events are connected without a test, so every row must supply
    // both.
    if (ARow.FSetEvent)
        connect(&FCamera, ARow.FSetEvent, this, [this, row](brxTCamController *, brxTCommand *) { SetCompleted(*row); });
    if (ARow.FValueChange) {
        // The notice carries no value, so the value is asked for and arrives through ValueArrived.
        // An exposure-mode change also needs a new shutter-speed list and takes its own path.
        connect(&FCamera, ARow.FValueChange, this, [this, row](brxTCamController *) {
            if (row->FSpecial == brxTCamSettingSpecial::ExposureMode)
                CamcontrollerOnExposureModeChange();
            else
                FCamera.Queue(QLatin1String(row->FValueWord), 0);
        });
    }
    if (ARow.FListChange)
        connect(&FCamera, ARow.FListChange, this,
                [this, row](brxTCamController *) { FCamera.Queue(QLatin1String(row->FListWord), 0); });
    // Only the user's pick sends: selections made by the answers do not come back here.
    connect(box, &QComboBox::activated, this, [this, row] { UserChange(QLatin1String(row->FControl)); });
}

// Rebuilds the box from the answer and then selects the current entry. Qt makes the first entry
// added to an empty box current by itself, so the selection has to be set after filling, even when
// the answer names no entry.
void brxTBodySettingsPanel::ListArrived(const brxTCamSettingRow &ARow, const brxTCommand &ACmd)
{
    QComboBox &box = *Combo(QLatin1String(ARow.FControl));
    box.clear();
    // A clump pairs a text with a number. The number is stored as item data, where Send picks it
    // up, because it need not equal the entry's position.
    if (ARow.Has(csfClumps)) {
        brxTClumpList clumps;
        ACmd.CopyResValListClumpstoStrings(clumps);
        for (int i = 0; i < clumps.Count(); ++i)
            box.addItem(clumps.At(i).FText, GetResValListClumpValInt(clumps, i));
    } else {
        for (const QString &entry : ACmd.FResValList)
            box.addItem(ARow.Has(csfTranslated) ? TranslateText(entry) : entry);
    }
    if (ARow.FSpecial == brxTCamSettingSpecial::ExposureMode) {
        // The list answer carries the current mode: it is handled as a value answer.
        CamcontrollerOnExposureModeGet(ACmd);
        return;
    }
    // The list answer also brings the current position: with 12 entries, 7 selects the eighth, and
    // 12 or -1 selects nothing.
    SelectIndex(box, ACmd.FResValInt);
    AfterList(ARow, ACmd);
}

void brxTBodySettingsPanel::ValueArrived(const brxTCamSettingRow &ARow, const brxTCommand &ACmd)
{
    QComboBox &box = *Combo(QLatin1String(ARow.FControl));
    const int value = ACmd.FResValInt;
    if (ARow.FSpecial == brxTCamSettingSpecial::ExposureMode) {
        CamcontrollerOnExposureModeGet(ACmd);
        return;
    }
    // For such a row the selection follows the list answers and the user's picks; a value answer
    // changes nothing.
    if (ARow.Has(csfValueIgnored))
        return;
    // With csfGetIdx a value outside the list keeps the present selection and skips the follow-up.
    // For 20 entries and the value 25, cbISO stays as it is, whereas cbAperture, which lacks the
    // flag, is cleared.
    const bool inList = value >= 0 && value < box.count();
    if (ARow.Has(csfGetIdx) && !inList)
        return;
    // Just -1 is spared here; another value outside the list still clears the box through
    // SelectIndex.
    if (ARow.Has(csfSelectUnlessNone) && value == -1)
        return;
    SelectIndex(box, value);
    AfterValue(ARow);
}

// Runs for the rows that name a set event, which are the flash rows and the image size. The
// remaining-shots count is requested at this point, not when the size is sent, so that it is read
// after the camera has finished the change.
void brxTBodySettingsPanel::SetCompleted(const brxTCamSettingRow &ARow)
{
    if (ARow.Has(csfFlash))
        UpdateFlashControls();
    if (ARow.FSpecial == brxTCamSettingSpecial::ImageSize)
        FCamera.Queue(QStringLiteral("CONTINUOUSSHOOTINGREMAININGNUM_GET"), 0);
}

// Works from the box's present selection, so a caller other than the box itself must select the
// entry first. An unknown name or a missing box does nothing.
void brxTBodySettingsPanel::UserChange(const QString &AControl)
{
    const brxTCamSettingRow *row = brxTCamSettingRow::Find(AControl);
    QComboBox *box = Combo(AControl);
    if (!row || !box)
        return;
    if (row->Has(csfFlash)) {
        // A body without the built-in flash takes no flash settings.
        if (!BodyHasFeature(FeatureBuiltInFlash))
            return;
        // These rows refresh the flash controls before the value is sent as well as after the
        // camera completes it, so the controls that depend on the pick do not wait for the camera.
        if (row->Has(csfRefreshFirst))
            UpdateFlashControls();
    }
    if (row->FSpecial == brxTCamSettingSpecial::ExposureMode && !BodyHasFeature(FeatureExposureModeSettable)) {
        // The body's mode is its dial's, which no choice here changes: the list shows the
        // camera's mode again (also after a profile chose one), bulb among them.
        FCamera.Queue(QStringLiteral("EXPOSUREMODE_GET"), 0);
        // The side effects first run on the picked text. The answer to the request above then sets
        // the box and the state again from the camera's own mode.
        AfterUserChange(*row, *box);
        return;
    }
    // With nothing selected no command goes out, but the side effects still run, so the dependent
    // states do not keep reflecting an earlier choice.
    if (box->currentIndex() >= 0)
        Send(*row, *box);
    AfterUserChange(*row, *box);
}

// Needs a selected entry, which UserChange checks beforehand.
void brxTBodySettingsPanel::Send(const brxTCamSettingRow &ARow, QComboBox &ABox)
{
    const int index = ABox.currentIndex();
    brxTCamCommandArgs args;
    // If the third entry of a clump list carries the number 5, 5 is sent; in a plain list the
    // third entry sends its index, 2.
    args.Int = ARow.Has(csfClumps) ? ABox.itemData(index).toInt() : index;
    if (!ARow.Has(csfSendIndexOnly))
        args.Readable = ABox.itemText(index);
    FCamera.Queue(QLatin1String(ARow.FSetWord), 0, args);
}

// Flash rows return before the switch, as they have no special kind. Exposure mode does not get
// here either, because ListArrived handles it and returns earlier.
void brxTBodySettingsPanel::AfterList(const brxTCamSettingRow &ARow, const brxTCommand &)
{
    if (ARow.Has(csfFlash)) {
        UpdateFlashControls();
        if (qstrcmp(ARow.FControl, "cbFlashMode") == 0)
            AskFlashModeLists(Combo(QStringLiteral("cbFlashMode"))->currentText());
        return;
    }
    QComboBox &box = *Combo(QLatin1String(ARow.FControl));
    switch (ARow.FSpecial) {
    case brxTCamSettingSpecial::ShutterSpeed:
        FMain.AdjustBulbMode();
        // A list that arrives during live view leaves the stored full list alone, as it may be the
        // shorter one.
        if (!States().InState(gsInLiveView)) {
            FShutterSpeedListFull.clear();
            for (int i = 0; i < box.count(); ++i)
                FShutterSpeedListFull << box.itemText(i);
        }
        // Comes after the rebuild above, so the full list is already current if it is read here.
        FMain.FillHDRAvailableSpeeds();
        break;
    // A new list can change the slider's range as well as its position. A plain ISO value answer
    // does not move the slider, since AfterValue has no case for it.
    case brxTCamSettingSpecial::ISO:
        CamcontrollerOnISOListGet(box);
        break;
    default:
        break;
    }
}

// Called once ValueArrived has set the selection, so the box already shows the camera's value;
// ignored answers do not get this far.
void brxTBodySettingsPanel::AfterValue(const brxTCamSettingRow &ARow)
{
    if (ARow.Has(csfFlash)) {
        UpdateFlashControls();
        // The mode may have been changed on the camera.
        if (qstrcmp(ARow.FControl, "cbFlashMode") == 0)
            AskFlashModeLists(Combo(QStringLiteral("cbFlashMode"))->currentText());
    } else if (ARow.FSpecial == brxTCamSettingSpecial::ShutterSpeed)
        FMain.AdjustBulbMode();
}

// Runs after the command is queued, and also when none was sent, so each case has to cope with an
// empty selection.
void brxTBodySettingsPanel::AfterUserChange(const brxTCamSettingRow &ARow, QComboBox &ABox)
{
    if (qstrcmp(ARow.FControl, "cbFlashMode") == 0 && ABox.currentIndex() >= 0)
        AskFlashModeLists(ABox.currentText());
    switch (ARow.FSpecial) {
    case brxTCamSettingSpecial::ShutterSpeed:
        FMain.AdjustBulbMode(); // bulb mode follows the shutter speed
        break;
    case brxTCamSettingSpecial::ExposureMode:
        SetExposureModeStateByName(ABox.currentIndex() >= 0 ? ABox.currentText() : QString());
        FMain.AdjustBulbMode();
        // The speed list depends on the mode.
        FCamera.Pause(0, 1000, -1);
        // Stands behind the pause in the order of calls, to give the mode change time to take hold
        // before the speeds that depend on it are read.
        FCamera.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
        break;
    case brxTCamSettingSpecial::ISO:
        cbISOChange(ABox);
        break;
    case brxTCamSettingSpecial::SaveMedia:
        cbSaveMediaChange(ABox);
        break;
    // No state is added or removed here, so the refresh has to be requested explicitly.
    case brxTCamSettingSpecial::ImageType:
        States().Refresh();
        break;
    default:
        break;
    }
}

// ---- lists a body or a flash mode offers ------------------------------------------------------

void brxTBodySettingsPanel::ClearFlashLists()
{
    // Goes by the row's flag and not by a list of names, so a new flash row is covered as soon as
    // it carries csfFlash. Clearing does not emit activated, hence nothing is sent to the camera.
    for (const brxTCamSettingRow &row : brxTCamSettingRow::All())
        if (row.Has(csfFlash))
            if (QComboBox *box = Combo(QLatin1String(row.FControl)))
                box->clear();
}

void brxTBodySettingsPanel::ClearLists(std::span<const char *const> AControls)
{
    for (const char *control : AControls)
        if (QComboBox *box = Combo(QLatin1String(control)))
            box->clear();
}

void brxTBodySettingsPanel::QueueFlashModeListsAtConnect()
{
    // Has to come before any request below: a mode remembered from the last session would count as
    // asked, and its lists would not be fetched from the new camera.
    FFlashModeListsAsked.clear();
    const QComboBox *mode = Combo(QStringLiteral("cbFlashMode"));
    for (const auto &lists : FlashModeLists) {
        if (mode && mode->findText(QLatin1String(lists.FMode)) >= 0)
            AskFlashModeLists(QLatin1String(lists.FMode));
        else
            ClearLists(lists.FLists);
    }
}

// Picking "Command" for the first time queues its ten list requests in array order. Going to
// "Manual" adds one more, and returning to "Command" adds none until the set is emptied at the
// next connect.
void brxTBodySettingsPanel::AskFlashModeLists(const QString &AMode)
{
    for (const auto &lists : FlashModeLists) {
        if (AMode != QLatin1String(lists.FMode) || FFlashModeListsAsked.contains(AMode))
            continue;
        FFlashModeListsAsked.insert(AMode);
        for (const char *control : lists.FLists)
            FCamera.Queue(QLatin1String(brxTCamSettingRow::Find(QLatin1String(control))->FListWord), 0);
    }
}

// ---- exposure mode ----------------------------------------------------------------------------

int brxTBodySettingsPanel::ExposureModeState(const QString &AEnglishName)
{
    // Two names lead to gsExpShutterMode, so the state does not tell which maker's wording was
    // used.
    for (const auto &mode : ExposureModeStates)
        if (AEnglishName == QLatin1String(mode.FName))
            return mode.FState;
    return gsExpBadMode;
}

// The upper limits are inclusive. A value of 4 is refused for other makers but accepted for Canon
// bodies, 5 passes on the brxCanon60D alone, and 20 passes just on the five bodies listed by name.
// Negative values are refused everywhere.
bool brxTBodySettingsPanel::ExposureModeAccepted(brxTManufacturer AMaker, brxTBody ABody, int AValue)
{
    const auto within = [AValue](int ALast) { return AValue >= 0 && AValue <= ALast; };
    if (AMaker != brxCanon)
        return within(3);
    switch (ABody) {
    case brxCanon500D:
    case brxCanon550D:
    case brxCanon600D:
    case brxCanon1100D:
        return within(4) || AValue == 20;
    case brxCanon60D:
        return within(5) || AValue == 20;
    default:
        // The later bodies offer the same four modes (and bulb) as the earlier ones.
        return within(4);
    }
}

// Serves both list and value answers. On a refused mode the state is set before the message
// appears, so the controls already match while the user reads it; the box keeps its selection.
void brxTBodySettingsPanel::CamcontrollerOnExposureModeGet(const brxTCommand &ACmd)
{
    const int value = ACmd.FResValInt;
    if (!ExposureModeAccepted(FCamera.Manufacturer(), FCamera.Body(), value)) {
        SetExposureModeStateByName(QString());
        DlgShowMessage({TranslateText("Exposure Mode"),
                        TranslateText("Set camera to Manual, Aperture, Shutter or Program Exposure mode.")},
                       QRect());
        return;
    }
    QComboBox &box = *Combo(QStringLiteral("cbExposureMode"));
    SelectIndex(box, value);
    // The state is derived from the text the box shows, so the mode list must be filled before a
    // value can give a usable state.
    SetExposureModeStateByName(box.currentIndex() >= 0 ? box.currentText() : QString());
}

// The counterpart of the user's change, for a mode switched on the camera: the mode is read first,
// and the speed list follows after the same pause.
void brxTBodySettingsPanel::CamcontrollerOnExposureModeChange()
{
    FCamera.Queue(QStringLiteral("EXPOSUREMODE_GET"), 0);
    FCamera.Pause(0, 1000, -1);
    FCamera.Queue(QStringLiteral("SHUTTERSPEEDLIST_GET"), 0);
}

// Takes the text as displayed and turns it back to English for the lookup. The other exposure-mode
// states are removed first, so that one of them holds at a time.
void brxTBodySettingsPanel::SetExposureModeStateByName(const QString &AText)
{
    const int state = ExposureModeState(TranslateBack(AText));
    for (int other : ExposureModeStateList)
        if (other != state)
            States().RemoveState(other);
    // The loop has already taken out the others, hence gsNone as the state to remove.
    States().RemoveAddRefreshState(gsNone, state);
}

// ---- ISO and storage ----------------------------------------------------------------------------

void brxTBodySettingsPanel::cbISOChange(QComboBox &ABox)
{
    // The chosen ISO is the capture ISO of ISO pinning; on the GPU display it also ends
    // any pinning (the brightness back at its default).
    const int index = ABox.currentIndex();
    // An empty selection leaves both the stored capture ISO and the brightness as they were.
    if (index < 0)
        return;
    if (FMain.UseLiveViewGL())
        FMain.SetGLBrightnessFromISO(ABox.count() - 1, index, index);
    FMain.Settings()->FISOPinIndex = index;
}

void brxTBodySettingsPanel::CamcontrollerOnISOListGet(const QComboBox &ABox)
{
    if (!BodyHasFeature(FeatureLiveView))
        return;
    if (FMain.UseLiveViewGL()) {
        // On the GPU display its brightness slider spans the ISO list instead.
        FMain.SetGLBrightnessFromISO(ABox.count() - 1, ABox.currentIndex(), ABox.currentIndex());
        return;
    }
    // The live-view ISO bar spans the camera's ISO list.
    // It starts at the camera's ISO, which it need not send back.
    if (auto *pin = FMain.findChild<brxTTrackBar *>(QStringLiteral("tbISOPin"))) {
        // The earlier setting is kept and put back at the end, so a caller that had already
        // suppressed the events does not find them switched on again.
        const bool suppressed = pin->SuppressEvents();
        pin->SetSuppressEvents(true);
        pin->SetMinVal(0);
        // With 20 entries the bar runs from 0 to 19. With one entry or none the maximum is held at
        // 1, so the range does not shrink to nothing, and a missing selection (-1) starts at 0.
        pin->SetMaxVal(float(std::max(1, ABox.count() - 1)));
        pin->SetVal(float(std::max(0, ABox.currentIndex())));
        pin->SetSuppressEvents(suppressed);
    }
}

// The first entry counts as card-only just when there is a second one to choose. With a single
// entry, or with nothing selected, the other state is set. The two states exclude each other, so
// each call removes one as it adds the other.
void brxTBodySettingsPanel::cbSaveMediaChange(QComboBox &ABox)
{
    // With the pictures staying on the card no workflow can run.
    if (ABox.currentIndex() == 0 && ABox.count() > 1) {
        if (QAction *none = FMain.MenuItem(QStringLiteral("mnuWorkflowNone"))) {
            none->setChecked(true);
            // setChecked does not emit triggered, so it is emitted by hand to run whatever is
            // connected to the menu item.
            Q_EMIT none->triggered(true);
        }
        States().RemoveAddRefreshState(gsSaveToCardExclusiveNot, gsSaveToCardExclusive);
        return;
    }
    States().RemoveAddRefreshState(gsSaveToCardExclusive, gsSaveToCardExclusiveNot);
}

void brxTBodySettingsPanel::pnlBodyStorageResize()
{
    // The storage row's form layout gives every list and edit the panel's width less its
    // margins; Canon's one combined quality list leaves the size list to the state rule,
    // which hides it.
    if (auto *form = qobject_cast<QFormLayout *>(FMain.pnlBodyStorage->layout()))
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

// ---- readings ---------------------------------------------------------------------------------

QString brxTBodySettingsPanel::BatteryText(int ALevel)
{
    // No range check is made: 80 gives "80%", and a negative level other than -1 would be shown as
    // a number.
    return ALevel == -1 ? QStringLiteral("Ext") : QString::number(ALevel) + QLatin1Char('%');
}

// The change notices only ask for the new reading; the display is updated when the answer arrives.
// The handlers use the exposure meter directly, so BuildExposureMeter must have run before.
void brxTBodySettingsPanel::WireReadings()
{
    using C = brxTCamController;
    connect(&FCamera, &C::OnBatteryLevelGet, this, [this](C *, brxTCommand *ACmd) {
        FMain.lblBatteryPerc->setText(BatteryText(ACmd->FResValInt));
    });
    connect(&FCamera, &C::OnBatteryLevelChange, this, [this](C *) { FCamera.BatteryLevelGet(0); });
    connect(&FCamera, &C::OnExposureStatusGet, this,
            [this](C *, brxTCommand *ACmd) { FExposureMeter->SetExposureStatusValue(ACmd->FResValDouble); });
    connect(&FCamera, &C::OnExposureIndicatorDisplayGet, this, [this](C *, brxTCommand *ACmd) {
        // Stored before the next call, which reads it to choose the direction.
        FCameraMeterDirection = ACmd->FResValInt;
        SetExposureMeterReverse(FMain.Settings()->FExposureMeterIndicatorReverse);
        FExposureMeter->SetExposureStatusValue(ACmd->FResValDouble);
    });
    connect(&FCamera, &C::OnExposureStatusChange, this, [this](C *) { FCamera.ExposureStatusGet(0); });
    connect(&FCamera, &C::OnExposureIndicatorDisplayChange, this,
            [this](C *) { FCamera.Queue(QStringLiteral("EXPOSUREINDICATORDISPLAY_GET"), 0); });
    connect(&FCamera, &C::OnIFStatusGet, this, [this](C *, brxTCommand *ACmd) {
        // The values 0 and 1 count as not down; any other value, such as 2, counts as down. The
        // controller is told before the flash controls are refreshed, so the refresh can take the
        // new status into account.
        const bool down = ACmd->FResValInt != 0 && ACmd->FResValInt != 1;
        FCamera.SetInternalFlashDown(down);
        UpdateFlashControls();
    });
    connect(&FCamera, &C::OnIFStatusChange, this, [this](C *) { FCamera.IFStatusGet(0); });
    connect(&FCamera, &C::OnContShootRemainingNumGet, this,
            [this](C *, brxTCommand *ACmd) { FMain.SetBurstCapacity(ACmd->FResValInt); });
}

// ---- controls ---------------------------------------------------------------------------------

void brxTBodySettingsPanel::SetExposureMeterReverse(bool AReverse)
{
    // If the camera last reported 1, reversing passes 0 and switching it off passes 1 again. Until
    // a first report the stored direction is 0, so both settings give the same result.
    FExposureMeter->SetExposureMeterDirection(AReverse ? 0 : FCameraMeterDirection);
}

void brxTBodySettingsPanel::BuildExposureMeter()
{
    // Below the exposure lists: how far the camera's metering is from its exposure.
    FExposureMeter = new BRXTsExposureMeter(FMain.pnlBodyExposure);
    FExposureMeter->setObjectName(QStringLiteral("RXTsExposureMeter"));
    FExposureMeter->setFixedHeight(18);
    // The meter is a child of the panel, which deletes it; the layout merely places it.
    if (auto *form = qobject_cast<QFormLayout *>(FMain.pnlBodyExposure->layout()))
        form->addRow(FExposureMeter);
}

// The boxes are named exactly as in the settings table, since the constructor finds them by these
// names. A box renamed here alone would lose its connection to the camera.
void brxTBodySettingsPanel::BuildFlashTab()
{
    auto *page = new TsTabSheet(FMain.pcTabs);
    page->setObjectName(QStringLiteral("tsFlash"));
    FMain.pcTabs->insertTab(1, page, QStringLiteral("Flash"));
    BRXTsSkinManager::SetSkinSection(page, QStringLiteral("FORM"));
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    const auto combo = [](QWidget *AParent, const char *AName) {
        auto *box = new TsComboBox(AParent);
        box->setObjectName(QLatin1String(AName));
        return box;
    };
    const struct
    {
        const char *FName;
        const char *FCaption;
    } flashRows[] = {{"cbFlashMode", "Mode"}, {"cbFlashTTLComp", "TTL Comp."}, {"cbFlashManualPower", "Power"}};
    for (const auto &row : flashRows)
        form->addRow(new TsLabel(QString::fromLatin1(row.FCaption), page), combo(page, row.FName));
    layout->addLayout(form);

    // The commander: one row per flash, its mode box in a column and the compensation the
    // mode calls for placed beside it by the flash rule.
    auto *commander = new TsGroupBox(QStringLiteral("Commander"), page);
    commander->setObjectName(QStringLiteral("gbFlashCommander"));
    // The group places its children by fixed coordinates and has no layout to derive a height
    // from. The last row starts at 24 + 3 * 30 = 114 and its boxes end at 138, so 150 holds all
    // four rows.
    commander->setMinimumHeight(150);
    const struct
    {
        const char *FCaption;
        const char *FMode;
        const char *FComps[2];
    } commanderRows[] = {
        {"Channel", "cbFlashChannel", {nullptr, nullptr}},
        {"Built-in", "cbFlashModeBuiltIn", {"cbFlashCompBuiltInManual", "cbFlashCompBuiltInTTL"}},
        {"Group A", "cbFlashModeGroupA", {"cbFlashCompGroupAManual", "cbFlashCompGroupATTLAA"}},
        {"Group B", "cbFlashModeGroupB", {"cbFlashCompGroupBManual", "cbFlashCompGroupBTTLAA"}},
    };
    // The mode boxes start at 8 + 64 = 72 and end at 144; the compensation boxes start 30 further
    // on, at 174. The rows lie at 24, 54, 84 and 114.
    constexpr int Top = 24, RowHeight = 30, LabelWidth = 64, ModeWidth = 72;
    int y = Top;
    for (const auto &row : commanderRows) {
        auto *label = new TsLabel(QString::fromLatin1(row.FCaption), commander);
        label->setGeometry(8, y + 3, LabelWidth, 20);
        combo(commander, row.FMode)->setGeometry(8 + LabelWidth, y, ModeWidth, 24);
        for (const char *comp : row.FComps) {
            if (!comp)
                continue;
            QComboBox *box = combo(commander, comp);
            box->setGeometry(8 + LabelWidth + ModeWidth + 30, y, ModeWidth, 24);
            // Both compensation boxes of a row share one place, so they start hidden and at most
            // one should be shown at a time.
            box->setVisible(false);
        }
        y += RowHeight;
    }
    layout->addWidget(commander);
    layout->addStretch(1);
}
