#pragma once

#include "foundation/forms/brxTForm.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class brxTCamController;
class brxTCommand;

// Calibrates one of the camera's custom white-balance presets against a white or grey
// card: calibration mode on (the camera controls wait meanwhile), live view off when it
// was on, the preset selected, the camera's measuring exposure, then live view back and
// the calibrated preset made the camera's white-balance mode. Created with the program;
// closing only hides it. Its place is kept in "frmCalibrateWBLeft" / "frmCalibrateWBTop".
//
// A run ends in one of its two completions whether or not the window is still shown:
// the owner hands both to the window while Running(), so calibration mode never stays on.
class TfrmCalibrateWB : public brxTForm
{
    Q_OBJECT

public:
    // Selects the text in the main white-balance list and sends it to the camera; false
    // when the list has no such entry.
    using TSelectWBMode = std::function<bool(const QString &AText)>;

    TfrmCalibrateWB(brxTCamController &ACamera, TSelectWBMode ASelectWBMode, QWidget *AOwner = nullptr);
    ~TfrmCalibrateWB() override;

    // The camera's presets (already translated) with the camera's current one; the entry
    // of the main white-balance list's text wins, else the first.
    void FillPresets(const QStringList &APresets, int ACurrent, const QString &AWBModeText);
    // A run is under way: between Start and the completion that ends calibration mode.
    bool Running() const { return FRunning; }

    void btnStartClick();
    void btnCloseClick() { hide(); }
    // The camera session ended: a run under way will hear no more of the camera.
    void SessionEnded();
    void WBPresetSetComplete(const brxTCommand &ACmd);
    void WBPrecaptureComplete(const brxTCommand &ACmd);

    QLabel *lblStep1, *lblStep1Desc, *lblStep2, *lblStep2Desc, *lblStep3, *lblStep3Desc, *lblStatus;
    QComboBox *cbPresets;
    QPushButton *btnStart, *btnClose;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void ShowStatus(const QString &AText);
    // Live view back when the run found it on, and an empty session message.
    void ResumeAfterRun();
    void LeaveCalibration();

    brxTCamController &FCamera;
    TSelectWBMode FSelectWBMode;
    bool FRunning = false;
    bool FLiveViewWasOn = false;
};
