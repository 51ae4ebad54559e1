#pragma once

#include <QAudioDevice>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

class brxTAudioCaptureWorker;
class brxTAudioSink;

// Captures one input device as signed 16-bit mono samples at a fixed rate on a thread of
// its own, and hands every chunk to a sink on that thread. Start and Stop wait until the
// capture thread has opened or closed the device, so the caller knows the outcome.
//
// The sound server converts the device's own format; without a sound server there is no
// device and Start fails with an error text.
class brxTAudioCapture : public QObject
{
    Q_OBJECT

public:
    // The capture's buffer: what the sound server hands over at a time, at most.
    static constexpr int BufferMs = 10;

    explicit brxTAudioCapture(int ASampleRate, QObject *AParent = nullptr);
    ~brxTAudioCapture() override;

    int SampleRate() const { return FSampleRate; }
    QAudioDevice Device() const { return FDevice; }
    // Takes effect at the next Start.
    void SetDevice(const QAudioDevice &ADevice) { FDevice = ADevice; }
    // Not owned; called on the capture thread while a capture runs. Change it only while
    // stopped.
    void SetSink(brxTAudioSink *ASink) { FSink = ASink; }

    // Opens the device and starts capturing; false with ErrorText set when it cannot.
    bool Start();
    // Stops capturing; the sink gets no chunk after it returns. True also when not running.
    bool Stop();
    bool Active() const { return FActive; }
    QString ErrorText() const { return FErrorText; }

private:
    int FSampleRate;
    QAudioDevice FDevice;
    brxTAudioSink *FSink = nullptr;
    QThread FThread;
    std::unique_ptr<brxTAudioCaptureWorker> FWorker;
    bool FActive = false;
    QString FErrorText;
};
