#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where a capture goes when it cannot be filed where the templates say: a folder that is
// refused or cannot be made, a write that fails. With the pictures kept on the computer
// only, the downloaded bytes exist nowhere else, so they are kept here and the message
// names the file. Each folder is tried in turn; the first that takes the file wins.
class brxTCaptureFallback
{
public:
    // The folders tried in order: "Vantorix unfiled captures" in the documents folder,
    // then in the system's temporary folder.
    static QStringList DefaultFolders();

    // Writes the bytes as "<ANameHint>.<AExtension>" (a duplicate suffix when that exists)
    // into the first folder that accepts them. The full path, or empty when none did.
    static QString Keep(const QByteArray &ABytes, const QString &ANameHint, const QString &AExtension,
                        const QStringList &AFolders = DefaultFolders());
    // The same for a file on disk (a movie): it is copied, never moved.
    static QString KeepFile(const QString &AFile, const QString &ANameHint, const QString &AExtension,
                            const QStringList &AFolders = DefaultFolders());
};
