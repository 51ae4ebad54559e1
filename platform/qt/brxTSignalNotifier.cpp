/*
 * Carries Unix signals into Qt's event loop through a pipe: OnSignal writes the signal number, and
 * a QSocketNotifier on the reading end runs ReadPipe, which emits Received. The writing end is a
 * process-wide variable, so one notifier at a time can be served.
 */
#include "platform/qt/brxTSignalNotifier.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler: a signal handler can reach nothing else.
volatile sig_atomic_t WriteEnd = -1;

void OnSignal(int ASignal)
{
    const int saved = errno;
    const auto number = static_cast<unsigned char>(ASignal);
    if (WriteEnd >= 0) {
        // A full pipe already holds a request to end: a byte that does not fit loses nothing.
        const ssize_t written = ::write(WriteEnd, &number, 1);
        static_cast<void>(written);
    }
    errno = saved;
}

} // namespace

brxTSignalNotifier::brxTSignalNotifier(QObject *AParent) : QObject(AParent)
{
    if (::pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, so the first signal already finds the pipe.
    WriteEnd = FPipe[1];
    FNotifier = new QSocketNotifier(FPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &brxTSignalNotifier::ReadPipe);
    TakeSignals();
}

brxTSignalNotifier::~brxTSignalNotifier()
{
    if (FTaken) {
        for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
            ::sigaction(HandledSignals[i], &FPrevious[i], nullptr);
    }
    WriteEnd = -1;
    for (int end : FPipe)
        if (end >= 0)
            ::close(end);
}

void brxTSignalNotifier::TakeSignals()
{
    if (FPipe[1] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A repeated call installs the handlers again but keeps the actions saved the first time,
    // which the destructor restores.
    for (std::size_t i = 0; i < std::size(HandledSignals); ++i)
        ::sigaction(HandledSignals[i], &action, FTaken ? nullptr : &FPrevious[i]);
    FTaken = true;
}

void brxTSignalNotifier::ReadPipe()
{
    unsigned char number = 0;
    // The pipe is non-blocking, so the loop ends once it is empty.
    while (::read(FPipe[0], &number, 1) == 1)
        Q_EMIT Received(number);
}
