/*
 * Stages the rig library, and the camera library if wanted, and points the driver's setup at that
 * folder.
 */
#include "tests/camera/canon/brxTStagedEdsdk.h"

#include "simulators/rig/SimRigTrigger.h"

namespace {

QStringList Libraries(bool AWithLibrary)
{
    QStringList files = {QString::fromLatin1(vtest::StagedModules::RigLibrary)};
    if (AWithLibrary)
        files.append(QString::fromLatin1(brxTEdsdkModule::LibraryFileName));
    return files;
}

} // namespace

brxTStagedEdsdk::brxTStagedEdsdk(const QByteArray &AIni, bool AWithLibrary)
    : FStage(Libraries(AWithLibrary), AIni)
{}

brxTStagedEdsdk::~brxTStagedEdsdk() = default;

brxTCanonSetup brxTStagedEdsdk::Setup() const
{
    brxTCanonSetup setup;
    setup.FPathModules = FStage.Modules();
    return setup;
}

bool brxTStagedEdsdk::Shoot()
{
    // Any answer but 1 returns false without the release call, so only a press that succeeded is
    // followed by a release.
    if (SimRig_ShutterLine(1) != 1)
        return false;
    SimRig_ShutterLine(0);
    return true;
}
