#pragma once

#include "camera/core/brxTBody.h"
#include "camera/core/brxTCamClock.h"
#include "camera/core/brxTCamDriver.h"
#include "camera/core/brxTCamPostingQueue.h"
#include "camera/core/brxTCommand.h"
#include "camera/core/brxTManufacturer.h"

#include <QPoint>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class brxTCamEventData;

// The only thread that talks to a camera. It owns the driver of the connection's maker,
// runs the posted commands one at a time in the order they were queued while honouring
// their due times, lets the driver poll at the poll interval, and reports every status
// change and every camera event to the thread that created it (the main thread) as a
// synchronous call: the camera thread waits until the handler has returned, so the
// command and event data stay valid during the handler and are freed right after.
//
// Everything but the posting queue belongs to the camera thread alone. A handler must not
// wait for the camera thread; end it with TerminateAndWait, which keeps serving reports.
class brxTCamThread : public QThread
{
    Q_OBJECT

public:
    using CommandUpdateHandler = std::function<void(brxTCamThread *ASender, brxTCommand *ACmd)>;
    using EventHandler =
        std::function<void(brxTCamThread *ASender, const QString &AEvent, brxTCamEventData *AData)>;
    using DriverFactory = std::function<std::unique_ptr<brxTCamDriver>(brxTManufacturer)>;

    static constexpr int DefaultThreadWaitMS = 20;
    static constexpr int DefaultPollIntervalMS = 200;
    static constexpr int BusyTimeOutMS = 10000;

    // Without a clock the thread reads the system clocks.
    explicit brxTCamThread(std::shared_ptr<const brxTCamClock> AClock = nullptr, QObject *AParent = nullptr);
    ~brxTCamThread() override;

    // Set before start().
    brxTManufacturer FManufacturer = brxNikon;
    CommandUpdateHandler FOnCommandUpdate;
    EventHandler FOnEvent;
    DriverFactory FDriverFactory;

    // Posts one command; any thread may call it. A record posted after the run ended is
    // never read.
    void AddCommand(double ADate, const QString &AValue, const QString &AParamsStr = QString(),
                    const QString &AParamsReadable = QString(), qint32 AParamsInt = 0, QPoint AParamsPt = {},
                    double AParamsDouble = 0, bool AParamsBool = false, qint32 AScriptID = -1);
    void Post(TVZNCommandRecord ARecord);

    // Asks the loop to end after the current pass; reports stop at once.
    void Terminate();
    bool Terminated() const { return FQueue.StopRequested(); }

    // Makes the loop look at its clock again now instead of after its wait.
    void Wake() { FQueue.Wake(); }

    // Called on the creating thread: requests termination and runs a local event loop,
    // serving the thread's reports, until the run has ended or ATimeoutMS (-1: no limit)
    // has passed. True when the run has ended.
    bool TerminateAndWait(int ATimeoutMS = -1);

    // The clock the thread reads; FStarted and FCompleted of its commands are
    // Monotonic() values of this clock in nanoseconds.
    const brxTCamClock &Clock() const { return *FClock; }

    // The number of entries of the command list at the last poll.
    qint32 StackCount() const { return FStackCount.load(); }

    // The number of loop passes finished so far. A pass that begins after a post, a Wake
    // or a clock change has taken what was posted and looked at the clock as it then
    // stood, so waiting for the pass after next waits for that event, not for time.
    quint64 Passes() const { return FPasses.load(); }

    // Why the run ended early: the text of an exception that escaped a driver method, a
    // report handler or the loop; empty after a normal end.
    QString FatalError() const;

protected:
    void run() override;

private:
    struct Entry
    {
        std::unique_ptr<brxTCommand> cmd;
        std::optional<std::chrono::nanoseconds> deadline; // monotonic due time
        std::chrono::nanoseconds retryStarted{};          // monotonic time of the first busy retry
    };
    enum class Flow
    {
        Continue, // on to the session words, the driver and the finish
        NextPass, // this pass is over for the command
    };
    using ThreadWordFn = Flow (brxTCamThread::*)(Entry &);
    using SessionWordFn = void (brxTCamThread::*)(brxTCommand &);

    void RunLoop();
    void TidyFinishedList();
    void WaitForPass();
    void TakeMessages();
    void TakeRecord(TVZNCommandRecord ARecord);
    void PollDriver();
    void RunNextCommand();
    void RunDriverWord(brxTCommand &ACmd);
    void Finish(Entry &AEntry);
    void AppendRepeat(const Entry &AEntry);
    void RemoveCurrent();
    bool Pending() const;

    std::optional<std::chrono::nanoseconds> DeadlineOf(double ADate) const;
    qint64 Stamp() const;
    std::chrono::nanoseconds MonoNow() const { return FClock->Monotonic(); }

    void ReportCommand(brxTCommand &ACmd);
    void RelayEvent(const QString &AEvent, brxTCamEventData *AData);
    void CallOnCreatingThread(const std::function<void()> &ACall);

    // Thread-level words.
    Flow DoTerminateThread(Entry &AEntry);
    Flow DoComment(Entry &AEntry);
    Flow DoSucceedWithCode0(Entry &AEntry);
    Flow DoSetThreadWait(Entry &AEntry);
    Flow DoSetPollFreq(Entry &AEntry);
    Flow DoCancel(Entry &AEntry);
    Flow DoBatchBegin(Entry &AEntry);
    Flow DoBatchEnd(Entry &AEntry);
    Flow DoPause(Entry &AEntry);
    Flow DoDSUSBConnect(Entry &AEntry);
    Flow DoDSUSBDisconnect(Entry &AEntry);
    // Session words.
    void DoConnect(brxTCommand &ACmd);
    void DoDisconnect(brxTCommand &ACmd);
    // Words the thread answers for the driver while a session is open.
    void DoCounterClear(brxTCommand &ACmd);
    void DoCounterIncBy(brxTCommand &ACmd);
    void DoSucceed(brxTCommand &ACmd);
    void DoCanonImageQualitySize(brxTCommand &ACmd);

    static ThreadWordFn ThreadWord(const QString &AWord);
    static SessionWordFn SessionWord(const QString &AWord);
    static SessionWordFn OpenSessionWord(const QString &AWord);

    const std::shared_ptr<const brxTCamClock> FClock;
    brxTCamPostingQueue FQueue;
    std::atomic<qint32> FStackCount{0};
    std::atomic<quint64> FPasses{0};
    mutable std::mutex FFatalMutex;
    QString FFatalError;

    // Camera thread only.
    std::unique_ptr<brxTCamDriver> FDriver;
    std::vector<Entry> FList;
    int FCurrent = -1;
    qint64 FNextID = -1;
    std::chrono::nanoseconds FThreadWait;
    std::chrono::nanoseconds FPollInterval;
    std::chrono::nanoseconds FLastPoll{};
    std::optional<std::chrono::nanoseconds> FPauseStart;
    qint32 FRepeatCounter = 1;
    qint32 FCounter = 0;
    bool FConnectRan = false;
    brxTBody FBody = brxNikon1V3;
};
