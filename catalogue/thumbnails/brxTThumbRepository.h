#pragma once

#include "catalogue/thumbnails/brxTBounceCache.h"
#include "catalogue/thumbnails/brxTThumbnailSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <thread>

class brxTDBConnectionFactory;
class brxTRepositoryControllerLink;
class brxTThumbnailProcessItem;
class brxTThumbnailProcessor;

// The component through which the program bakes files into the catalogue and looks after
// the catalogue as a whole. Activating it starts the thumbnail pipeline; single files are
// queued at the head (a second request for the same file within a second is ignored),
// folders and imports at the tail; registered thumbnail controllers refresh when baked
// items come back. Validation walks the catalogue on a thread of its own.
class brxTThumbRepository : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFolderItems = 49000;

    explicit brxTThumbRepository(QObject *AOwner = nullptr, brxTBounceCache::TClock AClock = {});
    // Cancels a running validation and waits for it; the controllers stay.
    ~brxTThumbRepository() override;

    // Debug, MaxThreads, the boxes and the compression qualities; read when activated.
    brxTThumbnailSettings &Settings() { return FSettings; }

    int Quality() const { return FQuality; }
    void SetQuality(int AQuality) { FQuality = AQuality; }

    // The repository connection: the windows' thread uses it directly, and its database
    // is what every bake worker and the validation open for themselves. Must outlive
    // this component.
    brxTDBConnectionFactory *SQLConnection() const { return FSQLConnection; }
    void SetSQLConnection(brxTDBConnectionFactory *AConnection) { FSQLConnection = AConnection; }

    bool Active() const { return FActive; }
    // Only the change to true while no processor exists does anything: it creates and
    // starts the processor. The pipeline ends only through the processor's ShutDown.
    void SetActive(bool AValue);

    // Owned by this component (Qt parent); the main window frees it once its dispatcher
    // has ended. Null before activation and after it was freed.
    brxTThumbnailProcessor *ThumbnailProcessor() const { return FThumbnailProcessor; }

    void ProcessThumbnail(const QString &AFullPath);
    void ProcessThumbnailHighQuality(const QString &AFullPath);
    void ProcessThumbnailRebuildSingle(const QString &AFullPath);
    // Replaces the queued folder work by the first MaxFolderItems files of the list.
    void ProcessFolder(const QStringList &AFileList);
    // Queues every image file of the folder (and its sub-folders), rebaking them.
    void Import(const QString &APath, bool ARecurse);
    void Clear();

    void RegisterController(brxTRepositoryControllerLink *AController);
    void UnRegisterController(brxTRepositoryControllerLink *AController);

    // Removes the catalogue rows of a folder; an empty folder removes nothing. False when
    // the database refused.
    bool ClearImages(const QString &APath);

    // Starts the walk that drops rows of vanished files, unless one runs; progress comes
    // as OnValidateAllProgress on this component's thread.
    void ValidateAll();
    void ValidateAllCancel() { FCancellingValidateAll = true; }
    bool IsValidating() const { return FValidating.load(); }

Q_SIGNALS:
    void OnProcessorEvent(brxTThumbnailProcessor *ASender, const brxTThumbnailProcessItem &AItem);
    void OnProcessorDebug(brxTThumbnailProcessor *ASender, const QString &AMsg);
    void OnProcessorQueueEmpty(brxTThumbnailProcessor *ASender);
    void OnValidateAllProgress(int AIndex, int AMax);

private:
    bool AddIfActive(const QString &AFullPath, bool AOverwrite, int AQuality, int APriority);
    void ProcessSingle(const QString &AFullPath, int AQuality);
    void ProcessorEvent(const brxTThumbnailProcessItem &AItem);
    void ProcessorQueueEmpty();
    void ProcessorDebug(const QString &AMsg);
    void JoinValidation();

    brxTThumbnailSettings FSettings;
    int FQuality = 0;
    bool FActive = false;
    brxTDBConnectionFactory *FSQLConnection = nullptr;
    QPointer<brxTThumbnailProcessor> FThumbnailProcessor;
    QList<brxTRepositoryControllerLink *> FControllers;
    brxTBounceCache FBounceDetectionCache;
    std::atomic<bool> FCancellingValidateAll{false};
    std::atomic<bool> FValidating{false};
    std::thread FValidation;
};
