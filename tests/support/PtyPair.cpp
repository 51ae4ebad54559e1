/*
 * Starts socat as a child process that joins two pseudo-terminals, opens one of them and writes to
 * it. The constructor stops at the first failure and sets FError; a descriptor or process id of -1
 * tells the destructor that there is nothing to release. SocatRunning both checks and reaps the
 * child, so it is asked before a signal is sent.
 */
#include "tests/support/PtyPair.h"

#include "tests/support/WaitFor.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vtest {

PtyPair::PtyPair()
    : FProgramEnd(FFolder.File(QStringLiteral("program"))), FDeviceEnd(FFolder.File(QStringLiteral("device")))
{
    const QByteArray program = QFile::encodeName(FProgramEnd), device = QFile::encodeName(FDeviceEnd);
    QByteArray first = "pty,raw,echo=0,link=" + program, second = "pty,raw,echo=0,link=" + device;
    char name[] = "socat";
    char *const argv[] = {name, first.data(), second.data(), nullptr};
    if (::posix_spawnp(&FSocat, name, nullptr, nullptr, argv, environ) != 0) {
        FSocat = -1;
        FError = QStringLiteral("socat does not start (scripts/install-deps.sh installs it)");
        return;
    }
    // An early end of socat also ends the wait, so a failed start does not use up the whole
    // timeout.
    const bool linked = WaitFor([this] {
        return (QFileInfo::exists(FProgramEnd) && QFileInfo::exists(FDeviceEnd)) ||
               !SocatRunning();
    });
    if (!linked || !SocatRunning()) {
        FError = QStringLiteral("socat made no pseudo-terminals");
        return;
    }
    // O_NOCTTY keeps this from becoming the controlling terminal; O_NONBLOCK makes a full line
    // fail with EAGAIN, which Send needs.
    FDevice = ::open(QFile::encodeName(FDeviceEnd).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (FDevice < 0)
        FError = QStringLiteral("the device end does not open");
}

PtyPair::~PtyPair()
{
    if (FDevice >= 0)
        ::close(FDevice);
    if (SocatRunning()) {
        ::kill(FSocat, SIGTERM);
        // Allows about five seconds (500 times 10 ms) before SIGKILL.
        for (int i = 0; i < 500 && SocatRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (SocatRunning()) {
            ::kill(FSocat, SIGKILL);
            ::waitpid(FSocat, nullptr, 0);
        }
    }
}

bool PtyPair::SocatRunning()
{
    if (FSocat < 0)
        return false;
    // Zero means the child still runs. Once reaped, its id may be reused, so it must be forgotten.
    if (::waitpid(FSocat, nullptr, WNOHANG) == 0)
        return true;
    FSocat = -1; // ended and reaped (or not ours to wait for)
    return false;
}

void PtyPair::WaitWritable()
{
    QSocketNotifier writable(FDevice, QSocketNotifier::Write);
    QEventLoop loop;
    QObject::connect(&writable, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit); // only a guard against a hang
    loop.exec();
}

bool PtyPair::Send(const QByteArray &ABytes)
{
    // A full line waits for the program to read: its reads are events of this thread.
    QElapsedTimer guard;
    guard.start();
    qsizetype written = 0;
    while (FDevice >= 0 && written < ABytes.size() && guard.elapsed() < 30000) {
        // A partial write continues behind the accepted bytes: 4096 of 10000 leave 5904.
        const ssize_t n = ::write(FDevice, ABytes.constData() + written, size_t(ABytes.size() - written));
        if (n > 0)
            written += n;
        else if (n < 0 && errno == EAGAIN)
            WaitWritable();
        else
            return false;
    }
    return written == ABytes.size();
}

} // namespace vtest
