#pragma once

#include "mainwindow/program/brxTProgram.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>

namespace vtest {

// A copy of an edition's program folder as the build stages it (the executable's
// neighbours: Modules/ with the simulators and the test's own sim.ini, Data/ with private
// copies of the databases, the data files), in a temporary folder named after the
// edition so that the program recognises it. Its lock folder is its own too.
class StagedProgram
{
public:
    static constexpr const char *Canon = "VantorixCanon";
    static constexpr const char *Nikon = "VantorixNikon";

    struct TOptions
    {
        const char *FEdition = Canon;
        QByteArray FSimIni;           // empty: no sim.ini, a healthy camera
        bool FWithRepository = true;  // false: Data/ lacks the catalogue
    };

    explicit StagedProgram(TOptions AOptions);
    StagedProgram() : StagedProgram(TOptions{}) {}

    bool Staged() const { return FError.isEmpty(); }
    const QString &Error() const { return FError; }
    // The program folder, with a trailing "/".
    QString Folder() const { return FFolder; }
    QString DataFolder() const { return FFolder + QStringLiteral("Data/"); }
    QString LockFolder() const { return FRoot.File(QStringLiteral("lock")); }

    // How the program block starts this copy.
    brxTProgramOptions Options(bool AShiftHeld = false) const;
    // The settings key of the edition, as the program names it.
    QString SettingsKey() const;
    // Deletes the edition's stored settings: the next start is a first start.
    void ForgetSettings() const;

private:
    TempFolder FRoot;
    QString FEdition;
    QString FFolder;
    QString FError;
};

} // namespace vtest
