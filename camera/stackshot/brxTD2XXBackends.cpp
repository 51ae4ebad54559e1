#include "camera/stackshot/brxTD2XXBackends.h"

#include "camera/stackshot/brxTD2XXFtdi.h"
#include "camera/stackshot/brxTRailSimulator.h"

std::unique_ptr<brxTD2XX> brxTD2XXBackends::Create(const QString &AName, brxTRailClock &AClock)
{
    if (AName == QLatin1String(Ftdi))
        return std::make_unique<brxTD2XXFtdi>();
    if (AName == QLatin1String(Simulator))
        return std::make_unique<brxTRailSimulator>(AClock);
    return nullptr;
}
