#pragma once

#include "foundation/delphi/DelphiDateTime.h"

#include <QHash>
#include <QString>

#include <span>

class brxTMetaData;
class brxTXmpSidecarText;

// The metadata of one baked file as PR_SET_IMAGE takes it: display texts keyed by the
// procedure's input names, the capture time, the orientation text and the shutter count.
class brxTBakeMetadata
{
public:
    // A text input and the metadata reader's key that fills it.
    struct TKeyInput
    {
        const char *FInput;
        const char *FKey;
    };
    // An IPTC input: the reader's key for JPEG files, and the sidecar's element (with a
    // fallback element) for raw files.
    struct TIptcInput
    {
        const char *FInput;
        const char *FJpegKey;
        const char *FSidecarTag;
        const char *FSidecarFallback; // nullptr: none
    };

    // In the procedure's input order.
    static std::span<const TKeyInput> ExifInputs();
    static std::span<const TKeyInput> MakerInputs();
    static std::span<const TIptcInput> IptcInputs();

    // Capture facts, EXIF and maker texts from a loaded reader, and its IPTC texts when
    // AWithIptc. A capture time that does not convert, or that no catalogue date can hold,
    // becomes ABakeTime.
    void ReadImage(const brxTMetaData &AReader, bool AWithIptc, delphi::TDateTime ABakeTime);
    // Every IPTC text from a raw file's sidecar (empty when it has none).
    void ReadSidecar(const brxTXmpSidecarText &ASidecar);
    // A movie carries no metadata: empty texts, shutter count 0, the bake time.
    void SetEmpty(delphi::TDateTime ABakeTime);

    QString Text(const char *AInput) const { return FTexts.value(QLatin1String(AInput)); }

    delphi::TDateTime FCaptured = 0; // wall-clock time, without a zone
    QString FOrientation;
    int FShutterCount = 0;

private:
    QHash<QString, QString> FTexts;
};
