#pragma once

#include "platform/files/brxTDiskIO.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class brxTCaptureStorage;

// Puts a downloaded capture on disk the way the program keeps captures: the bytes go to
// a temporary name, which must not exist yet (nothing is ever truncated), the metadata is
// added there, and the file moves to its final name, which it never replaces. A metadata
// failure is reported, yet the capture still gets its final name. Mirror copies follow
// the same road. Every failure names the system's reason ("No space left on device").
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
                        const QString &AExtension, const QByteArray &ABytes,
                        brxTDiskIO &ADisk = brxTDiskIO::System());
    // Copies a saved capture, and its XMP sidecar when the capture is of a kind that has
    // one, into the mirror folder; neither copy replaces a file there. A failed capture
    // copy leaves the sidecar alone. AErrorPaths, when given, receives the file each error
    // is about (the temporary name of a failed copy, the final name of a failed move).
    static QStringList Mirror(const QString &ACapture, const QString &AMirrorFolder,
                              QStringList *AErrorPaths = nullptr, brxTDiskIO &ADisk = brxTDiskIO::System());

    // Writes the bytes, or copies the file, into ATo, which must not exist yet. False
    // with the system's reason otherwise; nothing is left under ATo then.
    static bool WriteNew(const QString &ATo, const QByteArray &ABytes, QString &AError,
                         brxTDiskIO &ADisk = brxTDiskIO::System());
    static bool CopyToNew(const QString &AFrom, const QString &ATo, QString &AError,
                          brxTDiskIO &ADisk = brxTDiskIO::System());

    // The sentence and the reason as the writer reports them: "sentence (reason)".
    static QString Failure(const char *ASentence, const QString &AReason);
};
