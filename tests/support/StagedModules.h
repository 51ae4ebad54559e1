#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vtest {

// A program folder of the test's own whose Modules/ holds copies of the named libraries
// from the build's modules folder and, unless the text is null, the test's sim.ini. A
// name may lead through sub-folders ("Nikon D850/Type0022.md3"): the copy goes to the
// same place below Modules/.
class StagedModules
{
public:
    // The simulated rig every stand-in library reaches the shutter line through.
    static constexpr const char *RigLibrary = "libvantorix_simrig.so";

    explicit StagedModules(const QStringList &ALibraries, const QByteArray &ASimIni = QByteArray());

    // Whether the folder was made and every library copied.
    bool Staged() const { return FError.isEmpty(); }
    // What could not be staged; empty when all was.
    const QString &Error() const { return FError; }
    // The Modules folder, with a trailing "/".
    const QString &Modules() const { return FModules; }
    // The program folder that holds Modules/.
    QString Folder() const { return FFolder.Path(); }

    // Copies the built library ABuilt to AName below Modules/ (creating its sub-folders);
    // false when it could not.
    bool Stage(const QString &ABuilt, const QString &AName);

private:
    TempFolder FFolder;
    QString FModules;
    QString FError;
};

} // namespace vtest
