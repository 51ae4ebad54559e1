#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <optional>
#include <stop_token>
#include <thread>

// Loads full images for the image view, each on a thread of its own: it waits a random
// moment first (so that quick browsing does not start a decode per row at once), decodes
// a JPEG, or the JPEG embedded in a NEF or CR2 file, turns it by its rotation text and hands
// the picture to the main thread by a queued call. Tasks are numbered; the receiver decides
// which answer still matters. Destroying the loader stops the waits and joins every task,
// so no thread outlives it.
class brxTFullImageLoader : public QObject
{
    Q_OBJECT

public:
    // The wait before decoding; it returns early when the stop is requested.
    using TWait = std::function<void(std::stop_token)>;

    static constexpr int MaxRandomWaitMs = 999;

    explicit brxTFullImageLoader(QObject *AOwner = nullptr);
    ~brxTFullImageLoader() override;

    // Replaces the random wait (tests gate their tasks).
    void SetWait(TWait AWait) { FWait = std::move(AWait); }

    // Starts a task; its number, larger than every earlier one.
    quint64 Load(const QString &AFullPath, const QString &ARotation);
    // Tasks started whose end has not been reported yet.
    int Running() const { return int(FTasks.size()); }

    // One task's work: nothing (no value) when the file cannot be read or decoded; a null
    // picture for a file type it does not decode (anything but .jpg, .nef and .cr2, in any
    // letter case); otherwise the picture turned by the rotation text (see
    // brxTImageRotation). No EXIF orientation is applied on its own.
    static std::optional<QImage> Decode(const QString &AFullPath, const QString &ARotation);
    // Waits 0 .. MaxRandomWaitMs ms, or until the stop is requested.
    static void RandomWait(std::stop_token AStop);

Q_SIGNALS:
    // The task's picture (null when the file type is not decoded).
    void Loaded(quint64 ATask, const QString &AFullPath, const QImage &ABitmap);
    // The file could not be read or decoded.
    void Failed(quint64 ATask, const QString &AFullPath);
    // After Loaded or Failed: the task is over.
    void Ended(quint64 ATask);

private:
    struct TTask
    {
        quint64 FNumber = 0;
        std::jthread FThread;
    };

    void Deliver(quint64 ATask, const QString &AFullPath, const std::optional<QImage> &AResult);

    std::list<TTask> FTasks;
    quint64 FLastTask = 0;
    TWait FWait = &brxTFullImageLoader::RandomWait;
};
