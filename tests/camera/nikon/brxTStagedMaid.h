#pragma once

#include "camera/nikon/brxTNikon.h"
#include "tests/support/StagedModules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

// A program's modules folder of the test's own: the rig, the camera module of each named
// body in that body's folder as the build laid it out (the older variant beside it where
// one exists), the release-cable library when asked for, and the test's sim.ini. It also
// plays the person at the camera, who turns its dials and presses its shutter button.
class brxTStagedMaid
{
public:
    explicit brxTStagedMaid(const QByteArray &AIni,
                            const QStringList &ABodies = {QStringLiteral("Nikon D850")},
                            bool AWithCable = false);
    ~brxTStagedMaid();

    bool Staged() const { return FStage.Staged(); }
    QString Error() const { return FStage.Error(); }
    // With a trailing "/".
    QString Modules() const { return FStage.Modules(); }
    vtest::StagedModules &Stage() { return FStage; }
    // The driver's set-up on this folder; its module loader counts the modules released.
    brxTNikonSetup Setup() const;
    int Unloads() const { return *FUnloads; }

    // Through the module of ABody, loaded by the test as well (the same module the driver
    // runs): what it plays, its journal, and the person at the camera. Each gives nothing
    // (or false, or a failure) when the module cannot be had.
    QString Identity(const QString &ABody, bool AOld = false);
    QStringList Journal(const QString &ABody = QStringLiteral("Nikon D850"));
    bool ClearJournal(const QString &ABody = QStringLiteral("Nikon D850"));
    int TurnDial(quint32 ACap, quint32 AValue, const QString &ABody = QStringLiteral("Nikon D850"));
    bool PressShutter(const QString &ABody = QStringLiteral("Nikon D850"));
    // What the camera holds for a setting; none when it has no such setting.
    std::optional<double> ReadValue(quint32 ACap, const QString &ABody = QStringLiteral("Nikon D850"));
    QByteArray LastMovie(const QString &ABody = QStringLiteral("Nikon D850"));
    // One press and release of the rig's shutter line; false when no camera listens.
    static bool Shoot();

    // The module file of ABody relative to the modules folder ("Nikon D850/Type0022.md3").
    static QString ModulePath(const QString &ABody, bool AOld = false);

private:
    void *Symbol(const QString &ABody, bool AOld, const char *AName);

    vtest::StagedModules FStage;
    std::shared_ptr<int> FUnloads = std::make_shared<int>(0);
    std::map<QString, std::unique_ptr<brxTMaidModule>> FModules;
};
