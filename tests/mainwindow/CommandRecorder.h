#pragma once

#include <QStringList>

class brxTCamController;

namespace vtest {

// What a camera controller queues and completes, noted in order as a test goes on.
struct CommandRecord
{
    QStringList FAdded;         // the words queued
    QStringList FAddedReadable; // their readable parameters, in step with FAdded
    QStringList FCompleted;     // the words completed
    QStringList FFailed;        // the words completed unsuccessfully
};

// Notes every command of AController into ARecord from now on.
void RecordCommands(brxTCamController &AController, CommandRecord &ARecord);

} // namespace vtest
