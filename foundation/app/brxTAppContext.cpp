/*
 * Derives the edition's manufacturer number and its display texts from a context number and a
 * version. The constructor fills every field once, and the two static helpers work without an
 * instance: one picks the context from a folder, the other takes a short name apart again.
 */
#include "foundation/app/brxTAppContext.h"

#include "foundation/utils/brxUtils.h"

#include "vantorix_version.h"

#include <QCoreApplication>

namespace {
constexpr int ManufacturerNikon = 0;
constexpr int ManufacturerCanon = 1;

// The version the running executable carries; the build's own version when there is no
// application object yet or the file cannot be read.
QString ExecutableVersion()
{
    const QString version = QCoreApplication::instance()
                                ? GetFileVersionFull(QCoreApplication::applicationFilePath())
                                : QString();
    return version.isEmpty() ? QStringLiteral(VANTORIX_VERSION_FULL) : version;
}

} // namespace

brxTAppContext::brxTAppContext(int AContextID, const QString &AVersion) : FContext(AContextID)
{
    const QString version = AVersion.isEmpty() ? ExecutableVersion() : AVersion;
    // Only ContextCanon selects Canon; any other number gets the Nikon names, while FContext keeps
    // the number as passed.
    const bool canon = AContextID == ContextCanon;
    FManufacturer = canon ? ManufacturerCanon : ManufacturerNikon;
    FBuild = QStringLiteral("Build ") + version;
    // ProductName cuts at the first blank, so the edition name itself must not contain one.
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

QString brxTAppContext::ProductName(const QString &AShortName)
{
    return AShortName.section(QLatin1Char(' '), 0, 0);
}
