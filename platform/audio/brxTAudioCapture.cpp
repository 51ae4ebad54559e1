#include "platform/audio/brxTAudioCapture.h"

#include "platform/audio/brxTAudioSink.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <span>

brxTAudioCapture::brxTAudioCapture(int ASampleRate, QObject *AParent) : QObject(AParent), FSampleRate(ASampleRate) {}

brxTAudioCapture::~brxTAudioCapture()
{
    Stop();
}

bool brxTAudioCapture::Start()
{
    Stop();
    FErrorText.clear();
    if (FDevice.IsNull()) {
        FErrorText = QStringLiteral("No audio input device.");
        return false;
    }
    FLoop = pa_threaded_mainloop_new();
    if (!FLoop || pa_threaded_mainloop_start(FLoop) < 0) {
        FErrorText = QStringLiteral("The audio input could not be opened (no capture thread).");
        Close();
        return false;
    }
    pa_threaded_mainloop_lock(FLoop);
    const QString error = Open();
    pa_threaded_mainloop_unlock(FLoop);
    if (!error.isEmpty()) {
        FErrorText = error;
        Close();
        return false;
    }
    FActive = true;
    return true;
}

bool brxTAudioCapture::Stop()
{
    Close();
    FActive = false;
    return true;
}

QString brxTAudioCapture::Open()
{
    const auto failure = [](int AError) {
        return QStringLiteral("The audio input could not be opened (%1).").arg(QString::fromUtf8(pa_strerror(AError)));
    };
    FContext = pa_context_new(pa_threaded_mainloop_get_api(FLoop), "Vantorix");
    if (!FContext)
        return failure(PA_ERR_INTERNAL);
    pa_context_set_state_callback(FContext, &brxTAudioCapture::StateChanged, FLoop);
    // Never starts a sound server of its own: without one there is no microphone.
    if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return failure(pa_context_errno(FContext));
    for (pa_context_state_t state; (state = pa_context_get_state(FContext)) != PA_CONTEXT_READY;) {
        if (!PA_CONTEXT_IS_GOOD(state))
            return failure(pa_context_errno(FContext));
        pa_threaded_mainloop_wait(FLoop);
    }

    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(FSampleRate), 1};
    FStream = pa_stream_new(FContext, "Microphone", &spec, nullptr);
    if (!FStream)
        return failure(pa_context_errno(FContext));
    pa_stream_set_state_callback(FStream, &brxTAudioCapture::StreamStateChanged, FLoop);
    pa_stream_set_read_callback(FStream, &brxTAudioCapture::Readable, this);
    pa_buffer_attr buffer;
    buffer.maxlength = uint32_t(-1);
    buffer.tlength = uint32_t(-1);
    buffer.prebuf = uint32_t(-1);
    buffer.minreq = uint32_t(-1);
    buffer.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(BufferMs) * 1000, &spec));
    FPending.clear();
    if (FSink)
        FSink->Begin();
    const QByteArray device = FDevice.FName.toUtf8();
    if (pa_stream_connect_record(FStream, device.constData(), &buffer,
                                 pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE)) < 0)
        return failure(pa_context_errno(FContext));
    for (pa_stream_state_t state; (state = pa_stream_get_state(FStream)) != PA_STREAM_READY;) {
        if (!PA_STREAM_IS_GOOD(state))
            return failure(pa_context_errno(FContext));
        pa_threaded_mainloop_wait(FLoop);
    }
    return {};
}

void brxTAudioCapture::Close()
{
    if (!FLoop)
        return;
    // The stream and the connection go while the capture thread waits for the lock, so no
    // callback runs meanwhile and none comes after; then the thread ends.
    pa_threaded_mainloop_lock(FLoop);
    if (FStream) {
        pa_stream_set_read_callback(FStream, nullptr, nullptr);
        pa_stream_set_state_callback(FStream, nullptr, nullptr);
        pa_stream_disconnect(FStream);
        pa_stream_unref(FStream);
        FStream = nullptr;
    }
    if (FContext) {
        pa_context_set_state_callback(FContext, nullptr, nullptr);
        pa_context_disconnect(FContext);
        pa_context_unref(FContext);
        FContext = nullptr;
    }
    pa_threaded_mainloop_unlock(FLoop);
    pa_threaded_mainloop_stop(FLoop);
    pa_threaded_mainloop_free(FLoop);
    FLoop = nullptr;
}

void brxTAudioCapture::StateChanged(pa_context *, void *ALoop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(ALoop), 0);
}

void brxTAudioCapture::StreamStateChanged(pa_stream *, void *ALoop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(ALoop), 0);
}

void brxTAudioCapture::Readable(pa_stream *AStream, size_t, void *ASelf)
{
    static_cast<brxTAudioCapture *>(ASelf)->Read(AStream);
}

void brxTAudioCapture::Read(pa_stream *AStream)
{
    while (pa_stream_readable_size(AStream) > 0) {
        const void *data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(AStream, &data, &bytes) < 0 || bytes == 0)
            break;
        // A hole in the stream (no data) is dropped like the data it stands for.
        if (data)
            FPending.append(static_cast<const char *>(data), qsizetype(bytes));
        pa_stream_drop(AStream);
    }
    const qsizetype whole = FPending.size() / qsizetype(sizeof(qint16));
    if (whole == 0)
        return;
    if (FSink) {
        const auto *samples = reinterpret_cast<const qint16 *>(FPending.constData());
        FSink->Consume(std::span<const qint16>(samples, size_t(whole)));
    }
    FPending.remove(0, whole * qsizetype(sizeof(qint16)));
}
