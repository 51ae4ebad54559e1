#pragma once

#include "catalogue/storage/brxTCaptureStorage.h"

struct brxTCaptureMetadata;

#include <memory>

// Names the folders and files of captured images from the user's templates: batch and Ask
// values, dates, the main counter, the workflow subfolders and counters, and the pairing
// of the JPEG and the raw file of one shot. Writes the capture metadata (IPTC into JPEGs,
// XMP sidecars beside NEF and CR2 files). One instance, created by the main window.
class brxTImageStorage : public brxTCaptureStorage
{
public:
    static constexpr int AskCount = 9;

    brxTImageStorage() = default;
    // A copy to try names on: a preview names a file without moving any counter, switch
    // or time stamp of the storage that files the captures.
    std::unique_ptr<brxTImageStorage> Clone() const;

    // The folder for a file with the extension (lower case, no point); ends with "/".
    QString CalcPath(const QString &ATemplate, const QString &AExtension) override;
    // The file name without point and extension; advances the counters.
    QString CalcFileName(const QString &ATemplate) override;
    bool WriteMetadata(const QString &ATemporaryFile, const QString &AExtension) override;
    // JPEGs: the IPTC texts go into the bytes on their way to the device.
    TEmbedResult WriteWithMetadata(QIODevice &AOut, const QByteArray &ABytes, const QString &AExtension) override;

    // Batch tokens of a metadata value; no sanitising.
    QString ExpandMetadataTokens(const QString &AValue) const;
    // "@ASK1".."@ASK9" in any letter case, by the Ask values (sanitised copies on request).
    QString ReplaceAskTokens(const QString &AValue, bool ASanitise) const;

    // Workflow switches: switching one on restarts its counter (and its start time).
    void SetIsStacking(bool AOn);
    void SetIsBurst(bool AOn);
    void SetIsPulse(bool AOn);
    void SetIsBracketing(bool AOn);
    void SetIsTLing(bool AOn);

    bool FIsStacking = false;
    bool FFirstOfRawJPGSeries = false;
    int FCounterStack = 0;
    int FCounterBurst = 0;
    delphi::TDateTime FStackStarted = 0;
    bool FExpectingRAWandJPG = false;
    bool FIsBracketing = false;
    delphi::TDateTime FBracketStarted = 0;
    QString FFocusStackingFolderTemplate;
    QString FFocusstackingFolderPrefix;
    bool FIsBurst = false;
    QString FBurstFolderPrefix;
    QString FBurstFolderTemplate;
    delphi::TDateTime FBurstStarted = 0;
    QString FBracketFolderTemplate;
    QString FBracketFolderPrefix;
    int FCounterBracket = 0;
    bool FBracketUseSubfolders = false;
    bool FBurstUseSubfolders = false;
    bool FFSUseSubfolders = false;
    bool FTLUseSubfolders = false;
    QString FTLFolderPrefix;
    QString FTLFolderTemplate;
    bool FIsTLing = false;
    delphi::TDateTime FTLStarted = 0;
    int FCounterTL = 0;
    int FMCTCounterLeadingZeroes = 0;
    int FStackStep = 0;
    bool FIsStackPreview = false;
    int FStackSlices = 0;
    bool FPulseUseSubfolders = false;
    QString FPulseFolderPrefix;
    QString FPulseFolderTemplate;
    delphi::TDateTime FPulseStarted = 0;
    int FCounterPulse = 0;
    bool FIsPulse = false;
    std::array<QString, AskCount> FAsk; // FAsk[0] is Ask value 1

private:
    brxTImageStorage(const brxTImageStorage &) = default;
    // The values every capture's metadata holds, tokens expanded.
    brxTCaptureMetadata MetadataValues() const;

    // The JPEG of a RAW+JPEG pair is named first and leaves every counter for its raw file.
    void Advance(int &ACounter) const;
    bool HoldsPairValues() const { return FExpectingRAWandJPG && FFirstOfRawJPGSeries; }
};
