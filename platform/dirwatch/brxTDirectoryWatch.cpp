/*
 * Turns the kernel's inotify events for one folder into Qt signals. Start opens the descriptor,
 * adds the watch and lets a socket notifier call ReadEvents, which drains the queue, pairs the
 * halves of renames and hands each change to Report. Stop undoes all of this and raises
 * FGeneration, the shared counter by which a running ReadEvents learns that a listener stopped or
 * restarted the watch during a signal.
 */
#include "platform/dirwatch/brxTDirectoryWatch.h"

#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// What each option asks the kernel for.
struct TOptionMask
{
    brxTDirectoryWatch::TWatchOption FOption;
    quint32 FMask;
};

// A rename or move arrives as separate from and to events, so both belong to the name changes.
constexpr quint32 NameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// Several options share kernel bits. Files and folders ask for the same name events and are told
// apart only in ReadEvents, by IN_ISDIR.
constexpr TOptionMask OptionMasks[] = {
    {brxTDirectoryWatch::woFileName, NameEvents},
    {brxTDirectoryWatch::woDirName, NameEvents},
    {brxTDirectoryWatch::woAttributes, IN_ATTRIB},
    {brxTDirectoryWatch::woSize, IN_MODIFY},
    {brxTDirectoryWatch::woLastWrite, IN_MODIFY},
    {brxTDirectoryWatch::woLastAccess, IN_ACCESS},
    {brxTDirectoryWatch::woCreation, 0},
    {brxTDirectoryWatch::woSecurity, IN_ATTRIB},
};

// Events about the folder itself, requested whatever the options are, because ReadEvents ends the
// watch on them.
constexpr quint32 SelfEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT;

QString SystemMessage(int AError)
{
    return QString::fromLocal8Bit(std::strerror(AError));
}

} // namespace

brxTDirectoryWatch::brxTDirectoryWatch(QObject *AOwner) : QObject(AOwner)
{}

brxTDirectoryWatch::~brxTDirectoryWatch()
{
    Stop();
}

void brxTDirectoryWatch::SetDirectory(const QString &ADirectory)
{
    if (FDirectory == ADirectory)
        return;
    FDirectory = ADirectory;
    // A failed restart leaves the watch stopped and is known only through OnError, as the result
    // of Start is not passed on.
    if (Running()) {
        Stop();
        Start();
    }
}

void brxTDirectoryWatch::SetWatchOptions(TWatchOptions AOptions)
{
    FOptions = AOptions;
    // The kernel takes the mask when the watch is added, so a running watch must be added anew.
    if (Running()) {
        Stop();
        Start();
    }
}

quint32 brxTDirectoryWatch::Mask() const
{
    // IN_ONLYDIR makes adding the watch fail when the path is no folder; IN_EXCL_UNLINK silences
    // entries that are deleted but still open. The default options add NameEvents and IN_MODIFY to
    // these.
    quint32 mask = SelfEvents | IN_ONLYDIR | IN_EXCL_UNLINK;
    for (const TOptionMask &entry : OptionMasks) {
        if (FOptions.testFlag(entry.FOption))
            mask |= entry.FMask;
    }
    return mask;
}

bool brxTDirectoryWatch::Start()
{
    // Lets Start serve as a restart without leaking the earlier descriptor.
    Stop();
    // Non-blocking, because ReadEvents reads until nothing is left and would otherwise hang on the
    // last read.
    FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (FFd < 0) {
        const int error = errno;
        Q_EMIT OnError(error, SystemMessage(error));
        return false;
    }
    FWatch = inotify_add_watch(FFd, QFile::encodeName(FDirectory).constData(), Mask());
    if (FWatch < 0) {
        // Saved before Stop, whose close may overwrite errno.
        const int error = errno;
        Stop();
        Q_EMIT OnError(error, QStringLiteral("Cannot watch \"%1\": %2").arg(FDirectory, SystemMessage(error)));
        return false;
    }
    FNotifier = std::make_unique<QSocketNotifier>(FFd, QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &brxTDirectoryWatch::ReadEvents);
    return true;
}

void brxTDirectoryWatch::Stop()
{
    // The notifier goes before the descriptor is closed, so it never listens on a closed one.
    FNotifier.reset();
    if (FFd >= 0)
        ::close(FFd); // also removes the watch
    FFd = -1;
    FWatch = -1;
    // Raised even if nothing was running; Report compares it around each signal.
    ++FGeneration;
}

bool brxTDirectoryWatch::Report(TWatchAction AAction, const QString &AName)
{
    // A listener may stop, re-point or destroy the watch; what was read for the old watch
    // is then dropped.
    const QPointer<brxTDirectoryWatch> self(this);
    const quint64 generation = FGeneration;
    if (FActions.testFlag(AAction))
        Q_EMIT OnNotify(AAction, AName);
    // The pointer is tested first, since FGeneration must not be read once a listener has
    // destroyed the object.
    return self && FGeneration == generation;
}

void brxTDirectoryWatch::ReadEvents()
{
    // Reads everything queued; a rename's two halves are queued together, so a "moved from"
    // whose partner is not next was a move out of the folder.
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    struct TPendingMove
    {
        quint32 FCookie;
        QString FName;
    };
    // Kept outside the read loop, so the two halves of a rename may fall into separate reads.
    std::optional<TPendingMove> pending;
    bool lost = false;
    bool gone = false;
    for (;;) {
        const ssize_t length = ::read(FFd, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + offset);
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW)
                lost = true;
            if (event->mask & (SelfEvents | IN_IGNORED))
                gone = true;
            // Events without a name concern the folder itself or the queue; their flags were taken
            // above.
            if (event->len == 0)
                continue;
            const bool folder = event->mask & IN_ISDIR;
            // Without woDirName a folder's events are all dropped, while for files woFileName
            // governs just the name events.
            if (folder ? !FOptions.testFlag(woDirName) : (event->mask & NameEvents) && !FOptions.testFlag(woFileName))
                continue;
            const QString name = QFile::decodeName(event->name);
            if (pending && !((event->mask & IN_MOVED_TO) && event->cookie == pending->FCookie)) {
                const QString from = pending->FName;
                pending.reset();
                if (!Report(waRemoved, from))
                    return;
            }
            bool alive = true;
            if (event->mask & IN_MOVED_FROM) {
                pending = TPendingMove{event->cookie, name};
            } else if (event->mask & IN_MOVED_TO) {
                // A move still pending here has the same cookie as this event, since the check
                // above released any other.
                if (pending) {
                    const QString from = pending->FName;
                    pending.reset();
                    alive = Report(waRenamedOld, from) && Report(waRenamedNew, name);
                } else {
                    alive = Report(waAdded, name);
                }
            } else if (event->mask & IN_CREATE) {
                alive = Report(waAdded, name);
            } else if (event->mask & IN_DELETE) {
                alive = Report(waRemoved, name);
            } else if (event->mask & (IN_MODIFY | IN_ATTRIB | IN_ACCESS)) {
                alive = Report(waModified, name);
            }
            if (!alive)
                return;
        }
    }
    if (pending && !Report(waRemoved, pending->FName))
        return;
    if (lost)
        Q_EMIT OnError(ENOBUFS, QStringLiteral("Changes in \"%1\" were lost: too many at once.").arg(FDirectory));
    if (gone) {
        // Stopped before the signal, so a listener finds Running() false and can call Start again.
        Stop();
        Q_EMIT OnError(ENOENT, QStringLiteral("The watched folder \"%1\" is gone.").arg(FDirectory));
    }
}
