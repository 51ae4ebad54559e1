#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

// What a fake driver answers and what it was asked, shared between a test (main thread)
// and the driver (camera thread). Calls are recorded as "Connect", "Disconnect", "Poll",
// "DSUSBConnect", "DSUSBDisconnect", "CloseSession" (the driver went away with a session
// open) and the command word for every Execute.
class brxTFakeCamScript
{
public:
    // Result code for Execute of AWord (default 0); a busy code makes it busy every time.
    void SetResult(const QString &AWord, int ACode);
    // Execute of AWord throws std::runtime_error.
    void ThrowOn(const QString &AWord);
    // Execute of AWord answers that this maker has no method for it.
    void SetUnsupported(const QString &AWord);
    void SetConnectSucceeds(bool ASucceeds);
    // An event raised inside the next poll.
    void RaiseOnNextPoll(const QString &AEvent);
    // Turn off for long benchmark runs; the counters keep counting.
    void SetRecording(bool ARecording);

    QStringList Calls() const;
    int CallCount(const QString &ACall) const;
    int ExecuteCount() const { return FExecuteCount.load(); }

    // Used by the fake driver.
    void Record(const QString &ACall);
    int ResultFor(const QString &AWord) const;
    bool Throws(const QString &AWord) const;
    bool Unsupported(const QString &AWord) const;
    bool ConnectSucceeds() const;
    QStringList TakePollEvents();
    void CountExecute() { ++FExecuteCount; }

private:
    mutable std::mutex FMutex;
    QHash<QString, int> FResults;
    QSet<QString> FThrows;
    QSet<QString> FUnsupported;
    QStringList FPollEvents;
    QStringList FCalls;
    bool FConnectSucceeds = true;
    bool FRecording = true;
    std::atomic<int> FExecuteCount{0};
};
