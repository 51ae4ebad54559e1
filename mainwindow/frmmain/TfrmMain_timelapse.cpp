// The time-lapse: its start and stop options, the whole run queued at once through the
// time-lapse builder (normal, bulb or chained HDR shots), its progress bar and cancel.

#include "mainwindow/frmmain/TfrmMain.h"

#include "camera/controller/brxTCamController.h"
#include "foundation/delphi/DelphiDateTime.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/guistate/BRXTGuiStateManager.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsEdit.h"
#include "workflows/sequences/brxSequenceTime.h"
#include "workflows/sequences/brxTTimedSequences.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

BRXTGuiStateManager &States()
{
    return *BRXGuiStateManager();
}

// The date of the date box and the time of the time box, as one date-time.
double DateTimeOf(const QDateEdit *ADate, const QTimeEdit *ATime)
{
    return delphi::EncodeDateTime(ADate->date(), ATime->time());
}

} // namespace

brxTTimeLapseInputs TfrmMain::TimeLapseInputs() const
{
    const auto ticked = [this](const char *AName) { return WorkflowControl<QAbstractButton>(AName)->isChecked(); };
    brxTTimeLapseInputs in;
    if (ticked("rbTLStart"))
        in.Start = brxTTimeLapseStart::OnCapture;
    else if (ticked("rbTLStartAtThisDateTime"))
        in.Start = brxTTimeLapseStart::AtDateTime;
    if (ticked("rbTLAfter"))
        in.Stop = brxTTimeLapseStop::AfterShots;
    else if (ticked("rbTLStopAtThisDateTime"))
        in.Stop = brxTTimeLapseStop::AtDateTime;
    in.StartDate = DateTimeOf(WorkflowControl<QDateEdit>("deTLStart"), WorkflowControl<QTimeEdit>("teTLStart"));
    in.StopDate = DateTimeOf(WorkflowControl<QDateEdit>("deTLStop"), WorkflowControl<QTimeEdit>("teTLStop"));
    in.Shots = WorkflowControl<QSpinBox>("spnTLNumImages")->value();
    in.IntervalSeconds = WorkflowControl<QSpinBox>("spTLOnceEveryImage")->value();
    in.ChainHDR = ticked("cbTLHDR");
    in.ExposureTimeText = WorkflowControl<QLineEdit>("edtLESExposureTime")->text();
    in.LVTogglePaddingMs = FSettings->FFocusStackLVTogglePadding;
    in.CapturingText = TranslateText(QStringLiteral("Capturing"));
    in.ISOPin = ISOPinInputs();
    in.HDR = HDRInputs();
    return in;
}

void TfrmMain::btnTLCaptureClick()
{
    auto *progress = WorkflowControl<QProgressBar>("pbTL");
    progress->setValue(0);
    // The builder counts the shots and queues them in one step; its events reach this
    // window only after the click, with the states below already set.
    const brxTTimeLapseInputs in = TimeLapseInputs();
    const brxTTimeLapsePlan plan = FSequences->TimeLapse.Capture(in);
    if (plan.Shots < 1)
        return;
    FTLTotalToShoot = plan.Shots;
    progress->setMaximum(brxTTimeLapseBuilder::ProgressMaximum(plan, in));
    States().RemoveAddState(gsWorkflowTLCaptureInActive, gsWorkflowTLCaptureActive);
    States().RemoveAddRefreshState(gsNone, gsCamBusy);
    FTLStartedInLiveView = FSequences->TimeLapse.StartedInLiveView();
    if (in.ISOPin.Active && in.ISOPin.BodyCanPin)
        cbISO->setCurrentIndex(FSettings->FISOPinIndex);
}

void TfrmMain::btnTLCancelClick()
{
    FSequences->TimeLapse.Cancel(TimeLapseInputs());
}

void TfrmMain::btnTLStartNowClick()
{
    const QDateTime start = delphi::ToQDateTime(brxSequenceTime::AddMs(Now(), 30000));
    WorkflowControl<QDateEdit>("deTLStart")->setDate(start.date());
    WorkflowControl<QTimeEdit>("teTLStart")->setTime(start.time());
}

void TfrmMain::btnTLStopNowClick()
{
    const QDateTime stop = delphi::ToQDateTime(brxSequenceTime::AddMs(Now(), 60000));
    WorkflowControl<QDateEdit>("deTLStop")->setDate(stop.date());
    WorkflowControl<QTimeEdit>("teTLStop")->setTime(stop.time());
}

// The start and stop radio buttons sit in one panel but form two pairs.
void TfrmMain::TickOneOfPair(const char *AOn, const char *AOff)
{
    WorkflowControl<QAbstractButton>(AOn)->setChecked(true);
    WorkflowControl<QAbstractButton>(AOff)->setChecked(false);
}

void TfrmMain::rbTLStartClick()
{
    TickOneOfPair("rbTLStart", "rbTLStartAtThisDateTime");
}

void TfrmMain::rbTLStartAtThisDateTimeClick()
{
    TickOneOfPair("rbTLStartAtThisDateTime", "rbTLStart");
}

void TfrmMain::rbTLAfterClick()
{
    TickOneOfPair("rbTLAfter", "rbTLStopAtThisDateTime");
}

void TfrmMain::rbTLStopAtThisDateTimeClick()
{
    TickOneOfPair("rbTLStopAtThisDateTime", "rbTLAfter");
}
