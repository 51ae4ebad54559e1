#include "foundation/app/brxTAppContext.h"

#include "vantorix_version.h"

namespace {
constexpr int ManufacturerNikon = 0;
constexpr int ManufacturerCanon = 1;
} // namespace

brxTAppContext::brxTAppContext(int AContextID, const QString &AVersion)
    : FContext(AContextID)
{
    const QString version = AVersion.isEmpty() ? QStringLiteral(VANTORIX_VERSION_FULL) : AVersion;
    const bool canon = AContextID == ContextCanon;
    FManufacturer = canon ? ManufacturerCanon : ManufacturerNikon;
    FBuild = QStringLiteral("Build ") + version;
    FShortName = (canon ? QStringLiteral("VantorixCanon ") : QStringLiteral("VantorixNikon ")) + version;
    FFullName = FShortName + QStringLiteral(" Pro");
}

int brxTAppContext::ContextFromFolder(const QString &AFolderPath)
{
    if (AFolderPath.contains(QLatin1String("VantorixNikon"), Qt::CaseSensitive))
        return ContextNikon;
    if (AFolderPath.contains(QLatin1String("VantorixCanon"), Qt::CaseSensitive))
        return ContextCanon;
    return ContextNikon;
}
