// What a run that ended badly leaves behind, taken up at the next start: a settings
// database that cannot be opened, and captures written but never moved to their names.

#include "mainwindow/frmmain/TfrmMain.h"

#include "catalogue/storage/brxTCaptureFallback.h"
#include "catalogue/storage/brxTCaptureRecovery.h"
#include "catalogue/storage/brxTImageStorage.h"
#include "catalogue/storage/brxTMovieStorage.h"
#include "foundation/dialogs/brxDialogs.h"
#include "foundation/dialogs/brxTranslateText.h"
#include "foundation/settings/TSettings.h"
#include "foundation/widgets/TsEdit.h"
#include "platform/db/brxTDBFileFault.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// "brxSettings.fdb" set aside as "brxSettings-damaged-20240517-143012.fdb", a number added
// when that exists too.
QString DatedAsideName(const QString &APath)
{
    const QFileInfo file(APath);
    const QString stem = file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral("-damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = QLatin1Char('.') + file.suffix();
    QString aside = stem + suffix;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = stem + u'-' + QString::number(n) + suffix;
    return aside;
}

} // namespace

void TfrmMain::RecoverSettingsDatabase()
{
    const QString path = FSettings->FPathData + QLatin1String(SettingsFileName);
    const QString empty = FSettings->FPathDataEmpties + QLatin1String(SettingsFileName);
    QStringList lines = QStringList{TranslateText("Settings Database"),
                                    TranslateText("Unable to open the settings database"), path} +
                        DatabaseFaultLines(path);

    // Only a file that is missing or damaged is replaced; one the engine could not open for
    // another reason is left for the next start.
    const brxTDBFileFault fault = brxTDBFileFault::Examine(path, FDatabaseError);
    bool cleared = fault.FKind == brxTDBFileFault::TKind::Missing;
    if (fault.FKind == brxTDBFileFault::TKind::Damaged) {
        const QString aside = DatedAsideName(path);
        cleared = QFile::rename(path, aside);
        if (cleared)
            lines << TranslateText("The damaged file was kept as") << aside;
    }
    const bool replaced = cleared && QFile::copy(empty, path) && OpenSettingsDatabase();
    lines << (replaced ? TranslateText("Profiles and shortcuts start again from an empty settings database.")
                       : TranslateText("Profiles and shortcuts are not kept in this run."));
    DlgShowMessage(lines, CallerRect());
}

void TfrmMain::RecoverUnfinishedCaptures()
{
    const QString folderTemplate = edtFolder->text().trimmed();
    if (folderTemplate.isEmpty() || brxTCaptureStorage::IsNetworkPath(folderTemplate))
        return;
    // The folders the templates give now, for every kind of capture.
    const std::unique_ptr<brxTImageStorage> images = FImageStorage->Clone();
    QStringList folders;
    for (const char *extension : {"jpg", "cr2", "nef", "tiff"})
        folders << images->CalcPath(folderTemplate, QLatin1String(extension));
    folders << FMovieStorage->CalcPath(folderTemplate, QStringLiteral("mov"));

    const QList<brxTCaptureRecovery::TRecovered> recovered = brxTCaptureRecovery::Recover(
        folders, FFallbackFolders.isEmpty() ? brxTCaptureFallback::DefaultFolders() : FFallbackFolders);
    if (recovered.isEmpty())
        return;
    QStringList lines{TranslateText("Storage"),
                      TranslateText("Captures that the last run did not finish were kept:")};
    for (const brxTCaptureRecovery::TRecovered &capture : recovered)
        lines << (capture.FKeptAs.isEmpty() ? capture.FLeftover : capture.FKeptAs);
    DlgShowMessage(lines, CallerRect());
}
