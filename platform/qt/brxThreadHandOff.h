#pragma once

#include <functional>

class QObject;
class QThread;

// The hand-offs between threads whose ordering happens inside Qt: a call queued or made
// blocking on another thread's event loop, and the end of a thread's run. Debian's Qt is
// not built for ThreadSanitizer, which therefore cannot see Qt's own locking; under it
// these helpers tell it about the ordering, so that a report on our own data means a real
// race. Without ThreadSanitizer they are the plain Qt calls.
namespace brx {

// Queues ACall to run on the thread of AContext (Qt::QueuedConnection); what the caller
// wrote before is visible to ACall. The call is dropped when AContext goes first.
void PostCall(QObject *AContext, std::function<void()> ACall);

// Runs ACall on the thread of AContext (Qt::BlockingQueuedConnection) and returns once it
// has returned. What the caller wrote before is visible to ACall, and what ACall wrote is
// visible to the caller afterwards. An exception thrown by ACall is thrown again here, on
// the caller's thread, instead of unwinding through the other thread's event loop. The
// caller must not be on AContext's thread.
void CallBlocking(QObject *AContext, const std::function<void()> &ACall);

// The last call of a QThread's run(): what the thread does up to its very end, QThread's
// own finished signal included, is handed to JoinThread.
void EndOfRun(const QThread &AThread);

// QThread::wait() without limit: returns once the thread has ended, and what it did is
// then visible to the caller.
void JoinThread(QThread &AThread);

// Runs AHandler on AContext's thread once AThread has ended (QThread::finished), after
// JoinThread; the connection goes with AContext. Every reaction to the end of a thread
// goes through here. The join is short: finished comes when the run has returned.
void OnThreadEnd(QThread &AThread, QObject *AContext, std::function<void()> AHandler);

} // namespace brx
