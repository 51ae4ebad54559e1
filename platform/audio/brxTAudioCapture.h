#pragma once

#include "platform/audio/brxTAudioDevice.h"

#include <QByteArray>
#include <QObject>
#include <QString>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

class brxTAudioSink;

// Captures one input device as signed 16-bit mono samples at a fixed rate on a thread of
// its own, and hands every chunk to a sink on that thread. Start and Stop return once the
// device is open or closed, so the caller knows the outcome.
//
// It talks to the sound server (PulseAudio) itself: its connection, stream and thread
// exist only between Start and Stop and are closed in the order the server's client
// library asks for, so nothing of them is left to tear down when the program ends. The
// server converts the device's own format; without a sound server Start fails with an
// error text.
class brxTAudioCapture : public QObject
{
    Q_OBJECT

public:
    // The capture's buffer: what the sound server hands over at a time, at most.
    static constexpr int BufferMs = 10;

    explicit brxTAudioCapture(int ASampleRate, QObject *AParent = nullptr);
    ~brxTAudioCapture() override;

    int SampleRate() const { return FSampleRate; }
    brxTAudioDevice Device() const { return FDevice; }
    // Takes effect at the next Start.
    void SetDevice(const brxTAudioDevice &ADevice) { FDevice = ADevice; }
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
    // Runs on the capture thread with the thread's lock held.
    static void StateChanged(pa_context *AContext, void *ALoop);
    static void StreamStateChanged(pa_stream *AStream, void *ALoop);
    static void Readable(pa_stream *AStream, size_t ABytes, void *ASelf);
    void Read(pa_stream *AStream);

    // Opens the connection and the stream; an error text when it cannot. The lock is held.
    QString Open();
    // Closes whatever Open left; also after a failed Open.
    void Close();

    int FSampleRate;
    brxTAudioDevice FDevice;
    brxTAudioSink *FSink = nullptr;
    pa_threaded_mainloop *FLoop = nullptr;
    pa_context *FContext = nullptr;
    pa_stream *FStream = nullptr;
    QByteArray FPending; // bytes short of a whole sample, kept for the next chunk
    bool FActive = false;
    QString FErrorText;
};
