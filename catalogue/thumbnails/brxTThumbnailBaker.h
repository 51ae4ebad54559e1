#pragma once

#include "catalogue/metadata/brxTMetaData.h"
#include "catalogue/thumbnails/brxTProcedureTextLimits.h"
#include "catalogue/thumbnails/brxTThumbnailProcessItem.h"
#include "platform/db/brxTDBConnection.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

// Bakes one queued file into one row of the repository: checks with the catalogue
// whether the file changed, decodes it (a JPEG, the JPEG inside a NEF or CR2, or a
// movie's side image), and stores preview, thumbnail, live-view image, histogram and
// metadata with PR_SET_IMAGE in one transaction. Every outcome is written into the item:
// the row, a skip, or the text of the step that failed. Lives on one worker thread and
// uses that thread's connection.
class brxTThumbnailBaker
{
public:
    using TStepReporter = std::function<void(const QString &)>;

    // JPEG files shorter than this decode at full size even for a normal bake.
    static constexpr qint64 SmallJpegBytes = 80000;
    static constexpr int FastScaleDenominator = 8;

    brxTThumbnailBaker(brxTDBConnection AConnection, TStepReporter AReporter,
                       const QString &AMapFile = brxTMetaData::DefaultMapFile());
    ~brxTThumbnailBaker();

    // Bakes the item and fills in its answer: FDBID, FDBResultType, FBakeSuccess,
    // FLastDebugMsg and the timing lines of FPerfProfiler.
    void Bake(brxTThumbnailProcessItem &AItem);

    // The last step text reported.
    const QString &LastStep() const { return FLastStep; }

    struct TState;

private:
    void Report(const QString &AText);
    // Answers the item as failed with the text.
    void AnswerFailed(brxTThumbnailProcessItem &AItem, const QString &AText);
    void Mark(brxTThumbnailProcessItem &AItem, const QString &AName);
    void BakeSteps(brxTThumbnailProcessItem &AItem, TState &AState);
    int Status(const brxTThumbnailProcessItem &AItem, const TState &AState);
    void Decode(brxTThumbnailProcessItem &AItem, TState &AState);
    void ReadMetadata(const brxTThumbnailProcessItem &AItem, TState &AState);
    void MakeImages(brxTThumbnailProcessItem &AItem, TState &AState);
    void Save(brxTThumbnailProcessItem &AItem, TState &AState);

    brxTDBConnection FConnection;
    TStepReporter FReporter;
    brxTMetaData FMetaData;
    brxTProcedureTextLimits FStatusTextLimits; // read on the first status call
    brxTProcedureTextLimits FSaveTextLimits;   // read on the first save
    QString FLastStep;
    QElapsedTimer FTimer;
    qint64 FCarryOverMs = -1; // -1: nothing baked yet
};
