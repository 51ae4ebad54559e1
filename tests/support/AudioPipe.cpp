#include "tests/support/AudioPipe.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <numbers>
#include <thread>
#include <unistd.h>

namespace vtest {

namespace {

// The pipe holds up to about two seconds of audio.
constexpr auto DrainTimeout = std::chrono::seconds(5);

// Waits until the sound server has read all that was written into the pipe so far.
void WaitUntilRead(int AFd)
{
    const auto until = std::chrono::steady_clock::now() + DrainTimeout;
    int pending = 0;
    while (::ioctl(AFd, FIONREAD, &pending) == 0 && pending > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

} // namespace

AudioPipe::AudioPipe()
{
    const QByteArray path = qgetenv("VANTORIX_TEST_AUDIO_FIFO");
    if (path.isEmpty()) {
        FError = QStringLiteral("no test sound server: run the tests through scripts/run-tests.sh");
        return;
    }
    // The sound server keeps the FIFO open for reading, so this does not wait.
    FFd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (FFd < 0) {
        FError = QStringLiteral("cannot open %1: %2").arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Writes block while the pipe is full, as a microphone delivers in real time only.
    ::fcntl(FFd, F_SETFL, ::fcntl(FFd, F_GETFL) & ~O_NONBLOCK);
    // The server reads at the pace of real time: what an earlier test wrote and left
    // unread (the tail of a loud tone) would reach this test's listener.
    WaitUntilRead(FFd);
}

AudioPipe::~AudioPipe()
{
    if (FFd < 0)
        return;
    WaitUntilRead(FFd);
    ::close(FFd);
}

QString AudioPipe::DeviceDescription()
{
    return QString::fromLocal8Bit(qgetenv("VANTORIX_TEST_AUDIO_DEVICE"));
}

QByteArray AudioPipe::Tone(int AMs, int AAmplitude, int AHz)
{
    const int count = Rate * AMs / 1000;
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    for (int i = 0; i < count; ++i) {
        const double phase = 2 * std::numbers::pi * AHz * i / Rate;
        out[i] = qToLittleEndian(qint16(std::lround(AAmplitude * std::sin(phase))));
    }
    return bytes;
}

QByteArray AudioPipe::Noise(int AMs, int AAmplitude)
{
    const int count = Rate * AMs / 1000;
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    QRandomGenerator random(12345);
    for (int i = 0; i < count; ++i)
        out[i] = qToLittleEndian(qint16(random.bounded(-AAmplitude, AAmplitude + 1)));
    return bytes;
}

QByteArray AudioPipe::Spoken(const QString &AText)
{
    QProcess speak;
    QProcess convert;
    speak.setStandardOutputProcess(&convert);
    speak.start(QStringLiteral("espeak-ng"), {QStringLiteral("--stdout"), QStringLiteral("-s"), QStringLiteral("150"), AText});
    convert.start(QStringLiteral("sox"), {QStringLiteral("-t"), QStringLiteral("wav"), QStringLiteral("-"), QStringLiteral("-t"),
                                          QStringLiteral("raw"), QStringLiteral("-r"), QString::number(Rate), QStringLiteral("-e"),
                                          QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-c"),
                                          QStringLiteral("1"), QStringLiteral("-L"), QStringLiteral("-")});
    if (!speak.waitForFinished(20000) || !convert.waitForFinished(20000))
        return {};
    const QByteArray speech = convert.readAllStandardOutput();
    if (speech.isEmpty())
        return {};
    // Mix quiet noise into the speech too: digital silence between words confuses the
    // recogniser's voice detection.
    QByteArray mixed = speech;
    const QByteArray noise = Noise(int(speech.size() / 2 * 1000 / Rate) + 1);
    auto *out = reinterpret_cast<qint16 *>(mixed.data());
    const auto *n = reinterpret_cast<const qint16 *>(noise.constData());
    for (qsizetype i = 0; i < mixed.size() / 2; ++i)
        out[i] = qint16(std::clamp(int(out[i]) + int(n[i]), -32768, 32767));
    return Noise(600) + mixed + Noise(900);
}

bool AudioPipe::Write(const QByteArray &ASamples)
{
    const char *data = ASamples.constData();
    qsizetype left = ASamples.size();
    while (left > 0) {
        const ssize_t written = ::write(FFd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace vtest
