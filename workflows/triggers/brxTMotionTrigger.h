#pragma once

#include <QObject>

#include <vector>

class BRXGR32OverlayMotionDetect;
class QScrollArea;
class TsButton;
class TsCheckBox;
class brxTColorTrackBar;
class brxTTrackBar;
class brxTTriggerHost;
class brxTTriggerReaction;

// The motion trigger's tab: the switch and the settings of the live-view frame's motion
// detector, and the action section whose rule runs when the detector fires inside its
// target. The settings reach the detector only while the frame exists; the detector
// itself raises the trigger through the frame (DoTriggerMotion).
class brxTMotionTrigger : public QObject
{
    Q_OBJECT

public:
    // A track bar of the detector's settings.
    struct TSetting
    {
        const char *FName;
        const char *FTitle;
        int FMin, FMax, FDefault;
        // Forwarded also while the program starts up.
        bool FDuringStartUp;
        void (*FApply)(BRXGR32OverlayMotionDetect &ALayer, int AValue);
    };
    static const std::vector<TSetting> &Settings();
    // The dot colour the tab starts with (purple, as a TColor).
    static constexpr int DefaultColor = 16732800;

    brxTMotionTrigger(brxTTriggerHost &AHost, QWidget *ATab);

    // ---- TfrmMain's motion handlers ----
    void InitMotionTriggerTab();
    void cbTriggerMotionEnableClick();
    // A detector setting's bar was moved (the table's handler, tbTriggerMotion...Selected).
    void SettingSelected(const TSetting &ASetting, float AValue);
    void colTriggerMotionColorSelected();
    void cbTriggerMotionShowFilterClick();
    void cbTriggerMotionEditClick();
    void btnTriggerMotionClearClick();
    void DoTriggerMotion();
    // Sends every setting to the detector (once the live-view frame exists).
    void ApplyAll();

    brxTTriggerReaction &Reaction() const { return *FReaction; }
    brxTTrackBar *Bar(const char *AName) const;

    // ---- controls ----
    QScrollArea *sbMotion;
    TsCheckBox *cbTriggerMotionEnable;
    brxTColorTrackBar *colTriggerMotionColor;
    TsCheckBox *cbTriggerMotionShowFilter;
    TsCheckBox *cbTriggerMotionEdit;
    TsButton *btnTriggerMotionClear;

private:
    // The live-view frame's motion layer; null without a frame, or (unless AAlways) while
    // the program starts up.
    BRXGR32OverlayMotionDetect *Layer(bool AAlways = false) const;

    brxTTriggerHost &FHost;
    std::vector<brxTTrackBar *> FBars; // in the order of Settings()
    brxTTriggerReaction *FReaction;     // owned as a child
};
