#pragma once

#include "camera/core/brxTWordRow.h"

#include <QString>
#include <QtGlobal>

class QTemporaryFile;
class brxTNikon;
class brxTCommand;

// The Nikon driver's movie recording: starting and stopping it, and bringing the movie the
// camera put on its card to a temporary file in 5 MiB chunks with progress events. The
// download holds the camera thread for its whole length. Camera thread only.
class brxTNikonMovie
{
public:
    // What a movie download reports when the file could not be written, and when its
    // pieces do not come to the size the camera announced.
    static constexpr qint32 ErrMovieNotWritten = 168;
    static constexpr qint32 ErrMovieSize = 169;
    // The chunk a movie download asks for.
    static constexpr quint32 ChunkSize = 5 * 1024 * 1024;

    explicit brxTNikonMovie(brxTNikon &ADriver) : FDriver(ADriver) {}

    // Runs a movie word; false for a word that is not one.
    bool Execute(brxTCommand &ACmd);

private:
    using TRow = brxTWordRow<brxTNikonMovie>;
    static const TRow Rows[];

    void RecordMovieBegin(brxTCommand &ACmd);
    void RecordMovieEnd(brxTCommand &ACmd);
    void RecordMovieGet(brxTCommand &ACmd);

    // Reads the movie's chunks into AFile; false, with the code in ACmd and the reason in
    // AWhy, when the movie did not arrive whole.
    bool Transfer(QTemporaryFile &AFile, brxTCommand &ACmd, QString &AWhy);
    // Raises the failed movie download with its code and reason.
    void Failed(qint32 ACode, const QString &AWhy) const;

    brxTNikon &FDriver;
};
