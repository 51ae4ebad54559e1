#include "tests/camera/canon/brxTStagedEdsdk.h"

#include "simulators/rig/SimRigTrigger.h"

#include <QDir>
#include <QFile>
#include <QStringList>

brxTStagedEdsdk::brxTStagedEdsdk(const QByteArray &AIni, bool AWithLibrary)
{
    const QString built = QStringLiteral(VANTORIX_MODULES_DIR) + u'/';
    FModules = FFolder.File(QStringLiteral("Modules")) + u'/';
    FStaged = QDir().mkpath(FModules);
    QStringList files = {QStringLiteral("libvantorix_simrig.so")};
    if (AWithLibrary)
        files.append(QString::fromLatin1(brxTEdsdkModule::LibraryFileName));
    for (const QString &name : files)
        FStaged = FStaged && QFile::copy(built + name, FModules + name);
    FFolder.Write(QStringLiteral("Modules/sim.ini"), AIni);
}

brxTStagedEdsdk::~brxTStagedEdsdk()
{
    FDial.Clear();
}

brxTCanonSetup brxTStagedEdsdk::Setup() const
{
    brxTCanonSetup setup;
    setup.FPathModules = FModules;
    return setup;
}

bool brxTStagedEdsdk::SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue)
{
    if (!FDialModule) {
        FDialModule = brxTEdsdkModule::OpenLibrary(FModules);
        if (!FDialModule || !FDial.Bind(*FDialModule).isEmpty())
            return false;
        EdsCameraListRef list = nullptr;
        if (FDial.FEPEdsGetCameraList(&list) != EDS_ERR_OK ||
            FDial.FEPEdsGetChildAtIndex(list, 0, &FDialCamera) != EDS_ERR_OK)
            return false;
    }
    return FDial.FEPEdsSetPropertyData(FDialCamera, AId, 0, sizeof AValue, &AValue) == EDS_ERR_OK;
}

bool brxTStagedEdsdk::Shoot()
{
    if (SimRig_ShutterLine(1) != 1)
        return false;
    SimRig_ShutterLine(0);
    return true;
}
