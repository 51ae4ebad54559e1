#pragma once

#include "catalogue/storage/brxTCaptureStorage.h"

// Names the folders and files of downloaded movies with the image templates but fewer
// tokens: batch values, dates and the main counter, and an intervalometer subfolder.
// Movies carry no metadata.
class brxTMovieStorage : public brxTCaptureStorage
{
public:
    QString CalcPath(const QString &ATemplate, const QString &AExtension) override;
    QString CalcFileName(const QString &ATemplate) override;
    // Nothing is written for a movie.
    bool WriteMetadata(const QString &ATemporaryFile, const QString &AExtension) override;
};
