#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The embedded engine keeps its lock files in FIREBIRD_LOCK, by default /tmp/firebird,
// which the server package may have created root-owned. When that folder cannot be used,
// the lock folder moves to one the user owns. This must happen before the first attach,
// and every process that opens the same database must agree on the folder.
class brxTFirebirdLock
{
public:
    static constexpr const char *VariableName = "FIREBIRD_LOCK";
    static constexpr const char *DefaultFolder = "/tmp/firebird";

    // Sets FIREBIRD_LOCK when needed and returns the lock folder in use. Safe to call from
    // any thread and more than once; the choice is made once per process.
    static QString Prepare();

    // The choice itself: an explicit ACurrent value is kept; else the default folder when
    // usable (empty result: leave the variable unset); else the first usable fallback.
    using TUsable = std::function<bool(const QString &)>;
    static QString Choose(const QString &ACurrent, const QString &ADefault, const QStringList &AFallbacks,
                          const TUsable &AUsable);

    // Whether this process can keep lock files in the folder, creating it when missing.
    static bool IsUsableFolder(const QString &AFolder);
};
