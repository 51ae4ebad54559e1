#pragma once

#include <QString>

// The edition identity: which of the two editions runs, and the names and version texts
// derived from it. Created once at start, before the settings (whose key is the short
// name), and never changed afterwards.
class brxTAppContext
{
public:
    static constexpr int ContextNikon = 5;
    static constexpr int ContextCanon = 6;

    // AVersion is the four-part file version; empty means the version the running
    // executable carries.
    explicit brxTAppContext(int AContextID, const QString &AVersion = QString());

    // The context for an executable folder: the Nikon name is tested first, letter case
    // counts, and a folder naming neither edition runs as the Nikon edition.
    static int ContextFromFolder(const QString &AFolderPath);
    // The edition's product name ("VantorixCanon", "VantorixNikon") from a short name, which
    // is that name, a blank and the version; empty for an empty short name.
    static QString ProductName(const QString &AShortName);

    int FContext;
    int FManufacturer;
    QString FBuild;
    QString FShortName;
    QString FFullName;
};
