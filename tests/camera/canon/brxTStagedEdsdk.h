#pragma once

#include "camera/canon/brxTCanon.h"
#include "camera/canon/edsdk/brxEdsdkApi.h"
#include "tests/camera/canon/brxTEdsdkDial.h"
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

    // The dials and the journal of the staged camera library (brxTEdsdkDial).
    bool SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue) { return FDial.SetOnCamera(AId, AValue); }
    std::optional<EdsUInt32> ReadOnCamera(EdsPropertyID AId, EdsInt32 AParam = 0)
    {
        return FDial.ReadOnCamera(AId, AParam);
    }
    std::optional<EdsPoint> ZoomPositionOnCamera() { return FDial.ZoomPositionOnCamera(); }
    std::vector<EdsInt32> OfferedOnCamera(EdsPropertyID AId) { return FDial.OfferedOnCamera(AId); }
    // One press and release of the rig's shutter line; false when no camera listens.
    static bool Shoot();

    QStringList Journal() { return FDial.Journal(); }
    bool ClearJournal() { return FDial.ClearJournal(); }

private:
    vtest::StagedModules FStage;
    brxTEdsdkDial FDial{FStage.Modules()};
};
