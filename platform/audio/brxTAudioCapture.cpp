/*
 * Runs a Qt audio source on a dedicated thread and passes its bytes on as whole 16-bit samples.
 * The worker lives on that thread and is opened and closed there through blocking calls, so the
 * caller waits for the result. Between the two, data flows without the caller: the device signals
 * that bytes are ready, the worker reads them, and the sink is called on the capture thread.
 */
#include "platform/audio/brxTAudioCapture.h"

#include "platform/audio/brxTAudioSink.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>

#include <span>

// Lives on the capture thread: owns the audio source and feeds the sink from it.
class brxTAudioCaptureWorker : public QObject
{
public:
    QString Open(const QAudioDevice &ADevice, int ASampleRate, brxTAudioSink *ASink)
    {
        Close();
        QAudioFormat format;
        format.setSampleRate(ASampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        FSource = std::make_unique<QAudioSource>(ADevice, format);
        // bytesForDuration takes microseconds: 10 ms is 10000, which at 48000 Hz makes 480 samples
        // or 960 bytes.
        FSource->setBufferSize(format.bytesForDuration(brxTAudioCapture::BufferMs * 1000));
        FSink = ASink;
        FPending.clear();
        if (FSink)
            FSink->Begin();
        FInput = FSource->start();
        if (!FInput || FSource->error() != QAudio::NoError) {
            // The code is read before Close, which destroys the source that holds it.
            const int error = int(FSource->error());
            Close();
            return QStringLiteral("The audio input could not be opened (error %1).").arg(error);
        }
        QObject::connect(FInput, &QIODevice::readyRead, this, [this] { Read(); });
        return {};
    }

    void Close()
    {
        if (FSource) {
            // The device belongs to the source, so it is disconnected while the source still
            // exists; stopping can then no longer trigger a read.
            if (FInput)
                QObject::disconnect(FInput, nullptr, this, nullptr);
            FSource->stop();
        }
        FInput = nullptr;
        FSource.reset();
        FSink = nullptr;
    }

private:
    void Read()
    {
        if (!FInput)
            return;
        FPending += FInput->readAll();
        // A read may end in the middle of a sample: of 961 bytes, 480 samples go to the sink and
        // the last byte waits for the next read.
        const qsizetype whole = FPending.size() / qsizetype(sizeof(qint16));
        if (whole == 0)
            return;
        if (FSink) {
            const auto *samples = reinterpret_cast<const qint16 *>(FPending.constData());
            FSink->Consume(std::span<const qint16>(samples, size_t(whole)));
        }
        FPending.remove(0, whole * qsizetype(sizeof(qint16)));
    }

    std::unique_ptr<QAudioSource> FSource;
    QIODevice *FInput = nullptr;
    brxTAudioSink *FSink = nullptr;
    QByteArray FPending;
};

brxTAudioCapture::brxTAudioCapture(int ASampleRate, QObject *AParent)
    : QObject(AParent), FSampleRate(ASampleRate), FWorker(std::make_unique<brxTAudioCaptureWorker>())
{
    FThread.setObjectName(QStringLiteral("AudioCapture"));
    FWorker->moveToThread(&FThread);
    FThread.start();
}

brxTAudioCapture::~brxTAudioCapture()
{
    // The capture thread must still be running here, as it is the one that closes the device; only
    // then may it quit.
    Stop();
    FThread.quit();
    brx::JoinThread(FThread);
}

bool brxTAudioCapture::Start()
{
    Stop();
    FErrorText.clear();
    if (FDevice.isNull()) {
        FErrorText = QStringLiteral("No audio input device.");
        return false;
    }
    QString error;
    brxTAudioCaptureWorker *worker = FWorker.get();
    const QAudioDevice device = FDevice;
    const int rate = FSampleRate;
    brxTAudioSink *sink = FSink;
    // Capturing error by reference works because the call returns only after the worker has
    // finished.
    brx::CallBlocking(worker, [&error, worker, device, rate, sink] { error = worker->Open(device, rate, sink); });
    FErrorText = error;
    FActive = error.isEmpty();
    return FActive;
}

bool brxTAudioCapture::Stop()
{
    // A failed Start has already closed the worker, so there is nothing left to do when inactive.
    if (!FActive)
        return true;
    brxTAudioCaptureWorker *worker = FWorker.get();
    brx::CallBlocking(worker, [worker] { worker->Close(); });
    FActive = false;
    return true;
}
