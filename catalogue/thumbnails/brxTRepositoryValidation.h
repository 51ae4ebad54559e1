#pragma once

#include <atomic>
#include <functional>

class brxTDBConnection;

// The walk over the whole catalogue that drops the rows whose file is gone. It runs on a
// thread of its own with that thread's connection, so the windows stay responsive and a
// cancel is read between rows.
class brxTRepositoryValidation
{
public:
    using TProgress = std::function<void(int AIndex, int AMax)>;

    // Checks every row in folder order: a row whose file no longer exists is deleted.
    // AProgress follows every row with the rows done and the rows counted at the start.
    // Stops after the row during which ACancel became set, or at the first database
    // error; rows deleted so far stay deleted. Returns the number of rows deleted.
    static int Run(brxTDBConnection &AConnection, const std::atomic<bool> &ACancel,
                   const TProgress &AProgress);
};
