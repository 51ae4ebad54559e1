#include "catalogue/storage/brxTCaptureStorage.h"

#include "foundation/delphi/DelphiFormat.h"
#include "foundation/utils/brxUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QLatin1String BatchCounterToken("@BIDCTR");
const QLatin1String MainCounterToken("@MCT");
const QLatin1String DuplicateOpen("--(");

// Names are matched by plain text, never as wildcards: they hold text from outside.
QStringList FileNames(const QString &AFolder)
{
    return QDir(AFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// A counter read back from a name on disk. Text that is no number counts as 0, and so does
// a number whose successor is no counter any more: the next name continues after it, and
// a file carrying the largest number must not wrap the count round.
int CounterOnDisk(const QString &AText)
{
    bool ok = false;
    const int number = AText.toInt(&ok);
    return ok && number < std::numeric_limits<int>::max() ? number : 0;
}

} // namespace

brxTCaptureStorage::brxTCaptureStorage() : FClock(&delphi::Now)
{}

QString brxTCaptureStorage::SafeText(const QString &AValue)
{
    QString safe = SanitizeFileName(AValue);
    for (QChar &c : safe)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
    return safe;
}

QString brxTCaptureStorage::CounterText(int AValue, int ADigits)
{
    return delphi::Format(QStringLiteral("%.") + QString::number(std::max(ADigits, 0)) + QStringLiteral("d"),
                          {AValue});
}

std::vector<brxTNameToken> brxTCaptureStorage::BatchTokens()
{
    const auto sanitised = [](QString &AValue) {
        return [&AValue] {
            AValue = SafeText(AValue);
            return AValue;
        };
    };
    std::vector<brxTNameToken> tokens{{QStringLiteral("@BID"), sanitised(FBatchID)},
                                      {QStringLiteral("@JOB"), sanitised(FJob)}};
    for (int i = 0; i < BatchDescCount; ++i)
        tokens.push_back({QStringLiteral("@BD") + QString::number(i + 1), sanitised(FBatchDesc[i])});
    return tokens;
}

QString brxTCaptureStorage::BeginPath(const QString &ATemplate)
{
    QString path = ATemplate;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const delphi::TDateTime now = Now();
    brxTTokenExpander::Expand(path, {{QStringLiteral("@D1"), [now] {
                                          return delphi::FormatDateTime(QStringLiteral("YYYYMMDD"), now);
                                      }}});
    brxTTokenExpander::Expand(path, BatchTokens());
    return path;
}

QString brxTCaptureStorage::FinishPath(const QString &APath)
{
    QString path = AddTrailingBackslash(APath);
    CollapseDoubleBackslashes(path);
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString &segment : segments)
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            segment.fill(QLatin1Char('_'));
    return segments.join(QLatin1Char('/'));
}

void brxTCaptureStorage::ExpandBatchCounter(QString &AName, const std::function<void(int &)> &AAdvance)
{
    if (brxTTokenExpander::Present(AName, BatchCounterToken) && FBatchID.isEmpty())
        brxTTokenExpander::Replace(AName, BatchCounterToken, MainCounterToken);
    if (!brxTTokenExpander::Present(AName, BatchCounterToken))
        return;
    FBatchID = SafeText(FBatchID);
    // The batch counter is found again on disk after the first "-" of the name.
    AName.replace(QLatin1Char('-'), QLatin1Char('_'));
    brxTTokenExpander::Replace(AName, BatchCounterToken,
                               FBatchID + QLatin1Char('-') +
                                   CounterText(FCounterBatch, FBatchIDCounterLeadingZeroes));
    AAdvance(FCounterBatch);
}

bool brxTCaptureStorage::IsNetworkPath(const QString &APath)
{
    return APath.startsWith(QLatin1String("\\\\")) || APath.startsWith(QLatin1String("//"));
}

QString brxTCaptureStorage::CalcMirrorPath(const QString &APath, const QString &AMirrorRoot)
{
    const qsizetype root = APath.indexOf(QLatin1Char('/'));
    if (root < 0)
        return QString();
    return AddTrailingBackslash(AMirrorRoot) + APath.mid(root + 1);
}

int brxTCaptureStorage::FindMaxDuplicateCounter(const QString &AFolder, const QString &AName,
                                                const QString &AExtension)
{
    const QString marker = AName + DuplicateOpen;
    const QString suffix = QStringLiteral(").") + AExtension;
    int found = -1;
    for (const QString &entry : FileNames(AFolder)) {
        const qsizetype open = entry.indexOf(marker);
        if (!entry.endsWith(suffix, Qt::CaseInsensitive)) // extension compared in lower case
            continue;
        const qsizetype start = open + marker.size();
        const qsizetype end = entry.size() - suffix.size();
        if (open < 0 || end < start)
            continue;
        found = std::max(found, CounterOnDisk(entry.mid(start, end - start)));
    }
    return found + 1;
}

QString brxTCaptureStorage::TemporaryFileName(const QString &AName, const QString &AExtension)
{
    // A sidecar is written as "<name>.brxtmp" (see the metadata writer), every other file
    // under its final name followed by "vzntmp".
    if (AExtension == QLatin1String("xmp"))
        return AName + QStringLiteral(".brxtmp");
    return AName + QLatin1Char('.') + AExtension + QLatin1String(TemporarySuffix);
}

QString brxTCaptureStorage::FreeName(const QString &AFolder, const QString &AName,
                                     const QStringList &AExtensions, const QStringList &AOtherFolders)
{
    const QString folder = AddTrailingBackslash(AFolder);
    QStringList others;
    for (const QString &other : AOtherFolders)
        others << AddTrailingBackslash(other);
    const auto taken = [&](const QString &AName) {
        for (const QString &extension : AExtensions) {
            const QString file = AName + QLatin1Char('.') + extension;
            if (QFileInfo::exists(folder + file) ||
                QFileInfo::exists(folder + TemporaryFileName(AName, extension)))
                return true;
            for (const QString &other : others)
                if (QFileInfo::exists(other + file))
                    return true;
        }
        return false;
    };
    if (!taken(AName))
        return AName;
    int number = 0;
    for (const QString &extension : AExtensions) {
        number = std::max(number, FindMaxDuplicateCounter(folder, AName, extension));
        for (const QString &other : others)
            number = std::max(number, FindMaxDuplicateCounter(other, AName, extension));
    }
    const auto suffixed = [&AName](int ANumber) {
        return AName + DuplicateOpen + QString::number(ANumber) + u')';
    };
    while (taken(suffixed(number)) && number < std::numeric_limits<int>::max())
        ++number;
    return suffixed(number);
}

QString brxTCaptureStorage::SafeFileName(const QString &AName)
{
    QString name = AName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.replace(QLatin1String(".."), QLatin1String("__"));
    return name;
}

void brxTCaptureStorage::SetBatchID(const QString &AID)
{
    if (!AID.isEmpty()) {
        // The batch's own folder: a template naming the batch ("@BID") is expanded with the
        // id being set, not with the one before it (which activation has just cleared).
        FBatchID = AID;
        const QString folder = CalcPath(FNextFolder, QStringLiteral("jpg"));
        // The names on disk hold the id as names carry it: sanitised.
        const QString batchMark = SafeText(AID) + QLatin1Char('-');
        int highest = -1;
        for (const QString &entry : FileNames(folder)) {
            const qsizetype mark = entry.lastIndexOf(batchMark);
            if (mark < 0)
                continue;
            const QString extension = entry.right(4).toLower();
            if (extension != QLatin1String(".jpg") && extension != QLatin1String(".nef") &&
                extension != QLatin1String(".cr2"))
                continue;
            // The number follows the id and its "-"; a "-" inside the id, or in a value
            // named before it, is no separator.
            const QString stem = entry.left(entry.size() - 4);
            highest = std::max(highest, CounterOnDisk(stem.mid(mark + batchMark.size())));
        }
        FCounterBatch = highest + 1;
    }
    FBatchID = AID;
}

void brxTCaptureStorage::BatchClear()
{
    for (QString *value :
         {&FJob, &FBatchID, &FMetaEXIFAuthor, &FMetaIPTCSource, &FMetaIPTCDocTitle, &FMetaIPTCTransRef,
          &FMetaIPTCDescription, &FMetaIPTCCountry, &FMetaIPTCStateProvince, &FMetaIPTCISOCountryCode,
          &FMetaIPTCCredit, &FMetaIPTCCity, &FMetaIPTCCopyright, &FMetaIPTCKeywords, &FMetaIPTCSublocation,
          &FMetaIPTCHeadline})
        value->clear();
    for (QString &desc : FBatchDesc)
        desc.clear();
}

void brxTCaptureStorage::SetIsIntervalometer(bool AOn)
{
    if (AOn && !FIsIntervalometer)
        FIntStarted = Now();
    FIsIntervalometer = AOn;
}
