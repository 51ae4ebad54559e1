#pragma once

#include <QString>

// Why a local database file could not be opened, as far as the file is to blame: it is
// not there, the system refuses to read it, or the engine finds it damaged (no database,
// cut short, corrupt). Any other failure (the engine, its lock folder) is no fault of the
// file, which must then be left as it is.
struct brxTDBFileFault
{
    enum class TKind
    {
        Missing,
        Unreadable,
        Damaged,
        NotTheFile
    };

    TKind FKind = TKind::NotTheFile;
    QString FDetail; // the system's or the engine's own words

    // AEngineError: what opening the file reported.
    static brxTDBFileFault Examine(const QString &APath, const QString &AEngineError);
};
