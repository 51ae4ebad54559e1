#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

// Tells its owner's thread what changes among the entries of one folder (not of its
// sub-folders), through inotify. What is watched follows the options, what is reported
// follows the actions:
//
//   woFileName / woDirName   files / folders added, removed or renamed
//   woLastWrite, woSize      a file's contents written (reported as waModified)
//   woAttributes, woSecurity a file's attributes or permissions changed (waModified)
//   woLastAccess             a file read (waModified)
//   woCreation               nothing here: a file's creation time cannot change on Linux
//
// A rename inside the folder comes as waRenamedOld then waRenamedNew; an entry moved in from
// elsewhere counts as added, one moved away as removed. When the folder itself goes away or
// events were lost, OnError says so; after the folder went away the watch has stopped.
class brxTDirectoryWatch : public QObject
{
    Q_OBJECT

public:
    enum TWatchAction
    {
        waAdded = 0x1,
        waRemoved = 0x2,
        waModified = 0x4,
        waRenamedOld = 0x8,
        waRenamedNew = 0x10
    };
    Q_DECLARE_FLAGS(TWatchActions, TWatchAction)
    Q_FLAG(TWatchActions)

    enum TWatchOption
    {
        woFileName = 0x1,
        woDirName = 0x2,
        woAttributes = 0x4,
        woSize = 0x8,
        woLastWrite = 0x10,
        woLastAccess = 0x20,
        woCreation = 0x40,
        woSecurity = 0x80
    };
    Q_DECLARE_FLAGS(TWatchOptions, TWatchOption)

    explicit brxTDirectoryWatch(QObject *AOwner = nullptr);
    ~brxTDirectoryWatch() override;

    QString Directory() const { return FDirectory; }
    // A new folder takes effect at the next Start (a running watch restarts on it).
    void SetDirectory(const QString &ADirectory);
    TWatchActions WatchActions() const { return FActions; }
    void SetWatchActions(TWatchActions AActions) { FActions = AActions; }
    TWatchOptions WatchOptions() const { return FOptions; }
    void SetWatchOptions(TWatchOptions AOptions);

    // False, with OnError, when the folder cannot be watched.
    bool Start();
    void Stop();
    bool Running() const { return FWatch >= 0; }

Q_SIGNALS:
    void OnNotify(brxTDirectoryWatch::TWatchAction AAction, const QString &AFileName);
    void OnError(int AErrorCode, const QString &AErrorMessage);

private:
    void ReadEvents();
    // False when the watch was stopped, re-pointed or destroyed meanwhile.
    bool Report(TWatchAction AAction, const QString &AName);
    quint32 Mask() const;

    QString FDirectory;
    TWatchActions FActions = {waAdded, waRemoved, waModified, waRenamedOld, waRenamedNew};
    TWatchOptions FOptions = {woFileName, woLastWrite};
    int FFd = -1;
    int FWatch = -1;
    quint64 FGeneration = 0;
    std::unique_ptr<QSocketNotifier> FNotifier;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(brxTDirectoryWatch::TWatchActions)
Q_DECLARE_OPERATORS_FOR_FLAGS(brxTDirectoryWatch::TWatchOptions)
