#pragma once

#include "platform/audio/brxTAudioCapture.h"

#include <QObject>

#include <functional>
#include <memory>

class QProgressBar;
class TsCheckBox;
class TsComboBox;
class TsTrackBar;
class brxTGainMeter;
class brxTTriggerHost;
class brxTTriggerReaction;

// The sound trigger's tab: a microphone picked from the capture devices, its level on a
// gauge (a running average of the gain reports) against a threshold, and the action
// section whose rule runs when the level reaches the threshold.
//
// Capture runs on its own thread at 8000 samples per second; a gain report per
// GainPeriodMs of audio reaches the gauge queued on the main thread.
class brxTSoundTrigger : public QObject
{
    Q_OBJECT

public:
    static constexpr int SampleRate = 8000;
    static constexpr int GainPeriodMs = 5;
    static constexpr int DefaultThreshold = 80;

    // Builds the controls into ATab (a page of the main window's tabs).
    brxTSoundTrigger(brxTTriggerHost &AHost, QWidget *ATab);
    ~brxTSoundTrigger() override;

    // ---- TfrmMain's sound handlers ----
    void InitSoundTriggerTab();
    void FillSoundDeviceList();
    void cbTriggerSoundDevicesChange();
    void cbTriggerSoundEnableClick();
    void FastGainIndicatorTriggerSoundGainData(int AGain);
    void tbTriggerSoundThresholdExit();
    void DoTriggerSound();
    // Shut-down: stops listening; whether it was listening.
    bool StopForShutdown();

    bool Listening() const { return FCapture.Active(); }
    brxTTriggerReaction &Reaction() const { return *FReaction; }
    // Called at every DoTriggerSound, before its rule runs (benchmarks listen here).
    std::function<void()> OnTriggered;

    // ---- controls ----
    TsComboBox *cbTriggerSoundDevices;
    TsCheckBox *cbTriggerSoundEnable;
    QProgressBar *gaTriggerSoundLevel;
    TsTrackBar *tbTriggerSoundThreshold;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    brxTTriggerHost &FHost;
    brxTTriggerReaction *FReaction; // owned as a child
    brxTAudioCapture FCapture;       // DXAudioInTriggerSound and FTriggerSoundOutput
    std::unique_ptr<brxTGainMeter> FGainMeter; // FastGainIndicatorTriggerSound
};
