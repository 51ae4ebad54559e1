#pragma once

#include "camera/canon/brxTCanon.h"
#include "camera/canon/brxTEdsdkFunctions.h"
#include "camera/canon/brxTEdsdkModule.h"
#include "tests/support/StagedModules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// A program's modules folder of the test's own: the simulated camera library (unless left
// out) and the rig, with the test's sim.ini. It also plays the person at the camera, who
// turns its dials while the session is open and fires it with the release cable.
class brxTStagedEdsdk
{
public:
    explicit brxTStagedEdsdk(const QByteArray &AIni, bool AWithLibrary = true);
    ~brxTStagedEdsdk();

    bool Staged() const { return FStage.Staged(); }
    // With a trailing "/".
    QString Modules() const { return FStage.Modules(); }
    brxTCanonSetup Setup() const;

    // Sets a property on the camera the session has open; false when the camera refused.
    bool SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue);
    // What the camera holds and offers, read past the session; nullopt when refused.
    std::optional<EdsUInt32> ReadOnCamera(EdsPropertyID AId, EdsInt32 AParam = 0);
    std::optional<EdsPoint> ZoomPositionOnCamera();
    std::vector<EdsInt32> OfferedOnCamera(EdsPropertyID AId);
    // One press and release of the rig's shutter line; false when no camera listens.
    static bool Shoot();

    // The library's calls since its journal was last cleared, oldest first, as the library
    // names them ("EdsSetPropertyData(0xb)"); empty when the library cannot be had.
    QStringList Journal();
    // False when the library cannot be had.
    bool ClearJournal();

private:
    // The staged library, loaded once for the test; null when it cannot be.
    brxTEdsdkModule *Module();
    // The test's own line to the camera library; false when it cannot be had.
    bool Dial();

    vtest::StagedModules FStage;
    std::unique_ptr<brxTEdsdkModule> FDialModule;
    brxTEdsdkFunctions FDial;
    EdsCameraRef FDialCamera = nullptr;
};
