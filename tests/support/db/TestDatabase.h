#pragma once

#include "platform/db/brxTDBConnectionFactory.h"
#include "tests/support/TempFolder.h"

#include <QString>

#include <memory>

namespace vtest {

// A private copy of one of the built databases ("brxSettings", "brxRepository", ...,
// "Empties/brxRepository") in a temporary folder, with a connection factory on it. The copy
// goes away with the object.
class TestDatabase
{
public:
    explicit TestDatabase(const QString &AName, brxTDBMonitor &AMonitor = brxTDBMonitor::Global());

    // The built database, as the build left it in the data folder.
    static QString BuiltPath(const QString &AName);

    QString Path() const { return FPath; }
    brxTDBConnectionFactory &Factory() { return *FFactory; }
    brxTDBConnection Connection() { return FFactory->Connection(); }

private:
    TempFolder FFolder; // declared first: outlives the factory that has the file open
    QString FPath;
    std::unique_ptr<brxTDBConnectionFactory> FFactory;
};

} // namespace vtest
