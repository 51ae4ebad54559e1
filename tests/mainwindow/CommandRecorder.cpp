/*
 * Sorts a controller's command updates into the lists of a record, passing over any status other
 * than added or complete.
 */
#include "tests/mainwindow/CommandRecorder.h"

#include "camera/controller/brxTCamController.h"
#include "camera/core/brxTCommand.h"

namespace vtest {

void RecordCommands(brxTCamController &AController, CommandRecord &ARecord)
{
    // Without a context object the connection lasts as long as the controller, so ARecord must
    // outlive its last signal.
    QObject::connect(&AController, &brxTCamController::OnCommandUpdate,
                     [&ARecord](brxTCamController *, brxTCommand *ACmd) {
                         if (ACmd->FCommandStatus == brxAdded) {
                             ARecord.FAdded << ACmd->FCommand;
                             ARecord.FAddedReadable << ACmd->FParamValReadable;
                         } else if (ACmd->FCommandStatus == brxComplete) {
                             // A failed command lands in both FCompleted and FFailed.
                             ARecord.FCompleted << ACmd->FCommand;
                             if (!ACmd->FSuccess)
                                 ARecord.FFailed << ACmd->FCommand;
                         }
                     });
}

} // namespace vtest
