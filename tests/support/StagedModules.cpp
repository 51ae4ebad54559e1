/*
 * Fills a fresh Modules folder from the build's libraries, keeping the first failure in FError;
 * after one, no further library of the list is copied.
 */
#include "tests/support/StagedModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vtest {

StagedModules::StagedModules(const QStringList &ALibraries, const QByteArray &ASimIni)
    : FModules(FFolder.File(QStringLiteral("Modules")) + u'/')
{
    if (!QDir().mkpath(FModules))
        FError = QStringLiteral("cannot create ") + FModules;
    for (const QString &name : ALibraries)
        if (FError.isEmpty() && !Stage(name, name))
            FError = QStringLiteral("cannot stage ") + name;
    // An empty but non-null text still writes an empty sim.ini.
    if (!ASimIni.isNull())
        FFolder.Write(QStringLiteral("Modules/sim.ini"), ASimIni);
}

bool StagedModules::Stage(const QString &ABuilt, const QString &AName)
{
    const QString target = FModules + AName;
    // QFile::copy creates no folders and never overwrites, so staging the same name twice returns
    // false.
    return QDir().mkpath(QFileInfo(target).absolutePath()) &&
           QFile::copy(QStringLiteral(VANTORIX_MODULES_DIR) + u'/' + ABuilt, target);
}

} // namespace vtest
