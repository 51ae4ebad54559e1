/*
 * Runs a white balance calibration as a chain of queued camera commands. The start button pauses
 * live view and queues the preset selection; its completion queues the capture, and the capture's
 * completion reports the result, restores live view and passes the preset on. FRunning marks a run
 * in progress, so completions arriving outside one are ignored. Every ending goes through
 * LeaveCalibration, which makes the next start possible.
 */
#include "mainwindow/calibratewb/TfrmCalibrateWB.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"
#include "foundation/dialogs/brxTranslateText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every camera operation of a run is due at once and belongs to no script.
constexpr double AtOnce = 0;
// Passed with each camera operation, so none of them is tied to a script.
constexpr qint32 NoScript = -1;

// ABold picks between two looks: step headings are bold and stay on one line, while descriptions
// and the status wrap.
QLabel *NewLabel(QWidget *AOwner, const char *AName, const char *AText, bool ABold)
{
    auto *label = new QLabel(QString::fromLatin1(AText), AOwner);
    label->setObjectName(QLatin1String(AName));
    label->setWordWrap(!ABold);
    if (ABold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

// The camera is held by reference and must outlive the window. ASelectWBMode may be empty; it is
// tested before it is called.
TfrmCalibrateWB::TfrmCalibrateWB(brxTCamController &ACamera, TSelectWBMode ASelectWBMode, QWidget *AOwner)
    : brxTForm(AOwner), FCamera(ACamera), FSelectWBMode(std::move(ASelectWBMode))
{
    setObjectName(QStringLiteral("frmCalibrateWB"));
    setWindowTitle(QStringLiteral("Calibrate White Balance"));
    // A single border and no border buttons: the window closes by its own button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    lblStep1 = NewLabel(this, "lblStep1", "Step 1", true);
    lblStep1Desc = NewLabel(
        this, "lblStep1Desc",
        "Place a white or grey card in the scene lighting where it fully covers the viewfinder.", false);
    lblStep2 = NewLabel(this, "lblStep2", "Step 2", true);
    lblStep2Desc = NewLabel(this, "lblStep2Desc", "Select the preset to be calibrated.", false);
    lblStep3 = NewLabel(this, "lblStep3", "Step 3", true);
    lblStep3Desc = NewLabel(this, "lblStep3Desc", "Press the start button.", false);
    lblStatus = NewLabel(this, "lblStatus", "", false);
    cbPresets = new QComboBox(this);
    cbPresets->setObjectName(QStringLiteral("cbPresets"));
    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *steps = new QGridLayout;
    steps->setColumnStretch(1, 1);
    steps->addWidget(lblStep1, 0, 0, Qt::AlignTop);
    steps->addWidget(lblStep1Desc, 0, 1);
    steps->addWidget(lblStep2, 1, 0, Qt::AlignTop);
    steps->addWidget(lblStep2Desc, 1, 1);
    steps->addWidget(cbPresets, 2, 1);
    steps->addWidget(lblStep3, 3, 0, Qt::AlignTop);
    steps->addWidget(lblStep3Desc, 3, 1);
    steps->addWidget(btnStart, 4, 1, Qt::AlignLeft);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(steps);
    layout->addStretch(1);
    layout->addLayout(bottom);
    resize(360, 240);

    connect(btnStart, &QPushButton::clicked, this, &TfrmCalibrateWB::btnStartClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmCalibrateWB::btnCloseClick);
}

TfrmCalibrateWB::~TfrmCalibrateWB()
{
    // Only a window that was placed (shown at least once) has a key to write to.
    if (!FAppKey.isEmpty())
        SavePlacement();
}

void TfrmCalibrateWB::showEvent(QShowEvent *AEvent)
{
    brxTForm::showEvent(AEvent);
    LoadPlacement();
}

void TfrmCalibrateWB::FillPresets(const QStringList &APresets, int ACurrent, const QString &AWBModeText)
{
    cbPresets->clear();
    cbPresets->addItems(APresets);
    // The choice is made in three steps, later ones overriding earlier ones: a valid ACurrent,
    // then an entry whose text equals AWBModeText, then the first entry if nothing is selected.
    // With five presets, ACurrent 7 and no matching text, the index goes from -1 to 0. An empty
    // list stays at -1, which btnStartClick refuses.
    cbPresets->setCurrentIndex(ACurrent >= 0 && ACurrent < cbPresets->count() ? ACurrent : -1);
    const int shown = cbPresets->findText(AWBModeText, Qt::MatchExactly);
    if (shown >= 0)
        cbPresets->setCurrentIndex(shown);
    if (cbPresets->currentIndex() < 0 && cbPresets->count() > 0)
        cbPresets->setCurrentIndex(0);
}

void TfrmCalibrateWB::ShowStatus(const QString &AText)
{
    lblStatus->setText(TranslateText(AText));
}

void TfrmCalibrateWB::btnStartClick()
{
    // A second click during a run must not queue another preset change or overwrite
    // FLiveViewWasOn.
    if (cbPresets->currentIndex() < 0 || FRunning)
        return;
    FRunning = true;
    FCamera.SetInCalibratingWBMode(true);
    ShowStatus(QStringLiteral("Calibrating.  Please wait...."));
    // Paints the status at once instead of waiting for control to return to the event loop.
    lblStatus->repaint();
    FCamera.SessionMsg(AtOnce, QString(), NoScript);
    // Remembered before live view is switched off, so that ResumeAfterRun turns it back on only if
    // it was on.
    FLiveViewWasOn = FCamera.LiveViewEnabled();
    if (FLiveViewWasOn)
        FCamera.LiveViewDisable(AtOnce, NoScript);
    // The combo box index is sent as the command's value, so the entries must be in the camera's
    // preset order.
    FCamera.Queue(QStringLiteral("WBPRESET_SET"), AtOnce,
                  {.Int = cbPresets->currentIndex(), .Readable = cbPresets->currentText(), .ScriptID = NoScript});
}

void TfrmCalibrateWB::WBPresetSetComplete(const brxTCommand &ACmd)
{
    if (!FRunning)
        return;
    if (ACmd.FSuccess) {
        // The run goes on here: FRunning and the calibration mode stay set until the capture
        // completes.
        FCamera.Queue(QStringLiteral("WBPRECAPTURE"), AtOnce, {.ScriptID = NoScript});
        return;
    }
    ShowStatus(QStringLiteral("Error"));
    // Must come before LeaveCalibration, which clears the FLiveViewWasOn flag read here.
    ResumeAfterRun();
    LeaveCalibration();
}

void TfrmCalibrateWB::WBPrecaptureComplete(const brxTCommand &ACmd)
{
    if (!FRunning)
        return;
    ShowStatus(ACmd.FSuccess ? QStringLiteral("Success") : QStringLiteral("Failed"));
    // Live view is resumed after a failed capture as well; only the preset selection below depends
    // on success.
    ResumeAfterRun();
    // A preset the main list lacks leaves that list as it is.
    if (ACmd.FSuccess && FSelectWBMode)
        FSelectWBMode(cbPresets->currentText());
    LeaveCalibration();
}

void TfrmCalibrateWB::ResumeAfterRun()
{
    if (FLiveViewWasOn)
        FCamera.LiveViewEnable(AtOnce, NoScript);
    FCamera.SessionMsg(AtOnce, QString(), NoScript);
}

void TfrmCalibrateWB::SessionEnded()
{
    // Unlike the two completions, this ending queues nothing to the camera and does not resume
    // live view, since the session is over.
    if (!FRunning)
        return;
    ShowStatus(QStringLiteral("Failed"));
    LeaveCalibration();
}

void TfrmCalibrateWB::LeaveCalibration()
{
    // Resets the camera's mode and both run flags together, so the next start begins from a clean
    // state.
    FCamera.SetInCalibratingWBMode(false);
    FRunning = false;
    FLiveViewWasOn = false;
}
