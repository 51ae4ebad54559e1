#pragma once

#include "catalogue/thumbnails/brxTRepositoryControllerLink.h"
#include "catalogue/views/brxTDirWatchCacheItem.h"
#include "platform/dirwatch/brxTDirectoryWatch.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class brxTDataSet;
class brxTDBConnectionFactory;
class brxTDBStatusBar;
class brxTThumbRepository;

// What a thumbnail view shows: the query over table IMAGE that lists one folder's images and
// movies with the view's filters. The controller keeps that folder in the catalogue: it
// queues the folder's files for baking, drops rows of files that are gone, watches the
// folder (a file removed, moved away or renamed loses its row under that name at once; a
// file written, moved in or renamed into place is queued once it has been quiet for the
// settle time), and refreshes the query when baked items come back,
// bundling refreshes that come close together.
//
// Paths keep their letter case and end in "/". Main thread only.
class brxTThumbnailController : public QObject, public brxTRepositoryControllerLink
{
    Q_OBJECT

public:
    using TClock = std::function<qint64()>; // milliseconds, monotonic

    explicit brxTThumbnailController(QObject *AOwner = nullptr, TClock AClock = {});
    ~brxTThumbnailController() override;

    // The repository connection; set before activation.
    brxTDBConnectionFactory *FSQLConnection = nullptr;
    // A file name to move to once it is among the rows: looked for when a folder is shown,
    // after each refresh that is not skipped and after the refresh that ends a bundle;
    // cleared when found.
    QString FTarget;

    // The query, created by the first ApplyFilter; data sources show it.
    brxTDataSet *SQLQuery() const { return FSQLQuery; }

    bool Active() const { return FActive; }
    // True builds the query and, when that worked, applies the stored Path. Once active, the
    // controller stays active.
    void SetActive(bool AValue);

    QString Path() const { return FPath; }
    // While active, an existing folder re-points the watch, rebuilds the query and queues
    // the folder's files; an empty value or a missing folder changes nothing.
    void SetPath(const QString &AValue);

    brxTThumbRepository *Repository() const;
    void SetRepository(brxTThumbRepository *ARepository);

    bool AutoSync() const { return FAutoSync; }
    void SetAutoSync(bool AValue) { FAutoSync = AValue; }
    int DirWatchCacheTimeout() const { return FDirWatchCacheTimeout; }
    void SetDirWatchCacheTimeout(int AValue);
    int RefreshBundleDelay() const { return FRefreshBundleDelay; }
    void SetRefreshBundleDelay(int AValue) { FRefreshBundleDelay = AValue; }
    brxTDBStatusBar *DBStatusBar() const;
    void SetDBStatusBar(brxTDBStatusBar *ABar);

    bool FilterRecursive() const { return FFilterRecursive; }
    void SetFilterRecursive(bool AValue) { FFilterRecursive = AValue; }
    QString Filter() const { return FFilter; }
    void SetFilter(const QString &AValue) { FFilter = AValue; }
    bool FilterByDate() const { return FFilterByDate; }
    void SetFilterByDate(bool AValue) { FFilterByDate = AValue; }
    QDateTime FilterDateFrom() const { return FFilterDateFrom; }
    void SetFilterDateFrom(const QDateTime &AValue) { FFilterDateFrom = AValue; }
    QDateTime FilterDateTo() const { return FFilterDateTo; }
    void SetFilterDateTo(const QDateTime &AValue) { FFilterDateTo = AValue; }
    QString FilterExt() const { return FFilterExt; }
    void SetFilterExt(const QString &AValue) { FFilterExt = AValue; }

    // Files the folder watch must not queue (the program queued them itself), by full path,
    // each forgotten once DirWatchCacheTimeout has passed.
    const QHash<QString, brxTDirWatchCacheItem> &IgnoreList() const { return FIgnoreList; }
    void IgnoreFile(const QString &AFullPath);
    // Changed files waiting to settle, by full path.
    const QHash<QString, brxTDirWatchCacheItem> &DirWatchCache() const { return FDirWatchCache; }

    // Builds and opens the query; false without a connection or when the database refused.
    bool ApplyFilter();
    // Rebakes the current row's file in high quality, or as it was.
    void GoHighQuality();
    void GoRebuildSingle();
    // Stops the folder watch (before the folder is deleted).
    void DirWatchCancel();

    // brxTRepositoryControllerLink
    QString ControllerPath() const override { return FPath; }
    void RefreshQuery() override;
    void RefreshQueryAndGoto(int AId) override;
    void RefreshQueryImmediate() override;

    // The settle timer's tick: forgets expired ignore entries and queues every change that
    // has been quiet for the settle time.
    void DirWatchCacheTimerTimer();
    // What the folder watch reports.
    void DirWatchNotify(brxTDirectoryWatch::TWatchAction AAction, const QString &AFileName);
    // The query's delete hook: moves the row's file and its ".lvbmp" side image to the
    // trash; false (the row stays) when the file cannot be moved there.
    bool DeleteRecordFiles();

Q_SIGNALS:
    // A watched file was handed to the repository to bake.
    void OnDirWatchQueued(const QString &AFullPath);

private:
    bool Refreshed(); // refreshes the query and notes the time; false without one
    void UpdateStatusBar();
    // Moves to the row of FTarget when there is one.
    void LocateTarget();
    void PurgeMissingFiles();
    static QStringList ListMediaFiles(const QString &AFolder);
    QString CurrentFullPath();

    TClock FClock;
    bool FActive = false;
    QString FPath;
    QPointer<brxTThumbRepository> FRepository;
    bool FAutoSync = false;
    int FDirWatchCacheTimeout = 1000;
    int FRefreshBundleDelay = 2000;
    QPointer<brxTDBStatusBar> FDBStatusBar;
    bool FFilterRecursive = false;
    QString FFilter;
    bool FFilterByDate = false;
    QDateTime FFilterDateFrom;
    QDateTime FFilterDateTo;
    QString FFilterExt;
    QHash<QString, brxTDirWatchCacheItem> FIgnoreList;
    QHash<QString, brxTDirWatchCacheItem> FDirWatchCache;
    qint64 FLastQueryRefresh = 0;
    brxTDataSet *FSQLQuery = nullptr; // owned (Qt parent)
    brxTDirectoryWatch FDirectoryWatch;
    QTimer FDirWatchCacheTimer;
};
