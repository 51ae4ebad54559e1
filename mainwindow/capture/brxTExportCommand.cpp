/*
 * Build works out program, arguments and working folder without starting anything, and Run
 * launches the result, taking an empty program as the sign that there is nothing to do.
 */
#include "mainwindow/capture/brxTExportCommand.h"

#include <QFileInfo>
#include <QProcess>

brxTExportCommand::TCommand brxTExportCommand::Build(const QString &AScript, const QString &AFullPath)
{
    TCommand command;
    const QString path = AFullPath.trimmed();
    if (path.isEmpty() || AScript.trimmed().isEmpty())
        return command;
    const QFileInfo script(AScript);
    const QFileInfo file(path);
    // "/shots/A1.NEF" gives "/shots/A1.NEF", "A1.NEF" and ".nef". Without a suffix the third
    // argument is empty but still passed, so the positions hold.
    const QString extension = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix().toLower();
    command.FArguments = QStringList{path, file.fileName(), extension};
    command.FWorkingFolder = script.absolutePath();
    if (script.isExecutable()) {
        command.FProgram = script.absoluteFilePath();
    } else {
        command.FProgram = QStringLiteral("sh");
        // sh takes its first argument as the script to run; the others reach that script as $1 to
        // $3.
        command.FArguments.prepend(script.absoluteFilePath());
    }
    return command;
}

bool brxTExportCommand::Run(const QString &AScript, const QString &AFullPath)
{
    const TCommand command = Build(AScript, AFullPath);
    if (command.FProgram.isEmpty())
        return false;
    QProcess process;
    process.setProgram(command.FProgram);
    process.setArguments(command.FArguments);
    process.setWorkingDirectory(command.FWorkingFolder);
    // The script finds no input to wait for, and its output is discarded.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
