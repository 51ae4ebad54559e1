#pragma once

#include <QString>
#include <QStringList>

// The user's export script, run after each saved image: it gets the file's full path, its
// name with extension and its extension with the point (lower case), each as one argument,
// started in the script's folder without a shell, so no file name can run a command. The
// program does not wait for it and ignores its result.
class brxTExportCommand
{
public:
    struct TCommand
    {
        QString FProgram;
        QStringList FArguments;
        QString FWorkingFolder;
    };

    // The command for one file; an empty program when the path is blank or no script is set.
    // A script that is not executable runs through "sh", still with separate arguments.
    static TCommand Build(const QString &AScript, const QString &AFullPath);
    // Starts it detached; false when there was nothing to start or it would not start.
    static bool Run(const QString &AScript, const QString &AFullPath);
};
