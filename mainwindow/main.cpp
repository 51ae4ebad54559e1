/*
 * Names the application and hands control to brxTProgram, whose Run result becomes the process's
 * exit code.
 */
#include "foundation/diagnostics/brxTStartupTrace.h"
#include "mainwindow/program/brxTApplication.h"
#include "mainwindow/program/brxTProgram.h"

int main(int argc, char *argv[])
{
    brxTStartupTrace::Mark("main");
    brxTApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    return brxTProgram().Run();
}
