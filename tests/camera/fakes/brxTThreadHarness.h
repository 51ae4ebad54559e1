#pragma once

#include "camera/core/brxTCamThread.h"
#include "camera/core/brxTCommand.h"
#include "tests/camera/fakes/brxTRaisedEvent.h"

#include <QString>

#include <memory>
#include <vector>

// A camera thread running a real driver for a test, with every command report and every
// camera event it sends to the test's thread kept. The waits run the test thread's event
// loop, which serves the thread's reports.
class brxTThreadHarness
{
public:
    // One command report, with what the tests look at copied out of the command, which
    // the thread only lends for the report.
    struct Report
    {
        QString word;
        brxTCommandStatus status;
        bool success;
        qint32 code;
        QString text;
        bool busy;
        qint32 retries;
        bool resValBool;
    };

    // Starts a thread for AManufacturer whose driver comes from AFactory, polling every
    // 20 ms so the test does not wait on the default 200 ms.
    brxTThreadHarness(brxTManufacturer AManufacturer, brxTCamThread::DriverFactory AFactory);
    // Ends the thread, serving its last reports.
    ~brxTThreadHarness();

    brxTThreadHarness(const brxTThreadHarness &) = delete;
    brxTThreadHarness &operator=(const brxTThreadHarness &) = delete;

    void Post(const QString &AWord, qint32 AInt = 0, const QString &AStr = QString());
    // Posts a word and waits for its completion; its report (a failed one when the wait
    // ran out).
    Report Run(const QString &AWord, qint32 AInt = 0, const QString &AStr = QString());

    // The first completion report of a word; null when there is none yet.
    const Report *Completed(const QString &AWord) const;
    int Count(const QString &AWord, brxTCommandStatus AStatus) const;
    std::vector<brxTRaisedEvent> Raised(const QString &AWord) const;
    // Waits until a word has been raised ACount times; all its raisings.
    std::vector<brxTRaisedEvent> WaitForRaised(const QString &AWord, std::size_t ACount);
    void ForgetEvents() { FEvents.clear(); }
    // Lets the thread poll the driver a few more times.
    void LetPoll(int APolls = 10);
    // Ends the thread now; false when it would not end.
    bool Stop();

    brxTCamThread &Thread() { return FThread; }
    std::vector<Report> FReports;
    std::vector<brxTRaisedEvent> FEvents;

private:
    int Polls() const;

    brxTCamThread FThread;
};
