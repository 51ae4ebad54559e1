#include "platform/audio/brxTAudioInputs.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include <memory>

namespace {

struct TMainLoopFree
{
    void operator()(pa_mainloop *ALoop) const { pa_mainloop_free(ALoop); }
};
struct TContextUnref
{
    void operator()(pa_context *AContext) const
    {
        pa_context_disconnect(AContext);
        pa_context_unref(AContext);
    }
};

void AddSource(pa_context *, const pa_source_info *AInfo, int AEnd, void *AList)
{
    if (AEnd || !AInfo || AInfo->monitor_of_sink != PA_INVALID_INDEX)
        return;
    static_cast<QList<brxTAudioDevice> *>(AList)->append(
        {QString::fromUtf8(AInfo->name), QString::fromUtf8(AInfo->description)});
}

} // namespace

QList<brxTAudioDevice> brxTAudioInputs::Devices()
{
    // A main loop run on this thread only while it waits for the answer: nothing of the
    // connection outlives the call.
    QList<brxTAudioDevice> devices;
    const std::unique_ptr<pa_mainloop, TMainLoopFree> loop(pa_mainloop_new());
    if (!loop)
        return devices;
    const std::unique_ptr<pa_context, TContextUnref> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Vantorix"));
    if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return devices;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context.get());
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop.get(), 1, nullptr) < 0)
            return devices;
    }
    pa_operation *listing = pa_context_get_source_info_list(context.get(), AddSource, &devices);
    if (!listing)
        return devices;
    while (pa_operation_get_state(listing) == PA_OPERATION_RUNNING)
        if (pa_mainloop_iterate(loop.get(), 1, nullptr) < 0)
            break;
    pa_operation_unref(listing);
    return devices;
}

QStringList brxTAudioInputs::Descriptions()
{
    QStringList list;
    for (const brxTAudioDevice &device : Devices())
        list << device.FDescription;
    return list;
}

brxTAudioDevice brxTAudioInputs::ByDescription(const QString &ADescription)
{
    const QString wanted = ADescription.trimmed();
    for (const brxTAudioDevice &device : Devices()) {
        if (device.FDescription.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return device;
    }
    return {};
}
