#pragma once

#include "foundation/dialogs/brxTStandardDialogService.h"
#include "tests/support/dialogs/ModalScript.h"

#include <deque>

namespace vtest {

// The program's own dialog service, showing the real message boxes, notices, input boxes
// and file dialogs, except that each modal run hands the window to the next queued script
// instead of waiting for a user. A nested modal run (a message shown from inside an input
// box) takes the script after. A run without a script fails the test and closes the
// window; a script never run fails it when the service is freed.
class ScriptedDialogService : public brxTStandardDialogService
{
public:
    ~ScriptedDialogService() override;

    void Then(ModalScript AScript) { FScripts.push_back(std::move(AScript)); }
    // Names of the windows run modally, in order.
    const QStringList &Runs() const { return FRuns; }

    int RunModal(QWidget &AWindow) override;

private:
    std::deque<ModalScript> FScripts;
    QStringList FRuns;
};

} // namespace vtest
