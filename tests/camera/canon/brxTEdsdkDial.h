#pragma once

#include "camera/canon/brxTEdsdkFunctions.h"
#include "camera/canon/brxTEdsdkModule.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The person at the simulated camera: opens the camera library of a modules folder next
// to the program's own session (the library is loaded once per process, so both see one
// camera), turns its dials and reads the library's journal of calls.
class brxTEdsdkDial
{
public:
    // AModules with a trailing "/".
    explicit brxTEdsdkDial(QString AModules) : FModules(std::move(AModules)) {}
    ~brxTEdsdkDial();
    brxTEdsdkDial(const brxTEdsdkDial &) = delete;
    brxTEdsdkDial &operator=(const brxTEdsdkDial &) = delete;

    // Sets a property on the camera the session has open; false when the camera refused.
    bool SetOnCamera(EdsPropertyID AId, EdsUInt32 AValue);
    // What the camera holds and offers, read past the session; nullopt when refused.
    std::optional<EdsUInt32> ReadOnCamera(EdsPropertyID AId, EdsInt32 AParam = 0);
    std::optional<EdsPoint> ZoomPositionOnCamera();
    std::vector<EdsInt32> OfferedOnCamera(EdsPropertyID AId);

    // The library's calls since its journal was last cleared, oldest first, as the library
    // names them ("EdsSetPropertyData(0xb)"); empty when the library cannot be had.
    QStringList Journal();
    // False when the library cannot be had.
    bool ClearJournal();

private:
    // The library, loaded once for the test; null when it cannot be.
    brxTEdsdkModule *Module();
    // The test's own line to the camera; false when it cannot be had.
    bool Dial();

    QString FModules;
    std::unique_ptr<brxTEdsdkModule> FModule;
    brxTEdsdkFunctions FFunctions;
    EdsCameraRef FCamera = nullptr;
};
