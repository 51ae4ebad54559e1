/*
 * Decodes full-size images in the background, one thread per request, and reports the outcome
 * through signals. Load starts a numbered task that waits, decodes and posts its result to the
 * loader; Deliver then removes the task and emits Loaded or Failed, followed by Ended. The task
 * list is changed by Load, Deliver and the destructor but not by the worker threads.
 */
#include "catalogue/views/brxTFullImageLoader.h"

#include "camera/core/TThreadJpeg.h"
#include "catalogue/rawpreview/brxRawPreview.h"
#include "catalogue/views/brxTImageRotation.h"
#include "platform/qt/brxThreadHandOff.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using TExtract = bool (*)(const QString &, QByteArray &);

// The file types the loader decodes and how it finds their JPEG.
struct TLoaderKind
{
    const char *FExt;
    TExtract FExtract; // null: the file is the JPEG
};

const TLoaderKind LoaderKinds[] = {
    {"jpg", nullptr},
    {"nef", &ExtractNEFJPEGPreview},
    {"cr2", &ExtractCR2JPEGPreview},
};

std::optional<QByteArray> ReadJpeg(const TLoaderKind &AKind, const QString &AFullPath)
{
    QByteArray jpeg;
    if (AKind.FExtract)
        return AKind.FExtract(AFullPath, jpeg) ? std::optional(jpeg) : std::nullopt;
    QFile file(AFullPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

brxTFullImageLoader::brxTFullImageLoader(QObject *AOwner) : QObject(AOwner)
{}

brxTFullImageLoader::~brxTFullImageLoader()
{
    // All threads are asked to stop before any is joined, so their waits end together rather than
    // one after another. A decode already under way is waited for.
    for (TTask &task : FTasks)
        task.FThread.request_stop();
    FTasks.clear(); // joins
}

quint64 brxTFullImageLoader::Load(const QString &AFullPath, const QString &ARotation)
{
    const quint64 number = ++FLastTask;
    TTask &task = FTasks.emplace_back();
    task.FNumber = number;
    // The wait function is copied into the thread, so later changes to FWait do not touch a
    // running task.
    task.FThread = std::jthread([this, number, AFullPath, ARotation, wait = FWait](std::stop_token AStop) {
        wait(AStop);
        if (AStop.stop_requested())
            return; // the loader is going: nobody is left to tell
        const std::optional<QImage> result = Decode(AFullPath, ARotation);
        brx::PostCall(this, [this, number, AFullPath, result] { Deliver(number, AFullPath, result); });
    });
    return number;
}

void brxTFullImageLoader::Deliver(quint64 ATask, const QString &AFullPath, const std::optional<QImage> &AResult)
{
    // The thread has done its last step; joining it now costs nothing.
    FTasks.remove_if([ATask](const TTask &ATaskEntry) { return ATaskEntry.FNumber == ATask; });
    // The task has already left the list, so a slot connected to these signals can start another
    // load.
    if (AResult)
        Q_EMIT Loaded(ATask, AFullPath, *AResult);
    else
        Q_EMIT Failed(ATask, AFullPath);
    Q_EMIT Ended(ATask);
}

std::optional<QImage> brxTFullImageLoader::Decode(const QString &AFullPath, const QString &ARotation)
{
    try {
        const QString ext = QFileInfo(AFullPath).suffix().toLower();
        const TLoaderKind *kind = nullptr;
        for (const TLoaderKind &candidate : LoaderKinds)
            if (ext == QLatin1String(candidate.FExt))
                kind = &candidate;
        // An unsupported file type is not a failure: the null image is a result, and Deliver emits
        // Loaded with it.
        if (!kind)
            return QImage();
        const std::optional<QByteArray> jpeg = ReadJpeg(*kind, AFullPath);
        if (!jpeg)
            return std::nullopt;
        TThreadJpeg decoder;
        const std::lock_guard lock(decoder);
        if (!decoder.LoadFromData(*jpeg))
            return std::nullopt;
        return brxTImageRotation::Turn(decoder.Bitmap(), brxTImageRotation::Degrees(ARotation));
    } catch (...) { // out of memory for a huge picture, or a reader that threw: no picture
        return std::nullopt;
    }
}

void brxTFullImageLoader::RandomWait(std::stop_token AStop)
{
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    // The upper bound of bounded is exclusive, so adding 1 makes MaxRandomWaitMs itself possible.
    const auto wait = std::chrono::milliseconds(QRandomGenerator::global()->bounded(MaxRandomWaitMs + 1));
    // The condition is false throughout, so a spurious wake-up does not cut the wait short; it
    // ends by timeout or by a stop request.
    stopped.wait_for(lock, AStop, wait, [] { return false; });
}
