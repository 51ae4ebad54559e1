#include "tests/support/PtyPair.h"

#include "tests/support/WaitFor.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vtest {

PtyPair::PtyPair()
    : FProgramEnd(FFolder.File(QStringLiteral("program"))), FDeviceEnd(FFolder.File(QStringLiteral("device")))
{
    FSocat.setProgram(QStringLiteral("socat"));
    FSocat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + FProgramEnd,
                         QStringLiteral("pty,raw,echo=0,link=") + FDeviceEnd});
    FSocat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FSocat.start();
    if (!FSocat.waitForStarted()) {
        FError = QStringLiteral("socat does not start (scripts/install-deps.sh installs it)");
        return;
    }
    const bool linked = WaitFor([this] {
        return (QFileInfo::exists(FProgramEnd) && QFileInfo::exists(FDeviceEnd)) ||
               FSocat.state() == QProcess::NotRunning;
    });
    if (!linked || FSocat.state() == QProcess::NotRunning) {
        FError = QStringLiteral("socat made no pseudo-terminals");
        return;
    }
    FDevice = ::open(QFile::encodeName(FDeviceEnd).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (FDevice < 0)
        FError = QStringLiteral("the device end does not open");
}

PtyPair::~PtyPair()
{
    if (FDevice >= 0)
        ::close(FDevice);
    if (FSocat.state() != QProcess::NotRunning) {
        FSocat.terminate();
        if (!FSocat.waitForFinished(5000))
            FSocat.kill();
        FSocat.waitForFinished(5000);
    }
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
