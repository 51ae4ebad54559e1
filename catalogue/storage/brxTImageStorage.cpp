/*
 * Builds the folder and file name of an image capture from templates and fills in the metadata
 * stored with it. CalcPath and CalcFileName first expand date, batch and Ask tokens, then walk one
 * workflow table, so a stack, burst or time-lapse changes folder and name by the same row.
 * CalcFileName advances the counters and sets FTimeStamp; the metadata methods run after it,
 * because they work the batch number back from the advanced counter. The SetIs... switches restart
 * a workflow's counter when it goes from off to on.
 */
#include "catalogue/storage/brxTImageStorage.h"

#include "catalogue/metadata/brxTCaptureMetadataWriter.h"
#include "catalogue/metadata/brxTIptcWriter.h"
#include "foundation/utils/brxUtils.h"

namespace {

const QLatin1String ExtensionToken("@EXT");
const QLatin1String MainCounterToken("@MCT");
const QLatin1String BatchCounterToken("@BIDCTR");
constexpr int MaxMetadataPasses = 8; // batch values naming their own token grow forever

// A workflow that files its captures into a subfolder of its own and counts them.
struct TWorkflow
{
    // Decides whether the row applies. The three "@BKT" rows exclude one another, so at most one
    // of them is active, while stacking, burst and pulse can each be active beside it.
    bool (*FActive)(const brxTImageStorage &);
    const char *FFolderToken;
    QString brxTImageStorage::*FPrefix;
    QString brxTImageStorage::*FDatePattern;
    delphi::TDateTime brxTImageStorage::*FStarted;
    // Has two effects: CalcPath adds the start date to the subfolder name, and CalcFileName
    // numbers by FCounter instead of the main counter. The prefix folder itself is added either
    // way.
    bool brxTImageStorage::*FUseSubfolders;
    const char *FFileToken;
    int brxTImageStorage::*FCounter;
    int brxTImageStorage::*FAlsoCounter; // advances with FCounter, or null
    // The least number of digits for FCounter: with 4, counter 12 becomes "0012" and 12345 stays
    // whole.
    int FDigits;
    bool FStackSuffix;
};

using S = brxTImageStorage;

// In the order they are applied.
const TWorkflow Workflows[] = {
    {[](const S &s) { return s.FIsStacking; }, "@STK", &S::FFocusstackingFolderPrefix,
     &S::FFocusStackingFolderTemplate, &S::FStackStarted, &S::FFSUseSubfolders, "@SCT", &S::FCounterStack,
     nullptr, 3, true},
    {[](const S &s) { return s.FIsBurst; }, "@BST", &S::FBurstFolderPrefix, &S::FBurstFolderTemplate,
     &S::FBurstStarted, &S::FBurstUseSubfolders, "@BST", &S::FCounterBurst, nullptr, 2, false},
    {[](const S &s) { return s.FIsPulse; }, "@PST", &S::FPulseFolderPrefix, &S::FPulseFolderTemplate,
     &S::FPulseStarted, &S::FPulseUseSubfolders, "@PST", &S::FCounterPulse, nullptr, 2, false},
    {[](const S &s) { return s.FIsBracketing && !s.FIsTLing; }, "@BKT", &S::FBracketFolderPrefix,
     &S::FBracketFolderTemplate, &S::FBracketStarted, &S::FBracketUseSubfolders, "@HCT", &S::FCounterBracket,
     nullptr, 2, false},
    {[](const S &s) { return s.FIsTLing && !s.FIsBracketing; }, "@BKT", &S::FTLFolderPrefix,
     &S::FTLFolderTemplate, &S::FTLStarted, &S::FTLUseSubfolders, "@TLCT", &S::FCounterTL, nullptr, 4, false},
    {[](const S &s) { return s.FIsTLing && s.FIsBracketing; }, "@BKT", &S::FBracketFolderPrefix,
     &S::FBracketFolderTemplate, &S::FTLStarted, &S::FTLUseSubfolders, "@TLCT", &S::FCounterTL,
     &S::FCounterBracket, 4, false},
};

// Switches a flag; true when it went from off to on.
bool SwitchOn(bool &AFlag, bool AOn)
{
    // Must be read before the flag is overwritten; switching on a flag that is already on gives
    // false, so a running series keeps its count.
    const bool started = AOn && !AFlag;
    AFlag = AOn;
    return started;
}

} // namespace

// The copy has its own counters and flags, so a name worked out on it leaves the numbering of the
// original alone.
std::unique_ptr<brxTImageStorage> brxTImageStorage::Clone() const
{
    return std::unique_ptr<brxTImageStorage>(new brxTImageStorage(*this));
}

void brxTImageStorage::Advance(int &ACounter) const
{
    // While the pair values are held the counter stands still, so the next file of the pair gets
    // the same number. Counters used in names go through here for that reason.
    if (!HoldsPairValues())
        ++ACounter;
}

QString brxTImageStorage::ReplaceAskTokens(const QString &AValue, bool ASanitise) const
{
    // Runs over the growing text in order, so an Ask value that contains a later Ask token has
    // that one filled in too. Paths and names need the sanitised form; metadata takes the text as
    // entered, "/" included.
    QString text = AValue;
    for (int i = 0; i < AskCount; ++i)
        brxTTokenExpander::Replace(text, QStringLiteral("@ASK") + QString::number(i + 1),
                                   ASanitise ? SafeText(FAsk[i]) : FAsk[i]);
    return text;
}

QString brxTImageStorage::CalcPath(const QString &ATemplate, const QString &AExtension)
{
    QString path = ReplaceAskTokens(BeginPath(ATemplate), true);
    for (const TWorkflow &workflow : Workflows) {
        if (!workflow.FActive(*this))
            continue;
        const QString token = QLatin1String(workflow.FFolderToken);
        // The workflow folder goes in front of the extension folder: for a burst, "/cap/@EXT"
        // becomes "/cap/@BST/@EXT". Without "@EXT" it is added at the end.
        if (brxTTokenExpander::Present(path, ExtensionToken))
            brxTTokenExpander::Replace(path, ExtensionToken, token + QLatin1Char('/') + ExtensionToken);
        else
            path += token;
        if (brxTTokenExpander::Present(path, token)) {
            QString subfolder = this->*workflow.FPrefix;
            if (this->*workflow.FUseSubfolders)
                subfolder += QLatin1Char('_') +
                             delphi::FormatDateTime(this->*workflow.FDatePattern, this->*workflow.FStarted);
            // The added "/" may double one already there, as in "/cap//Burst/@EXT"; FinishPath
            // reduces it to one.
            brxTTokenExpander::Replace(path, token, QLatin1Char('/') + subfolder);
        }
        // Ten slices with step 5 add "_10x5", a preview "___10x5", which keeps preview captures
        // out of the real stack's folder.
        if (workflow.FStackSuffix)
            path += (FIsStackPreview ? QStringLiteral("___") : QStringLiteral("_")) +
                    QString::number(FStackSlices) + QLatin1Char('x') + QString::number(FStackStep);
    }
    // Comes after the loop because the workflows use "@EXT" to find their place.
    brxTTokenExpander::Expand(path, {{ExtensionToken, [&AExtension] { return AExtension; }}});
    return FinishPath(path);
}

QString brxTImageStorage::CalcFileName(const QString &ATemplate)
{
    // The second file of a RAW+JPEG pair keeps the time stamp of the first.
    if (!(FExpectingRAWandJPG && !FFirstOfRawJPGSeries))
        FTimeStamp = Now();
    QString name = ATemplate;
    const delphi::TDateTime stamp = FTimeStamp;
    brxTTokenExpander::Expand(
        name, {{QStringLiteral("@DT1"),
                [stamp] { return delphi::FormatDateTime(QStringLiteral("YYMMDD_HHNNSSZZZ"), stamp); }},
               {QStringLiteral("@DT2"),
                [stamp] { return delphi::FormatDateTime(QStringLiteral("YYMMDD_HHNNSS"), stamp); }}});
    // Has to precede the batch tokens, since "@BID" is also the start of "@BIDCTR". Without a
    // batch id it leaves "@MCT" behind, which the steps below then number.
    ExpandBatchCounter(name, [this](int &ACounter) { Advance(ACounter); });
    brxTTokenExpander::Expand(name, BatchTokens());
    name = ReplaceAskTokens(name, true);

    const QString mainCounter = CounterText(FCounterMain, FMCTCounterLeadingZeroes);
    for (const TWorkflow &workflow : Workflows) {
        if (!workflow.FActive(*this))
            continue;
        if (this->*workflow.FUseSubfolders) {
            const QString token = QLatin1String(workflow.FFileToken);
            // The workflow's number takes the place of the main counter, or is appended so that
            // the captures of a series still differ: "IMG" with bracket counter 7 becomes "IMG07".
            if (brxTTokenExpander::Present(name, MainCounterToken))
                brxTTokenExpander::Replace(name, MainCounterToken, token);
            else
                name += token;
            brxTTokenExpander::Replace(name, token, CounterText(this->*workflow.FCounter, workflow.FDigits));
        } else {
            if (brxTTokenExpander::Present(name, MainCounterToken))
                brxTTokenExpander::Replace(name, MainCounterToken, mainCounter);
            // Moves on even when the name has no "@MCT".
            Advance(FCounterMain);
        }
        Advance(this->*workflow.FCounter);
        if (workflow.FAlsoCounter)
            Advance(this->*workflow.FAlsoCounter);
    }
    // Still present only when no workflow was active, as each active one replaces it.
    if (brxTTokenExpander::Present(name, MainCounterToken)) {
        brxTTokenExpander::Replace(name, MainCounterToken,
                                   CounterText(FCounterMain, FMCTCounterLeadingZeroes));
        Advance(FCounterMain);
    }
    return name;
}

QString brxTImageStorage::ExpandMetadataTokens(const QString &AValue) const
{
    // The batch number the capture's name carries: naming advanced the counter, except for
    // the JPEG of a RAW+JPEG pair, which leaves it for its raw file.
    const int named = HoldsPairValues() ? FCounterBatch : FCounterBatch - 1;
    std::vector<brxTNameToken> tokens{
        {QStringLiteral("@JOB"), [this] { return FJob; }},
        {QStringLiteral("@BID"), [this] { return FBatchID; }},
        {BatchCounterToken, [this, named] { return CounterText(named, FBatchIDCounterLeadingZeroes); }},
    };
    for (int i = 0; i < BatchDescCount; ++i)
        tokens.push_back(
            {QStringLiteral("@BD") + QString::number(i + 1), [this, i] { return FBatchDesc[i]; }});

    QString value = AValue;
    // Batch values may name other tokens, so passes repeat until nothing changes. With "@BD1"
    // holding "@JOB" and the job "Shoes", the first pass gives "@JOB", the second "Shoes", and the
    // third ends the loop.
    for (int pass = 0; pass < MaxMetadataPasses && !value.isEmpty(); ++pass) {
        const QString before = value;
        for (const brxTNameToken &token : tokens) {
            // "@BID" waits while "@BIDCTR" is there, or it would eat the counter token.
            if (token.FToken == QLatin1String("@BID") && brxTTokenExpander::Present(value, BatchCounterToken))
                continue;
            brxTTokenExpander::Expand(value, {token});
        }
        if (value == before)
            break;
    }
    return value;
}

brxTCaptureMetadata brxTImageStorage::MetadataValues() const
{
    // Ask values come last: an Ask token inside a batch value is filled in, but a batch token
    // typed into an Ask value stays as text.
    const auto expanded = [this](const QString &AValue) {
        return ReplaceAskTokens(ExpandMetadataTokens(AValue), false);
    };
    brxTCaptureMetadata values;
    values.FAppTitle = FAppTitle;
    values.FAppVersion = FAppVersion;
    values.FDateCreated = delphi::ToQDate(Now());
    values.FAuthor = expanded(FMetaEXIFAuthor);
    values.FCity = expanded(FMetaIPTCCity);
    values.FCopyright = expanded(FMetaIPTCCopyright);
    values.FCountry = expanded(FMetaIPTCCountry);
    values.FCredit = expanded(FMetaIPTCCredit);
    values.FDescription = expanded(FMetaIPTCDescription);
    values.FDocTitle = expanded(FMetaIPTCDocTitle);
    values.FHeadline = expanded(FMetaIPTCHeadline);
    values.FISOCountryCode = expanded(FMetaIPTCISOCountryCode);
    // Split after expansion, so a batch value "red,blue" yields two keywords.
    values.FKeywords = SplitCommaList(expanded(FMetaIPTCKeywords));
    values.FSource = expanded(FMetaIPTCSource);
    values.FStateProvince = expanded(FMetaIPTCStateProvince);
    values.FSublocation = expanded(FMetaIPTCSublocation);
    values.FTransRef = expanded(FMetaIPTCTransRef);
    return values;
}

brxTCaptureStorage::TEmbedResult brxTImageStorage::WriteWithMetadata(QIODevice &AOut, const QByteArray &ABytes,
                                                                     const QString &AExtension)
{
    FLastError.clear();
    // NotEmbedded makes the capture writer store the bytes itself and call WriteMetadata
    // afterwards.
    if (brxTCaptureMetadataWriter::TargetOf(AExtension) != brxTCaptureMetadataWriter::TTarget::Iptc)
        return TEmbedResult::NotEmbedded;
    try {
        return brxTIptcWriter::WriteTo(AOut, ABytes, brxTCaptureMetadataWriter::IptcDatasets(MetadataValues()))
                   ? TEmbedResult::Written
                   : TEmbedResult::WriteFailed;
    } catch (const std::exception &e) {
        FLastError = QString::fromUtf8(e.what());
        // The capture writer answers this by writing the plain bytes to the same device, so an
        // exception has to come before the first byte goes out.
        return TEmbedResult::MetadataFailed;
    }
}

bool brxTImageStorage::WriteMetadata(const QString &ATemporaryFile, const QString &AExtension)
{
    FLastError.clear();
    const brxTCaptureMetadata values = MetadataValues();

    // The sidecar is named after the final capture: "IMG.nefvzntmp" gives "IMG".
    const QString finalSuffix = QLatin1Char('.') + AExtension + QStringLiteral("vzntmp");
    // The match is case-sensitive and relies on the suffix being the same text as TemporarySuffix;
    // any other name falls back to the sibling name.
    const QString base = ATemporaryFile.endsWith(finalSuffix)
                             ? ATemporaryFile.left(ATemporaryFile.size() - finalSuffix.size())
                             : MakeSiblingFileName(ATemporaryFile, QString());
    try {
        brxTCaptureMetadataWriter::Write(ATemporaryFile, AExtension, base, values);
    } catch (const std::exception &e) {
        FLastError = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void brxTImageStorage::SetIsStacking(bool AOn)
{
    // Resets only the counter; FStackStarted, which dates the folder, is not touched.
    if (SwitchOn(FIsStacking, AOn))
        FCounterStack = 0;
}

void brxTImageStorage::SetIsBurst(bool AOn)
{
    if (SwitchOn(FIsBurst, AOn)) {
        FCounterBurst = 0;
        FBurstStarted = Now();
    }
}

void brxTImageStorage::SetIsPulse(bool AOn)
{
    if (SwitchOn(FIsPulse, AOn)) {
        FCounterPulse = 0;
        FPulseStarted = Now();
    }
}

void brxTImageStorage::SetIsBracketing(bool AOn)
{
    // Within a time-lapse the folder is dated by FTLStarted, so restarting the bracket for another
    // step does not open a new folder.
    if (SwitchOn(FIsBracketing, AOn)) {
        FCounterBracket = 0;
        FBracketStarted = Now();
    }
}

void brxTImageStorage::SetIsTLing(bool AOn)
{
    // As with stacking, the start time FTLStarted is left as it is.
    if (SwitchOn(FIsTLing, AOn))
        FCounterTL = 0;
}
