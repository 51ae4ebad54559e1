/*
 * Keeps the answers a test sets, by command word, and the calls a driver makes. Each method here
 * holds the one mutex for its whole body and returns copies, so test and camera thread can call in
 * any order.
 */
#include "tests/camera/fakes/brxTFakeCamScript.h"

void brxTFakeCamScript::SetResult(const QString &AWord, int ACode)
{
    const std::lock_guard lock(FMutex);
    // A later code for the same word replaces the earlier one.
    FResults.insert(AWord, ACode);
}

void brxTFakeCamScript::ThrowOn(const QString &AWord)
{
    const std::lock_guard lock(FMutex);
    FThrows.insert(AWord);
}

void brxTFakeCamScript::SetUnsupported(const QString &AWord)
{
    const std::lock_guard lock(FMutex);
    FUnsupported.insert(AWord);
}

void brxTFakeCamScript::SetConnectSucceeds(bool ASucceeds)
{
    const std::lock_guard lock(FMutex);
    FConnectSucceeds = ASucceeds;
}

void brxTFakeCamScript::RaiseOnNextPoll(const QString &AEvent)
{
    const std::lock_guard lock(FMutex);
    // Events add up until a poll takes them; a word queued twice is raised twice.
    FPollEvents.append(AEvent);
}

void brxTFakeCamScript::SetRecording(bool ARecording)
{
    const std::lock_guard lock(FMutex);
    FRecording = ARecording;
}

QStringList brxTFakeCamScript::Calls() const
{
    const std::lock_guard lock(FMutex);
    return FCalls;
}

int brxTFakeCamScript::CallCount(const QString &ACall) const
{
    const std::lock_guard lock(FMutex);
    return static_cast<int>(FCalls.count(ACall));
}

void brxTFakeCamScript::Record(const QString &ACall)
{
    const std::lock_guard lock(FMutex);
    // Turning recording off keeps the calls already listed, so CallCount then covers only the
    // recorded part.
    if (FRecording)
        FCalls.append(ACall);
}

int brxTFakeCamScript::ResultFor(const QString &AWord) const
{
    const std::lock_guard lock(FMutex);
    return FResults.value(AWord, 0);
}

bool brxTFakeCamScript::Throws(const QString &AWord) const
{
    const std::lock_guard lock(FMutex);
    return FThrows.contains(AWord);
}

bool brxTFakeCamScript::Unsupported(const QString &AWord) const
{
    const std::lock_guard lock(FMutex);
    return FUnsupported.contains(AWord);
}

bool brxTFakeCamScript::ConnectSucceeds() const
{
    const std::lock_guard lock(FMutex);
    return FConnectSucceeds;
}

QStringList brxTFakeCamScript::TakePollEvents()
{
    const std::lock_guard lock(FMutex);
    // Reading and emptying happen under one lock, so an event queued meanwhile is neither lost nor
    // raised twice.
    return std::exchange(FPollEvents, {});
}
