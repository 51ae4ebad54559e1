/*
 * Runs a camera thread whose two callbacks copy each command report and camera event into growing
 * lists. Posting hands a word to the thread; the waiting methods then watch the lists until the
 * expected entry shows up or the time runs out, which fails the test but still returns.
 */
#include "tests/camera/fakes/brxTThreadHarness.h"

#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>

brxTThreadHarness::brxTThreadHarness(brxTManufacturer AManufacturer, brxTCamThread::DriverFactory AFactory)
{
    // Maker, factory and callbacks are in place before start, so the thread never runs without
    // them.
    FThread.FManufacturer = AManufacturer;
    FThread.FDriverFactory = std::move(AFactory);
    FThread.FOnCommandUpdate = [this](brxTCamThread *, brxTCommand *ACmd) {
        FReports.push_back({ACmd->FCommand, ACmd->FCommandStatus, ACmd->FSuccess, ACmd->FErrorCode,
                            ACmd->FErrorDesc, ACmd->FDeviceBusy, ACmd->FRetries, ACmd->FResValBool});
    };
    FThread.FOnEvent = [this](brxTCamThread *, const QString &AWord, brxTCamEventData *AData) {
        FEvents.push_back(brxTRaisedEvent::Of(AWord, AData));
    };
    FThread.start();
    // A frequency of 50 gives the 20 ms interval: 1000 / 50 = 20.
    Post(QStringLiteral("SETPOLLFREQ"), 50);
}

brxTThreadHarness::~brxTThreadHarness()
{
    EXPECT_TRUE(Stop());
}

bool brxTThreadHarness::Stop()
{
    return FThread.TerminateAndWait(10000);
}

void brxTThreadHarness::Post(const QString &AWord, qint32 AInt, const QString &AStr)
{
    FThread.AddCommand(0, AWord, AStr, QString(), AInt);
}

brxTThreadHarness::Report brxTThreadHarness::Run(const QString &AWord, qint32 AInt, const QString &AStr)
{
    // Completions already reported are the mark to pass: with two of them, the wait ends at the
    // third, so an old one cannot stand for this run.
    const int before = Count(AWord, brxComplete);
    Post(AWord, AInt, AStr);
    EXPECT_TRUE(vtest::WaitFor([&] { return Count(AWord, brxComplete) > before; })) << AWord.toStdString();
    // Searched from the back, since the newest completion is the one waited for.
    for (auto it = FReports.rbegin(); it != FReports.rend(); ++it)
        if (it->word == AWord && it->status == brxComplete)
            return *it;
    return Report{AWord, brxAdded, false, 0, QStringLiteral("no report"), false, 0, false};
}

const brxTThreadHarness::Report *brxTThreadHarness::Completed(const QString &AWord) const
{
    for (const Report &r : FReports)
        if (r.word == AWord && r.status == brxComplete)
            return &r;
    // A pointer handed out above goes into FReports and may dangle once another report is added,
    // so don't keep it across a wait.
    return nullptr;
}

int brxTThreadHarness::Count(const QString &AWord, brxTCommandStatus AStatus) const
{
    return int(std::count_if(FReports.begin(), FReports.end(),
                             [&](const Report &r) { return r.word == AWord && r.status == AStatus; }));
}

std::vector<brxTRaisedEvent> brxTThreadHarness::Raised(const QString &AWord) const
{
    std::vector<brxTRaisedEvent> out;
    for (const brxTRaisedEvent &e : FEvents)
        if (e.word == AWord)
            out.push_back(e);
    return out;
}

std::vector<brxTRaisedEvent> brxTThreadHarness::WaitForRaised(const QString &AWord, std::size_t ACount)
{
    EXPECT_TRUE(vtest::WaitFor([&] { return Raised(AWord).size() >= ACount; })) << AWord.toStdString();
    // After a timeout this holds fewer than ACount events, so check the size before indexing.
    return Raised(AWord);
}

int brxTThreadHarness::Polls() const
{
    return int(std::count_if(FEvents.begin(), FEvents.end(),
                             [](const brxTRaisedEvent &e) { return e.word.startsWith(u"STACK_COUNT"); }));
}

void brxTThreadHarness::LetPoll(int APolls)
{
    // With 7 polls seen and 10 asked for, the wait ends at 17. The count comes from FEvents, so
    // ForgetEvents sets it back to 0.
    const int target = Polls() + APolls;
    EXPECT_TRUE(vtest::WaitFor([&] { return Polls() >= target; }));
}
