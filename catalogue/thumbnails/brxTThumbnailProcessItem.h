#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <memory>

// One file to bake into the repository, and the answer of the bake. Items move between the
// processor, the dispatcher and the workers by ownership (std::unique_ptr): whoever holds
// one is its only user, so the fields need no locks.
class brxTThumbnailProcessItem
{
public:
    QString FFileName; // file name with extension, letter case kept
    QString FPath;     // folder of the file, ending in "/"
    bool FOverwrite = false;
    QString FFullPath; // the trimmed full path; the queue key
    int FQuality = 0;  // 0 normal (scaled decode), 1 high (full decode, Lanczos preview)
    QString FExt;      // extension without the dot, lower case
    int FPriority = 0; // 0 append to the queue, 1 put at its head
    int FPreviewMaxHeight = 512;
    int FThumbnailMaxHeight = 100;
    int FPreviewMaxWidth = 512;
    int FThumbnailMaxWidth = 100;
    int FPreviewCompressionQuality = 75;
    int FThumbnailCompressionQuality = 75;
    QStringList FPerfProfiler; // "step: milliseconds since the previous step"
    int FPerfDuration = 0;
    int FLiveViewCompressionQuality = 75;
    int FDBID = 0;
    int FDBResultType = -1;        // RESULT_TYPE of the row written; -1 nothing written
    qint64 FOTLRegisteredTask = 0; // the task that handled or sent the item
    bool FBakeSuccess = false;
    QString FLastDebugMsg; // the failure text of a failed bake
    int FRemaining = 0;    // items left in the queue when this one was handed out

    void CopyTo(brxTThumbnailProcessItem &ADest) const { ADest = *this; }
    std::unique_ptr<brxTThumbnailProcessItem> Clone() const
    {
        return std::make_unique<brxTThumbnailProcessItem>(*this);
    }

    // An item for a full path: the path trimmed, split into folder, name and extension.
    static std::unique_ptr<brxTThumbnailProcessItem> ForPath(const QString &AFullPath);

    // Items alive in the process: the pipeline frees every item it was given, also the
    // ones still queued at shut-down, and the repository debug tools can check that.
    static int LiveCount() { return TLiveToken::Count.load(); }

private:
    struct TLiveToken
    {
        static inline std::atomic<int> Count{0};
        TLiveToken() { ++Count; }
        TLiveToken(const TLiveToken &) { ++Count; }
        TLiveToken &operator=(const TLiveToken &) { return *this; }
        ~TLiveToken() { --Count; }
    };
    TLiveToken FLiveToken;
};

using brxTThumbnailProcessItemPtr = std::unique_ptr<brxTThumbnailProcessItem>;
