/*
 * Listens to a chosen microphone and fires the trigger when the smoothed level reaches the
 * threshold. FCapture feeds the gain meter on its own thread, and the meter's reports are posted
 * to this object's thread, where the level bar is updated and compared. The enable box starts and
 * stops capture and moves the GUI between its inactive and active sound states. The microphone
 * index is kept in the settings, while the box and the threshold go to the profile.
 */
#include "workflows/triggers/brxTSoundTrigger.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsTrackBar.h"
#include "platform/audio/brxTAudioInputs.h"
#include "platform/audio/brxTGainMeter.h"
#include "platform/qt/brxThreadHandOff.h"
#include "workflows/triggers/brxTTriggerHost.h"
#include "workflows/triggers/brxTTriggerReaction.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Does nothing without a state manager.
void SwapStates(int ARemove, int AAdd)
{
    if (BRXTGuiStateManager *states = BRXGuiStateManager())
        states->RemoveAddRefreshState(ARemove, AAdd);
}

bool InState(int AState)
{
    const BRXTGuiStateManager *states = BRXGuiStateManager();
    return states && states->InState(AState);
}

} // namespace

brxTSoundTrigger::brxTSoundTrigger(brxTTriggerHost &AHost, QWidget *ATab)
    : QObject(ATab), FHost(AHost), FCapture(SampleRate)
{
    setObjectName(QStringLiteral("brxSoundTrigger"));
    auto *layout = new QVBoxLayout(ATab);
    cbTriggerSoundDevices = new TsComboBox(ATab);
    cbTriggerSoundDevices->setObjectName(QStringLiteral("cbTriggerSoundDevices"));
    cbTriggerSoundEnable = new TsCheckBox(TranslateText(QStringLiteral("Enabled")), ATab);
    cbTriggerSoundEnable->setObjectName(QStringLiteral("cbTriggerSoundEnable"));
    gaTriggerSoundLevel = new QProgressBar(ATab);
    gaTriggerSoundLevel->setObjectName(QStringLiteral("gaTriggerSoundLevel"));
    gaTriggerSoundLevel->setRange(0, 100);
    gaTriggerSoundLevel->setValue(0);
    gaTriggerSoundLevel->setTextVisible(false);
    tbTriggerSoundThreshold = new TsTrackBar(ATab);
    tbTriggerSoundThreshold->setObjectName(QStringLiteral("tbTriggerSoundThreshold"));
    tbTriggerSoundThreshold->setOrientation(Qt::Horizontal);
    tbTriggerSoundThreshold->setRange(0, 100);
    tbTriggerSoundThreshold->setValue(DefaultThreshold);
    FReaction = new brxTTriggerReaction(brxTriggerSound, AHost, ATab);

    layout->addWidget(cbTriggerSoundDevices);
    layout->addWidget(cbTriggerSoundEnable);
    layout->addWidget(gaTriggerSoundLevel);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Threshold")), ATab));
    layout->addWidget(tbTriggerSoundThreshold);
    layout->addWidget(FReaction->Section(), 1);

    // Each report crosses from the capture thread to this object's thread.
    FGainMeter = std::make_unique<brxTGainMeter>(SampleRate * GainPeriodMs / 1000, [this](int AGain) {
        brx::PostCall(this, [this, AGain] { FastGainIndicatorTriggerSoundGainData(AGain); });
    });
    // The capture gets a bare pointer; the meter stays owned here and must outlive any running
    // capture.
    FCapture.SetSink(FGainMeter.get());

    connect(cbTriggerSoundDevices, &QComboBox::activated, this, &brxTSoundTrigger::cbTriggerSoundDevicesChange);
    // Bound to every change of the box, so that unchecking it from elsewhere (another
    // trigger chosen, a profile) stops what runs.
    connect(cbTriggerSoundEnable, &QCheckBox::toggled, this, &brxTSoundTrigger::cbTriggerSoundEnableClick);
    // Stored as the bar is left, however its value was changed (mouse or keys).
    tbTriggerSoundThreshold->installEventFilter(this);
}

// Watches only for the loss of focus and passes the event on, so the bar still handles it as
// usual.
bool brxTSoundTrigger::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == tbTriggerSoundThreshold && AEvent->type() == QEvent::FocusOut)
        tbTriggerSoundThresholdExit();
    return QObject::eventFilter(AWatched, AEvent);
}

// Capture is stopped before the members go, so its thread cannot feed a meter that is being
// destroyed.
brxTSoundTrigger::~brxTSoundTrigger()
{
    FCapture.Stop();
}

void brxTSoundTrigger::InitSoundTriggerTab()
{
    FillSoundDeviceList();
    const int saved = FHost.TriggerSettings().FTriggerSoundMicDeviceIndex;
    // A saved index past the end of the list is not selected: with two inputs listed, a saved 2
    // leaves the box without a choice.
    if (saved >= 0 && saved < cbTriggerSoundDevices->count())
        cbTriggerSoundDevices->setCurrentIndex(saved);
    // Selecting an entry from code does not emit activated, so the capture is given its device
    // here. The box's index is used on the device list, which relies on both lists having the same
    // order. With no valid index it gets a default-constructed device.
    const QList<brxTAudioDevice> devices = brxTAudioInputs::Devices();
    const int index = cbTriggerSoundDevices->currentIndex();
    FCapture.SetDevice(index >= 0 && index < devices.size() ? devices[index] : brxTAudioDevice());
}

// Clearing the box loses its selection, so the saved index is applied again, or -1 when it does
// not fit. The saved setting itself is not changed.
void brxTSoundTrigger::FillSoundDeviceList()
{
    cbTriggerSoundDevices->clear();
    cbTriggerSoundDevices->addItems(brxTAudioInputs::Descriptions());
    const int saved = FHost.TriggerSettings().FTriggerSoundMicDeviceIndex;
    cbTriggerSoundDevices->setCurrentIndex(saved >= 0 && saved < cbTriggerSoundDevices->count() ? saved : -1);
}

// Runs when the user picks an entry, and from the enable handler when the capture has no device.
// It hands over the device and saves the index, but does not start capture.
void brxTSoundTrigger::cbTriggerSoundDevicesChange()
{
    const int index = cbTriggerSoundDevices->currentIndex();
    const QList<brxTAudioDevice> devices = brxTAudioInputs::Devices();
    FCapture.SetDevice(index >= 0 && index < devices.size() ? devices[index] : brxTAudioDevice());
    FHost.TriggerSettings().FTriggerSoundMicDeviceIndex = index;
}

// Handles user clicks as well as changes made by code. Starting needs a selected device and the
// inactive sound state; the profile is written first, and is set back to false if listening cannot
// start.
void brxTSoundTrigger::cbTriggerSoundEnableClick()
{
    brxTDBProfile *profile = brxDBProfile();
    const QString key = QStringLiteral("TRSOUND.cbTriggerSoundEnable");
    // Without a microphone that listens the box does not stay ticked, and the user is told.
    const auto cannotListen = [&] {
        // Unticking the box would emit toggled and enter this handler again, so its signals are
        // held back until the lambda ends.
        const QSignalBlocker block(cbTriggerSoundEnable);
        cbTriggerSoundEnable->setChecked(false);
        if (profile)
            profile->SetKeyValBool(key, false);
        FReaction->Log(TranslateText(QStringLiteral("Unable to enable microphone.")));
    };
    // With no device selected, only a ticked box is an error to report; unticking it just stores
    // false.
    if (cbTriggerSoundDevices->currentIndex() < 0) {
        if (cbTriggerSoundEnable->isChecked())
            cannotListen();
        else if (profile)
            profile->SetKeyValBool(key, false);
        return;
    }
    if (profile)
        profile->SetKeyValBool(key, cbTriggerSoundEnable->isChecked());
    if (cbTriggerSoundEnable->isChecked()) {
        // Keeps a second tick from starting capture that already runs. The inactive state must
        // have been set beforehand, or nothing starts.
        if (!InState(gsTriggerSoundInActive))
            return;
        // The device may have been listed again since it was chosen.
        if (FCapture.Device().IsNull())
            cbTriggerSoundDevicesChange();
        if (!FCapture.Start()) {
            cannotListen();
            return;
        }
        // The log is cleared only after a successful start, so a failed attempt leaves the earlier
        // lines in place.
        FReaction->mnuClearClick();
        FReaction->Log(TranslateText(QStringLiteral("Started listening...")));
        SwapStates(gsTriggerSoundInActive, gsTriggerSoundActive);
        return;
    }
    // Unticking while nothing is listening logs no stop message, but still resets the level and
    // settles the state.
    if (InState(gsTriggerSoundActive)) {
        if (FCapture.Stop())
            FReaction->Log(TranslateText(QStringLiteral("Stopped listening")));
        else
            FReaction->Log(TranslateText(QStringLiteral("Unable to stop listening")));
    }
    // The level is also the memory of the smoothing, so resetting it makes the next session start
    // from silence.
    gaTriggerSoundLevel->setValue(0);
    SwapStates(gsTriggerSoundActive, gsTriggerSoundInActive);
}

// Runs on this object's thread once per gain report.
void brxTSoundTrigger::FastGainIndicatorTriggerSoundGainData(int AGain)
{
    // A report may still be queued after listening stopped.
    if (!FCapture.Active())
        return;
    // The new level is the mean of the old level and the report, which dampens single peaks. From
    // 0, reports of 80 give 40, 60 and 70, so a threshold of 60 is reached at the second report.
    // The third fires again, since each report at or above the threshold calls the trigger.
    const int position = (gaTriggerSoundLevel->value() + AGain) / 2;
    gaTriggerSoundLevel->setValue(position);
    if (position >= tbTriggerSoundThreshold->value())
        DoTriggerSound();
}

void brxTSoundTrigger::tbTriggerSoundThresholdExit()
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValInt(QStringLiteral("TRSOUND.tbTriggerSoundThreshold"), tbTriggerSoundThreshold->value());
}

// The optional callback runs before the reaction, so a listener hears of the trigger before its
// action starts.
void brxTSoundTrigger::DoTriggerSound()
{
    if (OnTriggered)
        OnTriggered();
    FReaction->DoTrigger();
}

// Tells the caller whether capture was running. The box, the profile and the GUI states stay
// untouched, so the stored choice survives the shutdown.
bool brxTSoundTrigger::StopForShutdown()
{
    if (!FCapture.Active())
        return false;
    FCapture.Stop();
    return true;
}
