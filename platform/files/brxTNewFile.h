#pragma once

#include "platform/files/brxTDiskIO.h"

#include <QIODevice>
#include <QString>

// A file that did not exist before: created exclusively, so that no existing file (a
// leftover temporary file included) is ever opened, let alone truncated; written straight
// through to the disk. Every failure keeps the system's own reason as errorString(), such
// as "No space left on device" or "File exists". A file that is not finished with
// Finish() is removed again when the object goes.
class brxTNewFile : public QIODevice
{
public:
    explicit brxTNewFile(const QString &APath, brxTDiskIO &ADisk = brxTDiskIO::System());
    ~brxTNewFile() override;
    brxTNewFile(const brxTNewFile &) = delete;
    brxTNewFile &operator=(const brxTNewFile &) = delete;

    const QString &Path() const { return FPath; }

    // Creates the file and opens it for writing.
    bool Create();
    // Writes everything the source holds from its current position on.
    bool CopyFrom(QIODevice &ASource);
    // Closes the file and keeps it; false when the system reports that its bytes may not
    // all have reached the disk (the file is then removed).
    bool Finish();
    // Closes and removes the file.
    void Discard();

    // Renames AFrom to ATo unless an entry named ATo exists: never replaces a file. False
    // with the reason otherwise ("the file exists already" when ATo is taken).
    static bool MoveWithoutReplacing(const QString &AFrom, const QString &ATo, QString &AError);

protected:
    qint64 readData(char *AData, qint64 AMaxSize) override;
    qint64 writeData(const char *AData, qint64 ASize) override;

private:
    void Fail(int AErrno);

    QString FPath;
    brxTDiskIO &FDisk;
    int FFile = -1;
    bool FCreated = false; // this object made the file: it may remove it
};
