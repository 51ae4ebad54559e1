/*
 * Runs a camera session through a worker thread: commands go in through a catalogue-driven queue,
 * and the thread's reports come back as Qt signals. Init mounts a thread, then queues CONNECT; the
 * queueing methods end in Queue, which builds a record and hands it to the thread if a session is
 * active. Reports pass through CamThreadCommandUpdate and CamThreadEvent, which log them and raise
 * the signal named in a catalogue. UnInit asks the thread to finish its queue, Terminate ends it
 * and waits where it can, and KillThreadDead lets go of one that hangs. FActive, FCamThread and
 * FReportDepth tie these together: they decide whether commands are taken, whose reports count and
 * whether waiting is possible.
 */
#include "camera/controller/brxTCamController.h"

#include "camera/controller/brxTCamCommandCatalogue.h"
#include "camera/controller/brxTCamEventCatalogue.h"
#include "camera/controller/brxUdpPacket.h"
#include "camera/core/brxCamFeatures.h"
#include "camera/core/brxTSystemCamClock.h"
#include "foundation/guistate/brxGuiStates.h"
#include "foundation/utils/brxUtils.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QSaveFile>
#include <QSignalBlocker>

#include <variant>

namespace {

// Joins several lambdas into one callable, so std::visit picks the lambda whose parameter matches
// the alternative held. C++20 deduces the template arguments from the braces, so no deduction
// guide is written.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

// Declared in the unnamed namespace, so it does not clash with the operator of the same name in
// the catalogue's source file.
constexpr QLatin1String operator""_w(const char *AText, size_t ALength)
{
    return QLatin1String(AText, static_cast<qsizetype>(ALength));
}

// Counts the reports of the thread that are running, for as long as one runs.
class ReportScope
{
public:
    // Counts rather than sets a flag, because a signal handler that runs its own event loop can
    // let a second report in while the first is still open: the depth goes 0, 1, 2 and back.
    explicit ReportScope(int &ADepth) : FDepth(ADepth) { ++FDepth; }
    // Runs on each way out of the report, early returns included, so the depth cannot stay raised
    // and make Terminate believe that a report is still open.
    ~ReportScope() { --FDepth; }
    ReportScope(const ReportScope &) = delete;
    ReportScope &operator=(const ReportScope &) = delete;

private:
    // Refers to the controller's own counter, so the counter has to outlive the scope.
    int &FDepth;
};

// Words whose reports would flood the log: the live-view loop and the idle filler.
bool CommandSkippedByLog(const QString &AWord)
{
    // Such commands get no log entry at all, but their signals are still raised.
    return AWord == "LIVEVIEWIMAGE_GET"_w || AWord == "NOP"_w;
}

// Transfer progress and completion come in bursts and carry their own gauge.
bool EventSkippedByLog(const QString &AWord)
{
    return AWord == "IMAGETRANSFER_PROGRESS"_w || AWord == "IMAGETRANSFER_COMPLETE"_w ||
           AWord == "MOVIETRANSFER_PROGRESS"_w || AWord == "MOVIETRANSFER_COMPLETE"_w;
}

} // namespace

// Starts with the system clock, so Now works even if SetClock is not called.
brxTCamController::brxTCamController(QObject *AOwner)
    : QObject(AOwner), FClock(std::make_shared<brxTSystemCamClock>())
{}

brxTCamController::~brxTCamController()
{
    // The owner destroys its children after its own members; its handlers must not run
    // any more.
    const QSignalBlocker blocker(this);
    // Comes first, so the current thread is dealt with before the ones that were let go earlier.
    Terminate();
    // The list holds guarded pointers, so an entry whose thread has already deleted itself reads
    // as null and is skipped.
    for (const QPointer<brxTCamThread> &thread : std::as_const(FAbandoned)) {
        if (!thread)
            continue;
        // The handler is registered before the running check: a thread that ends between the two
        // is then caught by one of them. The context is the thread itself, since this controller
        // will be gone by the time it ends.
        brx::OnThreadEnd(*thread, thread, [thread] { thread->deleteLater(); });
        // A thread that has already finished will not announce its end again, so it is deleted
        // right here.
        if (!thread->isRunning())
            delete thread;
    }
}

void brxTCamController::SetClock(std::shared_ptr<const brxTCamClock> AClock)
{
    // Null means "back to the system clock", which keeps FClock usable for Now. A thread is given
    // the clock when Mount creates it, and this call does not pass a new one on, so a test clock
    // has to be set before Init.
    FClock = AClock ? std::move(AClock) : std::make_shared<brxTSystemCamClock>();
}

double brxTCamController::Now() const
{
    return FClock->Now();
}

// ---- life cycle ----

bool brxTCamController::Init(const QString &ABody)
{
    // An unknown name ends the call before any state or thread is touched, so a session already
    // running is not disturbed.
    const std::optional<brxTBody> body = ConvertStringToBody(ABody);
    if (!body) {
        qWarning("Camera not connected: unknown camera body \"%s\"", qUtf8Printable(ABody));
        return false;
    }
    // Has to come before Connect, because QueueCommand drops whatever arrives while no session is
    // active.
    Mount(ConvertBodyToManufacturer(*body));
    // The thread's queue exists before the thread runs, so CONNECT can be posted at once.
    FSuccessfullyConnected = false;
    // True from Init means that the attempt was started. Whether the camera answered is known when
    // the CONNECT report arrives and DispatchCommand stores its result.
    Connect(0, *body, QString(), -1);
    return true;
}

void brxTCamController::Mount(brxTManufacturer AManufacturer)
{
    // A second mount during a session would leave two threads competing for one camera, so it is
    // ignored.
    if (FActive)
        return;
    ClearLog();
    SetManufacturer(AManufacturer);
    // Reports the state even if the flag was already true, so listeners get it at the start of
    // each session.
    SetInternalFlashDown(true);
    FActive = true;
    // A thread asked to end from inside one of its reports may still be finishing.
    if (FCamThread)
        FAbandoned.append(FCamThread);

    // The thread is deleted once its run has ended (ThreadEnded, Terminate or the
    // destructor), never while it may still run.
    auto *thread = new brxTCamThread(FClock);
    // Fields and callbacks are filled before start, while no other thread can read them; setting
    // them afterwards would be a data race.
    thread->FManufacturer = AManufacturer;
    thread->FDriverFactory = FDriverFactory;
    // Reports run on the main thread; those of a thread the controller has let go, or
    // that arrive after the controller is gone, are dropped.
    const QPointer<brxTCamController> self(this);
    // Comparing the sender with FCamThread keeps a late report of an earlier thread from changing
    // the state of the session that replaced it.
    thread->FOnCommandUpdate = [self](brxTCamThread *ASender, brxTCommand *ACmd) {
        if (!self || self->FCamThread != ASender)
            return;
        // While this object lives, Terminate knows that it was called from within a report.
        const ReportScope scope(self->FReportDepth);
        self->CamThreadCommandUpdate(ACmd);
    };
    thread->FOnEvent = [self](brxTCamThread *ASender, const QString &AEvent, brxTCamEventData *AData) {
        if (!self || self->FCamThread != ASender)
            return;
        const ReportScope scope(self->FReportDepth);
        self->CamThreadEvent(AEvent, AData);
    };
    // A guarded pointer, because Terminate may delete the thread before the notice of its end is
    // handled; ThreadEnded then receives null.
    const QPointer<brxTCamThread> ended(thread);
    brx::OnThreadEnd(*thread, this, [this, ended] { ThreadEnded(ended); });
    // Stored before start: reports from a thread that is not FCamThread are dropped, so the first
    // ones could otherwise be lost.
    FCamThread = thread;
    thread->start();
}

// Returns at once. The thread reaches SHUTDOWN in its queue, and CamThreadTerminated completes the
// work when it ends. FUninitializing keeps a second call from queueing SHUTDOWN again in the
// meantime.
void brxTCamController::UnInit()
{
    if (!FActive || FUninitializing)
        return;
    ShutDown(0);
    FUninitializing = true;
    FSuccessfullyConnected = false;
}

// Ends the session now instead of by way of the queue. Outside a report it waits for the thread
// and deletes it; inside one it can just ask. It may be called with no thread at all.
void brxTCamController::Terminate()
{
    // A local copy, since CamThreadTerminated clears the member before this method is done with
    // the thread.
    const QPointer<brxTCamThread> thread = FCamThread;
    if (thread) {
        // Waiting here would be a deadlock: the thread cannot go on until the report returns, and
        // the report would be waiting for the thread.
        if (FReportDepth > 0) {
            // The thread waits for this report to return: ask it to end, and let its end
            // be handled when it comes.
            thread->Terminate();
        } else {
            // Tells ThreadEnded, should it run during the wait, to leave the deletion to this
            // method.
            FWaitingFor = thread;
            thread->TerminateAndWait();
            FWaitingFor = nullptr;
            // If ThreadEnded has already handled the end, FCamThread is null; the test then
            // prevents OnThreadTerminated from being raised twice.
            if (thread && FCamThread == thread)
                CamThreadTerminated();
            // The guarded pointer is null if a handler has already deleted the thread, and
            // deleting null does nothing.
            delete thread.data();
        }
    }
    // Also set when the thread is still finishing. From here on commands are dropped and reports
    // raise no catalogue signals; FCamThread stays set, so that Mount can move the thread to the
    // abandoned list.
    FActive = false;
}

// Does not raise OnThreadTerminated, neither now nor later: once the thread is no longer
// FCamThread, ThreadEnded just removes and deletes it. A new session can be started straight away.
void brxTCamController::KillThreadDead()
{
    // A thread cannot be stopped safely from outside: the one that hangs is told to end
    // and forgotten. It keeps its driver until its run ends and deletes itself then.
    if (FCamThread) {
        FCamThread->Terminate();
        // Kept in the list so that the destructor can still arrange its deletion if it outlives
        // the controller.
        FAbandoned.append(FCamThread);
        FCamThread = nullptr;
    }
    FActive = false;
    FUninitializing = false;
}

// Handles the end of the current thread and of abandoned ones alike; only the current one changes
// the session's state.
void brxTCamController::ThreadEnded(const QPointer<brxTCamThread> &AThread)
{
    if (!AThread)
        return;
    if (AThread == FCamThread)
        CamThreadTerminated();
    FAbandoned.removeAll(AThread);
    // Deferred deletion, because this runs as a handler of the thread's own end and the object may
    // still be in use further up the call.
    if (AThread != FWaitingFor)
        AThread->deleteLater();
}

// The state is reset before the signal goes out, so a handler may call Init at once: Mount then
// finds no active session and no thread to set aside.
void brxTCamController::CamThreadTerminated()
{
    FCamThread = nullptr;
    FActive = false;
    FUninitializing = false;
    EndSessionFlags();
    Q_EMIT OnThreadTerminated(this);
}

// Most of these setters report just on a change, so a session that ended at rest causes hardly any
// signals.
void brxTCamController::EndSessionFlags()
{
    // A session that ended in the middle of a sequence (a cable pulled during a shot)
    // never ran the batch end that clears these; the next session starts from rest.
    SetInShootNoAF(false);
    SetInShootAF(false);
    SetInPhaseAutoFocusing(false);
    SetInLiveViewTransition(false);
    SetInCalibratingWBMode(false);
    SetInContinuousMode(false);
    // Clears a busy state that was set by itself; the setters above that touch it have already
    // done so for their own phases.
    SetCamBusy(false);
    // Tested first, because SetLiveViewEnabled reports even when the value stays the same.
    if (FLiveViewEnabled)
        SetLiveViewEnabled(false);
    // Left on, it would swallow the exposure status events of the next session.
    FSuppressExposureStatusEvent = false;
}

void brxTCamController::ClearLog()
{
    FLog.Clear();
}

bool brxTCamController::CanDo_SmartLiveView() const
{
    // The leading :: selects the free function; without it the member would find its own name
    // first.
    return ::CanDo_SmartLiveView(FManufacturer, FBody);
}

bool brxTCamController::CanDo_Bulb() const
{
    return ::CanDo_Bulb(FManufacturer, FBody);
}

// ---- published properties ----

void brxTCamController::SetThreadWaitMS(qint32 AValue)
{
    // The value is remembered even with no session, while the command queued below is then
    // dropped.
    FThreadWaitMS = AValue;
    SetThreadWait(Now(), AValue, -1);
}

void brxTCamController::SetPollFreqHZ(qint32 AValue)
{
    FPollFreqHz = AValue;
    SetPollFreq(Now(), AValue, -1);
}

// ---- state setters ----

void brxTCamController::ReportState(qint32 ARemove, qint32 AAdd)
{
    // The first mask is what listeners should take out of the state, the second what they should
    // put in.
    Q_EMIT OnStateChangeEvent(this, ARemove, AAdd);
}

// For a state with two named sides. Switching live view on removes gsNotInLiveView and adds
// gsInLiveView; switching it off swaps the two. A state with just one name passes gsNone for the
// other side.
void brxTCamController::ReportSwitch(bool AOn, qint32 AOffState, qint32 AOnState)
{
    if (AOn)
        ReportState(AOffState, AOnState);
    else
        ReportState(AOnState, AOffState);
}

void brxTCamController::SetFlagReportingChange(bool &AFlag, bool AValue, qint32 AState)
{
    if (AFlag == AValue)
        return;
    // Changed before the report, so a handler that reads the property sees the new value.
    AFlag = AValue;
    ReportSwitch(AValue, gsNone, AState);
}

void brxTCamController::SetCamBusy(bool AValue)
{
    SetFlagReportingChange(FCamBusy, AValue, gsCamBusy);
}

void brxTCamController::SetInPhaseAutoFocusing(bool AValue)
{
    SetFlagReportingChange(FInPhaseAutoFocusing, AValue, gsPhaseAutofocusing);
    // FCamBusy is a single flag without a count: the phase setter called last decides it,
    // whichever phase set it before. Handlers see the phase change first and the busy change after
    // it.
    SetCamBusy(AValue);
}

void brxTCamController::SetInContinuousMode(bool AValue)
{
    // Does not touch the busy flag, unlike the phase setters around it.
    SetFlagReportingChange(FInContinuousMode, AValue, gsInContinuousMode);
}

void brxTCamController::SetInCalibratingWBMode(bool AValue)
{
    SetFlagReportingChange(FInCalibratingWBMode, AValue, gsInCalibratingWBMode);
    SetCamBusy(AValue);
}

void brxTCamController::SetInShootNoAF(bool AValue)
{
    SetFlagReportingChange(FInShootNoAF, AValue, gsShootNoAF);
    SetCamBusy(AValue);
}

void brxTCamController::SetInShootAF(bool AValue)
{
    SetFlagReportingChange(FInPShootAF, AValue, gsShootAF);
    SetCamBusy(AValue);
}

void brxTCamController::SetInLiveViewTransition(bool AValue)
{
    SetFlagReportingChange(FInLiveViewTransition, AValue, gsInLiveViewTransition);
    SetCamBusy(AValue);
}

void brxTCamController::SetInBulbMode(bool AValue)
{
    // Stored and reported without comparing, so repeating a value repeats the report. The same
    // holds for the flash, live view and manufacturer setters below.
    FInBulbMode = AValue;
    ReportSwitch(AValue, gsBulbModeInActive, gsBulbModeActive);
}

void brxTCamController::SetInternalFlashDown(bool AValue)
{
    FInternalFlashDown = AValue;
    ReportSwitch(AValue, gsNone, gsInternalFlashDown);
}

void brxTCamController::SetLiveViewEnabled(bool AValue)
{
    FLiveViewEnabled = AValue;
    ReportSwitch(AValue, gsNotInLiveView, gsInLiveView);
}

void brxTCamController::SetManufacturer(brxTManufacturer AValue)
{
    FManufacturer = AValue;
    // Whatever is not brxCanon is reported as gsNikon, so a third manufacturer would need a state
    // of its own here.
    ReportSwitch(AValue == brxCanon, gsNikon, gsCanon);
}

// ---- queueing ----

bool brxTCamController::Queue(const QString &AWord, double ADate, const brxTCamCommandArgs &AArgs)
{
    // The lookup comes before the shape is read, since an unknown word gives null.
    // TERMINATE_THREAD is found but refused, because its shape is NotQueued.
    const brxTCamCommandSpec *spec = brxTCamCommandCatalogue::Find(AWord);
    if (!spec || spec->Shape == brxTCamCommandShape::NotQueued) {
        qWarning("Camera command not queued: \"%s\" is no command of the catalogue", qUtf8Printable(AWord));
        return false;
    }
    // A snapshot: a body or flag changed after this call does not alter a command already queued.
    const brxTCamCommandContext context{FManufacturer, FBody, FDebug_Save_GetLiveViewImage_Data,
                                        FUseOldNikonLib};
    const TVZNCommandRecord record = brxTCamCommandCatalogue::Build(*spec, ADate, AArgs, context);
    QueueCommand(record.Command, record.ParamValStr, record.ParamValReadable, record.ParamValInt,
                 record.ParamValPt, record.ParamValDouble, record.ParamValBool, record.ScriptID, record.Date);
    // True says that the catalogue accepted the word. With no active session QueueCommand has
    // still dropped it.
    return true;
}

bool brxTCamController::QueueWord(QLatin1String AWord, double ADate, const brxTCamCommandArgs &AArgs)
{
    return Queue(AWord, ADate, AArgs);
}

void brxTCamController::QueueCommand(const QString &AWord, const QString &AParamStr, const QString &AReadable,
                                     qint32 AInt, QPoint APoint, double ADouble, bool ABool, qint32 AScriptID,
                                     double ADate)
{
    // Both are tested because they can differ: after Terminate inside a report the thread still
    // exists, but must get no more commands.
    if (!FActive || !FCamThread)
        return;
    // The thread takes the due date first, whereas this method has it last.
    FCamThread->AddCommand(ADate, AWord, AParamStr, AReadable, AInt, APoint, ADouble, ABool, AScriptID);
}

void brxTCamController::Connect(double ADate, brxTBody ABody, const QString &AModulePath, qint32 AScriptID)
{
    Q_UNUSED(AModulePath); // the driver finds its own modules
    // Must come before QueueWord, because the CONNECT record takes the body from FBody and not
    // from the arguments.
    FBody = ABody;
    // Designated initialisers have to follow the order of the fields in the struct: Int, Double,
    // Bool, Point, Text, Readable, ScriptID. What is left out keeps its default, which for
    // ScriptID is -1.
    QueueWord("CONNECT"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::Disconnect(double ADate, qint32 AScriptID)
{
    QueueWord("DISCONNECT"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::ShutDown(double ADate)
{
    QueueWord("SHUTDOWN"_w, ADate);
}

void brxTCamController::Cancel(qint32 AScriptID)
{
    QueueWord("CANCEL"_w, 0, {.ScriptID = AScriptID});
}

void brxTCamController::Pause(double ADate, qint32 AElapsedMS, qint32 AScriptID)
{
    QueueWord("PAUSE"_w, ADate, {.Int = AElapsedMS, .ScriptID = AScriptID});
}

void brxTCamController::BatchBegin(qint32 AType)
{
    // Batch words are reported when the thread starts them, not when they complete, as their rows
    // in the catalogue say.
    QueueWord("BATCH_BEGIN"_w, 0, {.Int = AType});
}

void brxTCamController::BatchEnd(qint32 AType)
{
    QueueWord("BATCH_END"_w, 0, {.Int = AType});
}

void brxTCamController::SessionMsg(double ADate, const QString &AMsg, qint32 AScriptID)
{
    QueueWord("SESSIONMSG"_w, ADate, {.Text = AMsg, .ScriptID = AScriptID});
}

void brxTCamController::Comment(double ADate, const QString &AMsg, bool AIsError)
{
    // Takes no script id, so the record carries -1 and raises no script signal.
    QueueWord("COMMENT"_w, ADate, {.Bool = AIsError, .Text = AMsg});
}

void brxTCamController::NOP(double ADate)
{
    QueueWord("NOP"_w, ADate);
}

void brxTCamController::SetThreadWait(double ADate, qint32 AVal, qint32 AScriptID)
{
    // The id is passed on, but the catalogue's None rule replaces it with -1. The same happens in
    // SetPollFreq, the counter words and LiveViewImageSave.
    QueueWord("SETTHREADWAIT"_w, ADate, {.Int = AVal, .ScriptID = AScriptID});
}

void brxTCamController::SetPollFreq(double ADate, qint32 AVal, qint32 AScriptID)
{
    QueueWord("SETPOLLFREQ"_w, ADate, {.Int = AVal, .ScriptID = AScriptID});
}

void brxTCamController::SendUDPPacket(double ADate, const QString &AAddress, quint16 APort,
                                      const QString &AData, qint32 AScriptID)
{
    // The packet goes out at the call, with or without a session. The queued word carries just the
    // readable text for the record, so ADate has no effect on the sending.
    SendUdpText(AAddress, APort, AData);
    QueueWord("SENDUDPPACKET"_w, ADate,
              {.Int = APort, .Text = AAddress, .Readable = AData, .ScriptID = AScriptID});
}

void brxTCamController::DSUSBConnect(double ADate, qint32 AModel, qint32 AScriptID)
{
    QueueWord("DSUSBCONNECT"_w, ADate, {.Int = AModel, .ScriptID = AScriptID});
}

void brxTCamController::DSUSBDisconnect(double ADate, qint32 AScriptID)
{
    QueueWord("DSUSBDISCONNECT"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::CounterClear(double ADate, qint32 AScriptID)
{
    QueueWord("COUNTERCLEAR"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::CounterIncBy(double ADate, qint32 AVal, qint32 AScriptID)
{
    QueueWord("COUNTERINCBY"_w, ADate, {.Int = AVal, .ScriptID = AScriptID});
}

void brxTCamController::LiveViewImageSave(double ADate, qint32 AScriptID)
{
    QueueWord("LIVEVIEWIMAGESAVE"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::ShootNoAF(double ADate, qint32 AIsBulb, qint32 AScriptID)
{
    QueueWord("SHOOTNOAF"_w, ADate, {.Int = AIsBulb, .ScriptID = AScriptID});
}

void brxTCamController::ShootNoAFRepeat(double ADate, qint32 AScriptID, qint32 ANum, double AInterval)
{
    // The text for the log is derived in the catalogue: 3 shots at 2.5 seconds appear as "3x2.5".
    QueueWord("SHOOTNOAFREPEAT"_w, ADate, {.Int = ANum, .Double = AInterval, .ScriptID = AScriptID});
}

void brxTCamController::ShootAF(double ADate, qint32 AScriptID)
{
    QueueWord("SHOOTAF"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::AutoFocusSet(double ADate, qint32 AScriptID)
{
    QueueWord("AUTOFOCUS_SET"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::BulbStart(double ADate, qint32 AScriptID)
{
    QueueWord("BULBSTART"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::BulbEnd(double ADate, qint32 AScriptID)
{
    QueueWord("BULBEND"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::LiveViewEnable(double ADate, qint32 AScriptID)
{
    QueueWord("LIVEVIEW_ENABLE"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::LiveViewDisable(double ADate, qint32 AScriptID)
{
    QueueWord("LIVEVIEW_DISABLE"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::LiveViewImageGet(double ADate, qint32 AScriptID)
{
    QueueWord("LIVEVIEWIMAGE_GET"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::LiveViewZoomListGet(double ADate)
{
    QueueWord("LIVEVIEWZOOMLIST_GET"_w, ADate);
}

void brxTCamController::LiveViewZoomSet(double ADate, qint32 AIndex, const QString &AReadable)
{
    QueueWord("LIVEVIEWZOOM_SET"_w, ADate, {.Int = AIndex, .Readable = AReadable});
}

void brxTCamController::LiveViewSetContrastAFArea(double ADate, qint32 X, qint32 Y)
{
    // The corner-free pair X, Y becomes one point, and the catalogue writes its text, such as
    // "(120, 80)".
    QueueWord("LIVEVIEWCONTRASTAFAREA_SET"_w, ADate, {.Point = QPoint(X, Y)});
}

void brxTCamController::LiveViewFocusStepSet(double ADate, double AValue, const QString &AReadable, qint32 AScriptID)
{
    QueueWord("LIVEVIEWFOCUSSTEP_SET"_w, ADate, {.Double = AValue, .Readable = AReadable, .ScriptID = AScriptID});
}

void brxTCamController::LiveViewFocusDriveSet(double ADate, qint32 ADrive, const QString &AReadable, qint32 AScriptID)
{
    QueueWord("LIVEVIEWFOCUSDRIVE_SET"_w, ADate, {.Int = ADrive, .Readable = AReadable, .ScriptID = AScriptID});
}

void brxTCamController::LiveViewContrastAutoFocusStart(double ADate)
{
    QueueWord("LIVEVIEWCONTRASTAF_START"_w, ADate);
}

void brxTCamController::LiveViewDOFPreviewSet(double ADate, qint32 AValue, const QString &AReadable)
{
    // No script id is given, so the default -1 goes through although the word's rule is Given.
    QueueWord("LIVEVIEWDOFPREVIEW_SET"_w, ADate, {.Int = AValue, .Readable = AReadable});
}

void brxTCamController::RecordMovieBegin(double ADate, qint32 AScriptID)
{
    QueueWord("RECORDMOVIE_BEGIN"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::RecordMovieEnd(double ADate, qint32 AScriptID)
{
    QueueWord("RECORDMOVIE_END"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::RecordMovieGet(double ADate, qint32 AScriptID)
{
    QueueWord("RECORDMOVIE_GET"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::ISOSet(double ADate, qint32 AIndex, const QString &AReadable, qint32 AScriptID)
{
    // The catalogue adds a flag that says whether the body takes settings by their list position,
    // so AIndex can be read accordingly.
    QueueWord("ISO_SET"_w, ADate, {.Int = AIndex, .Readable = AReadable, .ScriptID = AScriptID});
}

void brxTCamController::SaveMediaListGet(double ADate)
{
    QueueWord("SAVEMEDIALIST_GET"_w, ADate);
}

void brxTCamController::BatteryLevelGet(double ADate)
{
    QueueWord("BATTERYLEVEL_GET"_w, ADate);
}

void brxTCamController::ExposureStatusGet(double ADate)
{
    QueueWord("EXPOSURESTATUS_GET"_w, ADate);
}

void brxTCamController::IFStatusGet(double ADate)
{
    QueueWord("INTERNALFLASHSTATUS_GET"_w, ADate);
}

void brxTCamController::StackShotOpen(double ADate, qint32 AScriptID)
{
    QueueWord("STACKSHOTOPEN"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::StackShotClose(double ADate, qint32 AScriptID)
{
    QueueWord("STACKSHOTCLOSE"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::StackshotRailReturnToZero(double ADate, qint32 AScriptID)
{
    QueueWord("STACKSHOTRAILRETURNTOZERO"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::StackShotRailSetZero(double ADate, qint32 AScriptID)
{
    QueueWord("STACKSHOTRAILSETZERO"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::StackShotRailStop(double ADate, qint32 AScriptID)
{
    QueueWord("STACKSHOTRAILSTOP"_w, ADate, {.ScriptID = AScriptID});
}

void brxTCamController::StackshotRailMove(double ADate, float AValue, bool AImmediate,
                                          const QString &AReadable, qint32 AScriptID)
{
    // The float is widened to double, which shows its rounding: 0.1f becomes about 0.1000000015.
    // The log text therefore comes from AReadable and not from the number.
    QueueWord("STACKSHOTRAILMOVE"_w, ADate,
              {.Double = AValue, .Bool = AImmediate, .Readable = AReadable, .ScriptID = AScriptID});
}

// ---- reports ----

void brxTCamController::CamThreadCommandUpdate(brxTCommand *ACmd)
{
    // Logging comes first, so a handler of any later signal finds the log up to date.
    // OnCommandUpdate goes out last and for each report, even if no catalogue signal was raised.
    LogCommand(*ACmd);
    DispatchCommand(ACmd);
    Q_EMIT OnCommandUpdate(this, ACmd);
}

void brxTCamController::DispatchCommand(brxTCommand *ACmd)
{
    if (!FActive || !ACmd)
        return;
    // Comes before the catalogue lookup, so a script also hears of words without a signal and of
    // statuses the row does not ask for.
    if (ACmd->FScriptID >= 0)
        Q_EMIT OnScriptCmd(this, ACmd);
    // Stored before OnConnected is raised, so its handlers already read the fresh result.
    if (ACmd->FCommand == "CONNECT"_w)
        FSuccessfullyConnected = ACmd->FResValBool;

    const brxTCamCommandSpec *spec = brxTCamCommandCatalogue::Find(ACmd->FCommand);
    // The status number is turned into a bit and tested against the row. SHOOTAF asks for the
    // complete bit alone, so its started report stops here; a word with mask 0 does not get past
    // this test.
    if (!spec || (spec->Statuses & (1u << ACmd->FCommandStatus)) == 0)
        return;
    // Each alternative of the variant needs a lambda or the code will not compile. The one for
    // monostate does nothing.
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](brxTCamCommandSignal ASignal) {
                       Q_EMIT(this->*ASignal)
                       (this, ACmd);
                   },
                   [&](brxTCamSimpleSignal ASignal) {
                       Q_EMIT(this->*ASignal)
                       (this);
                   },
                   [&](brxTCamEventSignal ASignal) {
                       // A command report has no event word and no data, so handlers of this kind
                       // of signal must cope with an empty string and a null pointer.
                       Q_EMIT(this->*ASignal)
                       (this, QString(), nullptr);
                   },
               },
               spec->Event);
}

void brxTCamController::CamThreadEvent(const QString &AEvent, brxTCamEventData *AData)
{
    if (!FActive)
        return;
    // Returns before LogEvent, so a suppressed event leaves no trace in the log either.
    if (FSuppressExposureStatusEvent && AEvent == "EXPOSURESTATUS_CHANGE"_w)
        return;
    LogEvent(AEvent);

    const brxTCamEventSpec *spec = brxTCamEventCatalogue::Find(AEvent);
    if (!spec)
        return; // STACK_COUNT and the modules' own words only reach the log
    // The lambda for brxTCamSaveLiveViewData raises no signal: that type just marks events whose
    // data goes to a file.
    std::visit(Overloaded{
                   [&](brxTCamSimpleSignal ASignal) {
                       Q_EMIT(this->*ASignal)
                       (this);
                   },
                   [&](brxTCamEventSignal ASignal) {
                       Q_EMIT(this->*ASignal)
                       (this, AEvent, AData);
                   },
                   [&](brxTCamTextSignal ASignal) {
                       // Text signals are for debugging and stay silent otherwise. Missing data
                       // gives an empty text instead of a null access.
                       if (FDebug)
                           Q_EMIT(this->*ASignal)(this, AData ? AData->FEventValStr : QString());
                   },
                   [&](brxTCamSaveLiveViewData) { SaveLiveViewData(AData); },
               },
               spec->Action);
}

void brxTCamController::LogCommand(const brxTCommand &ACmd)
{
    if (!FDebug || CommandSkippedByLog(ACmd.FCommand))
        return;
    const auto id = static_cast<qint32>(ACmd.FID);
    // Looked up by id each time, because LogEvent puts entries at the front and so shifts the
    // positions of the commands.
    const int index = FLog.FindCommand(id);
    if (index < 0) {
        auto item = std::make_unique<brxTCamLogItem>();
        item->FContext = brxCommand;
        item->FCommandDesc = ACmd.FCommand;
        item->FCommandParamValStr = brxTCamLogItem::CommandParamText(ACmd);
        // The first report creates the entry as added, whatever the command's own status is; the
        // reports that follow move it on.
        item->FCommandStatus = brxAdded;
        item->FCommandDate = ACmd.FDate;
        item->FCommandID = id;
        // Taken before the move. Moving a unique_ptr hands over ownership but leaves the object
        // where it is, so the pointer stays valid.
        brxTCamLogItem *entry = item.get();
        const int position = FLog.Append(std::move(item));
        Q_EMIT OnLogUpdate(this, position, entry);
        return;
    }
    brxTCamLogItem &entry = FLog.At(index);
    // A time of 0 means "not yet". If neither time is set, the entry keeps its status, but
    // listeners are still told.
    const bool started = ACmd.FStarted > 0;
    const bool completed = ACmd.FCompleted > 0;
    if (started && !completed) {
        entry.FCommandStatus = brxStarted;
    } else if (started && completed) {
        entry.FCommandStatus = brxComplete;
        entry.FCommandSuccess = ACmd.FSuccess;
        entry.FCommandErrorCode = ACmd.FErrorCode;
        entry.FCommandErrorDesc = ACmd.FErrorDesc;
        // Measured up to the handling of this report, so the time it took to arrive is included.
        // Without a thread there is no clock to ask, and the completion time stands in.
        const qint64 now = FCamThread ? FCamThread->Clock().Monotonic().count() : ACmd.FCompleted;
        // Both times count nanoseconds, so a difference of 2500000 gives 2.5 ms.
        entry.FCommandElapsedms = static_cast<double>(now - ACmd.FStarted) / 1.0e6;
    }
    Q_EMIT OnLogUpdate(this, index, &entry);
}

void brxTCamController::LogEvent(const QString &AEvent)
{
    if (!FDebug || EventSkippedByLog(AEvent))
        return;
    auto item = std::make_unique<brxTCamLogItem>();
    item->FContext = brxEvent;
    item->FEventDesc = AEvent;
    brxTCamLogItem *entry = item.get();
    // Events go to the front and commands to the end, hence the fixed position 0 in the signal
    // below.
    FLog.Prepend(std::move(item));
    Q_EMIT OnLogUpdate(this, 0, entry);
}

QString brxTCamController::LiveViewDataFileName() const
{
    const QString folder = GetMyDocumentsFolder();
    if (folder.isEmpty())
        return QString();
    // One fixed name per body, with blanks turned into underscores: a body shown as "A B" gives a
    // name ending in "A_B.dat". A later save for the same body replaces the file.
    return folder + QStringLiteral("/VZN_LV_IMAGEDATA_") +
           ConvertBodyToString(FBody).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".dat");
}

void brxTCamController::SaveLiveViewData(const brxTCamEventData *AData)
{
    // Cleared before anything can fail, so one request leads to at most one attempt, and image
    // commands queued from now on no longer ask for the block.
    FDebug_Save_GetLiveViewImage_Data = false;
    const QString fileName = LiveViewDataFileName();
    if (fileName.isEmpty() || !AData) {
        qWarning("Live-view data block not saved: no documents folder or no data");
        return;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit. If opening or writing
    // fails, commit is not reached and an existing file keeps its old content.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(AData->FEventValStream) != AData->FEventValStream.size() || !file.commit())
        qWarning("Live-view data block not saved to %s: %s", qUtf8Printable(fileName),
                 qUtf8Printable(file.errorString()));
}
