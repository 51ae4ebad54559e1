/*
 * Shows a window without blocking, runs the script on it and closes it if still visible.
 */
#include "tests/support/dialogs/ModalScript.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

namespace vtest {

int RunModalScript(QWidget &AWindow, const ModalScript &AScript)
{
    AWindow.show();
    // Delivers the pending events of showing before the script acts.
    QCoreApplication::processEvents();
    if (AScript)
        AScript(AWindow);
    auto *dialog = qobject_cast<QDialog *>(&AWindow);
    if (AWindow.isVisible()) {
        if (dialog)
            dialog->reject();
        else
            AWindow.close();
    }
    // A dialog the script accepted keeps its result 1; one rejected above gives 0.
    return dialog ? dialog->result() : 0;
}

} // namespace vtest
