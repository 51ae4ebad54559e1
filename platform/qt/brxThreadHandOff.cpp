#include "platform/qt/brxThreadHandOff.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <exception>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// A happens-before edge from a Release to every later Acquire on the same address.
void Release([[maybe_unused]] const void *AToken)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(AToken));
#endif
}

void Acquire([[maybe_unused]] const void *AToken)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(AToken));
#endif
}

// The last member of a functor that Qt carries to another thread. Qt copies the functor
// into a slot object of its own on the sending thread and may free that on either thread.
// Copied last, the mark hands the members before it over with it; its own address is
// known to both sides without reading the functor, so it carries the ordering.
class HandOffMark
{
public:
    HandOffMark() = default;
    HandOffMark(const HandOffMark &) { Release(this); }
    HandOffMark &operator=(const HandOffMark &) = delete;
    // Before the slot object's memory goes, on whichever thread frees it.
    ~HandOffMark() { Acquire(this); }

    void Take() const { Acquire(this); }
    void Give() const { Release(this); }
};

// What a queued call runs on the other thread.
struct QueuedCall
{
    std::function<void()> FCall;
    HandOffMark FMark; // last

    void operator()() const
    {
        FMark.Take();
        FCall();
        FMark.Give();
    }
};

// What a blocking call runs on the other thread: the caller's call and where its failure
// goes.
struct BlockingCall
{
    const std::function<void()> *FCall;
    std::exception_ptr *FFailure;
    HandOffMark FMark; // last

    void operator()() const
    {
        FMark.Take();
        try {
            (*FCall)();
        } catch (...) {
            *FFailure = std::current_exception();
        }
        Release(FFailure); // what the call wrote, for the caller
        FMark.Give();      // the reads of this functor, for whichever thread frees it
    }
};

#if defined(__SANITIZE_THREAD__)
// Lives on the ending thread until QThread deletes it with that thread's other deferred
// deletions, after it has emitted finished; its destructor is the last code of ours the
// thread runs.
class EndMarker final : public QObject
{
public:
    explicit EndMarker(const void *AToken) : FToken(AToken) {}
    ~EndMarker() override { Release(FToken); }

private:
    const void *FToken;
};
#endif

} // namespace

namespace brx {

void PostCall(QObject *AContext, std::function<void()> ACall)
{
    QMetaObject::invokeMethod(AContext, QueuedCall{std::move(ACall), {}}, Qt::QueuedConnection);
}

void CallBlocking(QObject *AContext, const std::function<void()> &ACall)
{
    std::exception_ptr failure;
    QMetaObject::invokeMethod(AContext, BlockingCall{&ACall, &failure, {}}, Qt::BlockingQueuedConnection);
    Acquire(&failure);
    if (failure)
        std::rethrow_exception(failure);
}

void EndOfRun([[maybe_unused]] const QThread &AThread)
{
#if defined(__SANITIZE_THREAD__)
    // Owned by the thread's deferred deletion, which QThread runs as the thread ends.
    (new EndMarker(&AThread))->deleteLater();
#endif
}

void JoinThread(QThread &AThread)
{
    AThread.wait();
    Acquire(&AThread);
}

void OnThreadEnd(QThread &AThread, QObject *AContext, std::function<void()> AHandler)
{
    QObject::connect(&AThread, &QThread::finished, AContext,
                     [thread = QPointer<QThread>(&AThread), handler = std::move(AHandler)] {
                         // A thread deleted meanwhile was joined by its destructor.
                         if (thread)
                             JoinThread(*thread);
                         handler();
                     });
}

} // namespace brx
