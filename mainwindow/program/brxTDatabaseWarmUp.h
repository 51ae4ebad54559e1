#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

// Loads the embedded database engine on a worker thread while the main window is built.
// The engine's first attach in a process probes the system for its Unicode library, one
// library name after another, which takes about a second; done here, the main thread's
// first attach finds it done (or waits only for the rest). The worker attaches to a
// database the program opens anyway and holds it until this object goes, so that the
// main thread's attach finds the file open too. A missing file or a failed attach changes
// nothing: the main thread meets and reports it as before. Nothing is written.
class brxTDatabaseWarmUp
{
public:
    // ADatabase: the file of a database the start opens (absolute path).
    explicit brxTDatabaseWarmUp(const QString &ADatabase);
    // Lets the worker detach and waits for it.
    ~brxTDatabaseWarmUp();
    brxTDatabaseWarmUp(const brxTDatabaseWarmUp &) = delete;
    brxTDatabaseWarmUp &operator=(const brxTDatabaseWarmUp &) = delete;

private:
    void Run(const QString &ADatabase);

    std::mutex FLock;
    std::condition_variable FReleased;
    bool FRelease = false;
    std::thread FWorker; // last: started once the members above exist
};
