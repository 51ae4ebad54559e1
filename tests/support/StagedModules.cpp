#include "tests/support/StagedModules.h"

#include <QDir>
#include <QFile>

namespace vtest {

StagedModules::StagedModules(const QStringList &ALibraries, const QByteArray &ASimIni)
    : FModules(FFolder.File(QStringLiteral("Modules")) + u'/')
{
    if (!QDir().mkpath(FModules))
        FError = QStringLiteral("cannot create ") + FModules;
    const QString built = QStringLiteral(VANTORIX_MODULES_DIR) + u'/';
    for (const QString &name : ALibraries)
        if (FError.isEmpty() && !QFile::copy(built + name, FModules + name))
            FError = QStringLiteral("cannot stage ") + name;
    if (!ASimIni.isNull())
        FFolder.Write(QStringLiteral("Modules/sim.ini"), ASimIni);
}

} // namespace vtest
