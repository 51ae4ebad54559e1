#pragma once

#include "platform/db/brxTDBConnection.h"

#include <functional>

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

    // Runs AWrite in a transaction of its own and commits it. Several connections of this
    // program write the same rows (a thumbnail worker storing a bake while the user flags
    // the image), and a snapshot transaction that meets a row another one changed and
    // committed meanwhile is refused with an update conflict: the write is then run again in
    // a fresh transaction, which sees the committed row, up to ATries times. False, with the
    // connection's error, when it still fails or fails for another reason.
    static bool Write(brxTDBConnection &AConnection, const std::function<bool()> &AWrite, int ATries = 5);

private:
    brxTDBConnection &FConnection;
    bool FActive = false;
};
