/*
 * Configured reads the bridge name from the settings file and normalises it, and Create turns such
 * a name into a new backend owned by the caller.
 */
#include "camera/stackshot/brxTD2XXBackends.h"

#include "camera/stackshot/brxTD2XXFtdi.h"
#include "camera/stackshot/brxTRailSimulator.h"

#include <QSettings>

std::unique_ptr<brxTD2XX> brxTD2XXBackends::Create(const QString &AName, brxTRailClock &AClock)
{
    if (AName == QLatin1String(Ftdi))
        return std::make_unique<brxTD2XXFtdi>();
    if (AName == QLatin1String(Simulator))
        return std::make_unique<brxTRailSimulator>(AClock);
    return nullptr;
}

QString brxTD2XXBackends::Configured(const QString &AModules)
{
    const QSettings ini(AModules + QLatin1String(ConfigFile), QSettings::IniFormat);
    const QString name = ini.value(QStringLiteral("StackShot/Bridge")).toString().trimmed();
    // Create matches case-sensitively, so "FTDI" has to become "ftdi" here; a key left blank also
    // selects the simulator.
    return name.isEmpty() ? QLatin1String(Simulator) : name.toLower();
}
