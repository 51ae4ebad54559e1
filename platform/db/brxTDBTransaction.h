#pragma once

#include "platform/db/brxTDBConnection.h"

// An explicit transaction on a connection, rolled back when it goes out of scope without
// Commit(). Without one, a procedure's changes stay open until its query is gone.
class brxTDBTransaction
{
public:
    explicit brxTDBTransaction(brxTDBConnection &AConnection);
    ~brxTDBTransaction();
    brxTDBTransaction(const brxTDBTransaction &) = delete;
    brxTDBTransaction &operator=(const brxTDBTransaction &) = delete;

    // Whether the transaction started and has not ended yet.
    bool IsActive() const { return FActive; }
    bool Commit();
    void Rollback();

private:
    brxTDBConnection &FConnection;
    bool FActive = false;
};
