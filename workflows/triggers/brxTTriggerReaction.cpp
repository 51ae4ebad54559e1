/*
 * Runs one chosen action when a trigger fires, then ignores further triggers for a while.
 * DoTrigger is the way in: it finds the action behind the pick list's position and either runs it
 * through the host or starts a timed recording in the live view. After an action tmrReset holds
 * triggers off; after a recording starts, tmrMovie runs first and its handler then starts
 * tmrReset. What the user sets is written to the profile, if there is one.
 */
#include "workflows/triggers/brxTTriggerReaction.h"

#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/profiles/brxTDBProfile.h"
#include "foundation/widgets/TsCheckBox.h"
#include "foundation/widgets/TsComboBox.h"
#include "foundation/widgets/TsSpeedButton.h"
#include "liveview/frame/TframeLiveView.h"
#include "liveview/motion/BRXGR32OverlayMotionDetect.h"
#include "liveview/viewer/brxTImageViewer.h"
#include "workflows/actions/brxActionCatalogue.h"
#include "workflows/triggers/brxTTriggerHost.h"
#include "workflows/triggers/brxTTriggerLog.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

namespace {

QSpinBox *NewSpin(QWidget *AParent, const QString &AName, int AMin, int AMax, int AValue)
{
    auto *spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    // The range comes before the value, as a spin box clamps a value to the range it has at that
    // moment.
    spin->setRange(AMin, AMax);
    spin->setValue(AValue);
    return spin;
}

} // namespace

brxTTriggerReaction::brxTTriggerReaction(const brxTTriggerKind &AKind, brxTTriggerHost &AHost, QWidget *AParent)
    : QObject(AParent), FKind(AKind), FHost(AHost)
{
    setObjectName(Name("brxTriggerReaction"));
    FSection = new QWidget(AParent);
    FSection->setObjectName(Name("ccTrigger") + QStringLiteral("Action"));
    auto *form = new QFormLayout(FSection);

    cbActionEnable = new TsCheckBox(TranslateText(QStringLiteral("Enable")), FSection);
    cbActionEnable->setObjectName(Name("cbActionEnable"));
    cbAction = new TsComboBox(FSection);
    cbAction->setObjectName(Name("cbAction"));
    spnActionReset = NewSpin(FSection, Name("spnActionReset"), 2, 65, 2);
    spnMovieDuration = NewSpin(FSection, Name("spnMovieDuration"), 1, 65, 1);
    memLog = new brxTTriggerLog(FSection);
    memLog->setObjectName(QString::fromLatin1(FKind.FLogName));
    auto *clear = new QAction(TranslateText(QStringLiteral("Clear")), memLog);
    clear->setObjectName(FKind.FMotion ? QStringLiteral("mnuTriggerMotionClear") : QStringLiteral("mnuClear"));
    memLog->addAction(clear);

    form->addRow(cbActionEnable, cbAction);
    form->addRow(TranslateText(QStringLiteral("Reset")), spnActionReset);
    form->addRow(TranslateText(QStringLiteral("Movie Duration (secs)")), spnMovieDuration);
    form->addRow(memLog);

    tmrReset = new QTimer(this);
    tmrReset->setObjectName(Name("tmrReset"));
    tmrMovie = new QTimer(this);
    tmrMovie->setObjectName(Name("tmrMovie"));

    // Filled at once, so that a profile's position in the list finds its action.
    FillActionList();

    connect(cbActionEnable, &QCheckBox::clicked, this, &brxTTriggerReaction::cbActionEnableClick);
    connect(cbAction, &QComboBox::activated, this, &brxTTriggerReaction::cbActionExit);
    connect(spnActionReset, &QSpinBox::editingFinished, this, &brxTTriggerReaction::spnActionResetExit);
    connect(spnMovieDuration, &QSpinBox::editingFinished, this, &brxTTriggerReaction::spnMovieDurationExit);
    connect(tmrReset, &QTimer::timeout, this, &brxTTriggerReaction::tmrResetTimer);
    connect(tmrMovie, &QTimer::timeout, this, &brxTTriggerReaction::tmrMovieTimer);
    connect(clear, &QAction::triggered, this, &brxTTriggerReaction::mnuClearClick);
}

QString brxTTriggerReaction::Name(const char *APrefix) const
{
    return QString::fromLatin1(APrefix) + QString::fromLatin1(FKind.FSuffix);
}

// With the area "X" and the suffix "Y", the control "cbAction" gives "X.cbActionY". The result is
// a stored key, so renaming a control loses its saved setting.
QString brxTTriggerReaction::Key(const char *AControl) const
{
    return QString::fromLatin1(FKind.FArea) + QLatin1Char('.') + Name(AControl);
}

void brxTTriggerReaction::FillActionList()
{
    QStringList captions;
    FillActionCaptions(captions);
    const QSignalBlocker block(cbAction);
    // Clearing the list loses the selection, so the position is put back afterwards. On the first
    // fill it is -1, which also undoes the box's own selection of its first entry.
    const int index = cbAction->currentIndex();
    cbAction->clear();
    for (const QString &caption : captions)
        cbAction->addItem(TranslateText(caption));
    cbAction->setCurrentIndex(index);
}

void brxTTriggerReaction::Log(const QString &AText)
{
    memLog->InsertTop(AText);
}

void brxTTriggerReaction::LogAction(const QString &AText)
{
    Log(TranslateText(QStringLiteral("Action")) + QStringLiteral(": ") + AText);
}

// Only for the motion kind does a running movie hold triggers off. For the others DoTrigger relies
// on the state of the record button to avoid a second recording.
bool brxTTriggerReaction::HoldingOff() const
{
    return tmrReset->isActive() || (FKind.FMotion && tmrMovie->isActive());
}

void brxTTriggerReaction::StartReset()
{
    // Seconds to milliseconds: 2 becomes 2000. Starting a timer that already runs begins its wait
    // anew.
    tmrReset->setInterval(spnActionReset->value() * 1000);
    tmrReset->start();
}

void brxTTriggerReaction::DoTrigger()
{
    if (HoldingOff())
        return;
    // Logged before the enable check, so the log shows triggers even when no action is to follow.
    Log(TranslateText(QStringLiteral("Trigger")));
    const int index = cbAction->currentIndex();
    if (!cbActionEnable->isChecked() || index < 0)
        return;
    // The pick list is in display order: its index names the English caption.
    QStringList captions;
    FillActionCaptions(captions);
    const int id = index < captions.size() ? CaptionToActionId(captions[index]) : -1;
    // Recording by duration is handled here and not by the dispatcher, because this class has to
    // end the recording itself.
    if (id == RecordByDurationId) {
        TframeLiveView *frame = FHost.TriggerLiveViewFrame();
        if (!FHost.TriggerLiveViewEnabled() || !frame) {
            LogAction(TranslateText(QStringLiteral("Live View not enabled")));
            return;
        }
        TsSpeedButton *record = frame->Button(QStringLiteral("btnRecord"));
        // When a recording is already on, tmrMovie is not started, so a recording begun elsewhere
        // is not cut short.
        if (record && !record->isChecked()) {
            frame->btnRecordClick();
            tmrMovie->setInterval(spnMovieDuration->value() * 1000);
            tmrMovie->start();
            LogAction(TranslateText(QStringLiteral("Recording")));
        }
        return;
    }
    if (id < 0) {
        LogAction(TranslateText(QStringLiteral("Action not found")));
        return;
    }
    // Started before the action, so that a trigger arriving while the action runs is already held
    // off. It runs its course whether or not the action succeeds.
    StartReset();
    LogAction(cbAction->currentText());
    LogAction(TranslateText(QStringLiteral("Resetting")) + QStringLiteral("..."));
    FHost.ExecuteActionId(id);
}

// Unticking ends the hold-off at once, but tmrMovie goes on, so that a recording already started
// still gets its end.
void brxTTriggerReaction::cbActionEnableClick()
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValBool(Key("cbActionEnable"), cbActionEnable->isChecked());
    if (cbActionEnable->isChecked())
        LogAction(TranslateText(QStringLiteral("Ready")));
    else
        tmrReset->stop();
}

void brxTTriggerReaction::cbActionExit()
{
    // The position is stored, not the caption, so a changed order of the actions would make a
    // saved profile point to another one.
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValInt(Key("cbAction"), cbAction->currentIndex());
}

void brxTTriggerReaction::spnActionResetExit()
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValInt(Key("spnActionReset"), spnActionReset->value());
}

void brxTTriggerReaction::spnMovieDurationExit()
{
    if (brxTDBProfile *profile = brxDBProfile())
        profile->SetKeyValInt(Key("spnMovieDuration"), spnMovieDuration->value());
}

void brxTTriggerReaction::tmrMovieTimer()
{
    // A QTimer repeats unless stopped; a second timeout would press the record button again.
    tmrMovie->stop();
    if (TframeLiveView *frame = FHost.TriggerLiveViewFrame())
        frame->btnRecordClick();
    // The hold-off follows the recording: for the motion kind a movie of 5 seconds and a reset of
    // 2 keep triggers out for about 7. It starts even when the live-view frame has gone.
    StartReset();
}

void brxTTriggerReaction::tmrResetTimer()
{
    tmrReset->stop();
    // The motion kind begins its next round with an empty history; without a live-view frame there
    // is none to clear.
    if (FKind.FMotion) {
        if (TframeLiveView *frame = FHost.TriggerLiveViewFrame())
            frame->ImageViewer()->MotionDetectLayer()->MotionDetectHistory().Clear();
    }
    LogAction(TranslateText(QStringLiteral("Ready")));
}

void brxTTriggerReaction::mnuClearClick()
{
    // Empties the text only; the log drops its line ages when the next line is added.
    memLog->clear();
}
