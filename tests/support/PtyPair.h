#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vtest {

// Two pseudo-terminals joined by socat, raw and without echo: what is written to one end
// arrives at the other, as a serial cable would carry it. The ends are symbolic links in a
// temporary folder, so their paths are known before socat runs. socat stops with the pair.
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Whether socat runs and both ends exist; Error() says why not.
    bool Ready() const { return FError.isEmpty(); }
    QString Error() const { return FError; }
    // The end the program opens, and the end the test plays the device on.
    QString ProgramEnd() const { return FProgramEnd; }
    QString DeviceEnd() const { return FDeviceEnd; }

    // Writes bytes to the device end, as one write; false when they were not all written.
    bool Send(const QByteArray &ABytes);

private:
    // Runs the thread's events until the device end takes data again.
    void WaitWritable();
    // Whether socat still runs; reaps it once it has ended.
    bool SocatRunning();

    TempFolder FFolder;
    QString FProgramEnd;
    QString FDeviceEnd;
    // Started by posix_spawnp, not QProcess: QProcess starts its child vfork-style, and the
    // child's calls before exec land in the parent's ThreadSanitizer state, which then
    // misses this process's later locking (a false race in scripts/sanitize.sh tsan).
    pid_t FSocat = -1;
    int FDevice = -1;
    QString FError;
};

} // namespace vtest
