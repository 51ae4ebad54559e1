/*
 * Runs the queued scripts in order, one per modal run, and records a name for each window. Queued
 * scripts left at destruction fail the test.
 */
#include "tests/support/dialogs/ScriptedDialogService.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace vtest {

ScriptedDialogService::~ScriptedDialogService()
{
    EXPECT_TRUE(FScripts.empty()) << FScripts.size() << " scripts queued but no window run for them";
}

int ScriptedDialogService::RunModal(QWidget &AWindow)
{
    // Windows without an object name are recorded by class name, so no run leaves a blank entry.
    FRuns.append(AWindow.objectName().isEmpty() ? QString::fromLatin1(AWindow.metaObject()->className())
                                                : AWindow.objectName());
    if (FScripts.empty()) {
        ADD_FAILURE() << "no script for the modal window " << AWindow.objectName().toStdString() << " \""
                      << AWindow.windowTitle().toStdString() << "\"";
        return RunModalScript(AWindow, ModalScript());
    }
    // Removed before running, so a nested modal run finds the next script at the front.
    const ModalScript script = std::move(FScripts.front());
    FScripts.pop_front();
    return RunModalScript(AWindow, script);
}

} // namespace vtest
