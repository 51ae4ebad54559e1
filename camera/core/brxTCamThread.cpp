#include "camera/core/brxTCamThread.h"

#include "camera/core/brxCamWords.h"
#include "camera/core/brxTCamEventData.h"
#include "camera/core/brxTSystemCamClock.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>

#include <cmath>
#include <exception>
#include <stdexcept>

using namespace std::chrono;
namespace W = brxCamWords;

namespace {

constexpr double MsPerDay = 86400000.0;
// Due times further away than this are held as this far away; it keeps the conversion to
// a monotonic deadline far from overflow.
constexpr double MaxDueDistanceMs = 100.0 * 366 * MsPerDay;

// A command as the queue holds it before it runs: the word and parameters as posted,
// neither started nor completed.
std::unique_ptr<brxTCommand> Queued(qint64 AID, brxTManufacturer AMaker, brxTBody ABody,
                                    const TVZNCommandRecord &APosted)
{
    auto cmd = std::make_unique<brxTCommand>();
    cmd->FID = AID;
    cmd->FManufacturer = AMaker;
    cmd->FBody = ABody;
    cmd->FCommand = APosted.Command;
    cmd->FDateAdded = APosted.DateAdded;
    cmd->FDate = APosted.Date;
    cmd->FStarted = 0;
    cmd->FCompleted = 0;
    cmd->FParamValStr = APosted.ParamValStr;
    cmd->FParamValInt = APosted.ParamValInt;
    cmd->FParamValReadable = APosted.ParamValReadable;
    cmd->FParamValPoint = APosted.ParamValPt;
    cmd->FParamValDouble = APosted.ParamValDouble;
    cmd->FParamValBool = APosted.ParamValBool;
    cmd->FCommandStatus = brxAdded;
    cmd->FScriptID = APosted.ScriptID;
    return cmd;
}

// What a command was posted with, so that it can be queued again.
TVZNCommandRecord PostedOf(const brxTCommand &ACmd)
{
    TVZNCommandRecord posted;
    posted.Command = ACmd.FCommand;
    posted.DateAdded = ACmd.FDateAdded;
    posted.Date = ACmd.FDate;
    posted.ParamValStr = ACmd.FParamValStr;
    posted.ParamValInt = ACmd.FParamValInt;
    posted.ParamValReadable = ACmd.FParamValReadable;
    posted.ParamValPt = ACmd.FParamValPoint;
    posted.ParamValDouble = ACmd.FParamValDouble;
    posted.ParamValBool = ACmd.FParamValBool;
    posted.ScriptID = ACmd.FScriptID;
    return posted;
}

} // namespace

brxTCamThread::brxTCamThread(std::shared_ptr<const brxTCamClock> AClock, QObject *AParent)
    : QThread(AParent), FClock(AClock ? std::move(AClock) : std::make_shared<brxTSystemCamClock>()),
      FThreadWait(milliseconds(DefaultThreadWaitMS)), FPollInterval(milliseconds(DefaultPollIntervalMS))
{}

brxTCamThread::~brxTCamThread()
{
    if (isRunning())
        TerminateAndWait();
    brx::JoinThread(*this);
}

void brxTCamThread::AddCommand(double ADate, const QString &AValue, const QString &AParamsStr,
                               const QString &AParamsReadable, qint32 AParamsInt, QPoint AParamsPt,
                               double AParamsDouble, bool AParamsBool, qint32 AScriptID)
{
    TVZNCommandRecord record;
    record.Command = AValue;
    record.DateAdded = FClock->Now();
    record.Date = ADate;
    record.ParamValStr = AParamsStr;
    record.ParamValInt = AParamsInt;
    record.ParamValReadable = AParamsReadable;
    record.ParamValPt = AParamsPt;
    record.ParamValDouble = AParamsDouble;
    record.ParamValBool = AParamsBool;
    record.ScriptID = AScriptID;
    Post(std::move(record));
}

void brxTCamThread::Post(TVZNCommandRecord ARecord)
{
    FQueue.Post(std::move(ARecord));
}

void brxTCamThread::Terminate()
{
    FQueue.RequestStop();
}

bool brxTCamThread::TerminateAndWait(int ATimeoutMS)
{
    Terminate();
    QEventLoop loop;
    brx::OnThreadEnd(*this, &loop, [&loop] { loop.quit(); });
    if (ATimeoutMS >= 0)
        QTimer::singleShot(ATimeoutMS, &loop, &QEventLoop::quit);
    // The run may have ended between Terminate() and the connection.
    if (isRunning())
        loop.exec();
    if (isRunning())
        return false;
    // Taken in before the loop goes, with whatever the end left queued for it.
    brx::JoinThread(*this);
    return true;
}

QString brxTCamThread::FatalError() const
{
    const std::lock_guard lock(FFatalMutex);
    return FFatalError;
}

void brxTCamThread::run()
{
    QString fatal;
    try {
        RunLoop();
    } catch (const std::exception &e) {
        fatal = QString::fromLocal8Bit(e.what());
    } catch (...) {
        fatal = QStringLiteral("unknown exception");
    }
    if (!fatal.isEmpty()) {
        qWarning("Camera thread ended by an exception: %s", qUtf8Printable(fatal));
        const std::lock_guard lock(FFatalMutex);
        FFatalError = fatal;
    }
    // Whatever ended the run: nothing more is run or reported, and the driver closes a
    // session that is still open.
    FQueue.RequestStop();
    FQueue.DiscardAll();
    FList.clear();
    FDriver.reset();
    brx::EndOfRun(*this);
}

void brxTCamThread::RunLoop()
{
    FDriver = FDriverFactory ? FDriverFactory(FManufacturer) : nullptr;
    if (!FDriver)
        throw std::runtime_error("no camera driver for this maker");
    FDriver->SetOnEvent(
        [this](const QString &AEvent, brxTCamEventData *AData) { RelayEvent(AEvent, AData); });
    FLastPoll = MonoNow();

    // Where this loop differs from a plain one that sleeps a fixed time in every pass:
    // - The wait comes first and ends as soon as something is posted, so a command posted
    //   to an idle thread is taken and started at once; an idle thread without a session
    //   sleeps until it is given work, and one with a session wakes only for its polls.
    // - Due times, pauses, busy time-outs and polls are measured on the injectable
    //   monotonic clock, fixed when a command is taken: a change of the wall clock moves
    //   none of them, and tests run them on a clock of their own without sleeping.
    // - An exception ends the run cleanly (see run()) instead of the program.
    // Because an idle thread may sleep without limit, the tidy step runs before the wait:
    // a finished list is cleared in the pass that finished it, so no stale entry is seen
    // by the live-view de-duplication or counted in the next STACK_COUNT.
    while (!Terminated()) {
        TidyFinishedList();
        WaitForPass();
        TakeMessages();
        if (Terminated())
            break;
        PollDriver();
        RunNextCommand();
        ++FPasses;
    }
}

void brxTCamThread::TidyFinishedList()
{
    // Entries at or before the current index are done or skipped; once nothing is
    // pending, the skipped ones go too.
    if (Pending() || FList.empty())
        return;
    FList.clear();
    FCurrent = -1;
}

bool brxTCamThread::Pending() const
{
    return FCurrent < static_cast<int>(FList.size()) - 1;
}

void brxTCamThread::WaitForPass()
{
    if (Pending()) {
        FQueue.Wait(FThreadWait, false);
        return;
    }
    // Nothing to run: sleep until something is posted, waking for the polls while a
    // session is open.
    if (FDriver->Connected())
        FQueue.Wait(std::max(FThreadWait, FPollInterval), true);
    else
        FQueue.Wait(std::nullopt, true);
}

void brxTCamThread::TakeMessages()
{
    while (!Terminated()) {
        auto record = FQueue.Take();
        if (!record)
            return;
        TakeRecord(std::move(*record));
    }
}

void brxTCamThread::TakeRecord(TVZNCommandRecord ARecord)
{
    const QString &word = ARecord.Command;
    // A live-view timer must not flood a queue that a slow command holds.
    if (word == W::LIVEVIEWIMAGE_GET && FList.size() >= 2 &&
        FList.back().cmd->FCommand == W::LIVEVIEWIMAGE_GET)
        return;
    if (word == W::SHUTDOWN) {
        if (!FConnectRan)
            AddCommand(0, W::DISCONNECT, QString(), QStringLiteral("Remote"));
        AddCommand(0, W::TERMINATE_THREAD);
        return;
    }
    if (word == W::CANCEL)
        FCurrent = static_cast<int>(FList.size()) - 1;

    auto cmd = Queued(++FNextID, FManufacturer, FBody, ARecord);
    brxTCommand &added = *cmd;
    FList.push_back(Entry{std::move(cmd), DeadlineOf(ARecord.Date), {}});
    FPauseStart.reset();
    ReportCommand(added);
}

std::optional<nanoseconds> brxTCamThread::DeadlineOf(double ADate) const
{
    if (ADate == 0)
        return std::nullopt;
    // Taken once, when the command arrives: a later change of the wall clock moves
    // neither this deadline nor the ones behind it.
    // A date-time near today resolves to about a microsecond, so the distance is rounded
    // to whole microseconds: "now + 1000 ms" becomes exactly 1000 ms.
    const double distanceMs =
        std::clamp((ADate - FClock->Now()) * MsPerDay, -MaxDueDistanceMs, MaxDueDistanceMs);
    return MonoNow() + microseconds(std::llround(distanceMs * 1000.0));
}

qint64 brxTCamThread::Stamp() const
{
    return MonoNow().count();
}

void brxTCamThread::PollDriver()
{
    if (!FDriver->Connected())
        return;
    const nanoseconds now = MonoNow();
    if (now - FLastPoll <= FPollInterval)
        return;
    FLastPoll = now;
    FDriver->Poll();
    FStackCount = static_cast<qint32>(FList.size());
    RelayEvent(W::STACK_COUNT, nullptr);
}

void brxTCamThread::RunNextCommand()
{
    if (!Pending())
        return;
    // A command that is not yet due holds back everything queued after it.
    Entry &entry = FList[FCurrent + 1];
    if (entry.deadline && MonoNow() < *entry.deadline)
        return;

    ++FCurrent;
    brxTCommand &cmd = *entry.cmd;
    const bool pauseWaiting = cmd.FCommand == W::PAUSE && FPauseStart;
    if (!pauseWaiting)
        cmd.FStarted = Stamp();
    cmd.FCommandStatus = brxStarted;
    if (!pauseWaiting && !cmd.FDeviceBusy)
        ReportCommand(cmd);

    if (const ThreadWordFn threadWord = ThreadWord(cmd.FCommand)) {
        if ((this->*threadWord)(entry) == Flow::NextPass)
            return;
    } else if (const SessionWordFn sessionWord = SessionWord(cmd.FCommand)) {
        (this->*sessionWord)(cmd);
    } else if (FDriver->Connected()) {
        RunDriverWord(cmd);
    }
    // Without a session a driver word is not run: it completes unsuccessfully, error 0.
    Finish(FList[FCurrent]);
}

void brxTCamThread::RunDriverWord(brxTCommand &ACmd)
{
    if (const SessionWordFn ownWord = OpenSessionWord(ACmd.FCommand)) {
        (this->*ownWord)(ACmd);
        return;
    }
    FDriver->Execute(ACmd);
}

void brxTCamThread::Finish(Entry &AEntry)
{
    brxTCommand &cmd = *AEntry.cmd;
    if (!cmd.FDeviceBusy) {
        cmd.FCompleted = Stamp();
        if (cmd.FCommand == W::SHOOTNOAFREPEAT && cmd.FParamValInt > FRepeatCounter) {
            ++FRepeatCounter;
            AppendRepeat(AEntry);
        }
        cmd.FCommandStatus = brxComplete;
        ReportCommand(cmd);
        RemoveCurrent();
        return;
    }
    // Busy: run it again next pass, until it has stayed busy for too long.
    ++cmd.FRetries;
    if (cmd.FRetries == 1) {
        cmd.FRetryStarted = FClock->Now();
        AEntry.retryStarted = MonoNow();
    }
    if (MonoNow() - AEntry.retryStarted <= milliseconds(BusyTimeOutMS)) {
        --FCurrent;
        return;
    }
    cmd.FCompleted = Stamp();
    cmd.FCommandStatus = brxComplete;
    ReportCommand(cmd);
    RemoveCurrent();
    // Whatever was queued behind a command that stayed busy is skipped.
    AddCommand(0, W::CANCEL);
}

void brxTCamThread::AppendRepeat(const Entry &AEntry)
{
    const brxTCommand &shot = *AEntry.cmd;
    const qint64 intervalMs = static_cast<qint64>(std::trunc(shot.FParamValDouble * 1000.0));

    TVZNCommandRecord next = PostedOf(shot);
    next.Date = shot.FDate + static_cast<double>(intervalMs) / MsPerDay;
    auto repeat = Queued(++FNextID, shot.FManufacturer, shot.FBody, next);

    // A series queued "as soon as possible" keeps no deadline: its repeats follow one
    // another without waiting, as their dates count from 0.
    std::optional<nanoseconds> deadline;
    if (AEntry.deadline)
        deadline = *AEntry.deadline + milliseconds(intervalMs);
    FList.push_back(Entry{std::move(repeat), deadline, {}});
}

void brxTCamThread::RemoveCurrent()
{
    FList.erase(FList.begin() + FCurrent);
    --FCurrent;
}

void brxTCamThread::ReportCommand(brxTCommand &ACmd)
{
    if (Terminated() || !FOnCommandUpdate)
        return;
    CallOnCreatingThread([this, &ACmd] { FOnCommandUpdate(this, &ACmd); });
}

void brxTCamThread::RelayEvent(const QString &AEvent, brxTCamEventData *AData)
{
    if (Terminated() || !FOnEvent)
        return;
    const QString event =
        AEvent == W::STACK_COUNT ? AEvent + QLatin1Char(':') + QString::number(FStackCount.load()) : AEvent;
    CallOnCreatingThread([this, &event, AData] { FOnEvent(this, event, AData); });
}

void brxTCamThread::CallOnCreatingThread(const std::function<void()> &ACall)
{
    // An exception thrown by a handler must not unwind through the main thread's event
    // loop; it comes back here and ends the camera thread instead.
    brx::CallBlocking(this, ACall);
}

// ---- word tables ----

brxTCamThread::ThreadWordFn brxTCamThread::ThreadWord(const QString &AWord)
{
    static const QHash<QString, ThreadWordFn> table = {
        {W::TERMINATE_THREAD, &brxTCamThread::DoTerminateThread},
        {W::COMMENT, &brxTCamThread::DoComment},
        {W::NOP, &brxTCamThread::DoSucceedWithCode0},
        {W::SETTHREADWAIT, &brxTCamThread::DoSetThreadWait},
        {W::SETPOLLFREQ, &brxTCamThread::DoSetPollFreq},
        {W::CANCEL, &brxTCamThread::DoCancel},
        {W::SESSIONMSG, &brxTCamThread::DoSucceedWithCode0},
        {W::SENDUDPPACKET, &brxTCamThread::DoSucceedWithCode0},
        {W::BATCH_BEGIN, &brxTCamThread::DoBatchBegin},
        {W::BATCH_END, &brxTCamThread::DoBatchEnd},
        {W::PAUSE, &brxTCamThread::DoPause},
        {W::DSUSBCONNECT, &brxTCamThread::DoDSUSBConnect},
        {W::DSUSBDISCONNECT, &brxTCamThread::DoDSUSBDisconnect},
    };
    return table.value(AWord, nullptr);
}

brxTCamThread::SessionWordFn brxTCamThread::SessionWord(const QString &AWord)
{
    static const QHash<QString, SessionWordFn> table = {
        {W::CONNECT, &brxTCamThread::DoConnect},
        {W::DISCONNECT, &brxTCamThread::DoDisconnect},
    };
    return table.value(AWord, nullptr);
}

brxTCamThread::SessionWordFn brxTCamThread::OpenSessionWord(const QString &AWord)
{
    static const QHash<QString, SessionWordFn> table = {
        {W::COUNTERCLEAR, &brxTCamThread::DoCounterClear},
        {W::COUNTERINCBY, &brxTCamThread::DoCounterIncBy},
        {W::LIVEVIEWIMAGESAVE, &brxTCamThread::DoSucceed},
        {W::IMAGEQUALITYSIZELIST_GET, &brxTCamThread::DoCanonImageQualitySize},
        {W::IMAGEQUALITYSIZE_GET, &brxTCamThread::DoCanonImageQualitySize},
        {W::IMAGEQUALITYSIZE_SET, &brxTCamThread::DoCanonImageQualitySize},
    };
    return table.value(AWord, nullptr);
}

// ---- thread-level words ----

brxTCamThread::Flow brxTCamThread::DoTerminateThread(Entry &)
{
    Terminate();
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoComment(Entry &AEntry)
{
    // A comment marked as an error completes with code 10.
    AEntry.cmd->SetErrorCode(AEntry.cmd->FParamValBool ? 10 : 0);
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoSucceedWithCode0(Entry &AEntry)
{
    AEntry.cmd->SetErrorCode(0);
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoSetThreadWait(Entry &AEntry)
{
    brxTCommand &cmd = *AEntry.cmd;
    if (cmd.FParamValInt < 0) {
        cmd.FSuccess = false;
        cmd.FErrorDesc = QStringLiteral("The thread wait must be 0 ms or more");
        return Flow::Continue;
    }
    FThreadWait = milliseconds(cmd.FParamValInt);
    cmd.SetErrorCode(0);
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoSetPollFreq(Entry &AEntry)
{
    brxTCommand &cmd = *AEntry.cmd;
    if (cmd.FParamValInt < 1) {
        cmd.FSuccess = false;
        cmd.FErrorDesc = QStringLiteral("The poll rate must be at least 1 Hz");
        return Flow::Continue;
    }
    FPollInterval = milliseconds(1000 / cmd.FParamValInt);
    cmd.SetErrorCode(0);
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoCancel(Entry &AEntry)
{
    brxTCommand &cmd = *AEntry.cmd;
    cmd.FSuccess = true;
    cmd.FCommandStatus = brxComplete;
    cmd.FCompleted = Stamp();
    ReportCommand(cmd);
    if (FList.back().cmd->FCommand == W::DISCONNECT) {
        // A disconnect queued behind the cancel still runs; the skipped entries wait for
        // the list to empty and the cancel finishes like any other command.
        return Flow::Continue;
    }
    FList.erase(FList.begin(), FList.begin() + FCurrent);
    FCurrent = 0;
    return Flow::NextPass;
}

brxTCamThread::Flow brxTCamThread::DoBatchBegin(Entry &AEntry)
{
    AEntry.cmd->FSuccess = true;
    FRepeatCounter = 1;
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoBatchEnd(Entry &AEntry)
{
    AEntry.cmd->FSuccess = true;
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoPause(Entry &AEntry)
{
    brxTCommand &cmd = *AEntry.cmd;
    if (!FPauseStart) {
        FPauseStart = MonoNow();
        cmd.FStarted = Stamp();
    }
    if (MonoNow() - *FPauseStart <= milliseconds(cmd.FParamValInt)) {
        --FCurrent; // the pause stays next
        return Flow::NextPass;
    }
    cmd.FSuccess = true;
    FPauseStart.reset();
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoDSUSBConnect(Entry &AEntry)
{
    FDriver->DSUSBConnect(*AEntry.cmd);
    return Flow::Continue;
}

brxTCamThread::Flow brxTCamThread::DoDSUSBDisconnect(Entry &AEntry)
{
    FDriver->DSUSBDisconnect(*AEntry.cmd);
    return Flow::Continue;
}

// ---- session words ----

void brxTCamThread::DoConnect(brxTCommand &ACmd)
{
    const std::optional<brxTBody> body = ConvertStringToBody(ACmd.FParamValStr);
    if (!body) {
        // Connecting some other body than the one asked for would drive the wrong module.
        ACmd.FSuccess = false;
        ACmd.FErrorDesc = QStringLiteral("Unknown camera body: ") + ACmd.FParamValStr;
        return;
    }
    FBody = *body;
    ACmd.FBody = *body;
    FDriver->Connect(ACmd);
    FConnectRan = true;
}

void brxTCamThread::DoDisconnect(brxTCommand &ACmd)
{
    FDriver->Disconnect(ACmd);
}

// ---- words answered by the thread while a session is open ----

void brxTCamThread::DoCounterClear(brxTCommand &ACmd)
{
    FCounter = 0;
    ACmd.FResValInt = FCounter;
    ACmd.FSuccess = true;
}

void brxTCamThread::DoCounterIncBy(brxTCommand &ACmd)
{
    FCounter += ACmd.FParamValInt;
    ACmd.FResValInt = FCounter;
    ACmd.FSuccess = true;
}

void brxTCamThread::DoSucceed(brxTCommand &ACmd)
{
    ACmd.FSuccess = true;
}

void brxTCamThread::DoCanonImageQualitySize(brxTCommand &ACmd)
{
    if (FManufacturer == brxCanon)
        ACmd.SetErrorCode(0); // Canon bodies have no separate image size
    else
        FDriver->Execute(ACmd);
}
