/*
 * Starts, commits and rolls back a transaction through the driver, reporting each step and each
 * failure through the connection. FActive carries the state: the constructor sets it once the
 * driver has started, and whichever of Commit and Rollback comes first clears it, so the
 * destructor's Rollback then does nothing. Write builds on this to repeat a write that met a lock
 * conflict.
 */
#include "platform/db/brxTDBTransaction.h"

#include <QSqlError>

namespace {
const QString StartText = QStringLiteral("START TRANSACTION");
const QString CommitText = QStringLiteral("COMMIT");
const QString RollbackText = QStringLiteral("ROLLBACK");
// Firebird's code for a lock conflict: "deadlock - update conflicts with concurrent update".
const QString LockConflictCode = QStringLiteral("-913");
} // namespace

brxTDBTransaction::brxTDBTransaction(brxTDBConnection &AConnection) : FConnection(AConnection)
{
    FConnection.ReportStatement(StartText);
    QSqlDatabase database = FConnection.Database();
    FActive = FConnection.IsOpen() && database.transaction();
    if (!FActive) {
        const QString why =
            FConnection.IsOpen() ? database.lastError().text() : QStringLiteral("The database is not open.");
        FConnection.ReportError(StartText, why, database.lastError().nativeErrorCode());
    }
}

brxTDBTransaction::~brxTDBTransaction()
{
    Rollback();
}

bool brxTDBTransaction::Commit()
{
    if (!FActive)
        return false;
    FActive = false;
    FConnection.ReportStatement(CommitText);
    QSqlDatabase database = FConnection.Database();
    if (database.commit())
        return true;
    // The commit's error is read before the rollback, which could replace the driver's last error.
    FConnection.ReportError(CommitText, database.lastError().text(), database.lastError().nativeErrorCode());
    database.rollback();
    return false;
}

void brxTDBTransaction::Rollback()
{
    if (!FActive)
        return;
    FActive = false;
    FConnection.ReportStatement(RollbackText);
    QSqlDatabase database = FConnection.Database();
    if (!database.rollback())
        FConnection.ReportError(RollbackText, database.lastError().text(),
                                database.lastError().nativeErrorCode());
}

bool brxTDBTransaction::Write(brxTDBConnection &AConnection, const std::function<bool()> &AWrite, int ATries)
{
    for (int attempt = 1;; ++attempt) {
        brxTDBTransaction transaction(AConnection);
        if (!transaction.IsActive())
            return false;
        if (AWrite() && transaction.Commit())
            return true;
        // The code is read before the destructor rolls back, since a failed rollback would report
        // an error of its own. With ATries 5, a fifth conflict returns false. AWrite may run
        // several times, so its effects outside the database must bear repeating.
        if (attempt >= ATries || AConnection.LastErrorCode() != LockConflictCode)
            return false;
    }
}
