#pragma once

#include "catalogue/storage/brxTTokenExpander.h"
#include "foundation/delphi/DelphiDateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

#include <array>
#include <functional>
#include <vector>

// The naming core shared by the image and the movie storage: batch values and the batch
// counter, the main counter, the duplicate suffix, the mirror path and the clock.
// Callers set the public fields before they ask for a name (main thread only).
//
// Paths use "/" and keep their letter case; a folder always ends with one "/". Text that
// comes from outside (batch values, Ask values) is made safe before it becomes part of a
// path: the file-name characters become "_", and so do control characters, and no folder
// ever gets a "." or ".." segment, so a name stays inside the capture folder.
class brxTCaptureStorage
{
public:
    using TClock = std::function<delphi::TDateTime()>;
    static constexpr int BatchDescCount = 9;
    // A capture file is written under its final name followed by this, then moved.
    static constexpr const char *TemporarySuffix = "vzntmp";

    brxTCaptureStorage();
    virtual ~brxTCaptureStorage() = default;
    brxTCaptureStorage &operator=(const brxTCaptureStorage &) = delete;

    // The folder for a file with the extension (lower case, no point); ends with "/".
    virtual QString CalcPath(const QString &ATemplate, const QString &AExtension) = 0;
    // The file name without point and extension; advances the counters.
    virtual QString CalcFileName(const QString &ATemplate) = 0;
    // Writes the capture's metadata into or beside the file at its temporary path. False
    // with LastError() set when that failed; the capture itself is then still complete.
    virtual bool WriteMetadata(const QString &ATemporaryFile, const QString &AExtension) = 0;
    const QString &LastError() const { return FLastError; }

    enum class TEmbedResult
    {
        NotEmbedded,    // the metadata of this kind of file is written by WriteMetadata
        Written,        // the bytes and the metadata are on the device
        MetadataFailed, // nothing was written; LastError() says why
        WriteFailed     // the device refused a write
    };
    // Captures whose metadata lives inside the file are written with it in one pass, so
    // a large capture is not written twice.
    virtual TEmbedResult WriteWithMetadata(QIODevice &, const QByteArray &, const QString &)
    {
        return TEmbedResult::NotEmbedded;
    }

    // A network folder ("\\\\server" or "//server"): captures are never filed there directly.
    static bool IsNetworkPath(const QString &APath);
    // The mirror root followed by the path below the file-system root; empty for a path
    // without "/".
    static QString CalcMirrorPath(const QString &APath, const QString &AMirrorRoot);
    // The number n for the next duplicate suffix "--(n)": the highest n found beside the
    // name plus one, or 0.
    static int FindMaxDuplicateCounter(const QString &AFolder, const QString &AName,
                                       const QString &AExtension);
    // The name a capture takes in AFolder: AName itself while none of the files it would
    // leave exists, else AName with the duplicate suffix "--(n)", n counted on from
    // FindMaxDuplicateCounter until no such file exists. The files of a name are, for each
    // extension, the final file in AFolder and in every one of AOtherFolders (a mirror),
    // and its temporary file in AFolder: a file is never written over, not even a
    // leftover temporary one, and a raw capture's sidecar never takes another file's.
    static QString FreeName(const QString &AFolder, const QString &AName, const QStringList &AExtensions,
                            const QStringList &AOtherFolders = {});
    // The temporary name under which the file of that name and extension is written.
    static QString TemporaryFileName(const QString &AName, const QString &AExtension);
    // A name from the file-name template as it may be filed: a path separator or ".."
    // would put the capture outside its folder, so each becomes "_".
    static QString SafeFileName(const QString &AName);

    // Stores the batch id; a non-empty id continues the batch counter after the captures
    // of that batch already in the folder of FNextFolder (expanded for that batch, so a
    // folder named after it is its own).
    void SetBatchID(const QString &AID);
    void BatchClear();
    void SetIsIntervalometer(bool AOn);

    // The time that "now" means for names and dates; tests set a fixed clock.
    void SetClock(TClock AClock) { FClock = std::move(AClock); }
    delphi::TDateTime Now() const { return FClock(); }

    // A value from outside as it may appear in a path or a name.
    static QString SafeText(const QString &AValue);
    // Counter text with at least ADigits digits.
    static QString CounterText(int AValue, int ADigits);

    delphi::TDateTime FTimeStamp = 0;
    int FCounterMain = 0;
    int FCounterBatch = 0;
    QString FNextFolder;
    bool FIsIntervalometer = false;
    delphi::TDateTime FIntStarted = 0;
    int FBatchIDCounterLeadingZeroes = 0;
    QString FAppTitle;
    QString FAppVersion;
    QString FJob;
    QString FBatchID;
    std::array<QString, BatchDescCount> FBatchDesc; // FBatchDesc[0] is batch description 1
    QString FMetaEXIFAuthor;
    QString FMetaIPTCSource;
    QString FMetaIPTCDocTitle;
    QString FMetaIPTCTransRef;
    QString FMetaIPTCDescription;
    QString FMetaIPTCCountry;
    QString FMetaIPTCStateProvince;
    QString FMetaIPTCISOCountryCode;
    QString FMetaIPTCCredit;
    QString FMetaIPTCCity;
    QString FMetaIPTCCopyright;
    QString FMetaIPTCKeywords;
    QString FMetaIPTCSublocation;
    QString FMetaIPTCHeadline;

protected:
    // Only whole storages are copied (a preview works on a copy).
    brxTCaptureStorage(const brxTCaptureStorage &) = default;

    // "@BID", "@JOB", "@BD1".."@BD9": each stored value is sanitised in place when its
    // token is expanded, so later expansions (the metadata too) see the same text.
    std::vector<brxTNameToken> BatchTokens();
    // Folder steps shared by both storages: "@D1" and the batch tokens.
    QString BeginPath(const QString &ATemplate);
    // The last step: one trailing "/", no doubled "/", no "." or ".." segment.
    static QString FinishPath(const QString &APath);
    // "@BIDCTR": batch id, "-" and the batch counter; the main counter without a batch.
    void ExpandBatchCounter(QString &AName, const std::function<void(int &)> &AAdvance);

    QString FLastError;

private:
    TClock FClock;
};
