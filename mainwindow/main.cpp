#include "foundation/diagnostics/brxTStartupTrace.h"
#include "mainwindow/program/brxTProgram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    brxTStartupTrace::Mark("main");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorix"));
    return brxTProgram().Run();
}
