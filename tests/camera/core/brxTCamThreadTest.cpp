/*
 * Runs a real brxTCamThread against a scripted driver and a clock that the tests move by hand, and
 * checks its reports, its driver calls and its timing. A test starts the thread, posts command
 * words and spins the main event loop until the recorded reports show the state it needs. The
 * reports and events are recorded and read on the main thread, so those lists need no lock.
 * Waiting for a count proves that something happened; to prove that nothing did, a test calls
 * RunPass first and then looks at the counts. Several tests stop exactly at a time limit and then
 * step 1 ms past it, which pins down limits that have to be exceeded, not just reached.
 */
#include "camera/core/brxTCamThread.h"
#include "camera/core/brxTCamEventData.h"
#include "tests/camera/fakes/brxTFakeCamClock.h"
#include "tests/camera/fakes/brxTFakeCamDriver.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

// Readable QString values in failure messages.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

using namespace std::chrono_literals;

namespace {

// One report as it stood when the handler ran. The handler gets a pointer to a command whose
// status goes on changing, so the fields are copied and no test depends on how long the command
// lives.
struct Report
{
    qint64 id;
    QString word;
    brxTCommandStatus status;
    bool success;
    qint32 errorCode;
    QString errorDesc;
    bool busy;
    QString readable;
    double date;
    qint32 resValInt;

    // The word with its status number, as in COMMENT/0 for added, COMMENT/1 for started and
    // COMMENT/2 for complete, so a whole sequence can be compared as one list.
    QString Text() const { return word + QLatin1Char('/') + QString::number(status); }
};

// Command dates are in days, so a time in milliseconds is divided by this: 3600000 / MsPerDay is
// 1/24 of a day, one hour.
constexpr double MsPerDay = 86400000.0;

// A camera thread on a fake driver and a fake clock; every report is recorded on the main
// thread, where the handlers run.
class CamThreadTest : public ::testing::Test
{
protected:
    // The maker, the driver factory and both handlers are set before start(), so the thread cannot
    // run a pass without them.
    void Start(brxTManufacturer AMaker = brxNikon)
    {
        FThread.FManufacturer = AMaker;
        FThread.FDriverFactory = brxTFakeCamDriver::Factory(FScript);
        FThread.FOnCommandUpdate = [this](brxTCamThread *, brxTCommand *ACmd) {
            FReports.push_back(Report{ACmd->FID, ACmd->FCommand, ACmd->FCommandStatus, ACmd->FSuccess,
                                      ACmd->FErrorCode, ACmd->FErrorDesc, ACmd->FDeviceBusy,
                                      ACmd->FParamValReadable, ACmd->FDate, ACmd->FResValInt});
            // Called after the report has been recorded, so a hook finds its own report in
            // FReports, and one that throws still leaves it there. The test for null is needed
            // because hooks clear themselves once they have fired.
            if (FOnReport)
                FOnReport(*ACmd);
        };
        FThread.FOnEvent = [this](brxTCamThread *, const QString &AEvent, brxTCamEventData *) {
            FEvents.append(AEvent);
        };
        FThread.start();
    }

    // The handlers capture this fixture, and FReports is destroyed before FThread because it is
    // declared later, so the thread has to end here. This also runs after tests whose thread has
    // already ended, and must succeed then too.
    void TearDown() override { EXPECT_TRUE(FThread.TerminateAndWait(5000)); }

    // A date of 0 means due at once. The order differs from AddCommand's: the integer comes before
    // the string here, so take care when adding arguments.
    void Post(const QString &AWord, double ADate = 0, int AInt = 0, const QString &AStr = QString(),
              double ADouble = 0, bool ABool = false)
    {
        FThread.AddCommand(ADate, AWord, AStr, QString(), AInt, {}, ADouble, ABool, -1);
    }

    // Waits for one completion more than there was before, so a reconnect is not satisfied by the
    // first CONNECT. It looks at the completion alone, not at its success, and the body name has
    // to suit the maker given to Start.
    void Connect(brxTManufacturer AMaker = brxNikon)
    {
        const int before = Completed(QStringLiteral("CONNECT"));
        Post(QStringLiteral("CONNECT"), 0, 0,
             AMaker == brxNikon ? QStringLiteral("Nikon D850") : QStringLiteral("R5"));
        ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("CONNECT")) == before + 1; }));
    }

    // A shot due in an hour, AWord, CANCEL and DISCONNECT, taken in one pass (posted while
    // the thread reports the shot); waits for the DISCONNECT. The cancel skips the shot and
    // AWord, which stay in the list until the DISCONNECT has finished it.
    void CancelBehindADueShotThenDisconnect(const QString &AWord)
    {
        FOnReport = [this, AWord](brxTCommand &ACmd) {
            if (ACmd.FCommand == QLatin1String("SHOOTNOAF")) {
                Post(AWord);
                Post(QStringLiteral("CANCEL"));
                Post(QStringLiteral("DISCONNECT"));
                // Last: clearing the handler destroys this lambda and its captures.
                FOnReport = nullptr;
            }
        };
        // The clock is not moved in this helper, so the shot cannot come due and holds back what
        // is queued behind it.
        Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 3600000 / MsPerDay);
        // The count covers the whole test, so the helper works once per test and only if no
        // DISCONNECT has completed before.
        ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("DISCONNECT")) == 1; }));
    }

    // Spins the main thread's event loop, which serves the thread's reports, until the
    // condition holds or a real-time limit has passed.
    static bool WaitFor(const std::function<bool()> &ACondition, int ALimitMs = 5000)
    {
        // Running into the limit only returns false, so callers wrap the call in ASSERT_TRUE or
        // EXPECT_TRUE to make the test fail.
        return vtest::WaitFor(ACondition, ALimitMs);
    }

    // Waits until the thread has run a whole pass that began after this call, serving its
    // reports: everything posted before has been taken, and the clock as it stands has
    // been looked at. The thread is woken for it, since an idle one may sleep long.
    void RunPass()
    {
        // The pass under way may have taken its messages already; the one after it has not.
        const quint64 target = FThread.Passes() + 2;
        // With 7 passes done the eighth may be under way, so the target is 9. The wake is repeated
        // at each check because the thread may fall asleep again between those two passes.
        ASSERT_TRUE(WaitFor([&] {
            FThread.Wake();
            return FThread.Passes() >= target;
        }));
    }

    // The clock moves before the wake, so the woken pass sees the new time. This does not wait for
    // that pass.
    void Advance(std::chrono::milliseconds AStep)
    {
        FClock->Advance(AStep);
        FThread.Wake();
    }

    // Counts reports, not commands: a restarted PAUSE counts twice as started.
    int Count(const QString &AWord, brxTCommandStatus AStatus) const
    {
        return static_cast<int>(std::count_if(FReports.begin(), FReports.end(), [&](const Report &r) {
            return r.word == AWord && r.status == AStatus;
        }));
    }
    int Completed(const QString &AWord) const { return Count(AWord, brxComplete); }
    // Null if the word was never reported. The pointer goes into FReports, so use it before the
    // event loop runs again: the next report may move the vector's storage.
    const Report *LastReport(const QString &AWord) const
    {
        for (auto it = FReports.rbegin(); it != FReports.rend(); ++it)
            if (it->word == AWord)
                return &*it;
        return nullptr;
    }
    // The driver calls without the polls.
    QStringList CommandCalls() const
    {
        // How many polls there are depends on how far the clock has moved. Tests that compare
        // Calls() directly leave the clock standing, so no poll comes due in them.
        QStringList calls = FScript->Calls();
        calls.removeAll(QStringLiteral("Poll"));
        return calls;
    }
    QStringList ReportTexts() const
    {
        QStringList texts;
        for (const Report &r : FReports)
            texts.append(r.Text());
        return texts;
    }

    std::shared_ptr<brxTFakeCamClock> FClock = std::make_shared<brxTFakeCamClock>();
    std::shared_ptr<brxTFakeCamScript> FScript = std::make_shared<brxTFakeCamScript>();
    // Built from FClock, so it has to be declared after it.
    brxTCamThread FThread{FClock};
    std::vector<Report> FReports;
    QStringList FEvents;
    // Lets a test post several commands from inside a report, while the thread waits, so that one
    // pass takes them all. Posts from the test body could be spread over several passes.
    std::function<void(brxTCommand &)> FOnReport;
};

TEST_F(CamThreadTest, ReportsAddedStartedCompleteInOrder)
{
    Start();
    // Posted while the thread waits in a report, so both are taken in the next pass.
    FOnReport = [&](brxTCommand &ACmd) {
        if (ACmd.FCommand == QLatin1String("COMMENT") && ACmd.FCommandStatus == brxStarted) {
            Post(QStringLiteral("CONNECT"), 0, 0, QStringLiteral("Nikon D850"));
            Post(QStringLiteral("SHOOTNOAF"));
            // Last: clearing the handler destroys this lambda and its captures.
            FOnReport = nullptr;
        }
    };
    Post(QStringLiteral("COMMENT"), 0, 0, QString(), 0, true);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTNOAF")) == 1; }));

    // CONNECT and SHOOTNOAF are taken together, so both are reported added before either starts.
    // After that each one completes before the next starts.
    EXPECT_EQ(ReportTexts(), (QStringList{"COMMENT/0", "COMMENT/1", "COMMENT/2", "CONNECT/0", "SHOOTNOAF/0",
                                          "CONNECT/1", "CONNECT/2", "SHOOTNOAF/1", "SHOOTNOAF/2"}));
    // Ids count up from 0 in the order of adding; entries 3 and 4 are the added reports of CONNECT
    // and SHOOTNOAF.
    EXPECT_EQ(FReports[0].id, 0);
    EXPECT_EQ(FReports[3].id, 1);
    EXPECT_EQ(FReports[4].id, 2);
    // A comment marked as an error completes with code 10 and the maker's text for it.
    EXPECT_FALSE(FReports[2].success);
    EXPECT_EQ(FReports[2].errorCode, 10);
    EXPECT_EQ(FReports[2].errorDesc, QStringLiteral("Unable to close module"));
    EXPECT_TRUE(LastReport(QStringLiteral("SHOOTNOAF"))->success);
    // COMMENT is answered by the thread itself and leaves no driver call.
    EXPECT_EQ(FScript->Calls(), (QStringList{"Connect", "SHOOTNOAF"}));
}

TEST_F(CamThreadTest, DueTimeHoldsBackEverythingBehindIt)
{
    Start();
    Connect();
    Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 5000 / MsPerDay, 1);
    // Has no due time of its own, yet it must wait, because the list runs strictly in order.
    Post(QStringLiteral("SHOOTAF"));
    RunPass();
    EXPECT_EQ(FScript->ExecuteCount(), 0);

    // Moving the wall clock a day ahead changes nothing: the wait is measured on the
    // monotonic clock from the moment the command arrived.
    FClock->SetNow(FClock->Now() + 1);
    // One millisecond short of the 5000 ms.
    Advance(4999ms);
    RunPass();
    EXPECT_EQ(FScript->ExecuteCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("SHOOTAF"), brxStarted), 0);

    // 5001 ms in all, which is past the due time by more than the rounding of a date held as a
    // double in days.
    Advance(2ms);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTAF")) == 1; }));
    EXPECT_EQ(CommandCalls(), (QStringList{"Connect", "SHOOTNOAF", "SHOOTAF"}));
}

TEST_F(CamThreadTest, WallClockSetBackDoesNotStallTheQueue)
{
    Start();
    Connect();
    Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 1000 / MsPerDay);
    // The due time is fixed when the thread takes the command, before it reports it added.
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("SHOOTNOAF"), brxAdded) == 1; }));
    // If the due time were compared with the wall clock, the shot would now be a day and a second
    // away and the wait below would run out.
    FClock->SetNow(FClock->Now() - 1); // a day back
    Advance(1001ms);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTNOAF")) == 1; }));
}

TEST_F(CamThreadTest, PauseWaitsWhileTheLoopKeepsTakingAndPolling)
{
    Start();
    Connect();
    Post(QStringLiteral("PAUSE"), 0, 1000);
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("PAUSE"), brxStarted) == 1; }));

    // Less than the pause of 1000 ms, but more than the default poll interval, so a poll comes due
    // while the pause is still running.
    Advance(600ms);
    Post(QStringLiteral("SHOOTAF"));
    // The loop still takes posted commands and polls the camera during the pause.
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("SHOOTAF"), brxAdded) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return FScript->CallCount(QStringLiteral("Poll")) >= 1; }));
    // Queuing restarts the pause, which reports started once more.
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("PAUSE"), brxStarted) == 2; }));
    RunPass(); // the restart takes its time after the report returns

    // The pause began again at 600 ms, so this reaches 1600 ms, exactly its length after the
    // restart, and it must still be waiting. Without the restart it would have ended long before;
    // at 1601 ms it does end.
    Advance(1000ms);
    RunPass();
    EXPECT_EQ(Completed(QStringLiteral("PAUSE")), 0);
    Advance(1ms);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTAF")) == 1; }));
    EXPECT_TRUE(LastReport(QStringLiteral("PAUSE"))->success);
}

TEST_F(CamThreadTest, CancelDropsEverythingQueuedBeforeIt)
{
    Start();
    Connect();
    // Due in an hour, so none of the shots behind it can start before the CANCEL has been taken,
    // however the posts are spread over passes.
    Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 3600000 / MsPerDay);
    for (int i = 0; i < 4; ++i)
        Post(QStringLiteral("SHOOTAF"));
    Post(QStringLiteral("CANCEL"));
    Post(QStringLiteral("AUTOFOCUS_SET"));
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("AUTOFOCUS_SET")) == 1; }));

    EXPECT_EQ(CommandCalls(), (QStringList{"Connect", "AUTOFOCUS_SET"}));
    EXPECT_EQ(Count(QStringLiteral("CANCEL"), brxAdded), 1);
    EXPECT_EQ(Count(QStringLiteral("CANCEL"), brxStarted), 1);
    EXPECT_EQ(Completed(QStringLiteral("CANCEL")), 1);
    EXPECT_TRUE(LastReport(QStringLiteral("CANCEL"))->success);
    // Dropped commands get neither a started nor a completion report, so code that waits for one
    // of them to complete would wait for ever.
    EXPECT_EQ(Count(QStringLiteral("SHOOTAF"), brxStarted), 0);
    EXPECT_EQ(Completed(QStringLiteral("SHOOTAF")), 0);
}

TEST_F(CamThreadTest, CancelBeforeADisconnectStillRunsTheDisconnect)
{
    Start();
    Connect();
    CancelBehindADueShotThenDisconnect(QStringLiteral("SHOOTAF"));
    EXPECT_EQ(CommandCalls(), (QStringList{"Connect", "Disconnect"}));
    EXPECT_EQ(Completed(QStringLiteral("CANCEL")), 2); // its completion is reported twice
    EXPECT_TRUE(LastReport(QStringLiteral("DISCONNECT"))->success);
}

// After the DISCONNECT the thread is idle without a session and sleeps until the next
// post (no RunPass here): the skipped entries must not outlive the pass that finished
// the list.
TEST_F(CamThreadTest, StaleEntryDoesNotSwallowALaterLiveViewRequest)
{
    Start();
    Connect();
    CancelBehindADueShotThenDisconnect(QStringLiteral("LIVEVIEWIMAGE_GET"));
    // Makes sure that the first request did enter the list; otherwise the second one below would
    // prove nothing.
    ASSERT_EQ(Count(QStringLiteral("LIVEVIEWIMAGE_GET"), brxAdded), 1);

    // A request already in the list makes the thread drop a later one without an added report, so
    // a leftover entry would swallow this one and the wait would run out.
    Post(QStringLiteral("LIVEVIEWIMAGE_GET"));
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("LIVEVIEWIMAGE_GET")) == 1; }));
    EXPECT_EQ(Count(QStringLiteral("LIVEVIEWIMAGE_GET"), brxAdded), 2);
    // The single start belongs to the second request; the cancelled one never ran.
    EXPECT_EQ(Count(QStringLiteral("LIVEVIEWIMAGE_GET"), brxStarted), 1);
}

TEST_F(CamThreadTest, StaleEntryIsNotCountedAfterAReconnect)
{
    Start();
    Connect();
    CancelBehindADueShotThenDisconnect(QStringLiteral("LIVEVIEWIMAGE_GET"));
    Connect();
    // Leaves only events raised after the reconnect, so the first one below carries the new
    // session's count.
    FEvents.clear();
    Advance(201ms);
    ASSERT_TRUE(WaitFor([&] { return !FEvents.isEmpty(); }));
    EXPECT_EQ(FEvents.first().toStdString(), "STACK_COUNT:0");
    EXPECT_EQ(FThread.StackCount(), 0);
}

TEST_F(CamThreadTest, BusyIsRetriedUntilTheTimeOutThenCancelsTheRest)
{
    Start();
    Connect();
    // The scripted result stays in force for each later call, so the shot is busy at every retry.
    FScript->SetResult(QStringLiteral("SHOOTNOAF"), brxTCommand::NikonBusyCode);
    Post(QStringLiteral("SHOOTNOAF"));
    Post(QStringLiteral("SHOOTAF"));
    // Retried every pass while the clock stands still.
    ASSERT_TRUE(WaitFor([&] { return FScript->CallCount(QStringLiteral("SHOOTNOAF")) >= 3; }));
    Advance(10000ms);
    // At exactly 10000 ms the time-out has not been exceeded, so the calls must still grow beyond
    // this number.
    const int callsAtLimit = FScript->CallCount(QStringLiteral("SHOOTNOAF"));
    ASSERT_TRUE(WaitFor([&] { return FScript->CallCount(QStringLiteral("SHOOTNOAF")) > callsAtLimit; }));
    EXPECT_EQ(Completed(QStringLiteral("SHOOTNOAF")), 0);

    Advance(1ms);
    // The test posts no CANCEL; the thread adds it itself when the busy shot runs out of time at
    // 10001 ms.
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("CANCEL")) == 1; }));
    // Retries are not reported, so there is one start however many calls the driver got.
    EXPECT_EQ(Count(QStringLiteral("SHOOTNOAF"), brxStarted), 1);
    const Report *shot = LastReport(QStringLiteral("SHOOTNOAF"));
    EXPECT_EQ(shot->status, brxComplete);
    EXPECT_TRUE(shot->busy);
    EXPECT_FALSE(shot->success);
    EXPECT_EQ(shot->errorCode, brxTCommand::NikonBusyCode);
    EXPECT_EQ(Count(QStringLiteral("CANCEL"), brxAdded), 1);
    // Gives the thread a further pass in which SHOOTAF would run if the CANCEL had not dropped it.
    // The shot pointer is not used after this, since new reports may invalidate it.
    RunPass();
    EXPECT_EQ(FScript->CallCount(QStringLiteral("SHOOTAF")), 0);
}

TEST_F(CamThreadTest, ShootNoAFRepeatAppendsItsRepeatsAtTheInterval)
{
    Start();
    Connect();
    const double due = FClock->Now() + 1000 / MsPerDay;
    Post(QStringLiteral("BATCH_BEGIN"));
    // Three shots, 2.0 seconds apart, the first due in one second.
    Post(QStringLiteral("SHOOTNOAFREPEAT"), due, 3, QString(), 2.0);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("BATCH_BEGIN")) == 1; }));

    const int expectedShots[] = {1, 1, 2, 2, 3};
    // The steps add up to 1000, 2999, 3000, 4999 and 5000 ms, so each repeat is checked 1 ms
    // before its time and again at it.
    const std::chrono::milliseconds steps[] = {1000ms, 1999ms, 1ms, 1999ms, 1ms};
    for (int i = 0; i < 5; ++i) {
        Advance(steps[i]);
        ASSERT_TRUE(
            WaitFor([&] { return Completed(QStringLiteral("SHOOTNOAFREPEAT")) == expectedShots[i]; }));
        // Where the expected number has not changed, the wait above returns at once; it takes this
        // pass to show that no shot came early.
        RunPass();
        EXPECT_EQ(FScript->CallCount(QStringLiteral("SHOOTNOAFREPEAT")), expectedShots[i]) << "step " << i;
    }
    Advance(10000ms);
    RunPass();
    EXPECT_EQ(FScript->CallCount(QStringLiteral("SHOOTNOAFREPEAT")), 3);
    // The repeats come from the thread, not from a post, and are not reported as added: one added
    // report, three started ones.
    EXPECT_EQ(Count(QStringLiteral("SHOOTNOAFREPEAT"), brxAdded), 1);
    EXPECT_EQ(Count(QStringLiteral("SHOOTNOAFREPEAT"), brxStarted), 3);
    // The third shot is due two intervals after the first, 2 x 2000 = 4000 ms. The tolerance of
    // 1e-9 days is about 0.09 ms.
    EXPECT_NEAR(LastReport(QStringLiteral("SHOOTNOAFREPEAT"))->date, due + 4000 / MsPerDay, 1e-9);
}

TEST_F(CamThreadTest, ShootNoAFRepeatDueAtOnceFollowsWithoutWaiting)
{
    Start();
    Connect();
    Post(QStringLiteral("BATCH_BEGIN"));
    // The clock never moves in this test, so all three shots have to run without the 2 second
    // interval being waited out.
    Post(QStringLiteral("SHOOTNOAFREPEAT"), 0, 3, QString(), 2.0);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTNOAFREPEAT")) == 3; }));
}

struct LiveViewCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    bool busyCommandFirst;
    // How many of the five posted requests are reported as added.
    int queuedLiveViewGets;
};

class LiveViewDedupTest : public CamThreadTest, public ::testing::WithParamInterface<LiveViewCase>
{
};

TEST_P(LiveViewDedupTest, ASecondQueuedLiveViewRequestIsDropped)
{
    // A busy SHOOTNOAF stays in the list for its retries, so one request joins it and four are
    // dropped. Once NOP has completed the list is empty, and two requests get in before the other
    // three are dropped.
    const LiveViewCase &c = GetParam();
    Start();
    Connect();
    FScript->SetResult(QStringLiteral("SHOOTNOAF"), brxTCommand::NikonBusyCode);
    const QString trigger = c.busyCommandFirst ? QStringLiteral("SHOOTNOAF") : QStringLiteral("NOP");
    // The busy shot has to be caught at its start: the clock stands still, so its time-out never
    // passes and it would not complete.
    const brxTCommandStatus when = c.busyCommandFirst ? brxStarted : brxComplete;
    // Five requests posted while the thread waits on a report arrive in one pass.
    FOnReport = [&](brxTCommand &ACmd) {
        if (ACmd.FCommand == trigger && ACmd.FCommandStatus == when) {
            for (int i = 0; i < 5; ++i)
                Post(QStringLiteral("LIVEVIEWIMAGE_GET"));
            // Last: clearing the handler destroys this lambda and its captures.
            FOnReport = nullptr;
        }
    };
    Post(trigger);
    // Waits for the first added report only; the full number is known once the pass has ended.
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("LIVEVIEWIMAGE_GET"), brxAdded) > 0; }));
    RunPass(); // the pass that took all five has ended
    EXPECT_EQ(Count(QStringLiteral("LIVEVIEWIMAGE_GET"), brxAdded), c.queuedLiveViewGets);
}

INSTANTIATE_TEST_SUITE_P(Queue, LiveViewDedupTest,
                         ::testing::Values(LiveViewCase{"BehindBusyCommand", true, 1},
                                           LiveViewCase{"EmptyList", false, 2}),
                         [](const auto &AInfo) { return std::string(AInfo.param.name); });

TEST_F(CamThreadTest, ShutdownWithoutConnectDisconnectsRemoteThenEnds)
{
    Start();
    Post(QStringLiteral("SHUTDOWN"));
    ASSERT_TRUE(WaitFor([&] { return FThread.isFinished(); }));
    // SHUTDOWN is not reported under its own word. Without a session it turns into a DISCONNECT
    // and a TERMINATE_THREAD, and the latter has no completion report because the thread ends in
    // it.
    EXPECT_EQ(ReportTexts(), (QStringList{"DISCONNECT/0", "TERMINATE_THREAD/0", "DISCONNECT/1",
                                          "DISCONNECT/2", "TERMINATE_THREAD/1"}));
    EXPECT_EQ(FReports[0].readable, QStringLiteral("Remote"));
    EXPECT_EQ(FScript->Calls(), QStringList{"Disconnect"});
    EXPECT_TRUE(FThread.FatalError().isEmpty());
}

TEST_F(CamThreadTest, ShutdownAfterConnectEndsAndTheDriverClosesTheSession)
{
    Start();
    Connect();
    // Drops the reports of the CONNECT, so the list below begins with the shutdown.
    FReports.clear();
    Post(QStringLiteral("SHUTDOWN"));
    ASSERT_TRUE(WaitFor([&] { return FThread.isFinished(); }));
    EXPECT_EQ(ReportTexts(), (QStringList{"TERMINATE_THREAD/0", "TERMINATE_THREAD/1"}));
    // With a session open there is no Disconnect call; the session is closed as the thread ends.
    EXPECT_EQ(FScript->Calls(), (QStringList{"Connect", "CloseSession"}));
}

TEST_F(CamThreadTest, DriverWordsWithoutSessionFailWithoutACall)
{
    Start();
    const QStringList words = {"SHOOTNOAF",     "COUNTERINCBY",         "LIVEVIEWIMAGESAVE",
                               "STACKSHOTOPEN", "IMAGEQUALITYSIZE_GET", "SCRIPTREPEAT"};
    for (const QString &word : words)
        Post(word, 0, 5);
    // Posted last, and the list runs in order, so its completion means that all the words before
    // it have completed too.
    Post(QStringLiteral("DSUSBCONNECT"), 0, 1);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("DSUSBCONNECT")) == 1; }));
    for (const QString &word : words) {
        const Report *r = LastReport(word);
        ASSERT_NE(r, nullptr) << qPrintable(word);
        EXPECT_EQ(r->status, brxComplete) << qPrintable(word);
        EXPECT_FALSE(r->success) << qPrintable(word);
        // The code stays 0 although the command failed, so a caller has to look at the success
        // flag and not at the code.
        EXPECT_EQ(r->errorCode, 0) << qPrintable(word);
        EXPECT_TRUE(r->errorDesc.isEmpty()) << qPrintable(word);
    }
    // The release cable needs no camera session.
    EXPECT_EQ(FScript->Calls(), QStringList{"DSUSBConnect"});
}

TEST_F(CamThreadTest, ThreadAnswersCounterAndCanonImageSizeWords)
{
    Start(brxCanon);
    Connect(brxCanon);
    Post(QStringLiteral("COUNTERCLEAR"));
    Post(QStringLiteral("COUNTERINCBY"), 0, 5);
    Post(QStringLiteral("COUNTERINCBY"), 0, 5);
    Post(QStringLiteral("IMAGEQUALITYSIZE_SET"));
    // A word that does go to the driver; being last, it also marks the end of the list.
    Post(QStringLiteral("BULBSTART"));
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("BULBSTART")) == 1; }));
    std::vector<qint32> counts;
    for (const Report &r : FReports)
        if (r.word == QLatin1String("COUNTERINCBY") && r.status == brxComplete)
            counts.push_back(r.resValInt);
    // Each result is the running total after the command: 0 + 5 = 5, then 5 + 5 = 10.
    EXPECT_EQ(counts, (std::vector<qint32>{5, 10}));
    EXPECT_TRUE(LastReport(QStringLiteral("IMAGEQUALITYSIZE_SET"))->success);
    EXPECT_EQ(LastReport(QStringLiteral("IMAGEQUALITYSIZE_SET"))->errorDesc, QStringLiteral("EDS_ERR_OK"));
    // For this maker the counter words and IMAGEQUALITYSIZE_SET are answered in the thread and
    // cause no driver call.
    EXPECT_EQ(FScript->Calls(), (QStringList{"Connect", "BULBSTART"}));
}

TEST_F(CamThreadTest, WordWithoutMethodForTheMakerCompletesUnsuccessfully)
{
    Start();
    Connect();
    FScript->SetUnsupported(QStringLiteral("BULBSTART"));
    Post(QStringLiteral("BULBSTART"));
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("BULBSTART")) == 1; }));
    EXPECT_FALSE(LastReport(QStringLiteral("BULBSTART"))->success);
    EXPECT_EQ(LastReport(QStringLiteral("BULBSTART"))->errorCode, 0);
}

TEST_F(CamThreadTest, PollsAtThePollIntervalAndReportsTheStackCount)
{
    Start();
    Connect();
    Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 3600000 / MsPerDay);
    Post(QStringLiteral("SHOOTAF"));
    Post(QStringLiteral("SHOOTAF"));
    // Set before the clock moves, so that the first poll, still to come, is the one that raises
    // it.
    FScript->RaiseOnNextPoll(QStringLiteral("ISO_CHANGE"));
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("SHOOTAF"), brxAdded) == 2; }));
    RunPass();
    EXPECT_EQ(FScript->CallCount(QStringLiteral("Poll")), 0);

    Advance(201ms);
    ASSERT_TRUE(WaitFor([&] { return FEvents.size() == 2; }));
    // The due shot and the two behind it make three. An event raised by the poll arrives before
    // the count that goes with it.
    EXPECT_EQ(FEvents, (QStringList{"ISO_CHANGE", "STACK_COUNT:3"}));
    // Short of a full interval since the last poll, so the number of polls stays at 1.
    Advance(150ms);
    RunPass();
    EXPECT_EQ(FScript->CallCount(QStringLiteral("Poll")), 1);
}

struct RateCase
{
    const char *word;
    int value;
    bool success;
};

TEST_F(CamThreadTest, PollRateAndThreadWaitRefuseValuesThatCannotWork)
{
    Start();
    // Zero is refused as a poll rate but accepted as a thread wait; negative values are refused
    // for both.
    const RateCase cases[] = {
        {"SETPOLLFREQ", 3, true},   {"SETPOLLFREQ", 0, false},    {"SETPOLLFREQ", -2, false},
        {"SETTHREADWAIT", 0, true}, {"SETTHREADWAIT", -1, false}, {"SETTHREADWAIT", 20, true},
    };
    for (const RateCase &c : cases)
        Post(QString::fromLatin1(c.word), 0, c.value);
    // Refused values are also reported as added, started and complete, so six commands give 18
    // reports.
    ASSERT_TRUE(WaitFor([&] { return FReports.size() == std::size(cases) * 3; }));
    // Pairs the completion reports with the cases, which relies on the commands completing in the
    // order they were posted.
    int i = 0;
    for (const Report &r : FReports) {
        if (r.status != brxComplete)
            continue;
        EXPECT_EQ(r.success, cases[i].success) << cases[i].word << " " << cases[i].value;
        EXPECT_EQ(r.errorDesc.isEmpty(), cases[i].success) << cases[i].word << " " << cases[i].value;
        ++i;
    }
}

TEST_F(CamThreadTest, SetPollFreqSetsTheIntervalInWholeMilliseconds)
{
    Start();
    Connect();
    const struct
    {
        int hertz;
        // 1000 divided by the rate, with the fraction cut off: 1000 / 7 = 142.86 gives 142 ms.
        std::chrono::milliseconds interval;
    } cases[] = {{3, 333ms}, {1000, 1ms}, {7, 142ms}, {1, 1000ms}};
    for (const auto &c : cases) {
        FReports.clear();
        Post(QStringLiteral("SETPOLLFREQ"), 0, c.hertz);
        ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SETPOLLFREQ")) == 1; }));
        // Poll once to know when the interval starts.
        const int polled = FScript->CallCount(QStringLiteral("Poll"));
        // Longer than the longest interval here, 1000 ms, so a poll is due however long ago the
        // last one was.
        Advance(2000ms);
        ASSERT_TRUE(WaitFor([&] { return FScript->CallCount(QStringLiteral("Poll")) == polled + 1; }));

        // Exactly one interval after that poll, which is not enough; the next poll comes 1 ms
        // later.
        Advance(c.interval);
        RunPass();
        EXPECT_EQ(FScript->CallCount(QStringLiteral("Poll")), polled + 1) << c.hertz << " Hz";
        Advance(1ms);
        EXPECT_TRUE(WaitFor([&] { return FScript->CallCount(QStringLiteral("Poll")) == polled + 2; }))
            << c.hertz << " Hz";
    }
}

TEST_F(CamThreadTest, PauseOfNoTimeEndsOnceTheClockHasMoved)
{
    Start();
    Connect();
    Post(QStringLiteral("PAUSE"), 0, 0);
    Post(QStringLiteral("SHOOTAF"));
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("PAUSE"), brxStarted) == 1; }));
    // The time passed has to exceed the pause, and 0 is not more than 0, so even a pause of no
    // length outlasts this pass.
    RunPass();
    EXPECT_EQ(Completed(QStringLiteral("PAUSE")), 0) << "no time has passed since it started";
    EXPECT_EQ(FScript->CallCount(QStringLiteral("SHOOTAF")), 0);

    Advance(1ms);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("SHOOTAF")) == 1; }));
    EXPECT_EQ(Count(QStringLiteral("PAUSE"), brxStarted), 1);
    EXPECT_TRUE(LastReport(QStringLiteral("PAUSE"))->success);
}

TEST_F(CamThreadTest, CounterWordsWithoutSessionLeaveTheCounterAlone)
{
    Start();
    Post(QStringLiteral("COUNTERINCBY"), 0, 7);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("COUNTERINCBY")) == 1; }));
    EXPECT_FALSE(LastReport(QStringLiteral("COUNTERINCBY"))->success);

    Connect();
    Post(QStringLiteral("COUNTERINCBY"), 0, 5);
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("COUNTERINCBY")) == 2; }));
    EXPECT_TRUE(LastReport(QStringLiteral("COUNTERINCBY"))->success);
    // 5 and not 12: the increment by 7 that failed before the connect has left no trace.
    EXPECT_EQ(LastReport(QStringLiteral("COUNTERINCBY"))->resValInt, 5);
}

TEST_F(CamThreadTest, UnknownBodyNameFailsTheConnectWithoutADriverCall)
{
    Start();
    // Differs from the name used by Connect only in its case, so the lookup has to tell upper from
    // lower case.
    Post(QStringLiteral("CONNECT"), 0, 0, QStringLiteral("nikon d850"));
    ASSERT_TRUE(WaitFor([&] { return Completed(QStringLiteral("CONNECT")) == 1; }));
    EXPECT_FALSE(LastReport(QStringLiteral("CONNECT"))->success);
    EXPECT_EQ(LastReport(QStringLiteral("CONNECT"))->errorDesc,
              QStringLiteral("Unknown camera body: nikon d850"));
    // The name is checked before the driver is involved, so a bad one leaves no call at all.
    EXPECT_TRUE(FScript->Calls().isEmpty());
}

TEST_F(CamThreadTest, ExceptionFromTheDriverEndsTheThreadNotTheProgram)
{
    Start();
    Connect();
    FScript->ThrowOn(QStringLiteral("SHOOTNOAF"));
    Post(QStringLiteral("SHOOTNOAF"));
    Post(QStringLiteral("SHOOTAF"));
    ASSERT_TRUE(WaitFor([&] { return FThread.isFinished(); }));
    EXPECT_TRUE(FThread.FatalError().contains(QStringLiteral("SHOOTNOAF")));
    // The command that threw is never reported complete, so waiting for its completion would fail;
    // the thread's end is the sign to wait for.
    EXPECT_EQ(Completed(QStringLiteral("SHOOTNOAF")), 0);
    // SHOOTAF is not run any more, but the session is still closed on the way out.
    EXPECT_EQ(FScript->Calls(), (QStringList{"Connect", "SHOOTNOAF", "CloseSession"}));
}

TEST_F(CamThreadTest, ExceptionFromAReportHandlerEndsTheThread)
{
    Start();
    // Thrown on the main thread, where the handler runs, yet it ends the camera thread, which
    // keeps the exception's text as its fatal error.
    FOnReport = [](brxTCommand &) { throw std::runtime_error("handler failure"); };
    Post(QStringLiteral("NOP"));
    ASSERT_TRUE(WaitFor([&] { return FThread.isFinished(); }));
    EXPECT_EQ(FThread.FatalError(), QStringLiteral("handler failure"));
}

TEST_F(CamThreadTest, TerminateStopsReportsAndTheDriverClosesItsSession)
{
    Start();
    Connect();
    // A whole day ahead, so the shot is still pending when the thread is told to end.
    Post(QStringLiteral("SHOOTNOAF"), FClock->Now() + 1);
    ASSERT_TRUE(WaitFor([&] { return Count(QStringLiteral("SHOOTNOAF"), brxAdded) == 1; }));
    const size_t reports = FReports.size();
    EXPECT_TRUE(FThread.TerminateAndWait(5000));
    // The pending shot is given up silently, with no completion or cancel report.
    EXPECT_EQ(FReports.size(), reports);
    EXPECT_EQ(FScript->Calls(), (QStringList{"Connect", "CloseSession"}));
}

} // namespace
