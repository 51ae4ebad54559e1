#include "mainwindow/program/brxTDatabaseWarmUp.h"

#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBMonitor.h"
#include "platform/db/brxTFirebirdLock.h"

brxTDatabaseWarmUp::brxTDatabaseWarmUp(const QString &ADatabase)
{
    // The lock folder may set an environment variable: on this thread, before any other
    // thread reads the environment for the engine.
    brxTFirebirdLock::Prepare();
    FWorker = std::thread([this, ADatabase] { Run(ADatabase); });
}

brxTDatabaseWarmUp::~brxTDatabaseWarmUp()
{
    {
        const std::lock_guard lock(FLock);
        FRelease = true;
    }
    FReleased.notify_one();
    FWorker.join();
}

void brxTDatabaseWarmUp::Run(const QString &ADatabase)
{
    // A monitor of its own: the warm-up is no statement of the program's, and a failure is
    // reported by the main thread's own attach.
    brxTDBMonitor monitor;
    brxTDBConnectionInfo info;
    info.FDatabase = ADatabase;
    brxTDBConnectionFactory factory(info, monitor);
    const bool attached = factory.Connection().IsOpen();
    if (attached) {
        std::unique_lock lock(FLock);
        FReleased.wait(lock, [this] { return FRelease; });
    }
    factory.CloseThisThread();
}
