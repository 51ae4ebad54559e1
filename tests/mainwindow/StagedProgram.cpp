/*
 * Copies a list of source trees into a temporary folder when the object is built, then derives the
 * start options and the settings key from that folder's path. A failed copy does not stop the
 * rest; its message is kept, so a test asks Staged() before it starts the program. ForgetSettings
 * clears the key that SettingsKey gives for the same folder.
 */
#include "tests/mainwindow/StagedProgram.h"

#include "foundation/app/brxTAppContext.h"
#include "foundation/settings/TSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace vtest {
namespace {

// Copies the files below AFrom into ATo, keeping sub-folders; false when one fails.
bool CopyTree(const QString &AFrom, const QString &ATo, const QStringList &ASkip = {})
{
    QDirIterator it(AFrom, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(AFrom).relativeFilePath(file);
        // Skipped names are relative to AFrom, so brxRepository.fdb is left out only at the top of
        // the tree.
        if (ASkip.contains(relative))
            continue;
        const QString target = ATo + u'/' + relative;
        // QFile::copy neither makes folders nor overwrites, so two trees with the same target must
        // not share a relative path.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

// FFolder is built from FRoot and FEdition, so the three must stay declared in this order.
StagedProgram::StagedProgram(TOptions AOptions)
    : FEdition(QString::fromLatin1(AOptions.FEdition)), FFolder(FRoot.File(FEdition) + u'/')
{
    const QString source = QStringLiteral(VANTORIX_SOURCE_DIR);
    const QStringList skip = AOptions.FWithRepository ? QStringList() : QStringList{QStringLiteral("brxRepository.fdb")};
    const struct
    {
        QString FFrom;
        QString FTo;
        QStringList FSkip;
    } trees[] = {
        {QStringLiteral(VANTORIX_MODULES_DIR), FFolder + QStringLiteral("Modules"), {}},
        {QStringLiteral(VANTORIX_DATA_DIR), FFolder + QStringLiteral("Data"), skip},
        {source + QStringLiteral("/data/root"), FFolder, {}},
        {source + QStringLiteral("/data/themes"), FFolder + QStringLiteral("Themes"), {}},
        {source + QStringLiteral("/data/reports"), FFolder, {}},
    };
    for (const auto &tree : trees) {
        // A source folder that does not exist counts as empty, not as a failure; of several
        // failures the last is reported.
        if (!QDir().mkpath(tree.FTo) || (QFileInfo(tree.FFrom).isDir() && !CopyTree(tree.FFrom, tree.FTo, tree.FSkip)))
            FError = QStringLiteral("cannot stage ") + tree.FFrom;
    }
    if (!AOptions.FSimIni.isEmpty())
        FRoot.Write(FEdition + QStringLiteral("/Modules/sim.ini"), AOptions.FSimIni);
    QDir().mkpath(LockFolder());
}

brxTProgramOptions StagedProgram::Options(bool AShiftHeld) const
{
    brxTProgramOptions options;
    options.FProgramFolder = FFolder;
    options.FShiftHeld = AShiftHeld;
    options.FLockFolder = LockFolder();
    return options;
}

QString StagedProgram::SettingsKey() const
{
    const brxTAppContext context(brxTAppContext::ContextFromFolder(FFolder));
    return QStringLiteral("\\Software\\") + context.FShortName;
}

void StagedProgram::ForgetSettings() const
{
    TSettings settings(FFolder);
    settings.FAppKey = SettingsKey();
    settings.ResetUI();
}

} // namespace vtest
