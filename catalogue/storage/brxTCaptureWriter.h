#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class brxTCaptureStorage;

// Puts a downloaded capture on disk the way the program keeps captures: the bytes go to
// a temporary name, the metadata is added there, and the file moves to its final name,
// which it never replaces. A metadata failure is reported, yet the capture still gets
// its final name. Mirror copies follow the same road.
class brxTCaptureWriter
{
public:
    struct TResult
    {
        QString FPath; // where the capture is: its final name, or its temporary name when the move failed
        QStringList FErrors; // user-facing texts, each followed by the system's reason
        bool Saved() const { return !FPath.isEmpty() && FErrors.isEmpty(); }
    };

    // AFolder ends with "/"; AName is the name from the storage (with any duplicate
    // suffix); AExtension is lower case without point.
    static TResult Save(brxTCaptureStorage &AStorage, const QString &AFolder, const QString &AName,
                        const QString &AExtension, const QByteArray &ABytes);
    // Copies a saved capture, and its sidecar when it has one, into the mirror folder. A
    // failed capture copy leaves the sidecar alone. AErrorPaths, when given, receives the
    // file each error is about (the temporary name of a failed copy, the final name of a
    // failed move).
    static QStringList Mirror(const QString &ACapture, const QString &AMirrorFolder,
                              QStringList *AErrorPaths = nullptr);

    // Renames unless ATo exists; never replaces a file. False with AError set otherwise.
    static bool MoveWithoutReplacing(const QString &AFrom, const QString &ATo, QString &AError);
    // Renames over ATo in one step (sidecars: a new one replaces an old one whole).
    static bool MoveReplacing(const QString &AFrom, const QString &ATo, QString &AError);

    static constexpr const char *TemporarySuffix = "vzntmp";
};
