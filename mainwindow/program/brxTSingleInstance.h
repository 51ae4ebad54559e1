#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps the program to one running copy per user: a lock file in the user's runtime
// folder, held for as long as this object lives. A lock left behind by a run that was
// killed names a process that no longer runs and is taken over.
class brxTSingleInstance
{
public:
    static constexpr const char *LockName = "BRXVANTORIX.lock";

    // AFolder: where the lock lives; empty means the user's runtime folder.
    explicit brxTSingleInstance(const QString &AFolder = QString());
    ~brxTSingleInstance();
    brxTSingleInstance(const brxTSingleInstance &) = delete;
    brxTSingleInstance &operator=(const brxTSingleInstance &) = delete;

    // Takes the lock; false while another running copy holds it (or the folder cannot
    // hold a lock at all, which Error() then says).
    bool Acquire();
    bool Held() const { return FHeld; }
    QString Error() const { return FError; }
    QString LockPath() const { return FPath; }

private:
    QString FPath;
    std::unique_ptr<QLockFile> FLock;
    bool FHeld = false;
    QString FError;
};
