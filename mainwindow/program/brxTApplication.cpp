/*
 * Wraps Qt's event delivery so that a throwing handler still yields a result.
 */
#include "mainwindow/program/brxTApplication.h"

#include "mainwindow/program/brxTLastGuard.h"

brxTApplication::brxTApplication(int &AArgc, char **AArgv) : QApplication(AArgc, AArgv)
{}

bool brxTApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    // Stays false when delivery throws, so the sender sees the event as unhandled.
    bool handled = false;
    brxTLastGuard::Run("an event handler", [&] { handled = QApplication::notify(AReceiver, AEvent); });
    return handled;
}
