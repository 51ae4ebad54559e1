/*
 * Ties one folder on disk to its rows in table IMAGE and to the open query. SetActive opens the
 * query and hands the stored folder to SetPath, which points the watch at it, rebuilds the query
 * and queues the files. Watch reports then split in DirWatchNotify: removals delete the row and
 * refresh at once, while other changes wait in FDirWatchCache until the settle tick passes them to
 * the repository. The refresh methods share FLastQueryRefresh, which lets RefreshQuery skip calls
 * that come too soon.
 */
#include "catalogue/views/brxTThumbnailController.h"

#include "catalogue/thumbnails/brxTThumbRepository.h"
#include "catalogue/thumbnails/brxTThumbnailProcessor.h" // the repository holds one by QPointer
#include "catalogue/views/brxTDBStatusBar.h"
#include "catalogue/views/brxTSteadyClock.h"
#include "catalogue/views/brxTThumbnailQuery.h"
#include "foundation/utils/brxUtils.h"
#include "platform/dataset/brxTDataSet.h"
#include "platform/db/brxTDBConnectionFactory.h"
#include "platform/db/brxTDBTransaction.h"

#include <QDir>
#include <QFileInfo>


namespace {

// Lower case, because suffixes are lowered before the comparison: "A.JPG" passes, "a.jpeg" does
// not.
const QStringList MediaExtensions{QStringLiteral("jpg"), QStringLiteral("nef"), QStringLiteral("cr2"),
                                  QStringLiteral("mov")};

constexpr qint64 OneDayMs = 24 * 60 * 60 * 1000;

} // namespace

brxTThumbnailController::brxTThumbnailController(QObject *AOwner, TClock AClock)
    : QObject(AOwner), FClock(AClock ? std::move(AClock) : TClock(brxTSteadyClock::NowMs))
{
    // Dated a day back so that the first RefreshQuery is not taken for part of a bundle: the gap
    // is already 86,400,000 ms against a default delay of 2000.
    FLastQueryRefresh = FClock() - OneDayMs;
    // A file may arrive by any road: written here, moved in from another folder, or renamed
    // into place. A name that leaves (removed, moved away, renamed) takes its row along.
    FDirectoryWatch.SetWatchActions({brxTDirectoryWatch::waAdded, brxTDirectoryWatch::waRemoved,
                                     brxTDirectoryWatch::waModified, brxTDirectoryWatch::waRenamedOld,
                                     brxTDirectoryWatch::waRenamedNew});
    FDirectoryWatch.SetWatchOptions(
        {brxTDirectoryWatch::woFileName, brxTDirectoryWatch::woLastWrite, brxTDirectoryWatch::woCreation});
    connect(&FDirectoryWatch, &brxTDirectoryWatch::OnNotify, this, &brxTThumbnailController::DirWatchNotify);
    FDirWatchCacheTimer.setInterval(FDirWatchCacheTimeout);
    connect(&FDirWatchCacheTimer, &QTimer::timeout, this, &brxTThumbnailController::DirWatchCacheTimerTimer);
}

brxTThumbnailController::~brxTThumbnailController()
{
    FDirWatchCacheTimer.stop();
    // Unregisters from the repository, which would otherwise keep a link to a destroyed
    // controller.
    SetRepository(nullptr);
}

void brxTThumbnailController::SetActive(bool AValue)
{
    if (!AValue || FActive)
        return;
    // A failure here leaves the controller inactive, so activation can be tried again, for
    // instance once a connection is set.
    if (!ApplyFilter())
        return;
    // Must be set before SetPath, which only stores the folder while inactive.
    FActive = true;
    const QString path = FPath;
    FPath.clear(); // so the stored folder is applied as a change
    SetPath(path);
    // FPath is still empty when SetPath refused a missing folder; the stored value is put back so
    // that Path keeps reporting it, though no watch was started.
    if (FPath.isEmpty())
        FPath = path;
}

void brxTThumbnailController::SetPath(const QString &AValue)
{
    const QString trimmed = AValue.trimmed();
    // Stored without a look at the disk; whether the folder exists is checked on activation.
    if (!FActive) {
        FPath = trimmed.isEmpty() ? QString() : AddTrailingBackslash(trimmed);
        return;
    }
    if (trimmed.isEmpty() || !QFileInfo(trimmed).isDir())
        return;
    FPath = AddTrailingBackslash(trimmed);
    FDirectoryWatch.Stop();
    // The watch gets the folder without its trailing separator; DirWatchNotify adds it again when
    // it builds full paths.
    FDirectoryWatch.SetDirectory(RemoveTrailingBackslash(FPath));
    FDirectoryWatch.Start();
    FDirWatchCacheTimer.start();
    // FPath must already be the new folder, since the filter reads it, and the rows must be open
    // before the target is looked up.
    ApplyFilter();
    // A target baked before is in the folder's rows already.
    LocateTarget();
    // Media files are handed over whether or not they have a row already.
    const QStringList files = ListMediaFiles(FPath);
    if (!files.isEmpty() && FRepository)
        FRepository->ProcessFolder(files);
}

brxTThumbRepository *brxTThumbnailController::Repository() const
{
    return FRepository;
}

void brxTThumbnailController::SetRepository(brxTThumbRepository *ARepository)
{
    // Setting the same repository again must not register the controller twice.
    if (FRepository == ARepository)
        return;
    // FRepository is a QPointer, so it is null here if the old repository has been destroyed, and
    // there is nothing to unregister from.
    if (FRepository)
        FRepository->UnRegisterController(this);
    FRepository = ARepository;
    if (ARepository)
        ARepository->RegisterController(this);
}

void brxTThumbnailController::SetDirWatchCacheTimeout(int AValue)
{
    // At least 1 ms, as a zero interval would fire on every pass of the event loop. Entries
    // already waiting are measured against the new value too.
    FDirWatchCacheTimeout = std::max(1, AValue);
    FDirWatchCacheTimer.setInterval(FDirWatchCacheTimeout);
    FDirWatchCacheTimer.start();
}

brxTDBStatusBar *brxTThumbnailController::DBStatusBar() const
{
    return FDBStatusBar;
}

void brxTThumbnailController::SetDBStatusBar(brxTDBStatusBar *ABar)
{
    FDBStatusBar = ABar;
}

void brxTThumbnailController::IgnoreFile(const QString &AFullPath)
{
    const QString path = AFullPath.trimmed();
    // The key must be spelled exactly as DirWatchNotify builds it, folder plus file name. Ignoring
    // a file again renews its time.
    FIgnoreList.insert(path, {path, QFileInfo(path).fileName(), FClock()});
}

QStringList brxTThumbnailController::ListMediaFiles(const QString &AFolder)
{
    QStringList files;
    // Hidden files are left out because QDir::Hidden is not asked for.
    const QFileInfoList entries = QDir(AFolder).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Joined without a separator, so AFolder must end in "/".
        if (MediaExtensions.contains(entry.suffix().toLower()))
            files << AFolder + entry.fileName();
    }
    return files;
}

// --- the query ----------------------------------------------------------------------------

void brxTThumbnailController::PurgeMissingFiles()
{
    brxTDBConnection connection = FSQLConnection->Connection();
    // Matches the folder itself only; rows of sub-folders are not checked, even with a recursive
    // filter.
    const QList<QVariantList> rows = connection.Rows(
        QStringLiteral("SELECT ID, SRC_PATH, SRC_FILE_NAME FROM IMAGE WHERE SRC_PATH = ?"), {FPath});
    QVariantList gone;
    for (const QVariantList &row : rows) {
        if (!QFileInfo::exists(row[1].toString() + row[2].toString()))
            gone << row[0];
    }
    if (gone.isEmpty())
        return;
    // The deletions share one transaction, opened only when there is something to delete.
    brxTDBTransaction transaction(connection);
    for (const QVariant &id : std::as_const(gone))
        connection.Execute(QStringLiteral("DELETE FROM IMAGE WHERE ID = ?"), {id});
    transaction.Commit();
}

bool brxTThumbnailController::ApplyFilter()
{
    if (!FSQLConnection)
        return false;
    // Runs before the query opens, so rows dropped here are not in its result.
    PurgeMissingFiles();
    // Created once and reused for later filters, so data sources holding the pointer stay
    // connected.
    if (!FSQLQuery) {
        FSQLQuery = new brxTDataSet(this);
        FSQLQuery->setObjectName(QStringLiteral("FSQLQuery"));
        FSQLQuery->SetConnection(FSQLConnection);
        FSQLQuery->SetFetchRows(brxTDataSet::DefaultFetchRows);
        FSQLQuery->SetBeforeDelete([this](brxTDataSet &) { return DeleteRecordFiles(); });
    }
    brxTThumbnailQuery::TFilter filter;
    filter.FPath = FPath;
    filter.FRecursive = FFilterRecursive;
    filter.FText = FFilter;
    filter.FByDate = FFilterByDate;
    filter.FDateFrom = FFilterDateFrom;
    filter.FDateTo = FFilterDateTo;
    filter.FExt = FFilterExt;
    const brxTThumbnailQuery query = brxTThumbnailQuery::Build(filter);
    // Takes over the extension as the query builder returned it, so FilterExt reports what the
    // query uses.
    FFilterExt = query.FExt;
    FSQLQuery->SetSQL(query.FSql);
    for (auto it = query.FParams.cbegin(); it != query.FParams.cend(); ++it)
        FSQLQuery->SetParam(it.key(), it.value());
    FSQLQuery->SetKeyFields(QStringLiteral("ID"));
    FSQLQuery->SetKeyGenerator(QStringLiteral("GEN_IMAGE_ID"));
    if (!FSQLQuery->Open())
        return false;
    FSQLQuery->First();
    return true;
}

bool brxTThumbnailController::Refreshed()
{
    if (!FSQLQuery || !FSQLQuery->Active())
        return false;
    FSQLQuery->Refresh();
    // Noted after the refresh, so the bundle delay counts from its end.
    FLastQueryRefresh = FClock();
    return true;
}

void brxTThumbnailController::UpdateStatusBar()
{
    if (FDBStatusBar)
        FDBStatusBar->UpdateData();
}

void brxTThumbnailController::RefreshQuery()
{
    // Calls inside the delay are dropped, not postponed; RefreshQueryImmediate has to close the
    // bundle. With a delay of 2000 and a refresh at 10000, a call at 12000 is skipped and one at
    // 12001 runs.
    if (FClock() - FLastQueryRefresh <= FRefreshBundleDelay)
        return;
    if (!Refreshed())
        return;
    // The refresh keeps the current row by its key; AutoSync holds on to it by ID as well.
    const QVariant id = FSQLQuery->Value(QStringLiteral("ID"));
    if (FAutoSync && id.isValid())
        FSQLQuery->Locate(QStringLiteral("ID"), id, brxTDataSet::loPartialKey);
    UpdateStatusBar();
    LocateTarget();
}

void brxTThumbnailController::LocateTarget()
{
    // Found by file name alone, without the folder. A miss keeps FTarget for the next attempt.
    if (!FTarget.isEmpty() && FSQLQuery && FSQLQuery->Active() &&
        FSQLQuery->Locate(QStringLiteral("SRC_FILE_NAME"), FTarget))
        FTarget.clear();
}

void brxTThumbnailController::RefreshQueryAndGoto(int AId)
{
    // Ignores the bundle delay but notes the time, so RefreshQuery calls that follow closely are
    // skipped.
    if (!Refreshed())
        return;
    if (FAutoSync)
        FSQLQuery->Locate(QStringLiteral("ID"), AId, brxTDataSet::loPartialKey);
    UpdateStatusBar();
}

void brxTThumbnailController::RefreshQueryImmediate()
{
    if (!Refreshed())
        return;
    UpdateStatusBar();
    // The refresh that closes a bundle: a target baked inside it is reached here.
    LocateTarget();
}

QString brxTThumbnailController::CurrentFullPath()
{
    // Empty text tells callers that there is no current row to work on.
    if (!FSQLQuery || !FSQLQuery->Active() || FSQLQuery->IsEmpty())
        return {};
    return FSQLQuery->Value(QStringLiteral("SRC_PATH")).toString() +
           FSQLQuery->Value(QStringLiteral("SRC_FILE_NAME")).toString();
}

void brxTThumbnailController::GoHighQuality()
{
    const QString path = CurrentFullPath();
    if (FRepository && !path.isEmpty())
        FRepository->ProcessThumbnailHighQuality(path);
}

void brxTThumbnailController::GoRebuildSingle()
{
    const QString path = CurrentFullPath();
    if (FRepository && !path.isEmpty())
        FRepository->ProcessThumbnailRebuildSingle(path);
}

bool brxTThumbnailController::DeleteRecordFiles()
{
    const QString path = CurrentFullPath();
    // A file that is already gone does not hold back the deletion of its row.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    // A file that cannot go to the trash keeps its row: the row is how the user finds it.
    if (!DeleteFileToRecycleBin(path))
        return false;
    const QString side = MakeSiblingFileName(path, QStringLiteral(".lvbmp"));
    // The result is not looked at: the picture is in the trash by now, so its row goes even if the
    // side image stays behind.
    if (QFileInfo::exists(side))
        DeleteFileToRecycleBin(side);
    return true;
}

// --- the folder watch ---------------------------------------------------------------------

void brxTThumbnailController::DirWatchCancel()
{
    // The settle timer keeps running, so changes already waiting are still queued.
    FDirectoryWatch.Stop();
}

void brxTThumbnailController::DirWatchNotify(brxTDirectoryWatch::TWatchAction AAction, const QString &AFileName)
{
    if (!MediaExtensions.contains(QFileInfo(AFileName).suffix().toLower()))
        return;
    const QString fullPath = AddTrailingBackslash(FDirectoryWatch.Directory()) + AFileName;
    // Checked before the action, so for an ignored file removals are passed over as well.
    if (FIgnoreList.contains(fullPath))
        return;
    if (AAction == brxTDirectoryWatch::waRemoved || AAction == brxTDirectoryWatch::waRenamedOld) {
        // Not baked under a name it no longer has.
        FDirWatchCache.remove(fullPath);
        if (FSQLConnection) {
            brxTDBConnection connection = FSQLConnection->Connection();
            brxTDBTransaction transaction(connection);
            connection.Execute(QStringLiteral("DELETE FROM IMAGE WHERE SRC_PATH = ? AND SRC_FILE_NAME = ?"),
                               {FPath, AFileName});
            transaction.Commit();
        }
        // Not RefreshQuery, which could skip the call and leave the deleted row on show.
        RefreshQueryImmediate();
        return;
    }
    // A repeated change replaces the entry and its time, so a file still being written keeps
    // moving back: changes at 0, 400 and 900 ms with a timeout of 1000 make it due at 1900.
    FDirWatchCache.insert(fullPath, {fullPath, AFileName, FClock()});
    // One timer serves all waiting files, so a change to one also puts off the tick for the
    // others.
    FDirWatchCacheTimer.start();
}

void brxTThumbnailController::DirWatchCacheTimerTimer()
{
    FDirWatchCacheTimer.stop();
    // One reading serves both lists, so their entries are judged against the same moment.
    const qint64 now = FClock();
    const auto expired = [this, now](const brxTDirWatchCacheItem &AItem) {
        return now - AItem.FTimeStamp >= FDirWatchCacheTimeout;
    };
    for (auto it = FIgnoreList.begin(); it != FIgnoreList.end();)
        it = expired(it.value()) ? FIgnoreList.erase(it) : std::next(it);
    // Settled paths leave the cache before any is processed, so a change reported meanwhile makes
    // a new entry without disturbing this loop.
    QStringList settled;
    for (auto it = FDirWatchCache.begin(); it != FDirWatchCache.end();) {
        if (expired(it.value())) {
            settled << it.key();
            it = FDirWatchCache.erase(it);
        } else {
            ++it;
        }
    }
    // A QHash has no fixed order; sorting queues the files by path.
    settled.sort();
    for (const QString &path : std::as_const(settled)) {
        if (FRepository)
            FRepository->ProcessThumbnail(path);
        Q_EMIT OnDirWatchQueued(path);
    }
    // Started again after the work, so the next interval counts from here and picks up entries
    // that were still too young.
    FDirWatchCacheTimer.start();
}
